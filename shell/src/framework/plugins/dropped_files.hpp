#pragma once
// The files that the page may read back: only paths that the framework itself delivered in a
// recent drop on the window, and only regular files up to a size cap. The page sees paths as
// texts; this is what lets it read the bytes of a dropped file without opening the whole disk to
// it.

#include <cstddef>
#include <deque>
#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

inline constexpr std::size_t kDroppedFileMaxBytes = 8 * 1024 * 1024;
inline constexpr std::size_t kDropsRemembered = 8;

class DroppedFiles {
  public:
    // The paths of one drop as the window system gave them (bytes of the file system); the page
    // knows each by its page_path() text. The oldest drop is forgotten once more than
    // kDropsRemembered were made.
    void remember(const std::vector<std::string>& paths);
    // A new page knows none of the earlier drops.
    void forget_all();
    // `page_text`: a path as the page received it.
    bool was_dropped(std::string_view page_text) const;

    // The whole content of the dropped regular file that the page knows as `page_text`, of at
    // most `max_bytes`; else the error text that the page shows.
    std::expected<std::string, std::string> read(
        std::string_view page_text, std::size_t max_bytes = kDroppedFileMaxBytes) const;

  private:
    struct DroppedPath {
        std::string page_text;
        std::string path;
    };
    std::optional<std::string> path_of(std::string_view page_text) const;

    mutable std::mutex mutex_;
    std::deque<std::vector<DroppedPath>> drops_;
};

std::string base64_encode(std::string_view bytes);

}  // namespace fw
