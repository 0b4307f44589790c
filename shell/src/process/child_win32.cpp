#include "os/os_error.hpp"
#include "process/win32_impl.hpp"

namespace proc {

Child::Child(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Child::Child(Child&&) noexcept = default;
Child& Child::operator=(Child&&) noexcept = default;
// Closes the process and thread handles and the pipe ends; the process keeps running.
Child::~Child() = default;

std::expected<void, std::string> Child::terminate() {
    // Asks for the end and returns at once. The process handle keeps the process object (and
    // its id) reserved, so this can never hit an unrelated process.
    if (!TerminateProcess(impl_->process.get(), 1))
        return std::unexpected(os::last_error_text());
    return {};
}

std::expected<Child::ExitStatus, std::string> Child::wait() {
    if (WaitForSingleObject(impl_->process.get(), INFINITE) == WAIT_FAILED)
        return std::unexpected(os::last_error_text());
    DWORD code = 0;
    if (!GetExitCodeProcess(impl_->process.get(), &code))
        return std::unexpected(os::last_error_text());
    ExitStatus status;
    status.code = code;
    return status;
}

std::optional<ReadPipe> Child::take_stdout() {
    return std::exchange(impl_->stdout_pipe, {});
}
std::optional<ReadPipe> Child::take_stderr() {
    return std::exchange(impl_->stderr_pipe, {});
}

}  // namespace proc
