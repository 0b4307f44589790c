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
    std::string family() const override { return "probe"; }
    bool handle(std::string_view command, fw::CommandCall& call) override {
        if (command != "echo")
            return false;
        call.resolve(call.args_json());
        return true;
    }
};

class Router : public ::testing::Test {
  protected:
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
    };
    for (const auto& [message, expected] : cases) {
        EXPECT_EQ(call(message), expected) << message;
    }
}

TEST_F(Router, PassesTheOriginToTheDispatcher) {
    call(R"({"cmd":"hello"})");
    ASSERT_TRUE(seen_origin);
    EXPECT_EQ(seen_origin->window_label, "main");
    EXPECT_EQ(seen_origin->page_url, "fotivela://localhost/index.html");
}

TEST_F(Router, RefusesEveryCallFromAPageNotServedFromOurAssets) {
    for (const char* cmd : {"hello", "plugin:probe|echo", "plugin:event|listen"}) {
        const std::string message = std::string(R"({"cmd":")") + cmd + R"(","args":{}})";
        EXPECT_EQ(call(message, false),
                  std::unexpected(std::string(cmd) + " not allowed. Command not found"));
    }
    EXPECT_FALSE(seen_origin.has_value());
}

TEST_F(Router, WithoutAGrantCheckEveryFrameworkCommandIsRefused) {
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
    EXPECT_EQ(call(R"({"cmd":"plugin:event|listen","args":{"event":"setup","handler":7}})"), "1");
    EXPECT_EQ(call(R"({"cmd":"plugin:event|listen","args":{"event":"setup","handler":9}})"), "2");
    ASSERT_EQ(listeners->of("main", "setup").size(), 2u);
    EXPECT_EQ(listeners->of("main", "setup")[0].callback, 7u);
    EXPECT_TRUE(listeners->of("other", "setup").empty());

    EXPECT_EQ(call(R"({"cmd":"plugin:event|unlisten","args":{"event":"setup","eventId":1}})"),
              "null");
    ASSERT_EQ(listeners->of("main", "setup").size(), 1u);
    EXPECT_EQ(listeners->of("main", "setup")[0].id, 2u);
}

TEST_F(Router, EventCommandsRejectBadArguments) {
    for (const char* args : {R"({})", R"({"event":"","handler":1})", R"({"event":5,"handler":1})",
                             R"({"event":"setup"})", R"({"event":"setup","handler":-1})",
                             R"({"event":"setup","handler":"1"})"}) {
        const auto answer =
            call(std::string(R"({"cmd":"plugin:event|listen","args":)") + args + "}");
        ASSERT_FALSE(answer.has_value()) << args;
        EXPECT_TRUE(answer.error().starts_with("invalid args for plugin:event|listen")) << args;
    }
    EXPECT_TRUE(listeners->of("main", "setup").empty());
}

TEST(DispatchScript, CallsThePageCallbackWithEventIdAndPayload) {
    EXPECT_EQ(
        fw::dispatch_script({3, 12}, "setup", R"({"stage":"bereit"})"),
        R"(window.__FOTIVELA_IPC__.dispatch({"callback":12,"payload":{"event":"setup","id":3,"payload":{"stage":"bereit"}}}))");
    EXPECT_EQ(
        fw::dispatch_script({1, 2}, "fotivela://drag-leave", "null"),
        R"(window.__FOTIVELA_IPC__.dispatch({"callback":2,"payload":{"event":"fotivela://drag-leave","id":1,"payload":null}}))");
}

TEST(EventListeners, ClearForgetsOnlyThatWindow) {
    fw::EventListeners listeners;
    listeners.listen("main", "setup", 1);
    listeners.listen("second", "setup", 1);
    listeners.clear("main");
    EXPECT_TRUE(listeners.of("main", "setup").empty());
    EXPECT_EQ(listeners.of("second", "setup").size(), 1u);
    EXPECT_FALSE(listeners.unlisten("main", "setup", 1));
}

}  // namespace
