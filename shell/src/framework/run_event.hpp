#pragma once
// What the event loop reports to the application's run-event callback, on the main thread.

#include <functional>
#include <string>

#include "framework/app_handle.hpp"

namespace fw {

struct RunEvent {
    enum class Kind {
        ready,           // the window is created and the setup hook has run
        window_event,    // see `window`
        exit_requested,  // the last window is closing; prevent_exit() keeps the loop running
        exit,            // the event loop has ended; the process ends after the callback
    };
    enum class WindowEventKind { none, close_requested, destroyed, page_loaded };

    Kind kind;
    std::string window_label;
    WindowEventKind window = WindowEventKind::none;

    void prevent_exit() { exit_prevented = true; }
    bool exit_prevented = false;
};

using RunEventCallback = std::function<void(const AppHandle& app, RunEvent& event)>;

}  // namespace fw
