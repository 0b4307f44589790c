// A provisioning that is killed or fails midway must never leave the runtime looking
// provisioned: the next start repeats every install. Provisioning runs in a process of its own
// (provision_host) that is killed while the command of one step is still running; the command
// ends with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <span>

#include "fakes/install_fixture.hpp"
#include "process/spawn.hpp"
#include "provision/provision_runtime.hpp"
#include "test_support/process_end.hpp"

namespace {

using fakes::read_file;
using fakes::write_file;
using Argv = std::vector<std::string>;
namespace fs = std::filesystem;

class CutOff;

struct StartingState {
    const char* name;
    std::function<void(CutOff&)> prepare;
    bool has_interpreter;
};

struct Step {
    const char* name;
    const char* shape;  // the fake package manager's name for the step's command
    std::function<bool(const Argv&)> is_its_command;
};

bool last_argument_is(const Argv& argv, std::string_view text) {
    return argv.size() > 1 && argv.back() == text;
}

const Step steps[] = {
    {"venv", "venv", [](const Argv& a) { return a.size() > 1 && a[1] == "venv"; }},
    {"base", "base", [](const Argv& a) { return a.size() > 1 && a.back().ends_with("[scrape]"); }},
    {"wheel", "wheel:rawpy-1.0-py3-none-any.whl",
     [](const Argv& a) { return a.size() > 1 && a.back().ends_with(".whl"); }},
    {"AI 1/9", "pkg:torch>=2.3", [](const Argv& a) { return last_argument_is(a, "torch>=2.3"); }},
    {"AI 9/9", "pkg:insightface>=0.7.3",
     [](const Argv& a) { return last_argument_is(a, "insightface>=0.7.3"); }},
};

class CutOff : public fakes::InstallFixture {
  protected:
    CutOff() {
        write_file(resources() / "wheels" / "rawpy-1.0-py3-none-any.whl", "PK");
        env.set("FOTIVELA_FAKE_ENDED", ended_path().string());
        env.set("FOTIVELA_FAKE_PIDS", pids_path().string());
    }

    fs::path gate() const { return root() / "gate"; }
    fs::path ended_path() const { return root() / "ended.txt"; }
    fs::path host_result() const { return root() / "host-result.txt"; }
    fs::path pids_path() const { return root() / "pids.txt"; }

  public:
    static const std::vector<StartingState>& starting_states() {
        static const std::vector<StartingState> all = {
            {"fresh", [](CutOff&) {}, false},
            {"other version", [](CutOff& f) { f.provisioned("1.3.9"); }, true},
            {"right version without interpreter",
             [](CutOff& f) { write_file(f.runtime() / "version.txt", "1.4.0"); }, false},
        };
        return all;
    }

  protected:
    void start_over(const StartingState& state) {
        fs::remove_all(data());
        for (const fs::path& file :
             {record_path(), ended_path(), gate(), script_path(), host_result(), pids_path()})
            fs::remove(file);
        fresh_app();
        state.prepare(*this);
    }

    std::size_t package_manager_runs() const {
        std::size_t n = 0;
        for (const auto& argv : invocations())
            n += !argv.empty() && argv[0] == uv().string();
        return n;
    }
    std::size_t ended_runs() const { return fakes::split_lines(read_file(ended_path())).size(); }
    bool reached(const Step& step) const {
        for (const auto& argv : invocations())
            if (step.is_its_command(argv))
                return true;
        return false;
    }

    // Provisioning in its own process, as the setup thread would run it.
    std::expected<proc::Child, std::string> start_host() const {
        return proc::spawn({.program = FOTIVELA_PROVISION_HOST_PATH,
                            .args = {program_dir().string(), host_result().string()},
                            .stdin_mode = proc::Input::null,
                            .stdout_mode = proc::Discard{},
                            .stderr_mode = proc::Discard{}});
    }

    // Provisioning in its own process, killed while the step's command waits at the gate; the
    // command (the last run so far) ends with it and never finishes its work.
    void kill_during(const Step& step, const std::string& which) {
        script(std::string("on ") + step.shape + "\ngate " + gate().string() + "\n");
        auto host = start_host();
        ASSERT_TRUE(host) << host.error();
        // Waits for the step, or for the end of a provisioning that never got there, for as long
        // as command after command starts: a loaded machine gets the time its steps take.
        auto done = [&] { return reached(step) || fs::exists(host_result()); };
        for (auto runs = package_manager_runs();
             !done() && eventually([&] { return done() || package_manager_runs() != runs; });)
            runs = package_manager_runs();
        ASSERT_TRUE(reached(step)) << which << ": the step was never reached; provisioning "
                                   << "ended with [" << read_file(host_result()) << "]";
        const auto pids = fakes::split_lines(read_file(pids_path()));
        ASSERT_FALSE(pids.empty());
        const int command = std::stoi(pids.back());
        ASSERT_TRUE(host->terminate());
        ASSERT_TRUE(host->wait());
        const bool ended = test_support::ends_within(command, std::chrono::seconds(20));
        if (!ended)
            test_support::kill_process(command);
        ASSERT_TRUE(ended) << which << ": the step's command outlived its killed provisioning";
        EXPECT_EQ(ended_runs() + 1, package_manager_runs()) << which << ": it did not finish";
    }

