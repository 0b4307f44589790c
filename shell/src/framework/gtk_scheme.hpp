#pragma once
// Serves the application's assets under fotivela://localhost/ with the content-security policy.

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "framework/host_config.hpp"

namespace fw::gtk {

inline constexpr const char* kAssetScheme = "fotivela";
inline constexpr const char* kAssetOrigin = "fotivela://localhost";

void register_asset_scheme(WebKitWebContext* context, std::shared_ptr<const AssetProvider> assets,
                           std::string content_security_policy);

// True for an address of our own asset origin.
bool is_asset_url(const char* url);

}  // namespace fw::gtk
