#pragma once
// The native events on their way to the page: a FIFO that any thread fills and the main thread
// empties in batches. It holds at most `max_bytes` of events; a producer that may wait waits
// there until the main thread has taken enough, so a flood of events costs bounded memory and
// slows the producer down to the page's pace instead of being dropped.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace fw {

struct QueuedEvent {
    std::string event;
    std::string payload_json;
    bool operator==(const QueuedEvent&) const = default;
};

class EventQueue {
  public:
    struct Limits {
        std::size_t max_bytes = 1 << 20;    // queued events above which producers wait
        std::size_t batch_bytes = 1 << 18;  // what one take_batch hands out at most
    };

    // `wake` is called (on the pushing thread, outside the lock) when the queue needs a consumer:
    // on the first push after take_batch answered nothing. Until then the consumer owes another
    // take_batch, so events pushed meanwhile need no further wake.
    EventQueue(Limits limits, std::function<void()> wake);

    // Appends the event. With `may_wait` the caller waits while the queue is full (never for an
    // empty queue, so an event larger than the limit still passes); without it the event is
    // queued at once, for the consumer's own thread, which must never wait for itself.
    // False when the queue is closed: the event is dropped.
    bool push(QueuedEvent event, bool may_wait);

    // The oldest events, in order, up to `batch_bytes` (at least one when any is queued); releases
    // waiting producers. An empty answer ends the consumer's turn (see `wake`).
    std::vector<QueuedEvent> take_batch();

    // Refuses every later push, drops what is queued and releases every waiting producer.
    void close();

    std::size_t queued_bytes() const;

  private:
    static std::size_t size_of(const QueuedEvent& event) {
        return event.event.size() + event.payload_json.size();
    }

    const Limits limits_;
    const std::function<void()> wake_;
    mutable std::mutex mutex_;
    std::condition_variable space_;
    std::deque<QueuedEvent> events_;
    std::size_t bytes_ = 0;
    bool consumer_owes_take_ = false;
    bool closed_ = false;
};

}  // namespace fw
