/*
 * Guards one deque and its byte total with one mutex. push appends and may wait on space_;
 * take_batch removes the oldest events and signals space_; close empties the queue and releases
 * every waiter.
 */
#include "framework/event_queue.hpp"

namespace fw {

EventQueue::EventQueue(Limits limits, std::function<void()> wake)
    : limits_(limits), wake_(std::move(wake)) {}

bool EventQueue::push(QueuedEvent event, bool may_wait) {
    // Sized before locking; the size is the event name plus the payload bytes.
    const std::size_t size = size_of(event);
    bool wake = false;
    {
        std::unique_lock lock(mutex_);
        if (may_wait) {
            space_.wait(lock, [&] {
                return closed_ || events_.empty() || bytes_ + size <= limits_.max_bytes;
            });
        }
        if (closed_)
            return false;
        events_.push_back(std::move(event));
        bytes_ += size;
        // Only the push that turns the flag on wakes the consumer; later pushes ride on the take
        // it already owes.
        wake = !std::exchange(consumer_owes_take_, true);
    }
    if (wake && wake_)
        wake_();
    return true;
}

std::vector<QueuedEvent> EventQueue::take_batch() {
    std::vector<QueuedEvent> batch;
    {
        std::lock_guard lock(mutex_);
        std::size_t taken = 0;
        // The first event always goes, even past batch_bytes. With a 256 KiB limit, events of 200
        // KiB and 100 KiB give a batch of the first alone, since 300 exceeds 256.
        while (!events_.empty() &&
               (batch.empty() || taken + size_of(events_.front()) <= limits_.batch_bytes)) {
            taken += size_of(events_.front());
            batch.push_back(std::move(events_.front()));
            events_.pop_front();
        }
        bytes_ -= taken;
        if (batch.empty())
            consumer_owes_take_ = false;
    }
    // Notified after the lock is released, so woken producers do not block on it at once.
    if (!batch.empty())
        space_.notify_all();
    return batch;
}

void EventQueue::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        events_.clear();
        bytes_ = 0;
    }
    space_.notify_all();
}

std::size_t EventQueue::queued_bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

}  // namespace fw
