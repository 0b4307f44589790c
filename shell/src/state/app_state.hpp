#pragma once
// The shell's one piece of shared state, managed by the framework and reached by its type.
// No two of its locks are ever held together, nor while logging, emitting or answering.

#include <optional>

#include "framework/poisonable.hpp"
#include "process/file_lock.hpp"
#include "state/backend_slot.hpp"
#include "state/setup_status.hpp"

struct AppState {
    // Replaced by set_status, copied by the command setup_status.
    fw::Poisonable<SetupStatus> current_status{"current_status"};
    // The running backend: stored once by the setup thread, taken out at exit (backend_slot.hpp).
    fw::Poisonable<BackendSlot> backend_process{"backend_process"};
    // The data root's lock (setup/data_root_lock.hpp): stored by the setup thread before it
    // provisions, held for as long as this state lives, which is the life of the process.
    fw::Poisonable<std::optional<proc::FileLock>> data_root_lock{"data_root_lock"};
};
