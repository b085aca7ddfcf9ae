// The slot of the twice-lifted pedestal: the steel key and a gold object.
#include "library/scene_frame.h"

namespace wh {

// A purely declarative scene: define() hands over two pickups and the class adds no handlers or
// state of its own. Whether an object is gone is told by its own taken flag.
class SceneFortHallRoomLeftPedestalSlot : public GameScene {
public:
    SceneFortHallRoomLeftPedestalSlot() : GameScene("scene_fort_hall_room_left_pedestal_slot") {}

    SceneDef define() override {
        // The two flags are independent, so taking one object leaves the other in place. The gold
        // object also sets itemType to "clue", while the key leaves that field at its default.
        return {
            .items = {
                {.item = "steel_key", .path = "images/items/item_steel_key.jpg", .x = 301, .y = 417,
                 .takenFlag = "itemSteelKeyTaken", .takeText = "takeSteelKey"},
                {.item = "clue_island_beach_3_stone_wall_gold_object",
                 .path = "images/items/item_island_beach_3_stone_wall_gold_object.jpg", .x = 625, .y = 382,
                 .takenFlag = "itemClueIslandBeach3StoneWallGoldObjectTaken", .takeText = "takeGoldObject",
                 .itemType = "clue"},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneFortHallRoomLeftPedestalSlot, "scene_fort_hall_room_left_pedestal_slot");

}  // namespace wh
