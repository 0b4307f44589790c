#pragma once
// The compiled-in record the shell hands to the desktop framework: configuration, package
// information, default window icon, command grants and the embedded assets. Built once per
// start by build_app_context and only read afterwards.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_table.hpp"
#include "context/grants.hpp"
#include "fotivela_version.hpp"

namespace fotivela {

struct LogicalSize {
    double width = 0;
    double height = 0;
    bool operator==(const LogicalSize&) const = default;
};

enum class TitleBarStyle { visible, transparent, overlay };

// One window of the configuration. Fields not set here keep the framework's defaults, written
// out because other parts of the program rely on them.
struct WindowConfig {
    std::string label{};
    std::string start_page{};  // a key of the asset table without its leading "/"
    std::string title{};
    LogicalSize inner_size{};
    std::optional<LogicalSize> min_inner_size{};
    std::optional<LogicalSize> max_inner_size{};
    // Kept as configured; it acts only where the system supports an overlaid title bar, so on
    // Linux (as on Windows) the window has the ordinary system title bar.
    TitleBarStyle title_bar_style = TitleBarStyle::visible;
    bool hidden_title = false;
    bool create = true;
    bool visible = true;
    bool focus = true;
    bool decorations = true;
    bool shadow = true;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    std::optional<std::pair<double, double>> position{};  // none: the system places the window
    bool center = false;
    bool fullscreen = false;
    bool maximized = false;
    bool transparent = false;
    bool always_on_top = false;
    bool drag_drop_enabled = true;
};

struct DevAddress {
    std::string scheme{};
    std::string host{};
    std::uint16_t port = 0;
    std::string path{};
    std::string url() const;
};

struct AppConfig {
    std::string product_name{};
    std::string version{};
    std::string identifier{};
    std::vector<WindowConfig> windows{};
    std::string content_security_policy{};
    DevAddress dev_address{};
    std::string frontend_dist{};
    std::vector<std::string> bundle_icons{};
    std::map<std::string, std::string> plugins{};  // plugin name → its configuration (JSON)
    bool inject_global_api = false;                // the page imports the page-side modules instead
};

struct SemVer {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre{};
    std::string build{};
    bool operator==(const SemVer&) const = default;
};

struct PackageInfo {
    std::string name{};
    SemVer version{};
    std::string authors{};
    std::string description{};
    std::string package_name{};
};

// The application icon as stored in the program: a PNG image of the given pixel size.
struct WindowIcon {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> png{};
};

struct AppContext {
    AppConfig config{};
    PackageInfo package{};
    std::optional<WindowIcon> default_window_icon{};
    GrantTable grants{};  // per command; every grant names the window pattern "main"
    AssetTable assets{};

    const WindowConfig* window(std::string_view label) const;
};

AppContext build_app_context(AssetTable assets);

// The body of the context-creation thread: builds the context from the asset table.
AppContext context_thread_main(AssetTable assets);

// "1.4.0" → {1, 4, 0}; also accepts a pre-release ("-rc.1") and build ("+abc") part.
std::optional<SemVer> parse_semver(std::string_view text);

}  // namespace fotivela
