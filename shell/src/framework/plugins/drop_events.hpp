#pragma once
// File drops on the web view as the page sees them: the four events and their payloads.

#include <string>
#include <string_view>
#include <vector>

namespace fw {

inline constexpr std::string_view kDragEnterEvent = "fotivela://drag-enter";
inline constexpr std::string_view kDragOverEvent = "fotivela://drag-over";
inline constexpr std::string_view kDragDropEvent = "fotivela://drag-drop";
inline constexpr std::string_view kDragLeaveEvent = "fotivela://drag-leave";

struct DropPosition {
    double x = 0;
    double y = 0;
};

// The local paths of a "text/uri-list": "file:" addresses only, percent-decoded, in order;
// comment lines and other schemes are skipped.
std::vector<std::string> paths_from_uri_list(std::string_view uri_list);

// "file:///a%20b" or "file://localhost/a" → "/a b"; empty for anything that is not a local path.
std::string path_from_file_uri(std::string_view uri);

std::string drag_enter_payload(const std::vector<std::string>& paths, DropPosition position);
std::string drag_over_payload(DropPosition position);
std::string drag_drop_payload(const std::vector<std::string>& paths, DropPosition position);
inline std::string drag_leave_payload() {
    return "null";
}

}  // namespace fw
