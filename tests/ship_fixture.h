// Helpers of the ship's scene tests.
#pragma once

#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/scene_frame.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ship_tests {

using nlohmann::json;
using testing_support::inScene;

class ShipTest : public testing_support::SceneTest {
protected:
    // The distance of two angles, whole turns apart counting as none.
    static double angleGap(double a, double b) {
        double d = std::fmod(std::fabs(a - b), 360.0);
        return std::min(d, 360 - d);
    }
    // A check to run after every move of a drag: the angle that `angle` reads
    // stays within [0, 360) and moves at most 10 degrees a move.
    static std::function<void()> noJump(std::function<double()> angle) {
        return [angle, last = angle()]() mutable {
            double a = angle();
            EXPECT_GE(a, 0);
            EXPECT_LT(a, 360);
            EXPECT_LE(angleGap(a, last), 10.0 + 1e-9);
            last = a;
        };
    }
};

}  // namespace ship_tests
