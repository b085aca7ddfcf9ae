// The island's fourth beach: the wooden target the fort's cannon is aimed at,
// and behind it the village gate. The target lies knocked down once the
// cannon has fired; the gate stands raised once the village has lifted it.
#include "library/scene_frame.h"

namespace wh {

class SceneIslandBeach4 : public GameScene {
public:
    SceneIslandBeach4() : GameScene("scene_island_beach_4") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_island_beach_4.png",
            .waterUnderPictures = true,
            .clouds = 175,
            .birdChirp = true,
            .ambience = {{.sound = "ambienceWaterSplashing", .factor = 0.5, .fromChannel = 9, .fadeOut = 400}},
            .water = {{.prefix = "images/objects/obj_island_beach_4_water_"}},
            .pictures = {
                {.name = "gateUp", .path = "images/objects/obj_island_beach_4_gate_up.jpg", .x = 565, .y = 247,
                 .shownIf = "villageGateDoorLifted"},
                {.name = "targetDown", .path = "images/objects/obj_island_beach_4_target_down.jpg", .x = 194, .y = 290,
                 .shownIf = "fortTop1CannonFired"},
                {.name = "woodPiece", .path = "images/objects/obj_island_beach_4_wood_piece.jpg", .x = 250, .y = 330,
                 .hiddenIf = "itemCurvedWoodPieceTaken"},
            },
            .hotspots = {
                {.name = "pathLeft", .area = {45, 384, 90, 768}, .move = slideRight("scene_island_beach_3", Footsteps::None)},
                {.name = "target", .area = {194, 260, 240, 280},
                 .move = walk("scene_island_beach_4_target", {194, 249}, Footsteps::Gravel, 3)},
                {.name = "villageGate", .area = {565, 260, 260, 260},
                 .move = walk("scene_village_gate", {565, 247}, Footsteps::Gravel, 4)},
                {.name = "pathRight", .area = {979, 384, 90, 768}, .move = slideLeft("scene_island_beach_5", Footsteps::None)},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneIslandBeach4, "scene_island_beach_4");

}  // namespace wh
