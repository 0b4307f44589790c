#include "framework/event_delivery.hpp"

#include <map>
#include <nlohmann/json.hpp>

namespace fw {
namespace {

// The messages travel as one JSON text inside a string literal: the page's JSON parser reads
// them many times faster than its script compiler would read them as literals.
constexpr std::string_view kScriptStart =
    "(()=>{const ipc=window.__FOTIVELA_IPC__;for(const m of JSON.parse('[";
constexpr std::string_view kScriptEnd =
    "]'))try{ipc.dispatch(m)}catch(e){setTimeout(()=>{throw e})}})()";

// Appends JSON text into a single-quoted script string literal.
void append_in_literal(std::string& script, std::string_view json) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        const char* escape = c == '\\'   ? "\\\\"
                             : c == '\'' ? "\\'"
                             : c == '\n' ? "\\n"
                             : c == '\r' ? "\\r"
                                         : nullptr;
        if (escape == nullptr)
            continue;
        script.append(json.substr(plain, i - plain));
        script += escape;
        plain = i + 1;
    }
    script.append(json.substr(plain));
}

}  // namespace

std::string batch_dispatch_script(const std::vector<QueuedEvent>& batch,
                                  const ListenerLookup& listeners_of) {
    std::map<std::string_view, std::vector<EventListeners::Listener>> listeners;
    std::string script(kScriptStart);
    bool any = false;
    for (const QueuedEvent& queued : batch) {
        auto found = listeners.find(queued.event);
        if (found == listeners.end())
            found = listeners.emplace(queued.event, listeners_of(queued.event)).first;
        if (found->second.empty())
            continue;
        const std::string event_json =
            nlohmann::json(queued.event)
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        for (const EventListeners::Listener& listener : found->second) {
            if (any)
                script += ',';
            any = true;
            script += "{\"callback\":";
            script += std::to_string(listener.callback);
            script += ",\"payload\":{\"event\":";
            append_in_literal(script, event_json);
            script += ",\"id\":";
            script += std::to_string(listener.id);
            script += ",\"payload\":";
            append_in_literal(script, queued.payload_json);
            script += "}}";
        }
    }
    if (!any)
        return {};
    script += kScriptEnd;
    return script;
}

std::shared_ptr<EventDelivery> EventDelivery::create(Options options) {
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
        std::string script = batch_dispatch_script(batch, listeners_of);
        if (script.empty())
            continue;
        ++in_flight_;
        auto done = [self = weak_from_this(), generation = generation_] {
            if (auto delivery = self.lock())
                delivery->batch_done(generation);
        };
        if (!options_.page.evaluate(std::move(script), std::move(done)))
            --in_flight_;  // no page to run it: the batch is gone, as it would be on a closed page
    }
}

void EventDelivery::batch_done(std::uint64_t generation) {
    if (generation != generation_)
        return;
    --in_flight_;
    pump();
}

}  // namespace fw
