// Trail 9: a colossal stone head beside the stream. A recess beside it takes
// the gold medallion from the ship; turned right, the medallion opens the
// head's mouth. The firewood for the fire pit of cave 1 lies on the right.
#include "library/library_core.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneTrail9 : public GameScene {
public:
    SceneTrail9() : GameScene("scene_trail_9") {}

    SceneDef define() override {
        return {
            .birdChirp = true,
            .birds = PerchedBirds{.slots = {{380, 454, 85, 121, 600}, {500, 539, 142, 194, 680}, {657, 721, 156, 185, 770}},
                                  .scale = 0.5,
                                  .flightTime = 1500,
                                  .sheet = "images/animations/bird_flying_right.png"},
            .pictures = {
                {.name = "medallionPlaced", .path = "images/objects/obj_trail_9_medallion_placed.jpg", .x = 398, .y = 405,
                 .shownIf = "trail9StonePuzzleDialPlaced"},
                {.name = "mouthOpen", .path = "images/objects/obj_trail_9_stone_mouth_open.jpg", .x = 250, .y = 420,
                 .shownIf = "trail9StoneMouthOpen"},
            },
            .items = {{.item = "log", .path = "images/items/item_log.jpg", .x = 780, .y = 640, .takenFlag = "itemLogTaken",
                       .takeText = "takeFirewood"}},
            .hotspots = {
                {.name = "pathRight", .area = {960, 420, 128, 440}, .move = slideLeft("scene_trail_8")},
                {.name = "head", .area = {230, 330, 300, 360}, .offIf = "trail9StoneMouthOpen", .onTap = [] {
                     message.show(core.getLangText("colossalHead"), 5000);
                     core.playSoundFX("stoneTouch", 0, 1);
                 }},
                {.name = "mouth", .area = {250, 430, 170, 110}, .onlyIf = "trail9StoneMouthOpen",
                 .move = zoomInto("scene_trail_9_mouth", {250, 420})},
                {.name = "recess", .area = {410, 405, 60, 90}, .offIf = "trail9StoneMouthOpen",
                 .move = zoomInto("scene_trail_9_puzzle", {398, 405})},
                // Stays after the pick-up and only swallows the touch.
                {.name = "firewood", .area = {780, 640, 160, 90}, .onTap = [this] {
                     if (!steps.isSet("itemLogTaken")) takeItem("log");
                 }},
            },
            // The mouth opens once, on the first arrival after the medallion was turned.
            .rewards = {{.cause = "trail9StonePuzzleCompleted", .effect = "trail9StoneMouthOpen", .delay = 1000,
                         .beforeShown = true, .animate = [this] {
                             core.playSoundFX("trail9StoneMouth", 0, 0.5);
                             showPicture("mouthOpen", 1000);
                         }}},
        };
    }

    void beforeShow(const Params&) override {
        // The opening above has just set its flag: the head's ways change at once.
        bool open = steps.isSet("trail9StoneMouthOpen");
        setSpot("head", !open);
        setSpot("recess", !open);
        setSpot("mouth", open);
    }
};

WH_REGISTER_SCENE(SceneTrail9, "scene_trail_9");

}  // namespace wh
