#include "setup/setup_thread.hpp"

#include <string>

#include "provision/provision_runtime.hpp"
#include "provision/takeover.hpp"
#include "setup/data_root_lock.hpp"
#include "setup/start_backend.hpp"
#include "state/app_state.hpp"
#include "status/data_root.hpp"
#include "status/set_status.hpp"

namespace setup {

namespace {

void show_failure(const fw::AppHandle& app, const std::string& error) {
    status::set_final_status(app, status::kFailedStage, error);
}

}  // namespace

void setup_thread_main(fw::AppHandle app) {
    // Before the lock, whose file makes the data root: an earlier application's folder is taken
    // over only when there is none yet.
    provision::take_over_earlier_data(status::data_root());
    auto lock = take_data_root_lock();
    if (!lock)
        return show_failure(app, lock.error());
    *app.state<AppState>().data_root_lock.lock() = std::move(*lock);

    auto interpreter = provision::provision_runtime(app);
    if (!interpreter)
        return show_failure(app, interpreter.error());

    std::string start_error;
    {
        // The start happens inside the slot's critical section (see backend_slot.hpp); it only
        // opens the log and spawns, a few milliseconds that an exit at this moment waits for.
        auto slot = app.state<AppState>().backend_process.lock();
        if (slot->closed)
            return;  // the application is ending: start nothing
        auto backend = start_backend(*interpreter);
        if (backend) {
            // A handle stored before is closed; its process is left alone.
            slot->process = std::move(*backend);
        } else {
            start_error = backend.error();
        }
    }
    if (!start_error.empty())
        return show_failure(app, start_error);
    status::set_final_status(app, status::kReadyStage, "Backend läuft");
}

}  // namespace setup
