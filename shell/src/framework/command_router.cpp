/*
 * Turns one raw IPC text into a checked command call and sends it to its handler.
 * parse_ipc_message bounds size and nesting before parsing, then requires an object with a text
 * cmd and, if present, an object args. route answers parse failures directly and refuses pages not
 * served from local assets. It sends "plugin:" names through the grant check to the first plugin
 * of their family that accepts them, and gives every other name to the application's dispatcher.
 */
#include "framework/command_router.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace fw {

namespace {

std::string invalid(std::string_view why) {
    std::string text = "invalid IPC message: ";
    text += why;
    return text;
}

// The deepest nesting of arrays and objects in `text`, counted without parsing and stopping as
// soon as it passes `limit`: the JSON library's parser and serializer recurse per level.
std::size_t nesting_depth(std::string_view text, std::size_t limit) {
    // Brackets inside string literals are skipped and a backslash hides the next character, so
    // {"a":"[\"["} has depth 1; closers at depth 0 are ignored instead of going below zero.
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::string ipc_message_too_large() {
    return invalid("larger than 16 MiB");
}

std::expected<IpcMessage, std::string> parse_ipc_message(std::string_view text) {
    if (text.size() > kMaxIpcMessageBytes)
        return std::unexpected(ipc_message_too_large());
    if (nesting_depth(text, kMaxIpcNesting) > kMaxIpcNesting)
        return std::unexpected(invalid("nested deeper than 512 levels"));
    // With exceptions off, malformed input yields a discarded value, which is reported as not an
    // object.
    nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object())
        return std::unexpected(invalid("not a JSON object"));
    const auto cmd = message.find("cmd");
    if (cmd == message.end() || !cmd->is_string())
        return std::unexpected(invalid("cmd must be a text"));
    // args stays an empty object text when the message has none.
    IpcMessage parsed{cmd->get<std::string>(), "{}"};
    // Answers carry the name, and the web view's error texts end at a NUL.
    if (parsed.cmd.find('\0') != std::string::npos)
        return std::unexpected(invalid("cmd must not contain a NUL character"));
    if (const auto args = message.find("args"); args != message.end()) {
        if (!args->is_object())
            return std::unexpected(invalid("args must be an object"));
        // Re-serialised compactly, with invalid UTF-8 replaced instead of throwing, so handlers
        // get well-formed JSON.
        parsed.args_json = args->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return parsed;
}

std::string command_not_allowed(std::string_view name) {
    return std::string(name) + " not allowed. Command not found";
}

CommandRouter::CommandRouter(std::vector<std::shared_ptr<Plugin>> plugins,
                             CommandDispatcher dispatcher, GrantCheck allow_command)
    : plugins_(std::move(plugins)),
      dispatcher_(std::move(dispatcher)),
      allow_command_(std::move(allow_command)) {}

void CommandRouter::route(const AppHandle& app, CallOrigin origin, std::string_view message,
                          CommandCall::Answer answer) const {
    auto parsed = parse_ipc_message(message);
    if (!parsed) {
        answer(std::unexpected(parsed.error()));
        return;
    }
    const std::string name = parsed->cmd;
    // origin.local is read before origin is moved into the call, and the name is copied because
    // the checks below still need it.
    const bool local = origin.local;
    CommandCall call(app, name, std::move(parsed->args_json), std::move(origin), std::move(answer));

    // Only pages served from our own assets may call anything.
    if (!local) {
        call.reject(command_not_allowed(name));
        return;
    }

    constexpr std::string_view prefix = "plugin:";
    if (name.starts_with(prefix)) {
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        // Split at the first '|': "plugin:dialog|open" gives family "dialog" and command "open". A
        // name without '|', or a router with no grant check, is refused as not allowed.
        const auto bar = rest.find('|');
        if (bar == std::string_view::npos || !allow_command_ ||
            !allow_command_(call.origin(), name)) {
            call.reject(command_not_allowed(name));
            return;
        }
        const std::string_view family = rest.substr(0, bar);
        const std::string_view command = rest.substr(bar + 1);
        // Plugins are asked in list order, and the first of the family whose handle returns true
        // owns the call. If none does, the name has passed the grant check, so the answer is
        // command not found.
        for (const auto& plugin : plugins_) {
            if (plugin->family() == family && plugin->handle(command, call))
                return;
        }
        call.reject(command_not_found(name));
        return;
    }

    if (dispatcher_ && dispatcher_(call))
        return;
    call.reject(command_not_found(name));
}

}  // namespace fw
