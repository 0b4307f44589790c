// The framework commands as the page reaches them: through the command router, with the grant
// check of the main window, the framework's event plugin and the built-in families.

#include "framework/plugins/builtin_plugins.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "context/grants.hpp"
#include "framework/command_router.hpp"
#include "framework/event_plugin.hpp"
#include "test_support/fake_host.hpp"
#include "test_support/scoped_env.hpp"

namespace {

using namespace fw;
using nlohmann::json;

// Records what window commands ask for: toggle_maximize counts calls, and open_dialog keeps the
// options and the done callback, so a test decides when and how the chooser closes.
class FakeWindow final : public WindowControl {
  public:
    // The snapshot that the window, webview and app queries read from.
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
    DialogDone pending;

    WindowSnapshot snapshot() const override { return state; }
    void toggle_maximize() override { ++toggles; }
    void open_dialog(const OpenDialogOptions& options, DialogDone done) override {
        asked = options;
        pending = std::move(done);
    }
};

// Builds the plugins the way the page reaches them: the event plugin, the dialog plugin and then
// the built-in families. The built-ins get the app name, version, identifier, a data folder
// function and the shared dropped-files list.
struct Harness {
    test_support::FakeApp app;
    std::shared_ptr<DroppedFiles> dropped = std::make_shared<DroppedFiles>();
    std::shared_ptr<FakeWindow> window = std::make_shared<FakeWindow>();
    std::vector<std::shared_ptr<Plugin>> plugins;
    std::unique_ptr<CommandRouter> router;
    std::optional<std::expected<std::string, std::string>> answer;

    explicit Harness(bool attach = true) {
        plugins.push_back(std::make_shared<EventPlugin>(std::make_shared<EventListeners>()));
        plugins.push_back(dialog_plugin());
        for (auto& p : builtin_plugins({"Fotivela", "1.4.0", "ch.fotivela.desktop",
                                        [] { return "/home/u/.local/share"; }, dropped})) {
            plugins.push_back(p);
        }
        // With attach false no plugin receives the window, which the tests for errors before the
        // window exists rely on.
        if (attach) {
            for (auto& p : plugins)
                p->attach_window(window);
        }
        // The grant check uses the main window capability, and the dispatcher declines every plain
        // command.
        auto grants = std::make_shared<fotivela::GrantTable>(fotivela::main_window_capability());
        router = std::make_unique<CommandRouter>(
            plugins, [](CommandCall&) { return false; },
            [grants](const CallOrigin& origin, std::string_view command) {
                return fotivela::command_allowed(*grants, command, origin);
            });
    }

