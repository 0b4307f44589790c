/*
 * Dispatches one framework command that already passed the grant check, by its full name. Event
 * listen and unlisten go to EventListeners, the maximize toggle and the file chooser go to
 * WindowControl, and any other name is looked up in a table of read-only queries answered from
 * AppInfo and a window snapshot taken for that query. Every answer handed to resolve is JSON text,
 * and names found nowhere are rejected with not_supported.
 */
#include "plugins/framework_commands.hpp"

#include <map>
#include <nlohmann/json.hpp>

namespace fw {

using nlohmann::json;

namespace {

// Gives a JSON string literal with quotes and escapes, so a title holding a quotation mark comes
// back escaped. Non-ASCII stays UTF-8, and invalid UTF-8 bytes are replaced instead of throwing.
std::string text(std::string_view value) {
    return json(value).dump(-1, ' ', false, json::error_handler_t::replace);
}
std::string size_json(PixelSize size) {
    return json{{"width", size.width}, {"height", size.height}}.dump();
}
std::string position_json(PixelPosition position) {
    return json{{"x", position.x}, {"y", position.y}}.dump();
}
std::string boolean(bool value) {
    return value ? "true" : "false";
}

// Read-only queries answered from the app's description and a snapshot of the window.
std::optional<std::string> answer_query(std::string_view command, const AppInfo& app,
                                        const WindowSnapshot& w) {
    using Answer = std::function<std::string()>;
    // The map is built afresh on each call, and only the matched entry runs. Its lambdas hold
    // references to app and w, which outlive the map.
    const std::map<std::string_view, Answer> queries{
        {"plugin:app|name", [&] { return text(app.name); }},
        {"plugin:app|version", [&] { return text(app.version); }},
        {"plugin:app|identifier", [&] { return text(app.identifier); }},
        {"plugin:app|supports_multiple_windows", [] { return boolean(false); }},
        {"plugin:window|get_all_windows", [&] { return json::array({w.label}).dump(); }},
        {"plugin:window|title", [&] { return text(w.title); }},
        {"plugin:window|inner_size", [&] { return size_json(w.inner_size); }},
        {"plugin:window|outer_size", [&] { return size_json(w.outer_size); }},
        {"plugin:window|inner_position", [&] { return position_json(w.inner_position); }},
        {"plugin:window|outer_position", [&] { return position_json(w.outer_position); }},
        {"plugin:window|scale_factor", [&] { return json(w.scale_factor).dump(); }},
        {"plugin:window|is_maximized", [&] { return boolean(w.maximized); }},
        {"plugin:window|is_minimized", [&] { return boolean(w.minimized); }},
        {"plugin:window|is_fullscreen", [&] { return boolean(w.fullscreen); }},
        {"plugin:window|is_focused", [&] { return boolean(w.focused); }},
        {"plugin:window|is_visible", [&] { return boolean(w.visible); }},
        {"plugin:window|is_decorated", [&] { return boolean(w.decorated); }},
        {"plugin:window|is_resizable", [&] { return boolean(w.resizable); }},
        {"plugin:window|is_maximizable", [&] { return boolean(w.maximizable); }},
        {"plugin:window|is_minimizable", [&] { return boolean(w.minimizable); }},
        {"plugin:window|is_closable", [&] { return boolean(w.closable); }},
        {"plugin:window|is_always_on_top", [&] { return boolean(w.always_on_top); }},
        {"plugin:window|is_enabled", [&] { return boolean(w.enabled); }},
        {"plugin:window|theme", [&] { return w.theme.empty() ? "null" : text(w.theme); }},
        {"plugin:webview|get_all_webviews",
         [&] {
             // One web view, labelled like its window, in a one-element array.
             return json::array({{{"windowLabel", w.label}, {"label", w.label}}}).dump();
         }},
        // The web view fills the window's content area.
        {"plugin:webview|webview_size", [&] { return size_json(w.inner_size); }},
        {"plugin:webview|webview_position",
         [&] {
             return position_json({0, 0});
         }},
    };
    // Exact, case-sensitive match on the whole name, family prefix included.
    auto it = queries.find(command);
    if (it == queries.end())
        return std::nullopt;
    return it->second();
}

}  // namespace

void handle_framework_command(CommandCall& call, const AppInfo& app, EventListeners& listeners,
                              WindowControl& window) {
    const std::string& name = call.name();
    if (name == "plugin:event|listen") {
        auto args = parse_listen_args(call.args_json());
        // A malformed argument object rejects with the parser's error text and ends here.
        if (!args)
            return call.reject(args.error());
        // The new listener's id, bound to the calling window's label, is answered as a JSON
        // number.
        call.resolve(std::to_string(
            listeners.listen(args->event, call.origin().window_label, args->handler)));
    } else if (name == "plugin:event|unlisten") {
        auto args = parse_unlisten_args(call.args_json());
        if (!args)
            return call.reject(args.error());
        listeners.unlisten(args->event, args->event_id);  // ending an ended one is fine
        call.resolve("null");
    } else if (name == "plugin:window|internal_toggle_maximize") {
        window.toggle_maximize();
        call.resolve("null");
    } else if (name == "plugin:dialog|open") {
        auto options = parse_open_dialog_args(call.args_json());
        if (!options)
            return call.reject(options.error());
        // The chooser may answer after this function returns, so the callback captures the call
        // and the parsed options by value.
        window.open_dialog(*options, [call, options = *options](auto chosen) mutable {
            call.resolve(open_dialog_result_json(options, chosen));
        });
    } else if (auto answer = answer_query(name, app, window.snapshot())) {
        call.resolve(std::move(*answer));
    } else {
        call.reject(not_supported(name));
    }
}

}  // namespace fw
