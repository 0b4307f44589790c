// The data root on Windows: APPDATA, else USERPROFILE, else the working folder; a value counts
// when it is valid UTF-16, even when it is empty.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "status/data_root.hpp"
#include "test_support/scoped_env.hpp"

namespace {

namespace fs = std::filesystem;

// A value with a lone surrogate: set in the environment, but not valid UTF-16.
constexpr wchar_t not_unicode[] = {L'C', L':', L'\\', 0xDC00, 0};

struct Value {
    std::optional<std::wstring> text;  // nothing: the variable is not set
};

TEST(DataRootWin32, TakesTheFirstUsableFolderInOrder) {
    const Value unset{}, bad{not_unicode};
    struct Case {
        const char* what;
        Value appdata, userprofile;
        fs::path root;
    } const cases[] = {
        {"APPDATA first", {L"C:\\Roaming"}, {L"C:\\Profil"}, L"C:\\Roaming\\Fotivela"},
        {"APPDATA empty is used", {L""}, {L"C:\\Profil"}, L"Fotivela"},
        {"APPDATA not UTF-16 falls through", bad, {L"C:\\Profil"}, L"C:\\Profil\\Fotivela"},
        {"USERPROFILE next", unset, {L"C:\\Profil"}, L"C:\\Profil\\Fotivela"},
        {"USERPROFILE empty is used", unset, {L""}, L"Fotivela"},
        {"the working folder last", bad, bad, fs::path(".") / "Fotivela"},
        {"umlauts are valid",
         {L"C:\\Benutzer\\J\u00fcrg"},
         unset,
         L"C:\\Benutzer\\J\u00fcrg\\Fotivela"},
    };
    for (const auto& c : cases) {
        test_support::ScopedEnv env;  // restores both variables after the case
        env.unset("APPDATA");
        env.unset("USERPROFILE");
        if (c.appdata.text)
            SetEnvironmentVariableW(L"APPDATA", c.appdata.text->c_str());
        if (c.userprofile.text)
            SetEnvironmentVariableW(L"USERPROFILE", c.userprofile.text->c_str());
        EXPECT_EQ(status::data_root(), c.root) << c.what;
    }
}

}  // namespace
