#pragma once
// The page's event subscriptions (plugin:event|listen / unlisten) and the script that delivers
// one emit to one listener. Thread-safe: emits come from any thread.

#include <cstdint>
#include <expected>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class EventListeners {
  public:
    // Registers `handler` (a callback id of the page's injected object) for `event` in `window`;
    // answers the listener id.
    std::uint64_t listen(std::string event, std::string window, std::int64_t handler);
    // Ends a subscription; false when there was none with this event and id.
    bool unlisten(std::string_view event, std::uint64_t id);
    // Ends every subscription of a window (its page went away).
    void forget_window(std::string_view window);

    struct Delivery {
        std::string window;
        std::string script;  // to be evaluated in the window's page
    };
    // One delivery per listener of `event`, in the order they subscribed.
    std::vector<Delivery> deliveries(std::string_view event, std::string_view payload_json) const;

  private:
    struct Listener {
        std::uint64_t id;
        std::string event;
        std::string window;
        std::int64_t handler;
    };
    mutable std::mutex mutex_;
    std::uint64_t next_id_ = 1;
    std::vector<Listener> listeners_;
};

// Event names are letters, digits and "-", "/", ":", "_" (so they are safe in the scripts).
bool is_valid_event_name(std::string_view event);

// window.__FOTIVELA_IPC__.dispatch({callback, payload: {event, id, payload}}).
std::string dispatch_script(std::int64_t handler, std::string_view event, std::uint64_t id,
                            std::string_view payload_json);

struct ListenArgs {
    std::string event;
    std::int64_t handler = 0;
};
struct UnlistenArgs {
    std::string event;
    std::uint64_t event_id = 0;
};
std::expected<ListenArgs, std::string> parse_listen_args(std::string_view args_json);
std::expected<UnlistenArgs, std::string> parse_unlisten_args(std::string_view args_json);

}  // namespace fw
