// Ship trail 2: the path on from the wreck towards the fort, whose gate shows
// shut in the distance until its winch has been turned. A fast-travel hub.
#include "library/scene_frame.h"

namespace wh {

class SceneShipTrail2 : public GameScene {
public:
    SceneShipTrail2() : GameScene("scene_ship_trail_2") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_ship_trail_2.png",
            .waterUnderPictures = true,
            .clouds = 175,
            .birdChirp = true,
            .water = {{.prefix = "images/objects/obj_ship_trail_2_water_", .x = 727, .y = 291, .step = waterTime}},
            .pictures = {
                {.name = "gateShut", .path = "images/objects/obj_ship_trail_2_door_closed.jpg", .x = 838, .y = 347,
                 .hiddenIf = "fortOutsideDoorOpen"},
            },
            .hotspots = {
                {.name = "leftEdge", .area = {90, 455, 180, 400}, .move = slideRight("scene_outside_ship_1")},
                {.name = "rightEdge", .area = {960, 445, 150, 400}, .move = slideLeft("scene_ship_trail_3")},
                {.name = "towardsFort", .area = {670, 360, 390, 270},
                 .move = zoomInto("scene_fort_outside", {745, 344}, 4, Footsteps::Gravel)},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneShipTrail2, "scene_ship_trail_2");

}  // namespace wh
