// Inside the crate of the island's second beach: a gold object for the altar
// of island trail 2 and a brass object for the fort tower's cabinet.
#include "library/scene_frame.h"

namespace wh {

class SceneIslandBeach2CrateInside : public GameScene {
public:
    SceneIslandBeach2CrateInside() : GameScene("scene_island_beach_2_crate_inside") {}

    SceneDef define() override {
        return {
            .items = {
                {.item = "island_trail_2_altar_gold_object_1",
                 .path = "images/items/item_island_trail_2_altar_gold_object_1.jpg", .x = 420, .y = 400,
                 .takenFlag = "itemIslandTrail2AltarGoldObject1Taken", .takeText = "takeGoldObject"},
                {.item = "fort_tower_cabinet_2_object_2", .path = "images/items/item_fort_tower_cabinet_2_object_2.jpg",
                 .x = 620, .y = 420, .takenFlag = "itemFortTowerCabinet2BrassObject2Taken", .takeText = "takeBrassObject"},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneIslandBeach2CrateInside, "scene_island_beach_2_crate_inside");

}  // namespace wh
