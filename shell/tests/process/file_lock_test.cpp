// The exclusive lock on a file that keeps a second shell off a data root.

#include "process/file_lock.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "child_runs.hpp"
#include "test_support/unmade_case.hpp"

namespace {

using namespace process_test;

TEST(FileLock, OneHolderAtATimeUntilItLetsGo) {
    ScratchDir dir;
    auto first = proc::FileLock::try_lock(dir / "data.lock");
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(*first) << "a fresh file is free";
    auto second = proc::FileLock::try_lock(dir / "data.lock");
    ASSERT_TRUE(second) << second.error();
    EXPECT_FALSE(*second) << "held: refused without waiting";
    first->reset();
    auto third = proc::FileLock::try_lock(dir / "data.lock");
    ASSERT_TRUE(third) << third.error();
    EXPECT_TRUE(*third) << "free again once the holder let go";

    auto no_folder = proc::FileLock::try_lock(dir / "missing" / "data.lock");
    ASSERT_FALSE(no_folder);
    EXPECT_TRUE(no_folder.error().ends_with(" (os error 2)") ||
                no_folder.error().ends_with(" (os error 3)"))
        << no_folder.error();
}

// A name that is no file of its own is refused, and nothing is made or locked through it: a link
// left there (dangling or to a file elsewhere) would put the lock outside the data root.
TEST(FileLock, NoLockThroughALinkOrOnAFolder) {
#ifdef _WIN32
    const std::string folder_error = " (os error 5)";  // a folder cannot be opened as a file
#else
    const std::string folder_error = "Is a directory (os error 21)";
#endif
    struct Case {
        const char* name;
        std::function<bool(const fs::path& lock, const fs::path& elsewhere)> make;
        std::string error_end;
    } cases[] = {
        {"a dangling link",
         [](const fs::path& lock, const fs::path& elsewhere) {
             std::error_code ec;
             fs::create_symlink(elsewhere / "made.lock", lock, ec);
             return !ec;
         },
         std::string(proc::kLockIsALink)},
        {"a link to a file elsewhere",
         [](const fs::path& lock, const fs::path& elsewhere) {
             fakes::write_file(elsewhere / "held.lock", "");
             std::error_code ec;
             fs::create_symlink(elsewhere / "held.lock", lock, ec);
             return !ec;
         },
         std::string(proc::kLockIsALink)},
        {"a folder",
         [](const fs::path& lock, const fs::path&) { return fs::create_directory(lock); },
         folder_error},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        fs::create_directories(dir / "elsewhere");
        if (!c.make(dir / "data.lock", dir / "elsewhere")) {
            test_support::case_cannot_be_made(c.name);
            continue;
        }
        auto lock = proc::FileLock::try_lock(dir / "data.lock");
        if (lock) {
            ADD_FAILURE() << c.name << ": locked";
            continue;
        }
        EXPECT_TRUE(lock.error().ends_with(c.error_end)) << c.name << ": " << lock.error();
        EXPECT_FALSE(fs::exists(dir / "elsewhere" / "made.lock")) << c.name;
        if (fs::exists(dir / "elsewhere" / "held.lock")) {
            auto target = proc::FileLock::try_lock(dir / "elsewhere" / "held.lock");
            ASSERT_TRUE(target) << target.error();
            EXPECT_TRUE(*target) << c.name << ": the file the link names was left locked";
        }
    }
}

}  // namespace
