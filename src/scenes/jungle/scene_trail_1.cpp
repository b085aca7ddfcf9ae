// The first fork of the jungle trail, a fast-travel hub: ahead to the well,
// left to the two chests, right to the totem crossing once the vines are cut.
// The far well shows the bucket and the opened stone panel as they change.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneTrail1 : public GameScene {
public:
    SceneTrail1() : GameScene("scene_trail_1") {}

    SceneDef define() override {
        return {
            .birdChirp = true,
            .pictures = {
                // Each rule overrides the ones before: placed, filled, taken.
                {.name = "bucketEmpty", .path = "images/objects/obj_trail_1_bucket_empty.jpg", .x = 350, .y = 180,
                 .shownIf = "bucketPlaced", .hiddenIf = "bucketWaterAdded"},
                {.name = "bucketWater", .path = "images/objects/obj_trail_1_bucket_water.jpg", .x = 350, .y = 180,
                 .shownIf = "bucketWaterAdded", .hiddenIf = "itemBucketWaterTaken"},
                {.name = "stonePanelOpen", .path = "images/objects/obj_trail_1_stone_puzzle_open.jpg", .x = 476, .y = 210,
                 .shownIf = "trail3PuzzleOpen"},
                {.name = "vines", .path = "images/objects/obj_vines.png", .x = kVinesX, .y = 215, .hiddenIf = "vinesCut"},
            },
            .hotspots = {
                {.name = "pathAhead", .area = {405, 330, 220, 460}, .move = walk("scene_trail_3", {405, 180})},
                {.name = "pathRight", .area = {862, 350, 324, 500}, .onlyIf = "vinesCut",
                 .move = walk("scene_trail_4", {850, 207})},
                {.name = "pathLeft", .area = {70, 400, 140, 560}, .move = slideRight("scene_trail_2")},
                // Lies above the upper part of the right path.
                {.name = "vines", .area = {838, 215, 300, 260}, .offIf = "vinesCut", .onTap = [this] { vines(); }},
            },
        };
    }

private:
    static constexpr double kVinesX = 838;

    void vines() {
        if (currentSelectedItem == "hatchet") {
            message.show(core.getLangText("hatchetWorks"));
            core.playSoundFX("trail1WoodChop", 0, 1.5);
            hidePicture("vines", 200);
            setSpot("vines", false);
            setSpot("pathRight", true);
            inventory.removeItemFromInventory("hatchet");
            steps.set("vinesCut");
            saveSteps();
            return;
        }
        if (steps.isSet("chest1PuzzleCompleted")) {
            // The hatchet can be had from chest 1: a hint, whatever is selected.
            message.show(core.getLangText("toUseItem"), 6000);
            shakeVines();
            return;
        }
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
            return;
        }
        message.show(core.getLangText("vinesBlockingPathway"));
        shakeVines();
    }

    // One shake at a time: only vines at rest start one.
    void shakeVines() {
        auto v = picture("vines");
        if (!v || v->x != kVinesX) return;
        core.playSoundFX("cave1PlaceWood", 0, 0.6);
        engine::scheduler().to(v, {.x = kVinesX + 2, .rotation = 0.25}, {.time = 100, .onComplete = [v] {
            engine::scheduler().to(v, {.x = kVinesX, .rotation = 0.0}, {.time = 100});
        }});
    }
};

WH_REGISTER_SCENE(SceneTrail1, "scene_trail_1");

}  // namespace wh
