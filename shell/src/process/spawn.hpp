#pragma once
// Starting a child process.

#include <expected>
#include <string>

#include "process/child.hpp"
#include "process/command.hpp"

namespace proc {

// Starts `command`. The shell's ends of the child's files and pipe write ends are closed
// before this returns; a program that cannot be started gives the system's error text, e.g.
// "No such file or directory (os error 2)".
std::expected<Child, std::string> spawn(Command command);

}  // namespace proc
