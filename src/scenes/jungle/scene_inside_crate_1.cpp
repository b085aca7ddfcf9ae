// Inside the crate of the hole: the amulet that wakes the mountain door.
#include "library/scene_frame.h"

namespace wh {

class SceneInsideCrate1 : public GameScene {
public:
    SceneInsideCrate1() : GameScene("scene_inside_crate_1") {}

    SceneDef define() override {
        return {
            .items = {{.item = "amulet", .path = "images/items/item_amulet.jpg", .x = 512, .y = 420,
                       .takenFlag = "itemCrate1AmuletTaken", .takeText = "takeAmulet"}},
        };
    }
};

WH_REGISTER_SCENE(SceneInsideCrate1, "scene_inside_crate_1");

}  // namespace wh
