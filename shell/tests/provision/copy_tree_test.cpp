/*
 * Tests for copying the backend tree into the runtime, for sorting the listing's entries into
 * folders and files on Windows, and for the platform's AI package list with its progress and stage
 * texts. The copy tests build a small source tree in a temporary folder, run copy_tree into a
 * fresh destination and compare the destination's listing as a set of relative paths. Where the
 * result must fail, they check that the error text is the one the system gave for the first entry
 * that could not be copied. The package tests trace the progress formula case by case, down to
 * float rounding.
 */
#include "provision/copy_tree.hpp"

#include <gtest/gtest.h>

#include <set>

#ifdef _WIN32
#include <windows.h>

#include "os/os_error.hpp"
#endif

#include "fakes/fake_programs.hpp"
#include "provision/ai_packages.hpp"
#include "provision/platform_files.hpp"
#include "provision/provision_steps.hpp"
#include "test_support/scoped_env.hpp"

namespace {

namespace fs = std::filesystem;
using fakes::write_file;

// Lists every entry below root as a generic relative path, with folders ending in "/" so that a
// folder and a file of the same name stay distinct; a set makes the order of the walk irrelevant.
std::set<std::string> tree(const fs::path& root) {
    std::set<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(root))
        all.insert(fs::relative(e.path(), root).generic_string() + (e.is_directory() ? "/" : ""));
    return all;
}

// Venv, tests and cache folders are dropped wherever they sit, and the rest keeps its full
// nesting.
TEST(CopyTree, LeavesOutVenvTestsAndCachesAtEveryDepth) {
    test_support::TempDir temp;
    fs::path src = fs::path(temp.path()) / "backend", dst = fs::path(temp.path()) / "out" / "src";
    write_file(src / "pyproject.toml", "p");
    write_file(src / "tests" / "test_a.py", "t");
    write_file(src / ".venv" / "bin" / "python", "v");
    write_file(src / "__pycache__" / "a.pyc", "c");
    write_file(src / "fotivela" / "tests" / "test_b.py", "t");
    write_file(src / "fotivela" / "__pycache__" / "b.pyc", "c");
    // A plain file named "tests" is left out as well: the expected set has no
    // "fotivela/deep/tests", so the name alone decides and not the entry's type.
    write_file(src / "fotivela" / "deep" / "tests", "a file named tests");
    // Beside no "tests" of its own: on Windows the two names are one.
    write_file(src / "fotivela" / "more" / "Tests" / "kept.py", "k");
    // The expected set is exact, so anything the filter lets through (or wrongly drops) makes the
    // comparison fail; the capitalised "Tests" folder is expected on every platform, so the match
    // is on the lowercase name.
    write_file(src / "fotivela" / "deep" / "mod.py", "m");
    std::set<std::string> expected = {"pyproject.toml",       "fotivela/",
                                      "fotivela/deep/",       "fotivela/more/",
                                      "fotivela/more/Tests/", "fotivela/more/Tests/kept.py",
                                      "fotivela/deep/mod.py"};
#ifndef _WIN32
    // A link to a file beside the real file: the copy must hold a regular file with the target's
    // content, not a second link.
    fs::create_symlink(src / "pyproject.toml", src / "link.toml");
    expected.insert("link.toml");
#endif

    // copy_tree answers a value that is true on success and carries the error text otherwise.
    ASSERT_TRUE(provision::copy_tree(src, dst));
    EXPECT_EQ(tree(dst), expected);
#ifndef _WIN32
    EXPECT_FALSE(fs::is_symlink(dst / "link.toml")) << "a link is copied as its file";
    EXPECT_EQ(fakes::read_file(dst / "link.toml"), "p");
#endif
}

