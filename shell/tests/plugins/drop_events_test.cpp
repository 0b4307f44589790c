/*
 * Checks how dropped file URIs become local paths, and the JSON payloads sent to the page for drag
 * enter, over, drop and leave. Positions are written as doubles, so 10 becomes 10.0. Every path
 * goes through page_path.
 */
#include "framework/plugins/drop_events.hpp"

#include <gtest/gtest.h>

namespace {

using namespace fw;

TEST(PathFromFileUri, Cases) {
    // Only the file scheme, matched regardless of case, with an empty or localhost host yields a
    // path; other hosts and schemes give an empty string. Percent escapes decode to bytes, and a %
    // without two hex digits stays literal. An escaped NUL rejects the whole URI.
    for (auto [uri, path] : std::initializer_list<std::pair<const char*, const char*>>{
             {"file:///home/a/b.jpg", "/home/a/b.jpg"},
             {"file:///home/a/Shoot%20Z%C3%BCrich", "/home/a/Shoot Zürich"},
             {"file://localhost/tmp/x", "/tmp/x"},
             {"FILE:///tmp/x", "/tmp/x"},
             {"file:///tmp/100%", "/tmp/100%"},
             {"file:///tmp/a%2", "/tmp/a%2"},
             {"file://otherhost/tmp/x", ""},
             {"http://example.com/x", ""},
             {"file:///tmp/nul%00", ""},
         }) {
        EXPECT_EQ(path_from_file_uri(uri), path) << uri;
    }
}

TEST(PathsFromUriList, KeepsTheDeliveredOrderAndSkipsWhatIsNotALocalPath) {
    // Lines starting with # and blank lines are skipped, CRLF ends lines, and non-file URIs are
    // left out while the order of the rest is kept. A last line without a line end still counts.
    EXPECT_EQ(
        paths_from_uri_list("# comment\r\nfile:///b/2.jpg\r\nhttp://x/y\r\n\r\nfile:///a/1\r\n"),
        (std::vector<std::string>{"/b/2.jpg", "/a/1"}));
    EXPECT_EQ(paths_from_uri_list("file:///only"), std::vector<std::string>{"/only"});
    EXPECT_TRUE(paths_from_uri_list("").empty());
}

TEST(DropPayloads, MatchTheBridgeProtocol) {
    EXPECT_EQ(drag_enter_payload({"/a", "/b c"}, {10, 20.5}),
              R"({"paths":["/a","/b c"],"position":{"x":10.0,"y":20.5}})");
    EXPECT_EQ(drag_over_payload({3, 4}), R"({"position":{"x":3.0,"y":4.0}})");
    EXPECT_EQ(drag_drop_payload({"/a"}, {1, 2}),
              R"({"paths":["/a"],"position":{"x":1.0,"y":2.0}})");
    EXPECT_EQ(drag_leave_payload(), "null");
    // Each path as its page text (page_path).
    EXPECT_EQ(drag_drop_payload({"/bad\xff"}, {0, 0}),
              "{\"paths\":[\"/bad\xef\xbf\xbd"
              "ff\"],\"position\":{\"x\":0.0,\"y\":0.0}}");
    EXPECT_EQ(drag_enter_payload({"/M\xfcller.csv"}, {0, 0}),
              "{\"paths\":[\"/M\xef\xbf\xbd"
              "fcller.csv\"],\"position\":{\"x\":0.0,\"y\":0.0}}");
}

}  // namespace
