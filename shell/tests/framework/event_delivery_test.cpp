/*
 * Tests the two stages that carry events to a page. fw::EventQueue is a byte-bounded queue that
 * producers push into and one consumer drains in batches. fw::EventDelivery takes those batches on
 * the main thread, matches them against the window's listeners and hands each resulting JSON text
 * to the page's dispatch function. FakePage stands in for the main thread and the page: posted
 * work and dispatched batches wait until the test runs them, so each test decides when the main
 * loop turns and when the page finishes a batch, and that decides how many batches are in flight.
 */
#include "framework/event_delivery.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "framework/event_queue.hpp"

namespace {

using fw::QueuedEvent;

// Reads the integer field "n" of an event's payload, the sequence number the tests stamp into each
// event.
int number_of(const QueuedEvent& event) {
    return nlohmann::json::parse(event.payload_json).at("n").get<int>();
}

// --- the queue ----------------------------------------------------------------------------------

TEST(EventQueue, HandsOutEveryEventInOrderInBatchesOfTheLimit) {
    int wakes = 0;
    // The second push argument says whether the caller may wait; it is false here. Each event
    // counts as its name plus its payload, 1 + 9 = 10 bytes, so a batch limit of 30 holds three,
    // and seven events come out as 3, 3 and 1.
    fw::EventQueue queue({.max_bytes = 1000, .batch_bytes = 30}, [&] { ++wakes; });
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(queue.push({"e", "123456789"}, false));  // 10 bytes each
    // The wake callback fires only when a push finds the consumer idle; later pushes join the
    // pending wake.
    EXPECT_EQ(wakes, 1) << "one wake until the consumer has taken everything";

    std::vector<std::size_t> sizes;
    for (auto batch = queue.take_batch(); !batch.empty(); batch = queue.take_batch())
        sizes.push_back(batch.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 3, 1}));

    queue.push({"e", "x"}, false);
    // Only after take_batch has returned empty does the next push wake the consumer again.
    EXPECT_EQ(wakes, 2) << "a push after an empty take wakes the consumer again";
}

TEST(EventQueue, AnEventLargerThanEveryLimitStillPasses) {
    fw::EventQueue queue({.max_bytes = 10, .batch_bytes = 10}, nullptr);
    const std::string big(100, 'x');
    // 101 bytes exceed both limits, yet an oversized event on its own is queued and handed out as
    // a batch of one.
    ASSERT_TRUE(queue.push({"e", big}, true));  // an empty queue never makes the producer wait
    const auto batch = queue.take_batch();
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0].payload_json, big);
}

TEST(EventQueue, AProducerWaitsWhileTheQueueIsFull) {
    // Ten 10-byte events fill max_bytes 100, so the producer's eleventh push, with waiting
    // allowed, must block until the consumer takes some.
    fw::EventQueue queue({.max_bytes = 100, .batch_bytes = 1000}, nullptr);
    std::atomic<int> pushed{0};
    std::thread producer([&] {
        for (int i = 0; i < 50; ++i) {
            queue.push({"e", "123456789"}, true);  // 10 bytes: ten fit
            ++pushed;
        }
    });
    // Waits until the producer has filled the queue, then checks for a while that neither the byte
    // count nor the push count goes past the bound.
    while (queue.queued_bytes() < 100)
        std::this_thread::yield();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(queue.queued_bytes(), 100u);
        ASSERT_LE(pushed.load(), 10) << "the producer ran past the bound";
        std::this_thread::yield();
    }
    // Draining all 50 events releases the producer batch by batch, so join can return.
    std::size_t taken = 0;
    while (taken < 50)
        taken += queue.take_batch().size();
    producer.join();
    EXPECT_EQ(pushed.load(), 50);
}

TEST(EventQueue, TheConsumersOwnThreadNeverWaits) {
    // Pushes with waiting forbidden go past max_bytes (50 bytes into a limit of 10) and still
    // succeed, and all five come out in one batch.
    fw::EventQueue queue({.max_bytes = 10, .batch_bytes = 1000}, nullptr);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(queue.push({"e", "123456789"}, false));
    EXPECT_EQ(queue.take_batch().size(), 5u);
}