    // Clears the last answer first, so a call whose answer is still pending shows none.
    void call(const std::string& name, const std::string& args = "{}") {
        answer.reset();
        router->route(app.handle,
                      CallOrigin{.window_label = "main",
                                 .page_url = "fotivela://localhost/index.html",
                                 .local = true},
                      R"({"cmd":")" + name + R"(","args":)" + args + "}",
                      [this](std::expected<std::string, std::string> a) { answer = std::move(a); });
    }
    // Both helpers return a marker text when the answer is missing or of the other kind, so a
    // mismatch shows in the failed expectation.
    std::string result() const { return answer && *answer ? **answer : "<no result>"; }
    std::string error() const { return answer && !*answer ? answer->error() : "<no error>"; }
};

TEST(BuiltinPlugins, DialogOpenAnswersWhenTheChooserCloses) {
    Harness h;
    h.call("plugin:dialog|open", R"({"options":{"directory":true,"title":"Ordner wählen"}})");
    // The answer is held until the chooser's done runs; a single chosen path is then answered as
    // one JSON text.
    EXPECT_FALSE(h.answer);  // the chooser is still open
    ASSERT_TRUE(h.window->asked);
    EXPECT_TRUE(h.window->asked->directory);
    EXPECT_EQ(h.window->asked->title, "Ordner wählen");
    h.window->pending(std::vector<std::string>{"/home/a/Shoot"});
    EXPECT_EQ(h.result(), R"("/home/a/Shoot")");

    h.call("plugin:dialog|open", R"({"options":{}})");
    // A cancelled chooser answers JSON null.
    h.window->pending(std::nullopt);
    EXPECT_EQ(h.result(), "null");

    // A non-boolean option is refused with the invalid-args text.
    h.call("plugin:dialog|open", R"({"options":{"multiple":"ja"}})");
    EXPECT_EQ(h.error(),
              "invalid args for plugin:dialog|open: dialog option multiple must be true or false");
}

TEST(BuiltinPlugins, MaximizeToggleAndReadOnlyQueries) {
    Harness h;
    h.call("plugin:window|internal_toggle_maximize");
    // The toggle answers null and reaches the window once.
    EXPECT_EQ(h.result(), "null");
    EXPECT_EQ(h.window->toggles, 1);

    struct Case {
        const char* command;
        const char* json;
    };
    // Every query answers from the snapshot: sizes are objects of height and width, and
    // webview_size matches inner_size.
    for (const Case& c : std::initializer_list<Case>{
             {"plugin:app|name", R"("Fotivela")"},
             {"plugin:app|version", R"("1.4.0")"},
             {"plugin:app|identifier", R"("ch.fotivela.desktop")"},
             {"plugin:app|supports_multiple_windows", "false"},
             {"plugin:window|title", R"("Fotivela")"},
             {"plugin:window|inner_size", R"({"height":940,"width":1480})"},
             {"plugin:window|outer_size", R"({"height":977,"width":1480})"},
             {"plugin:window|scale_factor", "2.0"},
             {"plugin:window|is_maximized", "false"},
             {"plugin:window|is_focused", "true"},
             {"plugin:window|theme", R"("dark")"},
             {"plugin:window|get_all_windows", R"(["main"])"},
             {"plugin:webview|webview_size", R"({"height":940,"width":1480})"},
         }) {
        h.call(c.command);
        EXPECT_EQ(h.result(), c.json) << c.command;
    }
}

TEST(BuiltinPlugins, GrantedButNotBuiltIsNotSupportedAndUngrantedIsRefused) {
    Harness h;
    // Granted commands that no built-in plugin handles answer "not supported by this application",
    // while ungranted ones get the router's "not allowed" text. plugin:event|listen is both
    // granted and handled.
    for (const char* command : {"plugin:menu|new", "plugin:tray|new", "plugin:dialog|save",
                                "plugin:dialog|message", "plugin:path|join", "plugin:event|emit",
                                "plugin:app|bundle_type", "plugin:window|cursor_position"}) {
        h.call(command);
        EXPECT_EQ(h.error(), std::string(command) + " is not supported by this application");
    }
    for (const char* command : {"plugin:window|start_dragging", "plugin:window|close",
                                "plugin:window|set_size", "plugin:shell|open"}) {
        h.call(command);
        EXPECT_EQ(h.error(), std::string(command) + " not allowed. Command not found");
    }
    h.call("plugin:event|listen", R"({"event":"setup","handler":1})");
    EXPECT_EQ(h.result(), "1");
}

TEST(BuiltinPlugins, OnlyTheApplicationDataFolderResolves) {
    Harness h;
    // Only the appData directory resolves, to the path the data folder function returns; any other
    // directory, or a missing one, is reported as not supported.
    h.call("plugin:path|resolve_directory", R"({"directory":"appData"})");
    EXPECT_EQ(h.result(), R"("/home/u/.local/share")");
    for (const char* args : {R"({"directory":"home"})", "{}"}) {
        h.call("plugin:path|resolve_directory", args);
        EXPECT_EQ(h.error(), "plugin:path|resolve_directory is not supported by this application")
            << args;
    }
}

TEST(BuiltinPlugins, ReadDroppedFileAnswersTheBytesAsBase64OrTheRefusal) {
    Harness h;
    test_support::TempDir dir;
    const std::string roster = dir.path() + "/kader.csv";
    std::ofstream(roster, std::ios::binary) << "M\xfcller;5\n";
    // A path not remembered as dropped on the window is refused, even though the file exists.
    h.call("plugin:webview|read_dropped_file", json{{"path", roster}}.dump());
    EXPECT_EQ(h.error(), "„" + roster + "“ wurde nicht auf das Fenster gezogen");

    // Once the path is remembered, the file's bytes come back base64-encoded as a JSON text.
    h.dropped->remember({roster});
    h.call("plugin:webview|read_dropped_file", json{{"path", roster}}.dump());
    EXPECT_EQ(h.result(), R"("TfxsbGVyOzUK")");
    const std::string invalid = "invalid args for plugin:webview|read_dropped_file: ";
    const std::pair<std::string, std::string> refused[] = {
        {"{}", "path must be a text"},
        {R"({"path":7})", "path must be a text"},
        // The web view ends an error text at a NUL: quoted, it would cut the text short.
        {R"({"path":"\u0000"})", "path must not contain a NUL character"},
        {json{{"path", roster + std::string(1, '\0') + "x"}}.dump(),
         "path must not contain a NUL character"},
    };
    for (const auto& [args, why] : refused) {
        h.call("plugin:webview|read_dropped_file", args);
        EXPECT_EQ(h.error(), invalid + why) << args;
    }
}

TEST(BuiltinPlugins, WindowCommandsBeforeTheWindowExistsAreErrorsNotCrashes) {
    Harness h(/*attach=*/false);
    // Without an attached window, window and dialog commands answer an error rather than crashing,
    // while app queries need no window.
    h.call("plugin:window|internal_toggle_maximize");
    EXPECT_EQ(h.error(), "plugin:window|internal_toggle_maximize: the window does not exist yet");
    h.call("plugin:dialog|open", R"({"options":{}})");
    EXPECT_EQ(h.error(), "plugin:dialog|open: the window does not exist yet");
    h.call("plugin:app|name");
    EXPECT_EQ(h.result(), R"("Fotivela")");
}

TEST(BuiltinPlugins, OnlyTheWindowFamilyInjectsTheDragRegionScript) {
    int with_script = 0;
    // With default options, exactly one plugin, the window family, injects a script, and that
    // script carries the drag-region attribute.
    for (auto& p : builtin_plugins({})) {
        if (!p->init_script().empty()) {
            EXPECT_EQ(p->family(), "window");
            ++with_script;
        }
    }
    EXPECT_EQ(with_script, 1);
    EXPECT_NE(drag_region_script().find("data-fotivela-drag-region"), std::string::npos);
}

}  // namespace
