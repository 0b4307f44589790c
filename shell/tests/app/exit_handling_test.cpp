/*
 * Checks how app::on_run_event treats the backend child held in AppState's backend_process slot.
 * Each test gets a FakeApp with AppState managed, may store a child in the slot, and feeds events
 * made by event_of. It then checks the slot and, through the pid the child printed, whether the
 * process still runs. Ready, window and exit-requested events must leave the slot filled, while
 * exit must empty it and end the child. A slot poisoned on another thread makes exit throw
 * fw::ThreadAbort.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/on_run_event.hpp"
#include "framework/thread.hpp"
#include "process/spawn.hpp"
#include "state/app_state.hpp"
#include "test_support/fake_host.hpp"
#include "test_support/process_end.hpp"

namespace {

using Kind = fw::RunEvent::Kind;

// Only the kind varies; exit_prevented starts false so a test can see whether the handler set it.
fw::RunEvent event_of(Kind kind) {
    return fw::RunEvent{kind, "main", {}, false};
}

struct Sleeper {
    proc::Child child;
    pid_t pid;
};

// A sleeping child, with its pid as it reported it.
Sleeper start_sleeper() {
    // The sleeper prints its pid and then pauses until killed; stdout is piped only to read that
    // pid.
    auto child = proc::spawn({.program = FOTIVELA_SLEEPER_PATH, .stdout_mode = proc::Pipe{}});
    EXPECT_TRUE(child.has_value()) << child.error();
    auto out = child->take_stdout();
    std::string text;
    std::byte buffer[64];
    // The pid line may arrive in several reads, so reading goes on until a newline is seen or a
    // read returns nothing.
    while (text.find('\n') == std::string::npos) {
        auto n = out->read(buffer);
        if (!n || *n == 0)
            break;
        text.append(reinterpret_cast<const char*>(buffer), *n);
    }
    return {std::move(*child), static_cast<pid_t>(std::stoi(text))};
}

class ExitHandling : public ::testing::Test {
  protected:
    ExitHandling() { app.states->manage<AppState>(); }
    bool slot_filled() {
        return app.handle.state<AppState>().backend_process.lock()->process.has_value();
    }
    void store(proc::Child child) {
        app.handle.state<AppState>().backend_process.lock()->process = std::move(child);
    }
    test_support::FakeApp app;
};

TEST_F(ExitHandling, ExitWithAnEmptySlotDoesNothing) {
    auto exit = event_of(Kind::exit);
    app::on_run_event(app.handle, exit);
    EXPECT_FALSE(slot_filled());
    EXPECT_FALSE(exit.exit_prevented);
}

TEST_F(ExitHandling, OtherEventsLeaveTheBackendAloneAndExitKillsIt) {
    Sleeper sleeper = start_sleeper();
    const pid_t pid = sleeper.pid;
    store(std::move(sleeper.child));

    for (Kind kind : {Kind::ready, Kind::window_event, Kind::exit_requested}) {
        auto event = event_of(kind);
        app::on_run_event(app.handle, event);
        EXPECT_FALSE(event.exit_prevented);
        EXPECT_TRUE(slot_filled());
    }
    // A zero timeout only asks whether the process has already ended, without waiting.
    EXPECT_FALSE(test_support::ends_within(pid, std::chrono::milliseconds(0)))
        << "the backend must still run";

    auto exit = event_of(Kind::exit);
    app::on_run_event(app.handle, exit);
    EXPECT_FALSE(slot_filled());
    EXPECT_TRUE(test_support::ends_within(pid, std::chrono::seconds(20)))
        << "the backend outlived the exit";
}

TEST_F(ExitHandling, ABackendThatAlreadyEndedIsIgnored) {
    auto child = proc::spawn({.program = FOTIVELA_SLEEPER_PATH, .args = {"exit"}});
    ASSERT_TRUE(child.has_value()) << child.error();
    // Waiting first means the stored child has already ended, and exit must still clear the slot.
    ASSERT_TRUE(child->wait().has_value());
    store(std::move(*child));

    auto exit = event_of(Kind::exit);
    app::on_run_event(app.handle, exit);
    EXPECT_FALSE(slot_filled());
}

TEST_F(ExitHandling, APoisonedSlotIsAFatalErrorForTheFindingThread) {
    std::thread([&] {
        // The slot's lock is held while fw::fatal runs in the thread body, which leaves the slot
        // poisoned for the exit below.
        fw::run_thread_body([&] {
            auto slot = app.handle.state<AppState>().backend_process.lock();
            fw::fatal("broken");
        });
    }).join();
    auto exit = event_of(Kind::exit);
    EXPECT_THROW(app::on_run_event(app.handle, exit), fw::ThreadAbort);
}

}  // namespace