TEST(EventQueue, CloseReleasesAWaitingProducerAndRefusesLaterEvents) {
    fw::EventQueue queue({.max_bytes = 10, .batch_bytes = 10}, nullptr);
    // The first event fills the queue exactly, so the producer thread's push blocks.
    ASSERT_TRUE(queue.push({"e", "123456789"}, true));
    std::atomic<int> answer{-1};
    std::thread producer([&] { answer = queue.push({"e", "123456789"}, true) ? 1 : 0; });
    // close may be called more than once; the loop keeps closing until the waiting push has
    // returned.
    while (answer == -1 && queue.queued_bytes() == 10) {
        queue.close();
        std::this_thread::yield();
    }
    producer.join();
    // A push released by close reports failure, later pushes are refused, and take_batch gives
    // nothing, not even the event queued before close.
    EXPECT_EQ(answer.load(), 0);
    EXPECT_FALSE(queue.push({"e", "x"}, false));
    EXPECT_TRUE(queue.take_batch().empty());
}

TEST(EventQueue, ManyProducersLoseNothingAndKeepTheirOwnOrder) {
    fw::EventQueue queue({.max_bytes = 200, .batch_bytes = 50}, nullptr);
    // Four producers push 5000 events each, with the producer index as event name and the sequence
    // in the payload. The consumer checks that each producer's numbers arrive as 0, 1, 2… with
    // none lost or repeated, while the queue stays bounded at 200 bytes.
    constexpr int producers = 4, each = 5000;
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            for (int i = 0; i < each; ++i)
                queue.push({std::to_string(p), "{\"n\":" + std::to_string(i) + "}"}, true);
        });
    }
    std::vector<int> next(producers, 0);
    int received = 0;
    while (received < producers * each) {
        for (const QueuedEvent& event : queue.take_batch()) {
            const int p = std::stoi(event.event);
            ASSERT_EQ(number_of(event), next[p]) << "producer " << p;
            ++next[p];
            ++received;
        }
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(queue.take_batch().empty());
}

// --- delivery to the page -----------------------------------------------------------------------

// The main thread and the page, run by the test: posted work and dispatched batches wait until
// the test runs them.
struct FakePage {
    std::mutex mutex;
    std::condition_variable posted;
    // Work posted with post_to_main, run in posting order by run_tasks.
    std::deque<std::function<void()>> tasks;
    // Each dispatched JSON text, with the done callback the page calls once it has run it.
    std::vector<std::pair<std::string, std::function<void()>>> batches;  // not yet run
    // When false, dispatch refuses, as when the window has no page.
    bool has_page = true;

