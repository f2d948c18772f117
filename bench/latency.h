#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Times of the benchmarks that measure the real program from outside.
inline double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One line of times: median, 90th percentile and max, and how many steps they cover.
inline void reportLatencies(const char* what, std::vector<double> times)
{
    if (times.empty()) {
        std::printf("%-34s no step seen\n", what);
        return;
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[std::size_t(q * double(times.size() - 1))]; };
    std::printf("%-34s median %6.2f ms   p90 %6.2f ms   max %6.2f ms   (%zu steps)\n", what, at(0.5), at(0.9),
                times.back(), times.size());
}
