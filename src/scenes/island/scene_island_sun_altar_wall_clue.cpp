// The carved wall below the sun altar: the pattern of the temple door's pins.
// Photographed on the first visit; the door puzzle uses the photo up.
#include "library/scene_frame.h"

namespace wh {

class SceneIslandSunAltarWallClue : public GameScene {
public:
    SceneIslandSunAltarWallClue() : GameScene("scene_island_sun_altar_wall_clue") {}

    SceneDef define() override { return {}; }
};

WH_REGISTER_SCENE(SceneIslandSunAltarWallClue, "scene_island_sun_altar_wall_clue");

}  // namespace wh
