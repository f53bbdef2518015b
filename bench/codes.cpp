// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The colour-code rules at speed: the value-box code in each format over a
// sweep of colours, the way back from each format's codes (and from texts
// that are none) to the channels, and the web-safe test over every colour
// there is.
#include <cstdint>
#include <string>
#include <vector>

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

// The sweep's codes in one format as the clipboard might hold them (with a
// line break), or, for format 3, texts that are no code.
std::vector<std::string> PasteTexts(int format) {
    std::vector<std::string> texts;
    for (int r = 0; r <= 255; r += kSweepStep)
        for (int g = 0; g <= 255; g += kSweepStep)
            for (int b = 0; b <= 255; b += kSweepStep) {
                const auto rr = static_cast<std::int16_t>(r);
                const auto gg = static_cast<std::int16_t>(g);
                const auto bb = static_cast<std::int16_t>(b);
                if (format == 3) {
                    std::string text = *colorcodes::MakeColorCode("Web", rr, gg, bb);
                    text.pop_back();  // five digits: no code
                    texts.push_back(text);
                } else {
                    texts.push_back(*colorcodes::MakeColorCode(kFormats[format], rr, gg, bb) +
                                    "\r\n");
                }
            }
    return texts;
}

void ParseColorCode(benchmark::State& state) {
    const std::vector<std::string> texts = PasteTexts(static_cast<int>(state.range(0)));
    std::int64_t codes = 0;
    for (auto _ : state) {
        codes = 0;
        for (const std::string& text : texts) {
            const auto channels = colorcodes::ParseColorCode(text);
            benchmark::DoNotOptimize(channels);
            codes += channels.has_value();
        }
    }
    state.SetLabel(state.range(0) == 3 ? "no code" : kFormats[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
    state.counters["codes_found"] = static_cast<double>(codes);
}
BENCHMARK(ParseColorCode)->DenseRange(0, 3)->ArgName("format")->Unit(benchmark::kMicrosecond);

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
