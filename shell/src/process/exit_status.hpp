#pragma once
// How a command's end reads in messages.

#include <string>

#include "process/child.hpp"

namespace proc {

// "exit code: 1"; "exit code: 0xc0000005" when bit 31 of the code is set; on POSIX a child
// ended by a signal reads "signal: 9".
std::string exit_status_text(const Child::ExitStatus& status);

bool exited_successfully(const Child::ExitStatus& status);

}  // namespace proc
