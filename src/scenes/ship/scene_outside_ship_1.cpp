// The wreck seen from the shore: the hull with a row of rungs whose lowest
// rung is out of reach. The barrel from cave 2, set under the rungs, lets the
// player climb aboard; the path leads back to the cliff, the trail on towards
// the fort.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneOutsideShip1 : public GameScene {
public:
    SceneOutsideShip1() : GameScene("scene_outside_ship_1") {}

    SceneDef define() override {
        return {
            .pictures = {{.name = "barrel", .path = "images/objects/obj_outside_ship_barrel.jpg", .x = 700, .y = 540,
                          .shownIf = "outsideShip1BarrelPlaced"}},
            .hotspots = {
                {.name = "pathBack", .area = {630, 655, 400, 220}, .move = fadeTo("scene_ship_trail_1", Footsteps::Gravel)},
                {.name = "trailOnward", .area = {954.5, 405, 139, 480}, .move = slideLeft("scene_ship_trail_2")},
                {.name = "rungs", .area = {700, 350, 180, 440}, .onTap = [this] { rungs(); }},
            },
        };
    }

private:
    static constexpr TimeMs kSettle = 500;
    TimeMs placedAt_ = -kSettle;

    // The barrel is set and its flag saved in the tap, so that a quit can
    // never leave it gone from the satchel and not placed; for the 500 ms it
    // takes to settle, the rungs still answer as before it was there.
    void rungs() {
        bool settling = engine::scheduler().now() - placedAt_ < kSettle;
        if (steps.isSet("outsideShip1BarrelPlaced") && !settling) {
            move(ladderUp("scene_main_deck_1", 0.6));
            return;
        }
        if (currentSelectedItem == "barrel") {
            showPicture("barrel");
            message.show(core.getLangText("placeBarrel"));
            core.playSoundFX("outsideShipPlaceBarrel", 0, 2);
            steps.set("outsideShip1BarrelPlaced");
            saveSteps();
            placedAt_ = engine::scheduler().now();
            inventory.removeItemFromInventory("barrel");
            return;
        }
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
            return;
        }
        message.show(core.getLangText("rungsOutOfReach"));
    }
};

WH_REGISTER_SCENE(SceneOutsideShip1, "scene_outside_ship_1");

}  // namespace wh
