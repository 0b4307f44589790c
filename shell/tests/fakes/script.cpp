/*
 * Implements the scripted behaviour of the fake programs. rule_for reads the script file named by
 * FOTIVELA_FAKE_SCRIPT and picks the actions for a shape, and run_script executes them in order
 * against stdout and stderr. record_invocation appends the argument vector and process id to the
 * files the tests read, and the family functions start long-lived child processes whose ids land
 * in a file. Each program's main has to call run_if_family_member before anything else, because on
 * Windows a family member is this same program started again.
 */
#include "script.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#define getpid _getpid
// shellapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#else
#include <unistd.h>
#endif

#include <cstring>

namespace fake {
namespace {

#ifdef _WIN32
// The streams carry the scripted bytes exactly: no carriage return added before a line feed.
const bool binary_streams = [] {
    // Runs during static initialisation, so both streams are in binary mode before main writes
    // anything.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
}();
#endif

std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that is the last character has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        // An escape letter not listed below yields the letter itself, so a doubled backslash gives
        // one backslash.
        char c = text[++i];
        switch (c) {
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'x':
                // \x takes exactly the next two characters as hex digits, for example \x09 gives a
                // tab, and i then skips past both of them.
                out.push_back(
                    static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
                i += 2;
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

void write(std::FILE* stream, const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

std::FILE* stream_named(std::string_view name) {
    // Any name other than "err" selects stdout.
    return name == "err" ? stderr : stdout;
}

// Returns the actions of the first "on SHAPE" rule, else those of the first "on *" rule, else
// nothing. Each found rule starts with an empty marker, so a rule without actions still beats the
// wildcard and ends the command with exit code 0. With no script variable, or a file that cannot
// be opened, the result is empty.
std::vector<std::string> rule_for(const std::string& shape) {
    const char* path = std::getenv("FOTIVELA_FAKE_SCRIPT");
    if (!path)
        return {};
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> exact, wildcard, *current = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        // Stripping the carriage return lets scripts with CRLF line ends match too.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with("on ")) {
            std::string key = line.substr(3);
            // Any later "on" line for another shape sets current to null, so its lines are
            // skipped; text before the first "on" line is skipped the same way.
            current = key == shape ? &exact : key == "*" && wildcard.empty() ? &wildcard : nullptr;
            // A second rule for the same shape is ignored, and for "*" the wildcard.empty() test
            // does the same.
            if (current == &exact && !exact.empty())
                current = nullptr;  // first rule wins
            if (current)
                current->push_back("");  // marks "rule found"
        } else if (current && !line.empty() && line[0] != '#') {
            current->push_back(line);
        }
    }
    return exact.empty() ? wildcard : exact;
}

// --- family: a child and a grandchild that outlive the command unless something ends them ----

constexpr auto kMemberLife = std::chrono::seconds(300);

void append_own_pid(const std::string& path) {
    if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
        // Appended in binary mode, one id per line, so the child and the grandchild add to the
        // same file without truncating it.
        std::fprintf(f, "%d\n", static_cast<int>(getpid()));
        std::fclose(f);
    }
}

std::size_t lines_in(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::size_t lines = 0;
    std::string line;
    while (std::getline(in, line))
        ++lines;
    return lines;
}

#ifdef _WIN32
// Starts this program again with "--family-member LEVEL PATH"; both handles are closed at once, so
// nothing waits for the member or keeps track of it.
void start_member(int level, const std::string& path) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::string args = " --family-member " + std::to_string(level) + " \"" + path + "\"";
    std::wstring line = L"\"" + std::wstring(self) + L"\"";
    // Widening each char on its own is correct only for ASCII paths.
    line += std::wstring(args.begin(), args.end());  // the test's paths are ASCII
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       nullptr, &startup, &info)) {
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
}
#else
// The child (level 2) writes its own id before it forks, so its line comes first; only the
// grandchild (level 1) calls setsid. Each member then sleeps 300 s and ends with _exit.
[[noreturn]] void live_as_member(int level, const std::string& path) {
    if (level == 1)
        ::setsid();
    append_own_pid(path);
    if (level > 1 && ::fork() == 0)
        live_as_member(level - 1, path);
    std::this_thread::sleep_for(kMemberLife);
    ::_exit(0);
}
#endif

