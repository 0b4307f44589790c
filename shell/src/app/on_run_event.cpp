#include "app/on_run_event.hpp"

#include "setup/stop_backend.hpp"

namespace app {

void on_run_event(const fw::AppHandle& app, fw::RunEvent& event) {
    // Closes the backend slot too, so that a backend being started at this moment is ended
    // as well (state/backend_slot.hpp).
    if (event.kind == fw::RunEvent::Kind::exit)
        setup::stop_backend_at_exit(app);
}

}  // namespace app
