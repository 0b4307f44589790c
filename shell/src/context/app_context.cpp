/*
 * Builds the application context from the main window, the configured policy, fixed addresses and
 * icon paths, package data, the default icon, the grants and the given asset table. A compiled-in
 * value that fails its check ends the process through fw::fatal instead of yielding a partial
 * context. Version texts are parsed strictly by parse_semver and parse_number.
 */
#include "context/app_context.hpp"

#include <charconv>

#include "context/csp.hpp"
#include "context/window_icon.hpp"
#include "framework/fatal.hpp"

namespace fotivela {

namespace {

constexpr std::string_view kProductName = "Fotivela";
constexpr std::string_view kIdentifier = "ch.fotivela.desktop";
constexpr std::string_view kDescription = "Fotivela – lokale AI-Foto-Workflow-App";

WindowConfig main_window() {
    return WindowConfig{
        .label = "main",
        .start_page = "index.html",
        .title = std::string(kProductName),
        .inner_size = {1480, 940},
        .min_inner_size = LogicalSize{1100, 700},
        .title_bar_style = TitleBarStyle::overlay,
        .hidden_title = true,
    };
}

// A value that is compiled in and cannot fail to parse; a failure is a broken build.
template <class T>
T compiled_in(std::optional<T> value, std::string_view what) {
    if (!value)
        fw::fatal("application context: invalid " + std::string(what));
    return *value;
}

std::optional<std::uint64_t> parse_number(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so the end check rejects "1a". A value beyond the
    // 64-bit range fails with an error code, and "+1" or "-1" is not accepted for an unsigned
    // type.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    // Leading zeros are refused, as semantic versioning requires: "01" fails while "0" passes.
    if (text.size() > 1 && text.front() == '0')
        return std::nullopt;
    return value;
}

}  // namespace

std::string DevAddress::url() const {
    return scheme + "://" + host + ":" + std::to_string(port) + path;
}

const WindowConfig* AppContext::window(std::string_view label) const {
    for (const auto& window : config.windows) {
        if (window.label == label)
            return &window;
    }
    return nullptr;
}

std::optional<SemVer> parse_semver(std::string_view text) {
    SemVer version;
    // Build metadata is split off first, since it may contain a dash itself: "1.0.0+a-b" keeps
    // build "a-b" and leaves no pre-release.
    if (auto plus = text.find('+'); plus != std::string_view::npos) {
        version.build = std::string(text.substr(plus + 1));
        if (version.build.empty())
            return std::nullopt;
        text = text.substr(0, plus);
    }
    if (auto dash = text.find('-'); dash != std::string_view::npos) {
        version.pre = std::string(text.substr(dash + 1));
        if (version.pre.empty())
            return std::nullopt;
        text = text.substr(0, dash);
    }
    std::uint64_t* parts[] = {&version.major, &version.minor, &version.patch};
    for (int i = 0; i < 3; ++i) {
        std::size_t dot = text.find('.');
        if ((i < 2) == (dot == std::string_view::npos))
            return std::nullopt;
        auto number = parse_number(text.substr(0, dot));
        if (!number)
            return std::nullopt;
        *parts[i] = *number;
        // At the third part the dot is npos, so the text is cleared instead of sliced.
        text = i < 2 ? text.substr(dot + 1) : std::string_view{};
    }
    return version;
}

AppContext build_app_context(AssetTable assets) {
    WindowConfig window = main_window();
    // The window's label is checked against the pattern "main" that every grant names; a mismatch
    // ends the process.
    if (!label_matches("main", window.label))
        fw::fatal("application context: window pattern");
    AppContext context{
        .config =
            {
                .product_name = std::string(kProductName),
                .version = std::string(kAppVersion),
                .identifier = std::string(kIdentifier),
                .windows = {std::move(window)},
                .content_security_policy = content_security_policy(),
                .dev_address = {.scheme = "http", .host = "127.0.0.1", .port = 1420, .path = "/"},
                .frontend_dist = "../dist",
                .bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                 "icons/icon.icns", "icons/icon.png", "icons/icon.ico"},
                .plugins = {},
                .inject_global_api = false,
            },
        .package =
            {
                .name = std::string(kProductName),
                .version = compiled_in(parse_semver(kAppVersion), "version"),
                .authors = "",
                .description = std::string(kDescription),
                .package_name = "fotivela",
            },
        .default_window_icon = load_default_window_icon(),
        .grants = main_window_capability(),
        .assets = std::move(assets),
    };
    return context;
}

AppContext context_thread_main(AssetTable assets) {
    return build_app_context(std::move(assets));
}

}  // namespace fotivela
