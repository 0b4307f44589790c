#pragma once
// What the framework's window commands see of a window, engine-neutral: a snapshot for the
// read-only queries, the maximize toggle and the native file chooser. The GTK host implements it
// (plugins/gtk_window_control.cpp) and hands it to every plugin once the window exists.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {

struct PixelSize {
    int width = 0;
    int height = 0;
};
struct PixelPosition {
    int x = 0;
    int y = 0;
};

// The window at the moment of a query, in physical pixels.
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

struct DialogFilter {
    std::string name;
    std::vector<std::string> extensions;  // without dot, e.g. "lrcat"
};

struct OpenDialogOptions {
    bool directory = false;
    bool multiple = false;
    std::optional<std::string> title{};
    std::vector<DialogFilter> filters{};
};

class WindowControl {
  public:
    using DialogDone = std::function<void(std::optional<std::vector<std::string>> chosen)>;
    virtual ~WindowControl() = default;
    virtual WindowSnapshot snapshot() const = 0;
    virtual void toggle_maximize() = 0;
    // Shows the chooser over the window; `done` is called once, on the main thread, with the
    // chosen paths, or with none when the chooser was cancelled.
    virtual void open_dialog(const OpenDialogOptions& options, DialogDone done) = 0;
};

}  // namespace fw
