#pragma once

#include "framework/app_handle.hpp"

namespace setup {

// The exit handling of the backend: closes AppState's backend slot so that no backend is
// started any more, takes a stored handle out and terminates its process (exit code 1 /
// SIGKILL) without waiting; a failed termination (it had ended by itself) is ignored. The
// handle is closed when this returns.
void stop_backend_at_exit(const fw::AppHandle& app);

}  // namespace setup