void start_family(const std::string& path) {
#ifdef _WIN32
    start_member(2, path);
#else
    // The parent goes on at once; only the forked child becomes the level-2 member.
    if (::fork() == 0)
        live_as_member(2, path);
#endif
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits for the two lines for at most 60 s and then goes on anyway; it counts every line in
    // the file, so a file that already holds two lines ends the wait at once.
    while (lines_in(path) < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

// Acts only when there are exactly three arguments and the first is --family-member; then it
// writes its id, starts the next level if LEVEL > 1, sleeps and exits without returning. On POSIX
// members are forked instead, so this does nothing.
void run_if_family_member(int argc, char** argv) {
#ifdef _WIN32
    if (argc != 4 || std::strcmp(argv[1], "--family-member") != 0)
        return;
    const int level = std::atoi(argv[2]);
    append_own_pid(argv[3]);
    if (level > 1)
        start_member(level - 1, argv[3]);
    std::this_thread::sleep_for(kMemberLife);
    std::exit(0);
#else
    (void)argc;
    (void)argv;
#endif
}

std::vector<std::string> arguments(int argc, char** argv) {
    // argv[0] is left out, so index 0 is the first real argument.
    return std::vector<std::string>(argv + 1, argv + argc);
}

#ifdef _WIN32
// The argument vector as the program's own command line splits by the usual rules, in UTF-8
// (the narrow argv of the C runtime is in the ANSI code page).
std::vector<std::string> wide_arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> all;
    for (int i = 0; wide && i < count; ++i) {
        // The size asked for includes the terminating NUL, which the resize below removes again.
        int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), size, nullptr, nullptr);
        text.resize(text.size() - 1);  // the terminator
        all.push_back(text);
    }
    // If CommandLineToArgvW fails, wide is null, the loop does not run and the result is empty.
    LocalFree(wide);
    return all;
}
#endif

void record_invocation(int argc, char** argv) {
    // The id is written before the record variable is checked, so the pid file fills even when no
    // record file is set.
    if (const char* pids = std::getenv("FOTIVELA_FAKE_PIDS")) {
        if (std::FILE* f = std::fopen(pids, "ab")) {
            std::fprintf(f, "%d\n", static_cast<int>(getpid()));
            std::fclose(f);
        }
    }
    const char* path = std::getenv("FOTIVELA_FAKE_RECORD");
    if (!path)
        return;
#ifdef _WIN32
    (void)argc;
    (void)argv;
    const std::vector<std::string> all = wide_arguments();
#else
    // On POSIX argv[0] is kept here, unlike in arguments, so each record starts with the program
    // path.
    const std::vector<std::string> all(argv, argv + argc);
#endif
    std::string line;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i)
            line.push_back('\t');
        line += all[i];
    }
    line.push_back('\n');
    // One append per run, with arguments joined by tabs and ended by a line feed, which is the
    // format the fixture's invocations() splits apart.
    if (std::FILE* f = std::fopen(path, "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

// Each action is split into a first word, the verb, and the rest of the line with its leading
// whitespace skipped. Unknown verbs are ignored. "exit" only stores the code: the actions after it
// still run, and a later exit replaces the earlier code.
Outcome run_script(const std::string& shape) {
    Outcome outcome;
    for (const std::string& action : rule_for(shape)) {
        // Skips the empty marker that rule_for places at the start of a rule.
        if (action.empty())
            continue;
        std::istringstream words(action);
        std::string verb;
        words >> verb;
        auto rest = [&] {
            std::string text;
            std::getline(words >> std::ws, text);
            return text;
        };
        if (verb == "out" || verb == "err") {
            write(stream_named(verb), unescape(rest()));
        } else if (verb == "repeat") {
            int n = 0;
            std::string stream;
            words >> n >> stream;
            std::string text = unescape(rest());
            std::string all;
            for (int i = 1; i <= n; ++i) {
                std::string one = text;
                // Only the first "{}" is replaced; for example "repeat 3 out n{}\n" writes
                // "n1\nn2\nn3\n".
                if (auto at = one.find("{}"); at != std::string::npos)
                    one.replace(at, 2, std::to_string(i));
                all += one;
            }
            write(stream_named(stream), all);
        } else if (verb == "big") {
            std::string stream;
            std::size_t bytes = 0;
            words >> stream >> bytes;
            // The line feed is added after the letters, so BYTES + 1 bytes are written in total.
            write(stream_named(stream), std::string(bytes, 'x') + "\n");
        } else if (verb == "both") {
            int n = 0;
            words >> n;
            for (int i = 1; i <= n; ++i) {
                write(stdout, "out " + std::to_string(i) + "\n");
                write(stderr, "err " + std::to_string(i) + "\n");
            }
        } else if (verb == "cat") {
            std::ifstream in(rest(), std::ios::binary);
            std::vector<char> buffer(1 << 16);
            // The gcount test also copies the last partial block after read has failed at end of
            // file; a file that does not exist writes nothing.
            while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
                std::fwrite(buffer.data(), 1, static_cast<std::size_t>(in.gcount()), stdout);
            }
            std::fflush(stdout);
        } else if (verb == "env") {
            std::string name = rest();
            const char* value = std::getenv(name.c_str());
            write(stdout, value ? name + "=" + value + "\n" : name + " unset\n");
        } else if (verb == "gate") {
            std::filesystem::path gate = rest();
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            // When the deadline passes, the action ends without an error and the next actions run.
            while (!std::filesystem::exists(gate) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else if (verb == "family") {
            start_family(rest());
        } else if (verb == "raise") {
            int signal = 0;
            words >> signal;
            // The process ends here only for a signal whose default action ends it.
            std::raise(signal);
        } else if (verb == "exit") {
            // "exit" without a number makes the extraction fail, which stores 0, while exit_given
            // still becomes true.
            words >> outcome.exit_code;
            outcome.exit_given = true;
        }
    }
    return outcome;
}

}  // namespace fake
