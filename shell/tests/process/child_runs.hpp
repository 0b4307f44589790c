#pragma once
// Running the fake package manager as a child with both streams piped, for the process tests.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#endif

#include "fakes/fake_programs.hpp"
#include "process/spawn.hpp"
#include "test_support/process_end.hpp"
#include "test_support/scoped_env.hpp"

namespace process_test {

namespace fs = std::filesystem;

// A scratch folder with `dir / "name"` paths.
struct ScratchDir {
    test_support::TempDir temp;
    fs::path operator/(const fs::path& sub) const { return fs::path(temp.path()) / sub; }
};

// One variable set (or removed) for the scope.
struct ScopedEnv {
    test_support::ScopedEnv env;
    ScopedEnv(const std::string& name, std::optional<std::string> value) {
        if (value) {
            env.set(name, *value);
        } else {
            env.unset(name);
        }
    }
};

inline std::string drain(proc::ReadPipe& pipe) {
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
inline Ran run_fake(const ScratchDir& dir, const std::string& script, std::vector<std::string> args,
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

// The process ids in `file`, one a line (FOTIVELA_FAKE_PIDS, the script action "family"), once
// it holds `count` of them; waited for at most 60 s.
inline std::vector<int> pids_in(const fs::path& file, std::size_t count) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<std::string> lines;
    while ((lines = fakes::split_lines(fakes::read_file(file))).size() < count &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<int> pids;
    for (const auto& line : lines)
        pids.push_back(std::stoi(line));
    return pids;
}

// Those of `pids` that still run after `limit`; they are killed then, so that no test leaves one.
inline std::vector<int> still_running_after(const std::vector<int>& pids,
                                            std::chrono::milliseconds limit) {
    std::vector<int> running;
    for (int pid : pids) {
        if (!test_support::ends_within(pid, limit)) {
            running.push_back(pid);
            test_support::kill_process(pid);
        }
    }
    return running;
}

// A script for the fake package manager that starts a child and a grandchild (the grandchild on
// POSIX in a session of its own), writes "started" and then `then`.
inline std::string family_script(const ScratchDir& dir, const std::string& then) {
    return "on *\nfamily " + (dir / "family").string() + "\nout started\\n\n" + then + "\n";
}

// The test program spawning_parent, which starts `args` through the process layer and waits,
// standing in for a shell that is then killed hard. On POSIX it is started directly, not through
// the process layer: the keeper of its own would end what the parent's keeper had left behind.
class SpawningParent {
  public:
    explicit SpawningParent(const std::vector<std::string>& args) {
#ifdef _WIN32
        auto started = proc::spawn({.program = FOTIVELA_SPAWNING_PARENT_PATH,
                                    .args = args,
                                    .stdin_mode = proc::Input::null,
                                    .stdout_mode = proc::Discard{},
                                    .stderr_mode = proc::Discard{}});
        EXPECT_TRUE(started) << started.error();
        if (started)
            child_.emplace(std::move(*started));
#else
        std::vector<std::string> texts = {FOTIVELA_SPAWNING_PARENT_PATH};
        texts.insert(texts.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
#endif
    }
    SpawningParent(const SpawningParent&) = delete;
    SpawningParent& operator=(const SpawningParent&) = delete;
    ~SpawningParent() {
        kill_hard();
    }

    // As a crash or kill -9 ends it: no code of it runs.
    void kill_hard() {
#ifdef _WIN32
        if (child_) {
            (void)child_->terminate();
            (void)child_->wait();
            child_.reset();
        }
#else
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
#endif
    }

  private:
#ifdef _WIN32
    std::optional<proc::Child> child_;
#else
    pid_t pid_ = -1;
#endif
};

}  // namespace process_test
