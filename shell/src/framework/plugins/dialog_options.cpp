/*
 * Turns the page's JSON arguments for the open dialog into OpenDialogOptions, and turns the
 * chooser's outcome back into the JSON answer. parse_open_dialog_args checks the options object
 * field by field through read_bool and read_filters and stops at the first field of the wrong
 * type, with an error that names it. open_dialog_result_json then uses the parsed multiple flag to
 * choose between one path text and a list, passing every path through page_path.
 */
#include "framework/plugins/dialog_options.hpp"

#include <nlohmann/json.hpp>

#include "framework/plugins/page_path.hpp"

namespace fw {

using nlohmann::json;

namespace {

// A missing or null key leaves `out` as it was, so the field keeps the default that
// OpenDialogOptions gave it; only a present non-boolean is an error, e.g. "multiple": "yes" gives
// "dialog option multiple must be true or false".
std::expected<void, std::string> read_bool(const json& options, const char* key, bool& out) {
    auto it = options.find(key);
    if (it == options.end() || it->is_null())
        return {};
    if (!it->is_boolean())
        return std::unexpected(std::string("dialog option ") + key + " must be true or false");
    out = it->get<bool>();
    return {};
}

// Every entry must be an object with a string name and a list of string extensions; the first bad
// entry or extension fails the whole list, so no partial filter list is returned. An absent or
// null filters key yields an empty list.
std::expected<std::vector<DialogFilter>, std::string> read_filters(const json& options) {
    std::vector<DialogFilter> filters;
    auto it = options.find("filters");
    if (it == options.end() || it->is_null())
        return filters;
    if (!it->is_array())
        return std::unexpected("dialog option filters must be a list");
    for (const json& entry : *it) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("extensions") || !entry["extensions"].is_array()) {
            return std::unexpected("dialog filter must have a name and a list of extensions");
        }
        DialogFilter filter{entry["name"].get<std::string>(), {}};
        for (const json& extension : entry["extensions"]) {
            if (!extension.is_string())
                return std::unexpected("dialog filter extensions must be texts");
            filter.extensions.push_back(extension.get<std::string>());
        }
        filters.push_back(std::move(filter));
    }
    return filters;
}

}  // namespace

std::expected<OpenDialogOptions, std::string> parse_open_dialog_args(std::string_view args_json) {
    // Parsed without exceptions: malformed text comes back as a discarded value, which gets the
    // same error as valid JSON that is not an object.
    json args = json::parse(args_json, nullptr, false);
    if (args.is_discarded() || !args.is_object())
        return std::unexpected("dialog arguments must be a JSON object");
    OpenDialogOptions result;
    auto it = args.find("options");
    // No options key, or options: null, returns the defaults untouched.
    if (it == args.end() || it->is_null())
        return result;
    if (!it->is_object())
        return std::unexpected("dialog options must be an object");
    const json& options = *it;
    if (auto ok = read_bool(options, "directory", result.directory); !ok)
        return std::unexpected(ok.error());
    if (auto ok = read_bool(options, "multiple", result.multiple); !ok)
        return std::unexpected(ok.error());
    if (auto title = options.find("title"); title != options.end() && !title->is_null()) {
        if (!title->is_string())
            return std::unexpected("dialog option title must be a text");
        result.title = title->get<std::string>();
    }
    auto filters = read_filters(options);
    if (!filters)
        return std::unexpected(filters.error());
    result.filters = std::move(*filters);
    return result;
}

std::string open_dialog_result_json(const OpenDialogOptions& options,
                                    const std::optional<std::vector<std::string>>& chosen) {
    // A cancelled chooser and an accepted one with nothing selected both answer null.
    if (!chosen || chosen->empty())
        return "null";
    // With multiple off, only the first chosen path is answered, as a bare JSON string, e.g.
    // chosen ["/a", "/b"] gives the page_path text of "/a" alone.
    if (!options.multiple)
        return json(page_path(chosen->front())).dump();
    json texts = json::array();
    for (const std::string& path : *chosen)
        texts.push_back(page_path(path));
    return texts.dump();
}

}  // namespace fw
