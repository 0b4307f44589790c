#include "framework/plugins/dropped_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_support/scoped_env.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using namespace fw;

struct DropFolder {
    test_support::TempDir dir;

    std::string file(const std::string& name, const std::string& content) const {
        std::string path = dir.path() + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string folder(const std::string& name) const {
        std::string path = dir.path() + "/" + name;
        std::filesystem::create_directory(path);
        return path;
    }
};

TEST(DroppedFiles, ReadsADroppedFileWholeByteForByte) {
    DropFolder d;
    const std::string bytes("M\xfcller;5\r\n\0\xff\xef\xbb\xbf", 14);
    const std::string roster = d.file("kader.csv", bytes);
    DroppedFiles dropped;
    dropped.remember({d.folder("Shoot"), roster});
    auto content = dropped.read(roster);
    ASSERT_TRUE(content) << content.error();
    EXPECT_EQ(*content, bytes);
}

TEST(DroppedFiles, RefusesWhatWasNotDroppedAFolderAndTooLargeFiles) {
    DropFolder d;
    const std::string dropped_file = d.file("a.csv", "x");
    const std::string other = d.file("b.csv", "y");
    const std::string folder = d.folder("Shoot 2");
    const std::string exactly_cap = d.file("cap.csv", std::string(16, 'a'));
    const std::string above_cap = d.file("big.csv", std::string(17, 'a'));
    const std::string missing = d.dir.path() + "/weg.csv";
    DroppedFiles dropped;
    dropped.remember({dropped_file, folder, exactly_cap, above_cap, missing});

    EXPECT_EQ(dropped.read(other, 16).error(),
              "„" + other + "“ wurde nicht auf das Fenster gezogen");
    EXPECT_EQ(dropped.read(d.dir.path(), 16).error(),
              "„" + d.dir.path() + "“ wurde nicht auf das Fenster gezogen");
    EXPECT_EQ(dropped.read(folder, 16).error(), "„" + folder + "“ ist keine Datei");
    EXPECT_EQ(dropped.read(exactly_cap, 16).value_or("<error>"), std::string(16, 'a'));
    EXPECT_EQ(dropped.read(above_cap, 16).error(), "„" + above_cap + "“ ist grösser als 16 Bytes");
    EXPECT_TRUE(dropped.read(missing, 16)
                    .error()
                    .starts_with("„" + missing + "“ kann nicht gelesen werden: "));
}

TEST(DroppedFiles, TheDefaultCapIsEightMiB) {
    DropFolder d;
    const std::string at_cap = d.file("at.csv", "");
    const std::string above = d.file("above.csv", "");
    std::filesystem::resize_file(at_cap, kDroppedFileMaxBytes);
    std::filesystem::resize_file(above, kDroppedFileMaxBytes + 1);
    DroppedFiles dropped;
    dropped.remember({at_cap, above});
    EXPECT_EQ(dropped.read(at_cap).value_or("").size(), kDroppedFileMaxBytes);
    EXPECT_EQ(dropped.read(above).error(), "„" + above + "“ ist grösser als 8 MiB");
}

TEST(DroppedFiles, RemembersOnlyTheRecentDropsOfThePage) {
    DropFolder d;
    const std::string first = d.file("first.csv", "1");
    DroppedFiles dropped;
    dropped.remember({first});
    for (std::size_t i = 1; i < kDropsRemembered; ++i)
        dropped.remember({d.file(std::to_string(i) + ".csv", "n")});
    EXPECT_TRUE(dropped.was_dropped(first));
    const std::string last = d.file("last.csv", "9");
    dropped.remember({last});
    EXPECT_FALSE(dropped.was_dropped(first));
    EXPECT_TRUE(dropped.read(first).error().ends_with("wurde nicht auf das Fenster gezogen"));
    EXPECT_EQ(dropped.read(last).value_or(""), "9");
    dropped.forget_all();
    EXPECT_FALSE(dropped.was_dropped(last));
}

#ifndef _WIN32
// A pipe would block the reader for as long as nobody writes to it.
TEST(DroppedFiles, RefusesAPipeWithoutWaitingForIt) {
    DropFolder d;
    const std::string pipe = d.dir.path() + "/kader.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    DroppedFiles dropped;
    dropped.remember({pipe});
    EXPECT_EQ(dropped.read(pipe).error(), "„" + pipe + "“ ist keine Datei");
}
#endif

TEST(Base64Encode, StandardAlphabetWithPadding) {
    for (auto [bytes, text] : std::initializer_list<std::pair<std::string, std::string>>{
             {"", ""},
             {"f", "Zg=="},
             {"fo", "Zm8="},
             {"foo", "Zm9v"},
             {"foob", "Zm9vYg=="},
             {std::string("\xff\x00\xfe", 3), "/wD+"},
             {"M\xfcller", "TfxsbGVy"},
         }) {
        EXPECT_EQ(base64_encode(bytes), text) << text;
    }
}

}  // namespace
