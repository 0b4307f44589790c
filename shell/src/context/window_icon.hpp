#pragma once
// The program's own application icon, compiled in from icons/ as PNG images of several sizes.

#include <optional>
#include <span>

#include "context/app_context.hpp"

namespace fotivela {

// One compiled-in PNG image (generated from icons/ at build time).
struct IconImage {
    std::span<const unsigned char> png;
};
std::span<const IconImage> application_icon_images();

// The width and height the system uses for window icons; not positive when it has none.
int system_icon_size();

// The image among `images` that fits `size` best (the smallest not below it, else the largest),
// read as a PNG; none when there is no readable image.
std::optional<WindowIcon> pick_window_icon(std::span<const IconImage> images, int size);

// The default window icon: the application icon at the system's icon size (32 when the system
// reports none); none when it cannot be loaded.
std::optional<WindowIcon> load_default_window_icon();

}  // namespace fotivela
