// The child-process layer with real children (the fake package manager and interpreter), on
// every platform.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "child_runs.hpp"
#include "process/exit_status.hpp"
#include "test_support/process_end.hpp"

namespace {

using namespace process_test;

TEST(Spawn, PipesCarryBothStreamsAndTheExitCode) {
    ScratchDir dir;
    Ran ran = run_fake(dir, "on *\nout to stdout\\n\nerr to stderr\\n\nexit 7\n", {"x"});
    EXPECT_EQ(ran.out, "to stdout\n");
    EXPECT_EQ(ran.err, "to stderr\n");
    EXPECT_EQ(ran.status.code, 7u);
    EXPECT_FALSE(ran.status.signal);
    EXPECT_EQ(proc::exit_status_text(ran.status), "exit code: 7");
}

TEST(Spawn, ArgumentsPassUnchangedWithoutAShell) {
    ScratchDir dir;
    ScopedEnv record("FOTIVELA_FAKE_RECORD", (dir / "argv.txt").string());
    std::vector<std::string> args = {"pip", "install", "torch>=2.3", "a b", "$HOME", "'q\"", ""};
    run_fake(dir, "", args);
    std::string expected = fakes::fake_uv().string();
    for (const auto& a : args)
        expected += "\t" + a;
    EXPECT_EQ(fakes::read_file(dir / "argv.txt"), expected + "\n");
}

TEST(Spawn, PathIsReplacedWhenGivenAndInheritedOtherwise) {
    ScratchDir dir;
    ScopedEnv path("PATH", "/usr/bin:/bin");
    std::string script = "on *\nenv PATH\n";
    EXPECT_EQ(run_fake(dir, script, {}, "/only/here").out, "PATH=/only/here\n");
    EXPECT_EQ(run_fake(dir, script, {}, "").out, "PATH=\n");
    EXPECT_EQ(run_fake(dir, script, {}).out, "PATH=/usr/bin:/bin\n");
}

TEST(Spawn, OneOpenFileSharedByBothStreamsKeepsTheOrderOfWriting) {
    ScratchDir dir;
    fakes::write_file(dir / "log.txt", "old content that must go away\n");
    fakes::write_file(dir / "script.txt", "on *\nout 1\\n\nerr 2\\n\nout 3\\n\nerr 4\\n\n");
    ScopedEnv script_env("FOTIVELA_FAKE_SCRIPT", (dir / "script.txt").string());
    auto file = proc::OutputFile::create_truncated(dir / "log.txt");
    ASSERT_TRUE(file) << file.error();
    auto second = file->duplicate();
    ASSERT_TRUE(second) << second.error();
    auto child = proc::spawn({.program = fakes::fake_uv(),
                              .stdout_mode = std::move(*file),
                              .stderr_mode = std::move(*second)});
    ASSERT_TRUE(child) << child.error();
    EXPECT_FALSE(child->take_stdout());
    ASSERT_TRUE(child->wait());
    EXPECT_EQ(fakes::read_file(dir / "log.txt"), "1\n2\n3\n4\n");
}

// A shell that is killed (a crash, the OOM killer, kill -9) takes its children with it, and all
// that they started, however deep: a backend must not hold the port against the next start, nor a
// package manager's build process the runtime. Each child starts a child and a grandchild (on
// POSIX in a session of its own).
TEST(Spawn, ChildAndAllItStartedEndWithTheirKilledParent) {
    struct Case {
        const char* name;
        fs::path program;
        std::vector<std::string> args;
        const char* then;  // after the family: serve for ever, or wait for a gate never opened
    } cases[] = {
        {"backend", fakes::fake_python(), {"-m", "fotivela.cli", "serve", "--port", "1"}, ""},
        {"package manager step", fakes::fake_uv(), {"pip", "install"}, "gate never-opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        fakes::write_file(dir / "script.txt", family_script(dir, c.then));
        ScopedEnv script_env("FOTIVELA_FAKE_SCRIPT", (dir / "script.txt").string());
        ScopedEnv pids_env("FOTIVELA_FAKE_PIDS", (dir / "pids").string());
        std::vector<std::string> args = {c.program.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SpawningParent parent(args);
        std::vector<int> tree = pids_in(dir / "pids", 1);
        const std::vector<int> family = pids_in(dir / "family", 2);
        ASSERT_EQ(tree.size(), 1u) << "the child never started";
        ASSERT_EQ(family.size(), 2u) << "the child's family never started";
        tree.insert(tree.end(), family.begin(), family.end());

        parent.kill_hard();
        EXPECT_EQ(still_running_after(tree, std::chrono::seconds(20)), std::vector<int>{})
            << "outlived the killed parent (the child, then its child and grandchild)";
    }
}

TEST(ExitStatusText, ReadsAsTheCommandsEnd) {
    struct Case {
        proc::Child::ExitStatus status;
        const char* text;
    } cases[] = {
        {{0, {}}, "exit code: 0"},
        {{1, {}}, "exit code: 1"},
        {{2147483647u, {}}, "exit code: 2147483647"},
        {{2147483648u, {}}, "exit code: 0x80000000"},
        {{3221225477u, {}}, "exit code: 0xc0000005"},
        {{4294967295u, {}}, "exit code: 0xffffffff"},
        {{0, 15}, "signal: 15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(proc::exit_status_text(c.status), c.text);
}

}  // namespace
