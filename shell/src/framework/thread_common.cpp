/*
 * Runs a thread's body with fatal errors caught, and unpacks the start record a new thread
 * receives.
 */
#include <cstdio>

#include "framework/fatal.hpp"
#include "framework/thread.hpp"
#include "framework/thread_start.hpp"

namespace fw {

bool run_thread_body(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const ThreadAbort& abort) {
        std::fprintf(stderr, "%s\n", abort.message.c_str());
        return false;
    }
}

void run_started_thread(void* raw, const std::function<void(const std::string&)>& set_name) {
    // The heap box is read and then deleted; this local shared pointer keeps the ThreadStart
    // alive.
    auto start = std::shared_ptr<ThreadStart>(*static_cast<std::shared_ptr<ThreadStart>*>(raw));
    delete static_cast<std::shared_ptr<ThreadStart>*>(raw);
    if (!start->name.empty())
        set_name(start->name);
    start->completed = run_thread_body(start->body);
    // Frees whatever the body captured as soon as it ends.
    start->body = nullptr;
}

}  // namespace fw
