#pragma once
// The body of the setup thread, started detached by on_setup outside the development mode: the
// takeover of an earlier application's folder, the data root's lock (a second shell on the same
// data root stops here with "Fehler" / "Fotivela läuft bereits."), provisioning, the backend
// start, and the final status.

#include "framework/app_handle.hpp"

namespace setup {

void setup_thread_main(fw::AppHandle app);

}  // namespace setup
