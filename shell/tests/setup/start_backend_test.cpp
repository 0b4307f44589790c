/*
 * Checks how setup::start_backend reports failures in the operating system's own error text. A
 * missing interpreter gives that text after "Backend-Start: ", once the backend log has been
 * emptied. Failing to make the logs folder or to open the log returns the bare text. The three
 * cases reshape the fixture's data folder one after another, so their order matters.
 */
#include "setup/start_backend.hpp"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "os/os_error.hpp"
#endif

#include "fakes/install_fixture.hpp"

namespace {

class StartBackend : public fakes::InstallFixture {};

TEST_F(StartBackend, FailuresGiveTheSystemsErrorText) {
    auto missing = setup::start_backend(python());
    ASSERT_FALSE(missing);
#ifdef _WIN32
    // The interpreter's folder "Scripts" is missing too.
    EXPECT_EQ(missing.error(), "Backend-Start: " + os::error_text(ERROR_PATH_NOT_FOUND));
#else
    EXPECT_EQ(missing.error(), "Backend-Start: No such file or directory (os error 2)");
#endif
    EXPECT_EQ(fakes::read_file(backend_log()), "") << "the log was opened and emptied first";

    // With a plain file named logs in the way, making the folder fails before any log is opened.
    std::filesystem::remove_all(data() / "logs");
    fakes::write_file(data() / "logs", "a file where the folder belongs");
    auto no_folder = setup::start_backend(fakes::fake_python());
    ASSERT_FALSE(no_folder);
    EXPECT_EQ(no_folder.error(), "Not a directory (os error 20)");

    std::filesystem::remove(data() / "logs");
    std::filesystem::create_directories(backend_log());  // a folder where the log belongs
    auto no_log = setup::start_backend(fakes::fake_python());
    ASSERT_FALSE(no_log);
#ifdef _WIN32
    EXPECT_EQ(no_log.error(), os::error_text(ERROR_ACCESS_DENIED));
#else
    EXPECT_EQ(no_log.error(), "Is a directory (os error 21)");
#endif
}

}  // namespace
