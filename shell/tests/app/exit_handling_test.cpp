#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "app/on_run_event.hpp"
#include "framework/thread.hpp"
#include "process/spawn.hpp"
#include "state/app_state.hpp"
#include "test_support/fake_host.hpp"

namespace {

using Kind = fw::RunEvent::Kind;

fw::RunEvent event_of(Kind kind) {
    return fw::RunEvent{kind, "main", {}, false};
}

struct Sleeper {
    proc::Child child;
    pid_t pid;
};

// A sleeping child, with its pid as it reported it.
Sleeper start_sleeper() {
    auto child = proc::spawn({.program = FOTIVELA_SLEEPER_PATH, .stdout_mode = proc::Pipe{}});
    EXPECT_TRUE(child.has_value()) << child.error();
    auto out = child->take_stdout();
    std::string text;
    std::byte buffer[64];
    while (text.find('\n') == std::string::npos) {
        auto n = out->read(buffer);
        if (!n || *n == 0)
            break;
        text.append(reinterpret_cast<const char*>(buffer), *n);
    }
    return {std::move(*child), static_cast<pid_t>(std::stoi(text))};
}

// Reaps `pid` and answers the signal that ended it; 0 when it is still running at the deadline.
int reap_signal(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
        if (done < 0)
            return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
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
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the backend must still run";

    auto exit = event_of(Kind::exit);
    app::on_run_event(app.handle, exit);
    EXPECT_FALSE(slot_filled());
    EXPECT_EQ(reap_signal(pid), SIGKILL);
}

TEST_F(ExitHandling, ABackendThatAlreadyEndedIsIgnored) {
    auto child = proc::spawn({.program = FOTIVELA_SLEEPER_PATH, .args = {"exit"}});
    ASSERT_TRUE(child.has_value()) << child.error();
    ASSERT_TRUE(child->wait().has_value());
    store(std::move(*child));

    auto exit = event_of(Kind::exit);
    app::on_run_event(app.handle, exit);
    EXPECT_FALSE(slot_filled());
}

TEST_F(ExitHandling, APoisonedSlotIsAFatalErrorForTheFindingThread) {
    std::thread([&] {
        fw::run_thread_body([&] {
            auto slot = app.handle.state<AppState>().backend_process.lock();
            fw::fatal("broken");
        });
    }).join();
    auto exit = event_of(Kind::exit);
    EXPECT_THROW(app::on_run_event(app.handle, exit), fw::ThreadAbort);
}

}  // namespace
