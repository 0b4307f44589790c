/*
 * Provides the framework's built-in command families. builtin_plugins makes one FamilyPlugin per
 * family name, and all of them share one Shared record, so a window handed to any of them through
 * attach_window is seen by all. Their handle answers app facts, the appData folder, dropped files
 * and read-only window queries, and rejects every other command of these families. DialogPlugin
 * handles only dialog open, through the attached window. Window queries render a WindowSnapshot
 * into JSON text, which is what CommandCall::resolve receives.
 */
#include "framework/plugins/builtin_plugins.hpp"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "framework/plugins/dialog_options.hpp"

namespace fw {

using nlohmann::json;

namespace {

// Returns a JSON string literal in compact form; bytes that are not valid UTF-8 are replaced
// instead of making dump throw.
std::string text(std::string_view value) {
    return json(value).dump(-1, ' ', false, json::error_handler_t::replace);
}
std::string size_json(PixelSize size) {
    return json{{"width", size.width}, {"height", size.height}}.dump();
}
std::string position_json(PixelPosition position) {
    return json{{"x", position.x}, {"y", position.y}}.dump();
}
// Gives JSON booleans as text, since every answer passes to resolve as JSON.
std::string boolean(bool value) {
    return value ? "true" : "false";
}

using WindowQuery = std::function<std::string(const WindowSnapshot&)>;

// Keyed by the full command name; the table is built once, on first use, and only read afterwards.
// Each entry renders one snapshot field, for example inner_size {800, 600} as
// {"width":800,"height":600}.
const std::map<std::string_view, WindowQuery>& window_queries() {
    static const std::map<std::string_view, WindowQuery> queries{
        {"plugin:window|get_all_windows", [](auto& w) { return json::array({w.label}).dump(); }},
        {"plugin:window|title", [](auto& w) { return text(w.title); }},
        {"plugin:window|inner_size", [](auto& w) { return size_json(w.inner_size); }},
        {"plugin:window|outer_size", [](auto& w) { return size_json(w.outer_size); }},
        {"plugin:window|inner_position", [](auto& w) { return position_json(w.inner_position); }},
        {"plugin:window|outer_position", [](auto& w) { return position_json(w.outer_position); }},
        {"plugin:window|scale_factor", [](auto& w) { return json(w.scale_factor).dump(); }},
        {"plugin:window|is_maximized", [](auto& w) { return boolean(w.maximized); }},
        {"plugin:window|is_minimized", [](auto& w) { return boolean(w.minimized); }},
        {"plugin:window|is_fullscreen", [](auto& w) { return boolean(w.fullscreen); }},
        {"plugin:window|is_focused", [](auto& w) { return boolean(w.focused); }},
        {"plugin:window|is_visible", [](auto& w) { return boolean(w.visible); }},
        {"plugin:window|is_decorated", [](auto& w) { return boolean(w.decorated); }},
        {"plugin:window|is_resizable", [](auto& w) { return boolean(w.resizable); }},
        {"plugin:window|is_maximizable", [](auto& w) { return boolean(w.maximizable); }},
        {"plugin:window|is_minimizable", [](auto& w) { return boolean(w.minimizable); }},
        {"plugin:window|is_closable", [](auto& w) { return boolean(w.closable); }},
        {"plugin:window|is_always_on_top", [](auto& w) { return boolean(w.always_on_top); }},
        {"plugin:window|is_enabled", [](auto& w) { return boolean(w.enabled); }},
        {"plugin:window|theme", [](auto& w) { return w.theme.empty() ? "null" : text(w.theme); }},
        {"plugin:webview|get_all_webviews",
         [](auto& w) {
             // The single web view shares the window's label, so both fields carry it.
             return json::array({{{"windowLabel", w.label}, {"label", w.label}}}).dump();
         }},
        // The web view fills the window's content area.
        {"plugin:webview|webview_size", [](auto& w) { return size_json(w.inner_size); }},
        {"plugin:webview|webview_position",
         [](auto&) {
             return position_json({0, 0});
         }},
    };
    return queries;
}

// One instance is shared by every FamilyPlugin of a builtin_plugins call; window stays null until
// some family's attach_window runs.
struct Shared {
    AppInfo app;
    std::shared_ptr<WindowControl> window;
};

class FamilyPlugin final : public Plugin {
  public:
    FamilyPlugin(std::string family, std::shared_ptr<Shared> shared)
        : family_(std::move(family)), shared_(std::move(shared)) {}

    std::string family() const override { return family_; }
    void attach_window(std::shared_ptr<WindowControl> window) override {
        shared_->window = std::move(window);
    }
    std::string init_script() const override {
        return family_ == "window" ? drag_region_script() : std::string();
    }

    // Always returns true: a command of these families that no branch knows is still answered,
    // with the not_supported rejection.
    bool handle(std::string_view command, CommandCall& call) override {
        const std::string& name = call.name();
        if (family_ == "app") {
            if (command == "name")
                return call.resolve(text(shared_->app.name)), true;
            if (command == "version")
                return call.resolve(text(shared_->app.version)), true;
            if (command == "identifier")
                return call.resolve(text(shared_->app.identifier)), true;
            // This framework opens exactly one window.
            if (command == "supports_multiple_windows")
                return call.resolve("false"), true;
        }
        if (family_ == "path" && command == "resolve_directory")
            return resolve_directory(call), true;
        if (family_ == "webview" && command == "read_dropped_file")
            return read_dropped_file(call), true;
        // Matched against the full name, not command, because the query table's keys include the
        // family prefix.
        auto query = window_queries().find(name);
        bool window_command =
            query != window_queries().end() || name == "plugin:window|internal_toggle_maximize";
        // Both toggle_maximize and the queries need the window, so a call before attach_window is
        // rejected instead of dereferencing null.
        if (window_command && !shared_->window) {
            call.reject(name + ": the window does not exist yet");
        } else if (name == "plugin:window|internal_toggle_maximize") {
            shared_->window->toggle_maximize();
            call.resolve("null");
        } else if (query != window_queries().end()) {
            call.resolve(query->second(shared_->window->snapshot()));
        } else {
            call.reject(not_supported(name));
        }
        return true;
    }

