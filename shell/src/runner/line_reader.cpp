/*
 * Splits a pipe's bytes into lines as they arrive. It scans each read for line feeds and keeps an
 * unfinished line in `pending` across reads. Each line goes to the callback as it is found, with
 * invalid UTF-8 repaired first.
 */
#include "runner/line_reader.hpp"

#include <cstring>
#include <memory>
#include <string>

#include "text/utf8.hpp"

namespace runner {
namespace {

// The repaired text is a temporary, so the view that on_line receives lasts only for the call.
void deliver(std::string_view line, const std::function<void(std::string_view)>& on_line) {
    if (text::is_valid_utf8(line)) {
        on_line(line);
    } else {
        on_line(text::repaired_utf8(line));
    }
}

}  // namespace

void for_each_line(proc::ReadPipe& pipe, const std::function<void(std::string_view)>& on_line) {
    auto buffer = std::make_unique<std::byte[]>(kReadBufferSize);
    std::string pending;  // the start of a line that continues in a later read
    for (;;) {
        auto got = pipe.read({buffer.get(), kReadBufferSize});
        // Whatever is in `pending` is dropped with the stream.
        if (!got)
            return;  // a read error ends this stream without a trace
        // A read of zero bytes is the stream's end.
        if (*got == 0)
            break;
        std::string_view chunk(reinterpret_cast<const char*>(buffer.get()), *got);
        while (!chunk.empty()) {
            const void* found = std::memchr(chunk.data(), '\n', chunk.size());
            if (!found) {
                pending.append(chunk);
                break;
            }
            std::size_t end = static_cast<const char*>(found) - chunk.data();
            std::string_view line;
            // A line that lies wholly inside this read is passed without copying. A line begun in
            // an earlier read is completed in `pending`.
            if (pending.empty()) {
                line = chunk.substr(0, end);
            } else {
                pending.append(chunk.substr(0, end));
                line = pending;
            }
            // Only one carriage return directly before the line feed goes. "a\r\r\n" gives "a\r".
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            deliver(line, on_line);
            // Cleared only after delivering, because `line` may view `pending`.
            pending.clear();
            chunk.remove_prefix(end + 1);
        }
    }
    // Text after the last line feed, such as the "d" of "abc\r\nd", is delivered at the stream's
    // end.
    if (!pending.empty())
        deliver(pending, on_line);
}

}  // namespace runner
