/*
 * Wires the shell together in a fixed order: it marks the main thread; registers the plugin, the
 * state, the command handler and the setup hook; builds the context on its own thread; then builds
 * the app and runs its loop with the run-event callback.
 */
#include "app/run.hpp"

#include <memory>
#include <string>

#include "app/context_thread.hpp"
#include "app/on_run_event.hpp"
#include "app/on_setup.hpp"
#include "assets/embedded_assets.hpp"
#include "context/framework_context.hpp"
#include "framework/app.hpp"
#include "framework/fatal.hpp"
#include "framework/plugins/builtin_plugins.hpp"
#include "state/app_state.hpp"
#include "status/dispatch_command.hpp"

namespace app {

void run() {
    fw::mark_main_thread();

    fw::Builder builder;
    builder.plugin(fw::dialog_plugin());
    builder.manage<AppState>();
    builder.invoke_handler(status::dispatch_command);
    builder.setup(on_setup);

    // The asset table is moved into the factory so that the context thread owns it.
    fw::HostConfig context = create_app_context([assets = fotivela::embedded_assets()]() mutable {
        return fotivela::framework_context(fotivela::context_thread_main(std::move(assets)));
    });

    auto app = builder.build(std::move(context));
    if (!app)
        fw::fatal(std::string(kStartFailurePrefix) + app.error());
    app->run(on_run_event);
}

}  // namespace app
