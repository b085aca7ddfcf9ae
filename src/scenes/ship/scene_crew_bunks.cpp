// The crew bunks behind the crew deck's door: a heavy weight to take, a music
// box on a shelf (its close-up takes the captain's cylinder) and a trap door
// in the floor, whose close-up holds the sword.
#include "library/scene_frame.h"

namespace wh {

class SceneCrewBunks : public GameScene {
public:
    SceneCrewBunks() : GameScene("scene_crew_bunks") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "musicBoxOpen", .path = "images/objects/obj_crew_bunks_music_box_door_open.jpg", .x = 749, .y = 285,
                 .shownIf = "musicBoxCylinderPlaced"},
                {.name = "trapDoorOpen", .path = "images/objects/obj_crew_bunks_trap_door_open.jpg", .x = 900, .y = 440,
                 .shownIf = "crewBunksTrapDoorOpen"},
                {.name = "cannonball", .path = "images/objects/obj_crew_bunks_cannonball_placed.jpg", .x = 845, .y = 500,
                 .shownIf = "crewBunksCannonballPlaced"},
                {.name = "crank", .path = "images/objects/obj_crew_bunks_crank_placed.jpg", .x = 930, .y = 510,
                 .shownIf = "crewBunksCrankPlaced"},
            },
            .items = {
                {.item = "weight", .path = "images/items/item_weight.jpg", .x = 420, .y = 560, .takenFlag = "itemWeightTaken",
                 .takeText = "takeWeight"},
            },
            .hotspots = {
                {.name = "musicBox", .area = {749, 280, 100, 100}, .move = zoomInto("scene_music_box", {751, 299})},
                {.name = "trapDoor", .move = zoomInto("scene_crew_bunks_trap_door", {850, 402}, 3),
                 .polygon = {{810, 400}, {890, 400}, {890, 300}, {990, 300}, {990, 550}, {810, 550}}},
                {.name = "leftEdge", .area = {100, 310, 200, 450}, .move = slideRight("scene_crew_deck_1", Footsteps::None)},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneCrewBunks, "scene_crew_bunks");

}  // namespace wh
