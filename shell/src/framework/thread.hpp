#pragma once
// Threads whose body may end by fw::fatal: the ThreadAbort is caught at the top of the thread,
// its message goes to standard error and only that thread ends.

#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <string>

namespace fw {

// Runs `body`, turning a fatal error of this thread into a message on standard error.
// Answers false when the body ended that way.
bool run_thread_body(const std::function<void()>& body);

struct ThreadOptions {
    std::string name;            // shown by the system's tools; cut to 15 bytes on Linux
    std::size_t stack_size = 0;  // 0: the system's default
};

// A started thread. Join or detach it before destroying it; destroying a joinable one detaches.
class Thread {
  public:
    struct Impl;
    explicit Thread(std::unique_ptr<Impl> impl);
    Thread(Thread&&) noexcept;
    Thread& operator=(Thread&&) noexcept;
    ~Thread();

    // Waits for the end of the thread; false when its body ended by a fatal error.
    bool join();
    void detach();

  private:
    std::unique_ptr<Impl> impl_;
};

// Starts `body` on a new thread; an error text when the system cannot start it.
std::expected<Thread, std::string> start_thread(ThreadOptions options, std::function<void()> body);

}  // namespace fw
