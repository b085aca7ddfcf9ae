// Inside the opened crate at the lookout: the stone carving and the brass
// handle, taken in either order.
#include "library/scene_frame.h"

namespace wh {

class SceneFortLookoutCrateInside : public GameScene {
public:
    SceneFortLookoutCrateInside() : GameScene("scene_fort_lookout_crate_inside") {}

    SceneDef define() override {
        return {
            .items = {
                {.item = "stone_carving", .path = "images/items/item_stone_carving.jpg", .x = 289, .y = 455,
                 .takenFlag = "itemStoneCarvingTaken", .takeText = "takeStoneCarving"},
                {.item = "brass_handle", .path = "images/items/item_brass_handle.jpg", .x = 704, .y = 467,
                 .takenFlag = "itemBrassHandleTaken", .takeText = "takeBrassHandle"},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneFortLookoutCrateInside, "scene_fort_lookout_crate_inside");

}  // namespace wh
