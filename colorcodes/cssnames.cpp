// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "cssnames.h"

#include <algorithm>
#include <limits>

#include "cielab.h"

namespace colorcodes {
namespace {

constexpr std::size_t LongestName() {
    std::size_t longest = 0;
    for (const NamedColor& named : kCssNamedColors)
        longest = std::max(longest, named.name.size());
    return longest;
}

constexpr bool InTableOrder() {
    for (std::size_t i = 1; i < kCssNamedColors.size(); ++i)
        if (!(kCssNamedColors[i - 1].name < kCssNamedColors[i].name))
            return false;
    return true;
}
// FindCssName searches by halves.
static_assert(InTableOrder());

// The names' own Lab points, made at compile time.
constexpr std::array<Lab, kCssNamedColors.size()> kNamedLabs = [] {
    std::array<Lab, kCssNamedColors.size()> labs{};
    for (std::size_t i = 0; i < labs.size(); ++i)
        labs[i] = ToLab(kCssNamedColors[i].channels);
    return labs;
}();

}  // namespace

std::optional<Channels> FindCssName(std::string_view name) {
    constexpr std::size_t kLongest = LongestName();
    if (name.empty() || name.size() > kLongest)
        return std::nullopt;
    char lower[kLongest];
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c >= 'A' && c <= 'Z')
            lower[i] = static_cast<char>(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            lower[i] = c;
        else
            return std::nullopt;
    }
    const std::string_view key(lower, name.size());
    const auto found = std::lower_bound(
        kCssNamedColors.begin(), kCssNamedColors.end(), key,
        [](const NamedColor& named, std::string_view k) { return named.name < k; });
    if (found == kCssNamedColors.end() || found->name != key)
        return std::nullopt;
    return found->channels;
}

NearestName NearestCssName(Channels channels) {
    const Channels c{std::clamp<std::int16_t>(channels.red, 0, 255),
                     std::clamp<std::int16_t>(channels.green, 0, 255),
                     std::clamp<std::int16_t>(channels.blue, 0, 255)};
    // An equal colour is the answer whatever the arithmetic makes of it.
    for (const NamedColor& named : kCssNamedColors)
        if (named.channels == c)
            return {named.name, true};
    const Lab lab = ToLab(c);
    std::string_view nearest;
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < kCssNamedColors.size(); ++i) {
        const double distance = DeltaE2000(lab, kNamedLabs[i]);
        // Strictly less, so that of equal distances the first row stays.
        if (distance < least) {
            least = distance;
            nearest = kCssNamedColors[i].name;
        }
    }
    return {nearest, false};
}

}  // namespace colorcodes
