// The top of the lifted pedestal: eight stone buttons. The last four presses
// are remembered, across visits; pressed 4, 5, 3, 7 in that order, the
// puzzle is solved and the room lifts the pedestal once more.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

#include <array>

namespace wh {

using engine::scheduler;

namespace {

constexpr Point kButtons[8] = {{366, 238}, {512, 238}, {658, 238}, {366, 384},
                               {658, 384}, {366, 530}, {512, 530}, {658, 530}};

}  // namespace

class SceneFortHallRoomLeftPedestalPuzzle : public PuzzleScene {
public:
    SceneFortHallRoomLeftPedestalPuzzle() : PuzzleScene("scene_fort_hall_room_left_pedestal_puzzle") {}

    SceneDef define() override {
        SceneDef d;
        for (int k = 1; k <= 8; ++k) {
            std::string n = std::to_string(k);
            d.pictures.push_back({.name = "shadow" + n, .path = "images/puzzles/fort_hall_room_left_pedestal/shadow.png",
                                  .x = kButtons[k - 1].x, .y = kButtons[k - 1].y, .hidden = true});
            d.hotspots.push_back({.name = "button" + n, .area = {kButtons[k - 1].x, kButtons[k - 1].y, 116, 116},
                                  .onTap = [this, k] { press(k); }});
        }
        return d;
    }

    PuzzleDef puzzle() override {
        return {.layoutKey = kKey,
                .solvedFlag = "fortHallRoomLeftPedestalPuzzleSolved",
                .solveSound = "unlock2",
                .pause = 600,
                .returnFade = 400,
                .photoUsed = "village_trail_wall"};
    }

    void onCreate(const Params&) override { pressing_.fill(false); }

private:
    static constexpr const char* kKey = "fortHallRoomLeftPedestalSequence";
    std::array<bool, 8> pressing_{};

    // A button answers only while its own shadow is fully gone.
    void press(int k) {
        auto shadow = picture("shadow" + std::to_string(k));
        if (solved() || pressing_[k - 1] || shadow->alpha > 0) return;
        pressing_[k - 1] = true;
        core.playSoundFX("stoneGrindIn");
        scheduler().to(shadow, {.alpha = 1.0}, {.time = 400, .onComplete = [this, k, shadow] {
            scheduler().to(shadow, {.alpha = 0.0}, {.time = 400, .onComplete = [this, k] { pressing_[k - 1] = false; }});
            record(k);
        }});
    }

    void record(int k) {
        json list = settings.layout(kKey);
        while (list.size() >= 4) list.erase(list.begin());
        list.push_back(k);
        saveLayout(list);
        if (solved()) return;
        if (list == json::array({4, 5, 3, 7})) {
            for (int b = 1; b <= 8; ++b) setSpot("button" + std::to_string(b), false);
            solve();
        }
    }
};

WH_REGISTER_SCENE(SceneFortHallRoomLeftPedestalPuzzle, "scene_fort_hall_room_left_pedestal_puzzle");
// The last four presses, each of a button 1 to 8.
WH_LAYOUT_CHECK("fortHallRoomLeftPedestalSequence", [](const json& v) { return isHistory(v, 4, 1, 8); });

}  // namespace wh
