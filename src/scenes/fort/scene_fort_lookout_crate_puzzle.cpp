// The crate lock at the lookout: two wheels of four slots side by side, six
// fixed slots on the rim around them, and eight tiles in eight of the
// fourteen slots. A tap slides a tile into the slot it faces when that one is
// free; the buttons turn the wheels a quarter, which changes what their slots
// face. Six tiles on six rim slots open the crate. One motion runs at a time.
#include "config.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_scene.h"
#include "scenes/fort/fort_crate_layout.h"

#include <cmath>

namespace wh {

namespace {

// A slot's point in its own layer: the wheel's for wheel slots, the canvas for the rim.
struct SlotPoint {
    double x, y;
};
SlotPoint slotPoint(int slot) {
    static const SlotPoint wheel[4] = {{0, -84}, {84, 0}, {0, 84}, {-84, 0}};
    static const SlotPoint rim[6] = {{386, 216}, {638, 216}, {806, 384}, {638, 552}, {386, 552}, {218, 384}};
    if (crate::onRim(slot)) return rim[slot - 9];
    return wheel[(slot - 1) % 4];
}
// Where a slide into the slot starts.
SlotPoint slideStart(int slot) {
    static const SlotPoint wheel[4] = {{0, -168}, {168, 0}, {0, 168}, {-168, 0}};
    static const SlotPoint rim[6] = {{386, 300}, {638, 300}, {722, 384}, {638, 472}, {386, 472}, {299, 384}};
    if (crate::onRim(slot)) return rim[slot - 9];
    return wheel[(slot - 1) % 4];
}

// A wheel's angle after a turn, back to 0, 90, 180 or 270.
double settle(double angle) {
    if (angle >= 360) return 0;
    if (angle <= -360) return 0;
    if (angle < 0) return angle + 360;
    return angle;
}

}  // namespace

class SceneFortLookoutCratePuzzle : public PuzzleScene {
public:
    SceneFortLookoutCratePuzzle() : PuzzleScene("scene_fort_lookout_crate_puzzle") {}

    SceneDef define() override { return {}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = "fortLookoutCrate",
                .companionKeys = {"fortLookoutCrateReversed"},
                .solvedFlag = "fortLookoutCratePuzzleSolved",
                .solveSoundDelay = 600,
                .pause = 600,
                .returnFade = 400,
                .hasReset = true};
    }

    void onCreate(const Params&) override {
        auto& v = view();
        auto layout = settings.getNumbers("fortLookoutCrate", 10);
        for (int w = 0; w < 2; ++w) {
            buttons_[w] = engine::newImage(&v, std::string("images/puzzles/fort_lookout_crate/") + (w == 0 ? "btn_left.jpg" : "btn_right.jpg"),
                                           w == 0 ? 244 : 779, 527);
            buttons_[w]->name = w == 0 ? "btnLeft" : "btnRight";
            listTouchTarget(buttons_[w]);
            buttons_[w]->addTouchListener([this, w](const engine::TouchEvent& e) {
                if (!e.began() || !shown()) return false;
                if (!busy()) turnWheel(w);
                return true;
            });
        }
        for (int w = 0; w < 2; ++w) {
            wheels_[w] = engine::newGroup(&v);
            wheels_[w]->name = w == 0 ? "wheelLeft" : "wheelRight";
            wheels_[w]->x = w == 0 ? 386 : 638;
            wheels_[w]->y = 384;
            wheels_[w]->rotation = layout[8 + w];
            engine::newImage(wheels_[w].get(), "images/puzzles/fort_lookout_crate/disk.png", 0, 0);
        }
        rim_ = engine::newGroup(&v);
        rim_->name = "rim";
        for (int t = 0; t < 8; ++t) {
            tiles_[t] = engine::newImage(rim_.get(), "images/puzzles/fort_lookout_crate/" + std::to_string(t + 1) + ".png", 0, 0);
            tiles_[t]->name = "tile" + std::to_string(t + 1);
            // The tiles answer from the moment they are made.
            listTouchTarget(tiles_[t]);
            tiles_[t]->addTouchListener([this, t](const engine::TouchEvent& e) {
                if (!e.began()) return false;
                if (!busy()) moveTile(t);
                return true;
            });
        }
        if (backButton) backButton->toFront();
        if (resetButton) resetButton->toFront();
        placeAll();
    }

    void beforeShow(const Params&) override { placeAll(); }

