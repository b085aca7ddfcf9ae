// The bow, open to the sea and the wind: a sail lying over the iron key, and
// a locked chest that the rusty key opens over the pewter door handle.
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

// Builds the bow from the table in define(), with two step flags deciding what a visit shows. The
// chest is handled wholly by its ItemUse: the key sets bow1ChestOpen, and from then on a tap zooms
// into scene_bow_1_inside_chest. The sail has a handler of its own, liftSail(), which alters the
// scene on screen and saves bow1SailLifted for later visits.
class SceneBow1 : public GameScene {
public:
    SceneBow1() : GameScene("scene_bow_1") {}

    SceneDef define() override {
        return {
            .ambience = {{.sound = "ambienceWindBlowing", .factor = 0.8, .fadeOut = 400}},
            .water = {{.prefix = "images/objects/obj_bow_1_water_", .x = 620, .y = 200, .step = 450}},
            .pictures = {
                {.name = "sailLifted", .path = "images/objects/obj_bow_1_sail_lifted.jpg", .x = 740, .y = 469,
                 .shownIf = "bow1SailLifted"},
                {.name = "lockMoved", .path = "images/objects/obj_bow_lock_moved.jpg", .x = 400, .y = 360, .hidden = true},
                {.name = "lidOpen", .path = "images/objects/obj_bow_1_chest_lid_open.jpg", .x = 400, .y = 330,
                 .shownIf = "bow1ChestOpen"},
            },
            .items = {{.item = "iron_key", .path = "images/items/item_iron_key.jpg", .x = 740, .y = 480,
                       .takenFlag = "itemIronKeyTaken", .revealedBy = "bow1SailLifted", .takeText = "takeIronKey"}},
            .hotspots = {
                {.name = "back", .area = {120, 390, 220, 300}, .move = walk("scene_main_deck_2", {170, 350}, Footsteps::Ship)},
                {.name = "chest", .area = {400, 330, 240, 170},
                 .use = ItemUse{.flag = "bow1ChestOpen",
                                .whenDone = [this] { move(zoomInto("scene_bow_1_inside_chest", {395, 306})); },
                                .expects = "rusty_key",
                                .sound = "chestOpen",
                                .factor = 0.5,
                                .showPictures = {"lidOpen"},
                                .fadeTime = 200,
                                .rattle = RattleKind::LockedChest,
                                .rattlePicture = "lockMoved"}},
                // It covers the key until the sail is lifted.
                {.name = "sail", .area = {740, 469, 234, 195}, .offIf = "bow1SailLifted", .onTap = [this] { liftSail(); }},
            },
        };
    }

private:
    // The first three changes do by hand what shownIf, revealedBy and offIf read from
    // bow1SailLifted when the scene is built. Keep the two in step, or the bow will look different
    // on the next visit.
    void liftSail() {
        core.playSoundFX("bowSail");
        showPicture("sailLifted");
        revealItem("iron_key");
        // The sail's area is centred at 740, 469 and the key lies at 740, 480, so a spot left on
        // would still cover it.
        setSpot("sail", false);
        steps.set("bow1SailLifted");
        saveSteps();
    }
};

WH_REGISTER_SCENE(SceneBow1, "scene_bow_1");

}  // namespace wh
