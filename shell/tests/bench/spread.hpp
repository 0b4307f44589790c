#pragma once
// The figures every bench prints of its runs: median, minimum and maximum.

#include <algorithm>
#include <cstddef>
#include <vector>

struct Spread {
    double median, min, max;
};

inline Spread spread(std::vector<double> values) {
    if (values.empty())
        return {0, 0, 0};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}
