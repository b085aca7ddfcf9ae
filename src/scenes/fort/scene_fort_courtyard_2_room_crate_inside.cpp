// Inside the pried-open crate of the second courtyard's room: the metal dial.
#include "library/scene_frame.h"

namespace wh {

class SceneFortCourtyard2RoomCrateInside : public GameScene {
public:
    SceneFortCourtyard2RoomCrateInside() : GameScene("scene_fort_courtyard_2_room_crate_inside") {}

    SceneDef define() override {
        return {
            .items = {
                {.item = "metal_dial", .path = "images/items/item_metal_dial.jpg", .x = 381, .y = 300,
                 .takenFlag = "itemMetalDialTaken", .takeText = "takeMetalDial"},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneFortCourtyard2RoomCrateInside, "scene_fort_courtyard_2_room_crate_inside");

}  // namespace wh
