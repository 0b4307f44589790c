#pragma once
// What a new thread gets from start_thread, shared by the POSIX and the Windows thread files.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace fw {

struct ThreadStart {
    std::string name;
    std::function<void()> body;
    std::atomic<bool> completed{false};
};

// The new thread's first steps: takes over `raw` (a heap-allocated std::shared_ptr<ThreadStart>),
// names the thread when it has a name, runs the body and records whether it completed.
void run_started_thread(void* raw, const std::function<void(const std::string&)>& set_name);

}  // namespace fw
