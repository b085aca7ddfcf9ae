// Helpers of the fort's scene tests.
#pragma once

#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/puzzle_scene.h"
#include "library/scene_frame.h"
#include "library/state.h"

namespace fort_test {

using json = nlohmann::json;

// Gives the fort's test suites one shared base and set of includes; it adds nothing to SceneTest,
// so they behave as that fixture does.
class FortTest : public testing_support::SceneTest {};

}  // namespace fort_test
