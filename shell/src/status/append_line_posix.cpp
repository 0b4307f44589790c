#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "status/append_line.hpp"

namespace status {

AppendResult append_line(const std::filesystem::path& file, std::string_view text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return AppendResult::not_opened;
    // With O_APPEND each write lands at the end as a whole, so lines of concurrent callers never
    // split each other; a short write (a full disk) is continued rather than dropped.
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return written == text.size() ? AppendResult::written : AppendResult::not_written;
}

}  // namespace status
