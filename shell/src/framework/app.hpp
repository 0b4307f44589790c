#pragma once
// The application: built by fw::Builder from an HostConfig, then run until its window closes.

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/app_handle.hpp"
#include "framework/command_handler.hpp"
#include "framework/host_config.hpp"
#include "framework/plugin.hpp"
#include "framework/run_event.hpp"
#include "framework/state_registry.hpp"

namespace fw {

class App;
class Runtime;

// Runs once on the main thread after the window is created; an error ends the process.
using SetupHook = std::function<std::expected<void, std::string>(App& app)>;

class App {
  public:
    explicit App(std::shared_ptr<Runtime> runtime);
    AppHandle handle() const;
    // Runs the event loop on the main thread; the process ends when the loop ends.
    [[noreturn]] void run(RunEventCallback on_event);

  private:
    std::shared_ptr<Runtime> runtime_;
};

class Builder {
  public:
    Builder();

    // Each registration is made once: a second plugin of one family, a second T under
    // management, a second dispatcher or setup hook is refused, and build() then fails with
    // the first such refusal instead of silently keeping one of the two.
    Builder& plugin(std::shared_ptr<Plugin> plugin);
    // Puts a T under management now.
    template <class T, class... Args>
    Builder& manage(Args&&... args) {
        if (!states_->manage<T>(std::forward<Args>(args)...))
            refuse(std::string("a state of type ") + typeid(T).name() + " is managed twice");
        return *this;
    }
    // In place of the default dispatcher, which handles nothing.
    Builder& invoke_handler(CommandDispatcher dispatcher);
    // In place of the default setup hook, which does nothing.
    Builder& setup(SetupHook hook);

    // Checks the registrations and the context, then opens the connection to the window system;
    // the error says why not.
    std::expected<App, std::string> build(HostConfig context);

  private:
    void refuse(std::string why);

    std::vector<std::shared_ptr<Plugin>> plugins_;
    std::shared_ptr<StateRegistry> states_;
    CommandDispatcher dispatcher_;
    SetupHook setup_;
    std::string refused_;  // the first registration that was refused; empty: none
};

}  // namespace fw
