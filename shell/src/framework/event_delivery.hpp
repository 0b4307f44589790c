#pragma once
// Native events to the page's listeners. Any thread emits into a bounded queue (see
// event_queue.hpp); one task on the main thread drains it and hands each batch to the page as
// one JSON text of dispatch messages, in emit order, every event to every listener it has at
// that moment. At most
// `max_in_flight` batches wait for the page at once, so a page that falls behind holds the
// producers back instead of piling scripts up in the UI process.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event_listeners.hpp"
#include "framework/event_queue.hpp"

namespace fw {

class EventDelivery : public std::enable_shared_from_this<EventDelivery> {
  public:
    struct Page {
        // Runs `work` on the main thread later, never inside the call.
        std::function<void(std::function<void()> work)> post_to_main;
        // Hands `messages_json` (a JSON array of dispatch messages) to the window's
        // page, which dispatches them in order; `done` is called later on the main thread once
        // the page has done so or the call failed. False when there is no page: nothing runs.
        std::function<bool(std::string messages_json, std::function<void()> done)> dispatch;
    };
    struct Options {
        std::shared_ptr<EventListeners> listeners;
        std::string window_label;
        Page page;
        EventQueue::Limits limits{};
        std::size_t max_in_flight = 2;
    };

    static std::shared_ptr<EventDelivery> create(Options options);

    // Queues the event; with `may_wait` waits while the queue is full. Pass false only on the
    // main thread, which drains the queue: it never waits, and its event goes to the page at
    // once unless earlier batches still hold the page. False once closed.
    bool emit(std::string_view event, std::string_view payload_json, bool may_wait);
    // Main thread: a new page was committed; batches sent to the old one no longer count.
    void page_replaced();
    // Any thread: no more events (the window is gone); waiting producers return false.
    void close();

  private:
    explicit EventDelivery(Options options);
    void pump();                                // main thread
    void batch_done(std::uint64_t generation);  // main thread

    Options options_;
    EventQueue queue_;
    std::size_t in_flight_ = 0;     // main thread only
    std::uint64_t generation_ = 0;  // main thread only
};

// The listeners of one event, as the page registered them.
using ListenerLookup = std::function<std::vector<EventListeners::Listener>(std::string_view event)>;

// The dispatch messages of `batch` as one JSON array, every event for each of its listeners, in
// order: {"callback":…,"payload":{"event":…,"id":…,"payload":…}}. Empty when no event of the
// batch has a listener.
std::string batch_messages_json(const std::vector<QueuedEvent>& batch,
                                const ListenerLookup& listeners_of);

}  // namespace fw
