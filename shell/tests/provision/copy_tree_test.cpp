#include "provision/copy_tree.hpp"

#include <gtest/gtest.h>

#include <set>

#include "fakes/fake_programs.hpp"
#include "provision/ai_packages.hpp"
#include "test_support/scoped_env.hpp"

namespace {

namespace fs = std::filesystem;
using fakes::write_file;

std::set<std::string> tree(const fs::path& root) {
    std::set<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(root))
        all.insert(fs::relative(e.path(), root).string() + (e.is_directory() ? "/" : ""));
    return all;
}

TEST(CopyTree, LeavesOutVenvTestsAndCachesAtEveryDepth) {
    test_support::TempDir temp;
    fs::path src = fs::path(temp.path()) / "backend", dst = fs::path(temp.path()) / "out" / "src";
    write_file(src / "pyproject.toml", "p");
    write_file(src / "tests" / "test_a.py", "t");
    write_file(src / ".venv" / "bin" / "python", "v");
    write_file(src / "__pycache__" / "a.pyc", "c");
    write_file(src / "fotivela" / "tests" / "test_b.py", "t");
    write_file(src / "fotivela" / "__pycache__" / "b.pyc", "c");
    write_file(src / "fotivela" / "deep" / "tests", "a file named tests");
    write_file(src / "fotivela" / "deep" / "Tests" / "kept.py", "k");
    write_file(src / "fotivela" / "deep" / "mod.py", "m");
    fs::create_symlink(src / "pyproject.toml", src / "link.toml");

    ASSERT_TRUE(provision::copy_tree(src, dst));
    EXPECT_EQ(tree(dst),
              (std::set<std::string>{"pyproject.toml", "link.toml", "fotivela/", "fotivela/deep/",
                                     "fotivela/deep/Tests/", "fotivela/deep/Tests/kept.py",
                                     "fotivela/deep/mod.py"}));
    EXPECT_FALSE(fs::is_symlink(dst / "link.toml")) << "a link is copied as its file";
    EXPECT_EQ(fakes::read_file(dst / "link.toml"), "p");
}

TEST(CopyTree, FirstErrorStopsAndIsAnswered) {
    test_support::TempDir temp;
    fs::path src = fs::path(temp.path()) / "backend", dst = fs::path(temp.path()) / "src";
    write_file(src / "a.py", "a");
    fs::create_symlink(src / "missing.py", src / "broken.py");
    auto copied = provision::copy_tree(src, dst);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error(), "No such file or directory (os error 2)");
}

TEST(AiPackages, MacOnlyEntriesAreDroppedAndProgressIsExact) {
    auto here = provision::platform_ai_packages(provision::AI_PACKAGES);
    EXPECT_EQ(here, (std::vector<std::string_view>{"torch>=2.3", "torchvision>=0.18",
                                                   "open_clip_torch>=2.24", "transformers>=4.44",
                                                   "timm>=1.0", "einops>=0.8", "kornia>=0.7",
                                                   "onnxruntime>=1.18", "insightface>=0.7.3"}));
    std::vector<std::string_view> short_entries = {"ocr", "pyobj", "ocrmacx", "pyobjc", "x"};
    EXPECT_EQ(provision::platform_ai_packages(short_entries),
              (std::vector<std::string_view>{"ocr", "pyobj", "x"}));

    const float expected[] = {0.3f,       0.37222224f, 0.44444445f, 0.51666665f, 0.5888889f,
                              0.6611111f, 0.73333335f, 0.8055555f,  0.87777776f};
    for (std::size_t k = 1; k <= 9; ++k)
        EXPECT_EQ(provision::ai_package_progress(k, 9), expected[k - 1]) << k;
}

}  // namespace
