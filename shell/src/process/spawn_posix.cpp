// posix_spawn rather than fork/exec: with glibc it reports a failed exec (a missing program,
// a file that is not executable) as its own result, so the caller gets the errno of the exec
// and no half-started child exists. fork/exec would need an extra close-on-exec pipe for that.

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string_view>

#include "os/os_error.hpp"
#include "process/posix_impl.hpp"
#include "process/spawn.hpp"

extern char** environ;

namespace proc {
namespace {

class FileActions {
  public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
  public:
    // The child starts with no blocked signals and every signal at its default action, whatever
    // the shell itself ignores (an ignored SIGPIPE would otherwise be inherited).
    SpawnAttributes() {
        posix_spawnattr_init(&attr_);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr_, &none);
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        posix_spawnattr_setsigdefault(&attr_, &all);
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attr_; }

  private:
    posix_spawnattr_t attr_;
};

// The descriptors the shell holds for one standard stream of the child until it has started.
struct StreamSetup {
    UniqueFd child_end;                   // dup2'ed onto the stream in the child
    std::optional<ReadPipe> parent_pipe;  // the read end the Child keeps
};

std::expected<StreamSetup, std::string> prepare_output(Output& output, int target,
                                                       FileActions& actions) {
    StreamSetup setup;
    int rc = 0;
    if (std::holds_alternative<Inherit>(output))
        return setup;
    if (std::holds_alternative<Discard>(output)) {
        rc = posix_spawn_file_actions_addopen(actions.get(), target, "/dev/null", O_WRONLY, 0);
    } else if (std::holds_alternative<Pipe>(output)) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return std::unexpected(os::last_error_text());
        setup.parent_pipe.emplace(std::make_unique<ReadPipe::Impl>(UniqueFd(fds[0])));
        setup.child_end = UniqueFd(fds[1]);
        rc = posix_spawn_file_actions_adddup2(actions.get(), fds[1], target);
    } else {
        rc = posix_spawn_file_actions_adddup2(actions.get(),
                                              std::get<OutputFile>(output).impl().fd.get(), target);
    }
    if (rc != 0)
        return std::unexpected(os::error_text(rc));
    return setup;
}

std::vector<std::string> child_environment(const std::optional<std::string>& path_env) {
    std::vector<std::string> env;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text(*entry);
        if (path_env && text.starts_with("PATH="))
            continue;
        env.emplace_back(text);
    }
    if (path_env)
        env.push_back("PATH=" + *path_env);
    return env;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::expected<Child, std::string> spawn(Command command) {
    FileActions actions;
    SpawnAttributes attributes;

    if (command.stdin_mode == Input::null) {
        int rc =
            posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (rc != 0)
            return std::unexpected(os::error_text(rc));
    }
    auto out = prepare_output(command.stdout_mode, STDOUT_FILENO, actions);
    if (!out)
        return std::unexpected(out.error());
    auto err = prepare_output(command.stderr_mode, STDERR_FILENO, actions);
    if (!err)
        return std::unexpected(err.error());

    std::vector<std::string> argv_texts;
    argv_texts.reserve(command.args.size() + 1);
    argv_texts.push_back(command.program.string());
    for (const auto& arg : command.args)
        argv_texts.push_back(arg);
    std::vector<std::string> env_texts = child_environment(command.path_env);
    std::vector<char*> argv = pointers_to(argv_texts);
    std::vector<char*> envp = pointers_to(env_texts);

    pid_t pid = -1;
    int rc = posix_spawn(&pid, command.program.c_str(), actions.get(), attributes.get(),
                         argv.data(), envp.data());
    if (rc != 0)
        return std::unexpected(os::error_text(rc));

    auto impl = std::make_unique<Child::Impl>();
    impl->pid = pid;
    impl->stdout_pipe = std::move(out->parent_pipe);
    impl->stderr_pipe = std::move(err->parent_pipe);
    // The write ends (out/err child_end) and the files in `command` close here, so the
    // child holds the only writers and its pipes reach their end when it exits.
    return Child(std::move(impl));
}

}  // namespace proc
