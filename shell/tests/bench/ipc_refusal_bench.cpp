// How long a refused message keeps the main thread busy: the page posts texts that the shell
// refuses (without the secret; through the bridge object but beyond the size limit) and a timer
// on the main thread records its longest gap between two ticks while each message is handled.
// One warm-up round, then ROUNDS rounds; each round posts the small and the large message of
// both kinds, so the figures are paired. Prints "name: value unit (…)" lines and ends.
//   ipc_refusal_bench [MEGABYTES] [ROUNDS]
#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/app.hpp"
#include "spread.hpp"
#include "test_support/page_and_script.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* page = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>Ablehnung</title>
<script src="/bench.js"></script>
</head><body>Ablehnung</body></html>
)HTML";

constexpr const char* bench_script = R"JS(
window.addEventListener('load', async () => {
  const ipc = window.__FOTIVELA_IPC__;
  const channel = window.webkit.messageHandlers.ipc;
  const { megabytes, rounds } = await ipc.invoke('plan');
  const large = 'x'.repeat(megabytes * 1000 * 1000);
  const kinds = {
    'no-secret': (text) => channel.postMessage(text),
    'too-large': (text) => ipc.invoke('nobody', { text }),
  };
  for (let round = 0; round <= rounds; round++) {
    for (const [kind, post] of Object.entries(kinds)) {
      for (const [size, text] of [['small', 'x'.repeat(1000)], ['large', large]]) {
        await ipc.invoke('mark');
        await post(text).catch(() => {});
        await ipc.invoke('measure', { name: `${kind} ${size}`, warmup: round === 0 });
      }
    }
  }
  await ipc.invoke('done');
});
)JS";

// The main thread's longest pause between two timer ticks since the last mark.
struct Ticker {
    Clock::time_point last = Clock::now();
    double longest_ms = 0;
    void tick() {
        const auto now = Clock::now();
        longest_ms =
            std::max(longest_ms, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    void mark() {
        last = Clock::now();
        longest_ms = 0;
    }
};

Ticker ticker;
std::map<std::string, std::vector<double>> stalls;
int megabytes = 200;
int rounds = 5;

void print_figures() {
    for (const char* kind : {"no-secret", "too-large"}) {
        const Spread large = spread(stalls[std::string(kind) + " large"]);
        const Spread small = spread(stalls[std::string(kind) + " small"]);
        std::printf(
            "main-thread stall, refused %d MB message (%s): %.1f ms (min %.1f, max %.1f over %d "
            "runs; ratio %.1f x a 1 kB message, %.1f ms)\n",
            megabytes, kind, large.median, large.min, large.max, rounds,
            large.median / std::max(small.median, 0.001), small.median);
    }
    std::fflush(stdout);
}

bool dispatch(fw::CommandCall& call) {
    const auto args = nlohmann::json::parse(call.args_json());
    if (call.name() == "plan") {
        call.resolve(nlohmann::json{{"megabytes", megabytes}, {"rounds", rounds}}.dump());
    } else if (call.name() == "mark") {
        ticker.mark();
        call.resolve("null");
    } else if (call.name() == "measure") {
        ticker.tick();
        if (!args.value("warmup", true))
            stalls[args.value("name", "")].push_back(ticker.longest_ms);
        call.resolve("null");
    } else if (call.name() == "done") {
        print_figures();
        call.resolve("null");
        std::exit(0);
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        megabytes = std::atoi(argv[1]);
    if (argc > 2)
        rounds = std::atoi(argv[2]);
    fw::HostConfig context{
        .product_name = "Ablehnung",
        .version = "0.0.1",
        .identifier = "bench.ablehnung",
        .windows = {{.label = "main", .title = "Ablehnung", .start_page = "index.html"}},
        .content_security_policy = "default-src 'self'",
        .assets = std::make_shared<test_support::PageAndScript>(page, "/bench.js", bench_script),
    };
    fw::Builder builder;
    builder.invoke_handler(dispatch);
    auto app = builder.build(std::move(context));
    if (!app) {
        std::fprintf(stderr, "%s\n", app.error().c_str());
        return 101;
    }
    g_timeout_add(
        2,
        [](gpointer) -> gboolean {
            ticker.tick();
            return G_SOURCE_CONTINUE;
        },
        nullptr);
    app->run([](const fw::AppHandle&, fw::RunEvent&) {});
}
