// The Windows command line: every argument quoted so that the child's split gives it back.

#include "process/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include "child_runs.hpp"
#endif

namespace {

struct QuoteCase {
    std::string argument;
    std::string quoted;
};

const std::vector<QuoteCase> quote_cases = {
    {"install", "install"},
    {"torch>=2.3", "torch>=2.3"},
    {"", "\"\""},
    {"a b", "\"a b\""},
    {"tab\there", "\"tab\there\""},
    {"line\nfeed", "\"line\nfeed\""},
    {"v\vtab", "\"v\vtab\""},
    {"say \"hi\"", "\"say \\\"hi\\\"\""},
    {"\"", "\"\\\"\""},
    {"a\"\"b", "\"a\\\"\\\"b\""},
    // Backslashes count only before a quotation mark, where they are doubled.
    {"C:\\dir\\", "C:\\dir\\"},
    {"a\\\\b", "a\\\\b"},
    {"C:\\Program Files\\", "\"C:\\Program Files\\\\\""},
    {"x y\\\\", "\"x y\\\\\\\\\""},
    {"a\\\"b", "\"a\\\\\\\"b\""},
    {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
    {"C:\\Daten\\Jürg Müller\\src[scrape]", "\"C:\\Daten\\Jürg Müller\\src[scrape]\""},
};

TEST(WindowsCommandLine, QuotesEachArgumentByTheUsualRules) {
    for (const auto& c : quote_cases)
        EXPECT_EQ(proc::quote_windows_argument(c.argument), c.quoted) << c.argument;
}

TEST(WindowsCommandLine, QuotesTheProgramAndJoinsTheArgumentsWithBlanks) {
    EXPECT_EQ(proc::windows_command_line("C:\\Program Files\\Fotivela\\uv.exe",
                                         {"pip", "install", "a b", ""}),
              "\"C:\\Program Files\\Fotivela\\uv.exe\" pip install \"a b\" \"\"");
}

#ifdef _WIN32
// Every case whose text the fake's record can hold (it separates arguments by tabs and ends
// with a line feed) reaches the child's argument vector unchanged.
TEST(WindowsCommandLine, ArgumentsReachTheChildUnchanged) {
    using namespace process_test;
    ScratchDir dir;
    ScopedEnv record("FOTIVELA_FAKE_RECORD", (dir / "argv.txt").string());
    std::vector<std::string> args;
    for (const auto& c : quote_cases) {
        if (c.argument.find_first_of("\t\n") == std::string::npos)
            args.push_back(c.argument);
    }
    run_fake(dir, "", args);
    std::vector<std::string> received;
    std::string line = fakes::read_file(dir / "argv.txt");
    ASSERT_TRUE(line.ends_with("\n"));
    line.pop_back();
    for (std::size_t start = 0;;) {
        auto tab = line.find('\t', start);
        received.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    ASSERT_EQ(received.size(), args.size() + 1) << line;
    EXPECT_EQ(received[0], fakes::fake_uv().string());
    for (std::size_t i = 0; i < args.size(); ++i)
        EXPECT_EQ(received[i + 1], args[i]) << "argument " << i;
}
#endif

}  // namespace
