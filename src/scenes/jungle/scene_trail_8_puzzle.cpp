// The disc panel of trail 8: four stone discs, each turned a quarter clockwise
// by a tap. North 180, east 90, south 0 and west 90 lift the mask by the
// stream; the stone tablet card from cave 2 shows the way and is used up.
#include "engine/input.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

class SceneTrail8Puzzle : public PuzzleScene {
public:
    SceneTrail8Puzzle() : PuzzleScene("scene_trail_8_puzzle") {}

    SceneDef define() override { return {}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = "puzzleTrail8Discs",
                .solvedFlag = "trail8PuzzleCompleted",
                .solveRumble = true,
                .pause = 1500,
                .returnFade = 400,
                .cardUsed = "clue_stone_tablet"};
    }

    void onCreate(const Params&) override {
        static const Point places[4] = {{502, 246}, {728, 386}, {502, 527}, {278, 386}};  // north, east, south, west
        auto saved = settings.getNumbers("puzzleTrail8Discs", 4);
        discs_.clear();
        for (int i = 0; i < 4; ++i) {
            rotations_[i] = saved[i];
            turning_[i] = false;
            auto disc = engine::newImage(&view(), "images/puzzles/trail_8/disc.png", places[i].x, places[i].y);
            disc->name = "disc" + std::to_string(i + 1);  // discIndex 1 north, 2 east, 3 south, 4 west
            disc->rotation = rotations_[i];
            listTouchTarget(disc);
            disc->addTouchListener([this, i](const engine::TouchEvent& e) {
                if (e.phase == engine::TouchPhase::Began && shown()) turn(i);
                return true;
            });
            discs_.push_back(disc);
        }
        if (backButton) backButton->toFront();
    }

private:
    static constexpr double kSolution[4] = {180, 90, 0, 90};
    std::vector<std::shared_ptr<engine::Image>> discs_;
    double rotations_[4] = {0, 0, 0, 0};
    bool turning_[4] = {false, false, false, false};

    // The board is inert once solved: no turn starts, so the solve cannot run twice.
    void turn(int i) {
        if (!acceptsMoves() || turning_[i]) return;
        turning_[i] = true;
        core.playSoundFX("trail8PuzzleDiscTurn", 0, 0.5);
        double to = rotations_[i] + 90;
        engine::scheduler().to(discs_[i], {.rotation = to}, {.time = 500, .onComplete = [this, i, to] { turned(i, to); }});
    }

    void turned(int i, double rotation) {
        if (rotation >= 360) rotation = 0;
        rotations_[i] = rotation;
        discs_[i]->rotation = rotation;
        turning_[i] = false;
        json layout = json::array();
        for (double r : rotations_) layout.push_back(r);
        saveLayout(layout);
        if (solvedLayout()) solve();
    }

    // Every disc at rest on its place.
    bool solvedLayout() const {
        for (int i = 0; i < 4; ++i)
            if (turning_[i] || rotations_[i] != kSolution[i]) return false;
        return true;
    }
};

WH_REGISTER_SCENE(SceneTrail8Puzzle, "scene_trail_8_puzzle");
// A saved rotation that is no quarter turn would leave its disc unable to turn.
WH_LAYOUT_CHECK("puzzleTrail8Discs", [](const json& v) { return isListOf(v, 4, {0, 90, 180, 270}); });

}  // namespace wh
