// Inside chest 2: the flint and the brass tablet, taken in either order.
#include "library/scene_frame.h"

namespace wh {

// Offers two items that don't depend on each other, each with its own taken flag, and leaves the
// taking to GameScene, as no handlers are added here.
class SceneInsideChest2 : public GameScene {
public:
    SceneInsideChest2() : GameScene("scene_inside_chest_2") {}

    SceneDef define() override {
        // The backdrop image is also used by chest 1, so changing it alters both scenes. Only the
        // tablet sets an item type.
        return {
            .backdrop = "images/scenes/scene_inside_chest_1.jpg",
            .items = {
                {.item = "flint", .path = "images/items/item_flint.png", .x = 420, .y = 420, .takenFlag = "itemFlintTaken",
                 .takeText = "takeFlint"},
                {.item = "clue_brass_tablet", .path = "images/items/item_clue_chest_tablet.png", .x = 630, .y = 410,
                 .takenFlag = "itemBrassTabletTaken", .takeText = "takeBrassTablet", .itemType = "clue"},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneInsideChest2, "scene_inside_chest_2");

}  // namespace wh
