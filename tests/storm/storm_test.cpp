// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The event storm: a long seeded run of random user actions on the real
// windows, each followed by a comparison of every observable with the
// reference model. A disagreement is shrunk to a short sequence that still
// shows it. See README.md in this folder for running it long.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver.h"
#include "inside.h"
#include "model.h"
#include "shrinker.h"
#include "standin.h"
#include "widgettest.h"

namespace {

using namespace storm;

std::optional<std::uint64_t> EnvNumber(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    return std::strtoull(text, nullptr, 10);
}

int EnvInt(const char* name, int fallback) {
    const std::optional<std::uint64_t> v = EnvNumber(name);
    return v ? static_cast<int>(*v) : fallback;
}

struct SeedRow {
    std::string name;
    std::uint64_t seed;
};

void PrintTo(const SeedRow& row, std::ostream* os) {
    *os << row.name;
}

// ctest runs the two fixed seeds; a seed in the environment replaces them.
std::vector<SeedRow> SeedRows() {
    if (const std::optional<std::uint64_t> seed = EnvNumber("TINTORA_STORM_SEED"))
        return {{"Seed" + std::to_string(*seed), *seed}};
    return {{"Seed1", 1}, {"Seed20260607", 20260607}};
}

class Storm : public ::testing::TestWithParam<SeedRow> {
protected:
    void SetUp() override { testsupport::UseScreen(widgettest::kScreen1024); }
    void TearDown() override { testsupport::UseScreen(std::nullopt); }
};

TEST_P(Storm, EveryObservableAgreesWithTheModelAfterEveryAction) {
    const std::uint64_t seed = GetParam().seed;
    const int count = EnvInt("TINTORA_STORM_ACTIONS", 3000);
    const int pixelEvery = EnvInt("TINTORA_STORM_PIXEL_EVERY", 50);
    const int shrinkReplays = EnvInt("TINTORA_STORM_SHRINK_REPLAYS", 600);
    std::cout << "storm: seed " << seed << ", " << count << " actions, rendered pixel every "
              << pixelEvery << " actions" << std::endl;
    const auto started = std::chrono::steady_clock::now();

    std::mt19937_64 rng(seed);
    std::vector<Action> done;
    done.reserve(static_cast<std::size_t>(count));
    std::array<int, kKindCount> perKind{};
    int skipped = 0;
    int pixelChecks = 0;
    int fallbacks = 0;
    std::optional<Failure> failure;
    {
        Session session;
        ASSERT_TRUE(session.ready()) << "the main window was never exposed";
        Model model;
        for (int i = 0; i < count && !failure; ++i) {
            // One stretch of 200 actions in four keeps the colours web-safe
            // or nearly so.
            const bool webSafeStretch = (i / 200) % 4 == 3;
            const Action action = Generate(rng, model, webSafeStretch);
            done.push_back(action);
            const bool pixels = pixelEvery > 0 && ((i + 1) % pixelEvery == 0 || i + 1 == count);
            pixelChecks += pixels ? 1 : 0;
            bool wasSkipped = false;
            std::vector<Diff> diffs = Step(session, model, action, pixels, &wasSkipped);
            skipped += wasSkipped ? 1 : 0;
            ++perKind[static_cast<std::size_t>(action.kind)];
            if (!diffs.empty())
                failure = Failure{static_cast<std::size_t>(i), std::move(diffs)};
        }
        fallbacks = session.fallbacks();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << "storm: " << done.size() << " actions checked in " << seconds << " s, "
              << pixelChecks << " rendered pixel checks, " << skipped << " skipped, " << fallbacks
              << " done without real input\n";
    for (int k = 0; k < kKindCount; ++k)
        std::cout << "  " << KindName(static_cast<Kind>(k)) << ": "
                  << perKind[static_cast<std::size_t>(k)] << "\n";
    std::cout << std::flush;
    if (!failure)
        return;

    std::cout << "storm: MISMATCH, seed " << seed << ", action index " << failure->index << " ("
              << Describe(done[failure->index]) << ")\n"
              << Report(failure->diffs) << "storm: shrinking..." << std::endl;
    const Shrunk shrunk = Shrink(done, *failure, pixelEvery, shrinkReplays);
    std::cout << "storm: shrunk to " << shrunk.actions.size() << " actions after " << shrunk.replays
              << " replays" << (shrunk.budgetSpent ? " (budget spent)" : "") << ":\n"
              << Report(shrunk.actions, shrunk.failure) << std::flush;
    ADD_FAILURE() << "seed " << seed << ": the windows disagree with the model after action "
                  << failure->index << "; shrunk sequence:\n"
                  << Report(shrunk.actions, shrunk.failure);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Storm, ::testing::ValuesIn(SeedRows()),
                         [](const auto& row) { return row.param.name; });

}  // namespace
