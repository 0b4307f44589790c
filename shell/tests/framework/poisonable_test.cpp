/*
 * Tests fw::Poisonable, a value behind a named lock, together with the shell's thread helpers. A
 * thread that ends through fw::fatal while holding the lock's guard marks the lock poisoned. After
 * that, locking ends the locking thread, or ends the whole process with code 101 when that thread
 * is marked as the main thread. fatal outside the lock leaves the value usable, and start_thread
 * reports through join whether its body finished.
 */
#include "framework/poisonable.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "framework/fatal.hpp"
#include "framework/thread.hpp"

namespace {

// Runs `body` on a thread of its own, as a shell thread runs: a fatal error ends only it.
bool on_other_thread(const std::function<void()>& body) {
    // run_thread_body returns false when body ended through fw::fatal, so the result tells whether
    // the body ran to its end.
    bool completed = false;
    std::thread([&] { completed = fw::run_thread_body(body); }).join();
    return completed;
}

TEST(Poisonable, AThreadEndingByAFatalErrorWhileHoldingTheLockPoisonsIt) {
    fw::Poisonable<std::string> value("current_status", "alt");
    EXPECT_FALSE(on_other_thread([&] {
        auto guard = value.lock();
        *guard = "halb";
        fw::fatal("invariant broken");
    }));
    EXPECT_TRUE(value.is_poisoned());
    // Locking a poisoned value off the main thread ends that thread.
    EXPECT_FALSE(on_other_thread([&] { value.lock(); }));
}

TEST(Poisonable, AFatalErrorOutsideTheLockLeavesItUsable) {
    fw::Poisonable<int> value("backend_process", 1);
    EXPECT_FALSE(on_other_thread([&] {
        { *value.lock() = 2; }
        fw::fatal("later");
    }));
    EXPECT_FALSE(value.is_poisoned());
    // The write done before fatal stays visible.
    EXPECT_EQ(*value.lock(), 2);
}

TEST(Poisonable, FindingItPoisonedOnTheMainThreadEndsTheProcessWith101) {
    // The threadsafe style re-runs the test in a fresh process for the death check, which matters
    // because threads were started earlier in this test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fw::Poisonable<int> value("current_status");
    on_other_thread([&] {
        auto guard = value.lock();
        fw::fatal("broken");
    });
    EXPECT_EXIT(
        {
            fw::mark_main_thread();
            value.lock();
        },
        ::testing::ExitedWithCode(101), "lock current_status is poisoned");
}

TEST(Threads, AFatalErrorEndsOnlyItsThreadWithTheMessageOnStandardError) {
    testing::internal::CaptureStderr();
    auto thread = fw::start_thread({.name = "setup", .stack_size = 0},
                                   [] { fw::fatal("nur dieser Thread"); });
    ASSERT_TRUE(thread.has_value());
    EXPECT_FALSE(thread->join());
    // The fatal message is written to standard error, followed by a newline.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "nur dieser Thread\n");

    // An empty name with a set stack size starts normally, and join reports completion.
    auto fine = fw::start_thread({.name = "", .stack_size = 1 << 20}, [] {});
    ASSERT_TRUE(fine.has_value());
    EXPECT_TRUE(fine->join());
}

}  // namespace
