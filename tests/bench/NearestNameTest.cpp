// The name a misspelt one meant: how far two names are, and which candidate
// a name is a slip of.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flight/text/NearestName.h"

using namespace flight;

namespace {

// Swapping two neighbouring letters costs 2, as Raido to Radio shows. Kitten to sitting costs 3: k
// becomes s, e becomes i, and g is added.
TEST(NameDistance, CountsTheLettersAddedDroppedOrChangedInAnyCase) {
    const struct {
        const char* a;
        const char* b;
        size_t distance;
    } rows[] = {
        {"", "", 0},          {"", "abc", 3},         {"abc", "", 3},
        {"QV737_RADIO", "qv737_Radio", 0},           {"qv737_Radi", "qv737_Radio", 1},
        {"qv737_Raido", "qv737_Radio", 2},           {"kitten", "sitting", 3},
        {"Vrex_Red_ADI", "Vrex_Grey_ADI", 2},        {"Vrex_Blue_ADI", "Vrex_Grey_ADI", 4},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(NameDistance(row.a, row.b), row.distance) << row.a << " to " << row.b;
        // The distance must not depend on which name comes first, so each row runs both ways.
        EXPECT_EQ(NameDistance(row.b, row.a), row.distance) << row.b << " to " << row.a;
    }
}

// How many slips are forgiven depends on length. In these rows a two-letter candidate allows none,
// a five-letter one allows one and a six-letter one two, while three are too many even for the
// eleven letters of qv737_Radio.
TEST(NearestName, OffersTheCandidateANameIsASlipOf) {
    const std::vector<std::string> ours = {"qv737_Radio", "Vrex_Blue_ADI", "Vrex_Grey_ADI"};
    const struct {
        const char* what;
        const char* name;
        std::vector<std::string> candidates;
        // Empty for two reasons: no candidate is near enough, or the name already is a candidate
        // when case is ignored. The second holds even when a near one stands earlier in the list,
        // so the first near candidate cannot be returned before the rest are looked at.
        std::optional<std::string> meant;
    } rows[] = {
        {"a letter dropped", "qv737_Radi", ours, "qv737_Radio"},
        {"two letters swapped", "qv737_Raido", ours, "qv737_Radio"},
        {"another case and a letter added", "VREX_BLUE_ADII", ours, "Vrex_Blue_ADI"},
        {"the nearer of two", "Vrex_Grey_AD", {"Vrex_Blue_ADI", "Vrex_Grey_ADI"}, "Vrex_Grey_ADI"},
        {"the first of equals", "gauge_ab", {"gauge_ac", "gauge_ad"}, "gauge_ac"},
        {"three letters off", "qv7_Radi", ours, std::nullopt},
        {"another gauge altogether", "Cessna", ours, std::nullopt},
        {"a candidate itself, in another case", "QV737_RADIO", ours, std::nullopt},
        {"itself after a near one", "gauge_ab", {"gauge_ac", "Gauge_AB"}, std::nullopt},
        {"no candidates", "qv737_Radio", {}, std::nullopt},
        {"one letter off a five-letter name", "Clok", {"Clock"}, "Clock"},
        {"two letters off a five-letter name", "Clk", {"Clock"}, std::nullopt},
        {"two letters off a six-letter name", "Flps", {"Flapss"}, "Flapss"},
        {"one letter off a two-letter name", "AB", {"AC"}, std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(NearestName(row.name, row.candidates), row.meant) << row.what;
}

}  // namespace
