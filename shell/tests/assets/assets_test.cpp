// The asset pipeline end to end on a small fixture folder: what embed_assets generated at build
// time (fixture_assets()) must decode to the fixture's files, with the right digests.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/asset_serving.hpp"
#include "assets/tool/asset_pack.hpp"

namespace fotivela {
AssetTable fixture_assets();
}

namespace {

using namespace fotivela;

// Keys begin with a slash, so appending a key to FIXTURE_DIST gives the file's path; a file that
// cannot be opened yields an empty string.
std::string fixture_bytes(const std::string& key) {
    std::ifstream in(std::string(FIXTURE_DIST) + key, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScriptDigest, IsBase64OfSha256WithPaddingInQuotes) {
    // Known SHA-256 values: of nothing, and of "abc".
    EXPECT_EQ(pack::script_digest(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
    // The expected texts have the quoted form a Content-Security-Policy source uses: 'sha256-'
    // followed by base64 with = padding.
    EXPECT_EQ(pack::script_digest("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
}

TEST(GeneratedTable, HoldsEveryFileUnderItsSlashKey) {
    AssetTable table = fixture_assets();
    std::vector<std::string> keys;
    // The expected list below is sorted, so the test needs entries to iterate in ascending key
    // order.
    for (const auto& [key, entry] : table.entries)
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"/assets/app.js", "/assets/empty.js", "/assets/style.css",
                                        "/assets/zwei.js", "/index.html", "/logo.svg"}));
}

TEST(GeneratedTable, ScriptDigestsCoverEveryScriptOnceInAscendingOrder) {
    AssetTable table = fixture_assets();
    std::vector<std::string> expected;
    // Only the three .js files count as scripts; the expected digests are sorted to match the
    // table's ascending order.
    for (const char* key : {"/assets/app.js", "/assets/empty.js", "/assets/zwei.js"}) {
        expected.push_back(pack::script_digest(fixture_bytes(key)));
    }
    std::ranges::sort(expected);
    EXPECT_EQ(table.script_digests, expected);
    EXPECT_TRUE(std::ranges::is_sorted(table.script_digests));
    // /index.html is the only page entry, and its digest list must be empty.
    ASSERT_EQ(table.page_digests.size(), 1u);
    EXPECT_TRUE(table.page_digests.at("/index.html").empty());
}

TEST(GeneratedTable, EveryEntryDecompressesToTheOriginalFile) {
    AssetTable table = fixture_assets();
    for (const auto& [key, entry] : table.entries) {
        // Each entry must decompress to its file byte for byte, and the size it records must equal
        // the file's length, the empty script included.
        auto bytes = decompress(entry);
        ASSERT_TRUE(bytes) << key << ": " << bytes.error();
        std::string original = fixture_bytes(key);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), original) << key;
        EXPECT_EQ(entry.size, original.size()) << key;
    }
}

TEST(BrotliCompress, UsesQuality11WithA22BitWindow) {
    // The stream header's first bits carry the window: 1 then 5 (WBITS = 17 + 5) = 0b1011.
    std::string text(300000, 'x');
    // Every seventh of the 300,000 bytes becomes a letter a to z, so the text is not one repeated
    // byte.
    for (std::size_t i = 0; i < text.size(); i += 7)
        text[i] = static_cast<char>('a' + i % 26);
    auto compressed = pack::brotli_compress(text);
    ASSERT_TRUE(compressed);
    EXPECT_EQ((*compressed)[0] & 0x0F, 0x0B);
    // The second field is the expected uncompressed size, here the length of the text.
    auto back = decompress({*compressed, text.size()});
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), text);
}

TEST(Decompress, DamagedOrMislabelledDataIsAnError) {
    auto good = pack::brotli_compress("hallo welt");
    ASSERT_TRUE(good);
    // Keeping only half the stream means decoding runs out of input before producing the recorded
    // 10 bytes of "hallo welt".
    std::vector<unsigned char> cut(good->begin(), good->begin() + good->size() / 2);
    EXPECT_FALSE(decompress({cut, 10}));
    EXPECT_FALSE(decompress({*good, 9}));   // stream longer than recorded
    EXPECT_FALSE(decompress({*good, 11}));  // stream shorter than recorded
    std::vector<unsigned char> junk{0xff, 0xff, 0xff, 0xff};
    EXPECT_FALSE(decompress({junk, 4}));
}

TEST(ServeAsset, LooksUpRequestPathsAndAnswersUnknownOnesWithNothing) {
    AssetTable table = fixture_assets();
    struct Case {
        const char* path;
        const char* key;  // nullptr: not in the table
    };
    // Empty and "/" map to /index.html, query and fragment are dropped and a missing leading slash
    // is supplied; lookups are case-sensitive, "/assets/" is no file and ".." is not resolved, so
    // those paths find nothing.
    for (const Case& c :
         {Case{"/index.html", "/index.html"}, Case{"/", "/index.html"}, Case{"", "/index.html"},
          Case{"/index.html?lang=de#top", "/index.html"}, Case{"/assets/app.js", "/assets/app.js"},
          Case{"logo.svg", "/logo.svg"}, Case{"/missing.js", nullptr}, Case{"/assets/", nullptr},
          Case{"/ASSETS/app.js", nullptr}, Case{"/../index.html", nullptr}}) {
        auto served = serve_asset(table, c.path);
        // An unknown path is still a successful call: the outer result is set and only the inner
        // optional is empty.
        ASSERT_TRUE(served) << c.path;
        if (c.key == nullptr) {
            EXPECT_FALSE(served->has_value()) << c.path;
        } else {
            ASSERT_TRUE(served->has_value()) << c.path;
            EXPECT_EQ((*served)->key, c.key);
            EXPECT_EQ(std::string((*served)->body.begin(), (*served)->body.end()),
                      fixture_bytes(c.key));
        }
    }
}

TEST(ServeAsset, ContentTypeFollowsTheExtension) {
    // Only the extension of the last path segment counts: "/dir.js/file" and a name without a dot
    // both fall back to application/octet-stream.
    for (auto [key, type] : std::initializer_list<std::pair<const char*, const char*>>{
             {"/index.html", "text/html; charset=utf-8"},
             {"/assets/index-B8FPWTx0.js", "text/javascript; charset=utf-8"},
             {"/assets/index-C5xrmxFQ.css", "text/css; charset=utf-8"},
             {"/favicon.svg", "image/svg+xml"},
             {"/icon.png", "image/png"},
             {"/data.bin", "application/octet-stream"},
             {"/no-extension", "application/octet-stream"},
             {"/dir.js/file", "application/octet-stream"}}) {
        EXPECT_EQ(content_type_for(key), type) << key;
    }
}

TEST(PackFolder, MissingFolderSaysToBuildTheWebInterface) {
    // A folder that does not exist is an error whose text tells the user to build the web
    // interface first.
    auto packed = pack::pack_folder("/nonexistent/web/dist");
    ASSERT_FALSE(packed);
    EXPECT_NE(packed.error().find("build the web interface"), std::string::npos) << packed.error();
}

}  // namespace
