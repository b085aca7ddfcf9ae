// The hall's right door: four vertical sliders, each snapping to one of five
// notches while it is dragged. Set to the cave wall's pattern, the door
// unlocks and the game returns to the hall, which opens it.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

namespace {
const std::vector<double> kNotches = {244, 314, 384, 453, 523};
}  // namespace

class SceneFortHallDoorRightPuzzle : public PuzzleScene {
public:
    SceneFortHallDoorRightPuzzle() : PuzzleScene("scene_fort_hall_door_right_puzzle") {}

    SceneDef define() override { return {.backdrop = "images/scenes/scene_fort_hall_door_right_puzzle.png"}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = kKey,
                .solvedFlag = "fortHallDoorRightPuzzleSolved",
                .solveSound = "unlock2",
                .pause = 600,
                .returnFade = 400,
                .photoUsed = "waterfall_cave_1_wall"};
    }

    void onCreate(const Params&) override {
        auto saved = settings.getNumbers(kKey, 4);
        for (int i = 0; i < 4; ++i) {
            // The bars lie under the door, seen through its slots.
            auto bar = engine::newImage(nullptr, "images/puzzles/fort_hall_door_right/slider.jpg", kX[i], saved[i]);
            bar->name = "bar" + std::to_string(i + 1);
            view().insertAt(0, bar);
            auto handle = engine::newImage(&view(), "images/puzzles/fort_hall_door_right/handle_" + std::to_string(i + 1) + ".png",
                                           kX[i], saved[i]);
            handle->name = "handle" + std::to_string(i + 1);
            sliders_[i].build(*this,
                              {.notches = kNotches,
                               .bandStarts = {244, 280, 350, 420, 489},
                               .trackEnd = 563,
                               .bandEnds = {279, 349, 419, 488, 563},
                               .snapTime = 50},
                              handle, nullptr, saved[i], [this](double) { released(); },
                              [bar](double notch) {
                                  engine::scheduler().cancelTweensOf(bar.get());
                                  engine::scheduler().to(bar, {.y = notch}, {.time = 50});
                              });
        }
        if (backButton) backButton->toFront();
    }

private:
    static constexpr const char* kKey = "fortHallDoorRight";
    static constexpr double kX[4] = {257, 427, 597, 767};
    NotchedSlider sliders_[4];

    void released() {
        json layout = json::array();
        for (auto& s : sliders_) layout.push_back(s.position());
        saveLayout(layout);
        if (layout == json::array({453, 314, 453, 384})) solve();
    }
};

WH_REGISTER_SCENE(SceneFortHallDoorRightPuzzle, "scene_fort_hall_door_right_puzzle");
// Each slider at one of its notches.
WH_LAYOUT_CHECK("fortHallDoorRight", [](const json& v) { return isListOf(v, 4, kNotches); });

}  // namespace wh
