#include <sys/wait.h>

#include <cerrno>
#include <csignal>

#include "os/os_error.hpp"
#include "process/posix_impl.hpp"

namespace proc {

Child::Child(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Child::Child(Child&&) noexcept = default;
Child& Child::operator=(Child&&) noexcept = default;
// Closes the pipe ends; the process is neither killed nor reaped.
Child::~Child() = default;

std::expected<void, std::string> Child::terminate() {
    // Until it is reaped the pid stays reserved for this child (a zombie at worst), so the
    // signal cannot reach an unrelated process.
    if (impl_->reaped)
        return std::unexpected(os::error_text(ESRCH));
    // The keeper takes the request and ends the program and all it started (SIGKILL).
    if (::kill(impl_->pid, SIGTERM) != 0)
        return std::unexpected(os::last_error_text());
    return {};
}

std::expected<Child::ExitStatus, std::string> Child::wait() {
    if (impl_->reaped)
        return *impl_->reaped;
    int raw = 0;
    while (::waitpid(impl_->pid, &raw, 0) < 0) {
        if (errno != EINTR)
            return std::unexpected(os::last_error_text());
    }
    ExitStatus status;
    if (WIFSIGNALED(raw)) {
        status.signal = WTERMSIG(raw);
    } else {
        status.code = static_cast<std::uint32_t>(WEXITSTATUS(raw));
    }
    impl_->reaped = status;
    return status;
}

std::optional<ReadPipe> Child::take_stdout() {
    return std::exchange(impl_->stdout_pipe, {});
}
std::optional<ReadPipe> Child::take_stderr() {
    return std::exchange(impl_->stderr_pipe, {});
}

}  // namespace proc
