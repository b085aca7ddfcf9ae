// Trail 2: a side path off the first fork with two old chests. Chest 1 opens
// through its tile puzzle, chest 2 with the brass key from the well.
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

class SceneTrail2 : public GameScene {
public:
    SceneTrail2() : GameScene("scene_trail_2") {}

    SceneDef define() override {
        return {
            .birdChirp = true,
            .birds = PerchedBirds{.slots = {{380, 457, 88, 101, 600}, {492, 531, 134, 182, 680}, {656, 763, 142, 169, 770}},
                                  .scale = 0.5,
                                  .flightTime = 1500},
            .pictures = {
                {.name = "chest1Closed", .path = "images/objects/obj_trail_2_chest_1_closed.jpg", .x = 280, .y = 500,
                 .hiddenIf = "chest1LidOpen"},
                {.name = "chest2Closed", .path = "images/objects/obj_trail_2_chest_2_closed.jpg", .x = 564, .y = 390,
                 .hiddenIf = "chest2LidOpen"},
                {.name = "chest1Solved", .path = "images/objects/obj_trail_2_chest_1_puzzle_completed.jpg", .x = 290,
                 .y = 470, .shownIf = "chest1PuzzleCompleted"},
                {.name = "lockMoved", .path = "images/objects/obj_trail_2_lock_moved.jpg", .x = 566, .y = 400, .hidden = true},
            },
            .hotspots = {
                {.name = "pathRight", .area = {960, 400, 128, 500}, .move = slideLeft("scene_trail_1")},
                {.name = "chest1", .area = {280, 490, 240, 200}, .onTap = [this] {
                     if (steps.isSet("chest1PuzzleCompleted")) move(zoomInto("scene_inside_chest_1", {254, 457}));
                     else move(zoomInto("scene_chest_1_puzzle", {303, 521}));
                 }},
                {.name = "chest2", .area = {564, 390, 200, 180},
                 .use = ItemUse{.flag = "chest2LidOpen",
                                .whenDone = [this] { move(zoomInto("scene_inside_chest_2", {564, 376})); },
                                .expects = "brass_key",
                                .sound = "chestOpen",
                                .factor = 0.5,
                                .text = "useBrassKeyOpenChest",
                                .hidePictures = {"chest2Closed"},
                                .fadeTime = 400,
                                .rattle = RattleKind::LockedChest,
                                .rattlePicture = "lockMoved"}},
            },
            // The lid opens once, on the return from the solved puzzle (or on
            // the first visit after it, should that return have been missed).
            .rewards = {{.cause = "chest1PuzzleCompleted", .effect = "chest1LidOpen", .delay = 600, .animate = [this] {
                core.playSoundFX("chestOpen", 0, 0.3);
                hidePicture("chest1Closed", 400);  // the solved lid panel stays
            }}},
        };
    }
};

WH_REGISTER_SCENE(SceneTrail2, "scene_trail_2");

}  // namespace wh
