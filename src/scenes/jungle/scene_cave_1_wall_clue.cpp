// The carvings on the wall of cave 1, seen by the light of the fire: four
// stones of a square marked. Photographed on the first visit; the mountain
// door uses the photo up.
#include "library/scene_frame.h"

namespace wh {

class SceneCave1WallClue : public GameScene {
public:
    SceneCave1WallClue() : GameScene("scene_cave_1_wall_clue") {}

    SceneDef define() override { return {}; }
};

WH_REGISTER_SCENE(SceneCave1WallClue, "scene_cave_1_wall_clue");

}  // namespace wh
