#pragma once
// What a web-view backend provides to the engine-neutral framework. Built by the backend's
// make_runtime (gtk_runtime.cpp on Linux); used only inside the framework.

#include <expected>
#include <memory>
#include <string>

#include "framework/app.hpp"
#include "framework/command_router.hpp"
#include "framework/event_listeners.hpp"
#include "framework/plugins/dropped_files.hpp"

namespace fw {

struct RuntimeParts {
    HostConfig context;
    std::shared_ptr<StateRegistry> states;
    std::vector<std::shared_ptr<Plugin>> plugins;
    std::shared_ptr<EventListeners> listeners;
    std::shared_ptr<const CommandRouter> router;
    SetupHook setup;
    std::shared_ptr<DroppedFiles> dropped_files;  // filled by the window's file drops
};

class Runtime {
  public:
    virtual ~Runtime() = default;
    virtual AppHandle handle() = 0;
    [[noreturn]] virtual void run(App& app, RunEventCallback on_event) = 0;
};

// Fails with the window system's own description when it cannot be reached.
std::expected<std::shared_ptr<Runtime>, std::string> make_runtime(RuntimeParts parts);

}  // namespace fw
