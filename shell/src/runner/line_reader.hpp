#pragma once
// Splitting a child's output stream into lines.

#include <functional>
#include <string_view>

#include "process/pipe.hpp"

namespace runner {

inline constexpr std::size_t kReadBufferSize = 8192;

// Reads `pipe` to its end (or its first read error, which ends the reading silently) and calls
// `on_line` for every line: a line ends at a line feed, which is removed together with one
// carriage return right before it; a carriage return anywhere else stays. The last line is
// delivered without a line feed too; an empty line is a line. A line of any length is kept
// whole. Bytes that are not valid UTF-8 are replaced by U+FFFD and reading goes on.
void for_each_line(proc::ReadPipe& pipe, const std::function<void(std::string_view)>& on_line);

}  // namespace runner
