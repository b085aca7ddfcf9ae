// The recess beside the stone head of trail 9. It takes the gold medallion
// from the ship; fitted, the medallion is dragged round its centre until it
// stands upright (within 2 degrees of 0), which opens the head's mouth. The
// medallion keeps no layout: it starts at 240 degrees on every visit.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

// Two step flags carry this scene. trail9StonePuzzleDialPlaced retires the recess hotspot and
// brings up the medallion picture; trail9StonePuzzleCompleted replaces that picture with
// medallionDown. onCreate() ties the picture to dial_, whose release callback passes the angle to
// released(), and a release close enough to upright ends in solve().
class SceneTrail9Puzzle : public PuzzleScene {
public:
    SceneTrail9Puzzle() : PuzzleScene("scene_trail_9_puzzle") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "medallion", .path = "images/puzzles/trail_9/medallion.png", .x = kCentre.x, .y = kCentre.y,
                 .shownIf = "trail9StonePuzzleDialPlaced", .hiddenIf = "trail9StonePuzzleCompleted"},
                {.name = "medallionDown", .path = "images/puzzles/trail_9/medallion_down.png", .x = kCentre.x,
                 .y = kCentre.y, .shownIf = "trail9StonePuzzleCompleted"},
            },
            .hotspots = {
                {.name = "recess", .area = {518, 380, 500, 500}, .offIf = "trail9StonePuzzleDialPlaced",
                 .use = ItemUse{.flag = "trail9StonePuzzleDialPlaced",
                                .expects = "medallion",
                                .sound = "trail10PuzzleNotch",
                                .factor = 0.3,
                                .showPictures = {"medallion"},
                                .fadeTime = 0,
                                .spotsOff = {"recess"},
                                .afterUse = [this] { rock(); },
                                .describe = "ancientCarvings"}},
            },
        };
    }

    PuzzleDef puzzle() override {
        return {.solvedFlag = "trail9StonePuzzleCompleted",
                .solveSound = "trail9PuzzleMedallionLock",
                .solveFactor = 1,
                .pause = 600,
                .returnFade = 650};
    }

    void onCreate(const Params&) override {
        auto medallion = picture("medallion");
        // Set whether or not the medallion is fitted yet, so it already stands at this angle when
        // the recess shows it and rock() starts from there.
        medallion->rotation = kStartAngle;
        dial_.build(*this, {.touched = medallion,
                            .turned = medallion,
                            .centre = kCentre,
                            .tickSound = "trail9PuzzleMedallionTurn",
                            .tickFactor = 0.1,
                            .stopTickOnRelease = true,
                            .normaliseEveryMove = true,
                            .normaliseOnRelease = true,
                            .onRelease = [this](double angle) { released(angle); }});
    }

private:
    // Both pictures and the dial take this one point, so the drag is measured round the spot where
    // the medallion is drawn.
    static constexpr Point kCentre{515, 378};
    // Has to stay outside the band that released() accepts, or letting go without turning would
    // count as solved.
    static constexpr double kStartAngle = 240;
    Dial dial_;

    // Fitted, the medallion rocks a little; it cannot be turned meanwhile.
    void rock() {
        auto medallion = picture("medallion");
        setBusy(true);
        // The tilt runs from 240 to 241.5 degrees and back, 500 ms each way. The way back starts
        // in onComplete because both tweens move the same rotation, and the scene stays busy until
        // the second has ended.
        engine::scheduler().to(medallion, {.rotation = kStartAngle + 1.5}, {.time = 500, .onComplete = [this, medallion] {
            engine::scheduler().to(medallion, {.rotation = kStartAngle}, {.time = 500, .onComplete = [this] {
                setBusy(false);
            }});
        }});
    }

    void released(double angle) {
        // Upright lies where the angle wraps, hence two ranges: 359 passes the first and 1.5 the
        // second, while 357 or 3 leaves the medallion where it was let go.
        if (!(angle >= 358 && angle <= 360) && !(angle >= 0 && angle <= 2)) return;
        // Squared up to exactly 0 before medallionDown fades in over the same spot.
        dial_.setAngle(0);
        showPicture("medallionDown", 500);
        solve();
    }
};

WH_REGISTER_SCENE(SceneTrail9Puzzle, "scene_trail_9_puzzle");

}  // namespace wh
