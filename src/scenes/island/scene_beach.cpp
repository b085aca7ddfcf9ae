// The canoe beach below the fort. The canoe lies on the sand; once the paddle
// is in it, the canoe or the open sea sends it across to the island's landing.
// Splashes swell on the shore and the canoe rocks at its berth.
#include "config.h"
#include "engine/scheduler.h"
#include "library/canoe_crossing.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

using engine::scheduler;

// Describes the scene as tables and adds two endless animations and a canoe crossing. The flag
// canoePaddlePlaced links the parts: using the paddle on the canoe goes with that flag, and the
// sea looks at it before letting the canoe depart. onCreate() sets the anchors the animations rely
// on, then beforeShow() starts the splashes and the rocking and lets crossing_ handle an arrival.
// After that ebb() and rock() each start their own next round.
class SceneBeach : public GameScene {
public:
    SceneBeach() : GameScene("scene_beach") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_beach.png",
            .waterUnderPictures = true,
            .clouds = 175,
            .birdChirp = true,
            .ambience = {{.sound = "ambienceWaterSplashing", .factor = 0.5, .fromChannel = 9, .fadeOut = 500}},
            .water = {{.prefix = "images/objects/obj_beach_water_", .step = kWaterTime}},
            .pictures = {
                {.name = "splash1", .path = "images/objects/obj_beach_splash_1.png", .x = kSplashX, .y = kSplashY,
                 .hidden = true},
                {.name = "splash2", .path = "images/objects/obj_beach_splash_2.png", .x = kSplashX, .y = kSplashY},
                {.name = "sun", .path = "images/objects/obj_beach_sun.png", .x = 820, .y = 0},
                {.name = "paddle", .path = "images/objects/obj_beach_canoe_paddle.png", .x = 300, .y = 430,
                 .shownIf = "canoePaddlePlaced"},
            },
            .hotspots = {
                {.name = "canoe", .area = {300, 420, 380, 200},
                 .use = ItemUse{.flag = "canoePaddlePlaced",
                                .whenDone = [this] { crossing_.depart(); },
                                .expects = "paddle",
                                .sound = "woodPlace1",
                                .showPictures = {"paddle"},
                                .fadeTime = 0,
                                .describe = "paddleMissing"}},
                {.name = "sea", .area = {760, 250, 520, 240}, .onTap = [this] {
                     // The sea never places the paddle itself: without the flag it only explains,
                     // even if the paddle is selected.
                     if (steps.isSet("canoePaddlePlaced")) crossing_.depart();
                     else message.show(core.getLangText("currentTooStrong"));
                 }},
                {.name = "pathUp", .area = {500, 660, 530, 190}, .move = fadeTo("scene_fort_outside", Footsteps::Gravel)},
            },
        };
    }

    void onCreate(const Params&) override {
        // The two flags mirror those in scene_island_beach_1: the departing flag here is the
        // arriving flag there, and the other way round. Changing a name on one side only would
        // break the handover. The scrape is set at 3800 ms, 200 ms before the 4000 ms arrival
        // ends.
        crossing_.build(*this, {.otherScene = "scene_island_beach_1",
                                .arrivingFlag = "movingToBeach",
                                .departingFlag = "movingToIslandBeach1",
                                .berth = {331, 404},
                                .departTo = {632, 260},
                                .departScale = 0.2,
                                .departTime = 5000,
                                .arriveFrom = {550, 300},
                                .arriveScale = 0.4,
                                .arriveTime = 4000,
                                .scrapeDelay = 3800,
                                .scrapeOnlyWhileHere = true,
                                .paddle = "paddle",
                                .spots = {"canoe", "sea", "pathUp"}});
        // Anchored at the top edge, the splashes stretch downwards while their upper edge stays
        // put. The 0.8 is the low point used by ebb(), so the first swell starts from the right
        // size.
        for (const char* s : {"splash1", "splash2"}) {
            auto p = picture(s);
            p->anchorY = 0;
            p->yScale = 0.8;
        }
        picture("sun")->anchorY = 0;
        picture("paddle")->anchorY = 1;  // it tilts about its lower end
        // The table gives the sun a y of 0; this call moves it to the real top of the screen
        // before any resize happens.
        onResize();
    }

    void beforeShow(const Params&) override {
        // splash2 goes out first because the picture table starts it visible and splash1 hidden.
        ebb(picture("splash2"), picture("splash1"));
        rock();
        crossing_.arriveIfDue();
    }

    void onResize() override {
        // The check allows for a call while the sun picture does not exist.
        if (auto sun = picture("sun")) sun->y = screenTop;
    }

private:
    // Both splashes share this point, so they take turns in the same place.
    static constexpr double kSplashX = 560, kSplashY = 470;
    // The water's step; the island's beaches use 450 ms too.
    static constexpr TimeMs kWaterTime = 450;
    CanoeCrossing crossing_;

    // One splash ebbs while, 1500 ms later, the other swells; then they swap.
    void ebb(std::shared_ptr<engine::Image> out, std::shared_ptr<engine::Image> in) {
        // The ebb runs from 0 to 2000 ms and the swell from 1500 to 5000 ms, so they overlap for
        // 500 ms. The next round hangs on the swell because it ends last.
        scheduler().to(out, {.yScale = 0.8, .alpha = 0.0}, {.time = 2000});
        scheduler().to(in, {.yScale = 1.0, .alpha = 0.9},
                       {.time = 3500, .delay = 1500, .easing = engine::Easing::OutBack,
                        .onComplete = [this, out, in] { ebb(in, out); }});
    }

    // The canoe (also while it crosses) and the paddle rock, one swing every 5000 ms.
    void rock() {
        // The casts give both entries one type, which a braced list in a range for needs.
        for (auto obj : {std::static_pointer_cast<engine::DisplayObject>(crossing_.canoe),
                         std::static_pointer_cast<engine::DisplayObject>(picture("paddle"))}) {
            bool canoe = obj == crossing_.canoe;
            // A call made while an earlier swing is under way replaces it instead of running
            // beside it.
            scheduler().cancelTweensOf(obj.get());
            // Back to upright by 1400 ms, a rest of 100 ms, then the tilt from 1500 to 5000 ms.
            scheduler().to(obj, {.rotation = 0.0}, {.time = 1400});
            scheduler().to(obj, {.rotation = -2.0},
                           {.time = 3500, .delay = 1500, .easing = engine::Easing::OutBack,
                            .onComplete = [this, canoe] {
                                // One object restarts the swing for both. If the paddle did so
                                // too, the second call would cancel the swings the first had just
                                // begun.
                                if (canoe) rock();
                            }});
        }
    }
};

WH_REGISTER_SCENE(SceneBeach, "scene_beach");

}  // namespace wh
