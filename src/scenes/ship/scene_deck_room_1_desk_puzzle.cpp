// The lock of the deck room's roll-top desk: three number wheels, each turned
// a digit at a time by the buttons above and below it. The code on the
// joined carved board, 6, 9, 7, opens the desk.
#include "config.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

// Three digits in digits_ drive everything on screen. Before each showing they are read from the
// settings, and the strips and disabled-button pictures are set to match. Each accepted press then
// slides one strip, updates the button pictures, stores and saves the new digit, and compares all
// three with the code, calling solve() on a match.
class SceneDeckRoom1DeskPuzzle : public PuzzleScene {
public:
    SceneDeckRoom1DeskPuzzle() : PuzzleScene("scene_deck_room_1_desk_puzzle") {}

    SceneDef define() override {
        SceneDef d{
            .pictures = {{.name = "middle", .path = kFolder + "middle.jpg", .x = 512, .y = 399}},
        };
        for (int w = 1; w <= 3; ++w) {
            std::string n = std::to_string(w);
            // Each handler captures w by value, so it keeps its own wheel number after the loop
            // ends. That number counts from 1, and press() turns it into an array index.
            d.hotspots.push_back({.name = "up" + n, .area = {kButtonX[w - 1], 300, 60, 60}, .onTap = [this, w] { press(w, +1); }});
            d.hotspots.push_back({.name = "down" + n, .area = {kButtonX[w - 1], 500, 60, 60}, .onTap = [this, w] { press(w, -1); }});
        }
        return d;
    }

    PuzzleDef puzzle() override {
        // savedDigits() and the layout check use this same key, so a change here must be made in
        // all three places.
        return {.layoutKey = "deckRoomDeskPuzzle",
                .solvedFlag = "deckRoom1DeskPuzzleCompleted",
                .solveSound = "unlock1",
                .solveSoundDelay = 300,
                .pause = 600,
                .returnFade = 650,
                .returnParam = "showOpenDesk",
                .cardUsed = "clue_board_both"};
    }

    void onCreate(const Params&) override {
        // Drawn over the lock face: the strips, the masks above and below the
        // windows, the windows' shadows and the disabled buttons.
        auto layer = newLayer();
        // Digit 0 is only a starting position here; beforeShow() moves each strip to its saved
        // digit.
        for (int w = 0; w < 3; ++w) {
            strips_[w] = engine::newImage(layer.get(), kFolder + "numbers.jpg", kStripX[w], stripY(0));
            strips_[w]->name = "strip" + std::to_string(w + 1);
        }
        engine::newImage(layer.get(), kFolder + "top.jpg", centerX, 178);
        engine::newImage(layer.get(), kFolder + "bottom.jpg", centerX, 605);
        for (int w = 0; w < 3; ++w) engine::newImage(layer.get(), kFolder + "number_shadow.png", kStripX[w], 399);
        for (int w = 0; w < 3; ++w) {
            std::string n = std::to_string(w + 1);
            upDisabled_[w] = engine::newImage(layer.get(), kFolder + "btn_" + n + "_up_disabled.jpg", kDisabledX[w], 301);
            upDisabled_[w]->name = "upDisabled" + n;
            downDisabled_[w] = engine::newImage(layer.get(), kFolder + "btn_" + n + "_down_disabled.jpg", kDisabledX[w], 497);
            downDisabled_[w]->name = "downDisabled" + n;
        }
    }

    void beforeShow(const Params&) override {
        digits_ = savedDigits();
        for (int w = 0; w < 3; ++w) {
            strips_[w]->y = stripY(digits_[w]);
            upDisabled_[w]->alpha = digits_[w] == 9 ? 1 : 0;
            downDisabled_[w]->alpha = digits_[w] == 0 ? 1 : 0;
        }
    }

private:
    inline static const std::string kFolder = "images/puzzles/deck_room_1_desk/";
    static constexpr double kButtonX[3] = {315, 513, 711};
    static constexpr double kStripX[3] = {315, 512, 710};
    static constexpr double kDisabledX[3] = {314, 512, 710};
    static constexpr int kCode[3] = {6, 9, 7};
    std::shared_ptr<engine::Image> strips_[3], upDisabled_[3], downDisabled_[3];
    std::vector<int> digits_ = {0, 0, 0};

    // Digits lie 86 apart and a higher digit moves the strip up: 0 puts its centre at 786, 6 at
    // 270 and 9 at 12.
    static double stripY(int digit) { return 786 - 86.0 * digit; }

    static std::vector<int> savedDigits() {
        std::vector<int> out;
        for (double d : settings.getNumbers("deckRoomDeskPuzzle", 3)) out.push_back(static_cast<int>(d));
        return out;
    }

    void press(int wheel, int step) {
        if (!acceptsMoves()) return;
        int i = wheel - 1;
        int n = digits_[i] + step;
        if (n < 0 || n > 9) return;  // the wheels stop at 0 and 9
        core.playSoundFX("deckRoomPuzzleButton", 0, 0.5);
        // A quick second press may find the strip still sliding. Dropping that tween keeps two
        // from pulling at y, and the absolute target prevents drift: pressing up twice from 4 ends
        // at 270, the place of 6.
        engine::scheduler().cancelTweensOf(strips_[i].get());
        engine::scheduler().to(strips_[i], {.y = stripY(n)}, {.time = 300});
        // A step can only reach the end it moves towards or leave the opposite one, so one picture
        // changes: 8 to 9 covers the up button, 0 to 1 uncovers the down button.
        if (step > 0) {
            if (n == 9) upDisabled_[i]->alpha = 1;
            else downDisabled_[i]->alpha = 0;
        } else {
            if (n == 0) downDisabled_[i]->alpha = 1;
            else upDisabled_[i]->alpha = 0;
        }
        // Stored at once, not when the slide ends, so the next press, the save and the code test
        // all see the new digit.
        digits_[i] = n;
        saveLayout(json(digits_));
        if (digits_[0] == kCode[0] && digits_[1] == kCode[1] && digits_[2] == kCode[2]) solve();
    }
};

WH_REGISTER_SCENE(SceneDeckRoom1DeskPuzzle, "scene_deck_room_1_desk_puzzle");
// Three digits from 0 to 9; anything else reads as the start, 0, 0, 0
// (written only at the next press).
WH_LAYOUT_CHECK("deckRoomDeskPuzzle", [](const json& v) { return isListOf(v, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}); });

}  // namespace wh
