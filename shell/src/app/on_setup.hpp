#pragma once
// The setup hook: the development mode sets its final status; otherwise the setup thread starts.

#include <expected>
#include <functional>
#include <string>

#include "framework/app.hpp"
#include "framework/app_handle.hpp"

namespace app {

// FOTIVELA_DEV_BACKEND is present with a valid Unicode value (the empty text included).
bool dev_backend_requested();

// Starts setup_thread_main(app) on a detached thread; an error text when it cannot start.
using SetupThreadStarter = std::function<std::expected<void, std::string>(fw::AppHandle app)>;
std::expected<void, std::string> start_setup_thread(fw::AppHandle app);

// What on_setup does with its clone of the handle; a starter failure is fatal.
void begin_setup(fw::AppHandle app, const SetupThreadStarter& starter = start_setup_thread);

std::expected<void, std::string> on_setup(fw::App& app);

}  // namespace app
