// The recess behind the mill door: the brass plate, a clue card for the ship.
#include "library/scene_frame.h"

namespace wh {

class SceneTrail6HiddenPanel : public GameScene {
public:
    SceneTrail6HiddenPanel() : GameScene("scene_trail_6_hidden_panel") {}

    SceneDef define() override {
        return {
            .items = {{.item = "clue_brass_plate", .path = "images/items/item_brass_plate.jpg", .x = 512, .y = 400,
                       .takenFlag = "holdPuzzleClueFound", .takeText = "takeBrassPlate", .itemType = "clue"}},
            .backClick = false,
        };
    }
};

WH_REGISTER_SCENE(SceneTrail6HiddenPanel, "scene_trail_6_hidden_panel");

}  // namespace wh
