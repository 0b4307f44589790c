#include "status/dispatch_command.hpp"

#include "state/app_state.hpp"
#include "state/setup_status.hpp"

namespace status {

// The record is copied under its lock and turned into JSON after the lock is released, so no lock
// is held while answering.
std::string setup_status(const fw::AppHandle& app) {
    SetupStatus copy;
    {
        auto current = app.state<AppState>().current_status.lock();
        copy = *current;
    }
    return to_json(copy);
}

bool dispatch_command(fw::CommandCall& call) {
    if (call.name() != "setup_status")
        return false;
    call.resolve(setup_status(call.app()));
    return true;
}

}  // namespace status
