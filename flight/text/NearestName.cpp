/*
 * Finds the closest spelling by edit distance: NearestName scores the candidates with NameDistance
 * and keeps the best one within its limits.
 */
#include "flight/text/NearestName.h"

#include <algorithm>
#include <numeric>

#include "flight/text/LowerCase.h"

namespace flight {

size_t NameDistance(const std::string& a, const std::string& b) {
    const std::string from = LowerCase(a);
    const std::string to = LowerCase(b);
    // One row of the table of distances between the prefixes at a time:
    // row[j] is the distance from from[0, i) to to[0, j).
    std::vector<size_t> row(to.size() + 1);
    // From an empty prefix, reaching to[0, j) takes j additions.
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= from.size(); ++i) {
        // Keeps the previous row's entry at j - 1, which the inner loop has already overwritten
        // when it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= to.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

std::optional<std::string> NearestName(const std::string& name, const std::vector<std::string>& candidates) {
    constexpr size_t kMostLetters = 2;
    std::optional<std::string> nearest;
    // Starts one past the limit, so the strict comparison below both caps the distance at 2 and
    // keeps the first of equals.
    size_t nearestDistance = kMostLetters + 1;
    for (const std::string& candidate : candidates) {
        const size_t distance = NameDistance(name, candidate);
        if (distance == 0) return std::nullopt;
        // Integer division: six letters allow 2, five allow 1, two allow none.
        if (distance < nearestDistance && distance <= candidate.size() / 3) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace flight
