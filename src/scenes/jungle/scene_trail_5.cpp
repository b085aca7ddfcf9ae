// The junction of the middle jungle: ahead to the boulder of trail 7, back to
// trail 4, left to trail 6 (by the lower path or the strip higher up at the
// edge), up the ladder to the treehouse, and into cave 1 on the right.
#include "library/scene_frame.h"

namespace wh {

class SceneTrail5 : public GameScene {
public:
    SceneTrail5() : GameScene("scene_trail_5") {}

    SceneDef define() override {
        return {
            .birdChirp = true,
            .hotspots = {
                {.name = "pathAhead", .area = {396, 300, 200, 340}, .move = walk("scene_trail_7", {396, 184})},
                {.name = "pathBottom", .area = {512, 710, 560, 116}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_trail_4", Footsteps::Gravel)},
                {.name = "pathLeft", .area = {110, 560, 220, 240}, .move = slideRight("scene_trail_6")},
                {.name = "pathLeftEdge", .area = {20, 300, 40, 240}, .move = slideRight("scene_trail_6")},
                {.name = "ladder", .area = {190, 200, 120, 260}, .move = ladderUp("scene_treehouse_1", 0.6)},
                {.name = "caveMouth", .area = {850, 339, 240, 320},
                 .move = zoomInto("scene_cave_1", {850, 339}, 4, Footsteps::Gravel)},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneTrail5, "scene_trail_5");

}  // namespace wh
