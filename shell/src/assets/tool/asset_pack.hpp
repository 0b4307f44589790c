#pragma once
// Build-time half of the asset pipeline: reads a frontend folder, compresses every file with
// Brotli (quality 11, 22-bit window), computes the script digests and writes the C++ source
// that defines the AssetTable.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fotivela::pack {

struct PackedFile {
    std::string key;  // "/assets/index-….js"
    std::vector<unsigned char> compressed;
    std::size_t size = 0;
};

struct PackedFolder {
    std::vector<PackedFile> files;            // ordered by key
    std::vector<std::string> script_digests;  // ascending
    std::vector<std::string> pages;           // keys of the ".html" files
};

// "'sha256-" + Base64 (with padding) of the SHA-256 of `bytes` + "'".
std::string script_digest(std::string_view bytes);

std::expected<std::vector<unsigned char>, std::string> brotli_compress(std::string_view bytes);

std::expected<PackedFolder, std::string> pack_folder(const std::filesystem::path& folder);

// The generated source: defines `fotivela::<function_name>()` returning the AssetTable.
std::string generate_source(const PackedFolder& packed, std::string_view function_name);

}  // namespace fotivela::pack
