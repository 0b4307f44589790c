// The command runner against the floor of its own per-line work.
//   run_step_bench [LINES] [PAIRS]   (default 200,000 lines, 7 pairs)
// run_step: a child (the fake uv) prints LINES lines; each becomes a status through set_status:
// stored, appended to setup.log (open, append, close) and emitted as an event (into the test
// host's list). The floor: a plain loop over the same lines that does only the open/append/close
// of setup.log and one event per line. One warm-up pair, then PAIRS pairs (run_step, floor);
// prints the median per-pair ratio of the rates with its min–max.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/fake_programs.hpp"
#include "runner/run_step.hpp"
#include "spread.hpp"
#include "state/app_state.hpp"
#include "status/append_line.hpp"
#include "status/setup_log.hpp"
#include "test_support/fake_host.hpp"
#include "test_support/scoped_env.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Output lines of the shape a package installer writes.
std::vector<std::string> make_lines(long count) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (long i = 1; i <= count; ++i) {
        std::ostringstream line;
        line << "Collecting package-" << i << " (from fotivela[scrape]) Downloading 1." << i % 97
             << " MB";
        lines.push_back(line.str());
    }
    return lines;
}

void expect_events(const test_support::FakeApp& app, long lines) {
    const auto events = app.host->events().size();
    if (static_cast<long>(events) != lines) {
        std::fprintf(stderr, "expected %ld events, got %zu\n", lines, events);
        std::exit(1);
    }
}

double run_step_seconds(long lines) {
    test_support::FakeApp app;
    app.states->manage<AppState>();
    fs::remove(status::setup_log_path());
    const auto start = Clock::now();
    auto result = runner::run_step(app.handle, "Grundpakete installieren", 0.2f,
                                   {.program = fakes::fake_uv(), .args = {"pip", "install"}});
    const double seconds = seconds_since(start);
    if (!result) {
        std::fprintf(stderr, "run_step failed: %s\n", result.error().c_str());
        std::exit(1);
    }
    expect_events(app, lines);
    return seconds;
}

double floor_seconds(const std::vector<std::string>& lines) {
    test_support::FakeApp app;
    fs::remove(status::setup_log_path());
    fs::create_directories(status::setup_log_path().parent_path());
    const auto start = Clock::now();
    for (const std::string& line : lines) {
        std::string text = "[Grundpakete installieren] ";
        text += line;
        text += '\n';
        (void)status::append_line(status::setup_log_path(), text);
        app.handle.emit("setup", line);
    }
    const double seconds = seconds_since(start);
    expect_events(app, static_cast<long>(lines.size()));
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const long lines = argc > 1 ? std::atol(argv[1]) : 200000;
    const int pairs = argc > 2 ? std::atoi(argv[2]) : 7;
    test_support::TempDir temp;
    test_support::ScopedEnv env;
    const fs::path root = temp.path();
    env.set("APPDATA", (root / "appdata").string());
    env.unset("FOTIVELA_FAKE_RECORD");
    const std::vector<std::string> input = make_lines(lines);
    {
        std::ofstream out(root / "burst.txt", std::ios::binary);
        for (const std::string& line : input)
            out << line << '\n';
    }
    fakes::write_file(root / "script", "on *\ncat " + (root / "burst.txt").string() + "\n");
    env.set("FOTIVELA_FAKE_SCRIPT", (root / "script").string());

    run_step_seconds(lines);  // warm-up pair
    floor_seconds(input);
    std::vector<double> step_rates, floor_rates, ratios;
    for (int i = 0; i < pairs; ++i) {
        const double step = lines / run_step_seconds(lines);
        const double floor = lines / floor_seconds(input);
        step_rates.push_back(step);
        floor_rates.push_back(floor);
        ratios.push_back(step / floor);
    }
    const Spread step = spread(step_rates), floor = spread(floor_rates), ratio = spread(ratios);
    std::printf(
        "run_step_lines_per_s: %.0f lines/s (ratio %.2f vs the per-line floor %.0f lines/s, "
        "per-pair min–max %.2f–%.2f, %d pairs of %ld lines)\n",
        step.median, ratio.median, floor.median, ratio.min, ratio.max, pairs, lines);
    std::printf(
        "run_step_floor_lines_per_s: %.0f lines/s (ratio 1.00; min–max %.0f–%.0f lines/s: "
        "open/append/close of setup.log and one event per line)\n",
        floor.median, floor.min, floor.max);
    return 0;
}
