#pragma once
// Starting one child by fork and exec through the keeper, tied to the shell's life with all it
// starts; included only by the *_posix.cpp files of the process layer.

#include <sys/types.h>

#include <expected>
#include <functional>
#include <string>

namespace proc {

// Everything the child needs, prepared before the fork: after it the child only calls
// async-signal-safe functions and allocates nothing.
struct ChildStart {
    const char* keeper = nullptr;  // the keeper program (keeper_main_posix.cpp)
    char* const* argv = nullptr;   // the keeper's: its path, then the program and its arguments
    char* const* envp = nullptr;
    int streams[3] = {-1, -1, -1};  // the child's standard input, output and error; -1: the shell's
};

// The keeper's descriptor for the start report.
inline constexpr int kKeeperReport = 3;

// Forks, and in the child: blocks every signal, asks for SIGTERM when the shell ends
// (PR_SET_PDEATHSIG; a shell that already ended ends the child at once), puts the streams in
// place, sets every signal to its default action and execs the keeper. Answers the keeper's pid,
// or the errno of a start that failed (the keeper's exec or the program's), in which case no
// child is left.
//
// The parent-death signal belongs to the thread that forks: call this on the spawner thread.
std::expected<pid_t, int> start_through_keeper(const ChildStart& start);

// Runs `work` on the one thread that starts every child and waits until it has run. That
// thread is started at the first call and never ends before the process, so a child dies with
// the process and not with the (setup or step) thread that asked for it. An error text when the
// thread cannot be started; a later call tries again.
std::expected<void, std::string> on_spawner_thread(const std::function<void()>& work);

}  // namespace proc
