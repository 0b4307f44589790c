#pragma once
// The page's listeners of native events: who listens to which event with which page callback.
// Thread-safe; emits read it from the main thread while commands change it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// What one page may hold: its event names are short texts, and it cannot grow the shell's
// memory without end by listening again and again.
inline constexpr std::size_t kMaxEventNameBytes = 256;
inline constexpr std::size_t kMaxListenersPerWindow = 10'000;

class EventListeners {
  public:
    struct Listener {
        std::uint64_t id;
        std::uint64_t callback;  // the page's callback id (registerCallback)
    };

    // Registers `callback` for `event` on `window`; answers the new listener's id, or nothing
    // when the window already has kMaxListenersPerWindow listeners.
    std::optional<std::uint64_t> listen(std::string_view window, std::string_view event,
                                        std::uint64_t callback);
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
    std::map<std::string, std::size_t, std::less<>> per_window_;  // listeners of each window
    std::uint64_t next_id_ = 1;
};

}  // namespace fw
