// Inside the open mouth of the stone head: the pewter key and the ruby, taken
// in either order. Its back button, unlike the others, makes no click.
#include "library/scene_frame.h"

namespace wh {

class SceneTrail9Mouth : public GameScene {
public:
    SceneTrail9Mouth() : GameScene("scene_trail_9_mouth") {}

    SceneDef define() override {
        return {
            .items = {
                {.item = "pewter_key", .path = "images/items/item_pewter_key.jpg", .x = 430, .y = 430,
                 .takenFlag = "itemPewterKeyTaken", .takeText = "takePewterKey"},
                {.item = "ruby", .path = "images/items/item_ruby.jpg", .x = 620, .y = 440, .takenFlag = "itemRubyTaken",
                 .takeText = "takeRuby"},
            },
            .backClick = false,
        };
    }
};

WH_REGISTER_SCENE(SceneTrail9Mouth, "scene_trail_9_mouth");

}  // namespace wh
