#pragma once
// The run-event callback: lets every event pass; at exit it terminates a stored backend.

#include "framework/app_handle.hpp"
#include "framework/run_event.hpp"

namespace app {

void on_run_event(const fw::AppHandle& app, fw::RunEvent& event);

}  // namespace app
