/*
 * Builds a top-level GTK window around an already created web view and returns it unshown: title,
 * default size, resizability and an optional minimum size come from WindowOptions, and the icon
 * comes from PNG bytes.
 */
#include "framework/gtk_window.hpp"

namespace fw::gtk {

namespace {

// The default window icon from its PNG bytes; a damaged image leaves the system's default.
void set_icon(GtkWindow* window, const std::vector<unsigned char>& png) {
    if (png.empty())
        return;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (loader == nullptr)
        return;
    // The loader must be closed before it is released, so the failure branch closes it too. The
    // decoded pixbuf belongs to the loader, and gtk_window_set_icon takes its own reference to it.
    if (gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr) &&
        gdk_pixbuf_loader_close(loader, nullptr)) {
        if (GdkPixbuf* icon = gdk_pixbuf_loader_get_pixbuf(loader))
            gtk_window_set_icon(window, icon);
    } else {
        gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
}

}  // namespace

GtkWindow* create_window(const WindowOptions& config, WebKitWebView* view,
                         const std::vector<unsigned char>& icon_png) {
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window, config.title.c_str());
    gtk_window_set_default_size(window, config.inner_size.width, config.inner_size.height);
    gtk_window_set_resizable(window, config.resizable ? TRUE : FALSE);
    if (config.min_inner_size) {
        GdkGeometry geometry{};
        geometry.min_width = config.min_inner_size->width;
        geometry.min_height = config.min_inner_size->height;
        // With GDK_HINT_MIN_SIZE, GTK reads only min_width and min_height; the other zeroed fields
        // are ignored.
        gtk_window_set_geometry_hints(window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
    }
    set_icon(window, icon_png);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    return window;
}

}  // namespace fw::gtk
