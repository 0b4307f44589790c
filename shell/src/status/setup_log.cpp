#include "status/setup_log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "status/data_root.hpp"

std::filesystem::path setup_log_path() {
    return data_root() / "logs" / "setup.log";
}

void append_setup_log(std::string_view line) {
    const std::filesystem::path path = setup_log_path();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return;

    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    std::string text(line);
    text += '\n';
    // One write per line, so lines of concurrent callers never split each other; a short write
    // (a full disk) is continued rather than lost.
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
}
