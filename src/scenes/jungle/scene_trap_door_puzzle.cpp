// The four handles of the trap door of trail 10. Each is dragged up or down
// its track and snaps to one of five notches while the finger moves; the
// heights of the brass tablet (the top notch, the fourth, the second and the
// third) open the door.
#include "library/puzzle_mechanics.h"

namespace wh {

namespace {
// The five notches from the top; every handle rests on one.
const std::vector<double> kNotches = {253, 312, 370, 429, 486};
}  // namespace

class SceneTrapDoorPuzzle : public PuzzleScene {
public:
    SceneTrapDoorPuzzle() : PuzzleScene("scene_trap_door_puzzle") {}

    SceneDef define() override { return {}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = "puzzleTrapFloorHandles",
                .solvedFlag = "trapFloorPuzzleCompleted",
                .solveSound = "unlock2",
                .solveFactor = 1,
                .pause = 600,
                .returnFade = 650,
                .returnParam = "showTrapDoorAnimation",
                .cardUsed = "clue_brass_tablet"};
    }

    void onCreate(const Params&) override {
        static const double handleX[4] = {229, 418, 607, 797};
        static const double stripX[4] = {230, 418, 606, 795};
        heights_ = settings.getNumbers("puzzleTrapFloorHandles", 4);
        for (int i = 0; i < 4; ++i) {
            auto handle = engine::newImage(&view(), "images/puzzles/trap_floor/obj_handle.png", handleX[i], heights_[i]);
            handle->name = "handle" + std::to_string(i + 1);
            auto strip = engine::newRect(&view(), stripX[i], 380, 150, 360);
            strip->name = "handleStrip" + std::to_string(i + 1);
            strip->alpha = 0;
            strip->isHitTestable = true;
            sliders_[i].build(*this,
                              {.vertical = true,
                               .notches = kNotches,
                               .bandStarts = {253, 283, 342, 400, 458},
                               .trackEnd = 486,
                               .snapTime = 25},
                              handle, strip, heights_[i], [this, i](double notch) { released(i, notch); });
        }
        if (backButton) backButton->toFront();
    }

private:
    static constexpr double kSolution[4] = {253, 429, 312, 370};
    NotchedSlider sliders_[4];
    std::vector<double> heights_;

    void released(int i, double notch) {
        heights_[i] = notch;
        saveLayout(json(heights_));
        for (int k = 0; k < 4; ++k)
            if (heights_[k] != kSolution[k]) return;
        solve();
    }
};

WH_REGISTER_SCENE(SceneTrapDoorPuzzle, "scene_trap_door_puzzle");
WH_LAYOUT_CHECK("puzzleTrapFloorHandles", [](const json& v) { return isListOf(v, 4, kNotches); });

}  // namespace wh
