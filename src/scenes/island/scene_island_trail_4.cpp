// The island's fourth trail: an old firepit heaped with firewood, the gold
// mallet under it, and the path up to the sun altar. The flint burns the wood
// away; once the lens sits on the sun altar it shines up on the hill.
#include "engine/audio.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

#include <algorithm>

namespace wh {

using engine::scheduler;

// Keeps the state of the pit and altar in step flags: define() ties pictures to them, so a later
// visit shows the stage reached. A tap on the pit runs firepit(), which starts burn(), opens the
// close-up or turns the item down. burn() sets its flag first, then plays a timed fire with the
// HUD and hot spots off, and its last callback brings them back. onCreate() has to run before
// this, since it makes the flames and picks the sound channel that burn() and beforeHide() use.
class SceneIslandTrail4 : public GameScene {
public:
    SceneIslandTrail4() : GameScene("scene_island_trail_4") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_island_trail_4.png",
            .clouds = 210,
            .cloudsStretch = 1.2,
            .birdChirp = true,
            .pictures = {
                {.name = "mallet", .path = "images/objects/obj_island_trail_4_mallet.jpg", .x = kPitX, .y = kPitY,
                 .hiddenIf = "itemGoldMalletTaken"},
                {.name = "firewood", .path = "images/objects/obj_island_trail_4_firewood.jpg", .x = kPitX, .y = kPitY,
                 .hiddenIf = "islandTrail4WoodBurned"},
                {.name = "lens", .path = "images/objects/obj_island_trail_4_lens.png", .x = 850, .y = 120,
                 .shownIf = "islandSunAltarGlassLensPlaced"},
                {.name = "lensGlow", .path = "images/objects/obj_island_trail_4_glow.png", .x = 850, .y = 120,
                 .hidden = true},
                {.name = "beam", .path = "images/objects/obj_island_trail_4_beam.png", .x = 720, .y = 200, .hidden = true},
            },
            .hotspots = {
                {.name = "firepit", .area = {kPitX, kPitY, 240, 160}, .onTap = [this] { firepit(); }},
                {.name = "pathBack", .area = {512, 718, 1024, 100}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_island_trail_3", Footsteps::Stone)},
                {.name = "pathUp", .area = {850, 180, 240, 220},
                 .move = walk("scene_island_sun_altar", {850, 180}, Footsteps::Gravel, 3)},
            },
        };
    }

    void onCreate(const Params&) override {
        fireChannel_ = engine::audio().findFreeChannel(9);
        flames_ = engine::newSprite(&view(), "images/animations/cave_1_flames.png", 100, 180, 14, 2000);
        flames_->name = "flames";
        flames_->x = kPitX;
        flames_->y = kPitY - 40;
        flames_->alpha = 0;
        // Keeps the hot spots above the flames, which were just added to the same view.
        for (const char* s : {"firepit", "pathBack", "pathUp"}) spot(s)->toFront();
    }

    void beforeShow(const Params&) override {
        // Without the lens, both pictures stay hidden as define() left them.
        if (steps.isSet("islandSunAltarGlassLensPlaced"))
            for (const char* p : {"lensGlow", "beam"}) core.glow(*picture(p));
    }

    void beforeHide() override {
        if (fireChannel_) engine::audio().fadeOut(fireChannel_, 400);
    }

private:
    // Shared by the mallet, the firewood, the hot spot, the flames and the zoom, so moving the pit
    // keeps them aligned.
    static constexpr double kPitX = 420, kPitY = 540;
    // 0 means no channel: the fire then burns without its sound loop.
    int fireChannel_ = 0;
    std::shared_ptr<engine::Sprite> flames_;

    void firepit() {
        // Tested before the selection, so once the wood is gone any selected item is ignored and
        // the tap leads on.
        if (steps.isSet("islandTrail4WoodBurned")) {
            move(zoomInto("scene_island_trail_4_firepit", {kPitX, kPitY}));
            return;
        }
        if (currentSelectedItem == "flint") burn();
        else if (!currentSelectedItem.empty()) message.wrongItem();
        // nothing selected: nothing is said
    }

    // The wood burns for 2000 ms, then the fire dies down over 500 ms; the
    // scene cannot be left before.
    void burn() {
        // Saved before the animation, so a game broken off during the fire resumes with the wood
        // gone.
        steps.set("islandTrail4WoodBurned");
        saveSteps();
        hud.hideUntouchable();
        setSpots(false);
        inventory.clearSelectedItem();  // the flint stays
        core.playSoundFX("strikeMatch");
        if (fireChannel_) {
            auto& a = engine::audio();
            // A fifth of the sound setting, at most 1: a setting of 0.5 gives 0.1.
            a.setVolume(fireChannel_, std::min(1.0, settings.getNumber("soundVolume") * 0.2));
            core.playSoundOnChannel("fire", fireChannel_, a.volume(fireChannel_), -1);
        }
        scheduler().to(flames_, {.alpha = 1.0}, {.time = 500});
        flames_->play();
        // Counted from the start of the 500 ms fade-in, so the flames stand at full strength for
        // about 1500 ms.
        after(2000, [this] {
            hidePicture("firewood", 500);
            if (fireChannel_) engine::audio().fadeOut(fireChannel_, 500);
            core.playSoundFX("flash1");
            // The sprite pauses only when fully faded, so the flames don't freeze while visible.
            // The controls return here too, about 2500 ms after the tap.
            scheduler().to(flames_, {.alpha = 0.0}, {.time = 500, .onComplete = [this] {
                flames_->pause();
                hud.show();
                setSpots(true);
            }});
        });
    }

    void setSpots(bool on) {
        // Must name every hot spot in define(); one left out would still take taps during the
        // fire.
        for (const char* s : {"firepit", "pathBack", "pathUp"}) setSpot(s, on);
    }
};

WH_REGISTER_SCENE(SceneIslandTrail4, "scene_island_trail_4");

}  // namespace wh
