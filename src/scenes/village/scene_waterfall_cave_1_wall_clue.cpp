// A patch of the wall of the first waterfall cave, close up: its first visit
// photographs it.
#include "library/scene_frame.h"

namespace wh {

class SceneWaterfallCave1WallClue : public GameScene {
public:
    SceneWaterfallCave1WallClue() : GameScene("scene_waterfall_cave_1_wall_clue") {}
    SceneDef define() override { return {}; }
};

WH_REGISTER_SCENE(SceneWaterfallCave1WallClue, "scene_waterfall_cave_1_wall_clue");

}  // namespace wh
