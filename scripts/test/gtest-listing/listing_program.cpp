// A test program whose answer to --gtest_list_tests is the case under check: with
// LISTING_waits_for_build it lists its cases only once the file BUILD_DONE exists (which the check
// writes after the build has ended, so a listing inside the build waits for ever); with
// LISTING_fails it cannot be listed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>

TEST(Listing, First) {}
TEST(Listing, Second) {}
TEST(Listing, Third) {}

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::string_view(argv[i]) == "--gtest_list_tests";
#if defined(LISTING_waits_for_build)
    // Not for ever: a check that went wrong must not leave the program behind.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (listing && !std::filesystem::exists(BUILD_DONE) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
#elif defined(LISTING_fails)
    if (listing)
        return 3;
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
