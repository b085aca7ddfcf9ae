// The powder room behind gun deck 1's door: a cannonball for the crew bunks'
// trap door and the pump handle for the hold's bilge pump.
#include "library/scene_frame.h"

namespace wh {

class ScenePowderRoom : public GameScene {
public:
    ScenePowderRoom() : GameScene("scene_powder_room") {}

    SceneDef define() override {
        return {
            .items = {
                // The cannonball is taken through the area around it, not its picture.
                {.item = "cannonball", .path = "images/items/item_cannonball.jpg", .x = 553, .y = 366,
                 .takenFlag = "itemCannonballTaken", .takeText = "takeCannonball"},
                {.item = "pump_handle", .path = "images/items/item_pump_handle.jpg", .x = 769, .y = 274,
                 .takenFlag = "itemPumpHandleTaken", .takeText = "takeLever"},
            },
            .hotspots = {
                {.name = "wayOut", .area = {100, 310, 200, 450}, .move = slideRight("scene_gun_deck_1", Footsteps::None)},
                {.name = "cannonball", .area = {490, 350, 230, 130}, .offIf = "itemCannonballTaken",
                 .onTap = [this] {
                     setSpot("cannonball", false);
                     takeItem("cannonball");
                 }},
            },
        };
    }
};

WH_REGISTER_SCENE(ScenePowderRoom, "scene_powder_room");

}  // namespace wh
