#include "setup/stop_backend.hpp"

#include "state/app_state.hpp"

namespace setup {

// Under the slot's lock it sets closed and terminates a stored backend, so a setup thread that
// locks later starts nothing.
void stop_backend_at_exit(const fw::AppHandle& app) {
    std::optional<proc::Child> backend;
    {
        auto slot = app.state<AppState>().backend_process.lock();
        slot->closed = true;
        backend = std::exchange(slot->process, std::nullopt);
        if (backend)
            (void)backend->terminate();
    }
}

}  // namespace setup
