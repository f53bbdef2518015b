// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Running actions against the model and the windows side by side, and
// shrinking a sequence that shows a disagreement to a short one that still
// does, each candidate replayed on a fresh main window.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "model.h"

namespace storm {

struct Failure {
    std::size_t index = 0;  // of the action after which the two disagreed
    std::vector<Diff> diffs;
};

// Carries out one action on both sides and compares; the rendered
// background too when checkPixels is set. An action the model finds
// inapplicable is skipped on both sides and reported as such.
std::vector<Diff> Step(Session& session, Model& model, const Action& action, bool checkPixels,
                       bool* skipped = nullptr);

// Replays the actions on a fresh main window; the first disagreement, if any.
// pixelEvery 0 never renders, 1 renders after every action.
std::optional<Failure> Replay(const std::vector<Action>& actions, int pixelEvery);

struct Shrunk {
    std::vector<Action> actions;
    Failure failure;
    int replays = 0;
    bool budgetSpent = false;
};

// Greedy removal of chunks, halving their size down to single actions, until
// nothing more can go; a candidate counts when it still shows a disagreement
// on the same observable as the original.
Shrunk Shrink(std::vector<Action> actions, const Failure& original, int pixelEvery, int maxReplays);

// The disagreement and the actions that lead to it, one per line.
std::string Report(const std::vector<Action>& actions, const Failure& failure);
std::string Report(const std::vector<Diff>& diffs);

}  // namespace storm
