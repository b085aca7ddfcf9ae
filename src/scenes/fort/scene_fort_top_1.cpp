// The cannon rampart, the first stretch of the fort's wall walk. The cannon
// takes the second cannonball here or in its close-up; lit in the close-up, it
// fires on the next showing of the rampart: the flames burn down, the cannon
// recoils with a bang and smoke, and the cut scene follows the ball to the
// island. The shot's flag is saved before anything moves.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"
#include "scenes/fort/fort_common.h"

namespace wh {

// Keeps the cannon's progress in saved flags and turns them into a picture before each showing and
// a motion after it. beforeShow() sets the resting places and switches the hot spots off if a
// motion is due; onShown() then rolls the ball in, fires, or just shows the HUD. The placed and
// lit flags can come from the close-up, while the flags that mark a motion as played are set here.
// Ball and smoke live inside the cannon's group, so their coordinates are relative to it and they
// share its recoil.
class SceneFortTop1 : public GameScene {
public:
    SceneFortTop1() : GameScene("scene_fort_top_1") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_fort_top_1.png",
            .waterUnderPictures = true,
            .showOverlay = false,
            .clouds = kFortCloudsY,
            .birdChirp = true,
            .water = {{.prefix = "images/objects/obj_fort_top_1_water_", .x = 512, .y = 277, .step = fortWaterStep()}},
            .hotspots = {
                {.name = "cannon", .area = {248, 335, 336, 284}, .onTap = [this] { tapCannon(); }},
                {.name = "rightEdge", .area = {960, 370, 160, 430}, .move = slideLeft("scene_fort_top_2", Footsteps::None)},
                {.name = "foot", .area = {410, 630, 460, 280}, .move = fadeTo("scene_fort_courtyard_1", Footsteps::Stone)},
            },
        };
    }

    void onCreate(const Params&) override {
        auto& v = view();
        cannonGroup_ = engine::newGroup(&v);
        cannonGroup_->name = "cannonGroup";
        // Ball and smoke are made before the cannon and so lie behind it: the ball vanishes into
        // the barrel as it rolls in.
        ball_ = engine::newImage(cannonGroup_.get(), "images/objects/obj_fort_top_1_cannonball.png", 297, 242);
        ball_->name = "cannonball";
        smoke_ = engine::newImage(cannonGroup_.get(), "images/objects/obj_fort_top_1_smoke_8.png", 216, 188);
        smoke_->name = "smoke";
        engine::newImage(cannonGroup_.get(), "images/objects/obj_fort_top_1_cannon.png", 456, 406)->name = "cannon";
        for (int i = 0; i < 2; ++i) {
            auto f = engine::newImage(&v, "images/objects/obj_fort_top_1_cannon_burn_" + std::to_string(i + 1) + ".png", 257, 276);
            f->name = "flame" + std::to_string(i + 1);
            // Anchored at the foot, a flame grows upwards when it is scaled instead of spreading
            // around its middle.
            f->anchorY = 1;
            f->xScale = f->yScale = 0.3;
            flames_[i] = f;
        }
        // Both masks come last, so they cover the group and the flames wherever the cannon stands.
        engine::newImage(&v, "images/objects/obj_fort_top_1_cannon_mask.png", 337, 554);
        engine::newImage(&v, "images/objects/obj_fort_top_1_cannonball_mask.png", 42, 243);
    }

    void beforeShow(const Params&) override {
        bool fired = steps.isSet("fortTop1CannonFired");
        // The fired place is where the recoil in fire() ends, 80 to the right and 50 down from the
        // first. Change the two together, or the cannon jumps on the next visit.
        cannonGroup_->x = fired ? -80 : -160;
        cannonGroup_->y = fired ? 30 : -20;
        ball_->alpha = 0;
        smoke_->alpha = 0;
        for (auto& f : flames_) f->alpha = 0;
        // The fired flag is still unset at this point; fire() sets it only after the showing, so
        // the cannon starts from its place before the recoil.
        if (shotPending()) {
            spotsOn(false);
            for (auto& f : flames_) core.glow(*f);
            engine::scheduler().to(flames_[1], {.xScale = 0.35, .yScale = 0.35}, {.time = 3000});
        }
        if (loadingPending()) spotsOn(false);
    }

    void onShown(const Params&) override {
        if (loadingPending()) {
            // Marked as shown before the roll starts, so leaving halfway doesn't play it again.
            steps.set("fortTop1CannonCannonballPlacedShown");
            saveSteps();
            rollBallIn(600, false);
        } else if (shotPending()) {
            // The HUD is left alone on this path, because the shot runs straight on to the cut
            // scene.
            fire();
        } else {
            hud.show();
        }
    }

