// Inside the chest of the island's second beach: the left obelisk tablet and a
// brass object for the fort tower's cabinet.
#include "library/scene_frame.h"

namespace wh {

class SceneIslandBeach2ChestInside : public GameScene {
public:
    SceneIslandBeach2ChestInside() : GameScene("scene_island_beach_2_chest_inside") {}

    SceneDef define() override {
        return {
            .items = {
                {.item = "clue_island_obelisk_left_tablet", .path = "images/items/item_island_obelisk_left_tablet.jpg",
                 .x = 430, .y = 410, .takenFlag = "clueIslandObeliskLeftTabletTaken", .takeText = "takeStoneTablet",
                 .itemType = "clue"},
                {.item = "fort_tower_cabinet_2_object_4", .path = "images/items/item_fort_tower_cabinet_2_object_4.jpg",
                 .x = 630, .y = 420, .takenFlag = "itemFortTowerCabinet2BrassObject4Taken", .takeText = "takeBrassObject"},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneIslandBeach2ChestInside, "scene_island_beach_2_chest_inside");

}  // namespace wh
