// The builder takes each registration once: a second one is refused when the application is
// built, before anything of the window system is touched.
#include <gtest/gtest.h>

#include "framework/app.hpp"

namespace {

// A state type that exists only to be managed twice.
struct Counter {
    int value = 0;
};

// A plugin with a chosen family name that handles no command; the test shows that duplicates are
// found by that family string.
class NamedPlugin final : public fw::Plugin {
  public:
    explicit NamedPlugin(std::string family) : family_(std::move(family)) {}
    std::string family() const override { return family_; }
    bool handle(std::string_view, fw::CommandCall&) override { return false; }

  private:
    std::string family_;
};

// A no-op dispatcher that passes any call on.
bool handles_nothing(fw::CommandCall&) {
    return false;
}
// A no-op setup hook that always succeeds.
std::expected<void, std::string> does_nothing(fw::App&) {
    return {};
}

// No window: a builder whose registrations pass fails on the context instead.
const std::string kNoWindow = "the context must configure exactly one window, not 0";

// Each case registers one kind twice, and build must return the error text for that kind instead
// of an application.
TEST(Builder, RefusesASecondRegistrationOfTheSameKind) {
    struct Case {
        const char* what;
        void (*register_twice)(fw::Builder&);
        const char* error;
    };
    const Case cases[] = {
        {"dispatcher",
         [](fw::Builder& b) { b.invoke_handler(handles_nothing).invoke_handler(handles_nothing); },
         "the command dispatcher is installed twice"},
        {"setup hook", [](fw::Builder& b) { b.setup(does_nothing).setup(does_nothing); },
         "the setup hook is installed twice"},
        {"plugin family",
         [](fw::Builder& b) {
             // The two "probe" plugins are not next to each other, so the duplicate check looks at
             // every earlier family, not just the previous one.
             b.plugin(std::make_shared<NamedPlugin>("probe"))
                 .plugin(std::make_shared<NamedPlugin>("other"))
                 .plugin(std::make_shared<NamedPlugin>("probe"));
         },
         "the plugin family probe is registered twice"},
    };
    for (const Case& c : cases) {
        fw::Builder builder;
        c.register_twice(builder);
        // The empty context would fail the window check, so the expected text proves that the
        // duplicate is reported before that check.
        auto app = builder.build({});
        ASSERT_FALSE(app) << c.what;
        EXPECT_EQ(app.error(), c.error) << c.what;
    }

    fw::Builder builder;
    builder.manage<Counter>().manage<Counter>();
    auto app = builder.build({});
    ASSERT_FALSE(app);
    // The type name in the message is not fixed, so only its start and end are checked.
    EXPECT_TRUE(app.error().starts_with("a state of type ")) << app.error();
    EXPECT_TRUE(app.error().ends_with(" is managed twice")) << app.error();
}

// With one of each kind the only error left is the missing window, which shows that all the
// registrations were accepted.
TEST(Builder, TakesOneOfEachRegistration) {
    fw::Builder builder;
    builder.plugin(std::make_shared<NamedPlugin>("probe"))
        .plugin(std::make_shared<NamedPlugin>("other"))
        .manage<Counter>()
        .invoke_handler(handles_nothing)
        .setup(does_nothing);
    auto app = builder.build({});
    ASSERT_FALSE(app);
    EXPECT_EQ(app.error(), kNoWindow);
}

}  // namespace
