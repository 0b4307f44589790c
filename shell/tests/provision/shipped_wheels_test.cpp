/*
 * Tests how wheels shipped in the resources' wheels folder are installed with the package manager
 * into the venv's interpreter. The Wheels fixture writes placeholder wheel files, copies the fake
 * package manager into place and runs install_shipped_wheels once. It then compares the recorded
 * invocations and statuses with the argument lists its helpers build. Only names ending in
 * lowercase .whl with a non-empty stem are installed, and a wheel's name is its stem up to the
 * first '-'. The one named exactly rawpy gets --no-deps and an import check, and a failing install
 * or check falls back to installing rawpy from the index.
 */
#include "provision/shipped_wheels.hpp"

#include <gtest/gtest.h>

#include <set>

#include "fakes/install_fixture.hpp"

namespace {

using Argv = std::vector<std::string>;
namespace fs = std::filesystem;

// The raw reader's wheel: its name up to the first '-' is rawpy, which is what singles it out from
// the others.
constexpr const char* raw_wheel = "rawpy-1.0-cp312-cp312-win_amd64.whl";

class Wheels : public fakes::InstallFixture {
  protected:
    void wheel(const std::string& name) { fakes::write_file(resources() / "wheels" / name, "PK"); }
    // The fake package manager is copied to uv() because install_shipped_wheels runs that path,
    // and the fake records each call for invocations().
    void install() {
        provisioned("1.4.0");
        fs::create_directories(uv().parent_path());
        fs::copy_file(fakes::fake_uv(), uv());
        provision::install_shipped_wheels(app.handle, uv(), python(), resources() / "wheels");
    }
    // Builds the expected command for one wheel: --reinstall always, --no-deps only for the raw
    // reader, then --python and the wheel's full path.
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
    // A stem-less .whl, the upper-case .WHL and the .txt file are not installed; Rawpy and
    // rawpy_extra are ordinary wheels because the match is exact and case-sensitive.
    wheel(".whl");
    wheel("notes.txt");
    install();
    auto runs = invocations();
    // Compared as multisets because the order among the wheels is not asserted; only the check's
    // place right after the raw install is.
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
    // Nothing failed, so no status is set at all.
    EXPECT_TRUE(statuses().empty());
}

TEST_F(Wheels, FailingRawReaderWheelFallsBackToTheStandardVersion) {
    wheel(raw_wheel);
    // The fake script makes the raw wheel's install exit 1 and the fallback print one line, which
    // becomes the third status.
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
    // Every status of this step carries the step's progress, 0.28.
    for (const auto& s : statuses())
        EXPECT_FLOAT_EQ(s.progress, 0.28f);
}

TEST_F(Wheels, RawReaderThatDoesNotLoadFallsBackAndTheFallbacksFailureIsIgnored) {
    wheel(raw_wheel);
    // The install succeeds but the import check fails; the fallback's exit 2 adds no status, so
    // only the notice remains.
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

TEST(ShippedWheels, UnreadableEntriesArePassedOverAndTheListingGoesOn) {
    using provision::ListedName;
    // A listing entry whose name could not be read; shipped_wheels passes over it and goes on with
    // the next entry.
    const ListedName unreadable = std::unexpected(std::string("Input/output error (os error 5)"));
    auto named = [](const char* name) { return ListedName(fs::path(name)); };
    struct Case {
        const char* name;
        std::vector<ListedName> listing;
        std::vector<std::string> wheels;  // "stem | name" of each, in order
    } cases[] = {
        {"first entry unreadable", {unreadable, named("a-1.whl")}, {"a-1 | a"}},
        {"one in the middle",
         {named("a-1.whl"), unreadable, named("rawpy-0.2-cp312.whl")},
         {"a-1 | a", "rawpy-0.2-cp312 | rawpy"}},
        {"several in a row", {unreadable, unreadable, named("b.whl"), unreadable}, {"b | b"}},
        {"only unreadable ones", {unreadable, unreadable}, {}},
        {"listing order, not sorted",
         {named("z-1.whl"), unreadable, named("notes.txt"), named("m-1.whl")},
         {"z-1 | z", "m-1 | m"}},
        {"other and missing extensions",
         {named("c-1.WHL"), named(".whl"), named("d-1.whl.txt"), named("e-1.whl")},
         {"e-1 | e"}},
#ifndef _WIN32
        {"a name that is not valid Unicode has an empty stem", {named("\xff-1.whl")}, {" | "}},
#endif
    };
    const fs::path folder = "wheels";
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const auto& wheel : provision::shipped_wheels(folder, c.listing)) {
            got.push_back(wheel.stem + " | " + wheel.name);
            // Each wheel's path is the folder joined with the listed name.
            EXPECT_EQ(wheel.path.parent_path(), folder) << c.name;
        }
        EXPECT_EQ(got, c.wheels) << c.name;
    }
}

TEST_F(Wheels, MissingWheelsFolderPassesWithoutAStatus) {
    // No wheels folder at all: nothing runs and nothing is reported.
    fs::remove_all(resources() / "wheels");
    install();
    EXPECT_TRUE(statuses().empty());
    EXPECT_TRUE(invocations().empty());
}

}  // namespace
