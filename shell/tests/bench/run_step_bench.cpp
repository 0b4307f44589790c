// A burst of output lines through run_step, every line a status with its setup.log line and
// its event, against `cat` of the same input into /dev/null.
//   run_step_bench [LINES]   prints lines per second of both and their ratio

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app_state.hpp"
#include "fakes/fake_programs.hpp"
#include "process/spawn.hpp"
#include "runner/run_step.hpp"
#include "test_support/fake_host.hpp"
#include "test_support/scoped_env.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Output lines of the shape a package installer writes.
void write_input(const fs::path& path, long lines) {
    std::ofstream out(path, std::ios::binary);
    for (long i = 1; i <= lines; ++i)
        out << "Collecting package-" << i << " (from fotivela[scrape]) Downloading 1." << i % 97
            << " MB\n";
}

double cat_seconds(const fs::path& input) {
    auto start = Clock::now();
    auto cat = proc::spawn({.program = "/bin/cat",
                            .args = {input.string()},
                            .stdout_mode = proc::Discard{},
                            .path_env = proc::path_for_child()});
    if (!cat || !cat->wait()) {
        std::fprintf(stderr, "cat failed\n");
        std::exit(1);
    }
    return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
    const long lines = argc > 1 ? std::atol(argv[1]) : 200000;
    test_support::TempDir temp;
    test_support::ScopedEnv env;
    const fs::path root = temp.path();
    env.set("APPDATA", (root / "appdata").string());
    env.unset("FOTIVELA_FAKE_RECORD");
    const fs::path input = root / "burst.txt";
    write_input(input, lines);
    fakes::write_file(root / "script", "on *\ncat " + input.string() + "\n");
    env.set("FOTIVELA_FAKE_SCRIPT", (root / "script").string());

    test_support::FakeApp app;
    app.states->manage<AppState>();
    auto start = Clock::now();
    auto result = runner::run_step(app.handle, "Grundpakete installieren", 0.2f,
                                   {.program = fakes::fake_uv(), .args = {"pip", "install"}});
    const double step = seconds_since(start);
    if (!result) {
        std::fprintf(stderr, "run_step failed: %s\n", result.error().c_str());
        return 1;
    }
    const auto events = app.host->events().size();
    if (static_cast<long>(events) != lines) {
        std::fprintf(stderr, "expected %ld events, got %zu\n", lines, events);
        return 1;
    }

    // cat is fast enough to need the best of several runs for a stable figure.
    double cat = cat_seconds(input);
    for (int i = 0; i < 4; ++i)
        cat = std::min(cat, cat_seconds(input));

    const double step_rate = lines / step, cat_rate = lines / cat;
    std::printf(
        "run_step: %ld lines in %.3f s = %.0f lines/s (status, setup.log line, event each)\n",
        lines, step, step_rate);
    std::printf("cat > /dev/null: %ld lines in %.4f s = %.0f lines/s\n", lines, cat, cat_rate);
    std::printf("ratio run_step / cat: %.4f (cat is %.0fx faster)\n", step_rate / cat_rate,
                cat_rate / step_rate);
    return 0;
}
