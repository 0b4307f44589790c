/*
 * Converts the application context into the framework's host configuration. The asset table moves
 * into a provider that decompresses an entry on each request and adds the script digests to the
 * page policy. Windows are copied with their sizes rounded to whole pixels, and the grants move
 * into a shared table that the command filter consults.
 */
#include "context/framework_context.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "assets/asset_serving.hpp"
#include "context/csp.hpp"
#include "provision/resource_dir.hpp"
#include "status/data_root.hpp"

namespace fotivela {

namespace {

// Serves the embedded assets: each entry decompressed on request, the policy with the table's
// script digests and the page's own digests (none) as allowed script sources.
class AssetTableProvider final : public fw::AssetProvider {
  public:
    explicit AssetTableProvider(AssetTable table) : table_(std::move(table)) {}

    std::optional<fw::Asset> find(std::string_view path) const override {
        // Each request decodes the entry anew, and nothing is kept between requests.
        auto served = serve_asset(table_, path);
        // A damaged entry is logged to standard error and then answered like a missing one.
        if (!served) {
            std::fprintf(stderr, "assets: %s\n", served.error().c_str());
            return std::nullopt;
        }
        if (!served->has_value())
            return std::nullopt;
        auto& asset = **served;
        // The body bytes are copied into a string for the framework's asset type.
        return fw::Asset{std::string(asset.body.begin(), asset.body.end()),
                         std::move(asset.content_type)};
    }

    std::string content_security_policy(std::string_view path,
                                        std::string_view base_policy) const override {
        static const std::vector<std::string> none;
        // Pages are looked up by the same key as assets, so "/" uses the digests stored for
        // "/index.html", and a page without an entry gets the empty list.
        auto page = table_.page_digests.find(asset_key_for_path(path));
        return served_policy(base_policy, table_.script_digests,
                             page == table_.page_digests.end() ? none : page->second);
    }

  private:
    AssetTable table_;
};

fw::Size logical(LogicalSize size) {
    // Rounds to the nearest pixel with halves going away from zero, so 1480.5 becomes 1481.
    return {static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height))};
}

}  // namespace

fw::HostConfig framework_context(AppContext context) {
    // The data directory is the parent of the absolute data root; like the resource directory, it
    // is computed each time the framework calls the callback.
    fw::HostConfig out{
        .product_name = context.config.product_name,
        .version = context.config.version,
        .identifier = context.config.identifier,
        .windows = {},
        .content_security_policy = context.config.content_security_policy,
        .assets = std::make_shared<AssetTableProvider>(std::move(context.assets)),
        .allow_command = {},
        .window_icon_png = {},
        .app_data_dir =
            [] { return std::filesystem::absolute(status::data_root()).parent_path().string(); },
        .allow_navigation = {},
        .resource_dir = [] { return provision::find_resource_dir_of_running_program(); },
    };
    for (const WindowConfig& window : context.config.windows) {
        out.windows.push_back({
            .label = window.label,
            .title = window.title,
            .inner_size = logical(window.inner_size),
            .min_inner_size = window.min_inner_size
                                  ? std::optional<fw::Size>(logical(*window.min_inner_size))
                                  : std::nullopt,
            .start_page = window.start_page,
            .resizable = window.resizable,
        });
    }
    if (context.default_window_icon)
        out.window_icon_png = std::move(context.default_window_icon->png);
    // Shared ownership keeps the grant table alive as long as any copy of the command filter
    // exists.
    auto grants = std::make_shared<const GrantTable>(std::move(context.grants));
    out.allow_command = [grants](const fw::CallOrigin& origin, std::string_view command) {
        return command_allowed(*grants, command, origin);
    };
    return out;
}

}  // namespace fotivela
