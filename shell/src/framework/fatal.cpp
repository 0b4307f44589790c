#include "framework/fatal.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace fw {
namespace {

std::thread::id& main_thread_id() {
    static std::thread::id id;
    return id;
}

}  // namespace

void mark_main_thread() {
    main_thread_id() = std::this_thread::get_id();
}

bool on_main_thread() {
    return std::this_thread::get_id() == main_thread_id();
}

void fatal(std::string_view message) {
    if (!on_main_thread())
        throw ThreadAbort(std::string(message));
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(nullptr);
    // Other threads may still run; ending here skips destructors that could race them.
    std::_Exit(101);
}

}  // namespace fw
