/*
 * Tests that build_app_context turns an asset table into the shell's fixed configuration, package
 * data and grants, and that the result has exactly one window, labelled "main", with set size
 * limits and title bar. The asset table is the only input, and it must come back untouched in the
 * context. Further tests cover how the window icon is picked from the application's images, and
 * which version strings parse_semver accepts.
 */
#include "context/app_context.hpp"

#include <gtest/gtest.h>

#include "context/csp.hpp"
#include "context/grants.hpp"
#include "context/window_icon.hpp"

namespace {

using namespace fotivela;

TEST(BuildAppContext, ConfigurationAsTheShellExpects) {
    AssetTable assets;
    assets.script_digests = {"'sha256-x'"};
    AppContext context = build_app_context(std::move(assets));
    EXPECT_EQ(context.config.product_name, "Fotivela");
    EXPECT_EQ(context.config.version, "1.4.0");
    EXPECT_EQ(context.config.identifier, "ch.fotivela.desktop");
    EXPECT_EQ(context.config.content_security_policy, content_security_policy());
    EXPECT_EQ(context.config.dev_address.url(), "http://127.0.0.1:1420/");
    EXPECT_EQ(context.config.frontend_dist, "../dist");
    EXPECT_EQ(
        context.config.bundle_icons,
        (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                  "icons/icon.icns", "icons/icon.png", "icons/icon.ico"}));
    EXPECT_TRUE(context.config.plugins.empty());
    EXPECT_FALSE(context.config.inject_global_api);
    // The same version appears twice: as the text "1.4.0" in the configuration and parsed into the
    // package's SemVer, with empty pre-release and build parts.
    EXPECT_EQ(context.package.version, (SemVer{1, 4, 0, "", ""}));
    EXPECT_EQ(context.package.description, "Fotivela – lokale AI-Foto-Workflow-App");
    EXPECT_EQ(context.package.package_name, "fotivela");
    EXPECT_EQ(context.grants, fotivela::main_window_capability());
    EXPECT_EQ(context.assets.script_digests, std::vector<std::string>{"'sha256-x'"});
}

TEST(BuildAppContext, OneMainWindowWithTheConfiguredProperties) {
    // An empty asset table is enough here, since none of the window's properties depend on the
    // assets.
    AppContext context = build_app_context({});
    ASSERT_EQ(context.config.windows.size(), 1u);
    const WindowConfig* window = context.window("main");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->start_page, "index.html");
    EXPECT_EQ(window->title, "Fotivela");
    EXPECT_EQ(window->inner_size, (LogicalSize{1480, 940}));
    EXPECT_EQ(window->min_inner_size, (LogicalSize{1100, 700}));
    EXPECT_FALSE(window->max_inner_size);
    EXPECT_EQ(window->title_bar_style, TitleBarStyle::overlay);
    EXPECT_TRUE(window->hidden_title);
    EXPECT_TRUE(window->visible && window->focus && window->decorations && window->shadow);
    EXPECT_TRUE(window->resizable && window->maximizable && window->minimizable &&
                window->closable);
    EXPECT_FALSE(window->position || window->center || window->fullscreen || window->maximized ||
                 window->transparent || window->always_on_top);
    EXPECT_TRUE(window->drag_drop_enabled);
    EXPECT_EQ(context.window("other"), nullptr);
}

TEST(DefaultWindowIcon, IsTheApplicationIconAt32Pixels) {
    auto icon = load_default_window_icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
}

TEST(DefaultWindowIcon, PicksTheSmallestImageNotBelowTheSizeAndSkipsUnreadableOnes) {
    // Each pair is a requested size and the width expected back. 33 gets 128 because 32 is below
    // it. 1024 gets 512: no image reaches that size, so the largest one is taken.
    auto all = application_icon_images();  // 32, 128, 256, 512
    for (auto [size, expected] : std::initializer_list<std::pair<int, int>>{
             {16, 32}, {32, 32}, {33, 128}, {200, 256}, {512, 512}, {1024, 512}}) {
        auto icon = pick_window_icon(all, size);
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(icon->width, expected) << size;
    }
    const unsigned char junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    // Bytes that are not a PNG give no icon at all rather than some fallback image, and so does an
    // empty list.
    const IconImage broken[] = {IconImage{junk}};
    EXPECT_FALSE(pick_window_icon(broken, 32));
    EXPECT_FALSE(pick_window_icon({}, 32));
}

TEST(ParseSemver, Cases) {
    EXPECT_EQ(parse_semver("1.4.0"), (SemVer{1, 4, 0, "", ""}));
    EXPECT_EQ(parse_semver("2.0.1-rc.1+abc"), (SemVer{2, 0, 1, "rc.1", "abc"}));
    // A version needs exactly three numeric parts with no leading zero, and a '-' or '+' must be
    // followed by text.
    for (const char* bad : {"", "1.4", "1.4.0.0", "1..0", "01.4.0", "1.4.x", "1.4.0-", "1.4.0+"}) {
        EXPECT_FALSE(parse_semver(bad)) << bad;
    }
}

}  // namespace
