/*
 * Tests how the app's start fails. app::create_app_context must build the host configuration on a
 * separate thread named "context" with an 8 MiB stack and return what the builder made. A builder
 * that throws, a context thread that cannot start and an application that cannot be built must
 * each end the process with code 101 and a German message naming Fotivela. The failure cases run
 * as threadsafe death tests, each marking its own main thread first.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdint>
#include <stdexcept>
#include <thread>

#include "app/context_thread.hpp"
#include "app/run.hpp"
#include "framework/fatal.hpp"
#include "test_support/scoped_env.hpp"

namespace {

TEST(ContextThread, BuildsTheContextOnANamedThreadWithAnEightMebibyteStack) {
    const auto caller = std::this_thread::get_id();
    std::thread::id builder;
    std::size_t stack = 0;
    char name[16] = {};
    fw::HostConfig context = app::create_app_context([&] {
        builder = std::this_thread::get_id();
        pthread_attr_t attr;
        // Reads, from inside the builder, the stack size and name the running thread was given.
        pthread_getattr_np(pthread_self(), &attr);
        pthread_attr_getstacksize(&attr, &stack);
        pthread_attr_destroy(&attr);
        pthread_getname_np(pthread_self(), name, sizeof name);
        return fw::HostConfig{.product_name = "Fotivela"};
    });
    EXPECT_EQ(context.product_name, "Fotivela");
    EXPECT_NE(builder, caller);
    EXPECT_EQ(stack, 8u * 1024 * 1024);
    EXPECT_STREQ(name, "context");
}

class StartFailure : public ::testing::Test {
  protected:
    StartFailure() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(StartFailure, AContextThatFailsOnItsThreadEndsWith101) {
    EXPECT_EXIT(
        {
            fw::mark_main_thread();
            app::create_app_context([]() -> fw::HostConfig { throw std::runtime_error("kaputt"); });
        },
        ::testing::ExitedWithCode(101),
        "^Fehler beim Starten von Fotivela: der generierte Anwendungskontext ist bei seiner "
        "Erstellung fehlgeschlagen \\(kaputt\\)\n$");
}

TEST_F(StartFailure, AContextThreadThatCannotStartEndsWith101) {
    // The second argument is the stack size; SIZE_MAX / 2 bytes cannot be reserved, so the thread
    // fails to start and the os error number must appear in the message.
    EXPECT_EXIT(
        {
            fw::mark_main_thread();
            app::create_app_context([] { return fw::HostConfig{}; }, SIZE_MAX / 2);
        },
        ::testing::ExitedWithCode(101),
        "Fehler beim Starten von Fotivela: Thread für den Anwendungskontext nicht gestartet: .* "
        "\\(os error [0-9]+\\)");
}

TEST_F(StartFailure, AnApplicationThatCannotBeBuiltEndsWith101) {
    test_support::ScopedEnv env;
    // With neither display variable set, GTK cannot open a display and the application cannot be
    // built.
    env.unset("DISPLAY");
    env.unset("WAYLAND_DISPLAY");
    EXPECT_EXIT(app::run(), ::testing::ExitedWithCode(101),
                "Fehler beim Starten von Fotivela: cannot open display: ");
}

}  // namespace
