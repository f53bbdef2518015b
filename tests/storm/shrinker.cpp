// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "shrinker.h"

#include <algorithm>
#include <sstream>

namespace storm {

std::vector<Diff> Step(Session& session, Model& model, const Action& action, bool checkPixels,
                       bool* skipped) {
    const bool applicable = model.Applicable(action);
    if (skipped)
        *skipped = !applicable;
    if (applicable) {
        session.Apply(action);
        model.Apply(action);
    }
    std::vector<Diff> diffs = Compare(model.state(), session.Observe());
    if (checkPixels) {
        std::vector<Diff> pixels = session.CheckPixels(model.state());
        diffs.insert(diffs.end(), pixels.begin(), pixels.end());
    }
    return diffs;
}

std::optional<Failure> Replay(const std::vector<Action>& actions, int pixelEvery) {
    Session session;
    if (!session.ready())
        return Failure{0, {{"main window exposed", "true", "false"}}};
    Model model;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const bool pixels =
            pixelEvery > 0 &&
            ((i + 1) % static_cast<std::size_t>(pixelEvery) == 0 || i + 1 == actions.size());
        std::vector<Diff> diffs = Step(session, model, actions[i], pixels);
        if (!diffs.empty())
            return Failure{i, std::move(diffs)};
    }
    return std::nullopt;
}

namespace {

bool Shows(const Failure& failure, const std::string& observable) {
    return std::any_of(failure.diffs.begin(), failure.diffs.end(),
                       [&](const Diff& d) { return d.observable == observable; });
}

}  // namespace

Shrunk Shrink(std::vector<Action> actions, const Failure& original, int pixelEvery,
              int maxReplays) {
    const std::string observable = original.diffs.front().observable;
    // A pixel disagreement is looked for after every action, since removing
    // actions moves it off the sampling grid.
    if (observable.rfind("rendered pixel", 0) == 0)
        pixelEvery = 1;
    actions.resize(std::min(actions.size(), original.index + 1));
    Shrunk result{actions, original, 0, false};

    const auto attempt = [&](const std::vector<Action>& candidate) -> bool {
        if (result.replays >= maxReplays) {
            result.budgetSpent = true;
            return false;
        }
        ++result.replays;
        const std::optional<Failure> failure = Replay(candidate, pixelEvery);
        if (!failure || !Shows(*failure, observable))
            return false;
        result.actions.assign(candidate.begin(),
                              candidate.begin() + static_cast<std::ptrdiff_t>(failure->index + 1));
        result.failure = *failure;
        return true;
    };

    // The original sequence is replayed first: a disagreement that does not
    // come back on a fresh window is no basis for shrinking.
    if (!attempt(result.actions)) {
        result.failure = original;
        return result;
    }
    // Most disagreements need only a short history: the shortest tail that
    // still shows one is the cheap first cut.
    for (std::size_t tail = 1; tail < result.actions.size() && !result.budgetSpent; tail *= 2) {
        const std::vector<Action> candidate(
            result.actions.end() - static_cast<std::ptrdiff_t>(tail), result.actions.end());
        if (attempt(candidate))
            break;
    }
    bool progress = true;
    while (progress && !result.budgetSpent) {
        progress = false;
        for (std::size_t chunk = std::max<std::size_t>(result.actions.size() / 2, 1); chunk >= 1;
             chunk /= 2) {
            std::size_t start = 0;
            while (start < result.actions.size() && !result.budgetSpent) {
                std::vector<Action> candidate = result.actions;
                const std::size_t end = std::min(start + chunk, candidate.size());
                candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                                candidate.begin() + static_cast<std::ptrdiff_t>(end));
                if (!candidate.empty() && attempt(candidate))
                    progress = true;
                else
                    start += chunk;
            }
            if (chunk == 1)
                break;
        }
    }
    return result;
}

std::string Report(const std::vector<Diff>& diffs) {
    std::ostringstream out;
    for (const Diff& d : diffs)
        out << "  " << d.observable << ": model " << d.model << ", window " << d.window << "\n";
    return out.str();
}

std::string Report(const std::vector<Action>& actions, const Failure& failure) {
    std::ostringstream out;
    for (std::size_t i = 0; i < actions.size(); ++i)
        out << "  " << (i + 1) << ". " << Describe(actions[i]) << "\n";
    out << "after action " << (failure.index + 1) << ":\n" << Report(failure.diffs);
    return out.str();
}

}  // namespace storm
