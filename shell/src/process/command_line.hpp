#pragma once
// The command line of a Windows child process. Windows hands a child one text, which the
// child's C runtime (or CommandLineToArgvW) splits into its argument vector again; each
// argument is quoted so that this split gives it back unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace proc {

// `argument` as it stands when it needs no quotes (not empty, no blank, tab, line feed,
// vertical tab or quotation mark); else in quotation marks, with every quotation mark and every
// run of backslashes before one (or before the closing mark) escaped by backslashes.
std::string quote_windows_argument(std::string_view argument);

// The program, always quoted (a path with blanks stays one word), then every argument.
std::string windows_command_line(std::string_view program, const std::vector<std::string>& args);

}  // namespace proc
