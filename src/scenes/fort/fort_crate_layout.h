// The crate at the lookout: which slot of its two wheels and its rim faces
// which, shared by the crate puzzle and the lookout's miniature.
#pragma once

#include "library/puzzle_scene.h"
#include "library/state.h"

#include <array>
#include <vector>

namespace wh::crate {

// Slots 1 to 4 lie on the left wheel, 5 to 8 on the right one, 9 to 14 on the rim.
inline bool onLeftWheel(int slot) { return slot >= 1 && slot <= 4; }
inline bool onRightWheel(int slot) { return slot >= 5 && slot <= 8; }
inline bool onRim(int slot) { return slot >= 9 && slot <= 14; }

// A wheel angle (0, 90, 180, 270) as a quarter count.
inline int quarter(double angle) { return (static_cast<int>(angle) / 90 % 4 + 4) % 4; }

// The neighbour of a slot: the one it faces, with the wheels at these angles.
inline int neighbour(int slot, double leftAngle, double rightAngle) {
    // The slot of each wheel facing up, right, down, left at each quarter.
    static const int left[4][4] = {{1, 2, 3, 4}, {4, 1, 2, 3}, {3, 4, 1, 2}, {2, 3, 4, 1}};
    static const int right[4][4] = {{5, 6, 7, 8}, {8, 5, 6, 7}, {7, 8, 5, 6}, {6, 7, 8, 5}};
    int lq = quarter(leftAngle), rq = quarter(rightAngle);
    auto facingOf = [](const int (&table)[4][4], int q, int s) {
        for (int d = 0; d < 4; ++d)
            if (table[q][d] == s) return d;
        return -1;
    };
    if (onLeftWheel(slot)) {
        static const int beyond[4] = {9, 0, 13, 14};  // up, right (a crossing), down, left
        int d = facingOf(left, lq, slot);
        return d == 1 ? right[rq][3] : beyond[d];
    }
    if (onRightWheel(slot)) {
        static const int beyond[4] = {10, 11, 12, 0};
        int d = facingOf(right, rq, slot);
        return d == 3 ? left[lq][1] : beyond[d];
    }
    switch (slot) {
        case 9: return left[lq][0];
        case 13: return left[lq][2];
        case 14: return left[lq][3];
        case 10: return right[rq][0];
        case 11: return right[rq][1];
        case 12: return right[rq][2];
        default: return 0;
    }
}

// A move from one wheel to the other.
inline bool crossing(int from, int to) {
    return (onLeftWheel(from) && onRightWheel(to)) || (onRightWheel(from) && onLeftWheel(to));
}

// The turn of a slot of its own: a tile's top points away from its wheel.
inline double slotTurn(int slot) {
    static const double turns[15] = {0, 0, 90, 180, 270, 0, 90, 180, 270, 0, 0, 90, 180, 180, 270};
    return slot >= 1 && slot <= 14 ? turns[slot] : 0;
}

// A layout the crate can be in: tiles 1 to 8 each in a slot of its own, then
// the two wheels' angles, each a whole quarter.
inline bool validLayout(const json& v) {
    static const std::vector<double> slots = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    static const std::vector<double> quarters = {0, 90, 180, 270};
    if (!isNumberList(v, 10)) return false;
    const json tiles(v.begin(), v.begin() + 8);
    return isListOf(tiles, 8, slots) && noTwoAlike(tiles) && isOneOf(v[8], quarters) && isOneOf(v[9], quarters);
}

// Whether each tile lies turned round (1) or not (0); the last two entries are unused.
inline bool validReversed(const json& v) { return isListOf(v, 10, {0, 1}); }

// Tile 1, 3, 4, 7 and 8 on their rim slots (1 and 8 share 11 and 13); 5 and 6 anywhere.
inline bool solvedLayout(const std::vector<double>& layout) {
    auto at = [&](int tile) { return static_cast<int>(layout[tile - 1]); };
    return (at(1) == 11 || at(1) == 13) && at(2) == 10 && at(3) == 12 && at(4) == 9 && at(7) == 14 &&
           (at(8) == 11 || at(8) == 13);
}

}  // namespace wh::crate
