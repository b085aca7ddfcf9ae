// The rack-and-gear puzzle of the tower cabinet. Once the steel gear sits in
// its socket, two handles turning on the plate's centre drive the racks above
// and below it, and the gear between them slides and turns with both. The
// lock opens once the gear has been brought to each of four positions, in any
// order; a position counts as soon as it is reached during a drag.
#include "engine/input.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_scene.h"

#include <cmath>
#include <optional>

namespace wh {

namespace {

// The left handle's notch for a touch's height on the screen; the right
// handle takes the opposite. A touch between two bands picks none.
std::optional<double> leftNotchFor(double y) {
    // The limits are whole numbers, so a height such as 288.5 falls between two bands. dragTo()
    // then leaves the handle where it is until the finger reaches the next band.
    if (y <= 288) return 30;
    if (y >= 289 && y <= 350) return 15;
    if (y >= 351 && y <= 415) return 0;
    if (y >= 416 && y <= 485) return -15;
    if (y >= 486) return -30;
    return std::nullopt;
}

// A pair of handle angles, left and right, that counts as one of the positions to be reached.
struct Target {
    double L, R;
};
// The place in this list gives the number in the saved flag: the first pair sets
// "fortTowerCabinet1PuzzlePosition1". Reordering the pairs would change the meaning of games
// already saved. Exact comparison works because the notches are whole numbers.
constexpr Target kTargets[4] = {{30, 30}, {-30, 30}, {-30, -30}, {0, -15}};

}  // namespace

// The two handle angles are the whole saved layout; the places of the racks and the gear are
// worked out from them. A touch on a handle area starts a drag, dragTo() moves the parts from
// notch to notch and records reached positions at once, and lifting the finger saves the layout
// and tests for the solve. Until the gear is fitted, a touch on a handle goes to locked() instead.
class SceneFortTowerCabinet1Puzzle : public PuzzleScene {
public:
    SceneFortTowerCabinet1Puzzle() : PuzzleScene("scene_fort_tower_cabinet_1_puzzle") {}

    SceneDef define() override { return {.backButtonX = 65}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = "fortTowerCabinet1", .pause = 600, .returnFade = 400, .photoUsed = "fort_top_3_wall"};
    }

    void onCreate(const Params&) override {
        auto& v = view();
        if (device.isWide) {
            // The offsets keep the smaller picture centred: 512 * 0.8 + 102 is 511.6 and 384 * 0.8
            // + 77 is 384.2. The plate's centre thus stays level with the middle band of
            // leftNotchFor(), 351 to 415.
            v.xScale = v.yScale = 0.8;
            v.x = 102;
            v.y = 77;
        }
        auto lr = settings.getNumbers("fortTowerCabinet1", 2);
        const std::string dir = "images/puzzles/fort_tower_cabinet_1/";
        for (int h = 0; h < 2; ++h) {
            handles_[h] = engine::newImage(&v, dir + (h == 0 ? "handle_left.png" : "handle_right.png"), 512, 384);
            handles_[h]->name = h == 0 ? "handleLeft" : "handleRight";
            handles_[h]->anchorX = h == 0 ? 1 : 0;
            handles_[h]->rotation = lr[h];
        }
        engine::newImage(&v, dir + "plate.png", 512, 384);
        socket_ = engine::newImage(&v, dir + "gear_notch.jpg", 512, 384);
        socket_->name = "gearSocket";
        racks_[0] = engine::newImage(&v, dir + "rack_top.png", rackX(0, lr[0]), 299);
        racks_[0]->name = "rackTop";
        racks_[1] = engine::newImage(&v, dir + "rack_bottom.png", rackX(1, lr[1]), 467);
        racks_[1]->name = "rackBottom";
        gear_ = engine::newImage(&v, dir + "gear.png", 512, 384);
        gear_->name = "gear";
        gear_->alpha = 0;
        for (int h = 0; h < 2; ++h) {
            // Strips of the full height, x 120 to 380 and 640 to 900, because a drag goes by the
            // finger's height alone and doesn't need to start on the handle.
            areas_[h] = engine::newRect(&v, h == 0 ? 250 : 770, 384, 260, 768);
            areas_[h]->name = h == 0 ? "leftHandleArea" : "rightHandleArea";
            areas_[h]->alpha = 0;
            areas_[h]->isHitTestable = true;
            listTouchTarget(areas_[h]);
            areas_[h]->addTouchListener([this, h](const engine::TouchEvent& e) { return touchHandle(h, e); });
        }
        auto socketArea = engine::newCircle(&v, 512, 384, 180);
        socketArea->name = "socketArea";
        socketArea->alpha = 0;
        socketArea->isHitTestable = true;
        listTouchTarget(socketArea);
        socketArea->addTouchListener([this](const engine::TouchEvent& e) {
            if (!e.began() || !shown()) return false;
            tapSocket();
            return true;
        });
        if (backButton) backButton->toFront();
        drag_ = {};
    }

