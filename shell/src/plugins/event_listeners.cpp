/*
 * Keeps the page's event subscriptions in one vector guarded by a mutex and turns each emit into
 * one script per matching listener. listen, unlisten and forget_window change the vector.
 * deliveries only reads it, building the scripts while it holds the lock and leaving their
 * evaluation to the caller. The parse functions check the arguments of the listen and unlisten
 * commands, and the event name is validated before it is placed into a script.
 */
#include "plugins/event_listeners.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace fw {

using nlohmann::json;

std::uint64_t EventListeners::listen(std::string event, std::string window, std::int64_t handler) {
    std::lock_guard lock(mutex_);
    // Ids start at 1 and only increase, so one object never hands out the same id twice.
    std::uint64_t id = next_id_++;
    listeners_.push_back({id, std::move(event), std::move(window), handler});
    return id;
}

bool EventListeners::unlisten(std::string_view event, std::uint64_t id) {
    std::lock_guard lock(mutex_);
    // Both id and event must match; a listener with this id under another event is left in place.
    auto removed = std::erase_if(listeners_, [&](const Listener& listener) {
        return listener.id == id && listener.event == event;
    });
    return removed > 0;
}

void EventListeners::forget_window(std::string_view window) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [&](const Listener& listener) { return listener.window == window; });
}

std::vector<EventListeners::Delivery> EventListeners::deliveries(
    std::string_view event, std::string_view payload_json) const {
    std::lock_guard lock(mutex_);
    std::vector<Delivery> out;
    for (const Listener& listener : listeners_) {
        if (listener.event != event)
            continue;
        out.push_back(
            {listener.window, dispatch_script(listener.handler, event, listener.id, payload_json)});
    }
    return out;
}

bool is_valid_event_name(std::string_view event) {
    // The cast to unsigned char keeps std::isalnum defined for bytes above 0x7f.
    return !event.empty() && std::ranges::all_of(event, [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_';
    });
}

// Handler 7, event "save", id 3 and payload {} give
// window.__FOTIVELA_IPC__.dispatch({"callback":7,"payload":{"event":"save","id":3,"payload":{}}}).
std::string dispatch_script(std::int64_t handler, std::string_view event, std::uint64_t id,
                            std::string_view payload_json) {
    // The payload is already JSON text and goes in as it is; the event name is validated.
    return "window.__FOTIVELA_IPC__.dispatch({\"callback\":" + std::to_string(handler) +
           ",\"payload\":{\"event\":\"" + std::string(event) + "\",\"id\":" + std::to_string(id) +
           ",\"payload\":" + std::string(payload_json) + "}})";
}

namespace {

std::expected<json, std::string> parse_object(std::string_view args_json) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    json args = json::parse(args_json, nullptr, false);
    if (args.is_discarded() || !args.is_object())
        return std::unexpected("arguments must be a JSON object");
    return args;
}

std::expected<std::string, std::string> event_name(const json& args) {
    auto it = args.find("event");
    if (it == args.end() || !it->is_string())
        return std::unexpected("missing event name");
    std::string event = it->get<std::string>();
    if (!is_valid_event_name(event)) {
        // The rejected name is dumped as a quoted JSON string, with invalid UTF-8 replaced by
        // U+FFFD instead of throwing.
        return std::unexpected("invalid event name " +
                               json(event).dump(-1, ' ', false, json::error_handler_t::replace));
    }
    return event;
}

}  // namespace

std::expected<ListenArgs, std::string> parse_listen_args(std::string_view args_json) {
    auto args = parse_object(args_json);
    if (!args)
        return std::unexpected(args.error());
    auto event = event_name(*args);
    if (!event)
        return std::unexpected(event.error());
    auto handler = args->find("handler");
    if (handler == args->end() || !handler->is_number_integer()) {
        return std::unexpected("missing handler callback id");
    }
    return ListenArgs{*event, handler->get<std::int64_t>()};
}

std::expected<UnlistenArgs, std::string> parse_unlisten_args(std::string_view args_json) {
    auto args = parse_object(args_json);
    if (!args)
        return std::unexpected(args.error());
    auto event = event_name(*args);
    if (!event)
        return std::unexpected(event.error());
    auto id = args->find("eventId");
    // nlohmann parses non-negative integer literals as unsigned, so 3 passes while -1 or 3.0 fail.
    if (id == args->end() || !id->is_number_unsigned())
        return std::unexpected("missing eventId");
    return UnlistenArgs{*event, id->get<std::uint64_t>()};
}

}  // namespace fw
