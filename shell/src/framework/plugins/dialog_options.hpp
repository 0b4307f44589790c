#pragma once
// The dialog plugin's open call, without the window system: reading the page's options and
// writing the chooser's outcome as the JSON answer.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/window_control.hpp"

namespace fw {

// Reads `{"options": {directory?, multiple?, title?, filters?}}`; a missing options object means
// all defaults. A field of the wrong type is an error naming it.
std::expected<OpenDialogOptions, std::string> parse_open_dialog_args(std::string_view args_json);

// The answer: null when cancelled (or nothing chosen), the path when one was asked for, a list
// of paths when `multiple`.
std::string open_dialog_result_json(const OpenDialogOptions& options,
                                    const std::optional<std::vector<std::string>>& chosen);

}  // namespace fw
