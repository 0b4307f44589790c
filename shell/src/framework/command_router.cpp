#include "framework/command_router.hpp"

#include <nlohmann/json.hpp>

namespace fw {

std::expected<IpcMessage, std::string> parse_ipc_message(std::string_view text) {
    nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object()) {
        return std::unexpected(std::string("invalid IPC message: not a JSON object"));
    }
    const auto cmd = message.find("cmd");
    if (cmd == message.end() || !cmd->is_string()) {
        return std::unexpected(std::string("invalid IPC message: cmd must be a text"));
    }
    IpcMessage parsed{cmd->get<std::string>(), "{}"};
    if (const auto args = message.find("args"); args != message.end() && !args->is_null()) {
        if (!args->is_object()) {
            return std::unexpected(std::string("invalid IPC message: args must be an object"));
        }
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
        const auto bar = rest.find('|');
        if (bar == std::string_view::npos || !allow_command_ ||
            !allow_command_(call.origin(), name)) {
            call.reject(command_not_allowed(name));
            return;
        }
        const std::string_view family = rest.substr(0, bar);
        const std::string_view command = rest.substr(bar + 1);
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
