#pragma once
// The framework's own commands ("plugin:<family>|<command>") behind the grant check: the event
// channel, the dialog chooser, the maximize toggle and the read-only queries. Whatever is
// granted but not built here is answered "not supported".

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/command.hpp"
#include "plugins/dialog_options.hpp"
#include "plugins/event_listeners.hpp"

namespace fw {

struct AppInfo {
    std::string name;
    std::string version;
    std::string identifier;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};
struct PixelPosition {
    int x = 0;
    int y = 0;
};

// What the window looks like at the moment of a query (physical pixels).
struct WindowSnapshot {
    std::string label{};
    std::string title{};
    PixelSize inner_size{};
    PixelSize outer_size{};
    PixelPosition inner_position{};
    PixelPosition outer_position{};
    double scale_factor = 1.0;
    bool maximized = false;
    bool minimized = false;
    bool fullscreen = false;
    bool focused = false;
    bool visible = false;
    bool decorated = true;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    bool always_on_top = false;
    bool enabled = true;
    std::string theme{};  // "light" or "dark"
};

// The window system side of these commands (the GTK window, or a test double).
class WindowControl {
  public:
    using DialogDone = std::function<void(std::optional<std::vector<std::string>> chosen)>;
    virtual ~WindowControl() = default;
    virtual WindowSnapshot snapshot() const = 0;
    virtual void toggle_maximize() = 0;
    // Shows the chooser; `done` is called once, on the main thread, with the chosen paths or
    // none when cancelled.
    virtual void open_dialog(const OpenDialogOptions& options, DialogDone done) = 0;
};

inline std::string not_supported(std::string_view command) {
    return std::string(command) + " is not supported by this application";
}

// Answers `call` (a framework command that passed the grant check).
void handle_framework_command(CommandCall& call, const AppInfo& app, EventListeners& listeners,
                              WindowControl& window);

}  // namespace fw
