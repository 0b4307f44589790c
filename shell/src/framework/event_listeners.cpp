/*
 * Keeps every window's listeners in one map ordered by id, behind one mutex, plus a count per
 * window that caps how many a window may hold. listen adds a listener, unlisten removes one, clear
 * drops all of a window's listeners, and of collects the matches for delivery.
 */
#include "framework/event_listeners.hpp"

#include <algorithm>

namespace fw {

std::optional<std::uint64_t> EventListeners::listen(std::string_view window, std::string_view event,
                                                    std::uint64_t callback) {
    std::lock_guard lock(mutex_);
    auto count = per_window_.find(window);
    if (count == per_window_.end())
        count = per_window_.emplace(std::string(window), 0).first;
    // The cap is checked before counting, so at kMaxListenersPerWindow (10,000) the call answers
    // nothing and nothing changes.
    if (count->second >= kMaxListenersPerWindow)
        return std::nullopt;
    ++count->second;
    // Ids only grow, so the map's order by id is registration order, and of() returns listeners in
    // that order.
    const std::uint64_t id = next_id_++;
    entries_.emplace(id, Entry{std::string(window), std::string(event), {id, callback}});
    return id;
}

bool EventListeners::unlisten(std::string_view window, std::string_view event, std::uint64_t id) {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(id);
    // The id must belong to this same window and event; otherwise the answer is false and nothing
    // changes.
    if (found == entries_.end() || found->second.window != window || found->second.event != event)
        return false;
    // A window whose count falls to zero leaves the map, so per_window_ holds only windows that
    // still have listeners.
    if (auto count = per_window_.find(window); count != per_window_.end() && --count->second == 0)
        per_window_.erase(count);
    entries_.erase(found);
    return true;
}

void EventListeners::clear(std::string_view window) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.window == window; });
    if (auto count = per_window_.find(window); count != per_window_.end())
        per_window_.erase(count);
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
