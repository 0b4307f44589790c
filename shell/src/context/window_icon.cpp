#include "context/window_icon.hpp"

#include <algorithm>
#include <array>

namespace fotivela {

namespace {

// A PNG starts with its signature and the IHDR chunk, which holds width and height.
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::optional<std::pair<int, int>> png_size(std::span<const unsigned char> png) {
    if (png.size() < 24 || !std::equal(kPngSignature.begin(), kPngSignature.end(), png.begin())) {
        return std::nullopt;
    }
    if (!std::equal(png.begin() + 12, png.begin() + 16, "IHDR"))
        return std::nullopt;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
               (std::uint32_t{png[at + 2]} << 8) | std::uint32_t{png[at + 3]};
    };
    std::uint32_t width = be32(16), height = be32(20);
    if (width == 0 || height == 0 || width > 4096 || height > 4096)
        return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

int system_icon_size() {
    // GTK has no system-wide window icon size (the window manager scales what it gets), so
    // there is nothing to ask and the default size applies.
    return 0;
}

std::optional<WindowIcon> pick_window_icon(std::span<const IconImage> images, int size) {
    std::optional<WindowIcon> best;
    for (const IconImage& image : images) {
        auto dimensions = png_size(image.png);
        if (!dimensions)
            continue;
        auto [width, height] = *dimensions;
        bool better = !best || (best->width < size ? width > best->width
                                                   : width >= size && width < best->width);
        if (better)
            best = WindowIcon{width, height, {image.png.begin(), image.png.end()}};
    }
    return best;
}

std::optional<WindowIcon> load_default_window_icon() {
    int size = system_icon_size();
    if (size <= 0)
        size = 32;
    return pick_window_icon(application_icon_images(), size);
}

}  // namespace fotivela
