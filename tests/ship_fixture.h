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
};

}  // namespace ship_tests
