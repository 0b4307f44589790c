#include "app/run.hpp"

#include <memory>
#include <string>

#include "app/app_state.hpp"
#include "app/context_thread.hpp"
#include "app/minimal_context.hpp"
#include "app/on_run_event.hpp"
#include "app/on_setup.hpp"
#include "framework/app.hpp"
#include "framework/fatal.hpp"
#include "status/dispatch_command.hpp"

void run() {
    fw::mark_main_thread();

    fw::Builder builder;
    // The file-dialog plugin is registered here once it exists.
    builder.manage<AppState>();
    builder.invoke_handler(dispatch_command);
    builder.setup(on_setup);

    fw::AppContext context = create_app_context(build_minimal_context);

    auto app = builder.build(std::move(context));
    if (!app)
        fw::fatal(std::string(start_failure_prefix) + app.error());
    app->run(on_run_event);
}
