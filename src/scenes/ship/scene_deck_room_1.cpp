// The deck room: a roll-top desk locked by three number wheels, which rolls
// open over the stone glyph card and gold ring 2, and a recess in the wall
// with a small hole; the stairs lead down to the first gun deck.
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

class SceneDeckRoom1 : public GameScene {
public:
    SceneDeckRoom1() : GameScene("scene_deck_room_1") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "pegPlaced", .path = "images/objects/obj_deck_room_1_peg_placed.jpg", .x = 155, .y = 220,
                 .shownIf = "deckRoom1PegPlaced"},
                {.name = "deskClosed", .path = "images/objects/obj_deck_room_1_desk_closed.jpg", .x = 830, .y = 285,
                 .hiddenIf = "deckRoom1DeskPuzzleCompleted"},
            },
            .items = {
                {.item = "clue_stone_glyphs", .path = "images/items/item_stone_glyphs.jpg", .x = 788, .y = 274,
                 .takenFlag = "itemStoneGlyphsTaken", .revealedBy = "deckRoom1DeskPuzzleCompleted",
                 .takeText = "takeStoneGlyph", .itemType = "clue"},
                {.item = "gold_ring_2", .path = "images/items/item_deck_room_1_ring.jpg", .x = 864, .y = 306,
                 .takenFlag = "itemGoldRing2Taken", .revealedBy = "deckRoom1DeskPuzzleCompleted",
                 .takeText = "takeLargeGoldRing"},
            },
            .hotspots = {
                {.name = "door", .area = {50, 400, 100, 500}, .move = slideRight("scene_main_deck_2", Footsteps::None)},
                {.name = "stairs", .area = {320, 370, 220, 200},
                 .move = Move{.to = "scene_gun_deck_1", .kind = MoveKind::SlideUp, .footsteps = Footsteps::Ship,
                              .footstepsFactor = 0.4}},
                {.name = "wall", .area = {155, 220, 80, 150}, .move = zoomInto("scene_deck_room_1_wall", {148, 186})},
                {.name = "desk", .area = {840, 270, 240, 120}, .offIf = "deckRoom1DeskPuzzleCompleted",
                 .move = zoomInto("scene_deck_room_1_desk_puzzle", {793, 302})},
            },
        };
    }

    void onCreate(const Params&) override {
        // The closed desk is drawn over the two items (it takes no touches).
        picture("deskClosed")->toFront();
    }

    // The return from the solve: the desk rolls open once, its items takeable from the start.
    void onShown(const Params& params) override {
        if (!(params.is_object() && params.value("showOpenDesk", false) == true)) return;
        showPicture("deskClosed");
        after(600, [this] {
            core.playSoundFX("deckRoomDeskOpen");
            hidePicture("deskClosed", 600);
        });
    }
};

WH_REGISTER_SCENE(SceneDeckRoom1, "scene_deck_room_1");

}  // namespace wh
