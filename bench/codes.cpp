// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The colour-code rules at speed: the value-box code in each format over a
// sweep of colours, and the web-safe test over every colour there is.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "colorcodes.h"

namespace {

constexpr const char* kFormats[] = {"Web", "Int", "VB"};

// 4,096 colours: each channel in 16 steps of 17 (00, 11, ... FF).
constexpr int kSweepStep = 17;
constexpr int kSweepColours = 16 * 16 * 16;

void MakeColorCode(benchmark::State& state) {
    const std::string key = kFormats[state.range(0)];
    std::size_t chars = 0;
    for (auto _ : state) {
        for (int r = 0; r <= 255; r += kSweepStep)
            for (int g = 0; g <= 255; g += kSweepStep)
                for (int b = 0; b <= 255; b += kSweepStep) {
                    auto code = colorcodes::MakeColorCode(key, static_cast<std::int16_t>(r),
                                                          static_cast<std::int16_t>(g),
                                                          static_cast<std::int16_t>(b));
                    chars += code ? code->size() : 0;
                    benchmark::DoNotOptimize(code);
                }
    }
    state.SetLabel(key);
    state.SetItemsProcessed(state.iterations() * kSweepColours);
    state.counters["chars_per_code"] =
        static_cast<double>(chars) / static_cast<double>(state.iterations() * kSweepColours);
}
BENCHMARK(MakeColorCode)->DenseRange(0, 2)->ArgName("format")->Unit(benchmark::kMicrosecond);

// One iteration tests all 16,777,216 colours.
void TestWebSafeAll(benchmark::State& state) {
    constexpr std::int32_t kColours = colorcodes::kWhite + 1;
    std::int64_t safe = 0;
    for (auto _ : state) {
        safe = 0;
        for (std::int32_t c = 0; c < kColours; ++c) {
            const bool s = colorcodes::TestWebSafe(c);
            benchmark::DoNotOptimize(s);
            safe += s;
        }
    }
    state.SetItemsProcessed(state.iterations() * kColours);
    state.counters["web_safe_found"] = static_cast<double>(safe);
}
BENCHMARK(TestWebSafeAll)->Unit(benchmark::kMillisecond);

}  // namespace
