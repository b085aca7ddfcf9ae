// Inside the side room's crate: the old bomb.
#include "library/scene_frame.h"

namespace wh {

// Offers one pickup, tied to the flag itemBomb2Taken, and declares no hotspot, picture or reward,
// so that flag is the only progress the scene itself names.
class SceneFortCourtyard1RoomCrateInside : public GameScene {
public:
    SceneFortCourtyard1RoomCrateInside() : GameScene("scene_fort_courtyard_1_room_crate_inside") {}

    SceneDef define() override {
        return {
            .items = {
                {.item = "bomb_2", .path = "images/items/item_bomb_2.jpg", .x = 568, .y = 442,
                 .takenFlag = "itemBomb2Taken", .takeText = "takeBomb"},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneFortCourtyard1RoomCrateInside, "scene_fort_courtyard_1_room_crate_inside");

}  // namespace wh
