#include "status/setup_log.hpp"

#include <gtest/gtest.h>

#include "status_fixture.hpp"

namespace {

using SetupLog = StatusFixture;

TEST_F(SetupLog, CreatesTheMissingFoldersAndAppendsLineByLine) {
    ASSERT_FALSE(std::filesystem::exists(data_root()));
    append_setup_log("[bereit] Entwicklungsmodus");
    append_setup_log("zweite Zeile\nmit Umbruch");
    append_setup_log("");

    EXPECT_EQ(setup_log_path(), data_root() / "logs" / "setup.log");
    EXPECT_EQ(log_text(), "[bereit] Entwicklungsmodus\nzweite Zeile\nmit Umbruch\n\n");
}

TEST_F(SetupLog, KeepsTheLinesOfEarlierStarts) {
    std::filesystem::create_directories(log_path().parent_path());
    std::ofstream(log_path(), std::ios::binary) << "[alt] Zeile\n";
    append_setup_log("[neu] Zeile");
    EXPECT_EQ(log_text(), "[alt] Zeile\n[neu] Zeile\n");
}

TEST_F(SetupLog, UnwritableLogIsDroppedQuietly) {
    std::filesystem::create_directories(log_path());  // a folder where the file should be
    append_setup_log("geht verloren");
    EXPECT_TRUE(std::filesystem::is_directory(log_path()));
}

TEST_F(SetupLog, FollowsTheDataRootAtEveryCall) {
    test_support::TempDir other;
    append_setup_log("eins");
    env.set("APPDATA", other.path());
    append_setup_log("zwei");
    EXPECT_EQ(log_text(), "zwei\n");
    env.set("APPDATA", temp.path());
    EXPECT_EQ(log_text(), "eins\n");
}

}  // namespace
