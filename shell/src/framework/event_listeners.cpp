#include "framework/event_listeners.hpp"

#include <algorithm>

namespace fw {

std::uint64_t EventListeners::listen(std::string_view window, std::string_view event,
                                     std::uint64_t callback) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = next_id_++;
    entries_.emplace(id, Entry{std::string(window), std::string(event), {id, callback}});
    return id;
}

bool EventListeners::unlisten(std::string_view window, std::string_view event, std::uint64_t id) {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(id);
    if (found == entries_.end() || found->second.window != window || found->second.event != event)
        return false;
    entries_.erase(found);
    return true;
}

void EventListeners::clear(std::string_view window) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.window == window; });
}

std::vector<EventListeners::Listener> EventListeners::of(std::string_view window,
                                                         std::string_view event) const {
    std::lock_guard lock(mutex_);
    std::vector<Listener> found;
    for (const auto& [unused_id, e] : entries_) {
        if (e.window == window && e.event == event)
            found.push_back(e.listener);
    }
    return found;
}

}  // namespace fw
