#pragma once
// A family of framework commands ("plugin:<family>|<command>") with an optional script that runs
// in every page after the framework's own object is in place.

#include <memory>
#include <string>
#include <string_view>

#include "framework/app_handle.hpp"
#include "framework/command_handler.hpp"
#include "framework/window_control.hpp"

namespace fw {

class Plugin {
  public:
    virtual ~Plugin() = default;
    virtual std::string family() const = 0;
    // Called once when the application is built.
    virtual void setup(const AppHandle& app) { (void)app; }
    // Called on the main thread once the window exists (before its page loads).
    virtual void attach_window(std::shared_ptr<WindowControl> window) { (void)window; }
    // JavaScript injected into every page at document start, after window.__FOTIVELA_IPC__.
    virtual std::string init_script() const { return {}; }
    // Handles `command` (the part after "|"), answering `call` now or later; false when the
    // plugin has no such command. Only called for calls that passed the grant check.
    virtual bool handle(std::string_view command, CommandCall& call) = 0;
};

}  // namespace fw
