// A disk that fills (or a file-size limit reached) while the package manager is copied: the
// setup's error names the cause the system gave the copy, and no temporary copy is left. The
// provisioning runs in a child process of the test, which can mount a tiny file system of its
// own (a mount namespace) and set a limit of its own.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>

#include "fakes/install_fixture.hpp"
#include "provision/provision_runtime.hpp"

namespace {

namespace fs = std::filesystem;

class FullDisk : public fakes::InstallFixture {
  protected:
    // What `body` answers when run in a child process (its own failure text when it cannot).
    static std::string in_a_child(const std::function<std::string()>& body) {
        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0)
            return "no pipe";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe_fds[0]);
            const std::string answer = body();
            (void)!::write(pipe_fds[1], answer.data(), answer.size());
            ::_exit(0);
        }
        ::close(pipe_fds[1]);
        std::string answer;
        char buffer[512];
        for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(n));
        ::close(pipe_fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return answer;
    }

    // Provisions and answers its error text, then a line with the names left in "runtime/bin".
    std::string provision_and_list() {
        auto result = provision::provision_runtime(app.handle);
        std::string answer = result ? "provisioned" : result.error();
        answer += "\nleft:";
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(uv().parent_path(), ec))
            answer += " " + entry.path().filename().string();
        return answer;
    }

    // A package manager of 4 MiB (nothing runs it here) and room for 1 MiB: its copy cannot
    // fit, the folders and log lines before it can.
    FullDisk() {
        fakes::write_file(provision::resource_uv(resources()),
                          std::string(std::size_t{4} << 20, 'u'));
    }
    static constexpr std::uintmax_t kRoom = std::uintmax_t{1} << 20;
};

// The data root on a file system of its own that is too small for the package manager's copy.
TEST_F(FullDisk, DiskFullWhileCopyingThePackageManagerSaysNoSpace) {
    const fs::path appdata = root() / "appdata";
    fs::create_directories(appdata);
    const std::string answer = in_a_child([&]() -> std::string {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWNS | CLONE_NEWUSER) != 0)
            return "cannot mount: no mount namespace";
        if (uid != 0) {
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", appdata.c_str(), "tmpfs", 0,
                    ("size=" + std::to_string(kRoom)).c_str()) != 0)
            return "cannot mount: " + std::string(std::strerror(errno));
        return provision_and_list();
    });
    if (answer.starts_with("cannot mount"))
        GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "uv kopieren: No space left on device (os error 28)\nleft:");
}

// A file-size limit (RLIMIT_FSIZE) reached during the copy: "File too large".
TEST_F(FullDisk, FileSizeLimitWhileCopyingThePackageManagerSaysSo) {
    const std::string answer = in_a_child([&]() -> std::string {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        const rlimit limit = {.rlim_cur = kRoom, .rlim_max = RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return "no limit";
        return provision_and_list();
    });
    EXPECT_EQ(answer, "uv kopieren: File too large (os error 27)\nleft:");
}

}  // namespace
