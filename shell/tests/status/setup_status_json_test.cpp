#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "state/setup_status.hpp"

namespace {

struct JsonCase {
    const char* what;
    SetupStatus status;
    std::string json;
};

std::string repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(SetupStatusJson, WritesTheExactForm) {
    // The cut-off sequence at the end of the last invalid-UTF-8 case is replaced byte by byte,
    // giving two replacement characters for its two bytes, while a lone invalid byte gives one.
    const JsonCase cases[] = {
        {"initial record",
         {},
         R"({"stage":"","message":"","progress":0.0,"done":false,"error":false})"},
        {"development mode",
         {"bereit", "Entwicklungsmodus", 1.0f, true, false},
         R"({"stage":"bereit","message":"Entwicklungsmodus","progress":1.0,"done":true,"error":false})"},
        {"short escapes",
         {"a\"b", "q\"\\\t\b\f\n\r", 0.02f, false, true},
         R"({"stage":"a\"b","message":"q\"\\\t\b\f\n\r","progress":0.02,"done":false,"error":true})"},
        {"other control characters as \\u00xx",
         {"", std::string("\x01-\x1f-\x00", 5), 0.28f, false, false},
         R"({"stage":"","message":"\u0001-\u001f-\u0000","progress":0.28,"done":false,"error":false})"},
        {"solidus, DEL, umlauts and a character beyond the BMP unescaped",
         {"KI-Pakete (1/9)", "/ \x7f Grüsse 😀 „ok“", 0.87777776f, false, false},
         "{\"stage\":\"KI-Pakete (1/9)\",\"message\":\"/ \x7f Grüsse 😀 „ok“\","
         "\"progress\":0.87777776,\"done\":false,\"error\":false}"},
        {"invalid UTF-8 replaced",
         {"",
          "a\xff"
          "b\xc3",
          0.5f, false, false},
         "{\"stage\":\"\",\"message\":\"a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\",\"progress\":0.5,"
         "\"done\":false,\"error\":false}"},
        {"escapes at the start, inside and at the end of plain runs",
         {"\"x", "\tabc\\def\x01ghi\"", 0.5f, false, false},
         R"({"stage":"\"x","message":"\tabc\\def\u0001ghi\"","progress":0.5,"done":false,"error":false})"},
        {"plain runs broken by characters beyond ASCII and DEL",
         {"ä", "abcüdef\x7fghi😀jkl€", 0.5f, false, false},
         "{\"stage\":\"ä\",\"message\":\"abcüdef\x7fghi😀jkl€\",\"progress\":0.5,"
         "\"done\":false,\"error\":false}"},
        {"an invalid byte right after a plain run and at the very end",
         {"",
          "abc\x80"
          "def\xe2\x82",
          0.5f, false, false},
         "{\"stage\":\"\",\"message\":\"abc\xEF\xBF\xBD"
         "def\xEF\xBF\xBD\xEF\xBF\xBD\",\"progress\":0.5,\"done\":false,\"error\":false}"},
        {"NaN as null",
         {"x", "y", std::numeric_limits<float>::quiet_NaN(), true, true},
         R"({"stage":"x","message":"y","progress":null,"done":true,"error":true})"},
        {"infinity as null",
         {"x", "y", std::numeric_limits<float>::infinity(), false, false},
         R"({"stage":"x","message":"y","progress":null,"done":false,"error":false})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_json(c.status), c.json) << c.what;
    }
}

TEST(SetupStatusJson, ProgressIsTheShortestFloatTextWithDigitsOnBothSides) {
    // 0.3f + 0.58f / 9.0f is rounded to float before printing, so its text carries only the digits
    // that float needs; 1e-7f shows that no exponent form is written.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.0"},
        {1.0f, "1.0"},
        {0.02f, "0.02"},
        {0.08f, "0.08"},
        {0.2f, "0.2"},
        {0.3f, "0.3"},
        {0.1f, "0.1"},
        {0.87777776f, "0.87777776"},
        {0.3f + 0.58f / 9.0f, "0.36444446"},
        {2.0f, "2.0"},
        {-0.0f, "-0.0"},
        {1e-7f, "0.0000001"},
    };
    for (const auto& [value, text] : cases) {
        const std::string json = to_json(SetupStatus{"", "", value, false, false});
        // The trailing comma makes the search match the whole number, so "0.0" cannot pass as a
        // prefix of a longer text.
        EXPECT_NE(json.find(std::string("\"progress\":") + text + ","), std::string::npos)
            << text << " in " << json;
        // Reading each text back must give the same float, so the short form loses no precision.
        EXPECT_EQ(std::stof(text), value) << text;
    }
}

TEST(SetupStatusJson, LongTextsAreWrittenWhole) {
    // 400 umlauts are 400 values in 800 bytes, more than the 300 that set_status keeps, so to_json
    // itself cuts nothing.
    const std::string message = repeat("ä", 400);
    EXPECT_EQ(
        to_json(SetupStatus{"", message, 0.0f, false, false}),
        R"({"stage":"","message":")" + message + R"(","progress":0.0,"done":false,"error":false})");
}

}  // namespace
