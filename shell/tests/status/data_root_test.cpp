/*
 * Checks the order in which status::data_root picks its base folder: APPDATA, then an absolute
 * non-empty XDG_DATA_HOME, then HOME under .local/share, then USERPROFILE, then the working
 * folder. A value that is not valid UTF-8 is skipped. An empty APPDATA or USERPROFILE is still
 * taken and yields a relative path. Each table row sets or unsets all four variables before one
 * call.
 */
#include "status/data_root.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "test_support/scoped_env.hpp"

namespace {

// An empty optional means the variable is unset, which the table treats differently from an empty
// string.
struct Env {
    std::optional<std::string> appdata, xdg, home, userprofile;
};

TEST(DataRoot, TakesTheFirstUsableFolderInOrder) {
    const std::string bad = "/tmp/\xff\xfe";  // not valid UTF-8
    struct Case {
        const char* what;
        Env env;
        std::string root;
    } const cases[] = {
        {"APPDATA first", {"/a", "/x", "/h", "/u"}, "/a/Fotivela"},
        {"APPDATA empty is used", {"", "/x", "/h", "/u"}, "Fotivela"},
        {"APPDATA not UTF-8 falls through", {bad, "/x", "/h", "/u"}, "/x/Fotivela"},
        {"XDG_DATA_HOME next", {{}, "/x", "/h", "/u"}, "/x/Fotivela"},
        {"XDG_DATA_HOME empty ignored", {{}, "", "/h", "/u"}, "/h/.local/share/Fotivela"},
        {"XDG_DATA_HOME relative ignored", {{}, "rel", "/h", "/u"}, "/h/.local/share/Fotivela"},
        {"HOME next", {{}, {}, "/h", "/u"}, "/h/.local/share/Fotivela"},
        {"HOME not UTF-8 falls through", {{}, {}, bad, "/u"}, "/u/Fotivela"},
        {"USERPROFILE next", {{}, {}, {}, "/u"}, "/u/Fotivela"},
        {"USERPROFILE empty is used", {{}, {}, {}, ""}, "Fotivela"},
        {"the working folder last", {{}, {}, {}, {}}, "./Fotivela"},
        {"umlauts are valid", {"/Benutzer/Jürg", {}, {}, {}}, "/Benutzer/Jürg/Fotivela"},
    };
    for (const auto& c : cases) {
        test_support::ScopedEnv env;
        const auto apply = [&](const char* name, const std::optional<std::string>& value) {
            value ? env.set(name, *value) : env.unset(name);
        };
        apply("APPDATA", c.env.appdata);
        apply("XDG_DATA_HOME", c.env.xdg);
        apply("HOME", c.env.home);
        apply("USERPROFILE", c.env.userprofile);
        EXPECT_EQ(status::data_root(), std::filesystem::path(c.root)) << c.what;
    }
}

}  // namespace
