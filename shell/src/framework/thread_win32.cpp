#include <process.h>
#include <windows.h>

#include <string>

#include "framework/fatal.hpp"
#include "framework/thread.hpp"
#include "framework/thread_start.hpp"
#include "os/os_error.hpp"

namespace fw {

namespace {

// The name shown by debuggers; SetThreadDescription exists from Windows 10 1607 on, so it is
// looked up rather than linked.
void set_thread_name(const std::string& name) {
    using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    auto set = kernel ? reinterpret_cast<SetDescription>(
                            reinterpret_cast<void*>(GetProcAddress(kernel, "SetThreadDescription")))
                      : nullptr;
    if (!set)
        return;
    std::wstring wide(name.begin(), name.end());  // thread names are ASCII
    set(GetCurrentThread(), wide.c_str());
}

unsigned __stdcall thread_entry(void* raw) {
    run_started_thread(raw, set_thread_name);
    return 0;
}

}  // namespace

struct Thread::Impl {
    HANDLE handle = nullptr;
    std::shared_ptr<ThreadStart> start;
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
    if (!impl_ || !impl_->handle)
        return false;
    WaitForSingleObject(impl_->handle, INFINITE);
    CloseHandle(impl_->handle);
    impl_->handle = nullptr;
    return impl_->start->completed;
}

// Closing the handle detaches: the thread runs on and nobody can join it any more.
void Thread::detach() {
    if (!impl_ || !impl_->handle)
        return;
    CloseHandle(impl_->handle);
    impl_->handle = nullptr;
}

std::expected<Thread, std::string> start_thread(ThreadOptions options, std::function<void()> body) {
    auto start = std::make_shared<ThreadStart>();
    start->name = std::move(options.name);
    start->body = std::move(body);

    auto impl = std::make_unique<Thread::Impl>();
    impl->start = start;
    auto* arg = new std::shared_ptr<ThreadStart>(start);
    // The stack size is reserved, not committed, as with the system's default stack.
    const unsigned flags = options.stack_size != 0 ? STACK_SIZE_PARAM_IS_A_RESERVATION : 0;
    uintptr_t handle = _beginthreadex(nullptr, static_cast<unsigned>(options.stack_size),
                                      thread_entry, arg, flags, nullptr);
    if (handle == 0) {
        DWORD code = GetLastError();
        delete arg;
        return std::unexpected(os::error_text(static_cast<int>(code)));
    }
    impl->handle = reinterpret_cast<HANDLE>(handle);
    return Thread(std::move(impl));
}

}  // namespace fw
