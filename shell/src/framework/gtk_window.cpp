#include "framework/gtk_window.hpp"

namespace fw::gtk {

GtkWindow* create_window(const WindowConfig& config, WebKitWebView* view) {
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window, config.title.c_str());
    gtk_window_set_default_size(window, config.inner_size.width, config.inner_size.height);
    gtk_window_set_resizable(window, config.resizable ? TRUE : FALSE);
    if (config.min_inner_size) {
        GdkGeometry geometry{};
        geometry.min_width = config.min_inner_size->width;
        geometry.min_height = config.min_inner_size->height;
        gtk_window_set_geometry_hints(window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
    }
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    return window;
}

}  // namespace fw::gtk
