// Stands in for a shell that has started a child and is then killed:
//   spawning_parent PROGRAM ARGS...   starts PROGRAM through the process layer, with this
//                                     program's standard output as its own, and waits for ever.
#include <chrono>
#include <cstdio>
#include <thread>

#include "process/spawn.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: spawning_parent PROGRAM ARGS...\n", stderr);
        return 2;
    }
    auto child = proc::spawn(
        {.program = argv[1], .args = {argv + 2, argv + argc}, .stdin_mode = proc::Input::null});
    if (!child) {
        std::fprintf(stderr, "spawn: %s\n", child.error().c_str());
        return 1;
    }
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
