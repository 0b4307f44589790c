/*
 * Exercises fw::CommandRouter end to end: each test feeds a raw IPC text to route together with a
 * CallOrigin and collects the single answer the router hands to its callback. The fixture builds
 * one router from the event plugin, a probe plugin, a dispatcher for plain commands and a grant
 * check, so a message passes the size and depth limits, JSON parsing, the local-page check and the
 * grant check before it reaches a plugin or the dispatcher. The event tests also drive
 * fw::EventListeners directly, whose ids, per-window cap and ordering the listen and unlisten
 * commands rely on.
 */
#include "framework/command_router.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "framework/event_listeners.hpp"
#include "framework/event_plugin.hpp"
#include "test_support/fake_host.hpp"

namespace {

using Result = std::expected<std::string, std::string>;

// A plugin of the family "probe" with one command "echo" that answers its arguments.
class ProbePlugin final : public fw::Plugin {
  public:
    // Commands named plugin:probe|<command> reach handle with only the part after the bar, as the
    // echo case shows.
    std::string family() const override { return "probe"; }
    // Returning false means the command is not handled here; for a granted command such as
    // plugin:probe|missing the router then answers "command … not found".
    bool handle(std::string_view command, fw::CommandCall& call) override {
        if (command != "echo")
            return false;
        // args_json is passed back unchanged, so the answer shows exactly the args object the
        // router extracted, including non-ASCII text.
        call.resolve(call.args_json());
        return true;
    }
};

class Router : public ::testing::Test {
  protected:
    // The dispatcher handles only the plain command "hello" and records the origin it was called
    // with. The grant check ignores the origin and allows the two probe commands and every event
    // command, so any refusal of a non-local page must come from the router itself.
    Router()
        : router(
              {std::make_shared<fw::EventPlugin>(listeners), std::make_shared<ProbePlugin>()},
              [this](fw::CommandCall& call) {
                  if (call.name() != "hello")
                      return false;
                  seen_origin = call.origin();
                  call.resolve("\"hallo\"");
                  return true;
              },
              [](const fw::CallOrigin&, std::string_view command) {
                  return command == "plugin:probe|echo" || command == "plugin:probe|missing" ||
                         command.starts_with("plugin:event|");
              }) {}

    // Routes one message and returns the answer the callback received. Local calls use the app's
    // asset URL with local set; other calls use an https URL with local false. Every tested path
    // answers before route returns, so a missing answer fails the EXPECT and yields "<no answer>"
    // instead of throwing from value().
    Result call(std::string_view message, bool local = true) {
        std::optional<Result> answer;
        router.route(app.handle,
                     {"main", local ? "fotivela://localhost/index.html" : "https://x/", local},
                     message, [&](Result r) { answer = std::move(r); });
        EXPECT_TRUE(answer.has_value()) << "every message is answered: " << message;
        return answer.value_or(std::unexpected(std::string("<no answer>")));
    }

