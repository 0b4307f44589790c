#pragma once
// Answers a request path of the asset origin from an AssetTable: lookup, decompression and
// the content type. Nothing here knows about the web view.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_table.hpp"

namespace fotivela {

struct ServedAsset {
    std::string key;  // the table key that answered, e.g. "/index.html"
    std::string content_type;
    std::vector<unsigned char> body;
};

// The table key for a request path: query and fragment dropped, "/" means "/index.html".
std::string asset_key_for_path(std::string_view request_path);

// The content type sent for a key, chosen by its extension.
std::string content_type_for(std::string_view key);

// The uncompressed bytes of an entry, or an error text when the stored data is damaged.
std::expected<std::vector<unsigned char>, std::string> decompress(const AssetEntry& entry);

// The asset for a request path; std::nullopt when the table has no such entry (answered 404).
// A damaged entry is an error.
std::expected<std::optional<ServedAsset>, std::string> serve_asset(const AssetTable& table,
                                                                   std::string_view request_path);

}  // namespace fotivela
