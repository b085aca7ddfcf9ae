// The recess in the deck room's wall, close up: a sliding panel and a small
// hole above it. The wood peg pushed into the hole slides the panel aside
// over gold ring 3.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneDeckRoom1Wall : public GameScene {
public:
    SceneDeckRoom1Wall() : GameScene("scene_deck_room_1_wall") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_deck_room_1_wall_left.jpg",
            .pictures = {
                {.name = "panel", .path = "images/objects/obj_deck_room_1_wall_door.jpg", .x = kPanelAt, .y = 447,
                 .hiddenIf = "deckRoom1PegPlaced"},
                {.name = "wallRight", .path = "images/scenes/scene_deck_room_1_wall_right.jpg", .x = 777, .y = 384},
                {.name = "peg", .path = "images/objects/obj_deck_room_1_wall_peg.jpg", .x = 410, .y = 259,
                 .shownIf = "deckRoom1PegPlaced"},
            },
            .items = {{.item = "gold_ring_3", .path = "images/items/item_deck_room_1_wall_ring.jpg", .x = 417, .y = 503,
                       .takenFlag = "itemGoldRing3Taken", .revealedBy = "deckRoom1PegPlaced", .takeText = "takeLargeGoldRing"}},
            .hotspots = {
                {.name = "panel", .area = {415, 445, 260, 200}, .offIf = "deckRoom1PegPlaced", .onTap = [this] { panel(); }},
                // Also once the peg is in: the hole keeps its answers.
                {.name = "hole", .area = {415, 260, 100, 100},
                 .use = ItemUse{.expects = "wood_peg",
                                .sound = "deckRoomPuzzleButton",
                                .factor = 0.5,
                                .showPictures = {"peg"},
                                .fadeTime = 0,
                                .spotsOff = {"panel"},
                                .afterUse = [this] { pegIn(); },
                                .describe = "smallHoleInWall"}},
            },
        };
    }

    void onCreate(const Params&) override {
        // The wall's left half, centred at x 265.
        for (auto& c : view().children)
            if (c->name == "backdrop") c->x = 265;
        // Ring 3 lies beneath the panel, which slides in under the right half of the wall.
        for (const char* name : {"panel", "wallRight", "peg"}) picture(name)->toFront();
        if (backButton) backButton->toFront();
    }

private:
    static constexpr double kPanelAt = 415, kPanelAside = 644;

    void panel() {
        message.show(core.getLangText("woodenWallRecessed"));
        auto p = picture("panel");
        if (p->x != kPanelAt) return;  // a jiggle under way
        core.playSoundFX("gunDeck2MoveBoard");
        engine::scheduler().to(p, {.x = kPanelAt + 5}, {.time = 150, .onComplete = [p] {
            engine::scheduler().to(p, {.x = kPanelAt}, {.time = 150});
        }});
    }

    void pegIn() {
        revealItem("gold_ring_3");
        auto p = picture("panel");
        // A jiggle under way would bring the panel back; the slide ends at 644.
        engine::scheduler().cancelTweensOf(p.get());
        engine::scheduler().to(p, {.x = kPanelAside}, {.time = 1200});
        core.playSoundFX("deckRoomWallPanel", 0, 0.4);
        steps.set("deckRoom1PegPlaced");
        saveSteps();
    }
};

WH_REGISTER_SCENE(SceneDeckRoom1Wall, "scene_deck_room_1_wall");

}  // namespace wh
