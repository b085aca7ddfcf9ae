// The lock of the temple's double door, close by. First the gold mallet is
// laid on the striking pad and struck three times; the third strike opens
// the door plate over nine pins. Then the pins slide in their rows, none
// passing another, until they stand as the sun altar's wall shows; the plate
// closes over them and the scene returns to the temple top.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_mechanics.h"

#include <array>

namespace wh {

using engine::Easing;
using engine::scheduler;

class SceneIslandTempleTopDoorPuzzle : public PuzzleScene {
public:
    SceneIslandTempleTopDoorPuzzle() : PuzzleScene("scene_island_temple_top_door_puzzle") {}

    // Each pin in or out, at its column's two places.
    static bool validPins(const json& v) {
        if (!isNumberList(v, 9)) return false;
        for (size_t i = 0; i < 9; ++i)
            if (!isOneOf(v[i], {kIn[i % 3], kOut[i % 3]})) return false;
        return true;
    }

    SceneDef define() override {
        return {
            .hotspots = {{.name = "taPad", .area = {512, 384, 500, 400}, .offIf = "islandTempleTopDoorPuzzle1Solved",
                          .onTap = [this] { pad(); }}},
        };
    }

    PuzzleDef puzzle() override {
        return {.layoutKey = kKey, .solvedFlag = "islandTempleTopDoorPuzzle2Solved"};
    }

    void onCreate(const Params&) override {
        const std::string dir = "images/puzzles/island_temple_top_door/";
        bool open = steps.isSet("islandTempleTopDoorPuzzle1Solved");
        auto x = settings.getNumbers(kKey, 9);
        for (int i = 0; i < 9; ++i) {
            pins_[i] = engine::newImage(&view(), dir + std::to_string(i / 3 + 1) + ".png", x[static_cast<size_t>(i)], kRowY[i / 3]);
            pins_[i]->name = "pin" + std::to_string(i + 1);
            pins_[i]->alpha = open ? 1 : 0;
            listTouchTarget(pins_[i]);
            pins_[i]->addTouchListener([this, i](const engine::TouchEvent& e) {
                if (e.began() && shown()) tapPin(i);
                return true;
            });
        }
        plate_ = engine::newGroup(&view());
        plate_->name = "doorPlate";
        plate_->isVisible = !open;
        engine::newImage(plate_.get(), dir + "door.png", 512, 384);
        dial_ = engine::newImage(plate_.get(), dir + "dial.png", 512, 384);
        dial_->xScale = dial_->yScale = steps.isSet("islandTempleTopDoorPuzzle1Tap2") ? 0.85
                                        : steps.isSet("islandTempleTopDoorPuzzle1Tap1") ? 0.7
                                                                                          : 0.5;
        padPicture_ = engine::newImage(plate_.get(), dir + "pad.png", kPadX, 384);
        engine::newImage(&view(), dir + "front.png", 512, 384);
        mallet_ = engine::newImage(&view(), dir + "mallet.png", 550, 700);
        mallet_->name = "mallet";
        mallet_->anchorX = 0;
        mallet_->anchorY = 1;
        mallet_->alpha = steps.isSet("islandTempleTopDoorMalletPlaced") && !open ? 1 : 0;
        spot("taPad")->toFront();
        if (backButton) backButton->toFront();
    }

    void onShown(const Params&) override {
        // The last pin's slide ended after the player had left: solved as it stands.
        if (steps.isSet("islandTempleTopDoorPuzzle1Solved") && !solved() && solvedPins()) closeAndReturn();
    }

private:
    static constexpr const char* kKey = "islandTempleTopDoor";
    static constexpr double kRowY[3] = {285, 384, 485};
    static constexpr double kIn[3] = {310, 400, 490}, kOut[3] = {531, 621, 711};
    static constexpr double kPadX = 512;
    // The pin lock outlasts the visit: a move closes it, its end opens it
    // again, also when the player has left meanwhile.
    std::shared_ptr<bool> pinLockOpen_ = std::make_shared<bool>(true);
    std::array<std::shared_ptr<engine::Image>, 9> pins_;
    std::shared_ptr<engine::Group> plate_;
    std::shared_ptr<engine::Image> dial_, padPicture_, mallet_;

    void pad() {
        if (!steps.isSet("islandTempleTopDoorMalletPlaced")) {
            if (currentSelectedItem == "gold_mallet") {
                inventory.removeItemFromInventory("gold_mallet");
                steps.set("islandTempleTopDoorMalletPlaced");
                saveSteps();
                core.playSoundFX("bowSail", 0, 0.5);
                scheduler().to(mallet_, {.alpha = 1.0}, {.time = 200});
            } else if (!currentSelectedItem.empty()) {
                message.wrongItem();
            } else {
                message.show(core.getLangText("interestingPattern"));
                if (padPicture_->x == kPadX) {
                    core.playSoundFX("chime1", 0, 2);
                    shakePad();
                }
            }
            return;
        }
        if (!steps.isSet("islandTempleTopDoorPuzzle1Tap1")) strike(1);
        else if (!steps.isSet("islandTempleTopDoorPuzzle1Tap2")) strike(2);
        else if (!steps.isSet("islandTempleTopDoorPuzzle1Solved")) strike(3);
    }

