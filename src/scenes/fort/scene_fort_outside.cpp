// Before the fort's gate: the shore down to the beach, the path back to ship
// trail 2, and the gate with its winch. Once the crank handle has been taken
// back from the winch, the gate leads straight into the first courtyard.
#include "library/scene_frame.h"

namespace wh {

class SceneFortOutside : public GameScene {
public:
    SceneFortOutside() : GameScene("scene_fort_outside") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_fort_outside.png",
            .waterUnderPictures = true,
            .clouds = 175,
            .birdChirp = true,
            .water = {{.prefix = "images/objects/obj_fort_outside_water_", .x = 175, .y = 325, .step = waterTime}},
            .pictures = {
                {.name = "gateOpen", .path = "images/objects/obj_fort_outside_door_open.jpg", .x = 890, .y = 370,
                 .shownIf = "fortOutsideDoorOpen"},
                {.name = "handlePlaced", .path = "images/objects/obj_fort_outside_handle_placed.jpg", .x = 838,
                 .y = 410, .shownIf = "fortOutsideDoorHandlePlaced", .hiddenIf = "fortOutsideDoorHandleTaken"},
                {.name = "handleTurned", .path = "images/objects/obj_fort_outside_handle_turned.jpg", .x = 838,
                 .y = 410, .shownIf = "fortOutsideDoorOpen", .hiddenIf = "fortOutsideDoorHandleTaken"},
            },
            .hotspots = {
                {.name = "path", .area = {500, 660, 530, 190}, .move = fadeTo("scene_ship_trail_2", Footsteps::Gravel)},
                {.name = "gate", .area = {890, 370, 180, 240}, .onTap = [this] {
                     if (steps.isSet("fortOutsideDoorHandleTaken")) move(slideLeft("scene_fort_courtyard_1"));
                     else move(zoomInto("scene_fort_outside_door", {848, 375}, 4, Footsteps::Gravel));
                 }},
                {.name = "shore", .area = {218, 365, 270, 270},
                 .move = zoomInto("scene_beach", {228, 346}, 4, Footsteps::Gravel)},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneFortOutside, "scene_fort_outside");

}  // namespace wh
