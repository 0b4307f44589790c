/*
 * One mutex guards every field of the recording host, and each accessor holds it only while
 * copying or assigning one field.
 */
#include "test_support/fake_host.hpp"

namespace test_support {

bool FakeHost::emit(std::string_view event, std::string_view payload_json) {
    EmittedEvent emitted{std::string(event), std::string(payload_json)};
    std::function<void(const EmittedEvent&)> hook;
    {
        // The hook is copied under the lock and run after the lock is released. A hook that calls
        // events(), on_emit or emit itself therefore does not deadlock on the non-recursive
        // std::mutex.
        std::lock_guard lock(mutex_);
        hook = hook_;
    }
    if (hook)
        hook(emitted);
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(emitted));
    // The event is recorded whatever the result, so a failed emit still shows in events().
    return emit_succeeds_;
}

std::expected<std::filesystem::path, std::string> FakeHost::resource_dir() const {
    std::lock_guard lock(mutex_);
    return resource_dir_;
}

std::string FakeHost::version() const {
    std::lock_guard lock(mutex_);
    return version_;
}

std::vector<EmittedEvent> FakeHost::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void FakeHost::on_emit(std::function<void(const EmittedEvent&)> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

void FakeHost::set_emit_succeeds(bool succeeds) {
    std::lock_guard lock(mutex_);
    emit_succeeds_ = succeeds;
}

void FakeHost::set_resource_dir(std::expected<std::filesystem::path, std::string> dir) {
    std::lock_guard lock(mutex_);
    resource_dir_ = std::move(dir);
}

void FakeHost::set_version(std::string version) {
    std::lock_guard lock(mutex_);
    version_ = std::move(version);
}

}  // namespace test_support
