#pragma once
// The creation flags every child of the shell is started with on Windows.

#include <cstdint>

namespace proc {

// No console window for the child (CREATE_NO_WINDOW).
inline constexpr std::uint32_t kCreateNoWindow = 0x08000000;

// What spawn passes to CreateProcessW, besides EXTENDED_STARTUPINFO_PRESENT for the handle
// list and CREATE_SUSPENDED until the child is in the shell's job: no console window, and the
// environment block in UTF-16 (CREATE_UNICODE_ENVIRONMENT).
inline constexpr std::uint32_t child_creation_flags() {
    return kCreateNoWindow | 0x00000400;
}

}  // namespace proc
