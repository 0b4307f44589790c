#pragma once
// Windows only. A seam for tests: sees every CreateProcessW call that spawn makes, with what it
// passes, just before the call. Nothing is observed unless a test installs an observer.

#include <cstdint>
#include <functional>
#include <string>

namespace proc {

struct CreateProcessCall {
    std::wstring program;
    std::wstring command_line;
    std::uint32_t creation_flags = 0;
    bool environment_given = false;  // an environment block of our own (PATH replaced)
    bool working_folder_given = false;
};

// Replaces the observer; an empty function removes it. Not for concurrent use with spawn.
void set_create_process_observer(std::function<void(const CreateProcessCall&)> observer);

}  // namespace proc
