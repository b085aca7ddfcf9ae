// The hole under the trap door of trail 10: a nailed crate, which the crowbar
// opens, and a locked chest, which the brass-shaped key unlocks in its close-up.
// The chest opens here, once, on the first arrival after the unlock.
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

class SceneHole1 : public GameScene {
public:
    SceneHole1() : GameScene("scene_hole_1") {}

    SceneDef define() override {
        return {
            .ambience = {{.sound = "caveDripping", .factor = 0.02, .onceShown = true, .fadeOut = 500}},
            .pictures = {
                {.name = "chestClosed", .path = "images/objects/obj_hole_chest_closed.jpg", .x = 474, .y = 393,
                 .hiddenIf = "holeChestOpened"},
                {.name = "crateClosed", .path = "images/objects/obj_hole_crate_closed.jpg", .x = 230, .y = 420,
                 .hiddenIf = "crate1LidOpened"},
                {.name = "crateMoved", .path = "images/objects/obj_hole_crate_moved.jpg", .x = 230, .y = 420, .hidden = true},
            },
            .hotspots = {
                {.name = "ladder", .area = {900, 384, 160, 560}, .move = ladderUp("scene_trail_10", 0.6)},
                {.name = "crate", .area = {230, 420, 250, 240},
                 .use = ItemUse{.flag = "crate1LidOpened",
                                .whenDone = [this] { move(zoomInto("scene_inside_crate_1", {250, 390})); },
                                .expects = "crowbar",
                                .keepsItem = true,
                                .sound = "hole1PryOpenCrate",
                                .factor = 0.8,
                                .text = "crowbarWorks",
                                .hidePictures = {"crateClosed"},
                                .fadeTime = 400,
                                .rattle = RattleKind::NailedCrate,
                                .rattlePicture = "crateMoved"}},
                // Takes no items: with one selected it leads on as without.
                {.name = "chest", .area = {474, 390, 220, 180}, .onTap = [this] {
                     if (steps.isSet("holeChestOpened")) move(zoomInto("scene_hole_chest_inside", {474, 376}));
                     else move(zoomInto("scene_hole_chest_lock", {474, 393}));
                 }},
            },
            .rewards = {{.cause = "holeChestUnlocked", .effect = "holeChestOpened", .delay = 600, .animate = [this] {
                core.playSoundFX("chestOpen", 0, 0.3);
                hidePicture("chestClosed", 500);
            }}},
        };
    }
};

WH_REGISTER_SCENE(SceneHole1, "scene_hole_1");

}  // namespace wh
