// The machine of the second waterfall cave: a scale with two markers, a
// start/stop button and a gear train that lacks the metal gear. Once the
// gear is fitted, each press alternately starts the machine, sending the
// next marker sweeping to and fro along the scale, and stops it, whereupon
// the marker runs on to the next stop ahead. Marker 1 at 766 and marker 2 at
// 558 solve it, and the cave's door slides aside on the return.
#include "engine/audio.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "scenes/village/cave_machine.h"

#include <cmath>

namespace wh {

namespace {

using engine::scheduler;
namespace cm = caveMachine;

// Runs the marker machine as a cycle of three starts: the first sweeps marker 1, the second sweeps
// marker 2, and the third sends both back to the left end. The button's press() chooses between an
// idle turn, start() and stop() from the gear flag and running_, while stage_ says which marker is
// in play. stop() works out the marker's resting place, saves it at once and only then lets the
// marker run there, testing for the solution on arrival. Tweens chain through their completion
// callbacks, so running_, the busy state and the button's alpha together keep presses from
// overlapping.
constexpr const char* kButton = "button";
// These are close-up x coordinates and are compared exactly in stop(), so they have to equal
// resting places that runOn() can return.
constexpr double kSolvedMarker1 = 766, kSolvedMarker2 = 558;

}  // namespace

class SceneWaterfallCave2MachinePuzzle : public PuzzleScene {
public:
    SceneWaterfallCave2MachinePuzzle() : PuzzleScene("scene_waterfall_cave_2_machine_puzzle") {
        // The machine's stage lasts for the run; a new run takes it from the
        // saved markers.
        auto at = cm::positions();
        // Marker 2 is tested first because it moves only after marker 1 has had its turn. With
        // marker 1 saved at 766 and marker 2 at the left end, the stage is 1 and the next start
        // sweeps marker 2.
        stage_ = at[1] != cm::kLeftEnd ? 2 : at[0] != cm::kLeftEnd ? 1 : 0;
    }

    SceneDef define() override {
        auto at = cm::positions();
        return {
            .pictures = {
                {.name = "gear1", .path = "images/puzzles/waterfall_cave_2_machine/gear_1.png", .x = 560, .y = 290},
                {.name = "gear2", .path = "images/puzzles/waterfall_cave_2_machine/gear_2.png", .x = 662, .y = 268,
                 .shownIf = cm::kGearPlaced},
                {.name = "gearCover", .path = "images/puzzles/waterfall_cave_2_machine/gear_cover.png", .x = 610, .y = 280},
                {.name = "marker1", .path = cm::kMarker1, .x = at[0], .y = cm::kMarkerY},
                {.name = "marker2", .path = cm::kMarker2, .x = at[1], .y = cm::kMarkerY},
                {.name = "markerShadow", .path = cm::kShadow, .x = cm::kShadowX, .y = cm::kMarkerY},
                {.name = kButton, .path = "images/puzzles/waterfall_cave_2_machine/btn_up.jpg", .x = 200, .y = 490},
            },
            .hotspots = {
                {.name = "gearSlot", .area = {610, 280, 260, 200}, .onTap = [this] { gearSlot(); }},
                {.name = kButton, .area = {200, 490, 150, 150}, .onTap = [this] { press(); }},
            },
        };
    }

    PuzzleDef puzzle() override {
        return {.layoutKey = cm::kPositions,
                .solvedFlag = cm::kSolved,
                .solveSound = "unlock1",
                .pause = 600,
                .returnFade = 400,
                .cardUsed = "clue_waterfall_cave_2_machine_brass_object"};
    }

    void onCreate(const Params&) override {
        // The scene object outlives a visit, and a wobble cut off by leaving may not have cleared
        // this flag. Left set, it would block the wobble in gearSlot().
        ownGearMoving_ = false;
        // The value 0 counts as no channel, which is why each use of channel_ is guarded. The
        // machine then works without its gear sound.
        channel_ = engine::audio().findFreeChannel(12);
    }

    void beforeShow(const Params&) override {
        if (solved()) {
            picture(kButton)->alpha = 0;
            setSpot(kButton, false);
        }
    }

    void beforeHide() override {
        // Leaving ends the machine's run; the stage and the saved markers stay.
        for (const char* name : {"gear1", "gear2", "marker1", "marker2"}) scheduler().cancelTweensOf(picture(name).get());
        if (channel_) core.fadeOutAudioChannel(channel_, 500);
        running_ = false;
        // A stop or a reset under way clears the busy state only at its end. Its tweens are
        // cancelled above, so the state is released here or the button could stay dead.
        setBusy(false);
    }

private:
    int stage_ = 0;
    bool running_ = false;
    // The direction of the latest sweep, which stop() hands to runOn() so that the marker runs on
    // ahead instead of turning back.
    bool rightwards_ = true;
    bool ownGearMoving_ = false;
    int channel_ = 0;