    test_support::FakeApp app;
    std::shared_ptr<fw::EventListeners> listeners = std::make_shared<fw::EventListeners>();
    // Set only when the dispatcher runs; it stays empty when the router refuses before dispatch.
    std::optional<fw::CallOrigin> seen_origin;
    fw::CommandRouter router;
};

TEST_F(Router, AnswersEveryMessage) {
    const std::pair<const char*, Result> cases[] = {
        {R"({"cmd":"hello","args":{}})", "\"hallo\""},
        {R"({"cmd":"hello"})", "\"hallo\""},
        {R"({"cmd":"setup_status","args":{}})",
         std::unexpected(std::string("command setup_status not found"))},
        {R"({"cmd":"plugin:probe|echo","args":{"a":[1,"ü"]}})", R"({"a":[1,"ü"]})"},
        {R"({"cmd":"plugin:probe|missing","args":{}})",
         std::unexpected(std::string("command plugin:probe|missing not found"))},
        {R"({"cmd":"plugin:window|start_dragging","args":{}})",
         std::unexpected(
             std::string("plugin:window|start_dragging not allowed. Command not found"))},
        {R"({"cmd":"plugin:probe","args":{}})",
         std::unexpected(std::string("plugin:probe not allowed. Command not found"))},
        {"not json", std::unexpected(std::string("invalid IPC message: not a JSON object"))},
        {"[1]", std::unexpected(std::string("invalid IPC message: not a JSON object"))},
        {R"({"cmd":7})", std::unexpected(std::string("invalid IPC message: cmd must be a text"))},
        {R"({"cmd":"hello","args":[1]})",
         std::unexpected(std::string("invalid IPC message: args must be an object"))},
        {R"({"cmd":"hello","args":null})",
         std::unexpected(std::string("invalid IPC message: args must be an object"))},
        {R"({"cmd":"hel\u0000lo","args":{}})",
         std::unexpected(std::string("invalid IPC message: cmd must not contain a NUL character"))},
    };
    for (const auto& [message, expected] : cases) {
        EXPECT_EQ(call(message), expected) << message;
    }
}

// Builds a message whose total nesting equals depth: the outer message object and the args object
// are two levels, and depth - 2 arrays make up the rest, so depth must be at least 2. For depth
// 512 it adds 510 '[' and 510 ']'.
std::string nested_args(std::size_t depth, std::string_view inner = "") {
    // {"cmd":…,"args":{"a":[[…]]}}: the args object is one level, the arrays the rest.
    std::string text = R"({"cmd":"plugin:probe|echo","args":{"a":)";
    text.append(depth - 2, '[');
    text += inner;
    text.append(depth - 2, ']');
    text += "}}";
    return text;
}

TEST_F(Router, RefusesMessagesBeyondTheLimitsBeforeParsing) {
    const Result too_deep =
        std::unexpected(std::string("invalid IPC message: nested deeper than 512 levels"));
    // At exactly 512 levels the message passes and echo returns the args object with its 510
    // arrays; one level more is refused.
    EXPECT_EQ(call(nested_args(512)),
              std::string(R"({"a":)") + std::string(510, '[') + std::string(510, ']') + "}");
    EXPECT_EQ(call(nested_args(513)), too_deep);
    // A depth of 100 000 gets the same depth error as 513.
    EXPECT_EQ(call(nested_args(100'000)), too_deep);
    // Brackets inside texts do not count, escaped quotes do not end a text.
    EXPECT_TRUE(
        call(
            nested_args(
                400,
                R"("\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[")"))
            .has_value());

    // The prefix plus kMaxIpcMessageBytes 'x' characters already exceeds the limit, so this
    // message is refused by size.
    std::string big = R"({"cmd":"hello","args":{"t":")";
    big.append(fw::kMaxIpcMessageBytes, 'x');
    big += R"("}})";
    EXPECT_EQ(call(big),
              Result(std::unexpected(std::string("invalid IPC message: larger than 16 MiB"))));
    // Cutting to kMaxIpcMessageBytes - 3 and appending the three closing characters makes the
    // message exactly kMaxIpcMessageBytes long, and it is accepted, so the limit is inclusive.
    big.resize(fw::kMaxIpcMessageBytes - 3);
    big += R"("}})";
    EXPECT_EQ(call(big), "\"hallo\"");
}

TEST_F(Router, PassesTheOriginToTheDispatcher) {
    call(R"({"cmd":"hello"})");
    ASSERT_TRUE(seen_origin);
    EXPECT_EQ(seen_origin->window_label, "main");
    EXPECT_EQ(seen_origin->page_url, "fotivela://localhost/index.html");
}

