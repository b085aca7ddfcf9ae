// The main deck, the hub of the wreck. The ladder goes back down to the
// shore, the helm lies up on the left, the fore deck on the right, the
// captain's door with its ring plate in the middle; the hatch in the deck is
// locked from this side until the player comes up the gun deck 2 ladder, and
// holds one half of a carved board.
#include "library/library_core.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneMainDeck1 : public GameScene {
public:
    SceneMainDeck1() : GameScene("scene_main_deck_1") {}

    SceneDef define() override {
        SceneDef d{
            .birdChirp = true,
            .birds = PerchedBirds{.slots = {{305, 353, 143, 146, 600}, {426, 485, 150, 154, 680}, {588, 693, 245, 249, 770}}},
            .water = {{.prefix = "images/objects/obj_main_deck_1_water_", .x = 800, .y = 250, .step = 450}},
            .pictures = {
                {.name = "hatchClosed", .path = "images/objects/obj_main_deck_1_hatch_closed.jpg", .x = 690, .y = 485,
                 .hiddenIf = "mainDeck1HatchOpen"},
                {.name = "hatchOpen", .path = "images/objects/obj_main_deck_1_hatch_open.jpg", .x = 690, .y = 485,
                 .shownIf = "mainDeck1HatchOpen"},
                {.name = "plate", .path = "images/objects/obj_main_deck_1_door_puzzle.jpg", .x = 395, .y = 330,
                 .hiddenIf = "mainDeck1DoorPuzzleCompleted"},
                {.name = "doorOpen", .path = "images/objects/obj_main_deck_1_door_open.jpg", .x = 380, .y = 325,
                 .shownIf = "mainDeck1DoorOpen"},
            },
            .items = {{.item = "clue_board_left", .path = "images/items/item_main_deck_1_board_clue.jpg", .x = 690,
                       .y = 485, .takenFlag = "itemBoardClueLeftTaken", .revealedBy = "mainDeck1HatchOpen",
                       .takeText = "takeWoodPiece", .itemType = "clue", .joinedIf = "itemBoardClueRightTaken",
                       .otherHalf = "clue_board_right", .joinedItem = "clue_board_both", .joinedApart = true}},
            .hotspots = {
                // The ladder leans 10 degrees over the side.
                {.name = "ladder", .area = {400, 680, 400, 300}, .move = ladderDown("scene_outside_ship_1", 0.4),
                 .polygon = turnedArea({400, 680, 400, 300}, 10)},
                {.name = "fore", .area = {950, 440, 140, 350}, .move = slideLeft("scene_main_deck_2", Footsteps::None)},
                {.name = "helm", .area = {110, 290, 200, 450}, .move = walk("scene_wheel_1", {170, 172}, Footsteps::Ship)},
                {.name = "helmUpper", .area = {340, 130, 250, 150}, .move = walk("scene_wheel_1", {170, 172}, Footsteps::Ship)},
                {.name = "captainsDoor", .area = {380, 325, 100, 200}, .onTap = [this] { captainsDoor(); }},
                {.name = "hatch", .area = {690, 485, 240, 80}, .onTap = [this] { hatch(); }},
            },
            .rewards = {
                // The door opens while the change into the deck still runs.
                {.cause = "mainDeck1LockCompleted", .effect = "mainDeck1DoorOpen", .delay = 0, .beforeShown = true,
                 .animate = [this] {
                     showPicture("doorOpen", 800);
                     core.playSoundFX("shipDoorOpen", 0, 0.5);
                 }},
                // The first arrival up the gun deck 2 ladder.
                {.cause = "gunDeck2LadderUsed", .effect = "mainDeck1HatchOpen", .delay = 850, .beforeShown = true,
                 .animate = [this] { openHatch(); }},
            },
        };
        // One picture per socket: it shows only that a ring is seated, not its angle.
        static const double ringX[4] = {385, 405, 385, 405}, ringY[4] = {320, 320, 340, 340};
        for (int n = 1; n <= 4; ++n)
            d.pictures.push_back({.name = "ring" + std::to_string(n),
                                  .path = "images/objects/obj_main_deck_1_ring_" + std::to_string(n) + ".png",
                                  .x = ringX[n - 1], .y = ringY[n - 1], .shownIf = "ring" + std::to_string(n) + "Added",
                                  .hiddenIf = "mainDeck1DoorPuzzleCompleted"});
        return d;
    }

    void beforeShow(const Params&) override {
        // The door stands open only once its lock has been turned.
        if (!steps.isSet("mainDeck1LockCompleted")) hidePicture("doorOpen");
    }

private:
    void captainsDoor() {
        if (steps.isSet("mainDeck1DoorOpen")) move(slideRight("scene_captains_room", Footsteps::None));
        else move(zoomInto("scene_main_deck_1_door_puzzle", {395, 340}));
    }

    void hatch() {
        if (steps.isSet("mainDeck1HatchOpen") && steps.isSet("itemBoardClueLeftTaken")) {
            move(ladderDown("scene_gun_deck_2", 0.6));
            return;
        }
        if (steps.isSet("mainDeck1HatchOpen")) {
            // The board half may be taken before the opening has shown it.
            takeItem("clue_board_left", true);
            return;
        }
        // Locked from below, whatever the player holds; the selection stays.
        message.show(core.getLangText("hatchLocked"));
        core.playSoundFX("hole1CrateShut", 0, 2);
    }

    void openHatch() {
        core.playSoundFX("chestOpen", 0, 0.5);
        hidePicture("hatchClosed", 500);
        showPicture("hatchOpen", 500);
        revealItem("clue_board_left", 500);
    }
};

WH_REGISTER_SCENE(SceneMainDeck1, "scene_main_deck_1");

}  // namespace wh
