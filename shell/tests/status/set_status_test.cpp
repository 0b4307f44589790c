/*
 * Checks status::set_status and its two wrappers. Each call stores a SetupStatus record in the app
 * state, appends "[stage] message" to the setup log and emits a "setup" event carrying the
 * record's JSON. Storing and logging happen before the emit, and a failed emit or an unwritable
 * log does not stop the other steps. The stored and emitted message is cut to 300 Unicode scalar
 * values while the log keeps it whole. Concurrent callers write whole lines, and a call without
 * the fixture's state throws fw::ThreadAbort.
 */
#include "status/set_status.hpp"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "state/setup_status.hpp"
#include "status_fixture.hpp"

namespace {

// Returns piece joined times times; zero times gives an empty string.
std::string repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

using SetStatus = StatusFixture;

TEST_F(SetStatus, StoresLogsAndEmitsTheRecord) {
    status::set_status(app.handle, "bereit", "Entwicklungsmodus", 1.0f, true, false);

    const SetupStatus expected{"bereit", "Entwicklungsmodus", 1.0f, true, false};
    EXPECT_EQ(to_json(stored()), to_json(expected));
    EXPECT_EQ(log_text(), "[bereit] Entwicklungsmodus\n");
    ASSERT_EQ(app.host->events().size(), 1u);
    EXPECT_EQ(app.host->events()[0].event, "setup");
    EXPECT_EQ(app.host->events()[0].payload, to_json(expected));
}

TEST_F(SetStatus, ProgressAndFinalStatusesSetDoneAndErrorByTheirKind) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, which lets each case carry
        // its own call.
        void (*set)(const fw::AppHandle&);
        SetupStatus expected;
    };
    const Case cases[] = {
        {"a step under way",
         [](const fw::AppHandle& app) {
             status::set_progress(app, "Vorbereiten", "kopieren", 0.5f);
         },
         {"Vorbereiten", "kopieren", 0.5f, false, false}},
        {"ready",
         [](const fw::AppHandle& app) {
             // A final status forces progress to 1.0 and done to true; only the failed stage also
             // sets error.
             status::set_final_status(app, status::kReadyStage, "Backend läuft");
         },
         {"bereit", "Backend läuft", 1.0f, true, false}},
        {"failed",
         [](const fw::AppHandle& app) {
             status::set_final_status(app, status::kFailedStage, "kaputt");
         },
         {"Fehler", "kaputt", 1.0f, true, true}},
    };
    // All cases run on one fixture, so each check sees only the record its own call left.
    for (const Case& c : cases) {
        c.set(app.handle);
        EXPECT_EQ(to_json(stored()), to_json(c.expected)) << c.what;
    }
}

TEST_F(SetStatus, IsStoredAndLoggedBeforeTheEventLeaves) {
    std::string stored_at_emit;
    std::string log_at_emit;
    // The hook runs inside the emit, so it captures what was stored and logged by then.
    app.host->on_emit([&](const test_support::EmittedEvent&) {
        stored_at_emit = to_json(stored());
        log_at_emit = log_text();
    });
    status::set_status(app.handle, "Vorbereiten", "Programmdateien kopieren", 0.02f, false, false);

    EXPECT_EQ(
        stored_at_emit,
        R"({"stage":"Vorbereiten","message":"Programmdateien kopieren","progress":0.02,"done":false,"error":false})");
    EXPECT_EQ(log_at_emit, "[Vorbereiten] Programmdateien kopieren\n");
}

