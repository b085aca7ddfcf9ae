// The three stone rings of the village trail's stone head. Each ring turns by
// dragging about the centre and comes to rest on a 15-degree step; inner 90,
// middle 315 and outer 225 solve, and the trail tips the head aside.
#include "engine/scheduler.h"
#include "library/puzzle_mechanics.h"

#include <cmath>

namespace wh {

class SceneVillageTrailStoneHeadPuzzle : public PuzzleScene {
public:
    SceneVillageTrailStoneHeadPuzzle() : PuzzleScene("scene_village_trail_stone_head_puzzle") {}

    SceneDef define() override { return {.backButtonX = 65, .backButtonXResized = 60}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = "villageTrailStoneHead",
                .solvedFlag = "villageTrailStoneHeadPuzzleSolved",
                .solveSound = "unlock2",
                .pause = 800,
                .returnFade = 650,
                .photoUsed = "island_temple_room_bottom_pedestal"};
    }

    // The step a released ring rests on: 7 below a step up to just under 8
    // above it go to that step.
    static double restingStep(double angle) {
        double a = std::fmod(angle, 360.0);
        if (a < 0) a += 360;
        a = std::round(a * 1e6) / 1e6;  // the rounding noise of the summed turns
        return 15 * std::floor((a + 7) / 15);
    }

    void onCreate(const Params&) override {
        auto layer = newLayer();
        auto angles = settings.getNumbers("villageTrailStoneHead", 3);
        const std::string dir = "images/puzzles/village_trail_stone_head/";
        // Drawn outer first, so the outer ring lies lowest.
        for (int n = 3; n >= 1; --n) {
            auto ring = engine::newImage(layer.get(), dir + std::to_string(n) + ".png", 512, n == 1 ? 383 : 384);
            ring->name = "ring" + std::to_string(n);
            ring->rotation = angles[n - 1];
            rings_[n - 1] = ring;
        }
        // The touch circles, the smallest on top.
        for (int n = 3; n >= 1; --n) {
            auto circle = engine::newCircle(layer.get(), 512, 384, kRadius[n - 1]);
            circle->name = "spot:ring" + std::to_string(n);
            circle->alpha = 0;
            circle->isHitTestable = true;
            dials_[n - 1].build(*this, {.touched = circle,
                                        .turned = rings_[n - 1],
                                        .centre = {512, 384},
                                        .tickSound = "tick3",
                                        .tickFactor = 0.1,
                                        .normaliseEveryMove = false,
                                        .normaliseOnRelease = false,
                                        .onRelease = [this, n](double a) { released(n, a); }});
        }
    }

private:
    static constexpr double kRadius[3] = {108, 170, 240};
    std::shared_ptr<engine::Image> rings_[3];
    Dial dials_[3];

    void released(int n, double angle) {
        auto ring = rings_[n - 1];
        double step = restingStep(angle);
        ring->rotation = std::fmod(angle, 360.0) + (std::fmod(angle, 360.0) < 0 ? 360 : 0);
        engine::scheduler().cancelTweensOf(ring.get());
        json layout = settings.layout("villageTrailStoneHead");
        layout[n - 1] = step >= 360 ? 0 : step;
        saveLayout(layout);
        engine::scheduler().to(ring, {.rotation = step}, {.time = 300, .easing = engine::Easing::OutQuad,
                                                          .onComplete = [this] { test(); }});
    }

    void test() {
        if (solved()) return;
        auto a = settings.getNumbers("villageTrailStoneHead", 3);
        if (a[0] == 90 && a[1] == 315 && a[2] == 225) solve();
    }
};

WH_REGISTER_SCENE(SceneVillageTrailStoneHeadPuzzle, "scene_village_trail_stone_head_puzzle");
// The three rings' angles.
WH_LAYOUT_CHECK("villageTrailStoneHead", [](const json& v) { return isAngleList(v, 3); });

}  // namespace wh
