#include "framework/plugins/page_path.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using fw::page_path;

// U+FFFD as the page text writes it, followed by the two hex digits of the byte it stands for.
std::string escaped(const char* hex) {
    return std::string("\xef\xbf\xbd") + hex;
}

TEST(PagePath, ValidUtf8StaysAndEveryOtherByteIsWrittenOut) {
    struct Case {
        std::string path, text;
    };
    const Case cases[] = {
        {"/home/a/Shoot 2/kader.csv", "/home/a/Shoot 2/kader.csv"},
        {"/Z\xc3\xbcrich/\xe2\x82\xac/\xf0\x9f\x93\xb7.jpg",
         "/Z\xc3\xbcrich/\xe2\x82\xac/\xf0\x9f\x93\xb7.jpg"},
        {"/M\xfcller.csv", "/M" + escaped("fc") + "ller.csv"},  // Windows-1252
        {"/a\xff\xfe", "/a" + escaped("ff") + escaped("fe")},
        {"/\xc0\xaf", "/" + escaped("c0") + escaped("af")},                      // overlong "/"
        {"/\xed\xa0\x80", "/" + escaped("ed") + escaped("a0") + escaped("80")},  // surrogate
        {"/\xf4\x90\x80\x80", "/" + escaped("f4") + escaped("90") + escaped("80") + escaped("80")},
        {"/cut\xe2\x82", "/cut" + escaped("e2") + escaped("82")},  // sequence cut short
        {"/\xe2\x82/x", "/" + escaped("e2") + escaped("82") + "/x"},
        // A U+FFFD of the name itself is written out too, so no other name can look like it.
        {"/a\xef\xbf\xbd"
         "fc",
         "/a" + escaped("ef") + escaped("bf") + escaped("bd") + "fc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page_path(c.path), c.text) << c.path;
}

TEST(PagePath, NamesThatARepairWouldMergeStayDistinct) {
    // A plain repair (one U+FFFD per bad byte) reads the first three as the same text; digits
    // after a U+FFFD without writing out the name's own U+FFFD would merge the first and last.
    const std::string names[] = {"/M\xfcller.csv", "/M\xf6ller.csv", "/M\xef\xbf\xbdller.csv",
                                 "/M\xef\xbf\xbd"
                                 "fcller.csv"};
    std::set<std::string> texts;
    for (const std::string& name : names)
        texts.insert(page_path(name));
    EXPECT_EQ(texts.size(), std::size(names));
}

}  // namespace
