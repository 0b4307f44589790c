#pragma once
// A started child process: the owner of its process handle (and main-thread handle on Windows)
// and of the read ends of any pipes not yet taken. Destroying it closes every handle it still
// holds; the process itself keeps running.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "process/pipe.hpp"

namespace proc {

class Child {
  public:
    struct Impl;  // platform part: child_posix.cpp / child_win32.cpp
    explicit Child(std::unique_ptr<Impl> impl);
    Child(Child&&) noexcept;
    Child& operator=(Child&&) noexcept;
    ~Child();

    // Ends the process and every process it started, however deep, with exit code 1 (on POSIX:
    // SIGKILL), and does not wait for it. Fails (with the system's error text) when it has
    // already ended and been reaped, or the system refuses.
    std::expected<void, std::string> terminate();

    // Waits for the end of the process and answers its exit status text input: the 32-bit exit
    // code, or on POSIX the number of the signal that ended it.
    struct ExitStatus {
        std::uint32_t code = 0;
        std::optional<int> signal;  // POSIX only
    };
    std::expected<ExitStatus, std::string> wait();

    // The read ends of the standard output and error pipes, when they were requested; each can
    // be taken once.
    std::optional<ReadPipe> take_stdout();
    std::optional<ReadPipe> take_stderr();

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace proc
