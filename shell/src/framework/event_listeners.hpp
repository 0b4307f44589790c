#pragma once
// The page's listeners of native events: who listens to which event with which page callback.
// Thread-safe; emits read it from the main thread while commands change it.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class EventListeners {
  public:
    struct Listener {
        std::uint64_t id;
        std::uint64_t callback;  // the page's callback id (registerCallback)
    };

    // Registers `callback` for `event` on `window`; answers the new listener's id.
    std::uint64_t listen(std::string_view window, std::string_view event, std::uint64_t callback);
    // False when there was no such listener.
    bool unlisten(std::string_view window, std::string_view event, std::uint64_t id);
    // Forgets every listener of `window` (its page was replaced).
    void clear(std::string_view window);
    std::vector<Listener> of(std::string_view window, std::string_view event) const;

  private:
    struct Entry {
        std::string window;
        std::string event;
        Listener listener;
    };
    mutable std::mutex mutex_;
    std::map<std::uint64_t, Entry> entries_;  // by id, which is also the order of registration
    std::uint64_t next_id_ = 1;
};

}  // namespace fw
