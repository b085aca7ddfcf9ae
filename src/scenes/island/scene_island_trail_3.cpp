// The crossroads of the island's interior, a fast-travel hub: the obelisk
// ahead, the temple front to the left, trail 4 to the right. Small copies of
// the obelisk's two panels show as the player left them. When the sun's beam
// is sent here it arrives from the right and, with the obelisk raised,
// passes through it on to the temple front.
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/light_beam.h"
#include "library/puzzle_mechanics.h"
#include "scenes/island/obelisk_panel.h"

namespace wh {

class SceneIslandTrail3 : public GameScene {
public:
    SceneIslandTrail3() : GameScene("scene_island_trail_3") {}

    SceneDef define() override {
        stage_ = beamStagePending("islandTrail3LightBeamCutScene", "islandTrail3LightBeamRightShown");
        return {
            .backdrop = "images/scenes/scene_island_trail_3.png",
            .showOverlay = !stage_,
            .clouds = 210,
            .cloudsStretch = 1.2,
            .birdChirp = true,
            .pictures = {
                {.name = "obeliskPartial", .path = "images/objects/obj_island_trail_3_obelisk_partial_lifted.jpg",
                 .x = 636, .y = 300, .shownIf = "islandObeliskPartialLifted"},
                {.name = "obeliskLifted", .path = "images/objects/obj_island_trail_3_obelisk_lifted.png", .x = 636,
                 .y = 290, .shownIf = "islandObeliskLifted"},
                {.name = "beamRightFull", .path = "images/objects/obj_island_trail_3_beam_right_full.png", .x = 820,
                 .y = 330, .hidden = true},
                {.name = "beamRight", .path = "images/objects/obj_island_trail_3_beam_right.png", .x = 820, .y = 330,
                 .hidden = true},
                {.name = "beamLeft", .path = "images/objects/obj_island_trail_3_beam_left.png", .x = 380, .y = 330,
                 .hidden = true},
                {.name = "obeliskGlow", .path = "images/objects/obj_island_trail_3_glow.png", .x = 636, .y = 300,
                 .hidden = true},
            },
            .hotspots = {
                {.name = "pathLeft", .area = {60, 420, 120, 560},
                 .move = slideRight("scene_island_temple_outside", Footsteps::None)},
                {.name = "obelisk", .area = {636, 300, 180, 300},
                 .move = zoomInto("scene_island_obelisk", {636, 300}, 4, Footsteps::Stone)},
                {.name = "pathRight", .area = {964, 420, 120, 560},
                 .move = zoomInto("scene_island_trail_4", {964, 420}, 4, Footsteps::Stone)},
            },
        };
    }

    void onCreate(const Params&) override {
        buildCopy("islandObeliskLeft", "images/puzzles/island_obelisk_left/", 522, 309, -7.5);
        buildCopy("islandObeliskRight", "images/puzzles/island_obelisk_right/", 715, 304.5, 7.5);
    }

    void beforeShow(const Params&) override {
        bool right = steps.isSet("islandTrail3LightBeamRightShown"), left = steps.isSet("islandTrail3LightBeamLeftShown");
        if (right && !left) core.glow(*picture("beamRightFull"));
        if (left)
            for (const char* p : {"beamRight", "beamLeft", "obeliskGlow"}) core.glow(*picture(p));
        if (stage_)
            for (const char* s : kSpots) setSpot(s, false);
    }

    void onShown(const Params&) override {
        if (stage_) playStage();
    }

private:
    static constexpr const char* kSpots[] = {"pathLeft", "obelisk", "pathRight"};
    bool stage_ = false;

    // A copy of a panel far off on the obelisk's side: a dot per lit cell, a
    // link between lit neighbours of a row or a column.
    void buildCopy(const char* key, const std::string& dir, double x, double y, double rotation) {
        auto copy = miniatureGroup(view(), x, y, 0.035, 0.035);
        copy->name = std::string(key) + "Copy";
        copy->rotation = rotation;
        copy->alpha = 0.8;
        auto cells = settings.getNumbers(key, 25);
        PanelPattern pattern;
        pattern.buildLinks(*copy, dir);
        pattern.buildDots(*copy, dir, cells);
        pattern.light(cells);
    }

    // The beam arrives from the right. With the obelisk raised it passes
    // through and goes on to the temple front; else it stops at the obelisk
    // and the run returns where it began.
    void playStage() {
        hud.hideUntouchable();  // also when the stage finds it shown
        steps.set("islandTrail3LightBeamRightShown");
        bool through = steps.isSet("islandObeliskLifted");
        if (through) {
            steps.set("islandTrail3LightBeamLeftShown");
            steps.set("islandTempleOutsideLightBeamCutScene");
        }
        saveSteps();
        if (through) {
            after(1200, [this] {
                core.glow(*picture("beamRight"));
                core.glow(*picture("obeliskGlow"));
                core.playSoundFX("flash1");
                after(1500, [this] {
                    core.glow(*picture("beamLeft"));
                    after(2000, [] { core.fadeToScene("scene_island_temple_outside"); });
                });
            });
            return;
        }
        after(1200, [this] {
            core.glow(*picture("beamRightFull"));
            core.playSoundFX("flash1");
            after(1500, [this] { beamReturn(*this, {std::begin(kSpots), std::end(kSpots)}); });
        });
    }
};

WH_REGISTER_SCENE(SceneIslandTrail3, "scene_island_trail_3");

}  // namespace wh
