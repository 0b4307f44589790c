#pragma once
// Routes one message of the page's IPC channel ({"cmd":…,"args":{…}}) to its handler: framework
// commands ("plugin:<family>|<command>") pass the grant check and go to their plugin, every other
// name goes to the application's dispatcher. Engine-neutral; the web-view backend feeds it.

#include <cstddef>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/command_handler.hpp"
#include "framework/host_config.hpp"
#include "framework/plugin.hpp"

namespace fw {

struct IpcMessage {
    std::string cmd;
    std::string args_json;  // always an object text
};

// Limits of one message, checked before it is parsed.
inline constexpr std::size_t kMaxIpcMessageBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxIpcNesting = 512;

// The answer to a message beyond kMaxIpcMessageBytes.
std::string ipc_message_too_large();

// Reads the text the injected script posts; an error text for anything else.
std::expected<IpcMessage, std::string> parse_ipc_message(std::string_view text);

std::string command_not_allowed(std::string_view name);

class CommandRouter {
  public:
    CommandRouter(std::vector<std::shared_ptr<Plugin>> plugins, CommandDispatcher dispatcher,
                  GrantCheck allow_command);

    // Answers every message exactly once through `answer` (possibly later, from the handler).
    void route(const AppHandle& app, CallOrigin origin, std::string_view message,
               CommandCall::Answer answer) const;

  private:
    std::vector<std::shared_ptr<Plugin>> plugins_;
    CommandDispatcher dispatcher_;
    GrantCheck allow_command_;
};

}  // namespace fw
