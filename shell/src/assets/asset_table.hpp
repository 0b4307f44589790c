#pragma once
// The web interface compiled into the program: every file of the frontend folder stored
// Brotli-compressed under its path ("/index.html", "/assets/index-….js"), together with the
// script digests that the served policy admits. The tables are generated at build time by
// embed_assets (see tool/) and point at constant data.

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace fotivela {

struct AssetEntry {
    std::span<const unsigned char> compressed;  // Brotli (RFC 7932)
    std::size_t size = 0;                       // bytes after decompression
};

struct AssetTable {
    std::map<std::string, AssetEntry, std::less<>> entries;
    // "'sha256-<Base64>'" of every ".js" entry's uncompressed bytes, ascending.
    std::vector<std::string> script_digests;
    // Digests of inline scripts and styles per page; our pages have none, so every list is empty.
    std::map<std::string, std::vector<std::string>, std::less<>> page_digests;
};

}  // namespace fotivela
