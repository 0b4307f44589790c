#pragma once
// One shell per data root: the lock that the setup thread takes before it provisions or starts
// anything, kept until the process ends. A second shell on the same data root (a double click,
// a second login) ends its setup with "Fotivela läuft bereits." and touches nothing: not the
// runtime, not "backend.log", not the port.

#include <expected>
#include <string>
#include <string_view>

#include "process/file_lock.hpp"

namespace setup {

// The lock file in the data root; it stays there, empty, between runs.
inline constexpr const char* kDataRootLockName = "fotivela.lock";
inline constexpr std::string_view kAlreadyRunning = "Fotivela läuft bereits.";

// Creates the data root when it is missing and locks its lock file without waiting. Answers
// kAlreadyRunning when another shell holds it; when the file cannot be made or locked (or the
// name is a link or a folder) "<the lock file's path>: <why>", with the system's error text.
std::expected<proc::FileLock, std::string> take_data_root_lock();

}  // namespace setup
