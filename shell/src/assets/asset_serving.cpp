/*
 * Maps a request path to a table key, looks the key up, Brotli-decodes the stored bytes and picks
 * a content type from the extension. serve_asset chains these steps: an absent key gives an empty
 * optional, while a decode failure or a length mismatch is an error that names the key.
 */
#include "assets/asset_serving.hpp"

#include <brotli/decode.h>

#include <array>
#include <utility>

namespace fotivela {

std::string asset_key_for_path(std::string_view request_path) {
    // The path is cut at the first ? or #: "/a.js?v=2" becomes "/a.js", and "?x" alone becomes
    // empty and so maps to the index page.
    std::string_view path = request_path.substr(0, request_path.find_first_of("?#"));
    if (path.empty() || path == "/")
        return "/index.html";
    std::string key;
    // A path without a leading slash gets one, so "app.js" and "/app.js" find the same entry.
    if (path.front() != '/')
        key += '/';
    key += path;
    return key;
}

std::string content_type_for(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> types{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".woff2", "font/woff2"},
        {".txt", "text/plain; charset=utf-8"},
        {".webp", "image/webp"},
    }};
    // Only the last path segment is searched for a dot, so "/v1.2/file" yields no extension and
    // falls back to octet-stream.
    std::string_view name =
        key.substr(key.rfind('/') == std::string_view::npos ? 0 : key.rfind('/'));
    auto dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        std::string_view ext = name.substr(dot);
        for (const auto& [known, type] : types) {
            if (ext == known)
                return std::string(type);
        }
    }
    return "application/octet-stream";
}

std::expected<std::vector<unsigned char>, std::string> decompress(const AssetEntry& entry) {
    // One spare byte: a stream longer than recorded then fails instead of fitting exactly.
    std::vector<unsigned char> out(entry.size + 1);
    // Passed in as the buffer capacity; on return it holds the number of bytes the decoder
    // actually wrote.
    std::size_t decoded = out.size();
    BrotliDecoderResult result = BrotliDecoderDecompress(
        entry.compressed.size(), entry.compressed.data(), &decoded, out.data());
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) {
        return std::unexpected("damaged asset data (Brotli stream does not decode to " +
                               std::to_string(entry.size) + " bytes)");
    }
    out.resize(decoded);
    return out;
}

std::expected<std::optional<ServedAsset>, std::string> serve_asset(const AssetTable& table,
                                                                   std::string_view request_path) {
    std::string key = asset_key_for_path(request_path);
    auto it = table.entries.find(key);
    if (it == table.entries.end())
        return std::optional<ServedAsset>{};
    auto body = decompress(it->second);
    if (!body)
        return std::unexpected(key + ": " + body.error());
    return ServedAsset{.key = key, .content_type = content_type_for(key), .body = std::move(*body)};
}

}  // namespace fotivela
