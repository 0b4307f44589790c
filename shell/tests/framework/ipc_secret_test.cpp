/*
 * Checks that IpcSecret::generate gives 64 lowercase hex digits and that twenty draws all differ.
 * It also checks that open accepts only a message starting with the exact, case-sensitive secret
 * text and returns what follows it, which may be empty.
 */
#include "framework/ipc_secret.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(IpcSecret, IsSixtyFourHexDigitsAndNewEachTime) {
    std::set<std::string> seen;
    for (int n = 0; n < 20; ++n) {
        auto secret = fw::IpcSecret::generate();
        ASSERT_TRUE(secret) << secret.error();
        EXPECT_EQ(secret->text().size(), 64u);
        EXPECT_EQ(secret->text().find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(secret->text());
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST(IpcSecret, OpensOnlyMessagesThatStartWithIt) {
    // A shorter prefix, a changed digit, upper case or a missing prefix is refused with no value.
    const fw::IpcSecret secret("0123abcd");
    EXPECT_EQ(secret.open(R"(0123abcd{"cmd":"x"})"), R"({"cmd":"x"})");
    EXPECT_EQ(secret.open("0123abcd"), "");
    const char* refused[] = {R"({"cmd":"x"})", "0123abc", "1123abcd{}",
                             "0123abce{}",     "",        "0123ABCD{}"};
    for (const char* message : refused)
        EXPECT_FALSE(secret.open(message).has_value()) << message;
    EXPECT_FALSE(fw::IpcSecret("").open("anything").has_value());
}

}  // namespace
