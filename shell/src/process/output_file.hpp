#pragma once
// An open file handed to a child process as its standard output or error. The shell's own
// handle is closed when this value is destroyed; a started child keeps its inherited one.

#include <expected>
#include <filesystem>
#include <memory>
#include <string>

namespace proc {

class OutputFile {
  public:
    struct Impl;  // platform part: output_file_posix.cpp / output_file_win32.cpp
    explicit OutputFile(std::unique_ptr<Impl> impl);
    OutputFile(OutputFile&&) noexcept;
    OutputFile& operator=(OutputFile&&) noexcept;
    ~OutputFile();

    // Opens `path` for writing, created when missing and truncated when present, shared with
    // other readers, writers and deleters.
    static std::expected<OutputFile, std::string> create_truncated(
        const std::filesystem::path& path);

    // A second handle to the same open file (one shared file position).
    std::expected<OutputFile, std::string> duplicate() const;

    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace proc