// A single unreadable entry makes the whole copy fail, and the text of that failure is what the
// caller receives.
TEST(CopyTree, FirstErrorStopsAndIsAnswered) {
    test_support::TempDir temp;
    fs::path src = fs::path(temp.path()) / "backend", dst = fs::path(temp.path()) / "src";
    write_file(src / "a.py", "a");
#ifdef _WIN32
    // A file another program holds open without sharing cannot be read.
    write_file(src / "locked.py", "l");
    // Share mode 0 denies every other open while this handle lives, so the copy's read gets a
    // sharing violation.
    HANDLE locked = CreateFileW((src / "locked.py").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    auto copied = provision::copy_tree(src, dst);
    // The handle is closed before the assertions, because a failing ASSERT returns at once and
    // would otherwise leave the file locked for the temporary folder's removal.
    CloseHandle(locked);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error(), os::error_text(ERROR_SHARING_VIOLATION));
#else
    // A link to a file that does not exist: copying follows the link, so reading it fails with
    // ENOENT, given as the system text followed by "(os error N)".
    fs::create_symlink(src / "missing.py", src / "broken.py");
    auto copied = provision::copy_tree(src, dst);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error(), "No such file or directory (os error 2)");
#endif
}

#ifdef _WIN32
// Only the listing's attributes decide: a symbolic link or junction to a folder is copied as a
// file (never descended into), other reparse points are folders of their own.
TEST(CopyTree, NameSurrogateReparsePointsAreNoFolders) {
    struct Case {
        const char* what;
        DWORD attributes;
        DWORD tag;
        bool folder;
    } const cases[] = {
        {"folder", FILE_ATTRIBUTE_DIRECTORY, 0, true},
        {"file", FILE_ATTRIBUTE_ARCHIVE, 0, false},
        {"symbolic link to a folder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
         IO_REPARSE_TAG_SYMLINK, false},
        {"junction", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
         IO_REPARSE_TAG_MOUNT_POINT, false},
        {"deduplicated folder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
         IO_REPARSE_TAG_DEDUP, true},
        {"cloud folder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT,
         0x9000001Au /* IO_REPARSE_TAG_CLOUD_1 */, true},
        {"symbolic link to a file", FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_SYMLINK, false},
    };
    // Each case pairs listing attributes and reparse tag with the expected folder decision; the
    // case's name is printed on a mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(provision::listed_as_folder(c.attributes, c.tag), c.folder) << c.what;
}
#endif

// The real list loses its platform-specific entries, and the short list probes the boundary: "ocr"
// and "pyobj" stay while "ocrmacx" and "pyobjc" are dropped, and the order of the kept entries is
// unchanged.
TEST(AiPackages, MacOnlyEntriesAreDroppedAndProgressIsExact) {
    auto here = provision::platform_ai_packages(provision::AI_PACKAGES);
    EXPECT_EQ(here, (std::vector<std::string_view>{"torch>=2.3", "torchvision>=0.18",
                                                   "open_clip_torch>=2.24", "transformers>=4.44",
                                                   "timm>=1.0", "einops>=0.8", "kornia>=0.7",
                                                   "onnxruntime>=1.18", "insightface>=0.7.3"}));
    std::vector<std::string_view> short_entries = {"ocr", "pyobj", "ocrmacx", "pyobjc", "x"};
    EXPECT_EQ(provision::platform_ai_packages(short_entries),
              (std::vector<std::string_view>{"ocr", "pyobj", "x"}));

    // ((k − 1) × 0.65) ÷ n + 0.3, each operation rounded to float: these shortest texts.
    const float expected[] = {0.3f,       0.37222224f, 0.44444445f, 0.51666665f, 0.5888889f,
                              0.6611111f, 0.73333335f, 0.8055555f,  0.87777776f};
    // k is 1-based: k = 1 gives exactly 0.3, and k = 2 gives 0.65 ÷ 9 = 0.07222222 plus 0.3, which
    // is 0.37222224f; comparing floats exactly is deliberate, since each step is rounded to float.
    for (std::size_t k = 1; k <= 9; ++k) {
        EXPECT_EQ(provision::ai_package_progress(k, 9), expected[k - 1]) << k;
        EXPECT_EQ(provision::ai_package_stage(k, 9), "KI-Pakete (" + std::to_string(k) + "/9)");
    }
}

}  // namespace
