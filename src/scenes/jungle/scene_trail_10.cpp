// Trail 10: a wooden trap door held shut by four handles, and a carved tree by
// the path. The handles, set to the heights of the brass tablet, open the door
// onto the hole below. Beside the door stands a small copy of the handles as
// they were last left in the puzzle.
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneTrail10 : public GameScene {
public:
    SceneTrail10() : GameScene("scene_trail_10") {}

    SceneDef define() override {
        return {
            .birdChirp = true,
            .birds = PerchedBirds{.slots = {{747, 843, 241, 254, 380}, {821, 936, 286, 304, 440}, {892, 1000, 252, 268, 580}},
                                  .scale = 0.5,
                                  .flightTime = 1500,
                                  .sheet = "images/animations/bird_flying_left.png"},
            .pictures = {
                // Opened on the return from the solved puzzle, and shown open from then on.
                {.name = "trapDoorClosed", .path = "images/objects/obj_trap_door_closed.png", .x = 560, .y = 590,
                 .hiddenIf = "trail10TrapDoorOpen"},
            },
            .hotspots = {
                {.name = "pathLeft", .area = {60, 420, 120, 400}, .move = slideRight("scene_trail_8")},
                {.name = "handles", .area = {420, 440, 130, 100}, .onTap = [this] {
                     if (!steps.isSet("trapFloorPuzzleCompleted")) move(zoomInto("scene_trap_door_puzzle", {422, 438}));
                 }},
                {.name = "trapDoor", .area = {560, 590, 300, 160}, .onTap = [this] { trapDoor(); }},
                {.name = "tree", .area = {250, 200, 220, 300}, .move = zoomInto("scene_trail_10_tree_clue", {258, 174})},
            },
            // The puzzle's return asks for the opening; should that return have
            // been missed (a quit during its fade), the next arrival plays it.
            .rewards = {{.cause = "trapFloorPuzzleCompleted", .effect = "trail10TrapDoorOpen",
                         .param = "showTrapDoorAnimation", .delay = 0, .animate = [this] {
                             core.playSoundFX("trail10TrapdoorOpen", 0, 1.5);
                             after(600, [this] { hidePicture("trapDoorClosed", 1000); });
                         }}},
        };
    }

    void onCreate(const Params&) override {
        // The miniature of the handles: handle n at its x, its y plus 0.145 of its saved height.
        static const double xs[4] = {382, 407, 433, 459}, ys[4] = {391, 387, 382, 378};
        auto heights = settings.getNumbers("puzzleTrapFloorHandles", 4);
        for (int i = 0; i < 4; ++i) {
            auto h = engine::newImage(&view(), "images/objects/obj_trail_10_handle.png", xs[i], ys[i] + 0.145 * heights[i]);
            h->name = "miniatureHandle" + std::to_string(i + 1);
        }
    }

private:
    // Any item first gets a wrong-item text, even once the door is open.
    void trapDoor() {
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
            return;
        }
        if (!steps.isSet("trapFloorPuzzleCompleted")) {
            message.show(core.getLangText("woodenPanelLocked"));
            core.playSoundFX("outsideShipPlaceBarrel", 0, 1);
            return;
        }
        move(ladderDown("scene_hole_1", 0.6));
    }
};

WH_REGISTER_SCENE(SceneTrail10, "scene_trail_10");

}  // namespace wh
