// run_step with the fake package manager as the command: its output lines become statuses.

#include "runner/run_step.hpp"

#include <gtest/gtest.h>

#include "fakes/install_fixture.hpp"
#include "os/os_error.hpp"
#include "state/setup_status.hpp"
#include "test_support/process_end.hpp"

namespace {

using fakes::read_file;
using fakes::split_lines;

class RunStep : public fakes::InstallFixture {
  protected:
    std::expected<void, std::string> run(const std::string& actions,
                                         std::string stage = "Python einrichten") {
        script("on *\n" + actions);
        // Not the shape "venv": that one would put an interpreter into a folder named by the
        // last argument, here relative to the working folder that parallel tests share.
        return runner::run_step(app.handle, stage, 0.08f,
                                {.program = fakes::fake_uv(), .args = {"step"}});
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> all;
        for (const auto& s : statuses())
            all.push_back(s.message);
        return all;
    }
};

TEST_F(RunStep, EveryLineBecomesOneStatusByTheLineRules) {
    struct Case {
        const char* name;
        std::string actions;
        std::vector<std::string> messages;
    } cases[] = {
        {"nothing", "", {}},
        {"lf and crlf", "out a\\r\\nb\\n\n", {"a", "b"}},
        {"lone cr stays, last line without lf", "out x\\ry\n", {"x\ry"}},
        {"empty lines", "out \\n\\nlast\\n\n", {"", "", "last"}},
        {"cr before the end of the stream stays", "out end\\r\n", {"end\r"}},
        {"line split over writes", "out par\nout tial\\n\n", {"partial"}},
        {"umlauts", "out Grüsse\\n\n", {"Grüsse"}},
    };
    for (const auto& c : cases) {
        fresh_app();
        ASSERT_TRUE(run(c.actions)) << c.name;
        EXPECT_EQ(messages(), c.messages) << c.name;
        for (const auto& s : statuses()) {
            EXPECT_EQ(s.stage, "Python einrichten");
            EXPECT_FLOAT_EQ(s.progress, 0.08f);
            EXPECT_FALSE(s.done || s.error);
        }
    }
}

TEST_F(RunStep, ExitCodesOtherThanZeroAreFailures) {
    EXPECT_EQ(run("exit 1\n").error(), "Python einrichten fehlgeschlagen (exit code: 1)");
    EXPECT_EQ(run("exit 255\n", "Grundpakete installieren").error(),
              "Grundpakete installieren fehlgeschlagen (exit code: 255)");
    EXPECT_TRUE(run("exit 0\n"));
    EXPECT_EQ(run("out bis hier\\n\nraise 9\n").error(),
              "Python einrichten fehlgeschlagen (signal: 9)");
}

TEST_F(RunStep, MissingProgramIsReportedWithTheStageAndSetsNoStatus) {
    auto result = runner::run_step(app.handle, "Python einrichten", 0.08f,
                                   {.program = root() / "no-such-uv", .args = {"venv"}});
    ASSERT_FALSE(result);
#ifdef _WIN32
    EXPECT_EQ(result.error(), "Python einrichten: " + os::error_text(2));
    EXPECT_TRUE(result.error().ends_with(" (os error 2)"));
#else
    EXPECT_EQ(result.error(), "Python einrichten: No such file or directory (os error 2)");
#endif
    EXPECT_TRUE(statuses().empty());
}

// The reading goes on past a line that is not valid UTF-8: the line arrives with U+FFFD in
// place of the bad bytes, and the command can keep writing (it is not killed by SIGPIPE).
TEST_F(RunStep, InvalidUtf8IsReplacedAndReadingGoesOn) {
    auto result =
        run("out before\\n\nout bad \\xff\\xfe here\\n\nrepeat 20000 out after {}\\n\n"
            "err stderr \\xc3\\n\nexit 0\n");
    ASSERT_TRUE(result) << result.error();
    auto all = messages();
    ASSERT_EQ(all.size(), 20003u);
    EXPECT_EQ(std::count(all.begin(), all.end(), "before"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "bad \xEF\xBF\xBD\xEF\xBF\xBD here"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "stderr \xEF\xBF\xBD"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "after 20000"), 1);
}

TEST_F(RunStep, LongLineIsCutInTheStatusAndLoggedWhole) {
    ASSERT_TRUE(run("big out 1048576\n"));
    auto all = statuses();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].message, std::string(300, 'x'));
    EXPECT_EQ(read_file(setup_log()), "[Python einrichten] " + std::string(1048576, 'x') + "\n");
}

// Both pipes are drained at the same time: a megabyte on standard error before anything on
// standard output cannot stall the command.
TEST_F(RunStep, BothStreamsAreReadAtTheSameTime) {
    auto result = run("big err 1048576\nout after\\n\nboth 500\n");
    ASSERT_TRUE(result) << result.error();
    std::vector<std::string> out, err;
    for (const auto& m : messages()) {
        if (m.starts_with("out "))
            out.push_back(m);
        if (m.starts_with("err "))
            err.push_back(m);
    }
    ASSERT_EQ(out.size(), 500u);
    ASSERT_EQ(err.size(), 500u);
    for (int i = 0; i < 500; ++i) {  // each stream keeps its own order
        EXPECT_EQ(out[i], "out " + std::to_string(i + 1));
        EXPECT_EQ(err[i], "err " + std::to_string(i + 1));
    }
    auto log = split_lines(read_file(setup_log()));
    EXPECT_EQ(log.size(), 1002u);  // the big line, "after" and the 1000 of both streams
    EXPECT_EQ(std::count(log.begin(), log.end(), "[Python einrichten] after"), 1);
}

// A forwarding thread that cannot start fails the step like any other failure: its error text
// reaches the caller (and so the final status), the setup thread goes on, and the command does
// not run on with nobody reading its output.
TEST_F(RunStep, OutputThreadThatCannotStartFailsTheStep) {
    const std::filesystem::path pids_path = root() / "pids.txt";
    env.set("FOTIVELA_FAKE_PIDS", pids_path.string());
    script("on *\nout erste Zeile\\n\ngate " + (root() / "never").string() + "\n");
    auto no_thread = [&](fw::ThreadOptions,
                         std::function<void()>) -> std::expected<fw::Thread, std::string> {
        // The command is started by now; it runs once it has noted its process id.
        EXPECT_TRUE(eventually([&] { return !read_file(pids_path).empty(); }));
        return std::unexpected(std::string("Resource temporarily unavailable (os error 11)"));
    };
    auto result = runner::run_step(app.handle, "Grundpakete installieren", 0.2f,
                                   {.program = fakes::fake_uv(), .args = {"step"}}, no_thread);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(),
              "Grundpakete installieren: Ausgabe-Thread konnte nicht gestartet werden: "
              "Resource temporarily unavailable (os error 11)");
    auto pids = split_lines(read_file(pids_path));
    ASSERT_EQ(pids.size(), 1u);
    EXPECT_TRUE(test_support::ends_within(std::stoi(pids[0]), std::chrono::seconds(5)))
        << "the command was left running";
}

TEST_F(RunStep, ChildGetsTheShellsPathOrAnEmptyOne) {
    env.set("PATH", "/opt/tools/bin:/usr/bin");
    ASSERT_TRUE(run("env PATH\n"));
    env.unset("PATH");
    ASSERT_TRUE(run("env PATH\n"));
    EXPECT_EQ(messages(), (std::vector<std::string>{"PATH=/opt/tools/bin:/usr/bin", "PATH="}));
}

}  // namespace
