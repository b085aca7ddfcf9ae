// The island's landing, a fast-travel hub: the canoe back to the mainland,
// the path inland to trail 1 and the shore on to beach 2.
#include "library/canoe_crossing.h"
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

// Joins three ways out and a dead end, all given as tables except the canoe, which goes through
// crossing_ for both leaving and landing. Unlike the mainland beach, the canoe here asks for no
// flag or item before departing, and its paddle picture has no condition.
class SceneIslandBeach1 : public GameScene {
public:
    SceneIslandBeach1() : GameScene("scene_island_beach_1") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_island_beach_1.png",
            .waterUnderPictures = true,
            .clouds = 175,
            .birdChirp = true,
            .ambience = {{.sound = "ambienceWaterSplashing", .factor = 0.5, .fromChannel = 13, .fadeOut = 400}},
            .water = {{.prefix = "images/objects/obj_island_beach_1_water_"}},
            .pictures = {
                {.name = "paddle", .path = "images/objects/obj_island_beach_1_paddle.png", .x = 400, .y = 500},
            },
            .hotspots = {
                {.name = "canoe", .area = {330, 560, 420, 220}, .onTap = [this] { crossing_.depart(); }},
                // A band slanting up to the right, reaching the trail's mouth.
                {.name = "pathInland", .area = {790, 300, 280, 300},
                 .move = walk("scene_island_trail_1", {900, 218}, Footsteps::Gravel, 4)},
                {.name = "pathRight", .area = {980, 500, 88, 536}, .move = slideLeft("scene_island_beach_2", Footsteps::None)},
                {.name = "shoreLeft", .area = {60, 384, 120, 400}, .describe = "nothingFurtherDownBeach"},
            },
        };
    }

    void onCreate(const Params&) override {
        // The flags are those of scene_beach with their roles swapped, and must stay in step with
        // it. The canoe leaves towards and comes from the same point, {0, 800}, in 3000 ms each
        // way; the scrape is set at 2800 ms, 200 ms before the landing ends.
        crossing_.build(*this, {.otherScene = "scene_beach",
                                .arrivingFlag = "movingToIslandBeach1",
                                .departingFlag = "movingToBeach",
                                .berth = {384, 502},
                                .departTo = {0, 800},
                                .departTime = 3000,
                                .arriveFrom = {0, 800},
                                .arriveTime = 3000,
                                .scrapeDelay = 2800,
                                .paddle = "paddle",
                                .spots = {"canoe", "pathInland", "pathRight", "shoreLeft"}});
    }

    // Checked at each showing, because the player can also come in along the shore from beach 2,
    // when no landing is due.
    void beforeShow(const Params&) override { crossing_.arriveIfDue(); }

private:
    CanoeCrossing crossing_;
};

WH_REGISTER_SCENE(SceneIslandBeach1, "scene_island_beach_1");

}  // namespace wh