private:
    std::shared_ptr<engine::Group> cannonGroup_;
    std::shared_ptr<engine::Image> ball_, smoke_;
    std::shared_ptr<engine::Image> flames_[2];

    // True after the ball was put in at the close-up, which sets the first flag but not the
    // second.
    static bool loadingPending() {
        return steps.isSet("fortTop1CannonCannonballPlaced") && !steps.isSet("fortTop1CannonCannonballPlacedShown");
    }
    static bool shotPending() { return steps.isSet("fortTop1CannonLit") && !steps.isSet("fortTop1CannonFired"); }

    void spotsOn(bool on) {
        for (const char* s : {"cannon", "rightEdge", "foot"}) setSpot(s, on);
    }

    void tapCannon() {
        if (steps.isSet("fortTop1CannonFired")) {
            message.show(core.getLangText("fortTop1Cannon"));
        } else if (currentSelectedItem == "cannonball") {
            // Both flags are set together because the roll plays right now; with the first alone,
            // the next showing would roll the ball in again.
            steps.set("fortTop1CannonCannonballPlaced");
            steps.set("fortTop1CannonCannonballPlacedShown");
            saveSteps();
            inventory.removeItemFromInventory("cannonball");
            hud.hide();
            spotsOn(false);
            rollBallIn(200, true);
        } else {
            move(zoomInto("scene_fort_top_1_cannon", {267, 262}));
        }
    }

    // The ball is put at the muzzle and rolls in, turning half a turn.
    void rollBallIn(TimeMs delay, bool withBanner) {
        // After the delay the ball rests 300 ms at the muzzle and rolls for 1000. From a tap with
        // delay 200 it is in at 1500 ms, and only then do hot spots and HUD return.
        after(delay, [this, withBanner] {
            ball_->x = 260;
            ball_->y = 233;
            ball_->rotation = 0;
            ball_->alpha = 1;
            after(300, [this, withBanner] {
                engine::scheduler().to(ball_, {.x = 297, .y = 242, .rotation = 180}, {.time = 1000, .onComplete = [this, withBanner] {
                    core.playSoundFX("ballRollAndDrop");
                    spotsOn(true);
                    hud.show();
                    if (withBanner) message.show(core.getLangText("placeCannoballCannon"));
                }});
            });
        });
    }

    // Counted from the showing; the flag is saved first, the hot spots stay off.
    void fire() {
        steps.set("fortTop1CannonFired");
        saveSteps();
        after(2500, [this] {
            for (auto& f : flames_) {
                // Stops the glow, and the second flame's slow growth, so that neither works
                // against the fade.
                engine::scheduler().cancelTweensOf(f.get());
                engine::scheduler().to(f, {.alpha = 0.0}, {.time = 500});
            }
        });
        after(3000, [this] {
            core.playSoundFX("trail7BombExplode");
            engine::scheduler().to(cannonGroup_, {.x = -80, .y = 30}, {.time = 200});
            // The ball starts where rollBallIn() leaves it. Its target is relative to the moving
            // group: -30 with the group at -80 puts it at -110, past the left edge.
            ball_->x = 297;
            ball_->y = 242;
            ball_->alpha = 1;
            engine::scheduler().to(ball_, {.x = -30, .y = 60}, {.time = 300});
            engine::scheduler().to(smoke_, {.alpha = 1.0}, {.time = 500, .onComplete = [this] {
                engine::scheduler().to(smoke_, {.alpha = 0.0}, {.time = 2000});
            }});
        });
        // The smoke begins to thin at 3500 and would need until 5500, so the change of scene
        // starts while it still hangs there.
        after(3800, [] { core.fadeToScene("scene_fort_top_1_cannon_cut_scene"); });
    }
};

WH_REGISTER_SCENE(SceneFortTop1, "scene_fort_top_1");

}  // namespace wh
