// Every descriptor the child gets is opened here, close-on-exec, before the fork
// (start_through_keeper: the child itself opens and allocates nothing); the shell's copies close
// when spawn returns. The program runs under the keeper, which ships beside the program that
// spawns (bin/fotivela and bin/fotivela_keeper).

#include <fcntl.h>
#include <unistd.h>

#include <string_view>

#include "os/os_error.hpp"
#include "process/executable_path.hpp"
#include "process/fork_exec_posix.hpp"
#include "process/posix_impl.hpp"
#include "process/spawn.hpp"

extern char** environ;

namespace proc {
namespace {

// The descriptors the shell holds for one standard stream of the child until it has started.
struct StreamSetup {
    UniqueFd owned;                       // a pipe's write end or the null device
    int child_end = -1;                   // what the child gets (owned, or a file); -1: ours
    std::optional<ReadPipe> parent_pipe;  // the read end the Child keeps
};

std::expected<UniqueFd, std::string> open_null_device(int access) {
    const int fd = ::open("/dev/null", access | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(os::last_error_text());
    return UniqueFd(fd);
}

std::expected<StreamSetup, std::string> prepare_input(Input input) {
    StreamSetup setup;
    if (input == Input::null) {
        auto null = open_null_device(O_RDONLY);
        if (!null)
            return std::unexpected(null.error());
        setup.owned = std::move(*null);
        setup.child_end = setup.owned.get();
    }
    return setup;
}

std::expected<StreamSetup, std::string> prepare_output(Output& output) {
    StreamSetup setup;
    if (std::holds_alternative<Inherit>(output))
        return setup;
    if (std::holds_alternative<Discard>(output)) {
        auto null = open_null_device(O_WRONLY);
        if (!null)
            return std::unexpected(null.error());
        setup.owned = std::move(*null);
        setup.child_end = setup.owned.get();
    } else if (std::holds_alternative<Pipe>(output)) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return std::unexpected(os::last_error_text());
        setup.parent_pipe.emplace(std::make_unique<ReadPipe::Impl>(UniqueFd(fds[0])));
        setup.owned = UniqueFd(fds[1]);
        setup.child_end = fds[1];
    } else {
        setup.child_end = std::get<OutputFile>(output).impl().fd.get();
    }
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

std::expected<std::filesystem::path, std::string> keeper_program() {
    auto self = executable_path();
    if (!self)
        return std::unexpected(self.error());
    std::filesystem::path keeper = self->parent_path() / FOTIVELA_KEEPER_NAME;
    if (::access(keeper.c_str(), X_OK) != 0)
        return std::unexpected(keeper.string() + ": " + os::last_error_text());
    return keeper;
}

}  // namespace

std::expected<Child, std::string> spawn(Command command) {
    auto keeper = keeper_program();
    if (!keeper)
        return std::unexpected(keeper.error());
    auto in = prepare_input(command.stdin_mode);
    if (!in)
        return std::unexpected(in.error());
    auto out = prepare_output(command.stdout_mode);
    if (!out)
        return std::unexpected(out.error());
    auto err = prepare_output(command.stderr_mode);
    if (!err)
        return std::unexpected(err.error());

    std::vector<std::string> argv_texts;
    argv_texts.reserve(command.args.size() + 2);
    argv_texts.push_back(keeper->string());
    argv_texts.push_back(command.program.string());
    for (const auto& arg : command.args)
        argv_texts.push_back(arg);
    std::vector<std::string> env_texts = child_environment(command.path_env);
    std::vector<char*> argv = pointers_to(argv_texts);
    std::vector<char*> envp = pointers_to(env_texts);

    const ChildStart start{.keeper = keeper->c_str(),
                           .argv = argv.data(),
                           .envp = envp.data(),
                           .streams = {in->child_end, out->child_end, err->child_end}};
    std::expected<pid_t, int> started = std::unexpected(0);
    if (auto ran = on_spawner_thread([&] { started = start_through_keeper(start); }); !ran)
        return std::unexpected(ran.error());
    if (!started)
        return std::unexpected(os::error_text(started.error()));

    auto impl = std::make_unique<Child::Impl>();
    impl->pid = *started;
    impl->stdout_pipe = std::move(out->parent_pipe);
    impl->stderr_pipe = std::move(err->parent_pipe);
    // The write ends and the null devices (in/out/err owned) and the files in `command` close
    // here, so the child holds the only writers and its pipes reach their end when it exits.
    return Child(std::move(impl));
}

}  // namespace proc
