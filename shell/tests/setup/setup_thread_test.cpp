// The setup thread from provisioning to the running backend, and the backend's end at exit.

#include "setup/setup_thread.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <thread>

#include "children.hpp"
#include "fakes/first_start.hpp"
#include "fakes/install_fixture.hpp"
#include "process/file_lock.hpp"
#include "setup/data_root_lock.hpp"
#include "setup/stop_backend.hpp"
#include "test_support/unmade_case.hpp"

namespace {

using fakes::read_file;
using fakes::write_file;
using Argv = std::vector<std::string>;
namespace fs = std::filesystem;

// Fixture for runs of setup_thread_main: its helpers recognize the backend by its exact command
// line, read the shell's state, wait for children to end and probe the data root's lock.
class SetupThread : public fakes::InstallFixture {
  protected:
    // Kills, then reaps, so that no child of a test is left running or unreaped for the next one.
    ~SetupThread() override {
        // Whatever a failing test left behind must not outlive it.
        for (int pid : setup_test::running_children())
            setup_test::kill_child(pid);
        setup_test::reap_ended_children();
    }

    Argv backend_command() const {
        return {python().string(), "-m", "fotivela.cli", "serve", "--port", "8765"};
    }
    // Counts the fake's records of the backend's exact command, one for each backend start.
    int backend_runs() const {
        auto runs = invocations();
        return static_cast<int>(std::count(runs.begin(), runs.end(), backend_command()));
    }
    // True while the shell's state holds a process handle for the backend; stop_backend_at_exit
    // clears it.
    bool backend_stored() {
        return app.handle.state<AppState>().backend_process.lock()->process.has_value();
    }
    // Polls through eventually, because an ended child takes a moment to leave the process list.
    bool no_child_left() {
        return eventually([] { return setup_test::running_children().empty(); });
    }
    bool backend_logged(const std::string& text) {
        return eventually([&] { return read_file(backend_log()).find(text) != std::string::npos; });
    }
    fs::path lock_file() const { return data() / setup::kDataRootLockName; }
    // Whether another shell could take the data root's lock now (it is let go at once).
    bool lock_is_free() const {
        // An error means the probe failed, an empty value means another holder has the lock, and a
        // lock means it was free; the lock taken here is let go on return.
        auto lock = proc::FileLock::try_lock(lock_file());
        EXPECT_TRUE(lock) << lock.error();
        return lock && lock->has_value();
    }
};

TEST_F(SetupThread, FirstStartProvisionsThenStartsTheBackendAndReportsReady) {
    // Each fake package manager call prints läuft, which becomes the message of each step.
    script("on *\nout läuft\\n\n");
    setup::setup_thread_main(app.handle);

    std::vector<std::string> expected;
    // first_start derives the expected statuses from the same paths the setup uses.
    const provision::CommandValues values = {
        .uv = uv(), .python = python(), .venv = venv(), .source = runtime() / "src"};
    for (const fakes::ExpectedStatus& status : fakes::first_start(values, "läuft").statuses)
        expected.push_back(status.text);
    expected.push_back("bereit | Backend läuft");
    EXPECT_EQ(status_texts(), expected);
    auto last = statuses().back();
    // The final status as the page receives it: stage bereit, progress 1.0, done and not an error.
    EXPECT_EQ(
        last.payload,
        R"j({"stage":"bereit","message":"Backend läuft","progress":1.0,"done":true,"error":false})j");
    EXPECT_TRUE(backend_stored());
    EXPECT_EQ(read_file(runtime() / "version.txt"), "1.4.0");

    // The backend's standard error reaches the backend log too.
    ASSERT_TRUE(backend_logged("Backend schreibt auch auf stderr"));
    ASSERT_TRUE(eventually([&] { return backend_runs() == 1; }));
    // Once provisioning has ended, exactly one child is left, the backend.
    ASSERT_EQ(setup_test::running_children().size(), 1u);

    setup::stop_backend_at_exit(app.handle);
    EXPECT_TRUE(no_child_left()) << "the backend ends with the window";
    EXPECT_FALSE(backend_stored());
}

// A second shell on the same data root (a double click, a second login) provisions and starts
// nothing and says why; once the first has ended, the next start runs.
TEST_F(SetupThread, DataRootLockedByAnotherShellStartsNothing) {
    write_file(backend_log(), "the other shell's backend writes here\n");
    // This test takes the data root's lock first, as another shell would.
    auto other = proc::FileLock::try_lock(lock_file());
    ASSERT_TRUE(other && *other);
    setup::setup_thread_main(app.handle);
    EXPECT_EQ(
        statuses().back().payload,
        R"j({"stage":"Fehler","message":"Fotivela läuft bereits.","progress":1.0,"done":true,"error":true})j");
    // The lock is checked before anything else: one error status, no runtime folder, and the other
    // shell's backend log is left untouched.
    EXPECT_EQ(statuses().size(), 1u);
    EXPECT_TRUE(invocations().empty()) << "no package manager run, no backend";
    EXPECT_FALSE(fs::exists(runtime()));
    EXPECT_EQ(read_file(backend_log()), "the other shell's backend writes here\n");

    other->reset();  // the other shell has ended
    // A fresh state, so that the second run starts without the first run's statuses.
    fresh_app();
    script("on *\nout läuft\\n\n");
    setup::setup_thread_main(app.handle);
    EXPECT_EQ(status_texts().back(), "bereit | Backend läuft");
    setup::stop_backend_at_exit(app.handle);
    EXPECT_TRUE(no_child_left());
}

// A lock file that is no file of its own (a folder, a link that would make it elsewhere) ends the
// setup with an error that names it, and nothing is made outside the data root.
TEST_F(SetupThread, LockFileThatIsNoFileEndsTheSetupNamingIt) {
#ifdef _WIN32
    const std::string folder_cause = "(os error 5)";
#else
    const std::string folder_cause = "Is a directory (os error 21)";
#endif
    // The dangling link's target; it must never come into being.
    const fs::path elsewhere = root() / "elsewhere" / "made.lock";
    struct Case {
        const char* name;
        std::function<bool()> make;
        std::string cause_end;
    } cases[] = {
        {"a folder", [&] { return fs::create_directories(lock_file()); }, folder_cause},
        {"a dangling link",
         [&] {
             fs::create_directories(data());
             fs::create_directories(elsewhere.parent_path());
             std::error_code ec;
             fs::create_symlink(elsewhere, lock_file(), ec);
             return !ec;
         },
         std::string(proc::kLockIsALink)},
    };
    for (const Case& c : cases) {
        fresh_app();
        fs::remove_all(data());
        // A case this system cannot set up is reported and skipped rather than failed.
        if (!c.make()) {
            test_support::case_cannot_be_made(c.name);
            continue;
        }
        setup::setup_thread_main(app.handle);
        ASSERT_EQ(statuses().size(), 1u) << c.name;
        const auto last = statuses().back();
        EXPECT_EQ(last.stage, "Fehler") << c.name;
        EXPECT_TRUE(last.done && last.error) << c.name;
        // The message starts with the lock file's path and ends with the cause, which differs by
        // platform and by case.
        const std::string named = provision::path_text(lock_file()) + ": ";
        EXPECT_TRUE(last.message.starts_with(named) && last.message.ends_with(c.cause_end))
            << c.name << ": " << last.message;
        EXPECT_TRUE(invocations().empty()) << c.name << ": no package manager run, no backend";
        EXPECT_FALSE(fs::exists(elsewhere)) << c.name;
    }
}

// The lock lasts as long as the shell's state (the life of the process), not the setup thread,
// and the backend does not inherit it: a backend left behind keeps no later start out.
TEST_F(SetupThread, DataRootLockLastsWithTheStateAndNotWithTheBackend) {
    provisioned("1.4.0");
    setup::setup_thread_main(app.handle);
    ASSERT_EQ(status_texts(), std::vector<std::string>{"bereit | Backend läuft"});
    EXPECT_FALSE(lock_is_free()) << "held after the setup thread has ended";
    ASSERT_TRUE(eventually([&] { return backend_runs() == 1; }));

    fresh_app();  // the state goes, the backend's handle with it; the backend itself runs on
    ASSERT_EQ(setup_test::running_children().size(), 1u);
    EXPECT_TRUE(lock_is_free()) << "the backend holds the lock";
}

TEST_F(SetupThread, EarlierApplicationsFolderIsTakenOverBeforeTheLock) {
    // An earlier folder named Quendrik beside the data root, holding a version record, user data
    // and a venv interpreter.
    fs::path earlier = data().parent_path() / "Quendrik";
    write_file(earlier / "runtime" / "version.txt", "1.4.0");
    write_file(earlier / "faces.db", "the user's data");
    fs::create_directories(provision::venv_python(earlier / "runtime" / "venv").parent_path());
    fs::copy_file(fakes::fake_python(), provision::venv_python(earlier / "runtime" / "venv"));

    setup::setup_thread_main(app.handle);
    ASSERT_EQ(status_texts().back(), "bereit | Backend läuft");
    // The takeover moves the folder: it is gone, its data is in the data root, and the lock file
    // is made there afterwards.
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_EQ(read_file(data() / "faces.db"), "the user's data");
    EXPECT_TRUE(fs::exists(lock_file()));
    // The moved venv's interpreter is reused, so no venv command runs, yet provisioning still runs
    // and writes version.txt.
    for (const Argv& argv : invocations())
        EXPECT_FALSE(argv.size() > 1 && argv[1] == "venv") << "the moved interpreter is used";
    EXPECT_EQ(read_file(runtime() / "version.txt"), "1.4.0") << "provisioned again";
    auto log = fakes::split_lines(read_file(setup_log()));
    ASSERT_FALSE(log.empty());
    // The takeover is written only to the setup log; the first status is the Vorbereiten step's
    // own.
    EXPECT_EQ(log.front(), "[Vorbereiten] Daten von Quendrik übernommen");
    EXPECT_EQ(status_texts().front(), "Vorbereiten | Programmdateien kopieren")
        << "the note is no status";
    setup::stop_backend_at_exit(app.handle);
    EXPECT_TRUE(no_child_left());
}

TEST_F(SetupThread, NoTakeoverWhenTheDataRootExists) {
    // An existing data root, even an empty one, means no takeover: the earlier data stays put and
    // the log never names the earlier folder.
    fs::create_directories(data());
    fs::path earlier = data().parent_path() / "Quendrik";
    write_file(earlier / "faces.db", "stays");
    setup::setup_thread_main(app.handle);
    ASSERT_EQ(status_texts().back(), "bereit | Backend läuft");
    EXPECT_EQ(read_file(earlier / "faces.db"), "stays");
    EXPECT_FALSE(fs::exists(data() / "faces.db"));
    EXPECT_EQ(read_file(setup_log()).find("Quendrik"), std::string::npos);
    setup::stop_backend_at_exit(app.handle);
    EXPECT_TRUE(no_child_left());
}

TEST_F(SetupThread, SecondStartSkipsProvisioningAndEmptiesTheBackendLog) {
    // Marked as provisioned at the current version, so only the backend runs.
    provisioned("1.4.0");
    fakes::write_file(backend_log(), "a line of the previous run\n");
    setup::setup_thread_main(app.handle);
    EXPECT_EQ(status_texts(), std::vector<std::string>{"bereit | Backend läuft"});
    ASSERT_TRUE(eventually([&] { return backend_runs() == 1; }));
    EXPECT_EQ(invocations().size(), 1u) << "no package manager run";

    // Readable while the backend runs; both of its streams land in it, the old run is gone.
    ASSERT_TRUE(backend_logged("Backend läuft 1\n"));
    std::string log = read_file(backend_log());
    // The log starts with the start line that names the port and the pid, followed by the
    // backend's output from both streams.
    EXPECT_TRUE(log.starts_with("Backend gestartet auf Port 8765")) << log;
    EXPECT_NE(log.find("Backend schreibt auch auf stderr\n"), std::string::npos);
    EXPECT_EQ(log.find("previous run"), std::string::npos);
    setup::stop_backend_at_exit(app.handle);
    ASSERT_TRUE(no_child_left());

    // Cuts out the text from "(pid " to just before the first ')', for example "(pid 4321"; the
    // second run's log must not contain it.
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
    // The base packages step exits 1, which ends provisioning before any backend start.
    script("on base\nexit 1\n");
    setup::setup_thread_main(app.handle);
    auto last = statuses().back();
    EXPECT_EQ(
        last.payload,
        R"j({"stage":"Fehler","message":"Grundpakete installieren fehlgeschlagen (exit code: 1)","progress":1.0,"done":true,"error":true})j");
    EXPECT_EQ(backend_runs(), 0);
    EXPECT_FALSE(backend_stored());
    // The backend log is emptied only when a backend starts, so a failed setup keeps the previous
    // run's log.
    EXPECT_EQ(read_file(backend_log()), "kept from the previous run\n");
}

TEST_F(SetupThread, BackendThatEndsAtOnceStillLeavesTheStatusReady) {
    provisioned("1.4.0");
    // The backend writes to standard error and exits 3 at once; the status is still bereit, since
    // the start itself succeeded.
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
    // The exit comes before the setup begins; the setup then starts no backend and sets no status.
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
    // A fixed seed gives the 30 rounds the same delays on each run; delays from 0 to 3000
    // microseconds let the exit land before, during or after the backend's start.
    std::mt19937 random(12345);
    int started = 0;
    for (int round = 0; round < 30; ++round) {
        fresh_app();
        std::uniform_int_distribution<int> delay_us(0, 3000);
        std::thread setup([handle = app.handle] { setup::setup_thread_main(handle); });
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        // Races with the setup thread; whichever wins, no backend may be left running after the
        // join.
        setup::stop_backend_at_exit(app.handle);
        setup.join();
        ASSERT_TRUE(no_child_left()) << "round " << round;
        setup_test::reap_ended_children();
        if (!statuses().empty())
            ++started;
    }
    // Reports how many rounds got as far as a status, so that the test report shows how the race
    // fell.
    RecordProperty("rounds_with_a_started_backend", started);
}

}  // namespace
