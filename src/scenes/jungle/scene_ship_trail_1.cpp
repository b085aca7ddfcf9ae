// Ship trail 1: the cliff path above the sea beyond the boulder. The ladder
// goes back down to trail 7, the path leads on to the wreck, and the narrow
// totem on the left holds a panel of glyph stones.
#include "library/scene_frame.h"

namespace wh {

class SceneShipTrail1 : public GameScene {
public:
    SceneShipTrail1() : GameScene("scene_ship_trail_1") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_ship_trail_1.png",  // its sky is clear for the clouds
            .clouds = 0,
            .ambience = {{.sound = "ambienceWindBlowing", .factor = 0.8, .fadeOut = 400}},
            .water = {{.prefix = "images/objects/obj_ship_trail_1_water_", .x = 760, .y = 600, .step = 450}},
            .pictures = {
                {.name = "totemSolved", .path = "images/objects/obj_ship_trail_1_totem_puzzle_solved.jpg", .x = 240,
                 .y = 300, .shownIf = "shipTrail1PuzzleCompleted"},
            },
            .hotspots = {
                {.name = "ladder", .area = {100, 330, 200, 300},
                 .move = Move{.to = "scene_trail_7", .kind = MoveKind::Walk, .point = {170, 286}, .scale = 3,
                              .footsteps = Footsteps::Ladder, .footstepsFactor = 0.4}},
                {.name = "pathAhead", .area = {680, 400, 240, 300},
                 .move = zoomInto("scene_outside_ship_1", {678, 380}, 4, Footsteps::Gravel)},
                // Also after it is solved: the key may still lie there.
                {.name = "totem", .area = {240, 300, 70, 280}, .move = zoomInto("scene_ship_trail_1_totem", {236, 296})},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneShipTrail1, "scene_ship_trail_1");

}  // namespace wh
