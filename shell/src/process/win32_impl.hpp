/*
 * Gives each process type's Impl its Win32 handles, every one held in a UniqueHandle, so closing
 * follows ownership: moving an Impl moves its handles, and destroying it closes each one it still
 * owns.
 */
#pragma once
// The Win32 parts behind the process types; included only by the *_win32.cpp files.

#include <windows.h>

#include <optional>
#include <utility>

#include "process/child.hpp"
#include "process/output_file.hpp"
#include "process/pipe.hpp"

namespace proc {

// Owns one kernel handle.
class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            // The self-move test above matters because reset would otherwise close the very handle
            // about to be taken over.
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    ~UniqueHandle() { reset(); }
    void reset() {
        // Null and INVALID_HANDLE_VALUE both mean "no handle" here and in operator bool, since
        // Win32 calls report failure with one or the other depending on the call.
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
        handle_ = nullptr;
    }
    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_ = nullptr;
};

struct ReadPipe::Impl {
    UniqueHandle handle;
};

struct OutputFile::Impl {
    UniqueHandle handle;
};

struct Child::Impl {
    UniqueHandle process;
    UniqueHandle thread;  // the child's main thread
    std::optional<ReadPipe> stdout_pipe;
    std::optional<ReadPipe> stderr_pipe;
};

}  // namespace proc
