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

// A shell that is killed (a crash, the OOM killer, kill -9) takes its children with it: a
// backend must not hold the port against the next start.
TEST(Spawn, ChildEndsWithItsKilledParent) {
    auto parent = proc::spawn(
        {.program = FOTIVELA_SPAWNING_PARENT_PATH,
         .args = {fakes::fake_python().string(), "-m", "fotivela.cli", "serve", "--port", "1"},
         .stdin_mode = proc::Input::null,
         .stdout_mode = proc::Pipe{},
         .stderr_mode = proc::Discard{}});
    ASSERT_TRUE(parent) << parent.error();
    auto out = parent->take_stdout();  // the child's own output: the parent passes its own on
    std::string first_line;
    std::array<std::byte, 256> buffer;
    while (first_line.find(")\n") == std::string::npos) {
        auto n = out->read(buffer);
        ASSERT_TRUE(n && *n > 0) << "the child never wrote its first line: " << first_line;
        first_line.append(reinterpret_cast<const char*>(buffer.data()), *n);
    }
    const auto at = first_line.find("(pid ");
    ASSERT_NE(at, std::string::npos) << first_line;
    const int child = std::stoi(first_line.substr(at + 5));

    ASSERT_TRUE(parent->terminate());
    ASSERT_TRUE(parent->wait());
    const bool ended = test_support::ends_within(child, std::chrono::seconds(20));
    if (!ended)
        test_support::kill_process(child);
    EXPECT_TRUE(ended) << "the child outlived its killed parent";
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