  private:
    // Only the application-data folder is known here; the page needs it for its log hints.
    void resolve_directory(CommandCall& call) const {
        // Parsing without exceptions gives a discarded value on malformed JSON. is_object then
        // rejects it, as it also rejects a missing directory or one other than appData.
        json args = json::parse(call.args_json(), nullptr, false);
        bool app_data = args.is_object() && args.value("directory", json()) == "appData";
        if (app_data && shared_->app.app_data_dir)
            call.resolve(text(shared_->app.app_data_dir()));
        else
            call.reject(not_supported(call.name()));
    }

    // The bytes of a file dropped on the window, as base64: the page decodes the text itself.
    void read_dropped_file(CommandCall& call) const {
        json args = json::parse(call.args_json(), nullptr, false);
        if (!args.is_object() || !args.contains("path") || !args["path"].is_string()) {
            call.reject("invalid args for " + call.name() + ": path must be a text");
            return;
        }
        // The error texts quote the path, and no path of the file system holds a NUL.
        if (args["path"].get_ref<const std::string&>().find('\0') != std::string::npos) {
            call.reject("invalid args for " + call.name() +
                        ": path must not contain a NUL character");
            return;
        }
        // dropped_files may be null, in which case the command counts as not supported rather than
        // invalid.
        if (!shared_->app.dropped_files) {
            call.reject(not_supported(call.name()));
            return;
        }
        // The file's bytes come back base64-encoded inside a JSON string, and the text of a failed
        // read is passed through as the rejection.
        auto content = shared_->app.dropped_files->read(args["path"].get<std::string>());
        if (content)
            call.resolve(text(base64_encode(*content)));
        else
            call.reject(content.error());
    }

    std::string family_;
    std::shared_ptr<Shared> shared_;
};

// Answers only the open command and returns false for any other, so that command stays unhandled.
class DialogPlugin final : public Plugin {
  public:
    std::string family() const override { return "dialog"; }
    void attach_window(std::shared_ptr<WindowControl> window) override {
        window_ = std::move(window);
    }

    bool handle(std::string_view command, CommandCall& call) override {
        if (command != "open")
            return false;
        auto options = parse_open_dialog_args(call.args_json());
        if (!options) {
            call.reject("invalid args for " + call.name() + ": " + options.error());
        } else if (!window_) {
            call.reject(call.name() + ": the window does not exist yet");
        } else {
            // The callback owns copies of the call and the parsed options, so it can resolve after
            // handle has returned.
            window_->open_dialog(*options, [call, options = *options](auto chosen) mutable {
                call.resolve(open_dialog_result_json(options, chosen));
            });
        }
        return true;
    }

  private:
    std::shared_ptr<WindowControl> window_;
};

}  // namespace

// For example, "plugin:tray|new" gives "plugin:tray|new is not supported by this application".
std::string not_supported(std::string_view command) {
    return std::string(command) + " is not supported by this application";
}

std::vector<std::shared_ptr<Plugin>> builtin_plugins(AppInfo app) {
    auto shared = std::make_shared<Shared>(Shared{std::move(app), nullptr});
    std::vector<std::shared_ptr<Plugin>> plugins;
    // The dialog family here is a FamilyPlugin, which rejects all of its commands; dialog open is
    // served by the separate plugin from dialog_plugin.
    for (const char* family : {"app", "dialog", "event", "image", "menu", "path", "resources",
                               "tray", "webview", "window"}) {
        plugins.push_back(std::make_shared<FamilyPlugin>(family, shared));
    }
    return plugins;
}

std::shared_ptr<Plugin> dialog_plugin() {
    return std::make_shared<DialogPlugin>();
}

// Returned as the window family's init_script. Only the pressed element itself is checked for the
// attribute, so a press on a child of a drag region does not count. preventDefault keeps the press
// from starting a text selection, and detail 2 marks the second press of a double click.
std::string drag_region_script() {
    // Runs before the page's scripts, so the strip works before any page module is loaded. A
    // press that is not the start of a double click asks for dragging; the window's grants
    // refuse it, which is the intended outcome, so the refusal is swallowed.
    return R"JS((() => {
  'use strict';
  const ipc = window.__FOTIVELA_IPC__;
  if (!ipc) return;
  const attribute = 'data-fotivela-drag-region';
  document.addEventListener('mousedown', (event) => {
    const target = event.target;
    if (event.button !== 0 || !(target instanceof Element) || !target.hasAttribute(attribute)) return;
    event.preventDefault();
    const command = event.detail === 2 ? 'plugin:window|internal_toggle_maximize' : 'plugin:window|start_dragging';
    ipc.invoke(command).catch(() => {});
  });
})();
)JS";
}

}  // namespace fw
