#pragma once
// A top-level window built from its configuration, holding one web view.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <vector>

#include "framework/host_config.hpp"

namespace fw::gtk {

// Not shown yet; the size is the inner (content) size, the minimum applies to it as well.
// `icon_png` is the default window icon (empty: none).
GtkWindow* create_window(const WindowOptions& config, WebKitWebView* view,
                         const std::vector<unsigned char>& icon_png = {});

}  // namespace fw::gtk
