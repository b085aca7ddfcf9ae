// Gun deck 1: the crossing of the lower decks. Stairs up to the deck room and
// down to the crew deck, the deck on to gun deck 2, a carved ring to look at
// closely, an old cannon, and the powder room's door, which the pewter key
// opens. On wide screens the whole deck sits 40 lower.
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneGunDeck1 : public GameScene {
public:
    SceneGunDeck1() : GameScene("scene_gun_deck_1") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "doorClosed", .path = "images/objects/obj_gun_deck_1_door_closed.jpg", .x = 950, .y = 320,
                 .hiddenIf = "gunDeck1DoorOpen"},
            },
            .hotspots = {
                {.name = "leftEdge", .area = {60, 350, 120, 450}, .move = slideRight("scene_gun_deck_2", Footsteps::None)},
                {.name = "stairsDown", .area = {690, 405, 250, 90},
                 .move = Move{.to = "scene_crew_deck_1", .kind = MoveKind::SlideUp, .footsteps = Footsteps::Ship, .footstepsFactor = 0.4}},
                {.name = "stairsUp", .area = {670, 185, 220, 300},
                 .move = Move{.to = "scene_deck_room_1", .kind = MoveKind::SlideDown, .footsteps = Footsteps::Ship, .footstepsFactor = 0.4}},
                {.name = "door", .area = {950, 310, 130, 400},
                 .use = ItemUse{.flag = "gunDeck1DoorOpen",
                                .whenDone = [this] { move(slideLeft("scene_powder_room", Footsteps::None)); },
                                .expects = "pewter_key",
                                .sound = "shipDoorOpen",
                                .factor = 0.5,
                                .hidePictures = {"doorClosed"},
                                .fadeTime = 500,
                                .ownBranch = [] {
                                    if (!currentSelectedItem.empty()) return false;
                                    // Locked, but a door does not rattle.
                                    message.show(core.getLangText("thisDoorLocked"));
                                    core.playSoundFX("chestLocked", 0, 0.5);
                                    return true;
                                }}},
                {.name = "carvedRing", .area = {215, 140, 100, 100}, .move = zoomInto("scene_gun_deck_1_ring_clue", {217, 138})},
                {.name = "cannon", .area = {250, 290, 180, 180}, .describe = "oldCannon"},
            },
            .wideShift = 40,
        };
    }
};

WH_REGISTER_SCENE(SceneGunDeck1, "scene_gun_deck_1");

}  // namespace wh
