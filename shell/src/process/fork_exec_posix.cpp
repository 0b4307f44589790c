// fork and exec rather than posix_spawn: only a child of our own can ask the kernel for the
// parent-death signal before it execs, so that a shell that is killed (a crash, the OOM
// killer, kill -9) takes its backend and package-manager commands with it. What is exec'd is the
// keeper (keeper_main_posix.cpp), which starts the program and ends all the program starts. A
// pipe carries a failed start's errno back (the keeper's own exec, or the program's), so the
// caller gets it as posix_spawn gave it.

#include "process/fork_exec_posix.hpp"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace proc {
namespace {

// What the child does when its start fails: tell the parent, end. Async-signal-safe.
[[noreturn]] void report_and_exit(int report, int error) {
    (void)!::write(report, &error, sizeof error);  // a pipe write this small is all or nothing
    ::_exit(127);
}

// A descriptor at 3 or above, so that putting the streams on 0, 1 and 2 cannot close it (a shell
// started with a standard stream closed gets its pipes there). Answers -1 when it cannot move.
int above_standard_streams(int fd) {
    if (fd < 0 || fd > 2)
        return fd;
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
}

// The child's side, between fork and exec. Only async-signal-safe calls: the other threads of
// the shell did not come along, and a lock one of them held (the allocator's) stays locked here.
[[noreturn]] void become_child(const ChildStart& start, pid_t parent, int report) {
    // Every signal blocked: the parent-death signal and the shell's requests (SIGTERM both)
    // wait, pending, until the keeper takes them; none can end it before it has ended the rest.
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)
        report_and_exit(report, errno);
    if (::getppid() != parent)
        ::_exit(127);  // the shell ended before the signal was asked for
    int streams[3];
    for (int i = 0; i < 3; ++i) {
        streams[i] = above_standard_streams(start.streams[i]);
        if (start.streams[i] >= 0 && streams[i] < 0)
            report_and_exit(report, errno);
    }
    for (int i = 0; i < 3; ++i) {
        // dup2 clears close-on-exec on the copy: the child keeps exactly these three.
        if (streams[i] >= 0 && ::dup2(streams[i], i) < 0)
            report_and_exit(report, errno);
    }
    // The report on the keeper's descriptor 3, kept open across the exec.
    if (report == kKeeperReport ? ::fcntl(report, F_SETFD, 0) < 0
                                : ::dup2(report, kKeeperReport) < 0)
        report_and_exit(report, errno);
    // Every signal at its default action: an ignored one would be inherited by exec, and a
    // signal that is ignored is dropped even while it is blocked. The keeper unblocks them for
    // the program.
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal != SIGKILL && signal != SIGSTOP)
            (void)::sigaction(signal, &default_action, nullptr);  // glibc's own ones refuse
    }
    ::execve(start.keeper, start.argv, start.envp);
    report_and_exit(report, errno);
}

}  // namespace

std::expected<pid_t, int> start_through_keeper(const ChildStart& start) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return std::unexpected(errno);
    // The child writes its failure to report[1]: it must not be one of the streams it replaces.
    if (const int moved = above_standard_streams(report[1]); moved != report[1]) {
        const int error = errno;
        ::close(report[1]);
        if (moved < 0) {
            ::close(report[0]);
            return std::unexpected(error);
        }
        report[1] = moved;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0)
        become_child(start, parent, report[1]);
    const int fork_error = errno;
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return std::unexpected(fork_error);
    }
    // End of stream: the exec succeeded (the pipe closed with it). Otherwise the child's errno.
    int error = 0;
    ssize_t n = 0;
    do {
        n = ::read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n != static_cast<ssize_t>(sizeof error))
        return pid;
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return std::unexpected(error);
}

}  // namespace proc
