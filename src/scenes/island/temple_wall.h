// The stone tiles of the temple's upper-room wall: the alphas of a tile's
// out- and in-pictures in each of its four states, shared by the wall
// puzzle and the room's miniature of it.
#pragma once

#include <array>

namespace wh {

struct TileLook {
    double out, in;
};
inline constexpr std::array<TileLook, 4> kTempleWallTileLooks{{{1, 1}, {1, 0.4}, {0.4, 0.4}, {0.4, 1}}};

}  // namespace wh
