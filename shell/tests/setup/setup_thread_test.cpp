// The setup thread from provisioning to the running backend, and the backend's end at exit.

#include "setup/setup_thread.hpp"

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "children.hpp"
#include "fakes/install_fixture.hpp"
#include "setup/stop_backend.hpp"

namespace {

using fakes::read_file;
using Argv = std::vector<std::string>;
namespace fs = std::filesystem;

class SetupThread : public fakes::InstallFixture {
  protected:
    ~SetupThread() override {
        // Whatever a failing test left behind must not outlive it.
        for (int pid : setup_test::running_children())
            setup_test::kill_child(pid);
        setup_test::reap_ended_children();
    }

    Argv backend_command() const {
        return {python().string(), "-m", "fotivela.cli", "serve", "--port", "8765"};
    }
    int backend_runs() const {
        auto runs = invocations();
        return static_cast<int>(std::count(runs.begin(), runs.end(), backend_command()));
    }
    bool backend_stored() {
        return app.handle.state<AppState>().backend_process.lock()->process.has_value();
    }
    bool no_child_left() {
        return eventually([] { return setup_test::running_children().empty(); });
    }
    bool backend_logged(const std::string& text) {
        return eventually([&] { return read_file(backend_log()).find(text) != std::string::npos; });
    }
};

TEST_F(SetupThread, FirstStartProvisionsThenStartsTheBackendAndReportsReady) {
    script("on *\nout läuft\\n\n");
    setup::setup_thread_main(app.handle);

    auto texts = status_texts();
    ASSERT_EQ(texts.size(), 13u);
    EXPECT_EQ(texts.front(), "Vorbereiten | Programmdateien kopieren");
    EXPECT_EQ(texts[11], "KI-Pakete (9/9) | läuft");
    auto last = statuses().back();
    EXPECT_EQ(
        last.payload,
        R"j({"stage":"bereit","message":"Backend läuft","progress":1.0,"done":true,"error":false})j");
    EXPECT_TRUE(backend_stored());
    EXPECT_EQ(read_file(runtime() / "version.txt"), "1.4.0");

    ASSERT_TRUE(backend_logged("Backend schreibt auch auf stderr"));
    ASSERT_TRUE(eventually([&] { return backend_runs() == 1; }));
    ASSERT_EQ(setup_test::running_children().size(), 1u);

    setup::stop_backend_at_exit(app.handle);
    EXPECT_TRUE(no_child_left()) << "the backend ends with the window";
    EXPECT_FALSE(backend_stored());
}

TEST_F(SetupThread, SecondStartSkipsProvisioningAndEmptiesTheBackendLog) {
    provisioned("1.4.0");
    fakes::write_file(backend_log(), "a line of the previous run\n");
    setup::setup_thread_main(app.handle);
    EXPECT_EQ(status_texts(), std::vector<std::string>{"bereit | Backend läuft"});
    ASSERT_TRUE(eventually([&] { return backend_runs() == 1; }));
    EXPECT_EQ(invocations().size(), 1u) << "no package manager run";

    // Readable while the backend runs; both of its streams land in it, the old run is gone.
    ASSERT_TRUE(backend_logged("Backend läuft 1\n"));
    std::string log = read_file(backend_log());
    EXPECT_TRUE(log.starts_with("Backend gestartet auf Port 8765")) << log;
    EXPECT_NE(log.find("Backend schreibt auch auf stderr\n"), std::string::npos);
    EXPECT_EQ(log.find("previous run"), std::string::npos);
    setup::stop_backend_at_exit(app.handle);
    ASSERT_TRUE(no_child_left());

    std::string first_pid = log.substr(log.find("(pid "), log.find(')') - log.find("(pid "));
    fresh_app();
    setup::setup_thread_main(app.handle);
    ASSERT_TRUE(backend_logged("Backend gestartet"));
    EXPECT_EQ(read_file(backend_log()).find(first_pid), std::string::npos)
        << "emptied at each start";
    setup::stop_backend_at_exit(app.handle);
    EXPECT_TRUE(no_child_left());
}

TEST_F(SetupThread, FailedProvisioningShowsTheErrorAndStartsNothing) {
    fakes::write_file(backend_log(), "kept from the previous run\n");
    script("on base\nexit 1\n");
    setup::setup_thread_main(app.handle);
    auto last = statuses().back();
    EXPECT_EQ(
        last.payload,
        R"j({"stage":"Fehler","message":"Grundpakete installieren fehlgeschlagen (exit code: 1)","progress":1.0,"done":true,"error":true})j");
    EXPECT_EQ(backend_runs(), 0);
    EXPECT_FALSE(backend_stored());
    EXPECT_EQ(read_file(backend_log()), "kept from the previous run\n");
}

TEST_F(SetupThread, BackendThatEndsAtOnceStillLeavesTheStatusReady) {
    provisioned("1.4.0");
    script("on serve\nerr kaputt\\n\nexit 3\n");
    setup::setup_thread_main(app.handle);
    EXPECT_EQ(status_texts(), std::vector<std::string>{"bereit | Backend läuft"});
    ASSERT_TRUE(backend_logged("kaputt\n"));
    EXPECT_TRUE(no_child_left());
    setup::stop_backend_at_exit(app.handle);  // terminating an ended backend is no failure
    EXPECT_FALSE(backend_stored());
}

TEST_F(SetupThread, ExitBeforeTheBackendStartStartsNothing) {
    provisioned("1.4.0");
    setup::stop_backend_at_exit(app.handle);
    setup::setup_thread_main(app.handle);
    EXPECT_EQ(backend_runs(), 0);
    EXPECT_TRUE(setup_test::running_children().empty());
    EXPECT_TRUE(statuses().empty()) << "no final status while the application ends";
}

// The exit comes at any moment around the backend's start: whichever comes first, no started
// backend keeps running.
TEST_F(SetupThread, ExitDuringTheBackendStartLeavesNoBackendRunning) {
    provisioned("1.4.0");
    std::mt19937 random(12345);
    int started = 0;
    for (int round = 0; round < 30; ++round) {
        fresh_app();
        std::uniform_int_distribution<int> delay_us(0, 3000);
        std::thread setup([handle = app.handle] { setup::setup_thread_main(handle); });
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        setup::stop_backend_at_exit(app.handle);
        setup.join();
        ASSERT_TRUE(no_child_left()) << "round " << round;
        setup_test::reap_ended_children();
        if (!statuses().empty())
            ++started;
    }
    RecordProperty("rounds_with_a_started_backend", started);
}

}  // namespace
