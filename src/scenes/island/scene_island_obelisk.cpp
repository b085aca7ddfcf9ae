// The obelisk off the island's crossroads, between its two stone panels,
// each drawn from its saved pattern. The obelisk rises a little when the
// first panel is found solved and to its full height when both are; fully
// raised, its base leads to a carving, and its lens passes the sun's beam on
// towards the temple.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_message.h"
#include "library/light_beam.h"
#include "scenes/island/obelisk_panel.h"

namespace wh {

using engine::scheduler;

// Works out from the saved step flags how high the obelisk stands, which beam pictures glow and
// whether this visit plays the full rise. define() settles that last point in fullRise_, and
// beforeShow() and onShown() act on it, so define() has to run before them. The flags are saved
// before the matching movement starts, so a visit cut short finds the end state next time. After
// the full rise the player gets control back, unless the beam already reached the obelisk: then
// passBeamOn() plays and leads to the temple.
class SceneIslandObelisk : public GameScene {
public:
    SceneIslandObelisk() : GameScene("scene_island_obelisk") {}

    SceneDef define() override {
        bool left = steps.isSet("islandObeliskLeftPuzzleSolved"), right = steps.isSet("islandObeliskRightPuzzleSolved");
        // True only when both panels are solved and the full rise has not been recorded yet. It
        // also keeps the overlay off through showOverlay below.
        fullRise_ = left && right && !steps.isSet("islandObeliskLifted");
        return {
            .backdrop = "images/scenes/scene_island_obelisk.png",
            .showOverlay = !fullRise_,
            .clouds = 210,
            .cloudsStretch = 1.2,
            .birdChirp = true,
            .pictures = {
                {.name = "mask", .path = "images/objects/obj_island_obelisk_obelisk_mask.png", .x = 512, .y = 594},
                {.name = "beamRightFull", .path = "images/objects/obj_island_obelisk_beam_right_full.png", .x = 800,
                 .y = 200, .hidden = true},
                {.name = "beamRight", .path = "images/objects/obj_island_obelisk_beam_right.png", .x = 800, .y = 200,
                 .hidden = true},
                {.name = "beamLeft", .path = "images/objects/obj_island_obelisk_beam_left.png", .x = 230, .y = 200,
                 .hidden = true},
                {.name = "lensGlow", .path = "images/objects/obj_island_obelisk_glow.png", .x = 512, .y = 150,
                 .hidden = true},
            },
            .hotspots = {
                {.name = "ground", .area = {512, 718, 1024, 100}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_island_trail_3", Footsteps::Stone)},
                {.name = "leftPanel", .area = {227, 347, 220, 280}, .onTap = [this] {
                     panel("islandObeliskLeftPuzzleSolved", "scene_island_obelisk_left_puzzle", {227, 347});
                 }},
                {.name = "rightPanel", .area = {802, 347, 220, 280}, .onTap = [this] {
                     panel("islandObeliskRightPuzzleSolved", "scene_island_obelisk_right_puzzle", {802, 347});
                 }},
                {.name = "obeliskTop", .area = {512, 220, 160, 260}, .onTap = [] {
                     // Tested from the latest stage back, because earlier flags stay set: once the
                     // obelisk is fully raised the partial flag is set too, and testing it first
                     // would hide the later texts.
                     const char* text = steps.isSet("islandTrail3LightBeamLeftShown") ? "beamGlassLens"
                                        : steps.isSet("islandObeliskLifted")         ? "glassLensMounted"
                                        : steps.isSet("islandObeliskPartialLifted")  ? "stonePillarMovedSlightly"
                                                                                     : "stonePillar";
                     message.show(core.getLangText(text));
                 }},
                {.name = "obeliskBase", .area = {512, 460, 200, 160}, .onTap = [this] {
                     if (steps.isSet("islandObeliskLifted")) move(zoomInto("scene_island_obelisk_wall_clue", {512, 400}));
                     else
                         message.show(core.getLangText(steps.isSet("islandObeliskPartialLifted") ? "stonePillarMovedSlightly"
                                                                                                : "stonePillar"));
                 }},
            },
        };
    }

    void onCreate(const Params&) override {
        buildMiniature("islandObeliskLeft", "images/puzzles/island_obelisk_left/", 166, 312, -7.5);
        buildMiniature("islandObeliskRight", "images/puzzles/island_obelisk_right/", 750, 297, 7.5);
        // Placed by the flags as they stand on arrival. After the first solve the partial flag is
        // still unset here, so the picture starts at 410 and onShown() slides it to 384.
        obelisk_ = engine::newImage(&view(), "images/objects/obj_island_obelisk_obelisk.png", 512, restY());
        obelisk_->name = "obelisk";
        // The obelisk slides up from behind its mask; the beams lie above it.
        for (const char* p : {"mask", "beamRightFull", "beamRight", "beamLeft", "lensGlow"}) picture(p)->toFront();
        // Comes after the pictures are raised, so that the hot spots end up above them.
        for (const char* s : kSpots) spot(s)->toFront();
    }

    void beforeShow(const Params&) override {
        bool right = steps.isSet("islandTrail3LightBeamRightShown"), left = steps.isSet("islandTrail3LightBeamLeftShown");
        if (right && !left) core.glow(*picture("beamRightFull"));
        if (left)
            for (const char* p : {"beamRight", "beamLeft", "lensGlow"}) core.glow(*picture(p));
        // The lifted flag is set when the rise begins, not when it ends; with the spots left on, a
        // tap on the base could open the carving while the obelisk still moves.
        if (fullRise_) setSpots(false);
    }

    void onShown(const Params&) override {
        bool left = steps.isSet("islandObeliskLeftPuzzleSolved"), right = steps.isSet("islandObeliskRightPuzzleSolved");
        // One solved panel is enough, and the slide plays once: later visits find the flag set and
        // restY() already gives 384.
        if ((left || right) && !steps.isSet("islandObeliskPartialLifted")) {
            steps.set("islandObeliskPartialLifted");
            saveSteps();
            core.playSoundFX("stoneSlide1");
            scheduler().to(obelisk_, {.y = kPartialY}, {.time = 1000});
        }
        if (fullRise_) riseFully();
    }

private:
    // Each name must match a hot spot in define(), since onCreate() uses what spot() returns
    // without a check. A spot missing from this list would stay active during the rise.
    static constexpr const char* kSpots[] = {"ground", "leftPanel", "rightPanel", "obeliskTop", "obeliskBase"};
    // A smaller y is higher: the first slide lifts the obelisk by 26, the full rise by another
    // 304.
    static constexpr double kRestY = 410, kPartialY = 384, kLiftedY = 80;
    bool fullRise_ = false;
    std::shared_ptr<engine::Image> obelisk_;

    static double restY() {
        if (steps.isSet("islandObeliskLifted")) return kLiftedY;
        if (steps.isSet("islandObeliskPartialLifted")) return kPartialY;
        return kRestY;
    }

    // Draws from the 25 saved cells rather than the solved flag, so a half-finished panel shows as
    // the player left it.
    void buildMiniature(const char* key, const std::string& dir, double x, double y, double rotation) {
        auto mini = miniatureGroup(view(), x, y, 0.11, 0.11);
        mini->name = std::string(key) + "Miniature";
        mini->rotation = rotation;
        mini->alpha = 0.8;
        auto cells = settings.getNumbers(key, 25);
        PanelPattern pattern;
        pattern.buildLinks(*mini, dir);
        pattern.buildDots(*mini, dir, cells);
        pattern.light(cells);
    }

    void panel(const char* solvedFlag, const char* scene, engine::Vec2 at) {
        if (steps.isSet(solvedFlag)) message.show(core.getLangText("alreadySolvedPuzzle"));
        else move(zoomInto(scene, at));
    }

    void setSpots(bool on) {
        for (const char* s : kSpots) setSpot(s, on);
    }

    // The full rise. When the beam already reaches the obelisk, every flag of
    // the beam's step, its hand-over and the return key included, is saved
    // as the rise begins, so that a game closed during the rise loses nothing.
    void riseFully() {
        hud.hideUntouchable();  // also when the rise finds it shown
        // Read once and captured by the later steps, so the flags saved now and the ending played
        // after the rise agree.
        bool beam = steps.isSet("islandTrail3LightBeamRightShown");
        steps.set("islandObeliskLifted");
        if (beam) {
            steps.set("islandTrail3LightBeamLeftShown");
            steps.set("islandTempleOutsideLightBeamCutScene");
            settings.set("lightBeamCutSceneRedirectScene", "scene_island_obelisk");
            saveSettings();
        }
        saveSteps();
        after(600, [this, beam] {
            core.playSoundFX("stoneSlide5");
            scheduler().to(obelisk_, {.y = kLiftedY}, {.time = 5000, .onComplete = [this, beam] {
                // Only this ending undoes the hidden HUD and the disabled spots; with the beam
                // they stay off until the scene fades out.
                if (!beam) {
                    hud.show();
                    setSpots(true);
                    return;
                }
                passBeamOn();
            }});
        });
    }

    void passBeamOn() {
        auto stopped = picture("beamRightFull");
        // Ends any tween still running on the picture, so that nothing works against the fade to
        // zero.
        scheduler().cancelTweensOf(stopped.get());
        scheduler().to(stopped, {.alpha = 0.0}, {.time = 300});
        core.glow(*picture("beamRight"));
        core.glow(*picture("lensGlow"));
        core.playSoundFX("flash1");
        after(1200, [this] {
            core.glow(*picture("beamLeft"));
            after(2000, [] { core.fadeToScene("scene_island_temple_outside"); });
        });
    }
};

// The same name is passed to the constructor and stored by riseFully() as the scene to return to,
// so a rename has to change all three.
WH_REGISTER_SCENE(SceneIslandObelisk, "scene_island_obelisk");

}  // namespace wh
