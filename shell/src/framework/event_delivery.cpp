/*
 * Carries events to a page's listeners in batches. emit queues an event. pump takes batches, turns
 * each into one JSON array of listener messages with batch_messages_json, and hands it to the
 * page, keeping at most max_in_flight batches unacknowledged. Each acknowledgement carries the
 * page generation it was sent under, so after page_replaced the old page's acknowledgements are
 * ignored.
 */
#include "framework/event_delivery.hpp"

#include <map>
#include <nlohmann/json.hpp>

namespace fw {

std::string batch_messages_json(const std::vector<QueuedEvent>& batch,
                                const ListenerLookup& listeners_of) {
    // Keyed by views into the batch's own event strings, which live until the function returns;
    // each distinct event name is looked up and JSON-encoded once per batch.
    std::map<std::string_view, std::pair<std::vector<EventListeners::Listener>, std::string>>
        listeners;  // per event: its listeners and its name as JSON
    std::string messages = "[";
    std::size_t bytes = 0;
    for (const QueuedEvent& queued : batch)
        bytes += queued.payload_json.size() + queued.event.size() + 64;
    messages.reserve(bytes + 2);  // one listener each, the usual case: no growing copies
    bool any = false;
    for (const QueuedEvent& queued : batch) {
        auto found = listeners.find(queued.event);
        if (found == listeners.end()) {
            std::string name = nlohmann::json(queued.event)
                                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            found =
                listeners
                    .emplace(queued.event, std::pair{listeners_of(queued.event), std::move(name)})
                    .first;
        }
        const auto& [event_listeners, event_json] = found->second;
        // One message per listener: callback 3, id 7, event "drop" and payload {"x":1} give
        // {"callback":3,"payload":{"event":"drop","id":7,"payload":{"x":1}}}, with the payload
        // text inserted as is.
        for (const EventListeners::Listener& listener : event_listeners) {
            if (any)
                messages += ',';
            any = true;
            messages += "{\"callback\":";
            messages += std::to_string(listener.callback);
            messages += ",\"payload\":{\"event\":";
            messages += event_json;
            messages += ",\"id\":";
            messages += std::to_string(listener.id);
            messages += ",\"payload\":";
            messages += queued.payload_json;
            messages += "}}";
        }
    }
    // An empty string, not "[]", tells pump the batch had no listener and nothing is sent.
    if (!any)
        return {};
    messages += ']';
    return messages;
}

std::shared_ptr<EventDelivery> EventDelivery::create(Options options) {
    // Built behind a shared_ptr so that weak_from_this in the callbacks finds it; the queue's
    // wake-up posts a pump to the main thread that does nothing once the delivery is destroyed.
    return std::shared_ptr<EventDelivery>(new EventDelivery(std::move(options)));
}

EventDelivery::EventDelivery(Options options)
    : options_(std::move(options)), queue_(options_.limits, [this] {
          options_.page.post_to_main([self = weak_from_this()] {
              if (auto delivery = self.lock())
                  delivery->pump();
          });
      }) {}

bool EventDelivery::emit(std::string_view event, std::string_view payload_json, bool may_wait) {
    if (!queue_.push({std::string(event), std::string(payload_json)}, may_wait))
        return false;
    if (!may_wait)
        pump();  // the main thread's own events (drags, drops) leave without another loop turn
    return true;
}

void EventDelivery::page_replaced() {
    // Batches sent to the old page will never be acknowledged, so in_flight_ restarts at zero and
    // the queue is pumped again.
    ++generation_;
    in_flight_ = 0;
    pump();
}

void EventDelivery::close() {
    queue_.close();
}

void EventDelivery::pump() {
    const ListenerLookup listeners_of = [this](std::string_view event) {
        return options_.listeners->of(options_.window_label, event);
    };
    while (in_flight_ < options_.max_in_flight) {
        const std::vector<QueuedEvent> batch = queue_.take_batch();
        if (batch.empty())
            return;
        std::string messages = batch_messages_json(batch, listeners_of);
        // A batch with no listener is dropped without taking an in-flight slot.
        if (messages.empty())
            continue;
        ++in_flight_;
        auto done = [self = weak_from_this(), generation = generation_] {
            if (auto delivery = self.lock())
                delivery->batch_done(generation);
        };
        if (!options_.page.dispatch(std::move(messages), std::move(done)))
            --in_flight_;  // no page to run it: the batch is gone, as it would be on a closed page
    }
}

void EventDelivery::batch_done(std::uint64_t generation) {
    // An acknowledgement from before page_replaced is ignored, since in_flight_ was already reset.
    if (generation != generation_)
        return;
    --in_flight_;
    pump();
}

}  // namespace fw
