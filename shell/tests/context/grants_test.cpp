/*
 * Tests the command grants of the main window and the check that applies them to a call. The
 * capability is a map from "plugin:<family>|<command>" to its grants. Every grant holds only for
 * local pages in the window labelled "main". Window-changing commands are left out of the map.
 * command_allowed weighs the command name together with the window label and locality of the
 * call's origin. label_matches supplies the glob matching of window labels.
 */
#include "context/grants.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

using fotivela::command_allowed;
using fotivela::ExecutionContext;
using fotivela::main_window_capability;

TEST(MainWindowCapability, EachFamilysCommandsWithOneLocalMainGrantAndTwoForTheChooser) {
    auto grants = main_window_capability();
    std::map<std::string, int> per_family;
    for (const auto& [name, list] : grants) {
        ASSERT_TRUE(name.starts_with("plugin:")) << name;
        auto bar = name.find('|');
        ASSERT_NE(bar, std::string::npos) << name;
        // 7 is the length of "plugin:", so "plugin:window|close" is counted under "window".
        ++per_family[name.substr(7, bar - 7)];
        // Only the file chooser command carries two grants. Every other command carries exactly
        // one.
        EXPECT_EQ(list.size(), name == "plugin:dialog|open" ? 2u : 1u) << name;
        for (const auto& grant : list) {
            EXPECT_EQ(grant.context, ExecutionContext::local) << name;
            EXPECT_EQ(grant.windows, std::vector<std::string>{"main"}) << name;
            EXPECT_TRUE(grant.webviews.empty()) << name;
        }
    }
    // These are counts of distinct command names per family, so adding or removing any grant
    // changes one of these numbers.
    EXPECT_EQ(per_family, (std::map<std::string, int>{{"app", 8},
                                                      {"dialog", 3},
                                                      {"event", 4},
                                                      {"image", 5},
                                                      {"menu", 22},
                                                      {"path", 8},
                                                      {"resources", 1},
                                                      {"tray", 12},
                                                      {"webview", 5},
                                                      {"window", 28}}));
}

TEST(MainWindowCapability, GrantsNothingThatMovesClosesOrResizesTheWindow) {
    auto grants = main_window_capability();
    for (const char* name :
         {"plugin:window|start_dragging", "plugin:window|close", "plugin:window|destroy",
          "plugin:window|set_size", "plugin:window|set_position", "plugin:window|hide",
          "plugin:window|minimize", "plugin:window|maximize", "plugin:window|set_title"}) {
        EXPECT_FALSE(grants.contains(name)) << name;
    }
    // The window may still be maximized through this internal toggle, although the plain maximize
    // command is refused.
    EXPECT_TRUE(grants.contains("plugin:window|internal_toggle_maximize"));
}

// Every refusal is the same to the page: the router answers "<name> not allowed. Command not
// found", so the check only says whether the call may go on.
TEST(CommandAllowed, RefusalRules) {
    auto grants = main_window_capability();
    // The three origins differ in just one thing from a local page in "main": the window label, or
    // the page address together with its locality.
    const fw::CallOrigin main{
        .window_label = "main", .page_url = "fotivela://localhost/index.html", .local = true};
    const fw::CallOrigin other_window{
        .window_label = "second", .page_url = main.page_url, .local = true};
    const fw::CallOrigin remote{
        .window_label = "main", .page_url = "http://example.com/", .local = false};
    struct Case {
        const char* command;
        const fw::CallOrigin* origin;
        bool allowed;
    };
    // App commands such as "setup_status" pass from the main window without a grant, while plugin
    // commands need one. A command from an unknown family is refused. A granted command is still
    // refused from another window or from a non-local page.
    for (const Case& c : std::initializer_list<Case>{
             {"setup_status", &main, true},
             {"anything_of_the_app", &main, true},
             {"plugin:event|listen", &main, true},
             {"plugin:dialog|open", &main, true},
             {"plugin:window|internal_toggle_maximize", &main, true},
             {"plugin:webview|read_dropped_file", &main, true},
             {"plugin:window|start_dragging", &main, false},
             {"plugin:window|close", &main, false},
             {"plugin:nonsense|x", &main, false},
             {"plugin:event|listen", &other_window, false},
             {"plugin:webview|read_dropped_file", &other_window, false},
             {"setup_status", &remote, false},
             {"plugin:event|listen", &remote, false},
         }) {
        // The message names the command, window and page, so a failing row can be told apart from
        // the others.
        EXPECT_EQ(command_allowed(grants, c.command, *c.origin), c.allowed)
            << c.command << " from " << c.origin->window_label << " " << c.origin->page_url;
    }
}

TEST(LabelMatches, GlobPatterns) {
    using fotivela::label_matches;
    // A pattern without '*' must match the whole label, so neither a longer nor a shorter label
    // matches.
    EXPECT_TRUE(label_matches("main", "main"));
    EXPECT_FALSE(label_matches("main", "main2"));
    EXPECT_FALSE(label_matches("main", "mai"));
    EXPECT_TRUE(label_matches("*", "anything"));
    // '*' stands for any run of characters, but the rest of the pattern must still line up: "ma*n"
    // needs a final 'n'.
    EXPECT_TRUE(label_matches("ma*n", "maiiin"));
    EXPECT_FALSE(label_matches("ma*n", "maiiix"));
}

}  // namespace
