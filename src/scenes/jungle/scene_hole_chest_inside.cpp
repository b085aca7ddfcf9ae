// Inside the chest of the hole: the paddle for the canoe and the first brass
// object for the cabinet of the fort tower, taken in either order.
#include "library/scene_frame.h"

namespace wh {

class SceneHoleChestInside : public GameScene {
public:
    SceneHoleChestInside() : GameScene("scene_hole_chest_inside") {}

    SceneDef define() override {
        return {
            .items = {
                {.item = "paddle", .path = "images/items/item_paddle.jpg", .x = 470, .y = 470, .takenFlag = "itemPaddleTaken",
                 .takeText = "takePaddle"},
                {.item = "fort_tower_cabinet_2_object_1", .path = "images/items/item_fort_tower_cabinet_2_object_1.jpg",
                 .x = 600, .y = 330, .takenFlag = "itemFortTowerCabinet2BrassObject1Taken", .takeText = "takeBrassObject"},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneHoleChestInside, "scene_hole_chest_inside");

}  // namespace wh
