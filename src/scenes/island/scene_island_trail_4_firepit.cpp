// The firepit of the island's fourth trail, close by, with the gold mallet
// lying in the ashes.
#include "library/scene_frame.h"

namespace wh {

class SceneIslandTrail4Firepit : public GameScene {
public:
    SceneIslandTrail4Firepit() : GameScene("scene_island_trail_4_firepit") {}

    SceneDef define() override {
        return {
            .items = {{.item = "gold_mallet", .path = "images/items/item_gold_mallet.jpg", .x = 512, .y = 420,
                       .takenFlag = "itemGoldMalletTaken", .takeText = "takeMallet"}},
        };
    }
};

WH_REGISTER_SCENE(SceneIslandTrail4Firepit, "scene_island_trail_4_firepit");

}  // namespace wh
