#pragma once
// The POSIX parts behind the process types; included only by the *_posix.cpp files.

#include <sys/types.h>
#include <unistd.h>

#include <optional>
#include <utility>

#include "process/child.hpp"
#include "process/output_file.hpp"
#include "process/pipe.hpp"

namespace proc {

// Owns one file descriptor.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~UniqueFd() { reset(); }
    void reset() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int get() const { return fd_; }

  private:
    int fd_ = -1;
};

struct ReadPipe::Impl {
    UniqueFd fd;
};

struct OutputFile::Impl {
    UniqueFd fd;
};

struct Child::Impl {
    pid_t pid = -1;
    std::optional<ExitStatus> reaped;  // set once waitpid has collected the child
    std::optional<ReadPipe> stdout_pipe;
    std::optional<ReadPipe> stderr_pipe;
};

}  // namespace proc
