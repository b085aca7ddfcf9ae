// What the machine of the second waterfall cave shares with the cave, which
// draws its markers small: the saved marker positions, their pictures and
// the machine's flags.
#pragma once

#include "library/puzzle_scene.h"
#include "library/state.h"

#include <array>
#include <vector>

namespace wh::caveMachine {

inline constexpr const char* kPositions = "waterfallCave2Machine";
inline constexpr const char* kGearPlaced = "waterfallCave2MachinePuzzleGearPlaced";
inline constexpr const char* kSolved = "waterfallCave2MachinePuzzleSolved";
inline constexpr const char* kMarker1 = "images/puzzles/waterfall_cave_2_machine/marker_1.png";
inline constexpr const char* kMarker2 = "images/puzzles/waterfall_cave_2_machine/marker_2.png";
inline constexpr const char* kShadow = "images/puzzles/waterfall_cave_2_machine/marker_shadow.png";
inline constexpr double kMarkerY = 490, kShadowX = 610;

// The six stops of the scale, 104 apart; a sweep runs between the two ends.
inline constexpr std::array<double, 6> kStops = {350, 454, 558, 662, 766, 870};
inline constexpr double kLeftEnd = 350, kRightEnd = 870;

// Where a marker halted at x runs on to: the next stop ahead in its
// direction; a marker on an inner stop stays there, and a sweep never ends
// at the end it runs away from.
inline double runOn(double x, bool rightwards) {
    if (rightwards) {
        for (double stop : {454.0, 558.0, 662.0, 766.0})
            if (x <= stop) return stop;
        return kRightEnd;
    }
    for (double stop : {766.0, 662.0, 558.0, 454.0})
        if (x >= stop) return stop;
    return kLeftEnd;
}

// Two positions, each one of the stops; anything else reads as both markers
// at the left end.
inline bool validPositions(const json& v) { return isListOf(v, 2, {kStops.begin(), kStops.end()}); }

inline std::vector<double> positions() { return settings.getNumbers(kPositions, 2); }

}  // namespace wh::caveMachine
