// The child-process layer with real children (the fake package manager and interpreter).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <csignal>
#include <string>

#include "fakes/fake_programs.hpp"
#include "process/exit_status.hpp"
#include "process/spawn.hpp"

namespace {

using fakes::ScopedEnv;
using fakes::ScratchDir;

std::string drain(proc::ReadPipe& pipe) {
    std::string all;
    std::array<std::byte, 8192> buffer;
    while (auto n = pipe.read(buffer)) {
        if (*n == 0)
            break;
        all.append(reinterpret_cast<const char*>(buffer.data()), *n);
    }
    return all;
}

struct Ran {
    std::string out, err;
    proc::Child::ExitStatus status;
};

// Runs the fake package manager with `script` and `args`, both streams piped.
Ran run_fake(const ScratchDir& dir, const std::string& script, std::vector<std::string> args,
             std::optional<std::string> path_env = std::nullopt) {
    fakes::write_file(dir / "script.txt", script);
    ScopedEnv script_env("FOTIVELA_FAKE_SCRIPT", (dir / "script.txt").string());
    auto child = proc::spawn({.program = fakes::fake_uv(),
                              .args = std::move(args),
                              .stdout_mode = proc::Pipe{},
                              .stderr_mode = proc::Pipe{},
                              .path_env = std::move(path_env)});
    EXPECT_TRUE(child) << child.error();
    auto out = child->take_stdout();
    auto err = child->take_stderr();
    EXPECT_TRUE(out && err);
    EXPECT_FALSE(child->take_stdout()) << "a pipe can be taken once";
    Ran ran;
    ran.err = drain(*err);  // small outputs: reading one after the other cannot stall
    ran.out = drain(*out);
    auto status = child->wait();
    EXPECT_TRUE(status) << status.error();
    ran.status = *status;
    return ran;
}

TEST(Spawn, MissingProgramGivesTheSystemsErrorText) {
    ScratchDir dir;
    auto child = proc::spawn({.program = dir / "no-such-program"});
    ASSERT_FALSE(child);
    EXPECT_EQ(child.error(), "No such file or directory (os error 2)");
}

TEST(Spawn, FileThatIsNotExecutableIsRefused) {
    ScratchDir dir;
    fakes::write_file(dir / "plain.txt", "no program");
    ::chmod((dir / "plain.txt").c_str(), 0644);
    auto child = proc::spawn({.program = dir / "plain.txt"});
    ASSERT_FALSE(child);
    EXPECT_EQ(child.error(), "Permission denied (os error 13)");
}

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

TEST(Spawn, PathForChildIsEmptyWhenUnsetOrNotUnicode) {
    {
        ScopedEnv path("PATH", std::nullopt);
        EXPECT_EQ(proc::path_for_child(), "");
    }
    {
        ScopedEnv path("PATH", "/bin:/bad\xff");
        EXPECT_EQ(proc::path_for_child(), "");
    }
    ScopedEnv path("PATH", "/usr/bin:/bin");
    EXPECT_EQ(proc::path_for_child(), "/usr/bin:/bin");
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

TEST(Spawn, OutputFileInAMissingFolderFails) {
    ScratchDir dir;
    auto file = proc::OutputFile::create_truncated(dir / "missing" / "log.txt");
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error(), "No such file or directory (os error 2)");
}

TEST(Child, TerminateKillsWithoutWaitingAndWaitReportsTheSignal) {
    ScratchDir dir;
    auto child = proc::spawn({.program = fakes::fake_python(),
                              .args = {"-m", "fotivela.cli", "serve", "--port", "1"},
                              .stdout_mode = proc::Pipe{},
                              .stderr_mode = proc::Discard{}});
    ASSERT_TRUE(child) << child.error();
    auto out = child->take_stdout();
    std::array<std::byte, 64> buffer;
    ASSERT_TRUE(out->read(buffer));  // it runs: its first log line has arrived
    ASSERT_TRUE(child->terminate());
    auto status = child->wait();
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(status->signal, SIGKILL);
    EXPECT_EQ(proc::exit_status_text(*status), "signal: 9");
    EXPECT_FALSE(proc::exited_successfully(*status));
    auto again = child->wait();
    ASSERT_TRUE(again) << "wait after the end answers the same status";
    EXPECT_EQ(again->signal, SIGKILL);
    auto late = child->terminate();
    ASSERT_FALSE(late) << "a reaped child cannot be terminated";
    EXPECT_EQ(late.error(), "No such process (os error 3)");
}

TEST(Child, DestroyingTheHandleLeavesTheProcessRunning) {
    ScratchDir dir;
    auto file = proc::OutputFile::create_truncated(dir / "log.txt");
    ASSERT_TRUE(file);
    pid_t pid = -1;
    {
        auto child = proc::spawn({.program = fakes::fake_python(),
                                  .args = {"-m", "fotivela.cli", "serve", "--port", "1"},
                                  .stdout_mode = std::move(*file),
                                  .stderr_mode = proc::Discard{}});
        ASSERT_TRUE(child) << child.error();
    }
    // The child writes its pid on its first line; wait for it with a generous deadline.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string log;
    while ((log = fakes::read_file(dir / "log.txt")).find(")\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto at = log.find("(pid ");
    ASSERT_NE(at, std::string::npos) << log;
    pid = std::stoi(log.substr(at + 5));
    EXPECT_EQ(::kill(pid, 0), 0) << "still running after its handle was closed";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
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
