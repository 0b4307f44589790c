// Read-only window queries and the maximize toggle on a GtkWindow.

#include "framework/plugins/gtk_plugins.hpp"

namespace fw {

WindowSnapshot GtkWindowControl::snapshot() const {
    // The GdkWindow is null until the widget is realized; the state then stays all clear, so
    // minimized, fullscreen and always_on_top read false.
    GtkWidget* widget = GTK_WIDGET(window_);
    GdkWindow* gdk_window = gtk_widget_get_window(widget);
    GdkWindowState state = gdk_window ? gdk_window_get_state(gdk_window) : GdkWindowState{};
    int scale = gtk_widget_get_scale_factor(widget);

    WindowSnapshot s;
    s.label = label_;
    const char* title = gtk_window_get_title(window_);
    s.title = title ? title : "";
    int width = 0, height = 0;
    // gtk_window_get_size gives logical units; multiplying by the scale factor yields the physical
    // pixels WindowSnapshot holds, so 800×600 at scale 2 becomes 1600×1200.
    gtk_window_get_size(window_, &width, &height);
    s.inner_size = {width * scale, height * scale};
    // Without a GdkWindow the outer size falls back to the inner size and both positions stay at
    // 0,0.
    s.outer_size = s.inner_size;
    if (gdk_window != nullptr) {
        GdkRectangle frame;
        gdk_window_get_frame_extents(gdk_window, &frame);
        s.outer_size = {frame.width * scale, frame.height * scale};
        s.outer_position = {frame.x * scale, frame.y * scale};
        int x = 0, y = 0;
        gdk_window_get_origin(gdk_window, &x, &y);
        s.inner_position = {x * scale, y * scale};
    }
    s.scale_factor = scale;
    s.maximized = gtk_window_is_maximized(window_);
    s.minimized = (state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    s.fullscreen = (state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    s.focused = gtk_window_is_active(window_);
    s.visible = gtk_widget_get_visible(widget);
    s.decorated = gtk_window_get_decorated(window_);
    s.resizable = gtk_window_get_resizable(window_);
    // Maximizing is reported as possible exactly when resizing is; minimizing is reported as
    // possible in every case.
    s.maximizable = s.resizable;
    s.minimizable = true;
    s.closable = gtk_window_get_deletable(window_);
    s.always_on_top = (state & GDK_WINDOW_STATE_ABOVE) != 0;
    s.enabled = gtk_widget_get_sensitive(widget);
    gboolean dark = FALSE;
    // The theme comes from the process-wide GTK setting, not from this window.
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    s.theme = dark ? "dark" : "light";
    return s;
}

void GtkWindowControl::toggle_maximize() {
    if (gtk_window_is_maximized(window_)) {
        gtk_window_unmaximize(window_);
    } else {
        gtk_window_maximize(window_);
    }
}

}  // namespace fw
