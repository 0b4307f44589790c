#pragma once
// The running backend as AppState keeps it. The setup thread starts the backend and stores its
// handle in one critical section; the exit handling closes the slot and takes the handle out in
// another. So an exit that comes while the backend is being started either finds its handle
// stored (and terminates it) or comes first (and nothing is started any more): no started
// backend can outlive the shell unnoticed.

#include <optional>

#include "process/child.hpp"

struct BackendSlot {
    std::optional<proc::Child> process;
    bool closed = false;  // set at exit; nothing may be started afterwards
};
