/*
 * Implements Thread with POSIX threads. start_thread puts one reference to a shared ThreadStart in
 * a heap box for the new thread and keeps another in Impl, so join can read completed after the
 * thread has ended. The joinable flag makes join and detach act at most once. Destruction and
 * move-assignment detach any thread that is still joinable.
 */
#include <pthread.h>

#include "framework/fatal.hpp"
#include "framework/thread.hpp"
#include "framework/thread_start.hpp"
#include "os/os_error.hpp"

namespace fw {

namespace {

void* thread_entry(void* raw) {
    run_started_thread(raw, [](const std::string& name) {
        // Linux thread names hold at most 15 bytes plus the terminating NUL.
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    });
    return nullptr;
}

}  // namespace

struct Thread::Impl {
    pthread_t handle{};
    std::shared_ptr<ThreadStart> start;
    bool joinable = true;
};

Thread::Thread(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Thread::Thread(Thread&&) noexcept = default;
Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        detach();
        impl_ = std::move(other.impl_);
    }
    return *this;
}
Thread::~Thread() {
    detach();
}

bool Thread::join() {
    // Answers false both for a thread already joined or detached and for a body that ended by a
    // fatal error.
    if (!impl_ || !impl_->joinable)
        return false;
    pthread_join(impl_->handle, nullptr);
    impl_->joinable = false;
    return impl_->start->completed;
}

void Thread::detach() {
    if (!impl_ || !impl_->joinable)
        return;
    pthread_detach(impl_->handle);
    impl_->joinable = false;
}

std::expected<Thread, std::string> start_thread(ThreadOptions options, std::function<void()> body) {
    auto start = std::make_shared<ThreadStart>();
    start->name = std::move(options.name);
    start->body = std::move(body);

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    if (options.stack_size != 0) {
        if (int rc = pthread_attr_setstacksize(&attr, options.stack_size); rc != 0) {
            pthread_attr_destroy(&attr);
            return std::unexpected(os::error_text(rc));
        }
    }
    auto impl = std::make_unique<Thread::Impl>();
    impl->start = start;
    auto* arg = new std::shared_ptr<ThreadStart>(start);
    int rc = pthread_create(&impl->handle, &attr, thread_entry, arg);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        // The thread never started, so nothing else will delete the box; it is freed here.
        delete arg;
        return std::unexpected(os::error_text(rc));
    }
    return Thread(std::move(impl));
}

}  // namespace fw
