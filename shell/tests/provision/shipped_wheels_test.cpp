#include <gtest/gtest.h>

#include <set>

#include "fakes/install_fixture.hpp"
#include "provision/provision_runtime.hpp"

namespace {

using Argv = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr const char* raw_wheel = "rawpy-1.0-cp312-cp312-win_amd64.whl";

class Wheels : public fakes::InstallFixture {
  protected:
    void wheel(const std::string& name) { fakes::write_file(resources() / "wheels" / name, "PK"); }
    void install() {
        provisioned("1.4.0");
        fs::create_directories(uv().parent_path());
        fs::copy_file(fakes::fake_uv(), uv());
        provision::install_shipped_wheels(app.handle, uv(), python(), resources() / "wheels");
    }
    Argv wheel_install(const std::string& name, bool no_deps) const {
        Argv argv = {uv().string(), "pip", "install", "--reinstall"};
        if (no_deps)
            argv.push_back("--no-deps");
        for (auto a :
             {std::string("--python"), python().string(), (resources() / "wheels" / name).string()})
            argv.push_back(a);
        return argv;
    }
    Argv check() const {
        return {python().string(), "-c",
                "import rawpy, importlib; importlib.import_module('rawpy._rawpy')"};
    }
    Argv fallback() const {
        return {uv().string(),     "pip",  "install", "--reinstall", "--python",
                python().string(), "rawpy"};
    }
};

TEST_F(Wheels, OnlyTheRawReaderGetsNoDepsAndTheCheck) {
    wheel(raw_wheel);
    wheel("Rawpy-1.0-py3-none-any.whl");
    wheel("rawpy_extra-1.0-py3-none-any.whl");
    wheel("capitals-1.0-py3-none-any.WHL");
    wheel(".whl");
    wheel("notes.txt");
    install();
    auto runs = invocations();
    std::multiset<Argv> got(runs.begin(), runs.end());
    std::multiset<Argv> expected = {
        wheel_install(raw_wheel, true),
        check(),
        wheel_install("Rawpy-1.0-py3-none-any.whl", false),
        wheel_install("rawpy_extra-1.0-py3-none-any.whl", false),
    };
    EXPECT_EQ(got, expected);
    auto at = std::find(runs.begin(), runs.end(), wheel_install(raw_wheel, true));
    ASSERT_NE(at, runs.end());
    EXPECT_EQ(*(at + 1), check()) << "the check follows its install";
    EXPECT_TRUE(statuses().empty());
}

TEST_F(Wheels, FailingRawReaderWheelFallsBackToTheStandardVersion) {
    wheel(raw_wheel);
    script(std::string("on wheel:") + raw_wheel +
           "\nexit 1\non fallback\nout Standardversion\\n\n");
    install();
    EXPECT_EQ(status_texts(),
              (std::vector<std::string>{
                  "RAW-Leser (neueste Kameras) | rawpy-1.0-cp312-cp312-win_amd64: RAW-Leser "
                  "(neueste Kameras) fehlgeschlagen (exit code: 1)",
                  "RAW-Leser (neueste Kameras) | mitgelieferte Version lässt sich nicht laden, "
                  "nehme Standardversion",
                  "RAW-Leser (neueste Kameras) | Standardversion"}));
    EXPECT_EQ(invocations(), (std::vector<Argv>{wheel_install(raw_wheel, true), fallback()}));
    for (const auto& s : statuses())
        EXPECT_FLOAT_EQ(s.progress, 0.28f);
}

TEST_F(Wheels, RawReaderThatDoesNotLoadFallsBackAndTheFallbacksFailureIsIgnored) {
    wheel(raw_wheel);
    script("on check\nerr ImportError\\n\nexit 1\non fallback\nexit 2\n");
    install();
    EXPECT_EQ(status_texts(),
              (std::vector<std::string>{"RAW-Leser (neueste Kameras) | mitgelieferte Version "
                                        "lässt sich nicht laden, nehme Standardversion"}));
    EXPECT_EQ(invocations(),
              (std::vector<Argv>{wheel_install(raw_wheel, true), check(), fallback()}));
}

TEST_F(Wheels, OrdinaryWheelFailureIsOneStatus) {
    wheel("extra-2.0-py3-none-any.whl");
    script("on wheel:extra-2.0-py3-none-any.whl\nexit 1\n");
    install();
    EXPECT_EQ(status_texts(), (std::vector<std::string>{
                                  "RAW-Leser (neueste Kameras) | extra-2.0-py3-none-any: "
                                  "RAW-Leser (neueste Kameras) fehlgeschlagen (exit code: 1)"}));
}

TEST_F(Wheels, MissingWheelsFolderPassesWithoutAStatus) {
    fs::remove_all(resources() / "wheels");
    install();
    EXPECT_TRUE(statuses().empty());
    EXPECT_TRUE(invocations().empty());
}

}  // namespace
