// The water machine's four horizontal sliders: each handle follows the
// finger and, let go, snaps to one of five notches. Set as the parchment
// shows, the machine is solved and the game returns to the room, which drains.
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

namespace {
const std::vector<double> kNotches = {312, 412, 512, 612, 712};
}  // namespace

class SceneFortHallRoomRightMachinePuzzle : public PuzzleScene {
public:
    SceneFortHallRoomRightMachinePuzzle() : PuzzleScene("scene_fort_hall_room_right_machine_puzzle") {}

    SceneDef define() override { return {}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = kKey,
                .solvedFlag = "fortHallRoomRightMachinePuzzleSolved",
                .solveSound = "unlock2",
                .pause = 600,
                .returnFade = 400,
                .cardUsed = "clue_fort_hall_room_2_machine_parchment"};
    }

    void onCreate(const Params&) override {
        auto saved = settings.getNumbers(kKey, 4);
        for (int i = 0; i < 4; ++i) {
            auto handle = engine::newImage(&view(), "images/puzzles/fort_hall_room_right_machine/" + std::to_string(i + 1) + ".png",
                                           saved[i], kY[i]);
            handle->name = "handle" + std::to_string(i + 1);
            sliders_[i].build(*this,
                              {.vertical = false,
                               .notches = kNotches,
                               .bandStarts = {312, 363, 463, 563, 663},
                               .trackEnd = 712,
                               .clampToTrack = true,
                               .snapOnRelease = true},
                              handle, nullptr, saved[i], [this](double) { released(); });
        }
        engine::newImage(&view(), "images/puzzles/fort_hall_room_right_machine/front.png", 512, 384);
        if (backButton) backButton->toFront();
    }

private:
    static constexpr const char* kKey = "fortHallRoomRightMachine";
    static constexpr double kY[4] = {216, 324, 444, 552};
    NotchedSlider sliders_[4];

    void released() {
        json layout = json::array();
        for (auto& s : sliders_) layout.push_back(s.position());
        saveLayout(layout);
        if (layout == json::array({612, 412, 412, 312})) solve();
    }
};

WH_REGISTER_SCENE(SceneFortHallRoomRightMachinePuzzle, "scene_fort_hall_room_right_machine_puzzle");
// Each handle at one of its notches.
WH_LAYOUT_CHECK("fortHallRoomRightMachine", [](const json& v) { return isListOf(v, 4, kNotches); });

}  // namespace wh