    void shakePad() {
        scheduler().cancelTweensOf(padPicture_.get());
        auto p = padPicture_;
        scheduler().to(p, {.x = kPadX - 2}, {.time = 100, .onComplete = [p] {
            scheduler().to(p, {.x = kPadX + 2}, {.time = 200, .onComplete = [p] {
                scheduler().to(p, {.x = kPadX}, {.time = 100});
            }});
        }});
    }

    // A strike of the mallet: its flag saved at the tap; the overlay, the
    // back button and the pad off until the mallet is back.
    void strike(int n) {
        static const char* flags[] = {"islandTempleTopDoorPuzzle1Tap1", "islandTempleTopDoorPuzzle1Tap2",
                                      "islandTempleTopDoorPuzzle1Solved"};
        steps.set(flags[n - 1]);
        saveSteps();
        hud.hideUntouchable();
        if (backButton) backButton->isVisible = false;
        setSpot("taPad", false);
        after(600, [this, n] {
            scheduler().to(mallet_, {.rotation = 30.0}, {.time = 800, .easing = Easing::OutQuart, .onComplete = [this, n] {
                scheduler().to(mallet_, {.x = 530.0, .rotation = -10.0}, {.time = 200, .easing = Easing::InQuart,
                                                                         .onComplete = [this, n] { blow(n); }});
            }});
        });
    }

    void blow(int n) {
        static const char* chimes[] = {"chime2", "chime3", "chime4"};
        static const double scales[] = {0.7, 0.85, 1};
        core.playSoundFX(chimes[n - 1], 0, 2);
        shakePad();
        core.playSoundFX("pinIn", 0, 0.2);
        scheduler().to(dial_, {.xScale = scales[n - 1], .yScale = scales[n - 1]}, {.time = 150, .easing = Easing::InExpo});
        if (n == 3) scheduler().to(mallet_, {.alpha = 0.0}, {.time = 400});
        scheduler().to(mallet_, {.x = 550.0, .rotation = 0.0}, {.time = 400, .easing = Easing::OutBack,
                                                               .onComplete = [this, n] { malletBack(n); }});
    }

    void malletBack(int n) {
        hud.show();
        if (backButton) backButton->isVisible = true;
        if (n < 3) {
            setSpot("taPad", true);
            return;
        }
        for (auto& p : pins_) p->alpha = 1;
        core.playSoundFX("unlock1");
        after(500, [this] {
            core.playSoundFX("slideObject1");
            scheduler().to(plate_, {.x = 530.0}, {.time = 2000});
        });
    }

    // Pins move one at a time and never pass one another: a row goes out
    // from its right end and comes back in from its left.
    void tapPin(int i) {
        if (!*pinLockOpen_ || solved()) return;
        auto x = settings.getNumbers(kKey, 9);
        int row = i / 3, col = i % 3;
        auto at = [&](int c) { return x[static_cast<size_t>(3 * row + c)]; };
        bool in = at(col) == kIn[col];
        bool may = false;
        if (col == 0) may = in ? at(1) == kOut[1] : true;
        if (col == 1) may = in ? at(2) == kOut[2] : at(0) == kIn[0];
        if (col == 2) may = in ? true : at(1) == kIn[1];
        if (!may) return;
        *pinLockOpen_ = false;
        core.playSoundFX("pinOut", 0, 0.5);
        double to = in ? kOut[col] : kIn[col];
        x[static_cast<size_t>(i)] = to;
        saveLayout(json(x));
        scheduler().to(pins_[i], {.x = to}, {.time = 300});
        // The test runs when the slide ends, left or not, so the lock always opens again.
        scheduler().after(300, [lock = pinLockOpen_] {
            if (!solvedPins()) *lock = true;
        });
        after(300, [this] {
            if (solvedPins()) closeAndReturn();
        });
    }

    static bool solvedPins() {
        static const std::array<double, 9> goal{310, 621, 711, 531, 621, 711, 310, 621, 711};
        auto x = settings.getNumbers(kKey, 9);
        for (size_t k = 0; k < 9; ++k)
            if (x[k] != goal[k]) return false;
        return true;
    }

    // The plate closes over the pins before the return to the temple top.
    void closeAndReturn() {
        steps.set("islandTempleTopDoorPuzzle2Solved");
        saveSteps();
        hud.hideAndBlock();
        if (backButton) backButton->isVisible = false;
        core.removeCameraPhoto("island_sun_altar_wall");
        core.playSoundFX("unlock1");
        plate_->isVisible = true;
        plate_->x = 530;
        dial_->isVisible = false;
        after(500, [this] {
            core.playSoundFX("slideObject1");
            scheduler().to(plate_, {.x = 0.0}, {.time = 2000, .onComplete = [] {
                core.fadeOutAudioPuzzle();
                core.playAudioForMusicTypeDelay("island");
                core.fadeToScene("scene_island_temple_top");
            }});
        });
    }
};

WH_REGISTER_SCENE(SceneIslandTempleTopDoorPuzzle, "scene_island_temple_top_door_puzzle");
WH_LAYOUT_CHECK("islandTempleTopDoor", SceneIslandTempleTopDoorPuzzle::validPins);

}  // namespace wh
