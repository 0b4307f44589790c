/*
 * At setup, the development mode is chosen when a certain environment variable is present, and
 * then only the final ready status is set. Otherwise the setup thread is started detached, and the
 * process ends if it cannot start.
 */
#include "app/on_setup.hpp"

#include "framework/fatal.hpp"
#include "framework/thread.hpp"
#include "process/environment.hpp"
#include "setup/setup_thread.hpp"
#include "status/set_status.hpp"

namespace app {

bool dev_backend_requested() {
    return proc::unicode_env("FOTIVELA_DEV_BACKEND").has_value();
}

std::expected<void, std::string> start_setup_thread(fw::AppHandle app) {
    auto thread = fw::start_thread(
        {}, [app = std::move(app)]() mutable { setup::setup_thread_main(std::move(app)); });
    if (!thread)
        return std::unexpected(thread.error());
    // After detaching, nothing waits for setup to finish, and the thread owns the moved handle
    // from then on.
    thread->detach();
    return {};
}

void begin_setup(fw::AppHandle app, const SetupThreadStarter& starter) {
    if (dev_backend_requested()) {
        // No data root lock either: this mode touches neither the runtime nor the backend's log.
        status::set_final_status(app, status::kReadyStage, "Entwicklungsmodus");
        return;
    }
    if (auto started = starter(std::move(app)); !started) {
        fw::fatal("Setup-Thread nicht gestartet: " + started.error());
    }
}

std::expected<void, std::string> on_setup(fw::App& app) {
    begin_setup(app.handle());
    return {};
}

}  // namespace app
