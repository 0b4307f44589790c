// fotivela_keeper PROGRAM ARGS...: runs PROGRAM for the shell and stays between the two, so that
// whatever PROGRAM starts, however deep, ends with the shell, however the shell ends. The kernel
// tells only the direct child of a dead parent (the parent-death signal), and a kill reaches only
// the processes it names; this program of ours is that direct child and ends the rest:
//
// - PROGRAM runs in a process group of its own, which is ended as a whole;
// - the keeper is a child subreaper: what leaves the group (a new session, a double fork) is
//   handed to it when its parent ends, and is ended one by one;
// - SIGTERM (the shell's request, and the parent-death signal that the shell's spawner asked
//   for) or the end of PROGRAM ends all of it; the keeper then ends as PROGRAM ended (its exit
//   code, or its signal), so the shell reads PROGRAM's status.
//
// The shell's spawner (fork_exec_posix.cpp) starts it with every signal blocked and at its
// default action, the standard streams in place and descriptor 3 the start report: a failed start
// writes its errno there. PROGRAM gets the keeper's argument vector from PROGRAM on, its
// environment, working folder and standard streams unchanged, every signal at its default action
// and none blocked; PROGRAM is also its argv[0].

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kReport = 3;

[[noreturn]] void fail_start(int error) {
    (void)!::write(kReport, &error, sizeof error);  // a pipe write this small is all or nothing
    ::_exit(127);
}

[[noreturn]] void become_program(char** argv, pid_t keeper) {
    // Its own group, so that it and all it starts in that group end together.
    ::setpgid(0, 0);
    // A keeper that is killed (SIGKILL runs none of its code) takes the program along.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        fail_start(errno);
    if (::getppid() != keeper)
        ::_exit(127);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::fcntl(kReport, F_SETFD, FD_CLOEXEC);
    ::execv(argv[0], argv);
    fail_start(errno);
}

// The processes whose parent is `parent` now. A child's pid stays reserved until its parent
// reaps it, so a pid found here cannot name an unrelated process when it is signalled.
std::vector<pid_t> children_of(pid_t parent) {
    std::vector<pid_t> found;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return found;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char stat[512];
        const ssize_t n = ::read(fd, stat, sizeof stat - 1);
        ::close(fd);
        if (n <= 0)
            continue;
        stat[n] = '\0';
        // "pid (name) state ppid ...": the name may hold blanks and parentheses, the rest not.
        const char* after_name = std::strrchr(stat, ')');
        char state = 0;
        int ppid = 0;
        if (after_name && std::sscanf(after_name + 1, " %c %d", &state, &ppid) == 2 &&
            ppid == parent)
            found.push_back(static_cast<pid_t>(pid));
    }
    ::closedir(proc);
    return found;
}

// Waits until the program has ended (left unreaped, so that its pid and group stay ours) or the
// end is asked for. Reaps what was handed to the keeper and ended by itself meanwhile.
void wait_for_the_end(pid_t program) {
    sigset_t wanted;
    sigemptyset(&wanted);
    sigaddset(&wanted, SIGTERM);
    sigaddset(&wanted, SIGCHLD);
    for (;;) {
        for (;;) {
            siginfo_t ended{};
            if (::waitid(P_ALL, 0, &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid == 0)
                break;
            if (ended.si_pid == program)
                return;
            ::waitpid(ended.si_pid, nullptr, 0);
        }
        if (::sigwaitinfo(&wanted, nullptr) == SIGTERM)
            return;
    }
}

// Ends the program's group and every process handed to the keeper, again and again until the
// keeper has no child left. Answers the program's wait status.
int end_everything(pid_t program) {
    const pid_t self = ::getpid();
    bool program_reaped = false;
    int program_status = 0;
    for (;;) {
        if (!program_reaped)
            ::kill(-program, SIGKILL);  // the group's id is ours while its leader is unreaped
        for (const pid_t child : children_of(self))
            ::kill(child, SIGKILL);
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, 0);
        if (ended < 0) {
            if (errno == EINTR)
                continue;
            return program_status;  // ECHILD: nothing of it is left
        }
        if (ended == program) {
            program_reaped = true;
            program_status = status;
        }
    }
}

[[noreturn]] void end_as(int status) {
    if (WIFEXITED(status))
        ::_exit(WEXITSTATUS(status));
    const int signal = WTERMSIG(status);
    const rlimit no_core{0, 0};  // the program left its own core, if any
    ::setrlimit(RLIMIT_CORE, &no_core);
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::kill(::getpid(), signal);
    ::_exit(128 + signal);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: fotivela_keeper PROGRAM ARGS...\n", stderr);
        return 2;
    }
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        fail_start(errno);
    const pid_t keeper = ::getpid();
    const pid_t program = ::fork();
    if (program < 0)
        fail_start(errno);
    if (program == 0)
        become_program(argv + 1, keeper);
    ::setpgid(program, program);  // here too: a request that comes first still finds the group
    ::close(kReport);
    wait_for_the_end(program);
    end_as(end_everything(program));
}
