// The sun altar on the hill above the island's fourth trail: two brackets
// made to hold a lens, and a carved wall below. The glass lens set in the
// brackets catches the sun and sends its beam to the crossroads, beginning
// the beam's run across the island.
#include "config.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

using engine::scheduler;

class SceneIslandSunAltar : public GameScene {
public:
    SceneIslandSunAltar() : GameScene("scene_island_sun_altar") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_island_sun_altar.png",
            .clouds = 210,
            .cloudsStretch = 1.2,
            .moreClouds = 630,
            .birdChirp = true,
            .ambience = {{.sound = "ambienceWindBlowing", .factor = 0.8, .fromChannel = 9, .fadeOut = 400}},
            .pictures = {
                {.name = "sun", .path = "images/objects/obj_beach_sun.png", .x = 760, .y = 0},
                {.name = "bracketLeft", .path = "images/objects/obj_island_sun_altar_bracket_left.png", .x = 470, .y = 300},
                {.name = "bracketRight", .path = "images/objects/obj_island_sun_altar_bracket_right.png", .x = 554,
                 .y = 300},
                {.name = "bracketMask", .path = "images/objects/obj_island_sun_altar_bracket_mask.png", .x = 512, .y = 310},
                {.name = "lens", .path = "images/objects/obj_island_sun_altar_lens.png", .x = 512, .y = kLensY,
                 .shownIf = "islandSunAltarGlassLensPlaced"},
                {.name = "beam", .path = "images/objects/obj_island_sun_altar_beam.png", .x = 330, .y = 320, .hidden = true},
                {.name = "lensGlow", .path = "images/objects/obj_island_sun_altar_glow.png", .x = 512, .y = kLensY,
                 .hidden = true},
            },
            .hotspots = {
                {.name = "wall", .area = {512, 560, 360, 200},
                 .move = zoomInto("scene_island_sun_altar_wall_clue", {512, 540})},
                {.name = "pathDown", .area = {120, 690, 240, 156}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_island_trail_4", Footsteps::Gravel)},
                {.name = "brackets", .area = {512, 260, 240, 200}, .onTap = [this] { brackets(); }},
            },
        };
    }

    void onCreate(const Params&) override {
        // The left bracket turns about its lower right corner, the right one
        // about its lower left; the sun hangs from the top edge.
        auto l = picture("bracketLeft");
        l->anchorX = 1;
        l->anchorY = 1;
        l->x += l->width() / 2;
        l->y += l->height() / 2;
        auto r = picture("bracketRight");
        r->anchorX = 0;
        r->anchorY = 1;
        r->x -= r->width() / 2;
        r->y += r->height() / 2;
        picture("sun")->anchorY = 0;
        onResize();
    }

    void beforeShow(const Params&) override {
        if (steps.isSet("islandSunAltarGlassLensPlaced"))
            for (const char* p : {"lensGlow", "beam"}) core.glow(*picture(p));
    }

    void onResize() override {
        if (auto sun = picture("sun")) sun->y = screenTop;
    }

private:
    static constexpr double kLensY = 243;
    bool moving_ = false;
    engine::Handle pause_;  // between the parting and the closing

    void brackets() {
        if (steps.isSet("islandSunAltarGlassLensPlaced")) {
            message.show(core.getLangText("beamGlassLens"));
            return;
        }
        if (currentSelectedItem == "large_glass_lens") {
            placeLens();
            return;
        }
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
            return;
        }
        if (picture("bracketLeft")->rotation == 0 && !moving_) moveBrackets();
    }

    // The brackets part while the lens sinks a little, then close on it.
    void moveBrackets() {
        moving_ = true;
        auto l = picture("bracketLeft"), r = picture("bracketRight"), lens = picture("lens");
        core.playSoundFX("stoneSlide7");
        scheduler().to(l, {.rotation = -5.0}, {.time = 2500});
        scheduler().to(lens, {.y = kLensY + 10}, {.time = 2500});
        scheduler().to(r, {.rotation = 5.0}, {.time = 2500, .onComplete = [this, l, r, lens] {
            pause_ = after(600, [this, l, r, lens] {
                core.playSoundFX("stoneSlide7");
                scheduler().to(l, {.rotation = 0.0}, {.time = 2500});
                scheduler().to(lens, {.y = kLensY}, {.time = 2000});
                scheduler().to(r, {.rotation = 0.0}, {.time = 2500, .onComplete = [this] { moving_ = false; }});
            });
        }});
    }

    // The first stage of the beam's run. Every flag it sets, the hand-over to
    // the crossroads and the return key included, is saved at the tap; the
    // player watches until the fade 6100 ms later.
    void placeLens() {
        steps.set("islandSunAltarGlassLensPlaced");
        steps.set("islandTrail3LightBeamCutScene");
        saveSteps();
        settings.set("lightBeamCutSceneRedirectScene", "scene_island_sun_altar");
        saveSettings();
        hud.hideUntouchable();
        for (const char* s : {"wall", "pathDown", "brackets"}) setSpot(s, false);
        inventory.removeItemFromInventory("large_glass_lens");
        core.playSoundFX("placeObject12");
        auto lens = picture("lens");
        scheduler().cancelTweensOf(lens.get());
        lens->y = kLensY;
        lens->alpha = 1;
        // An empty tap's movement under way stops, its closing included.
        scheduler().cancel(pause_);
        for (const char* b : {"bracketLeft", "bracketRight"}) {
            auto p = picture(b);
            scheduler().cancelTweensOf(p.get());
            p->rotation = 0;
        }
        moveBrackets();
        // The brackets close 3100 ms after the tap; 1500 ms later the lens
        // catches the sun, and 1500 ms after that the beam goes on.
        after(4600, [this] {
            core.playSoundFX("flash1");
            core.glow(*picture("lensGlow"));
            core.glow(*picture("beam"));
            after(1500, [] { core.fadeToScene("scene_island_trail_3"); });
        });
    }
};

WH_REGISTER_SCENE(SceneIslandSunAltar, "scene_island_sun_altar");

}  // namespace wh