    std::shared_ptr<engine::Image> marker(int n) const { return picture(n == 1 ? "marker1" : "marker2"); }
    std::string tag() const { return engine::scenes().visitTag(); }
    // A tween's times, tied to this visit.
    engine::TweenOptions timed(TimeMs time, std::function<void()> done = {}) const {
        return {.time = time, .onComplete = std::move(done), .tag = tag()};
    }
    double soundVolume() const { return settings.getNumber("soundVolume"); }
    // press() uses this as a lock: a flash takes 300 ms out and 300 ms in, so presses within about
    // 600 ms of the last one are ignored.
    bool buttonFullyShown() const { return picture(kButton)->alpha >= 1; }

    void flashButton() {
        auto button = picture(kButton);
        scheduler().cancelTweensOf(button.get());
        scheduler().to(button, {.alpha = 0.0}, timed(300, [this, button] {
            scheduler().to(button, {.alpha = 1.0}, timed(300));
        }));
    }

    // ------------------------------------------------ the gear slot

    void gearSlot() {
        if (steps.isSet(cm::kGearPlaced)) return;
        const std::string& selected = currentSelectedItem;
        if (selected == "metal_gear") {
            steps.set(cm::kGearPlaced);
            saveSteps();
            inventory.removeItemFromInventory("metal_gear");
            auto gear = picture("gear1");
            scheduler().cancelTweensOf(gear.get());
            // Cancelling a tween leaves the gear at whatever angle it had reached, so a wobble or
            // idle turn cut off here must be set back to rest by hand.
            gear->rotation = 0;
            ownGearMoving_ = false;
            core.playSoundFX("placeObject3");
            showPicture("gear2");
            auto button = picture(kButton);
            // An idle turn hides the button and brings it back in the completion callback that was
            // just cancelled. Without this fade the button would stay invisible and press() would
            // refuse every tap.
            if (button->alpha < 1) {
                scheduler().cancelTweensOf(button.get());
                scheduler().to(button, {.alpha = 1.0}, timed(300));
            }
        } else if (!selected.empty()) {
            message.wrongItem();
        } else {
            message.show(core.getLangText("somethingIsMissing"));
            auto gear = picture("gear1");
            // The message comes up on each such tap, but the wobble starts only from rest, so
            // quick taps can't stack tweens on the same gear.
            if (ownGearMoving_ || gear->rotation != 0) return;
            ownGearMoving_ = true;
            core.playSoundFX("placeObject1");
            scheduler().to(gear, {.rotation = 5.0}, timed(150, [this, gear] {
                scheduler().to(gear, {.rotation = 0.0}, timed(150, [this] {
                    ownGearMoving_ = false;
                }));
            }));
        }
    }

    // ------------------------------------------------ the button

    void press() {
        if (busy() || solved() || !buttonFullyShown()) return;
        if (!steps.isSet(cm::kGearPlaced)) {
            idleTurn();
        } else if (running_) {
            stop();
        } else {
            start();
        }
    }

    // Without the metal gear the machine's own gear turns once, alone.
    void idleTurn() {
        auto button = picture(kButton);
        core.playSoundFX("button1");
        scheduler().cancelTweensOf(button.get());
        // The button stays hidden through the whole 2000 ms turn, which also keeps press() from
        // starting a second one.
        scheduler().to(button, {.alpha = 0.0}, timed(300));
        if (channel_) core.playSoundOnChannel("gear5", channel_, soundVolume() * 0.5, 0);
        auto gear = picture("gear1");
        scheduler().cancelTweensOf(gear.get());
        gear->rotation = 0;
        ownGearMoving_ = true;
        scheduler().to(gear, {.rotation = 360.0}, timed(2000, [this, gear, button] {
            gear->rotation = 0;
            ownGearMoving_ = false;
            core.playSoundFX("button1");
            scheduler().to(button, {.alpha = 1.0}, timed(300));
        }));
    }