    void beforeShow(const Params&) override {
        auto lr = settings.getNumbers("fortTowerCabinet1", 2);
        // A time of 0 puts the gear in place at once. This is done even while it is invisible, so
        // its position fits the saved handles whenever it is shown.
        placeGear(lr[0], lr[1], 0);
        if (steps.isSet("fortTowerCabinet1PuzzleGearPlaced")) {
            socket_->alpha = 0;
            gear_->alpha = 1;
        }
    }

    void beforeHide() override {
        // Leaving during a drag gives the touch focus back and drops the notch not yet saved.
        // Positions already reached keep their flags, as dragTo() saves those straight away.
        if (drag_.active) engine::clearFocus();
        drag_ = {};
    }

private:
    std::shared_ptr<engine::Image> handles_[2], racks_[2], socket_, gear_;
    std::shared_ptr<engine::RectShape> areas_[2];
    // One drag is tracked for both handles. lastNotch counts only once moved is true; until then
    // the handle's notch is the saved one.
    struct Drag {
        bool active = false;
        bool moved = false;
        double lastNotch = 0;
    } drag_;
    bool wiggling_[2] = {false, false};

    // The racks run in opposite directions for the same angle. At 30 the top one is at 612 and the
    // bottom one at 412; at 0 both are at 512.
    static double rackX(int h, double angle) { return h == 0 ? 512 + 10 * angle / 3 : 512 - 10 * angle / 3; }

    void placeGear(double L, double R, TimeMs time) {
        // Opposite angles slide the gear and equal ones turn it: -30 and 30 give x 352 with no
        // turn, 30 and 30 give x 512 turned by 120. The pair 0 and -15 does both, x 552 and a turn
        // of -30.
        double x = 512 + 8 * (L - R) / 3, a = 2 * (L + R);
        if (time <= 0) {
            gear_->x = x;
            gear_->rotation = a;
        } else {
            engine::scheduler().to(gear_, {.x = x, .rotation = a}, {.time = time});
        }
    }

    void tapSocket() {
        if (steps.isSet("fortTowerCabinet1PuzzleGearPlaced")) return;
        if (currentSelectedItem == "steel_gear") {
            steps.set("fortTowerCabinet1PuzzleGearPlaced");
            saveSteps();
            inventory.removeItemFromInventory("steel_gear");
            // The gear goes in at the centre, so handles, racks and saved layout are all brought
            // to 0 with it; otherwise the gear would jump at the first drag.
            saveLayout(json::array({0, 0}));
            for (int h = 0; h < 2; ++h) {
                // A wiggle from locked() may still be running and would go on changing the angle
                // set below.
                engine::scheduler().cancelTweensOf(handles_[h].get());
                handles_[h]->rotation = 0;
                racks_[h]->x = 512;
            }
            core.playSoundFX("trail10PuzzleNotch", 0, 0.5);
            placeGear(0, 0, 0);
            gear_->alpha = 1;
        } else if (!currentSelectedItem.empty()) {
            message.wrongItem();
        } else {
            message.show(core.getLangText("somethingIsMissing"));
        }
    }

