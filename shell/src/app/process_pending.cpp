// Stand-in for the child-process layer while shell/src/process/ has no implementation on this
// branch: nothing can be started, so no Child is ever made; these only satisfy the linker.
#include "process/child.hpp"

namespace proc {

struct Child::Impl {};
Child::Child(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Child::Child(Child&&) noexcept = default;
Child& Child::operator=(Child&&) noexcept = default;
Child::~Child() = default;
std::expected<void, std::string> Child::terminate() {
    return std::unexpected(std::string("no process layer"));
}
std::expected<Child::ExitStatus, std::string> Child::wait() {
    return std::unexpected(std::string("no process layer"));
}
std::optional<ReadPipe> Child::take_stdout() {
    return std::nullopt;
}
std::optional<ReadPipe> Child::take_stderr() {
    return std::nullopt;
}

}  // namespace proc