    // The reset ends a running motion without its end step; the frame has
    // already saved the start layout and cleared the guard.
    void resetBoard() override {
        for (auto& w : wheels_) engine::scheduler().cancelTweensOf(w.get());
        for (auto& t : tiles_) engine::scheduler().cancelTweensOf(t.get());
        for (auto& b : buttons_) b->isVisible = true;
        placeAll();
    }

private:
    std::shared_ptr<engine::Image> buttons_[2];
    std::shared_ptr<engine::Group> wheels_[2], rim_;
    std::shared_ptr<engine::Image> tiles_[8];

    static std::vector<double> layout() { return settings.getNumbers("fortLookoutCrate", 10); }
    static std::vector<double> reversed() { return settings.getNumbers("fortLookoutCrateReversed", 10); }

    engine::Group& layerOf(int slot) {
        if (crate::onLeftWheel(slot)) return *wheels_[0];
        if (crate::onRightWheel(slot)) return *wheels_[1];
        return *rim_;
    }
    static double turnOf(int slot, bool flipped) { return std::fmod(crate::slotTurn(slot) + (flipped ? 180 : 0), 360); }

    // Every tile at once in its saved slot, the wheels at their saved angles.
    void placeAll() {
        auto l = layout();
        auto r = reversed();
        for (int w = 0; w < 2; ++w) wheels_[w]->rotation = l[8 + w];
        for (int t = 0; t < 8; ++t) {
            int slot = static_cast<int>(l[t]);
            auto& tile = tiles_[t];
            layerOf(slot).insert(tile);
            auto p = slotPoint(slot);
            tile->x = p.x;
            tile->y = p.y;
            tile->xScale = tile->yScale = 1;
            tile->rotation = turnOf(slot, r[t] == 1);
        }
    }

    void moveTile(int t) {
        setBusy(true);
        auto l = layout();
        int from = static_cast<int>(l[t]);
        int to = crate::neighbour(from, l[8], l[9]);
        bool blocked = to == 0;
        for (int k = 0; k < 8 && !blocked; ++k) blocked = static_cast<int>(l[k]) == to;
        auto tile = tiles_[t];
        if (blocked) {
            core.playSoundFX("placeObject4");
            engine::scheduler().to(tile, {.xScale = 0.98, .yScale = 0.98}, {.time = 100, .onComplete = [this, tile] {
                engine::scheduler().to(tile, {.xScale = 1.0, .yScale = 1.0}, {.time = 100, .onComplete = [this] { setBusy(false); }});
            }});
            return;
        }
        auto r = reversed();
        if (crate::crossing(from, to)) {
            r[t] = r[t] == 1 ? 0 : 1;
            settings.set("fortLookoutCrateReversed", json(r));
            saveSettings();
        }
        core.playSoundFX("captainsRoomPuzzlePinSlideOut");
        l[t] = to;
        saveLayout(json(l));
        layerOf(to).insert(tile);
        auto start = slideStart(to), end = slotPoint(to);
        tile->x = start.x;
        tile->y = start.y;
        tile->rotation = turnOf(to, r[t] == 1);
        engine::scheduler().to(tile, {.x = end.x, .y = end.y}, {.time = 300, .onComplete = [this] {
            if (crate::solvedLayout(layout())) solve();
            else setBusy(false);
        }});
    }

    // The left wheel turns a quarter anticlockwise, the right one clockwise.
    void turnWheel(int w) {
        setBusy(true);
        buttons_[w]->isVisible = false;
        core.playSoundFX("captainsRoomPuzzlePinSlideIn");
        auto wheel = wheels_[w];
        double to = wheel->rotation + (w == 0 ? -90 : 90);
        engine::scheduler().to(wheel, {.rotation = to}, {.time = 500, .onComplete = [this, w, wheel] {
            double angle = settle(wheel->rotation);
            wheel->rotation = angle;
            auto l = layout();
            l[8 + w] = angle;
            saveLayout(json(l));
            setBusy(false);
            buttons_[w]->isVisible = true;
        }});
    }
};

WH_REGISTER_SCENE(SceneFortLookoutCratePuzzle, "scene_fort_lookout_crate_puzzle");
// The reversed tiles mean nothing without the slots: they go back with them.
WH_LAYOUT_CHECK("fortLookoutCrate", crate::validLayout, {"fortLookoutCrateReversed"});
WH_LAYOUT_CHECK("fortLookoutCrateReversed", crate::validReversed);

}  // namespace wh
