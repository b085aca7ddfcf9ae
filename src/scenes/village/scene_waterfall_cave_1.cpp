// The first cave behind the waterfall, the hub of the caves: back out to the
// waterfall, sideways into cave 2, on into cave 3, and the patch of wall
// whose close-up is photographed.
#include "library/scene_frame.h"

namespace wh {

class SceneWaterfallCave1 : public GameScene {
public:
    SceneWaterfallCave1() : GameScene("scene_waterfall_cave_1") {}

    SceneDef define() override {
        return {
            .stillSky = 175,
            .ambience = {{.sound = "ambienceWaterfall", .factor = 0.2, .fromChannel = 12, .fadeOut = 400}},
            .water = {{.prefix = "images/objects/obj_waterfall_cave_1_water_", .x = 130, .y = 384, .step = 225}},
            .hotspots = {
                {.name = "opening", .area = {90, 384, 180, 420}, .move = fadeTo("scene_waterfall")},
                {.name = "cave2", .area = {974, 384, 100, 560},
                 .move = Move{.to = "scene_waterfall_cave_2", .kind = MoveKind::SlideLeft}},
                {.name = "wall", .area = {512, 250, 300, 200}, .move = zoomInto("scene_waterfall_cave_1_wall_clue", {512, 250}, 4)},
                {.name = "floor", .area = {512, 600, 400, 200}, .move = fadeTo("scene_waterfall_cave_3", Footsteps::Stone)},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneWaterfallCave1, "scene_waterfall_cave_1");

}  // namespace wh
