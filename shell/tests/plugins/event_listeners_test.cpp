/*
 * Checks EventListeners, the registry of page subscriptions to named events, and the parsers for
 * the listen and unlisten arguments. listen returns a fresh id on each call. deliveries builds one
 * dispatch script for each matching listener, carrying its callback number and id. unlisten and
 * forget_window remove subscriptions.
 */
#include "plugins/event_listeners.hpp"

#include <gtest/gtest.h>

namespace {

using namespace fw;

TEST(EventListeners, DeliversToEveryListenerOfTheEventUntilUnlistened) {
    EventListeners listeners;
    auto setup = listeners.listen("setup", "main", 7);
    auto drop = listeners.listen("fotivela://drag-drop", "main", 8);
    auto setup2 = listeners.listen("setup", "main", 9);
    EXPECT_NE(setup, setup2);

    // The payload is inserted as raw JSON, not re-quoted, into a script that calls the page's
    // dispatch function with the listener's callback number.
    auto deliveries = listeners.deliveries("setup", R"({"stage":"bereit"})");
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].window, "main");
    EXPECT_EQ(deliveries[0].script,
              "window.__FOTIVELA_IPC__.dispatch({\"callback\":7,\"payload\":{\"event\":\"setup\","
              "\"id\":" +
                  std::to_string(setup) + ",\"payload\":{\"stage\":\"bereit\"}}})");

    // Removal needs both the event name and the id: a wrong name leaves the listener in place, and
    // a second removal finds nothing.
    EXPECT_FALSE(listeners.unlisten("other", setup));  // the id belongs to "setup"
    EXPECT_TRUE(listeners.unlisten("setup", setup));
    EXPECT_FALSE(listeners.unlisten("setup", setup));
    EXPECT_EQ(listeners.deliveries("setup", "null").size(), 1u);
    EXPECT_EQ(listeners.deliveries("fotivela://drag-drop", "null").size(), 1u);

    // Forgetting a window removes all of its listeners, for every event.
    listeners.forget_window("main");
    EXPECT_TRUE(listeners.deliveries("fotivela://drag-drop", "null").empty());
    (void)drop;
}

TEST(EventListeners, ArgumentsAreChecked) {
    auto listen = parse_listen_args(R"({"event":"fotivela://drag-enter","handler":3})");
    ASSERT_TRUE(listen) << listen.error();
    EXPECT_EQ(listen->event, "fotivela://drag-enter");
    EXPECT_EQ(listen->handler, 3);
    auto unlisten = parse_unlisten_args(R"({"event":"setup","eventId":12})");
    ASSERT_TRUE(unlisten) << unlisten.error();
    EXPECT_EQ(unlisten->event_id, 12u);

    // Event names must be non-empty and free of quotes and spaces, since they end up inside a
    // script. handler must be a JSON number, not a string.
    for (const char* bad : {"{}", R"({"event":"setup"})", R"({"event":"a\"b","handler":1})",
                            R"({"event":"","handler":1})", R"({"event":"x y","handler":1})",
                            R"({"event":"setup","handler":"1"})", "[1]", "nope"}) {
        EXPECT_FALSE(parse_listen_args(bad)) << bad;
    }
    // eventId must be non-negative. The event name is checked the same way, so a tag like
    // </script> is refused.
    for (const char* bad : {R"({"event":"setup"})", R"({"event":"setup","eventId":-1})",
                            R"({"event":"</script>","eventId":1})"}) {
        EXPECT_FALSE(parse_unlisten_args(bad)) << bad;
    }
}

}  // namespace
