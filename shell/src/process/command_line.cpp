#include "process/command_line.hpp"

namespace proc {

std::string quote_windows_argument(std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos)
        return std::string(argument);
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Backslashes before a quotation mark are doubled, and the mark itself escaped.
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            // Backslashes elsewhere are taken literally.
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted.push_back(c);
    }
    // Before the closing mark they would escape it: doubled.
    quoted.append(backslashes * 2, '\\');
    quoted.push_back('"');
    return quoted;
}

std::string windows_command_line(std::string_view program, const std::vector<std::string>& args) {
    // The C runtime reads the program name up to the next quotation mark without escapes; a
    // file path holds neither a quotation mark nor a trailing backslash, so the usual quoting
    // reads back the same there.
    std::string line = "\"";
    line += program;
    line += '"';
    for (const std::string& argument : args) {
        line.push_back(' ');
        line += quote_windows_argument(argument);
    }
    return line;
}

}  // namespace proc
