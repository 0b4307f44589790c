#pragma once
// The framework's built-in command families ("plugin:<family>|<command>"): the read-only
// queries of app, window and web view, the maximize toggle, the reading of a dropped file, the
// drag-region handling in the page, and the dialog plugin's chooser. A granted command that nothing
// here builds is answered "not supported". plugin:event|listen and unlisten belong to the
// framework's EventPlugin.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/plugin.hpp"
#include "framework/plugins/dropped_files.hpp"

namespace fw {

struct AppInfo {
    std::string name;
    std::string version;
    std::string identifier;
    // The user's application-data folder, the one the shell's data root lies in; empty: unknown.
    std::function<std::string()> app_data_dir{};
    // The drops delivered to the window, for plugin:webview|read_dropped_file; none: nothing
    // can be read.
    std::shared_ptr<const DroppedFiles> dropped_files{};
};

// One plugin per family: app, event, image, menu, path, resources, tray, webview, window and a
// fallback for dialog. Register them after every other plugin: each answers all of its family.
std::vector<std::shared_ptr<Plugin>> builtin_plugins(AppInfo app);

// plugin:dialog|open on the window's native file chooser.
std::shared_ptr<Plugin> dialog_plugin();

std::string not_supported(std::string_view command);

// The page-side handling of the drag region (data-fotivela-drag-region), injected with the
// window family: a double click toggles maximize, a press asks for window dragging.
std::string drag_region_script();

}  // namespace fw
