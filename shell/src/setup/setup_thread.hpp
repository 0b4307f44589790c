#pragma once
// The body of the setup thread, started detached by on_setup outside the development mode.

#include "framework/app_handle.hpp"

namespace setup {

void setup_thread_main(fw::AppHandle app);

}  // namespace setup
