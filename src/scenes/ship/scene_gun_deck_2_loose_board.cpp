// What lies under gun deck 2's loose board, photographed on the first visit:
// the clue of the helm's dials, which use the photo up.
#include "library/scene_frame.h"

namespace wh {

class SceneGunDeck2LooseBoard : public GameScene {
public:
    SceneGunDeck2LooseBoard() : GameScene("scene_gun_deck_2_loose_board") {}

    SceneDef define() override { return {}; }
};

WH_REGISTER_SCENE(SceneGunDeck2LooseBoard, "scene_gun_deck_2_loose_board");

}  // namespace wh
