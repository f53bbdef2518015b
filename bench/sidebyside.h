// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Two operations timed side by side: each iteration runs one and then the
// other, each timed on its own, so that both meet the same machine load;
// the median of the pairs' ratios is what one slow pair cannot move.

#include <algorithm>
#include <chrono>
#include <string>
#include <time.h>
#include <vector>

#include <benchmark/benchmark.h>

namespace benchclocks {

inline double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// This thread's CPU time, which the machine's other load disturbs less.
inline double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs first(i) and then second(i), i alternating 1 and 0, once an
// iteration. The counters: "<first>_us", "<second>_us", their CPU times
// "<first>_cpu_us", "<second>_cpu_us" (means), and "ratio", "ratio_cpu",
// the medians of first / second per pair.
template <class First, class Second>
void TimeSideBySide(benchmark::State& state, const std::string& firstName, First first,
                    const std::string& secondName, Second second) {
    std::vector<double> wallRatios, cpuRatios;
    double wallA = 0, wallB = 0, cpuA = 0, cpuB = 0;
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        const double w0 = WallSeconds(), c0 = CpuSeconds();
        first(i);
        const double w1 = WallSeconds(), c1 = CpuSeconds();
        second(i);
        const double w2 = WallSeconds(), c2 = CpuSeconds();
        wallA += w1 - w0;
        wallB += w2 - w1;
        cpuA += c1 - c0;
        cpuB += c2 - c1;
        if (w2 > w1)
            wallRatios.push_back((w1 - w0) / (w2 - w1));
        if (c2 > c1)
            cpuRatios.push_back((c1 - c0) / (c2 - c1));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters[firstName + "_us"] = wallA / n * 1e6;
    state.counters[secondName + "_us"] = wallB / n * 1e6;
    state.counters[firstName + "_cpu_us"] = cpuA / n * 1e6;
    state.counters[secondName + "_cpu_us"] = cpuB / n * 1e6;
    state.counters["ratio"] = Median(wallRatios);
    state.counters["ratio_cpu"] = Median(cpuRatios);
}

}  // namespace benchclocks
