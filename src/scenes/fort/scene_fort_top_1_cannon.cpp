// The cannon's touch-hole and its priming dish. The ball and the gunpowder go
// in in either order; the flint, which the player keeps, lights the fuse, and
// the rampart fires on its next showing.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

// Sorts each tap on the touch-hole by the selected item and the saved flags, and sends the player
// back to the rampart after loading the ball or lighting the fuse. The motions that follow belong
// to the rampart, which learns of them only through the flags, so these are saved before the fade
// is asked for. tapTouchHole() lets light() run only with both ball and powder in place.
class SceneFortTop1Cannon : public GameScene {
public:
    SceneFortTop1Cannon() : GameScene("scene_fort_top_1_cannon") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "gunpowder", .path = "images/objects/obj_fort_top_1_cannon_gunpowder.jpg", .x = 503, .y = 348,
                 .shownIf = "fortTop1CannonGunpowderPlaced"},
                {.name = "flame1", .path = "images/objects/obj_fort_top_1_cannon_burn_1.png", .x = 495, .y = 377,
                 .hidden = true, .scale = 0.8},
                {.name = "flame2", .path = "images/objects/obj_fort_top_1_cannon_burn_2.png", .x = 495, .y = 397,
                 .hidden = true, .scale = 0.8},
            },
            .hotspots = {
                {.name = "touchHole", .area = {512, 384, 410, 768}, .onTap = [this] { tapTouchHole(); }},
            },
        };
    }

    void onCreate(const Params&) override {
        // The flames stand on their lower edge, so light() makes them grow upwards.
        picture("flame1")->anchorY = 1;
        picture("flame2")->anchorY = 1;
    }

    // The flames finish growing at 1700 and 1900 ms, but the fade out begins at 1500. Cancelling
    // here also drops the end steps that would start the glow.
    void beforeHide() override {
        // Once lit, no glow starts again after the visit.
        if (steps.isSet("fortTop1CannonLit"))
            for (const char* f : {"flame1", "flame2"}) engine::scheduler().cancelTweensOf(picture(f).get());
    }

private:
    void tapTouchHole() {
        // This is a reference to the current selection, not a copy, so each branch compares it
        // before it changes the inventory.
        const std::string& item = currentSelectedItem;
        if (item == "cannonball") {
            // The flag for the roll having been shown stays unset, which makes the rampart play it
            // on arrival.
            steps.set("fortTop1CannonCannonballPlaced");
            saveSteps();
            inventory.removeItemFromInventory("cannonball");
            backButton->isVisible = false;
            setSpot("touchHole", false);
            after(200, [] { core.fadeToScene("scene_fort_top_1"); });
        } else if (steps.isSet("fortTop1CannonGunpowderPlaced")) {
            // The powder is in but the ball isn't: the flint gets a hint and nothing is lit.
            if (item == "flint" && !steps.isSet("fortTop1CannonCannonballPlaced")) message.show(core.getLangText("noCannonball"));
            else if (item == "flint") light();
            else if (!item.empty()) message.wrongItem();
            else message.show(core.getLangText("gunpowderPlaced"));
        } else if (item == "gunpowder") {
            steps.set("fortTop1CannonGunpowderPlaced");
            saveSteps();
            inventory.removeItemFromInventory("gunpowder");
            core.playSoundFX("powderInDish");
            showPicture("gunpowder");
        } else if (item == "flint") {
            message.show(core.getLangText("somethingIsMissing"));
        } else if (!item.empty()) {
            message.wrongItem();
        } else {
            message.show(core.getLangText("holeInCannon"));
        }
    }

    // The fuse burns; the flames grow and glow until the close-up is left.
    void light() {
        // This flag without the fired one is what makes the rampart shoot.
        steps.set("fortTop1CannonLit");
        saveSteps();
        inventory.clearSelectedItem();
        backButton->isVisible = false;
        hud.hide();
        setSpot("touchHole", false);
        core.playSoundFX("trail7BombFuse");
        auto grow = [](const std::shared_ptr<engine::Image>& f, double y) {
            engine::scheduler().to(f, {.y = y, .xScale = 1, .yScale = 1, .alpha = 0.5},
                                   {.time = 1700, .onComplete = [f] { core.glow(*f); }});
        };
        grow(picture("flame1"), 377);
        // The second flame starts 200 ms later and 20 lower, and rises to the same height as the
        // first.
        after(200, [this, grow] { grow(picture("flame2"), 377); });
        after(1500, [] { core.fadeToScene("scene_fort_top_1"); });
    }
};

WH_REGISTER_SCENE(SceneFortTop1Cannon, "scene_fort_top_1_cannon");

}  // namespace wh
