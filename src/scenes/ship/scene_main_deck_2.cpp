// The fore deck: the locked door into the deck room, a hatch in the deck with
// a rusty lock, and the way forward to the bow. The iron key opens the door;
// once the brass key has turned the hatch lock, the hatch opens over a bucket.
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneMainDeck2 : public GameScene {
public:
    SceneMainDeck2() : GameScene("scene_main_deck_2") {}

    SceneDef define() override {
        Move toBow = walk("scene_bow_1", {830, 172}, Footsteps::Ship);
        return {
            .birdChirp = true,
            .birds = PerchedBirds{.slots = {{302, 456, 249, 250, 600}, {302, 456, 249, 250, 680}, {532, 632, 151, 159, 700}}},
            .water = {{.prefix = "images/objects/obj_main_deck_2_water_", .x = 780, .y = 240, .step = 450}},
            .pictures = {
                {.name = "hatchOpen", .path = "images/objects/obj_main_deck_2_hatch_open.jpg", .x = 360, .y = 500,
                 .shownIf = "mainDeck2HatchOpen"},
                {.name = "doorOpen", .path = "images/objects/obj_main_deck_2_door_open.jpg", .x = 644, .y = 330,
                 .shownIf = "mainDeck2DoorOpen"},
            },
            .items = {{.item = "bucket", .path = "images/items/item_bucket.jpg", .x = 360, .y = 500,
                       .takenFlag = "itemBucketTaken", .revealedBy = "mainDeck2HatchOpen", .takeText = "takeBucket"}},
            .hotspots = {
                {.name = "back", .area = {70, 440, 140, 350}, .move = slideRight("scene_main_deck_1", Footsteps::None)},
                {.name = "bow", .area = {900, 320, 240, 480}, .move = toBow},
                {.name = "bowUpper", .area = {665, 150, 220, 130}, .move = toBow},
                {.name = "door", .area = {644, 330, 100, 200},
                 .use = ItemUse{.flag = "mainDeck2DoorOpen",
                                .whenDone = [this] { move(slideLeft("scene_deck_room_1", Footsteps::None)); },
                                .expects = "iron_key",
                                .sound = "shipDoorOpen",
                                .factor = 0.5,
                                .showPictures = {"doorOpen"},
                                .fadeTime = 200,
                                .ownBranch = [this] { return lockedDoor(); }}},
                // Off once the lock is turned, which leaves the bucket free to be tapped.
                {.name = "hatch", .area = {360, 500, 220, 90}, .offIf = "mainDeck2HatchLockCompleted",
                 .move = zoomInto("scene_main_deck_2_hatch", {385, 505})},
            },
            // Once the deck shows after the lock is turned: the hatch at 800 ms, the bucket at 1200.
            .rewards = {{.cause = "mainDeck2HatchLockCompleted", .effect = "mainDeck2HatchOpen", .delay = 800,
                         .animate = [this] {
                             core.playSoundFX("chestOpen", 0, 0.5);
                             showPicture("hatchOpen", 800);
                             after(400, [this] { revealItem("bucket", 400); });
                         }}},
        };
    }

private:
    // Empty-handed, the door is locked; with another item, the wrong-item text.
    bool lockedDoor() {
        if (!currentSelectedItem.empty()) return false;
        message.show(core.getLangText("thisDoorLocked"));
        core.playSoundFX("chestLocked", 0, 0.5);
        return true;
    }
};

WH_REGISTER_SCENE(SceneMainDeck2, "scene_main_deck_2");

}  // namespace wh