    // The next start, with every command succeeding, must run every install again.
    void expect_full_provisioning(const std::string& which) {
        fs::remove(record_path());
        fs::remove(script_path());
        fresh_app();
        auto result = provision::provision_runtime(app.handle);
        ASSERT_TRUE(result) << which << ": " << result.error();
        if (statuses().empty()) {
            ADD_FAILURE() << which << ": the next start did nothing";
            return;
        }
        EXPECT_EQ(status_texts().front(), "Vorbereiten | Programmdateien kopieren") << which;
        for (const Step& step : steps) {
            if (std::string_view(step.name) != "venv") {
                EXPECT_TRUE(reached(step)) << which << ": no " << step.name << " at the next start";
            }
        }
        EXPECT_EQ(read_file(runtime() / "version.txt"), "1.4.0") << which;
        EXPECT_TRUE(fs::exists(python())) << which;
    }
};

// One test per starting state and step, so that each gets the bound of one cut-off provisioning
// and the one after it, not of all of them together.
struct CutCase {
    std::size_t state;
    std::string_view step;  // for a failing step: the fake package manager's name of it
};

std::vector<CutCase> cut_cases(std::span<const std::string_view> step_names) {
    std::vector<CutCase> cases;
    for (std::size_t state = 0; state < CutOff::starting_states().size(); ++state) {
        for (std::string_view step : step_names) {
            if (!(CutOff::starting_states()[state].has_interpreter && step == "venv"))
                cases.push_back({state, step});
        }
    }
    return cases;
}

std::string case_name(const testing::TestParamInfo<CutCase>& info) {
    std::string name = std::string(CutOff::starting_states()[info.param.state].name) + "_" +
                       std::string(info.param.step);
    std::ranges::replace_if(
        name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

const Step& step_named(std::string_view name) {
    return *std::ranges::find_if(steps, [&](const Step& step) { return step.name == name; });
}

class KilledAt : public CutOff, public testing::WithParamInterface<CutCase> {};

TEST_P(KilledAt, StepProvisionsFullyNextTime) {
    const StartingState& state = CutOff::starting_states()[GetParam().state];
    const Step& step = step_named(GetParam().step);
    const std::string which = std::string(state.name) + ", killed at " + step.name;
    start_over(state);
    kill_during(step, which);
    if (HasFatalFailure())
        return;
    EXPECT_NE(read_file(runtime() / "version.txt"), "1.4.0")
        << which << ": the cut-off runtime looks provisioned";
    expect_full_provisioning(which);
}

constexpr std::string_view every_step[] = {"venv", "base", "wheel", "AI 1/9", "AI 9/9"};
INSTANTIATE_TEST_SUITE_P(CutOff, KilledAt, testing::ValuesIn(cut_cases(every_step)), case_name);

// Ended while it copies the package manager, twenty times in a row: each start removes what the
// one before left, so there is never more than one temporary copy beside it, and none once a
// start has completed.
TEST_F(CutOff, KilledWhileCopyingThePackageManagerLeavesAtMostOneTemporary) {
    // Large enough that its copy takes a while (bytes after a program's end leave a program that
    // still runs).
    std::ofstream(provision::resource_uv(resources()), std::ios::binary | std::ios::app)
        << std::string(64 << 20, '\0');
    const fs::path bin = uv().parent_path();
    const std::string prefix = uv().filename().string() + ".new-";
    auto temporaries = [&] {
        std::set<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(bin, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().filename().string().starts_with(prefix))
                names.insert(it->path().filename().string());
        }
        return names;
    };
    // A start that is not caught while copying waits at its first command.
    script("on venv\ngate " + gate().string() + "\n");

    std::size_t most = 0;
    int cut_while_copying = 0;
    for (int round = 0; round < 20; ++round) {
        const std::set<std::string> before = temporaries();
        auto host = start_host();
        ASSERT_TRUE(host) << host.error();
        std::set<std::string> now;
        auto own_temporary = [&] {
            return std::any_of(now.begin(), now.end(),
                               [&](const std::string& name) { return !before.contains(name); });
        };
        const bool ready = eventually([&] {
            now = temporaries();
            most = std::max(most, now.size());
            return own_temporary() || !invocations().empty();
        });
        ASSERT_TRUE(host->terminate());
        ASSERT_TRUE(host->wait());
        ASSERT_TRUE(ready) << "round " << round << ": neither a copy nor a command";
        now = temporaries();
        most = std::max(most, now.size());
        cut_while_copying += own_temporary();
        fs::remove(record_path());
    }
    RecordProperty("cut_while_copying", cut_while_copying);
    EXPECT_LE(most, 1u) << "temporaries of earlier starts were left";
    ASSERT_GE(cut_while_copying, 2) << "too few starts were ended while they copied";

    fs::remove(script_path());
    fresh_app();
    auto result = provision::provision_runtime(app.handle);
    ASSERT_TRUE(result) << result.error();
    EXPECT_TRUE(temporaries().empty()) << "a complete start leaves no temporary";
}

class FailedStep : public CutOff, public testing::WithParamInterface<CutCase> {};

TEST_P(FailedStep, ProvisionsFullyNextTime) {
    const StartingState& state = CutOff::starting_states()[GetParam().state];
    const std::string failing(GetParam().step);
    const std::string which = std::string(state.name) + ", " + failing + " failing";
    start_over(state);
    script("on " + failing + "\nexit 1\n");
    EXPECT_FALSE(provision::provision_runtime(app.handle)) << which;
    expect_full_provisioning(which);
}

constexpr std::string_view failing_steps[] = {"venv", "base"};
INSTANTIATE_TEST_SUITE_P(CutOff, FailedStep, testing::ValuesIn(cut_cases(failing_steps)),
                         case_name);

}  // namespace
