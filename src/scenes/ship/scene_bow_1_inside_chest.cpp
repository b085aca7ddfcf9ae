// Inside the chest at the bow: the pewter door handle.
#include "library/scene_frame.h"

namespace wh {

class SceneBow1InsideChest : public GameScene {
public:
    SceneBow1InsideChest() : GameScene("scene_bow_1_inside_chest") {}

    SceneDef define() override {
        return {.items = {{.item = "door_handle", .path = "images/items/item_door_handle.jpg", .x = 512, .y = 400,
                           .takenFlag = "itemDoorHandleTaken", .takeText = "takePewterHandle"}}};
    }
};

WH_REGISTER_SCENE(SceneBow1InsideChest, "scene_bow_1_inside_chest");

}  // namespace wh
