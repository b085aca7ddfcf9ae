// The middle rampart: a place of passage between the cannon rampart and the
// third rampart, with the way into the lookout.
#include "library/scene_frame.h"
#include "scenes/fort/fort_common.h"

namespace wh {

class SceneFortTop2 : public GameScene {
public:
    SceneFortTop2() : GameScene("scene_fort_top_2") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_fort_top_2.png",
            .waterUnderPictures = true,
            .clouds = kFortCloudsY,
            .birdChirp = true,
            .water = {{.prefix = "images/objects/obj_fort_top_2_water_", .x = 512, .y = 306, .step = fortWaterStep()}},
            .hotspots = {
                {.name = "leftEdge", .area = {80, 370, 160, 430}, .move = slideRight("scene_fort_top_1", Footsteps::None)},
                {.name = "rightEdge", .area = {960, 370, 160, 430}, .move = slideLeft("scene_fort_top_3", Footsteps::None)},
                {.name = "lookout", .area = {515, 300, 180, 300},
                 .move = zoomInto("scene_fort_lookout", {513, 277}, 4, Footsteps::Stone)},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneFortTop2, "scene_fort_top_2");

}  // namespace wh
