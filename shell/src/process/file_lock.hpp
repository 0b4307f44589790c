#pragma once
// An exclusive lock on a file, held until the value is destroyed or the process ends (however
// it ends: the system lets go of it with the process's last handle). flock on Linux, LockFileEx
// on Windows; either way a second lock on the same file, from another process or from this one,
// is refused. Child processes never inherit it.

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace proc {

// What try_lock answers when the name is a link (a symbolic link, on Windows any reparse point),
// which it never follows, or something else than a file (a FIFO, a device).
inline constexpr std::string_view kLockIsALink = "ist eine Verknüpfung, keine Datei";
inline constexpr std::string_view kLockIsNoFile = "ist keine gewöhnliche Datei";

class FileLock {
  public:
    struct Impl;  // platform part: file_lock_posix.cpp / file_lock_win32.cpp
    explicit FileLock(std::unique_ptr<Impl> impl);
    FileLock(FileLock&&) noexcept;
    FileLock& operator=(FileLock&&) noexcept;
    ~FileLock();

    // Opens `path` (created empty when missing; its folder must exist) and locks it without
    // waiting. Nothing when someone else holds the lock; the system's error text when the file
    // cannot be opened or locked; kLockIsALink or kLockIsNoFile when `path` names no file of its
    // own (nothing is made or locked then).
    static std::expected<std::optional<FileLock>, std::string> try_lock(
        const std::filesystem::path& path);

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace proc