    fw::EventDelivery::Page page() {
        return {
            .post_to_main =
                [this](std::function<void()> work) {
                    std::lock_guard lock(mutex);
                    tasks.push_back(std::move(work));
                    posted.notify_all();
                },
            .dispatch =
                [this](std::string messages, std::function<void()> done) {
                    if (!has_page)
                        return false;
                    batches.emplace_back(std::move(messages), std::move(done));
                    return true;
                },
        };
    }
    // Pops one task at a time under the lock and runs it outside the lock, because a task may post
    // further work, which takes the same mutex.
    void run_tasks() {
        for (;;) {
            std::function<void()> task;
            {
                std::lock_guard lock(mutex);
                if (tasks.empty())
                    return;
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            task();
        }
    }
    // Waits for posted work and runs it.
    void wait_and_run_tasks() {
        {
            std::unique_lock lock(mutex);
            posted.wait(lock, [&] { return !tasks.empty(); });
        }
        run_tasks();
    }
    // The page runs the oldest batch: answers its messages.
    nlohmann::json run_oldest_batch() {
        // The batch is taken out before done runs, because done may dispatch the next batch and
        // grow the vector.
        auto [messages, done] = std::move(batches.front());
        batches.erase(batches.begin());
        done();
        return nlohmann::json::parse(messages);
    }
};

struct Delivery : ::testing::Test {
    std::shared_ptr<fw::EventListeners> listeners = std::make_shared<fw::EventListeners>();
    FakePage fake;
    // Builds a delivery for window "main"; by default it uses the queue's default limits and
    // allows at most two batches in flight.
    std::shared_ptr<fw::EventDelivery> make(fw::EventQueue::Limits limits = {},
                                            std::size_t max_in_flight = 2) {
        return fw::EventDelivery::create({.listeners = listeners,
                                          .window_label = "main",
                                          .page = fake.page(),
                                          .limits = limits,
                                          .max_in_flight = max_in_flight});
    }
};

TEST_F(Delivery, OneTextPerBatchGivesEveryEventToEveryListenerInOrder) {
    const auto first = *listeners->listen("main", "setup", 7);
    const auto second = *listeners->listen("main", "setup", 8);
    const auto drop = *listeners->listen("main", "drop", 9);
    listeners->listen("other", "setup", 10);  // another window's listener
    auto delivery = make();
    // Emitting with true queues events for the main thread. They leave only when fake.run_tasks
    // runs the posted work, and then all four fit into one batch.
    delivery->emit("setup", R"({"n":1})", true);
    // An event without a listener of this window adds no message, and the listener of "other"
    // receives nothing either.
    delivery->emit("nobody", "null", true);
    delivery->emit("drop", R"(["/it's a \\ b"])", true);
    delivery->emit("setup", R"({"n":2})", true);
    fake.run_tasks();

    ASSERT_EQ(fake.batches.size(), 1u);
    const auto message = [](std::uint64_t callback, const char* event, std::uint64_t id,
                            const char* payload) {
        return nlohmann::json{
            {"callback", callback},
            {"payload",
             {{"event", event}, {"id", id}, {"payload", nlohmann::json::parse(payload)}}}};
    };
    // Each event becomes one message per listener, in registration order. A message carries the
    // listener's callback, the event name, the listener id and the payload embedded as JSON rather
    // than as quoted text.
    EXPECT_EQ(fake.run_oldest_batch(), (nlohmann::json{
                                           message(7, "setup", first, R"({"n":1})"),
                                           message(8, "setup", second, R"({"n":1})"),
                                           message(9, "drop", drop, R"(["/it's a \\ b"])"),
                                           message(7, "setup", first, R"({"n":2})"),
                                           message(8, "setup", second, R"({"n":2})"),
                                       }));
}

TEST_F(Delivery, TheNextBatchWaitsUntilThePageHasRunAnEarlierOne) {
    listeners->listen("main", "setup", 1);
    // Each event, "setup" plus a 7-byte payload, is 12 bytes, over batch_bytes 10, so every batch
    // holds one event. With two in flight, only two of the five are dispatched until the page
    // finishes one.
    auto delivery = make({.max_bytes = 1 << 20, .batch_bytes = 10}, 2);  // one event per batch
    for (int i = 0; i < 5; ++i)
        delivery->emit("setup", "{\"n\":" + std::to_string(i) + "}", true);
    fake.run_tasks();
    EXPECT_EQ(fake.batches.size(), 2u);

    std::vector<int> seen;
    while (!fake.batches.empty()) {
        // Running a batch calls its done, which dispatches the next, so at most two stay
        // outstanding and order is kept.
        for (const auto& m : fake.run_oldest_batch())
            seen.push_back(m["payload"]["payload"]["n"].get<int>());
        EXPECT_LE(fake.batches.size(), 2u);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(Delivery, AnEventOfTheMainThreadLeavesAtOnceUnlessThePageIsBusy) {
    listeners->listen("main", "drag", 1);
    auto delivery = make({}, 1);
    // Emitting with false from the main thread dispatches at once without posting. With one batch
    // in flight, the second event waits for the first's done, which then dispatches it.
    delivery->emit("drag", R"({"n":1})", false);
    ASSERT_EQ(fake.batches.size(), 1u) << "sent without waiting for the loop";
    delivery->emit("drag", R"({"n":2})", false);
    EXPECT_EQ(fake.batches.size(), 1u) << "the page still runs the first";
    EXPECT_EQ(fake.run_oldest_batch()[0]["payload"]["payload"]["n"], 1);
    ASSERT_EQ(fake.batches.size(), 1u);
    EXPECT_EQ(fake.run_oldest_batch()[0]["payload"]["payload"]["n"], 2);
}

TEST_F(Delivery, EventsWithoutListenersOrWithoutAPageAreDroppedAndDeliveryGoesOn) {
    auto delivery = make();
    // No listener, so nothing is dispatched.
    delivery->emit("setup", R"({"n":0})", false);
    fake.run_tasks();
    EXPECT_TRUE(fake.batches.empty());

    listeners->listen("main", "setup", 1);
    fake.has_page = false;
    // dispatch returns false here, and the event is dropped rather than held for later: after the
    // page returns, only n = 2 arrives.
    delivery->emit("setup", R"({"n":1})", false);
    fake.run_tasks();
    EXPECT_TRUE(fake.batches.empty());

    fake.has_page = true;
    delivery->emit("setup", R"({"n":2})", false);
    fake.run_tasks();
    ASSERT_EQ(fake.batches.size(), 1u);
    EXPECT_EQ(fake.run_oldest_batch()[0]["payload"]["payload"]["n"], 2);
}

TEST_F(Delivery, ANewPageDoesNotWaitForBatchesOfTheOldOne) {
    listeners->listen("main", "setup", 1);
    auto delivery = make({.max_bytes = 1 << 20, .batch_bytes = 10}, 1);
    delivery->emit("setup", R"({"n":1})", false);
    delivery->emit("setup", R"({"n":2})", false);
    fake.run_tasks();
    ASSERT_EQ(fake.batches.size(), 1u);
    // Sets the old page's done aside and forgets its batch, as if the page were replaced before
    // finishing it; n = 2 is still waiting.
    auto old_done = std::move(fake.batches.front().second);
    fake.batches.clear();

    // page_replaced frees the slot held by the lost batch, so n = 2 is dispatched at once.
    delivery->page_replaced();  // the old page never finishes its batch
    ASSERT_EQ(fake.batches.size(), 1u);
    EXPECT_EQ(fake.run_oldest_batch()[0]["payload"]["payload"]["n"], 2);
    // After n = 2 has run, n = 3 takes the only slot and n = 4 waits behind it.
    delivery->emit("setup", R"({"n":3})", false);
    delivery->emit("setup", R"({"n":4})", false);
    fake.run_tasks();
    // If the stale done freed a slot, n = 4 would be dispatched and two batches would show.
    old_done();  // late: must not open a second slot
    EXPECT_EQ(fake.batches.size(), 1u);
}

TEST_F(Delivery, AFloodFromAnotherThreadArrivesWholeWithBoundedQueue) {
    listeners->listen("main", "setup", 1);
    constexpr std::size_t max_bytes = 4096;
    // With at most 4096 queued bytes, the producer keeps blocking on a full queue. The loop runs
    // the posted work, then each batch (whose done may pull the next) and any work those post,
    // checking that every number arrives in order.
    auto delivery = make({.max_bytes = max_bytes, .batch_bytes = 1024});
    constexpr int lines = 20000;
    std::atomic<bool> finished{false};
    std::thread producer([&] {
        for (int i = 0; i < lines; ++i)
            delivery->emit("setup", "{\"n\":" + std::to_string(i) + "}", true);
        finished = true;
        fake.page().post_to_main([] {});  // wakes the loop below for its last look
    });
    int next = 0;
    while (next < lines) {
        fake.wait_and_run_tasks();
        while (!fake.batches.empty()) {
            for (const auto& m : fake.run_oldest_batch())
                ASSERT_EQ(m["payload"]["payload"]["n"].get<int>(), next++);
            fake.run_tasks();
        }
    }
    producer.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(next, lines);
}

TEST(BatchMessagesJson, EmptyWhenNoEventHasAListener) {
    // With no listener for any event, the batch text is empty, which is why such emits dispatch
    // nothing.
    EXPECT_EQ(fw::batch_messages_json(
                  {{"setup", "{}"}},
                  [](std::string_view) { return std::vector<fw::EventListeners::Listener>{}; }),
              "");
}

}  // namespace
