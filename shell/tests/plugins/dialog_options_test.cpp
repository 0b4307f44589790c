/*
 * Checks how the page's open-dialog request is parsed into OpenDialogOptions, and how the
 * chooser's outcome becomes the JSON answer. parse_open_dialog_args takes the request's JSON text
 * and returns either the options or an error string. open_dialog_result_json takes those options
 * plus the chosen paths, if any. The multiple flag decides whether the answer is a single string
 * or an array.
 */
#include "framework/plugins/dialog_options.hpp"

#include <gtest/gtest.h>

namespace {

using namespace fw;

TEST(ParseOpenDialogArgs, ReadsTheChooserOptionsThePageSends) {
    // pickFile: one filter whose name is the joined extensions.
    auto file = parse_open_dialog_args(
        R"({"options":{"multiple":false,"title":"Katalog wählen","filters":[{"name":"lrcat","extensions":["lrcat"]}]}})");
    // Streaming into the assertion prints the parser's error only when it fails, so a regression
    // shows its reason.
    ASSERT_TRUE(file) << file.error();
    EXPECT_FALSE(file->directory);
    EXPECT_FALSE(file->multiple);
    EXPECT_EQ(file->title, "Katalog wählen");
    ASSERT_EQ(file->filters.size(), 1u);
    EXPECT_EQ(file->filters[0].name, "lrcat");
    EXPECT_EQ(file->filters[0].extensions, std::vector<std::string>{"lrcat"});

    auto folder = parse_open_dialog_args(
        R"({"options":{"directory":true,"multiple":false,"title":"Ordner wählen"}})");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->directory);
    EXPECT_TRUE(folder->filters.empty());

    // An empty object has no options key, yet the parse succeeds and every field keeps its
    // default, with the optional title left empty.
    auto none = parse_open_dialog_args("{}");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->directory || none->multiple || none->title);
}

TEST(ParseOpenDialogArgs, WrongTypesAreClearErrors) {
    // Each input is one wrong shape: not an object, not JSON, options not an object, a flag or
    // title of the wrong type, filters not an array, a filter without extensions, or a non-string
    // extension. Every error must contain the word "dialog".
    for (const char* args :
         {"[]", "not json", R"({"options":3})", R"({"options":{"directory":"yes"}})",
          R"({"options":{"title":5}})", R"({"options":{"filters":{}}})",
          R"({"options":{"filters":[{"name":"x"}]}})",
          R"({"options":{"filters":[{"name":"x","extensions":[1]}]}})"}) {
        auto parsed = parse_open_dialog_args(args);
        ASSERT_FALSE(parsed) << args;
        EXPECT_NE(parsed.error().find("dialog"), std::string::npos) << parsed.error();
    }
}

TEST(OpenDialogResult, MapsTheChooserOutcomeToTheAnswer) {
    OpenDialogOptions single;
    OpenDialogOptions multiple{.multiple = true};
    using Chosen = std::optional<std::vector<std::string>>;
    struct Case {
        const OpenDialogOptions* options;
        Chosen chosen;
        const char* json;
    };
    // With single, a cancelled chooser (nullopt) and an empty list both answer null, and of
    // several paths only the first is sent. With multiple, the whole list becomes a JSON array
    // with quotes escaped. Valid UTF-8 passes unchanged, while the byte \xff becomes U+FFFD
    // followed by its hex digits "ff".
    for (const Case& c : std::initializer_list<Case>{
             {&single, std::nullopt, "null"},
             {&single, std::vector<std::string>{}, "null"},
             {&single, std::vector<std::string>{"/home/a/Shoot 1"}, R"("/home/a/Shoot 1")"},
             {&single, std::vector<std::string>{"/a", "/b"}, R"("/a")"},
             {&multiple, std::nullopt, "null"},
             {&multiple, std::vector<std::string>{"/a", "/b\"c"}, R"(["/a","/b\"c"])"},
             {&single, std::vector<std::string>{"/m\xc3\xbcller"}, "\"/m\xc3\xbcller\""},
             // Written as every path for the page is (framework/plugins/page_path.hpp).
             {&single, std::vector<std::string>{"/bad\xff"},
              "\"/bad\xef\xbf\xbd"
              "ff\""},
         }) {
        EXPECT_EQ(open_dialog_result_json(*c.options, c.chosen), c.json);
    }
}

}  // namespace
