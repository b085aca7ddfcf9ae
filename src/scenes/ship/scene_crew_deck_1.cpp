// The crew deck, a fast-travel hub below gun deck 1. A table hangs from the
// beams with a wood peg, a face carving and the right half of a carved board
// on it; once bare it swings when touched. The door on the right lacks its
// handle: the handle from the bow's chest fits, and the door then opens into
// the crew bunks. On the left the lower crew deck.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneCrewDeck1 : public GameScene {
public:
    SceneCrewDeck1() : GameScene("scene_crew_deck_1") {}

    SceneDef define() override {
        Move stairs{.to = "scene_gun_deck_1", .kind = MoveKind::SlideDown, .footsteps = Footsteps::Ship, .footstepsFactor = 0.4};
        return {
            .pictures = {
                {.name = "doorOpen", .path = "images/objects/obj_crew_deck_1_door_open.jpg", .x = 950, .y = 310,
                 .shownIf = "crewDeck1DoorOpen"},
                {.name = "handle", .path = "images/objects/obj_crew_deck_1_handle.jpg", .x = 912, .y = 320,
                 .shownIf = "crewDeck1DoorHandlePlaced"},
                // Hung by the centre of its top edge.
                {.name = "table", .path = "images/objects/obj_crew_deck_1_table.png", .x = 579, .y = -10},
            },
            .items = {
                {.item = "wood_peg", .path = "images/items/item_wood_peg.jpg", .x = 450, .y = 362,
                 .takenFlag = "itemWoodPegTaken", .takeText = "takeWoodPeg"},
                {.item = "face_carving", .path = "images/items/item_face_carving.jpg", .x = 575, .y = 350,
                 .takenFlag = "itemFaceCarvingTaken", .takeText = "takeFaceCarving"},
                {.item = "clue_board_right", .path = "images/items/item_board_clue_right.jpg", .x = 705, .y = 360,
                 .takenFlag = "itemBoardClueRightTaken", .takeText = "takeWoodPiece", .itemType = "clue",
                 .joinedIf = "itemBoardClueLeftTaken", .otherHalf = "clue_board_left", .joinedItem = "clue_board_both",
                 .joinedApart = true},
            },
            .hotspots = {
                {.name = "table", .area = {574, 366, 478, 130}, .onTap = [this] { swingTable(); }, .underItems = true},
                {.name = "leftEdge", .area = {60, 400, 120, 350}, .move = slideRight("scene_crew_deck_2", Footsteps::None)},
                {.name = "stairsLower", .area = {250, 310, 200, 200}, .move = stairs},
                {.name = "stairsUpper", .area = {150, 110, 210, 200}, .move = stairs},
                {.name = "door", .area = {950, 310, 130, 400},
                 .use = ItemUse{.flag = "crewDeck1DoorHandlePlaced",
                                .whenDone = [this] { door(); },
                                .expects = "door_handle",
                                .sound = "trail10PuzzleNotch",
                                .factor = 0.3,
                                .text = "handleFits",
                                .showPictures = {"handle"},
                                .fadeTime = 0,
                                .ownBranch = [] {
                                    if (!currentSelectedItem.empty()) return false;
                                    message.show(core.getLangText("handleMissing"));
                                    core.playSoundFX("hole1CrateShut", 0, 2);
                                    return true;
                                }}},
            },
        };
    }

    void onCreate(const Params&) override {
        auto table = picture("table");
        table->anchorY = 0;
    }

private:
    // With the handle fitted: one tap opens the door, whatever is selected; the next goes through.
    void door() {
        if (steps.isSet("crewDeck1DoorOpen")) {
            move(slideLeft("scene_crew_bunks", Footsteps::None));
            return;
        }
        showPicture("doorOpen", 500);
        core.playSoundFX("shipDoorOpen", 0, 0.5);
        steps.set("crewDeck1DoorOpen");
        saveSteps();
    }

    // The bare table swings once about its top; not while it swings.
    void swingTable() {
        for (const char* item : {"wood_peg", "face_carving", "clue_board_right"})
            if (!itemTaken(item)) return;
        auto table = picture("table");
        // Still means at rest: a swing passes through 0 at its middle.
        if (table->rotation != 0 || engine::scheduler().tweenCount(table.get()) > 0) return;
        core.playSoundFX("crewDeck2PulleySqueak", 0, 0.5);
        using engine::Easing;
        auto& s = engine::scheduler();
        s.to(table, {.rotation = -1.0}, {.time = 300, .easing = Easing::OutQuad, .onComplete = [table] {
            engine::scheduler().to(table, {.rotation = 1.0}, {.time = 600, .easing = Easing::InOutQuad, .onComplete = [table] {
                engine::scheduler().to(table, {.rotation = 0.0}, {.time = 300, .easing = Easing::OutQuad});
            }});
        }});
    }
};

WH_REGISTER_SCENE(SceneCrewDeck1, "scene_crew_deck_1");

}  // namespace wh
