#include <gtest/gtest.h>

#include "text/utf8.hpp"

namespace {

TEST(Utf8Repair, RepairReplacesEachMaximalInvalidSubpart) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain ascii", "plain ascii"},
        {"Grüsse \xF0\x9F\x93\xB7", "Grüsse \xF0\x9F\x93\xB7"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC3", "\xEF\xBF\xBD"},  // cut off at the end
        {"\xE2\x82"
         "x",
         "\xEF\xBF\xBD"
         "x"},                                                     // one replacement for the prefix
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xF4\x90\x80\x80", std::string(4 * 3, ' ')},             // beyond U+10FFFF, filled below
    };
    cases[7].out.clear();
    for (int i = 0; i < 4; ++i)
        cases[7].out += "\xEF\xBF\xBD";
    for (const auto& c : cases) {
        EXPECT_EQ(text::repaired_utf8(std::string_view(c.in)), c.out) << c.in;
        EXPECT_EQ(text::is_valid_utf8(c.in), c.in == c.out) << c.in;
    }
}

}  // namespace

namespace {

// The per-byte flavour: a cut-off sequence of two bytes is two invalid bytes, where the repair
// above makes it one replacement.
TEST(Utf8Decode, AnInvalidSequenceIsSkippedOneByteAtATime) {
    const std::string_view cut = "\xE2\x82x";
    std::size_t pos = 0;
    EXPECT_FALSE(text::decode_utf8(cut, pos));
    EXPECT_EQ(pos, 1u);
    EXPECT_FALSE(text::decode_utf8(cut, pos));
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(text::decode_utf8(cut, pos), U'x');
    EXPECT_EQ(text::first_scalars(cut, 2), "\xE2\x82");
    EXPECT_EQ(text::repaired_utf8(cut), "\xEF\xBF\xBDx");
}

}  // namespace
