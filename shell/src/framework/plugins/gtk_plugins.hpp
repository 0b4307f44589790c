#pragma once
// The GTK side of the framework commands and of file drops. Only the GTK host includes this.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/plugins/dropped_files.hpp"
#include "framework/window_control.hpp"

namespace fw {

// Sends one framework event (name, JSON payload) to the page.
using EmitToPage = std::function<void(std::string_view event, const std::string& payload_json)>;

// Turns files dragged onto `view` from outside the application into the four drag events.
// Drags that start inside the page stay with the web view. Every drop's paths are remembered in
// `dropped` before the page gets them.
void attach_file_drops(WebKitWebView* view, EmitToPage emit, std::shared_ptr<DroppedFiles> dropped);

// Shows GTK's native file chooser over `parent`; `done` gets the chosen paths, or none.
void open_native_file_chooser(GtkWindow* parent, const OpenDialogOptions& options,
                              WindowControl::DialogDone done);

// A GTK window as the framework commands see it.
class GtkWindowControl final : public WindowControl {
  public:
    GtkWindowControl(GtkWindow* window, std::string label)
        : window_(window), label_(std::move(label)) {}
    WindowSnapshot snapshot() const override;
    void toggle_maximize() override;
    void open_dialog(const OpenDialogOptions& options, DialogDone done) override;

  private:
    GtkWindow* window_;
    std::string label_;
};

}  // namespace fw
