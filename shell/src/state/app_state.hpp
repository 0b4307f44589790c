#pragma once
// The shell's one piece of shared state, managed by the framework and reached by its type.
// Neither lock is ever held together with the other, nor while logging, emitting or answering.

#include <optional>

#include "framework/poisonable.hpp"
#include "state/backend_slot.hpp"
#include "state/setup_status.hpp"

struct AppState {
    // Replaced by set_status, copied by the command setup_status.
    fw::Poisonable<SetupStatus> current_status{"current_status"};
    // The running backend: stored once by the setup thread, taken out at exit (backend_slot.hpp).
    fw::Poisonable<BackendSlot> backend_process{"backend_process"};
};