    // The gears turn on from where they stood, a turn every 2000 ms each,
    // the fitted one the other way.
    void turnGears() {
        // Targets are relative to the current angles, so the gears don't jump: from 90 the own
        // gear goes to 450, then 810. Only the own gear's tween has a callback, and that callback
        // restarts both gears.
        auto own = picture("gear1"), fitted = picture("gear2");
        scheduler().to(fitted, {.rotation = fitted->rotation - 360}, timed(2000));
        scheduler().to(own, {.rotation = own->rotation + 360}, timed(2000, [this] {
            if (running_) turnGears();
        }));
    }

    void stopGears() {
        scheduler().cancelTweensOf(picture("gear1").get());
        scheduler().cancelTweensOf(picture("gear2").get());
    }

    void start() {
        if (channel_) core.playSoundOnChannel("gear5", channel_, soundVolume() * 0.5, -1);
        core.playSoundFX("button1");
        flashButton();
        // This has to be set before sweep() is called, since sweep() returns at once when the
        // machine isn't running.
        running_ = true;
        turnGears();
        // The stage moves on before the sweep begins, so while a marker sweeps stage_ is also its
        // number, and stop() relies on that.
        if (stage_ == 0) {
            stage_ = 1;
            sweep(1);
        } else if (stage_ == 1) {
            stage_ = 2;
            sweep(2);
        } else {
            resetScale();
        }
    }

    // A sweep begins only from an end of the scale, and turns there.
    void sweep(int n) {
        if (!running_) return;
        auto m = marker(n);
        double to;
        // The sweep calls itself when its tween ends, finds the marker at an end and sends it
        // back, so it goes to and fro until running_ is false. Each crossing takes 1000 ms.
        if (m->x <= cm::kLeftEnd) {
            rightwards_ = true;
            to = cm::kRightEnd;
        } else if (m->x >= cm::kRightEnd) {
            rightwards_ = false;
            to = cm::kLeftEnd;
        } else {
            return;
        }
        core.playSoundFX("tick3", 0, 0.2);
        scheduler().to(m, {.x = to}, timed(1000, [this, n] { sweep(n); }));
    }

    void stop() {
        setBusy(true);
        if (channel_) core.fadeOutAudioChannel(channel_, 500);
        core.playSoundFX("button1");
        flashButton();
        running_ = false;
        stopGears();
        int n = stage_;
        auto m = marker(n);
        // The sweep must be cancelled before the position is read, or two tweens would pull the
        // same marker.
        scheduler().cancelTweensOf(m.get());
        double stopAt = cm::runOn(m->x, rightwards_);
        auto at = cm::positions();
        at[static_cast<size_t>(n - 1)] = stopAt;
        // Saved before the marker gets there, so leaving during the short run still keeps the stop
        // that was reached.
        saveLayout(json::array({at[0], at[1]}));
        auto arrive = [this, n] {
            // Only marker 2's arrival can solve the machine, as it is the last to be set. The
            // positions are read back from the saved layout, not from the pictures.
            if (n == 2 && cm::positions()[0] == kSolvedMarker1 && cm::positions()[1] == kSolvedMarker2) {
                solve();
                return;
            }
            setBusy(false);
        };
        // The marker runs on at one unit per millisecond: from 700 to 766 takes 66 ms.
        TimeMs runTime = static_cast<TimeMs>(std::lround(std::abs(stopAt - m->x)));
        // A distance under half a unit rounds to 0, as from 765.7 to 766. The marker is then put
        // in place directly and arrives without a tween.
        if (runTime <= 0) {
            m->x = stopAt;
            arrive();
            return;
        }
        scheduler().to(m, {.x = stopAt}, timed(runTime, arrive));
    }

    // Both markers back to the left end while the machine runs.
    void resetScale() {
        // Busy blocks presses for the 500 ms of the return, and running_ stays true meanwhile so
        // that the gears keep turning. Stage and layout are reset first, so leaving midway still
        // counts as a full reset. Marker 2's callback ends the run for both, as the two tweens
        // last equally long.
        setBusy(true);
        stage_ = 0;
        saveLayout(json::array({cm::kLeftEnd, cm::kLeftEnd}));
        scheduler().to(marker(1), {.x = cm::kLeftEnd}, timed(500));
        scheduler().to(marker(2), {.x = cm::kLeftEnd}, timed(500, [this] {
            setBusy(false);
            if (channel_) core.fadeOutAudioChannel(channel_, 500);
            running_ = false;
            stopGears();
        }));
    }
};

WH_REGISTER_SCENE(SceneWaterfallCave2MachinePuzzle, "scene_waterfall_cave_2_machine_puzzle");
WH_LAYOUT_CHECK(cm::kPositions, cm::validPositions);

}  // namespace wh
