// Trail 8: a stream where three paths cross, with a panel of four stone discs
// in the middle and a stone mask on the left. Once the discs are set right the
// mask lifts, on the next return, over a raised stone with a large gold ring.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

class SceneTrail8 : public GameScene {
public:
    SceneTrail8() : GameScene("scene_trail_8") {}

    SceneDef define() override {
        // Raised once the lift has been shown, lowered (and hidden) before.
        bool raised = steps.isSet("trail8PuzzleCompleted") && steps.isSet("trail8StoneAnimationCompleted");
        return {
            .ambience = {{.sound = "ambienceWaterSplashing", .factor = 0.5, .onceShown = true, .fadeOut = 500}},
            .water = {{.prefix = "images/objects/obj_trail_8_water_", .x = 760, .y = 600, .step = 500, .firstShown = true}},
            .pictures = {
                {.name = "stone", .path = "images/objects/obj_trail_8_stone.png", .x = kX, .y = raised ? 250.0 : 320.0,
                 .shownIf = "trail8StoneAnimationCompleted"},
                {.name = "mask", .path = "images/objects/obj_trail_8_stone_mask.png", .x = kX, .y = 280,
                 .hiddenIf = "trail8StoneAnimationCompleted"},
            },
            .items = {{.item = "gold_ring_1", .path = "images/items/item_trail_8_ring.png", .x = kX,
                       .y = raised ? 200.0 : 270.0, .takenFlag = "itemTrail8RingTaken",
                       .revealedBy = "trail8StoneAnimationCompleted", .takeText = "takeLargeGoldRing"}},
            .hotspots = {
                {.name = "pathLowerLeft", .area = {90, 580, 180, 300}, .move = slideRight("scene_trail_9")},
                {.name = "pathRight", .area = {955, 400, 138, 400}, .move = slideLeft("scene_trail_10")},
                {.name = "pathBottom", .area = {512, 715, 360, 106}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_trail_7", Footsteps::Gravel)},
                // Off as soon as the discs are solved: the return that follows
                // lifts the mask before the panel could be tapped.
                {.name = "discPanel", .area = {508, 368, 220, 200}, .offIf = "trail8PuzzleCompleted",
                 .move = zoomInto("scene_trail_8_puzzle", {508, 368})},
            },
            .rewards = {{.cause = "trail8PuzzleCompleted", .effect = "trail8StoneAnimationCompleted", .delay = 0,
                         .animate = [this] { liftMask(); }}},
        };
    }

    void onCreate(const Params&) override {
        // The mask lies over the stone and the ring (it takes no touches).
        if (auto mask = picture("mask")) mask->toFront();
    }

private:
    static constexpr double kX = 190;

    void liftMask() {
        core.shakeScreen(view(), 60, 2);
        setSpot("discPanel", false);
        after(600, [this] {
            core.playSoundFX("trail4PuzzleAmuletFlash", 0, 0.7);
            rise(picture("stone"), 250);
            if (revealItem("gold_ring_1", 200)) {
                engine::scheduler().to(itemPicture("gold_ring_1"), {.y = 200.0}, {.time = 2000});
            }
        });
        after(2000, [this] { hidePicture("mask", 1000); });
    }
    static void rise(const std::shared_ptr<engine::Image>& p, double toY) {
        if (!p) return;
        engine::scheduler().to(p, {.alpha = 1.0}, {.time = 200});
        engine::scheduler().to(p, {.y = toY}, {.time = 2000});
    }
};

WH_REGISTER_SCENE(SceneTrail8, "scene_trail_8");

}  // namespace wh
