// The page's listeners: 10,000 unlistens against the 10,000 listens that made them, paired in
// each round (one warm-up round, then 9); prints the medians with min–max and their ratio.
//   listeners_bench [LISTENERS]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/event_listeners.hpp"
#include "spread.hpp"

using Clock = std::chrono::steady_clock;

namespace {

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    // The optional first argument sets the listener count, read in base 10.
    const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000;
    std::vector<double> listens, unlistens;
    // Ten rounds, each on a fresh EventListeners; round 0 is timed but dropped as warm-up, leaving
    // nine samples per figure.
    for (int round = 0; round < 10; ++round) {
        fw::EventListeners listeners;
        std::vector<std::uint64_t> ids;
        ids.reserve(count);
        auto start = Clock::now();
        for (std::uint64_t n = 0; n < count; ++n)
            ids.push_back(*listeners.listen("main", n % 2 ? "setup" : "fotivela://drag-over", n));
        const double listen_ms = ms_since(start);
        start = Clock::now();
        for (std::uint64_t n = 0; n < count; ++n)
            listeners.unlisten("main", n % 2 ? "setup" : "fotivela://drag-over", ids[n]);
        const double unlisten_ms = ms_since(start);
        if (round == 0)
            continue;  // warm-up
        listens.push_back(listen_ms);
        unlistens.push_back(unlisten_ms);
    }
    const Spread l = spread(listens);
    const Spread u = spread(unlistens);
    std::printf("listen %llu: %.2f ms (min %.2f, max %.2f)\n",
                static_cast<unsigned long long>(count), l.median, l.min, l.max);
    // The ratio divides the two medians; it is not the median of per-round ratios.
    std::printf("unlisten %llu: %.2f ms (ratio %.2f x the listens; min %.2f, max %.2f)\n",
                static_cast<unsigned long long>(count), u.median, u.median / l.median, u.min,
                u.max);
}
