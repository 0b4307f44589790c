/*
 * Checks where find_resource_dir looks for the program's resources, given the executable's folder;
 * a folder counts once it holds bin/uv. On Windows only the executable's own folder is searched.
 * Elsewhere, share/fotivela under the executable folder's parent comes first and the executable's
 * folder second. When nothing is found, the error names every folder searched, in that order.
 */
#include "provision/resource_dir.hpp"

#include <gtest/gtest.h>

#include "fakes/fake_programs.hpp"
#include "test_support/scoped_env.hpp"

namespace {

#ifdef _WIN32
TEST(ResourceDir, IsTheExecutablesOwnFolderOnWindows) {
    test_support::TempDir temp;
    std::filesystem::path dir = temp.path();
    auto exe_dir = dir / "Fotivela";
    std::filesystem::create_directories(exe_dir);

    auto none = provision::find_resource_dir(exe_dir);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(),
              "Programmressourcen nicht gefunden (gesucht in: " + exe_dir.string() + ")");

    // A share/fotivela copy exists but must not be found, so the Windows search never looks beyond
    // the executable's folder.
    fakes::write_file(dir / "share" / "fotivela" / "bin" / "uv", "not looked at on Windows");
    EXPECT_FALSE(provision::find_resource_dir(exe_dir));
    fakes::write_file(exe_dir / "bin" / "uv", "beside");
    EXPECT_EQ(provision::find_resource_dir(exe_dir), exe_dir);
}
#else
TEST(ResourceDir, PrefersShareFotivelaThenTheExecutablesFolderAndNamesBothWhenMissing) {
    test_support::TempDir temp;
    std::filesystem::path dir = temp.path();
    auto exe_dir = dir / "bin";
    std::filesystem::create_directories(exe_dir);

    auto none = provision::find_resource_dir(exe_dir);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), "Programmressourcen nicht gefunden (gesucht in: " +
                                (dir / "share" / "fotivela").string() + ", " + exe_dir.string() +
                                ")");

    fakes::write_file(exe_dir / "bin" / "uv", "beside");
    EXPECT_EQ(provision::find_resource_dir(exe_dir), exe_dir);

    // With both folders holding bin/uv, share/fotivela wins over the executable's folder.
    fakes::write_file(dir / "share" / "fotivela" / "bin" / "uv", "installed");
    EXPECT_EQ(provision::find_resource_dir(exe_dir), dir / "share" / "fotivela");
}
#endif

}  // namespace
