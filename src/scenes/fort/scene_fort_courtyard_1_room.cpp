// The side room of the first courtyard: the brass lever, a cannonball and the
// gunpowder lie about, and a crate that the steel key opens holds a bomb.
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

// Lays the room out as data and ties its state to saved flags: each pickup has its own takenFlag,
// and the crate's use and its open picture share fortCourtyard1RoomCrateOpen, so a later visit
// draws the crate as it was left. The crate expects the steel key, and its whenDone step zooms
// into the crate's own scene. The closed crate has no picture here; crateMoved starts hidden and
// serves only the rattle.
class SceneFortCourtyard1Room : public GameScene {
public:
    SceneFortCourtyard1Room() : GameScene("scene_fort_courtyard_1_room") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "crateMoved", .path = "images/objects/obj_fort_courtyard_1_room_crate_moved.jpg", .x = 816,
                 .y = 459, .hidden = true},
                {.name = "crateOpen", .path = "images/objects/obj_fort_courtyard_1_room_crate_open.jpg", .x = 816,
                 .y = 459, .shownIf = "fortCourtyard1RoomCrateOpen"},
            },
            .items = {
                {.item = "gunpowder", .path = "images/items/item_gunpowder.jpg", .x = 555, .y = 456,
                 .takenFlag = "itemGunpowderTaken", .takeText = "takeGunpowder"},
                {.item = "cannonball", .path = "images/items/item_cannonball_2.jpg", .x = 350, .y = 409,
                 .takenFlag = "itemCannonball2Taken", .takeText = "takeCannonball"},
                {.item = "brass_lever", .path = "images/items/item_brass_lever.jpg", .x = 629, .y = 253,
                 .takenFlag = "itemBrassLeverTaken", .takeText = "takeBrassLever"},
            },
            .hotspots = {
                {.name = "doorway", .area = {80, 420, 160, 450}, .move = fadeTo("scene_fort_courtyard_1", Footsteps::Stone)},
                {.name = "crate", .area = {816, 459, 250, 150},
                 .use = ItemUse{.flag = "fortCourtyard1RoomCrateOpen",
                                .whenDone = [this] { move(zoomInto("scene_fort_courtyard_1_room_crate_inside", {828, 395})); },
                                .expects = "steel_key",
                                .sound = "unlock1",
                                .factor = 0.5,
                                .afterUse = [this] {
                                    // The key's use has its own sound, unlock1, and the prying
                                    // sound follows 200 ms after this callback starts. The open
                                    // crate then takes 500 ms to appear, so the whole change lasts
                                    // about 700 ms. On later visits the picture's shownIf does
                                    // this job.
                                    after(200, [this] {
                                        core.playSoundFX("hole1PryOpenCrate", 0, 0.8);
                                        showPicture("crateOpen", 500);
                                    });
                                },
                                .rattle = RattleKind::LockedCrate,
                                .rattlePicture = "crateMoved"}},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneFortCourtyard1Room, "scene_fort_courtyard_1_room");

}  // namespace wh
