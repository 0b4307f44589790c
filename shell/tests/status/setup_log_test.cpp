/*
 * Checks status::append_setup_log. Each call appends its text and a newline to logs/setup.log
 * under the data root, makes missing folders and keeps lines from earlier runs. It drops the line
 * quietly when the file cannot be opened. The data root is looked up again at every call, so
 * changing the environment moves later lines to another file.
 */
#include "status/setup_log.hpp"

#include <gtest/gtest.h>

#include "status_fixture.hpp"

namespace {

using SetupLog = StatusFixture;

TEST_F(SetupLog, CreatesTheMissingFoldersAndAppendsLineByLine) {
    ASSERT_FALSE(std::filesystem::exists(status::data_root()));
    status::append_setup_log("[bereit] Entwicklungsmodus");
    status::append_setup_log("zweite Zeile\nmit Umbruch");
    // Text goes in as is: an embedded newline is not escaped, and an empty text still adds a
    // newline.
    status::append_setup_log("");

    EXPECT_EQ(status::setup_log_path(), status::data_root() / "logs" / "setup.log");
    EXPECT_EQ(log_text(), "[bereit] Entwicklungsmodus\nzweite Zeile\nmit Umbruch\n\n");
}

TEST_F(SetupLog, KeepsTheLinesOfEarlierStarts) {
    std::filesystem::create_directories(log_path().parent_path());
    std::ofstream(log_path(), std::ios::binary) << "[alt] Zeile\n";
    status::append_setup_log("[neu] Zeile");
    EXPECT_EQ(log_text(), "[alt] Zeile\n[neu] Zeile\n");
}

TEST_F(SetupLog, UnwritableLogIsDroppedQuietly) {
    std::filesystem::create_directories(log_path());  // a folder where the file should be
    status::append_setup_log("geht verloren");
    EXPECT_TRUE(std::filesystem::is_directory(log_path()));
}

TEST_F(SetupLog, FollowsTheDataRootAtEveryCall) {
    test_support::TempDir other;
    status::append_setup_log("eins");
    env.set("APPDATA", other.path());
    status::append_setup_log("zwei");
    // log_text reads from whichever root the environment currently gives.
    EXPECT_EQ(log_text(), "zwei\n");
    env.set("APPDATA", temp.path());
    EXPECT_EQ(log_text(), "eins\n");
    status::append_setup_log("drei");  // back in the first root, after its folders were made
    EXPECT_EQ(log_text(), "eins\ndrei\n");
}

#ifndef _WIN32
TEST_F(SetupLog, TheSameFolderUnderAnotherVariableIsAnotherRoot) {
    // $APPDATA/Fotivela but $HOME/.local/share/Fotivela: the value alone does not decide.
    env.set("HOME", temp.path());
    // Unsetting XDG_DATA_HOME makes HOME the next source once APPDATA is gone.
    env.unset("XDG_DATA_HOME");
    status::append_setup_log("unter APPDATA");
    env.unset("APPDATA");
    status::append_setup_log("unter HOME");
    EXPECT_EQ(log_text(), "unter HOME\n");
    env.set("APPDATA", temp.path());
    EXPECT_EQ(log_text(), "unter APPDATA\n");
}
#endif

}  // namespace
