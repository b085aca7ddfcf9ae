// Gun deck 2, beside gun deck 1: a rope for the lower crew deck's pulleys, a
// loose floor board that the crowbar lifts (the picture under it is a clue),
// the ladder up to the main deck, and two old cannons.
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneGunDeck2 : public GameScene {
public:
    SceneGunDeck2() : GameScene("scene_gun_deck_2") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "boardLifted", .path = "images/objects/obj_gun_deck_2_loose_board.jpg", .x = 149, .y = 462,
                 .shownIf = "gunDeck2LooseBoardLifted"},
            },
            .items = {
                {.item = "rope", .path = "images/items/item_rope.jpg", .x = 884, .y = 245, .takenFlag = "itemRopeTaken",
                 .takeText = "takeRope"},
            },
            .hotspots = {
                {.name = "rightEdge", .area = {960, 350, 120, 450}, .move = slideLeft("scene_gun_deck_1", Footsteps::None)},
                {.name = "ladder", .area = {470, 230, 120, 450}, .onTap = [this] {
                     // The main deck opens its hatch once it sees this flag.
                     if (!steps.isSet("gunDeck2LadderUsed")) {
                         steps.set("gunDeck2LadderUsed");
                         saveSteps();
                     }
                     move(ladderUp("scene_main_deck_1", 0.4));
                 }},
                {.name = "looseBoard", .area = {205, 475, 200, 60},
                 .use = ItemUse{.flag = "gunDeck2LooseBoardLifted",
                                .whenDone = [this] { move(zoomInto("scene_gun_deck_2_loose_board", {214, 479})); },
                                .expects = "crowbar",
                                .keepsItem = true,
                                .sound = "gunDeck2MoveBoard",
                                .factor = 0.5,
                                .showPictures = {"boardLifted"},
                                .fadeTime = 0,
                                .ownBranch = [] {
                                    if (!currentSelectedItem.empty()) return false;
                                    core.playSoundFX("holdPuzzleWoodPiece", 0, 0.5);
                                    message.show(core.getLangText("woodPanelSeparated"));
                                    return true;
                                }}},
                {.name = "leftCannon", .area = {200, 290, 180, 180}, .describe = "oldCannon"},
                {.name = "rightCannon", .area = {700, 290, 180, 180}, .describe = "oldCannon"},
            },
        };
    }

    void onCreate(const Params&) override {
        // The rope lies above the deck's hot spots (the right edge runs under it).
        if (auto rope = itemPicture("rope")) rope->toFront();
    }
};

WH_REGISTER_SCENE(SceneGunDeck2, "scene_gun_deck_2");

}  // namespace wh
