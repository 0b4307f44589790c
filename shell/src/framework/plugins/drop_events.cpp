/*
 * Builds the page's view of a file drop: it pulls local paths out of file URIs and out of a
 * text/uri-list, and writes the enter, over and drop payloads as JSON. paths_from_uri_list splits
 * the list into lines and hands each one to path_from_file_uri, which keeps only local paths and
 * percent-decodes them. The payload builders then give each path to the page as its page_path
 * text, alongside the pointer position.
 */
#include "framework/plugins/drop_events.hpp"

#include <nlohmann/json.hpp>

#include "framework/plugins/page_path.hpp"

namespace fw {

using nlohmann::json;

namespace {

// Gives the value of one hex digit in either case, or -1 so the decoder can tell a '%' that starts
// no escape.
int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

json position_json(DropPosition position) {
    return {{"x", position.x}, {"y", position.y}};
}

// Paths are bytes of the file system; the page gets each as its page_path() text, which is the
// text that reading a dropped file takes back.
json page_paths(const std::vector<std::string>& paths) {
    json texts = json::array();
    for (const std::string& path : paths)
        texts.push_back(page_path(path));
    return texts;
}

}  // namespace

std::string path_from_file_uri(std::string_view uri) {
    constexpr std::string_view scheme = "file://";
    if (uri.size() < scheme.size() ||
        !std::equal(scheme.begin(), scheme.end(), uri.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        })) {
        return {};
    }
    std::string_view rest = uri.substr(scheme.size());
    if (rest.starts_with("localhost/"))
        rest.remove_prefix(9);
    if (!rest.starts_with('/'))
        return {};  // a remote host: not a path of this machine
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A '%' followed by two hex digits becomes one byte, e.g. "%20" gives 2*16+0 = 32, a
        // space; a '%' without two hex digits after it is kept as it is.
        if (rest[i] == '%' && i + 2 < rest.size() && hex_value(rest[i + 1]) >= 0 &&
            hex_value(rest[i + 2]) >= 0) {
            path += static_cast<char>(hex_value(rest[i + 1]) * 16 + hex_value(rest[i + 2]));
            i += 2;
        } else if (rest[i] == '?' || rest[i] == '#') {
            break;
        } else {
            path += rest[i];
        }
    }
    // A decoded "%00" would cut the path short wherever it is passed on as a C string, so such a
    // URI names no path at all.
    if (path.find('\0') != std::string::npos)
        return {};
    return path;
}

std::vector<std::string> paths_from_uri_list(std::string_view uri_list) {
    std::vector<std::string> paths;
    while (!uri_list.empty()) {
        std::size_t end = uri_list.find('\n');
        std::string_view line = uri_list.substr(0, end);
        uri_list = end == std::string_view::npos ? std::string_view{} : uri_list.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::string path = path_from_file_uri(line);
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

std::string drag_enter_payload(const std::vector<std::string>& paths, DropPosition position) {
    return json{{"paths", page_paths(paths)}, {"position", position_json(position)}}.dump();
}

std::string drag_over_payload(DropPosition position) {
    return json{{"position", position_json(position)}}.dump();
}

std::string drag_drop_payload(const std::vector<std::string>& paths, DropPosition position) {
    return json{{"paths", page_paths(paths)}, {"position", position_json(position)}}.dump();
}

}  // namespace fw
