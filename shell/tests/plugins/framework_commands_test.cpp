/*
 * Drives handle_framework_command through a harness that builds a CommandCall for the main window
 * and stores whatever the command answers. FakeWindow stands in for the real window: it returns a
 * fixed snapshot, counts maximize toggles and keeps the dialog callback so a test can close the
 * chooser later. Together they check event listen and unlisten, the asynchronous dialog, the app
 * and window queries, and the refusal of commands that are granted but not built.
 */
#include "plugins/framework_commands.hpp"

#include <gtest/gtest.h>

#include "test_support/fake_host.hpp"

namespace {

using namespace fw;

// Records calls instead of touching a real window. snapshot returns state as set, toggle_maximize
// counts, and open_dialog stores the options and the completion callback without calling it.
class FakeWindow final : public WindowControl {
  public:
    WindowSnapshot state{.label = "main",
                         .title = "Fotivela",
                         .inner_size = {1480, 940},
                         .outer_size = {1480, 977},
                         .scale_factor = 2.0,
                         .focused = true,
                         .visible = true,
                         .theme = "dark"};
    int toggles = 0;
    std::optional<OpenDialogOptions> asked;
    // While done is held unanswered, the command stays pending until the test calls pending
    // itself, just as a chooser answers only when it closes.
    DialogDone pending;

    WindowSnapshot snapshot() const override { return state; }
    void toggle_maximize() override { ++toggles; }
    void open_dialog(const OpenDialogOptions& options, DialogDone done) override {
        asked = options;
        pending = std::move(done);
    }
};

struct Harness {
    test_support::FakeApp app;
    AppInfo info{"Fotivela", "1.4.0", "ch.fotivela.desktop"};
    EventListeners listeners;
    FakeWindow window;
    // Stays empty until the command answers; once set, it holds either the JSON result or the
    // error text.
    std::optional<std::expected<std::string, std::string>> answer;

    void call(std::string name, std::string args = "{}") {
        // Resetting first means a command that never answers leaves answer empty instead of
        // showing the previous call's result.
        answer.reset();
        CommandCall c(
            app.handle, std::move(name), std::move(args),
            CallOrigin{.window_label = "main", .page_url = "fotivela://localhost/", .local = true},
            [this](std::expected<std::string, std::string> a) { answer = std::move(a); });
        handle_framework_command(c, info, listeners, window);
    }
    // The placeholders let a mismatch show what came back instead of failing on a wrong access.
    std::string result() const { return answer && *answer ? **answer : "<no result>"; }
    std::string error() const { return answer && !*answer ? answer->error() : "<no error>"; }
};

TEST(FrameworkCommands, ListenAndUnlistenManageTheSubscriptions) {
    Harness h;
    h.call("plugin:event|listen", R"({"event":"setup","handler":4})");
    std::string id = h.result();
    EXPECT_EQ(h.listeners.deliveries("setup", "1").size(), 1u);
    // listen answers with the id as JSON number text, so it can be spliced straight into the
    // unlisten arguments.
    h.call("plugin:event|unlisten", R"({"event":"setup","eventId":)" + id + "}");
    EXPECT_EQ(h.result(), "null");
    EXPECT_TRUE(h.listeners.deliveries("setup", "1").empty());
    h.call("plugin:event|listen", R"({"handler":4})");
    EXPECT_EQ(h.error(), "missing event name");
}

TEST(FrameworkCommands, DialogOpenAnswersWhenTheChooserCloses) {
    Harness h;
    h.call("plugin:dialog|open", R"({"options":{"directory":true,"title":"Ordner wählen"}})");
    // There is no answer yet: dialog|open returns before the chooser closes, and only calling the
    // stored callback produces the result.
    EXPECT_FALSE(h.answer);  // still open
    ASSERT_TRUE(h.window.asked);
    EXPECT_TRUE(h.window.asked->directory);
    h.window.pending(std::vector<std::string>{"/home/a/Shoot"});
    EXPECT_EQ(h.result(), R"("/home/a/Shoot")");

    h.call("plugin:dialog|open", R"({"options":{}})");
    h.window.pending(std::nullopt);
    EXPECT_EQ(h.result(), "null");

    // Options of the wrong type make the parser's error the command's error.
    h.call("plugin:dialog|open", R"({"options":{"multiple":"ja"}})");
    EXPECT_EQ(h.error(), "dialog option multiple must be true or false");
}

TEST(FrameworkCommands, MaximizeToggleAndQueries) {
    Harness h;
    h.call("plugin:window|internal_toggle_maximize");
    EXPECT_EQ(h.result(), "null");
    EXPECT_EQ(h.window.toggles, 1);

    struct Case {
        const char* command;
        const char* json;
    };
    // Answers come from the snapshot and AppInfo. Sizes are objects with height before width, the
    // scale is a double, and the window list holds the only label.
    for (const Case& c : std::initializer_list<Case>{
             {"plugin:app|name", R"("Fotivela")"},
             {"plugin:app|version", R"("1.4.0")"},
             {"plugin:app|identifier", R"("ch.fotivela.desktop")"},
             {"plugin:window|title", R"("Fotivela")"},
             {"plugin:window|inner_size", R"({"height":940,"width":1480})"},
             {"plugin:window|outer_size", R"({"height":977,"width":1480})"},
             {"plugin:window|scale_factor", "2.0"},
             {"plugin:window|is_maximized", "false"},
             {"plugin:window|is_focused", "true"},
             {"plugin:window|theme", R"("dark")"},
             {"plugin:window|get_all_windows", R"(["main"])"},
         }) {
        h.call(c.command);
        EXPECT_EQ(h.result(), c.json) << c.command;
    }
}

TEST(FrameworkCommands, GrantedButNotBuiltIsNotSupported) {
    Harness h;
    // Each of these commands gets an error naming the command instead of being ignored.
    for (const char* command : {"plugin:menu|new", "plugin:tray|new", "plugin:dialog|save",
                                "plugin:path|join", "plugin:event|emit"}) {
        h.call(command);
        EXPECT_EQ(h.error(), std::string(command) + " is not supported by this application");
    }
}

}  // namespace