    bool touchHandle(int h, const engine::TouchEvent& e) {
        if (!shown()) return false;
        if (e.began()) {
            if (!steps.isSet("fortTowerCabinet1PuzzleGearPlaced")) {
                // No drag is started here, so the later events of this touch end at the test for
                // an active drag.
                locked(h);
                return true;
            }
            // Keeps the finger's later events coming to this handle when it slides off the strip.
            engine::setFocus(areas_[h].get());
            drag_ = {.active = true};
            return true;
        }
        if (!drag_.active) return true;
        if (e.phase == engine::TouchPhase::Moved) {
            dragTo(h, e.y);
            return true;
        }
        // Every phase other than a start or a move ends the drag, a cancelled touch included. The
        // drag's values are copied before the record is cleared.
        engine::clearFocus();
        bool moved = drag_.moved;
        double notch = drag_.lastNotch;
        drag_ = {};
        // A touch that never changed the notch makes no sound, saves nothing and can't trigger the
        // solve.
        if (!moved) return true;
        core.playSoundFX("trail10PuzzleNotch", 0, 0.5);
        json layout = json::array();
        // Starts from the saved pair and replaces the dragged handle's angle alone, so the other
        // handle keeps its own.
        for (double v : settings.getNumbers("fortTowerCabinet1", 2)) layout.push_back(v);
        layout[h] = notch;
        saveLayout(layout);
        solvedTest();
        return true;
    }

    // Before the gear is fitted: the banner, the notch sound and, from rest, a wiggle.
    void locked(int h) {
        message.show(core.getLangText("handleLocked"));
        core.playSoundFX("trail10PuzzleNotch", 0, 0.5);
        // The wiggle ends at 0, so a handle resting at another angle must not start it, or it
        // would lose that angle. The flag keeps quick taps from piling up tweens during its 200
        // ms.
        if (wiggling_[h] || handles_[h]->rotation != 0) return;
        wiggling_[h] = true;
        auto handle = handles_[h];
        engine::scheduler().to(handle, {.rotation = 0.5}, {.time = 100, .onComplete = [this, h, handle] {
            engine::scheduler().to(handle, {.rotation = 0.0}, {.time = 100, .onComplete = [this, h] { wiggling_[h] = false; }});
        }});
    }

    void dragTo(int h, double y) {
        auto left = leftNotchFor(y);
        if (!left) return;
        // The handles mirror each other: a finger at height 300 puts the left one at 15 and the
        // right one at -15.
        double notch = h == 0 ? *left : -*left;
        auto lr = settings.getNumbers("fortTowerCabinet1", 2);
        // The saved angle is out of date once the drag has moved. From a saved 0 to 15 and back,
        // comparing with the saved 0 would ignore the return and leave the handle at 15.
        double current = drag_.moved ? drag_.lastNotch : lr[h];
        if (current == notch) return;
        engine::scheduler().to(handles_[h], {.rotation = notch}, {.time = 25});
        engine::scheduler().to(racks_[h], {.x = rackX(h, notch)}, {.time = 25});
        // The pair as it now stands: the new notch for the dragged handle, the saved one for the
        // other.
        double L = h == 0 ? notch : lr[0], R = h == 1 ? notch : lr[1];
        placeGear(L, R, 25);
        drag_.moved = true;
        drag_.lastNotch = notch;
        // Positions count in passing. With the left handle at 0, dragging the right one from 0 to
        // -30 sets the fourth flag if a move is reported in the band for -15.
        for (int t = 0; t < 4; ++t) {
            if (kTargets[t].L != L || kTargets[t].R != R) continue;
            steps.set("fortTowerCabinet1PuzzlePosition" + std::to_string(t + 1));
            saveSteps();
        }
    }

    void solvedTest() {
        if (!steps.isSet("fortTowerCabinet1PuzzleGearPlaced")) return;
        // Called when the finger lifts, so the lock doesn't open during a drag even if the fourth
        // position has just been reached.
        for (int t = 1; t <= 4; ++t)
            if (!steps.isSet("fortTowerCabinet1PuzzlePosition" + std::to_string(t))) return;
        steps.set("fortTowerCabinet1PuzzleSolved");
        saveSteps();
        // The handles stop taking touches before the solve starts, so the solved layout can't be
        // dragged away.
        for (auto& a : areas_) a->isVisible = false;
        solve();
    }
};

WH_REGISTER_SCENE(SceneFortTowerCabinet1Puzzle, "scene_fort_tower_cabinet_1_puzzle");
// Each handle at one of its notches.
WH_LAYOUT_CHECK("fortTowerCabinet1", [](const json& v) { return isListOf(v, 2, {-30, -15, 0, 15, 30}); });

}  // namespace wh
