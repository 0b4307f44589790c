/*
 * Collects an application's plugins, managed state, command dispatcher and setup hook in Builder,
 * keeping only the first refused registration, and turns them into a running App in build(). build
 * checks that refusal and the host configuration, then puts the event plugin first and the
 * built-in families last in the plugin list. It wraps that list in a command router and hands
 * everything to make_runtime. App then only forwards to the runtime it shares.
 */
#include "framework/app.hpp"

#include <algorithm>
#include <cstdlib>

#include "framework/event_plugin.hpp"
#include "framework/plugins/builtin_plugins.hpp"
#include "framework/runtime.hpp"

namespace fw {

App::App(std::shared_ptr<Runtime> runtime) : runtime_(std::move(runtime)) {}

AppHandle App::handle() const {
    return runtime_->handle();
}

void App::run(RunEventCallback on_event) {
    runtime_->run(*this, std::move(on_event));
    std::abort();  // Runtime::run ends the process itself
}

Builder::Builder() : states_(std::make_shared<StateRegistry>()) {}

// Later refusals are dropped, so build() reports the first mistake made.
void Builder::refuse(std::string why) {
    if (refused_.empty())
        refused_ = std::move(why);
}

Builder& Builder::plugin(std::shared_ptr<Plugin> plugin) {
    // Duplicates are checked only among plugins registered here, not against the event plugin or
    // the built-ins that build() adds.
    const std::string family = plugin->family();
    if (std::ranges::any_of(plugins_, [&](const auto& p) { return p->family() == family; }))
        refuse("the plugin family " + family + " is registered twice");
    else
        plugins_.push_back(std::move(plugin));
    return *this;
}

Builder& Builder::invoke_handler(CommandDispatcher dispatcher) {
    if (dispatcher_)
        refuse("the command dispatcher is installed twice");
    else
        dispatcher_ = std::move(dispatcher);
    return *this;
}

Builder& Builder::setup(SetupHook hook) {
    if (setup_)
        refuse("the setup hook is installed twice");
    else
        setup_ = std::move(hook);
    return *this;
}

std::expected<App, std::string> Builder::build(HostConfig context) {
    if (!refused_.empty())
        return std::unexpected(refused_);
    // Zero windows and two or more windows are both rejected, with the count in the error text.
    if (context.windows.size() != 1) {
        return std::unexpected("the context must configure exactly one window, not " +
                               std::to_string(context.windows.size()));
    }
    if (!context.assets)
        return std::unexpected(std::string("the context has no assets"));

    auto listeners = std::make_shared<EventListeners>();
    std::vector<std::shared_ptr<Plugin>> plugins = plugins_;
    // The router asks plugins in list order, so the event plugin is asked before any registered
    // plugin of its family.
    plugins.insert(plugins.begin(), std::make_shared<EventPlugin>(listeners));
    auto dropped_files = std::make_shared<DroppedFiles>();
    // The built-in families answer every command of their family, so they come last.
    for (auto& builtin : builtin_plugins({context.product_name, context.version, context.identifier,
                                          context.app_data_dir, dropped_files}))
        plugins.push_back(std::move(builtin));
    auto router =
        std::make_shared<const CommandRouter>(plugins, dispatcher_, context.allow_command);
    auto runtime = make_runtime({
        .context = std::move(context),
        .states = states_,
        .plugins = std::move(plugins),
        .listeners = std::move(listeners),
        .router = std::move(router),
        .setup = setup_,
        .dropped_files = dropped_files,
    });
    if (!runtime)
        return std::unexpected(runtime.error());
    App app(*runtime);
    // Only plugins passed to plugin() get setup called, after the runtime exists so that their
    // handle reaches it; the event plugin and built-ins are not set up here.
    for (const auto& plugin : plugins_)
        plugin->setup(app.handle());
    return app;
}

}  // namespace fw
