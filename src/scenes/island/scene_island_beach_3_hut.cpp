// Inside the hut on the island's third beach. The cuckoo clock on the wall,
// drawn from the clock puzzle's saved hands, leads into that puzzle; the
// table leads to its close-up. The hut shows what its close-ups give until
// each is taken, and the lifted pot once it has risen.
#include "library/puzzle_mechanics.h"

namespace wh {

class SceneIslandBeach3Hut : public GameScene {
public:
    SceneIslandBeach3Hut() : GameScene("scene_island_beach_3_hut") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "potLifted", .path = "images/objects/obj_island_beach_3_hut_tree_up.jpg", .x = 176, .y = 315,
                 .shownIf = "islandBeach3HutTablePotLifted"},
                {.name = "goldObject3", .path = "images/objects/obj_island_beach_3_hut_gold_object.jpg", .x = 150,
                 .y = 330, .hiddenIf = "itemIslandTrail2AltarGoldObject3Taken"},
                {.name = "key", .path = "images/objects/obj_island_beach_3_hut_key.jpg", .x = 672, .y = 224,
                 .hiddenIf = "itemTriangleShapedKeyTaken"},
                {.name = "goldObject6", .path = "images/objects/obj_island_beach_3_hut_clock_gold_object.jpg", .x = 698,
                 .y = 220, .hiddenIf = "itemIslandTrail2AltarGoldObject6Taken"},
            },
            .hotspots = {
                {.name = "clock", .area = {684, 215, 180, 200},
                 .move = zoomInto("scene_island_beach_3_hut_clock_puzzle", {684, 215})},
                {.name = "table", .area = {176, 330, 300, 240},
                 .move = zoomInto("scene_island_beach_3_hut_table", {176, 315}, 3)},
                {.name = "pathRight", .area = {979, 384, 90, 768}, .move = fadeTo("scene_island_beach_3", Footsteps::Gravel)},
                {.name = "floor", .area = {512, 718, 1024, 100}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_island_beach_3", Footsteps::Gravel)},
            },
        };
    }

    void onCreate(const Params&) override {
        // The clock, from the puzzle's saved hands; moved aside once solved.
        auto clock = miniatureGroup(view(), 607, 146, 0.15, 0.15);
        clock->name = "clockMiniature";
        if (steps.isSet("islandBeach3HutClockPuzzleSolved")) clock->x = 657;
        const std::string dir = "images/puzzles/island_beach_3_hut_clock/";
        engine::newImage(clock.get(), dir + "face.png", 512, 448);
        auto minute = engine::newImage(clock.get(), dir + "minute.png", 516, 450);
        minute->anchorY = 0.77;
        minute->rotation = settings.getNumber("islandBeach3HutClockMinute", 90);
        auto hour = engine::newImage(clock.get(), dir + "hour.png", 516, 450);
        hour->anchorY = 0.72;
        hour->rotation = settings.getNumber("islandBeach3HutClockHour", 30);
        engine::newImage(clock.get(), dir + "center.png", 516, 452);
    }
};

WH_REGISTER_SCENE(SceneIslandBeach3Hut, "scene_island_beach_3_hut");

}  // namespace wh
