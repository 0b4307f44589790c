#pragma once
// A broken invariant ends the thread that finds it: on the main thread the whole process
// (exit code 101), on any other thread only that thread, whose entry function is wrapped by
// fw::start_thread / fw::run_thread_body. The message goes to standard error in both cases.

#include <exception>
#include <string>
#include <string_view>

namespace fw {

// Thrown by fatal() off the main thread; caught only by the thread wrappers.
struct ThreadAbort final : std::exception {
    std::string message;
    explicit ThreadAbort(std::string m) : message(std::move(m)) {}
    const char* what() const noexcept override { return message.c_str(); }
};

// Marks the calling thread as the main thread (called once at start).
void mark_main_thread();
bool on_main_thread();

[[noreturn]] void fatal(std::string_view message);

}  // namespace fw
