/*
 * Parses the JSON args of listen and unlisten, checks the event name and the ids, and applies them
 * to the shared EventListeners under the calling page's window label. Each path answers the call
 * through exactly one reject or resolve, and returning true tells the caller that the command was
 * handled.
 */
#include "framework/event_plugin.hpp"

#include <nlohmann/json.hpp>

namespace fw {
namespace {

// Whole numbers only. nlohmann stores a parsed non-negative number as unsigned and a negative one
// as signed, so the second test admits signed values that are still at least zero; floats fail
// both tests.
bool is_id(const nlohmann::json& value) {
    return value.is_number_unsigned() ||
           (value.is_number_integer() && value.get<std::int64_t>() >= 0);
}

}  // namespace

bool EventPlugin::handle(std::string_view command, CommandCall& call) {
    if (command != "listen" && command != "unlisten")
        return false;
    // With exceptions off, bad JSON yields a discarded value, which is no object and is rejected
    // below.
    const nlohmann::json args = nlohmann::json::parse(call.args_json(), nullptr, false);
    const auto event = args.is_object() ? args.find("event") : args.end();
    if (!args.is_object() || event == args.end() || !event->is_string() ||
        event->get_ref<const std::string&>().empty() ||
        event->get_ref<const std::string&>().size() > kMaxEventNameBytes) {
        call.reject("invalid args for " + call.name() +
                    ": event must be a non-empty text of at most " +
                    std::to_string(kMaxEventNameBytes) + " bytes");
        return true;
    }
    // The window comes from the call's origin, not from the args, so a page acts only on its own
    // window's listeners.
    const std::string& window = call.origin().window_label;

    if (command == "listen") {
        const auto handler = args.find("handler");
        if (handler == args.end() || !is_id(*handler)) {
            call.reject("invalid args for " + call.name() + ": handler must be a callback id");
            return true;
        }
        const auto id =
            listeners_->listen(window, event->get<std::string>(), handler->get<std::uint64_t>());
        if (id)
            call.resolve(std::to_string(*id));
        else
            call.reject(call.name() + ": the page already has " +
                        std::to_string(kMaxListenersPerWindow) + " listeners");
        return true;
    }

    const auto id = args.find("eventId");
    if (id == args.end() || !is_id(*id)) {
        call.reject("invalid args for " + call.name() + ": eventId must be a listener id");
        return true;
    }
    listeners_->unlisten(window, event->get<std::string>(), id->get<std::uint64_t>());
    // unlisten's result is not used: the page gets null whether or not a listener was removed.
    call.resolve("null");
    return true;
}

}  // namespace fw
