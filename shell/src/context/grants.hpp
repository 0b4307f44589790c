#pragma once
// Which framework commands a window's pages may call, and the check made on every call.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/command_handler.hpp"

namespace fotivela {

enum class ExecutionContext {
    local,   // only pages served from the application's own assets
    remote,  // pages of other origins (never granted here)
};

struct CommandGrant {
    ExecutionContext context = ExecutionContext::local;
    std::vector<std::string> windows;   // window label patterns ('*' matches any run)
    std::vector<std::string> webviews;  // web-view label patterns (none granted)
    // No command carries a scope.
    bool operator==(const CommandGrant&) const = default;
};

using GrantTable = std::map<std::string, std::vector<CommandGrant>, std::less<>>;

// The resolved grants of the window "main": read-only or internal framework commands.
GrantTable main_window_capability();

// Whether one call may go on. The application's own commands (no "plugin:" prefix) need no
// grant; framework commands need a grant whose context and window pattern fit the caller.
// Pages not served from our assets may call nothing. A refused call gets the framework's own
// answer ("<name> not allowed. Command not found"), whatever the reason.
bool command_allowed(const GrantTable& grants, std::string_view command,
                     const fw::CallOrigin& origin);

bool label_matches(std::string_view pattern, std::string_view label);

}  // namespace fotivela
