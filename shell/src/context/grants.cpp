/*
 * Builds the grant table of the window "main" and checks each page call against it.
 * main_window_capability joins each family name with each of its commands into a framework command
 * key, and gives every key one local grant for the window pattern "main". command_allowed refuses
 * pages not served from the application's assets and lets through any name without the "plugin:"
 * prefix. For the rest it looks the full name up and asks label_matches whether some local grant's
 * window pattern fits the caller's window label.
 */
#include "context/grants.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace fotivela {

namespace {

// One plugin family: its name as written between the prefix and the '|', and a view onto one of
// the constexpr command arrays below, which outlive it.
struct Family {
    std::string_view name;
    std::span<const std::string_view> commands;
};

constexpr auto kApp = std::to_array<std::string_view>(
    {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
     "supports_multiple_windows", "version", "framework_version"});
constexpr auto kDialog = std::to_array<std::string_view>({"message", "open", "save"});
constexpr auto kEvent = std::to_array<std::string_view>({"emit", "emit_to", "listen", "unlisten"});
constexpr auto kImage =
    std::to_array<std::string_view>({"from_bytes", "from_path", "new", "rgba", "size"});
constexpr auto kMenu = std::to_array<std::string_view>({"append",
                                                        "create_default",
                                                        "get",
                                                        "insert",
                                                        "is_checked",
                                                        "is_enabled",
                                                        "items",
                                                        "new",
                                                        "popup",
                                                        "prepend",
                                                        "remove",
                                                        "remove_at",
                                                        "set_accelerator",
                                                        "set_as_app_menu",
                                                        "set_as_help_menu_for_nsapp",
                                                        "set_as_window_menu",
                                                        "set_as_windows_menu_for_nsapp",
                                                        "set_checked",
                                                        "set_enabled",
                                                        "set_icon",
                                                        "set_text",
                                                        "text"});
constexpr auto kPath =
    std::to_array<std::string_view>({"basename", "dirname", "extname", "is_absolute", "join",
                                     "normalize", "resolve", "resolve_directory"});
constexpr auto kResources = std::to_array<std::string_view>({"close"});
constexpr auto kTray = std::to_array<std::string_view>(
    {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
     "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
     "set_title", "set_tooltip", "set_visible"});
constexpr auto kWebview =
    std::to_array<std::string_view>({"get_all_webviews", "internal_toggle_devtools",
                                     "read_dropped_file", "webview_position", "webview_size"});
constexpr auto kWindow = std::to_array<std::string_view>(
    {"activity_name",      "available_monitors", "current_monitor", "cursor_position",
     "get_all_windows",    "inner_position",     "inner_size",      "internal_toggle_maximize",
     "is_always_on_top",   "is_closable",        "is_decorated",    "is_enabled",
     "is_focused",         "is_fullscreen",      "is_maximizable",  "is_maximized",
     "is_minimizable",     "is_minimized",       "is_resizable",    "is_visible",
     "monitor_from_point", "outer_position",     "outer_size",      "primary_monitor",
     "scale_factor",       "scene_identifier",   "theme",           "title"});

// Every family the main window may call; a command missing from its family's array gets no key in
// the table, so command_allowed refuses it.
constexpr auto kFamilies = std::to_array<Family>({{"app", kApp},
                                                  {"dialog", kDialog},
                                                  {"event", kEvent},
                                                  {"image", kImage},
                                                  {"menu", kMenu},
                                                  {"path", kPath},
                                                  {"resources", kResources},
                                                  {"tray", kTray},
                                                  {"webview", kWebview},
                                                  {"window", kWindow}});

// Shared by the table keys and command_allowed: a name is looked up in the table only when it
// starts with this prefix.
constexpr std::string_view kPluginPrefix = "plugin:";

}  // namespace

GrantTable main_window_capability() {
    const CommandGrant grant{
        .context = ExecutionContext::local, .windows = {"main"}, .webviews = {}};
    GrantTable table;
    for (const Family& family : kFamilies) {
        for (std::string_view command : family.commands) {
            // The key is prefix, family, '|' and command: family "dialog" with command "open"
            // gives "plugin:dialog|open", the form the router splits at its first '|'.
            std::string name =
                std::string(kPluginPrefix) + std::string(family.name) + "|" + std::string(command);
            // operator[] creates the empty list on first use, so each key holds one grant unless
            // it is added to again.
            table[name].push_back(grant);
        }
    }
    // The dialog plugin's default permission set and the window's own list both grant the
    // chooser, so it resolves to two identical grants.
    table["plugin:dialog|open"].push_back(grant);
    return table;
}

bool label_matches(std::string_view pattern, std::string_view label) {
    // Classic glob with '*' only; iterative with one backtrack point.
    std::size_t p = 0, l = 0, star = std::string_view::npos, resume = 0;
    // Walks the label once; after a mismatch past a '*', the star takes one more label character
    // and matching restarts just after it. Tracing "m*n" against "main": 'm' matches, '*' saves
    // star 1 and resume 1, 'n' fails against 'a' and then 'i' as resume moves to 2 and 3, then 'n'
    // matches 'n' and the pattern is used up, giving true.
    while (l < label.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = l;
        } else if (p < pattern.size() && pattern[p] == label[l]) {
            ++p;
            ++l;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            l = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "main*" fits "main"; an empty pattern fits only an
    // empty label.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool command_allowed(const GrantTable& grants, std::string_view command,
                     const fw::CallOrigin& origin) {
    // Remote pages are refused before anything else, including the application's own commands.
    if (!origin.local)
        return false;
    if (!command.starts_with(kPluginPrefix))
        return true;
    // The map's transparent comparator lets the string_view name be looked up without building a
    // std::string.
    auto it = grants.find(command);
    if (it == grants.end())
        return false;
    // A name with several grants passes when any one of them is local and has a window pattern
    // that fits the caller's label; the webviews patterns play no part.
    return std::ranges::any_of(it->second, [&](const CommandGrant& grant) {
        return grant.context == ExecutionContext::local &&
               std::ranges::any_of(grant.windows, [&](const std::string& pattern) {
                   return label_matches(pattern, origin.window_label);
               });
    });
}

}  // namespace fotivela
