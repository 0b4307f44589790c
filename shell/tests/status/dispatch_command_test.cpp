/*
 * Checks that status::dispatch_command claims only the exact name "setup_status" and answers it
 * with the JSON of the stored setup record, ignoring the arguments. Any other name returns false
 * and leaves the call unanswered. The Call helper builds a framework call whose answer callback
 * writes into its own answer member, so each test reads the result straight from it.
 */
#include "status/dispatch_command.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "status/set_status.hpp"
#include "status_fixture.hpp"

namespace {

using Answer = std::optional<std::expected<std::string, std::string>>;

// The callback captures this, so a Call must not be copied or moved; answer is declared before
// call and is therefore built first.
struct Call {
    Answer answer;
    fw::CommandCall call;
    Call(const fw::AppHandle& app, std::string name, std::string args = "{}")
        : call(app, std::move(name), std::move(args), {"main", "fotivela://localhost/", true},
               [this](std::expected<std::string, std::string> a) { answer = std::move(a); }) {}
};

using DispatchCommand = StatusFixture;

TEST_F(DispatchCommand, LeavesEveryOtherNameToTheFramework) {
    // The string built with length 14 keeps an embedded NUL followed by x, so a comparison that
    // stopped at the NUL would match it.
    const std::string names[] = {"",
                                 "setup_statu",
                                 "setup_status ",
                                 "Setup_status",
                                 std::string("setup_status\0x", 14),
                                 "setup_statusx",
                                 "plugin:event|listen"};
    for (const std::string& name : names) {
        Call c(app.handle, name);
        EXPECT_FALSE(status::dispatch_command(c.call)) << name;
        EXPECT_FALSE(c.answer.has_value()) << name;
    }
}

TEST_F(DispatchCommand, SetupStatusAnswersTheInitialRecordBeforeAnyStatus) {
    Call c(app.handle, "setup_status");
    ASSERT_TRUE(status::dispatch_command(c.call));
    ASSERT_TRUE(c.answer && c.answer->has_value());
    EXPECT_EQ(**c.answer, R"({"stage":"","message":"","progress":0.0,"done":false,"error":false})");
}

TEST_F(DispatchCommand, SetupStatusAnswersTheLastStoredRecordAndIgnoresArguments) {
    status::set_status(app.handle, "Vorbereiten", "Programmdateien kopieren", 0.02f, false, false);
    status::set_status(app.handle, "bereit", "Backend läuft", 1.0f, true, false);
    Call c(app.handle, "setup_status", R"({"stage":"ignored","x":[1,2]})");
    ASSERT_TRUE(status::dispatch_command(c.call));
    ASSERT_TRUE(c.answer && c.answer->has_value());
    EXPECT_EQ(
        **c.answer,
        R"({"stage":"bereit","message":"Backend läuft","progress":1.0,"done":true,"error":false})");
}

TEST_F(DispatchCommand, ALaterAnswerOfTheSameCallIsDropped) {
    Call c(app.handle, "setup_status");
    ASSERT_TRUE(status::dispatch_command(c.call));
    // Dispatch has already answered, so this reject must leave the first value in place.
    c.call.reject("zu spät");
    EXPECT_TRUE(c.answer->has_value());
    EXPECT_TRUE(c.call.answered());
}

}  // namespace
