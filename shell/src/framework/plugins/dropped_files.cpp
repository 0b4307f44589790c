/*
 * Keeps the paths of recent drops on the window and reads back a dropped file's bytes on request,
 * with a base64 encoder for those bytes. remember stores each drop as pairs of page text and
 * file-system path in a mutex-guarded deque capped at kDropsRemembered drops, and forget_all
 * empties it. read maps the page's text back to the stored path through path_of and hands it to
 * the platform's read_regular_file, which admits only regular files up to the byte cap. Each
 * failure comes back as an error text quoting the page's path.
 */
#include "framework/plugins/dropped_files.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "framework/plugins/page_path.hpp"
#include "os/os_error.hpp"
#ifdef _WIN32
#include "os/wide_text.hpp"
#endif

namespace fw {

namespace {

std::string quoted(std::string_view path) {
    return "\xe2\x80\x9e" + std::string(path) + "\xe2\x80\x9c";  // „path“
}

// The cap is shown in MiB when it divides evenly, else in bytes: the default 8 * 1024 * 1024 gives
// "8 MiB", and a cap of 1000 gives "1000 Bytes".
std::string too_large(std::string_view path, std::size_t max_bytes) {
    constexpr std::size_t mib = 1024 * 1024;
    const std::string limit = max_bytes % mib == 0 ? std::to_string(max_bytes / mib) + " MiB"
                                                   : std::to_string(max_bytes) + " Bytes";
    return quoted(path) + " ist grösser als " + limit;
}
std::string not_a_file(std::string_view path) {
    return quoted(path) + " ist keine Datei";
}
std::string unreadable(std::string_view path, const std::string& reason) {
    return quoted(path) + " kann nicht gelesen werden: " + reason;
}

#ifdef _WIN32
// `path` is the page's text, which the error messages quote, while `file_path` holds the
// file-system bytes that are opened.
std::expected<std::string, std::string> read_regular_file(std::string_view file_path,
                                                          std::string_view path,
                                                          std::size_t max_bytes) {
    namespace fs = std::filesystem;
    // Widened without throwing: bytes that are not UTF-8 name no file and fail below.
    const fs::path file(os::widen(file_path));
    // The error_code form of status does not throw; a failed lookup and a missing file both become
    // an unreadable error, the missing one with the no-such-file text.
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::exists(status))
        return std::unexpected(unreadable(
            path, os::error_text(
                      error ? error : std::make_error_code(std::errc::no_such_file_or_directory))));
    if (!fs::is_regular_file(status))
        return std::unexpected(not_a_file(path));
    std::ifstream in(file, std::ios::binary);
    // A stream that fails to open gives no system reason, so it is reported with the
    // permission-denied text.
    if (!in)
        return std::unexpected(
            unreadable(path, os::error_text(std::make_error_code(std::errc::permission_denied))));
    // One byte more than the cap is asked for. A short read sets only failbit, so bad() marks a
    // real read error and gcount() gives the bytes actually read. If all max_bytes + 1 arrive, the
    // file is over the cap.
    std::string content(max_bytes + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (in.bad())
        return std::unexpected(
            unreadable(path, os::error_text(std::make_error_code(std::errc::io_error))));
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > max_bytes)
        return std::unexpected(too_large(path, max_bytes));
    return content;
}
#else
// The path's type is checked (following links) before it is opened: even an open that does not
// block would let go a writer that waits on a pipe, or start a device. The open descriptor is
// checked again, so a path swapped for a pipe or device between the two is never read either.
// `path` is the page's text of `file_path`, which the errors quote.
std::expected<std::string, std::string> read_regular_file(std::string_view file_path,
                                                          std::string_view path,
                                                          std::size_t max_bytes) {
    const std::string name(file_path);
    struct stat before {};
    if (::stat(name.c_str(), &before) != 0)
        return std::unexpected(unreadable(path, os::last_error_text()));
    if (!S_ISREG(before.st_mode))
        return std::unexpected(not_a_file(path));
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::unexpected(unreadable(path, os::last_error_text()));
    // Closes the descriptor on every return below, the error returns included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::unexpected(unreadable(path, os::last_error_text()));
    if (!S_ISREG(info.st_mode))
        return std::unexpected(not_a_file(path));
    // The size at open time rejects a file that is already too large without reading it; the loop
    // below still catches one that grows afterwards.
    if (static_cast<unsigned long long>(info.st_size) > max_bytes)
        return std::unexpected(too_large(path, max_bytes));
    // The file may grow while it is read: one byte beyond the cap tells.
    std::string content(max_bytes + 1, '\0');
    std::size_t filled = 0;
    // Reads until end of file or until max_bytes + 1 bytes are in; an interrupted read is retried,
    // and any other error ends with the system's reason.
    while (filled < content.size()) {
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::unexpected(unreadable(path, os::last_error_text()));
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    // filled reaches max_bytes + 1 only when more bytes than the cap were there to read, so a file
    // that grew past the cap during the read is refused here.
    if (filled > max_bytes)
        return std::unexpected(too_large(path, max_bytes));
    content.resize(filled);
    return content;
}
#endif

}  // namespace

// page_path is computed before the lock is taken, so the mutex guards only the deque change. With
// kDropsRemembered at 8, a ninth drop pushes out the first.
void DroppedFiles::remember(const std::vector<std::string>& paths) {
    std::vector<DroppedPath> drop;
    for (const std::string& path : paths)
        drop.push_back({page_path(path), path});
    std::lock_guard lock(mutex_);
    drops_.push_back(std::move(drop));
    while (drops_.size() > kDropsRemembered)
        drops_.pop_front();
}

void DroppedFiles::forget_all() {
    std::lock_guard lock(mutex_);
    drops_.clear();
}

// Each path has its own page text, so the first match is the only one.
std::optional<std::string> DroppedFiles::path_of(std::string_view page_text) const {
    // Drops are searched from the oldest under the lock, and the found path is returned by value,
    // so nothing refers into the deque after the lock is released.
    std::lock_guard lock(mutex_);
    for (const auto& drop : drops_) {
        for (const DroppedPath& dropped : drop) {
            if (dropped.page_text == page_text)
                return dropped.path;
        }
    }
    return std::nullopt;
}

bool DroppedFiles::was_dropped(std::string_view page_text) const {
    return path_of(page_text).has_value();
}

std::expected<std::string, std::string> DroppedFiles::read(std::string_view page_text,
                                                           std::size_t max_bytes) const {
    const std::optional<std::string> path = path_of(page_text);
    // A text that the framework did not deliver in a remembered drop is refused before any file
    // access.
    if (!path)
        return std::unexpected(quoted(page_text) + " wurde nicht auf das Fenster gezogen");
    return read_regular_file(*path, page_text, max_bytes);
}

// Standard base64 with '=' padding, turning each three input bytes into four characters; the
// output size is reserved up front, e.g. 4 bytes reserve (4+2)/3*4 = 8.
std::string base64_encode(std::string_view bytes) {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += alphabet[v >> 6 & 63];
        out += alphabet[v & 63];
    }
    // One or two leftover bytes are padded to a full group: "M" (0x4D) gives v = 0x4D0000, indexes
    // 19 and 16, so "TQ=="; two leftover bytes end in a single '='.
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += rest == 2 ? alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace fw
