// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The colour-code rules at speed: the value-box code in each format over a
// sweep of colours, the Copy As codes of one colour (what opening the
// context menu costs) and the dearest of them, the way back from each
// format's codes (and from texts that are none) to the channels, and the
// web-safe test over every colour there is.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "colorcodes.h"
#include "copyas.h"
#include "cssnames.h"

namespace {

constexpr const char* kFormats[] = {"Web", "Int", "VB"};

// 4,096 colours: each channel in 16 steps of 17 (00, 11, ... FF).
constexpr int kSweepStep = 17;
constexpr int kSweepColors = 16 * 16 * 16;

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
    state.SetItemsProcessed(state.iterations() * kSweepColors);
    state.counters["chars_per_code"] =
        static_cast<double>(chars) / static_cast<double>(state.iterations() * kSweepColors);
}
BENCHMARK(MakeColorCode)->DenseRange(0, 2)->ArgName("format")->Unit(benchmark::kMicrosecond);

// One colour per iteration, taken in turn from the sweep.
template <typename Make>
void PerColor(benchmark::State& state, Make make) {
    std::vector<colorcodes::Channels> colors;
    for (int r = 0; r <= 255; r += kSweepStep)
        for (int g = 0; g <= 255; g += kSweepStep)
            for (int b = 0; b <= 255; b += kSweepStep)
                colors.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(g),
                                  static_cast<std::int16_t>(b)});
    std::size_t i = 0;
    for (auto _ : state) {
        const colorcodes::Channels& c = colors[i++ % colors.size()];
        auto made = make(c);
        benchmark::DoNotOptimize(made);
    }
    state.SetItemsProcessed(state.iterations());
}

// All eight Copy As codes: what opening the context menu costs.
void MakeCopyAsCodes(benchmark::State& state) {
    PerColor(state, [](const colorcodes::Channels& c) {
        return colorcodes::MakeCopyAsCodes(c.red, c.green, c.blue);
    });
}
BENCHMARK(MakeCopyAsCodes)->Unit(benchmark::kMicrosecond);

// The two dearest of them alone.
void NearestCssName(benchmark::State& state) {
    PerColor(state, [](const colorcodes::Channels& c) { return colorcodes::NearestCssName(c); });
}
BENCHMARK(NearestCssName)->Unit(benchmark::kMicrosecond);

void MakeCssHslCode(benchmark::State& state) {
    PerColor(state, [](const colorcodes::Channels& c) {
        return colorcodes::MakeCssHslCode(c.red, c.green, c.blue);
    });
}
BENCHMARK(MakeCssHslCode)->Unit(benchmark::kNanosecond);

// What each format argument of ParseColorCode reads: 0..2 the value box's
// formats, 3 texts that are no code, then the other forms the paste reader
// knows.
constexpr const char* kPasteForms[] = {
    "Web",          "Int",        "VB",         "no code",         "rgb()",
    "hsl()",        "hex digits", "0x literal", "CSS name",        "rgb() percent",
    "rgb() blanks", "hsl() deg",  "#RRGGBBAA",  "no code, letters"};
constexpr int kPasteFormCount = static_cast<int>(std::size(kPasteForms));

// The sweep's codes in one form as the clipboard might hold them (with a
// line break); the names are the 148 of the table, each of its 16 variants
// in another letter case.
std::vector<std::string> PasteTexts(int format) {
    std::vector<std::string> texts;
    if (format == 8 || format == 13) {
        for (const auto& named : colorcodes::kCssNamedColors)
            for (int variant = 0; variant < 16; ++variant) {
                std::string name(named.name);
                for (std::size_t i = 0; i < name.size(); ++i)
                    if ((variant >> (i % 4)) & 1)
                        name[i] = static_cast<char>(name[i] - 'a' + 'A');
                // One letter more: a word that is no name.
                if (format == 13)
                    name += 'q';
                texts.push_back(name + "\r\n");
            }
        return texts;
    }
    for (int r = 0; r <= 255; r += kSweepStep)
        for (int g = 0; g <= 255; g += kSweepStep)
            for (int b = 0; b <= 255; b += kSweepStep) {
                const auto rr = static_cast<std::int16_t>(r);
                const auto gg = static_cast<std::int16_t>(g);
                const auto bb = static_cast<std::int16_t>(b);
                std::string text;
                switch (format) {
                case 3:
                    text = *colorcodes::MakeColorCode("Web", rr, gg, bb);
                    text.pop_back();  // five digits: no code
                    break;
                case 4:
                    text = colorcodes::MakeCssRgbCode(rr, gg, bb);
                    break;
                case 5:
                    text = colorcodes::MakeCssHslCode(rr, gg, bb);
                    break;
                case 6:
                    text = colorcodes::MakeHexDigitsCode(rr, gg, bb);
                    break;
                case 7:
                    text = colorcodes::MakeZeroXCode(rr, gg, bb);
                    break;
                case 9:
                    text = "rgb(" + std::to_string(r * 100 / 255) + "%, " +
                           std::to_string(g * 100 / 256) + ".5%, " + std::to_string(b * 100 / 255) +
                           "%)";
                    break;
                case 10:
                    text = "rgb(" + std::to_string(r) + " " + std::to_string(g) + " " +
                           std::to_string(b) + " / 50%)";
                    break;
                case 11: {
                    // The hsl() code in the form with blanks and a unit.
                    text = colorcodes::MakeCssHslCode(rr, gg, bb);
                    std::string spaced;
                    for (const char c : text)
                        if (c != ',')
                            spaced += c;
                    text = spaced.insert(spaced.find(' '), "deg");
                    break;
                }
                case 12:
                    text = *colorcodes::MakeColorCode("Web", rr, gg, bb) + "80";
                    break;
                default:
                    text = *colorcodes::MakeColorCode(kFormats[format], rr, gg, bb);
                    break;
                }
                texts.push_back(text + "\r\n");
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
    state.SetLabel(kPasteForms[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
    state.counters["codes_found"] = static_cast<double>(codes);
}
BENCHMARK(ParseColorCode)
    ->DenseRange(0, kPasteFormCount - 1)
    ->ArgName("format")
    ->Unit(benchmark::kMicrosecond);

// One iteration tests all 16,777,216 colours.
void TestWebSafeAll(benchmark::State& state) {
    constexpr std::int32_t kColors = colorcodes::kWhite + 1;
    std::int64_t safe = 0;
    for (auto _ : state) {
        safe = 0;
        for (std::int32_t c = 0; c < kColors; ++c) {
            const bool s = colorcodes::TestWebSafe(c);
            benchmark::DoNotOptimize(s);
            safe += s;
        }
    }
    state.SetItemsProcessed(state.iterations() * kColors);
    state.counters["web_safe_found"] = static_cast<double>(safe);
}
BENCHMARK(TestWebSafeAll)->Unit(benchmark::kMillisecond);

}  // namespace
