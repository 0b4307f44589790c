/*
 * POSIX side of the platform file operations. Listing goes through std::filesystem for the visitor
 * form and through readdir where unreadable entries must be kept. Copies use raw descriptors so
 * the system's error text survives. put_copy_in_place sweeps leftovers, copies to a per-process
 * temporary, adds execute bits, then renames it over the target, removing the temporary on any
 * failure.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "os/os_error.hpp"
#include "provision/platform_files.hpp"

namespace provision {

namespace fs = std::filesystem;

std::expected<void, std::string> for_each_entry(const fs::path& folder, const EntryVisitor& visit) {
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec)
        return std::unexpected(os::error_text(ec));
    for (; entries != fs::directory_iterator(); entries.increment(ec)) {
        if (ec)
            return std::unexpected(os::error_text(ec));
        const fs::directory_entry& entry = *entries;
        // The type comes from the listing itself; a link is never descended into.
        const bool is_link = entry.is_symlink(ec);
        if (ec)
            return std::unexpected(os::error_text(ec));
        // is_directory follows links, hence the link test first: a link to a folder yields
        // is_folder false.
        const bool is_folder = !is_link && entry.is_directory(ec);
        if (ec)
            return std::unexpected(os::error_text(ec));
        if (auto visited = visit({.name = entry.path().filename(), .is_folder = is_folder});
            !visited)
            return visited;
    }
    // A failed increment can end the loop with the error still in ec; without this check a cut-off
    // listing would look complete.
    if (ec)
        return std::unexpected(os::error_text(ec));
    return {};
}

std::expected<std::vector<ListedName>, std::string> list_names(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return std::unexpected(os::last_error_text());
    constexpr int give_up_after = 8;  // failed reads in a row
    std::vector<ListedName> names;
    // failed counts failed reads in a row; a good read resets it to 0, so read, fail, fail, read
    // leaves it at 0, and only eight failures in a row end the listing.
    for (int failed = 0; failed < give_up_after;) {
        // readdir returns null both at the end and on error; only a nonzero errno tells an error
        // apart, so errno is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno == 0)
                break;  // the end
            names.push_back(std::unexpected(os::error_text(errno)));
            ++failed;
            continue;
        }
        failed = 0;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(fs::path(name));
    }
    ::closedir(dir);
    return names;
}

namespace {

// Owns one descriptor; closing it is left to close_checked where its error counts.
struct Fd {
    int fd = -1;
    explicit Fd(int fd) : fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    // A file system that writes late (NFS, a full disk) reports a failed write here.
    bool close_checked() { return ::close(std::exchange(fd, -1)) == 0; }
};

// write may take fewer bytes than asked; the loop advances by what was written until size reaches
// 0, retrying on EINTR.
bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

// Read and written here, not by std::filesystem::copy_file: when the disk fills, that one
// answers "Input/output error" and the cause (ENOSPC, EFBIG, EDQUOT) is lost.
std::expected<void, std::string> copy_file_replacing(const fs::path& from, const fs::path& to) {
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0)
        return std::unexpected(os::last_error_text());
    struct stat source;
    if (::fstat(in.fd, &source) != 0)
        return std::unexpected(os::last_error_text());
    if (S_ISDIR(source.st_mode))
        return std::unexpected(os::error_text(EISDIR));
    // Keeps the permission bits, setuid, setgid and sticky included, and drops the file-type bits.
    const mode_t mode = source.st_mode & 07777;
    // Not truncated on opening: `to` might be `from` itself under another name.
    Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, mode));
    if (out.fd < 0)
        return std::unexpected(os::last_error_text());
    struct stat target;
    if (::fstat(out.fd, &target) != 0)
        return std::unexpected(os::last_error_text());
    // Same device and inode means `to` is `from`; truncating would wipe the source, so EEXIST is
    // answered before anything is changed.
    if (target.st_dev == source.st_dev && target.st_ino == source.st_ino)
        return std::unexpected(os::error_text(EEXIST));
    // fchmod is needed because open's mode applies only to a newly created file and is reduced by
    // the umask; an existing target keeps its old mode otherwise.
    if (::ftruncate(out.fd, 0) != 0 || ::fchmod(out.fd, mode) != 0)
        return std::unexpected(os::last_error_text());
    // 1 << 17 is a 131072-byte (128 KiB) buffer.
    std::vector<char> buffer(std::size_t{1} << 17);
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(os::last_error_text());
        }
        if (got == 0)
            break;
        if (!write_all(out.fd, buffer.data(), static_cast<std::size_t>(got)))
            return std::unexpected(os::last_error_text());
    }
    // A close that fails still makes the copy fail, though every write succeeded.
    if (!out.close_checked())
        return std::unexpected(os::last_error_text());
    return {};
}

std::expected<void, std::string> put_copy_in_place(const fs::path& from, const fs::path& to,
                                                   bool executable) {
    // The sweep runs before the temporary exists, so it cannot remove the copy being made now.
    remove_leftover_copies(to);
    fs::path temporary = to;
    temporary += kTemporaryInfix;
    // For example `to` = ".../bin/uv" in process 4242 gives ".../bin/uv.new-4242".
    temporary += std::to_string(::getpid());
    auto placed = [&]() -> std::expected<void, std::string> {
        if (auto copied = copy_file_replacing(from, temporary); !copied)
            return copied;
        std::error_code ec;
        if (executable) {
            fs::permissions(temporary,
                            fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                            fs::perm_options::add, ec);
            if (ec)
                return std::unexpected(os::error_text(ec));
        }
        // rename() replaces `to` even while a program runs from it: that one keeps its file.
        return rename_in_one_step(temporary, to);
    }();
    // Whichever step failed, the temporary is removed; an error from that removal is ignored so
    // the first error is the one answered.
    if (!placed) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return placed;
}

std::expected<void, std::string> rename_in_one_step(const std::filesystem::path& from,
                                                    const std::filesystem::path& to) {
    // On POSIX rename replaces an existing `to` in one step and fails across file systems rather
    // than copying.
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return std::unexpected(os::last_error_text());
    return {};
}

std::expected<void, std::string> remove_file(const std::filesystem::path& path) {
    // ENOENT counts as removed; unlink does not remove a folder, so a folder path answers an
    // error.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return std::unexpected(os::last_error_text());
    return {};
}

}  // namespace provision