TEST_F(SetStatus, CutsTheStoredMessageTo300ScalarValuesButLogsItWhole) {
    struct Case {
        const char* what;
        std::string message;
        std::string kept;
    };
    // Counting is by scalar values, not bytes: each "a€😀" is three values in 8 bytes, so 100
    // repeats are 300 values and the trailing ü, the 301st, is dropped whole. An invalid byte
    // counts as one value, so 300 ASCII plus one invalid byte loses that byte.
    const Case cases[] = {
        {"300 ASCII characters kept", repeat("a", 300), repeat("a", 300)},
        {"301 ASCII characters cut", repeat("a", 301), repeat("a", 300)},
        {"300 umlauts (600 bytes) kept", repeat("ü", 300), repeat("ü", 300)},
        {"300 characters beyond the BMP kept", repeat("😀", 300), repeat("😀", 300)},
        {"301 mixed characters cut after a whole character", repeat("a€😀", 100) + "ü",
         repeat("a€😀", 100)},
        {"299 ASCII and an umlaut (301 bytes, 300 characters) kept", repeat("a", 299) + "ü",
         repeat("a", 299) + "ü"},
        {"300 ASCII and an umlaut (302 bytes) cut before the umlaut", repeat("a", 300) + "ü",
         repeat("a", 300)},
        {"299 ASCII and a character beyond the BMP (303 bytes) kept", repeat("a", 299) + "😀",
         repeat("a", 299) + "😀"},
        {"300 bytes with control characters kept", repeat("\t\x01", 150), repeat("\t\x01", 150)},
        {"300 bytes with an invalid byte kept as they are", repeat("a", 299) + "\xff",
         repeat("a", 299) + "\xff"},
        {"301 bytes, the last invalid, cut to 300", repeat("a", 300) + "\xff", repeat("a", 300)},
        {"empty message", "", ""},
    };
    for (const auto& c : cases) {
        // Removing the log first leaves only this case's line in it, while events pile up across
        // cases, hence the count taken before the call.
        std::filesystem::remove(log_path());
        const std::size_t before = app.host->events().size();
        status::set_status(app.handle, "s", c.message, 0.5f, false, false);

        EXPECT_EQ(stored().message, c.kept) << c.what;
        const SetupStatus emitted{"s", c.kept, 0.5f, false, false};
        ASSERT_EQ(app.host->events().size(), before + 1) << c.what;
        EXPECT_EQ(app.host->events().back().payload, to_json(emitted)) << c.what;
        EXPECT_EQ(log_text(), "[s] " + c.message + "\n") << c.what;
    }
}

TEST_F(SetStatus, KeepsEscapableCharactersAsTheyAreInTheLog) {
    // The log gets the raw bytes while the event payload carries JSON escapes.
    status::set_status(app.handle, "Fehler", "a\"b\\c\td\x01", 1.0f, true, true);
    EXPECT_EQ(log_text(), "[Fehler] a\"b\\c\td\x01\n");
    EXPECT_EQ(
        app.host->events().back().payload,
        R"({"stage":"Fehler","message":"a\"b\\c\td\u0001","progress":1.0,"done":true,"error":true})");
}

TEST_F(SetStatus, AFileNamedLogsInTheWayStillStoresAndEmits) {
    std::filesystem::create_directories(status::data_root());
    // A plain file named logs stops the log folder from being made.
    std::ofstream(status::data_root() / "logs") << "not a folder";

    status::set_status(app.handle, "Python einrichten", "läuft", 0.08f, false, false);

    EXPECT_EQ(stored().stage, "Python einrichten");
    ASSERT_EQ(app.host->events().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(status::data_root() / "logs"));
}

TEST_F(SetStatus, AFailedEmitIsIgnored) {
    app.host->set_emit_succeeds(false);
    status::set_status(app.handle, "a", "b", 0.0f, false, false);
    EXPECT_EQ(stored().stage, "a");
    EXPECT_EQ(log_text(), "[a] b\n");
}

// Six threads each write 150 lines of over 3000 bytes. Every line read back must start with "[T"
// and end with the whole filler, and 900 distinct prefixes show that none were lost or merged.
TEST_F(SetStatus, ConcurrentCallersNeverSplitEachOthersLines) {
    constexpr int threads = 6;
    constexpr int lines = 150;
    const std::string filler = repeat("x", 3000);  // long lines make a split likely if it could
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < lines; ++i) {
                status::set_status(app.handle, "T" + std::to_string(t), std::to_string(i) + filler,
                                   0.3f, false, false);
            }
        });
    }
    for (auto& w : workers)
        w.join();

    std::istringstream in(log_text());
    std::set<std::string> seen;
    std::string line;
    while (std::getline(in, line)) {
        ASSERT_TRUE(line.starts_with("[T") && line.ends_with(filler)) << line.substr(0, 40);
        seen.insert(line.substr(0, line.size() - filler.size()));
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(threads * lines));
    EXPECT_EQ(app.host->events().size(), static_cast<std::size_t>(threads * lines));
}

TEST(SetStatusWithoutState, IsAFatalErrorForTheCallingThread) {
    test_support::FakeApp app;
    // A bare FakeApp lacks the state the fixture provides, so the call aborts before any event is
    // emitted.
    EXPECT_THROW(status::set_status(app.handle, "a", "b", 0.0f, false, false), fw::ThreadAbort);
    EXPECT_TRUE(app.host->events().empty());
}

}  // namespace
