/*
 * Formats a child's exit status for messages and tells success: no signal and code zero.
 */
#include "process/exit_status.hpp"

#include <cstdio>

namespace proc {

std::string exit_status_text(const Child::ExitStatus& status) {
    if (status.signal)
        return "signal: " + std::to_string(*status.signal);
    // Codes with bit 31 set print as eight hex digits: 3221225477 gives 0xc0000005.
    if (status.code & 0x80000000u) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(status.code));
        return std::string("exit code: ") + hex;
    }
    return "exit code: " + std::to_string(status.code);
}

bool exited_successfully(const Child::ExitStatus& status) {
    return !status.signal && status.code == 0;
}

}  // namespace proc
