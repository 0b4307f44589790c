// The version record that windres compiles from shell/resources/fotivela.rc.in, read back by the
// program from its own file the way Explorer's properties page reads it.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "process/executable_path.hpp"

namespace {

// Reads this test executable's own version resource into a buffer sized by
// GetFileVersionInfoSizeW; a failure is recorded as a test failure, yet the buffer is still
// returned.
std::vector<char> own_version_record() {
    auto exe = proc::executable_path();
    EXPECT_TRUE(exe) << exe.error();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe->c_str(), &ignored);
    EXPECT_GT(size, 0u) << "no version record";
    std::vector<char> record(size);
    EXPECT_TRUE(GetFileVersionInfoW(exe->c_str(), 0, size, record.data()));
    return record;
}

// Finds a StringFileInfo text through the first language and code page pair under Translation; on
// failure it returns a marker text, so the EXPECT_EQ shows which lookup failed.
std::wstring text_value(std::vector<char>& record, const wchar_t* name) {
    struct Translation {
        WORD language, code_page;
    }* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation))
        return L"(no translation)";
    // The string table's key is the language and the code page, four hex digits each, followed by
    // the value's name.
    wchar_t key[128];
    swprintf(key, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language,
             translations[0].code_page, name);
    wchar_t* value = nullptr;
    if (!VerQueryValueW(record.data(), key, reinterpret_cast<void**>(&value), &length))
        return L"(missing)";
    return value;
}

TEST(VersionRecord, NumbersRead1400) {
    auto record = own_version_record();
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // 0xFEEF04BD is the fixed signature of VS_FIXEDFILEINFO, confirming that the root block was
    // found.
    ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Each DWORD packs two 16-bit parts, high word first: 0x00010004 and 0x00000000 read as
    // 1.4.0.0.
    const auto dotted = [](DWORD high, DWORD low) {
        return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
               std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
    };
    EXPECT_EQ(dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS), "1.4.0.0");
    EXPECT_EQ(dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS), "1.4.0.0");
}

TEST(VersionRecord, TextsRead140AndNameTheProduct) {
    auto record = own_version_record();
    EXPECT_EQ(text_value(record, L"FileVersion"), L"1.4.0");
    EXPECT_EQ(text_value(record, L"ProductVersion"), L"1.4.0");
    EXPECT_EQ(text_value(record, L"ProductName"), L"Fotivela");
    EXPECT_EQ(text_value(record, L"OriginalFilename"), L"fotivela.exe");
}

TEST(VersionRecord, ApplicationIconAndManifestAreThere) {
    HMODULE self = GetModuleHandleW(nullptr);
    // Resource id 1 of types 14 and 24 are the icon group and the manifest that the executable
    // must carry.
    EXPECT_NE(FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */),
              nullptr);
    EXPECT_NE(FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */),
              nullptr);
}

}  // namespace
