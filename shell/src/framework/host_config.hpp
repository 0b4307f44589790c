#pragma once
// What the application hands to the framework when it is built: its names, its one window, the
// content-security policy, the check of page calls against the window's grants and the assets
// served under the framework's own scheme.

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/command_handler.hpp"

namespace fw {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct WindowOptions {
    std::string label = "main";
    std::string title{};
    Size inner_size{800, 600};
    std::optional<Size> min_inner_size{};
    std::string start_page = "index.html";  // a path of the assets
    bool resizable = true;
};

struct Asset {
    std::string body{};  // the bytes as served (already decompressed)
    std::string mime_type{};
};

// The files served under fotivela://localhost/. Called on the main thread.
class AssetProvider {
  public:
    virtual ~AssetProvider() = default;
    // `path` starts with "/" ("/index.html"); nothing when there is no such file.
    virtual std::optional<Asset> find(std::string_view path) const = 0;
    // The policy sent with `path`; the default sends the context's policy unchanged.
    virtual std::string content_security_policy(std::string_view path,
                                                std::string_view base_policy) const {
        (void)path;
        return std::string(base_policy);
    }
};

// Whether a page may call the framework command `command` ("plugin:event|listen"). The
// application's own commands are not checked here.
using GrantCheck = std::function<bool(const CallOrigin& origin, std::string_view command)>;

struct HostConfig {
    std::string product_name{};
    std::string version{};
    std::string identifier{};
    std::vector<WindowOptions> windows{};  // exactly one for now
    std::string content_security_policy{};
    std::shared_ptr<const AssetProvider> assets{};
    GrantCheck allow_command{};                    // empty: every framework command is refused
    std::vector<unsigned char> window_icon_png{};  // the default window icon; empty: none
    std::function<std::string()> app_data_dir{};  // answers plugin:path|resolve_directory "appData"
    // Top-level addresses outside the assets that the window may show (a test's foreign page);
    // such pages never get the injected object. Empty: the window shows only the assets.
    std::function<bool(std::string_view url)> allow_navigation{};
    // The installation's resource folder, or an error text; AppHandle::resource_dir() answers
    // with it. Empty: there is none.
    std::function<std::expected<std::filesystem::path, std::string>()> resource_dir{};
};

}  // namespace fw
