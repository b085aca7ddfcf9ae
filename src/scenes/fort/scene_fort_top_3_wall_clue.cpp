// The carving on the third rampart's wall, photographed on the first visit:
// the four places of the tower cabinet's gear.
#include "library/scene_frame.h"

namespace wh {

class SceneFortTop3WallClue : public GameScene {
public:
    SceneFortTop3WallClue() : GameScene("scene_fort_top_3_wall_clue") {}

    SceneDef define() override { return {}; }
};

WH_REGISTER_SCENE(SceneFortTop3WallClue, "scene_fort_top_3_wall_clue");

}  // namespace wh
