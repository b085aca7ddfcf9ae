// Trail 4: a crossing below the mountain. On to the junction of trail 5, back
// to the first fork, the carved stone door in the mountain face on the right
// and the small totem on the far left. The mountain door opens here once,
// on the first visit after its rune stones are set.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

using engine::scheduler;

class SceneTrail4 : public GameScene {
public:
    SceneTrail4() : GameScene("scene_trail_4") {}

    SceneDef define() override {
        return {
            .birdChirp = true,
            .birds = PerchedBirds{.slots = {{341, 399, 61, 70, 110}, {454, 491, 113, 156, 200}, {532, 576, 117, 146, 250}},
                                  .scale = 0.4,
                                  .flightTime = 1500,
                                  .sheet = "images/animations/bird_flying_left.png"},
            .pictures = {
                {.name = "mountainDoorOpen", .path = "images/objects/obj_mountain_door_open.png", .x = kDoorX, .y = kDoorY,
                 .shownIf = "mountainDoorOpen"},
                {.name = "mountainDoorFlash", .path = "images/objects/obj_mountain_door_flash.png", .x = kDoorX,
                 .y = kDoorY, .hidden = true},
                // The totem seen from afar; each rule overrides the ones before.
                {.name = "totemDoorClosed", .path = "images/objects/obj_trail_4_totem_door_closed.jpg", .x = 174, .y = 300,
                 .hiddenIf = "trail4FaceCarvingPlaced"},
                {.name = "totemBoardOpen", .path = "images/objects/obj_trail_4_totem_puzzle_open.jpg", .x = 174, .y = 300,
                 .shownIf = "trail4totemPuzzleCompleted"},
                {.name = "totemDial", .path = "images/objects/obj_trail_4_dial.jpg", .x = 174, .y = 300,
                 .shownIf = "trail4totemPuzzleCompleted", .hiddenIf = "itemBrassDialTaken"},
                {.name = "totemDoorOpen", .path = "images/objects/obj_trail_4_totem_door_open.jpg", .x = 196, .y = 300,
                 .shownIf = "trail4FaceCarvingPlaced"},
                {.name = "totemFace", .path = "images/objects/obj_trail_4_totem_face_added.jpg", .x = 174, .y = 248,
                 .shownIf = "trail4FaceCarvingPlaced"},
            },
            .hotspots = {
                {.name = "pathAhead", .area = {505, 300, 150, 160}, .move = walk("scene_trail_5", {511, 293})},
                {.name = "pathBack", .area = {512, 718, 600, 100}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_trail_1", Footsteps::Gravel)},
                {.name = "mountainDoor", .area = {kDoorX, kDoorY, 180, 280}, .onTap = [this] { mountainDoor(); }},
                {.name = "totem", .area = {174, 300, 140, 300}, .move = zoomInto("scene_trail_4_totem", {174, 281}, 3)},
            },
            .rewards = {{.cause = "mountainDoorPuzzleCompleted", .effect = "mountainDoorOpen", .delay = 0,
                         .animate = [this] { openMountainDoor(); }}},
        };
    }

private:
    static constexpr double kDoorX = 670, kDoorY = 380;

    // The door leads into its puzzle until it has opened, then on to cave 2
    // (already while the opening plays).
    void mountainDoor() {
        if (steps.isSet("mountainDoorOpen")) move(slideLeft("scene_cave_2"));
        else move(zoomInto("scene_mountain_door_1", {638, 377}));
    }

    void openMountainDoor() {
        core.shakeScreen(view(), 60, 7);
        auto flash = picture("mountainDoorFlash");
        scheduler().to(flash, {.alpha = 1.0}, {.time = 1000, .easing = engine::Easing::InCubic, .onComplete = [flash] {
            scheduler().to(flash, {.alpha = 0.0}, {.time = 1000, .easing = engine::Easing::OutCubic});
        }});
        core.playSoundFX("trail4PuzzleAmuletFlash", 0, 0.7);
        after(800, [this] { showPicture("mountainDoorOpen", 200); });
    }
};

WH_REGISTER_SCENE(SceneTrail4, "scene_trail_4");

}  // namespace wh