// A page with local false is refused even for the dispatcher's own "hello" and for event commands,
// with the "not allowed" text, and the dispatcher never runs.
TEST_F(Router, RefusesEveryCallFromAPageNotServedFromOurAssets) {
    for (const char* cmd : {"hello", "plugin:probe|echo", "plugin:event|listen"}) {
        const std::string message = std::string(R"({"cmd":")") + cmd + R"(","args":{}})";
        EXPECT_EQ(call(message, false),
                  std::unexpected(std::string(cmd) + " not allowed. Command not found"));
    }
    EXPECT_FALSE(seen_origin.has_value());
}

TEST_F(Router, WithoutAGrantCheckEveryFrameworkCommandIsRefused) {
    // With no dispatcher and no grant check, plugin-form commands are refused as not allowed and a
    // plain command is reported not found.
    fw::CommandRouter strict({std::make_shared<ProbePlugin>()}, nullptr, nullptr);
    std::optional<Result> answer;
    strict.route(app.handle, {"main", "fotivela://localhost/", true},
                 R"({"cmd":"plugin:probe|echo"})", [&](Result r) { answer = r; });
    EXPECT_EQ(
        answer,
        Result(std::unexpected(std::string("plugin:probe|echo not allowed. Command not found"))));
    strict.route(app.handle, {"main", "fotivela://localhost/", true}, R"({"cmd":"x"})",
                 [&](Result r) { answer = r; });
    EXPECT_EQ(answer, Result(std::unexpected(std::string("command x not found"))));
}

TEST_F(Router, EventListenAndUnlistenKeepTheListenersOfTheWindow) {
    // Listener ids start at 1 and grow by one with each successful listen; the answer is the id as
    // JSON.
    EXPECT_EQ(call(R"({"cmd":"plugin:event|listen","args":{"event":"setup","handler":7}})"), "1");
    EXPECT_EQ(call(R"({"cmd":"plugin:event|listen","args":{"event":"setup","handler":9}})"), "2");
    ASSERT_EQ(listeners->of("main", "setup").size(), 2u);
    EXPECT_EQ(listeners->of("main", "setup")[0].callback, 7u);
    EXPECT_TRUE(listeners->of("other", "setup").empty());

    // unlisten answers JSON null and removes only the listener with that id, which leaves id 2 as
    // the sole "setup" listener of "main".
    EXPECT_EQ(call(R"({"cmd":"plugin:event|unlisten","args":{"event":"setup","eventId":1}})"),
              "null");
    ASSERT_EQ(listeners->of("main", "setup").size(), 1u);
    EXPECT_EQ(listeners->of("main", "setup")[0].id, 2u);
}

TEST_F(Router, UnlistenRemovesOnlyTheListenerOfThatWindowAndEvent) {
    // Removal needs window, event and id to match together, and none of the four calls from "main"
    // does: id 1 is a "setup" listener, id 2 is "other", id 3 belongs to "second" and id 99 does
    // not exist. Each call still answers null.
    listeners->listen("main", "setup", 5);                        // id 1
    listeners->listen("main", "other", 6);                        // id 2
    const auto third = *listeners->listen("second", "setup", 7);  // id 3
    for (const char* args :
         {R"({"event":"other","eventId":1})", R"({"event":"setup","eventId":2})",
          R"({"event":"setup","eventId":3})", R"({"event":"setup","eventId":99})"}) {
        EXPECT_EQ(call(std::string(R"({"cmd":"plugin:event|unlisten","args":)") + args + "}"),
                  "null")
            << args;
    }
    EXPECT_EQ(listeners->of("main", "setup").size(), 1u);
    EXPECT_EQ(listeners->of("main", "other").size(), 1u);
    EXPECT_EQ(listeners->of("second", "setup").size(), 1u);
    // A direct unlisten reports whether something was removed: true once, then false for the same
    // id.
    EXPECT_TRUE(listeners->unlisten("second", "setup", third));
    EXPECT_FALSE(listeners->unlisten("second", "setup", third));
    EXPECT_TRUE(listeners->of("second", "setup").empty());
}

TEST(EventListeners, KeepRegistrationOrderAcrossManyUnlistens) {
    fw::EventListeners listeners;
    std::vector<std::uint64_t> ids;
    // Callbacks 0..9999 get ids 1..10000. Removing every even index drops the even callbacks, so
    // the survivor at position n has callback 2n + 1, which shows that removal keeps the rest in
    // registration order.
    for (std::uint64_t n = 0; n < 10'000; ++n)
        ids.push_back(*listeners.listen("main", "setup", n));
    for (std::size_t n = 0; n < ids.size(); n += 2)
        EXPECT_TRUE(listeners.unlisten("main", "setup", ids[n]));
    const auto left = listeners.of("main", "setup");
    ASSERT_EQ(left.size(), 5'000u);
    for (std::size_t n = 0; n < left.size(); ++n)
        EXPECT_EQ(left[n].callback, 2 * n + 1);
}

TEST_F(Router, EventCommandsRejectBadArguments) {
    // An event name of exactly kMaxEventNameBytes bytes is accepted and one byte more is refused.
    // A handler must be a non-negative number rather than text, and eventId must be a number too.
    const std::string longest(fw::kMaxEventNameBytes, 'e');
    const std::string too_long = longest + "e";
    const std::string bad_name = "event must be a non-empty text of at most 256 bytes";
    const std::string bad_handler = "handler must be a callback id";
    struct Case {
        std::string command, args, error;
    };
    const Case cases[] = {
        {"listen", R"({})", bad_name},
        {"listen", R"({"event":"","handler":1})", bad_name},
        {"listen", R"({"event":5,"handler":1})", bad_name},
        {"listen", R"({"event":")" + too_long + R"(","handler":1})", bad_name},
        {"listen", R"({"event":"setup"})", bad_handler},
        {"listen", R"({"event":"setup","handler":-1})", bad_handler},
        {"listen", R"({"event":"setup","handler":"1"})", bad_handler},
        {"unlisten", R"({"event":")" + too_long + R"(","eventId":1})", bad_name},
        {"unlisten", R"({"event":"setup","eventId":"1"})", "eventId must be a listener id"},
    };
    for (const Case& c : cases) {
        const std::string name = "plugin:event|" + c.command;
        EXPECT_EQ(call(R"({"cmd":")" + name + R"(","args":)" + c.args + "}"),
                  Result(std::unexpected("invalid args for " + name + ": " + c.error)))
            << c.args.substr(0, 40);
    }
    // None of the refused calls registered a listener or used up an id: the first successful
    // listen below still gets id 1.
    EXPECT_TRUE(listeners->of("main", "setup").empty());
    EXPECT_TRUE(listeners->of("main", too_long).empty());
    EXPECT_EQ(
        call(R"({"cmd":"plugin:event|listen","args":{"event":")" + longest + R"(","handler":1}})"),
        "1");
}

// A page that listens again and again cannot grow the shell's memory without end.
TEST_F(Router, APageHoldsAtMostTenThousandListeners) {
    // Fills "main" up to the cap, alternating "drop" (even n) and "setup" (odd n), so ids
    // 1..kMaxListenersPerWindow are used and id 1 is a "drop" listener. The cap counts every event
    // of the window together.
    for (std::uint64_t n = 0; n < fw::kMaxListenersPerWindow; ++n)
        ASSERT_TRUE(listeners->listen("main", n % 2 ? "setup" : "drop", n));
    const std::string listen =
        R"({"cmd":"plugin:event|listen","args":{"event":"setup","handler":1}})";
    EXPECT_EQ(call(listen), Result(std::unexpected(std::string(
                                "plugin:event|listen: the page already has 10000 listeners"))));
    EXPECT_EQ(listeners->of("main", "setup").size(), fw::kMaxListenersPerWindow / 2);
    // Another window is not counted against "main" and takes the next id, kMaxListenersPerWindow +
    // 1.
    EXPECT_TRUE(listeners->listen("second", "setup", 1)) << "another window has its own";

    EXPECT_EQ(call(R"({"cmd":"plugin:event|unlisten","args":{"event":"drop","eventId":1}})"),
              "null");
    // Removing id 1 frees one slot, so this listen succeeds with id kMaxListenersPerWindow + 2
    // (10002 for a cap of 10000), and the next one is refused again.
    EXPECT_EQ(call(listen), std::to_string(fw::kMaxListenersPerWindow + 2));
    EXPECT_FALSE(call(listen).has_value());
    // clear drops every listener of the window, so a fresh page starts below the cap.
    listeners->clear("main");  // a new page
    EXPECT_TRUE(call(listen).has_value());
}

TEST(EventListeners, ClearForgetsOnlyThatWindow) {
    fw::EventListeners listeners;
    listeners.listen("main", "setup", 1);
    listeners.listen("second", "setup", 1);
    listeners.clear("main");
    EXPECT_TRUE(listeners.of("main", "setup").empty());
    EXPECT_EQ(listeners.of("second", "setup").size(), 1u);
    // After clear, the id 1 that "main" held no longer exists there.
    EXPECT_FALSE(listeners.unlisten("main", "setup", 1));
}

}  // namespace
