// "setup.log" on Windows: appended to while other programs hold it open for reading, writing
// and deleting (a log viewer, a backup tool).

#include <gtest/gtest.h>
#include <windows.h>

#include "status/setup_log.hpp"
#include "status_fixture.hpp"

namespace {

class SetupLogWin32 : public StatusFixture {};

TEST_F(SetupLogWin32, AppendsWhileAnotherProgramHoldsTheFileOpen) {
    status::append_setup_log("[Vorbereiten] erste Zeile");
    // The other handle asks for every access, so it admits only openers that share all three.
    HANDLE other = CreateFileW(log_path().c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    status::append_setup_log("[Vorbereiten] zweite Zeile");
    CloseHandle(other);
    EXPECT_EQ(log_text(), "[Vorbereiten] erste Zeile\n[Vorbereiten] zweite Zeile\n");
}

TEST_F(SetupLogWin32, AFileHeldExclusivelyLeavesTheLineUnwritten) {
    status::append_setup_log("[a] vorher");
    HANDLE exclusive = CreateFileW(log_path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    status::append_setup_log("[a] verloren");
    CloseHandle(exclusive);
    status::append_setup_log("[a] nachher");
    EXPECT_EQ(log_text(), "[a] vorher\n[a] nachher\n");
}

}  // namespace
