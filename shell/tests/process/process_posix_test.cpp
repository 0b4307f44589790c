// The child-process layer's POSIX side: errno texts, signals and process ids.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "child_runs.hpp"
#include "process/exit_status.hpp"

namespace {

using namespace process_test;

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

TEST(Spawn, OutputFileInAMissingFolderFails) {
    ScratchDir dir;
    auto file = proc::OutputFile::create_truncated(dir / "missing" / "log.txt");
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error(), "No such file or directory (os error 2)");
}

// The kernel ties the parent-death signal to the thread that forked: a child asked for by a
// thread that then ends (the setup thread, once the backend runs) must live on.
TEST(Spawn, ChildOutlivesTheThreadThatStartedIt) {
    ScratchDir dir;
    const fs::path gate = dir / "gate";
    fakes::write_file(dir / "script.txt", "on *\ngate " + gate.string() + "\nexit 0\n");
    ScopedEnv script_env("FOTIVELA_FAKE_SCRIPT", (dir / "script.txt").string());
    std::optional<proc::Child> child;
    pid_t thread_id = 0;
    std::thread starter([&] {
        thread_id = ::gettid();
        auto started = proc::spawn({.program = fakes::fake_uv(), .args = {"step"}});
        if (started)
            child = std::move(*started);
    });
    starter.join();
    ASSERT_TRUE(child);
    // Gone from the process's task list: the thread's end, with all it sends, is over.
    const fs::path task = "/proc/self/task/" + std::to_string(thread_id);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fs::exists(task) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(fs::exists(task));

    fakes::write_file(gate, "");
    auto status = child->wait();
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(proc::exit_status_text(*status), "exit code: 0");
}

// Whatever the shell ignores or blocks, a child starts with every signal at its default action
// and none blocked.
TEST(Spawn, ChildStartsWithDefaultSignals) {
    ScratchDir dir;
    auto previous = std::signal(SIGPIPE, SIG_IGN);
    sigset_t term, before;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, &before);
    Ran pipe = run_fake(dir, "on *\nraise 13\nexit 0\n", {});
    Ran terminate = run_fake(dir, "on *\nraise 15\nexit 0\n", {});
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    std::signal(SIGPIPE, previous);
    EXPECT_EQ(proc::exit_status_text(pipe.status), "signal: 13") << "SIGPIPE not ignored";
    EXPECT_EQ(proc::exit_status_text(terminate.status), "signal: 15") << "SIGTERM not blocked";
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

// A request to end the child ends all it started, the group it runs in and what left it (a new
// session); once wait answers, none of them runs, and the pipes the family held reach their end.
TEST(Child, TerminateEndsAllTheChildStarted) {
    ScratchDir dir;
    fakes::write_file(dir / "script.txt",
                      family_script(dir, "gate " + (dir / "never-opened").string()));
    ScopedEnv script_env("FOTIVELA_FAKE_SCRIPT", (dir / "script.txt").string());
    ScopedEnv pids_env("FOTIVELA_FAKE_PIDS", (dir / "pids").string());
    auto child = proc::spawn({.program = fakes::fake_uv(),
                              .args = {"pip", "install"},
                              .stdout_mode = proc::Pipe{},
                              .stderr_mode = proc::Discard{}});
    ASSERT_TRUE(child) << child.error();
    auto out = child->take_stdout();
    std::string read;
    std::array<std::byte, 64> buffer;
    while (read != "started\n") {
        auto n = out->read(buffer);
        ASSERT_TRUE(n && *n > 0) << "the child never wrote its line: " << read;
        read.append(reinterpret_cast<const char*>(buffer.data()), *n);
    }
    std::vector<int> tree = pids_in(dir / "pids", 1);
    const std::vector<int> family = pids_in(dir / "family", 2);
    ASSERT_EQ(family.size(), 2u);
    tree.insert(tree.end(), family.begin(), family.end());

    ASSERT_TRUE(child->terminate());
    auto status = child->wait();
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(proc::exit_status_text(*status), "signal: 9");
    EXPECT_EQ(still_running_after(tree, std::chrono::seconds(20)), std::vector<int>{});
    EXPECT_EQ(drain(*out), "") << "every writer of the pipe has ended";
}

// What a program leaves running when it ends, ends with it: a package manager's step cannot
// leave a build process behind, and its status reaches the shell as the program ended.
TEST(Child, WhatAProgramLeavesRunningEndsWithIt) {
    struct Case {
        const char* end;
        const char* status;
    } cases[] = {{"exit 3", "exit code: 3"}, {"raise 15", "signal: 15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        ScratchDir dir;
        fakes::write_file(dir / "script.txt", family_script(dir, c.end));
        ScopedEnv script_env("FOTIVELA_FAKE_SCRIPT", (dir / "script.txt").string());
        auto child = proc::spawn({.program = fakes::fake_uv(),
                                  .args = {"pip", "install"},
                                  .stdout_mode = proc::Discard{},
                                  .stderr_mode = proc::Discard{}});
        ASSERT_TRUE(child) << child.error();
        auto status = child->wait();
        ASSERT_TRUE(status) << status.error();
        EXPECT_EQ(proc::exit_status_text(*status), c.status);
        const std::vector<int> family = pids_in(dir / "family", 2);
        ASSERT_EQ(family.size(), 2u);
        EXPECT_EQ(still_running_after(family, std::chrono::seconds(20)), std::vector<int>{});
    }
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

}  // namespace
