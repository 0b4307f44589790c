#pragma once
// The read end of a pipe from a child process. Closed when destroyed.

#include <cstddef>
#include <expected>
#include <memory>
#include <span>
#include <string>

namespace proc {

class ReadPipe {
  public:
    struct Impl;  // platform part
    explicit ReadPipe(std::unique_ptr<Impl> impl);
    ReadPipe(ReadPipe&&) noexcept;
    ReadPipe& operator=(ReadPipe&&) noexcept;
    ~ReadPipe();

    // Reads up to buffer.size() bytes; 0 at the end of the stream; an error text on failure.
    std::expected<std::size_t, std::string> read(std::span<std::byte> buffer);

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace proc
