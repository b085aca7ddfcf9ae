// The carving on the raised obelisk's base, the clue of the village's stone
// door. Photographed on the first visit; the stone door uses the photo up.
#include "library/scene_frame.h"

namespace wh {

class SceneIslandObeliskWallClue : public GameScene {
public:
    SceneIslandObeliskWallClue() : GameScene("scene_island_obelisk_wall_clue") {}

    SceneDef define() override { return {}; }
};

WH_REGISTER_SCENE(SceneIslandObeliskWallClue, "scene_island_obelisk_wall_clue");

}  // namespace wh
