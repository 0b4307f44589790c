/*
 * Tests the start of setup: app::dev_backend_requested, which reads FOTIVELA_DEV_BACKEND, and
 * app::begin_setup, which either records the final development-mode status or hands the app to a
 * setup-thread starter. The BeginSetup fixture sets APPDATA to a temporary folder before the tests
 * read status::data_root(), and passes a starter that only counts its calls, so no real thread
 * runs. Death tests cover a starter that fails, which must end the process with code 101 and the
 * starter's error text.
 */
#include "app/on_setup.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "state/app_state.hpp"
#include "status/data_root.hpp"
#include "test_support/fake_host.hpp"
#include "test_support/scoped_env.hpp"

namespace {

TEST(DevBackend, IsRequestedByAnyValidUnicodeValue) {
    // Any set value that is valid UTF-8 requests the dev backend, even the empty string and "0";
    // an unset variable or invalid UTF-8 (bad byte, lone surrogate, overlong form) does not.
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, false},     {"", true},      {"1", true}, {"0", true},
        {"Jürg 😀", true},          {"\xff", false},  // not UTF-8
        {"ab\xed\xa0\x80", false},                   // a lone surrogate, as WTF-8 would write it
        {"\xc0\xaf", false},                         // an overlong form
    };
    for (const auto& [value, requested] : cases) {
        test_support::ScopedEnv env;
        value ? env.set("FOTIVELA_DEV_BACKEND", *value) : env.unset("FOTIVELA_DEV_BACKEND");
        EXPECT_EQ(app::dev_backend_requested(), requested) << (value ? *value : "<unset>");
    }
}

class BeginSetup : public ::testing::Test {
  protected:
    BeginSetup() {
        env.set("APPDATA", temp.path());
        app.states->manage<AppState>();
    }
    SetupStatus stored() { return *app.handle.state<AppState>().current_status.lock(); }
    std::string log_text() {
        std::ifstream in(status::data_root() / "logs" / "setup.log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Returns success without starting anything, so a test sees only how often begin_setup called
    // it.
    app::SetupThreadStarter counting_starter() {
        return [this](fw::AppHandle) -> std::expected<void, std::string> {
            ++started;
            return {};
        };
    }

    test_support::TempDir temp;
    test_support::ScopedEnv env;
    test_support::FakeApp app;
    int started = 0;
};

TEST_F(BeginSetup, DevelopmentModeSetsTheFinalStatusAndStartsNothing) {
    env.set("FOTIVELA_DEV_BACKEND", "");
    app::begin_setup(app.handle, counting_starter());

    EXPECT_EQ(started, 0);
    // Development mode stores stage "bereit" as done with full progress, writes it to setup.log as
    // "[bereit] message" and emits exactly one "setup" event.
    EXPECT_EQ(
        to_json(stored()),
        R"({"stage":"bereit","message":"Entwicklungsmodus","progress":1.0,"done":true,"error":false})");
    EXPECT_EQ(log_text(), "[bereit] Entwicklungsmodus\n");
    ASSERT_EQ(app.host->events().size(), 1u);
    EXPECT_EQ(app.host->events()[0].event, "setup");
}

TEST_F(BeginSetup, OtherwiseStartsTheSetupThreadOnceAndSetsNoStatus) {
    // An unset variable and a non-UTF-8 value both mean no development mode; each must call the
    // starter exactly once and leave the status empty, no event sent and no data folder created.
    for (const char* value : {static_cast<const char*>(nullptr), "\xff"}) {
        started = 0;
        value ? env.set("FOTIVELA_DEV_BACKEND", value) : env.unset("FOTIVELA_DEV_BACKEND");
        app::begin_setup(app.handle, counting_starter());
        EXPECT_EQ(started, 1);
        EXPECT_EQ(stored().stage, "");
        EXPECT_TRUE(app.host->events().empty());
        EXPECT_FALSE(std::filesystem::exists(status::data_root()));
    }
}

TEST_F(BeginSetup, TheRealStarterRunsTheSetupThreadDetached) {
    EXPECT_TRUE(app::start_setup_thread(app.handle).has_value());
}

TEST_F(BeginSetup, ASetupThreadThatCannotStartEndsTheProcessWith101) {
    // The threadsafe style runs the death test in a freshly started copy of the test binary, which
    // suits code that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    env.unset("FOTIVELA_DEV_BACKEND");
    // The child marks its own main thread before begin_setup; the failing starter's text must
    // appear after "Setup-Thread nicht gestartet: " and the process must exit with 101.
    EXPECT_EXIT(
        {
            fw::mark_main_thread();
            app::begin_setup(app.handle, [](fw::AppHandle) -> std::expected<void, std::string> {
                return std::unexpected(
                    std::string("Resource temporarily unavailable (os error 11)"));
            });
        },
        ::testing::ExitedWithCode(101),
        "Setup-Thread nicht gestartet: Resource temporarily unavailable \\(os error 11\\)");
}

}  // namespace
