// The cuckoo clock in the hut of the island's third beach. The minute and
// hour hands are dragged round the face; released at twelve and ten past,
// the cuckoo calls four times and the face slides aside, uncovering the
// triangle-shaped key and gold object 6, which are taken here.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/puzzle_mechanics.h"

#include <cmath>
#include <tuple>

namespace wh {

using engine::scheduler;

// The hands' own rotations are the puzzle's state: a Dial turns each image, and testSolved reads
// the angles straight from the images. The same angles are kept in settings under two keys, from
// which the hut draws its small clock.
class SceneIslandBeach3HutClockPuzzle : public PuzzleScene {
public:
    SceneIslandBeach3HutClockPuzzle() : PuzzleScene("scene_island_beach_3_hut_clock_puzzle") {}

    // Both items wait on the solved flag and lie where the clock face covers them until it slides
    // away. The open door and the cuckoo share one point and start hidden; openInPlace and
    // callCuckoo bring them up.
    SceneDef define() override {
        return {
            .pictures = {
                {.name = "doorOpen", .path = kDir + std::string("bird_door_open.jpg"), .x = 480, .y = 194, .hidden = true},
                {.name = "cuckoo", .path = kDir + std::string("bird_down.jpg"), .x = 480, .y = 194, .hidden = true},
            },
            .items = {
                {.item = "island_trail_2_altar_gold_object_6",
                 .path = "images/items/item_island_trail_2_altar_gold_object_6.jpg", .x = 607, .y = 508,
                 .takenFlag = "itemIslandTrail2AltarGoldObject6Taken", .revealedBy = "islandBeach3HutClockPuzzleSolved",
                 .takeText = "takeGoldObject"},
                {.item = "triangle_shaped_key", .path = "images/items/item_triangle_shaped_key.jpg", .x = 441, .y = 548,
                 .takenFlag = "itemTriangleShapedKeyTaken", .revealedBy = "islandBeach3HutClockPuzzleSolved",
                 .takeText = "takeTriangleShapedKey"},
            },
        };
    }

    // No layoutKey is given, because the hands save their own angles in the callbacks built in
    // onCreate. The scene does not return when solved; openInPlace plays the ending here.
    PuzzleDef puzzle() override {
        return {.solvedFlag = "islandBeach3HutClockPuzzleSolved",
                .returning = false,
                .cardUsed = "clue_island_beach_3_hut_clock_metal_object"};
    }

    // The order of creation is the drawing order: face, minute hand, hour hand, then the centre
    // cap over both. A solved clock is built already moved aside.
    void onCreate(const Params&) override {
        clock_ = engine::newGroup(&view());
        clock_->name = "clock";
        clock_->x = solved() ? kAside : 0;
        engine::newImage(clock_.get(), kDir + std::string("face.png"), 512, 448);
        minute_ = engine::newImage(clock_.get(), kDir + std::string("minute.png"), kPivot.x, kPivot.y);
        minute_->name = "minuteHand";
        // The anchor sits 77 percent down the image, so the hand turns about that point, placed on
        // kPivot, and not about its middle.
        minute_->anchorY = 0.77;
        // With nothing saved the hands stand at 90 and 30 degrees, a quarter past and one o'clock.
        // The hut uses the same defaults; change both together or the two clocks will disagree.
        minute_->rotation = settings.getNumber(kMinuteKey, 90);
        hour_ = engine::newImage(clock_.get(), kDir + std::string("hour.png"), kPivot.x, kPivot.y);
        hour_->name = "hourHand";
        hour_->anchorY = 0.72;
        hour_->rotation = settings.getNumber(kHourKey, 30);
        engine::newImage(clock_.get(), kDir + std::string("center.png"), 516, 452);
        for (auto [hand, key, dial] : {std::tuple{minute_, kMinuteKey, &minuteDial_}, std::tuple{hour_, kHourKey, &hourDial_}}) {
            // Held by shared pointer so that the previous angle outlives this loop and persists
            // between calls of onMove. A step from 358 to 3 differs by 355 and counts as a wrap;
            // one from 40 to 45 does not.
            auto last = std::make_shared<double>(hand->rotation);
            dial->build(*this, {.touched = hand,
                                .turned = hand,
                                .centre = kPivot,
                                .tickSound = "tick3",
                                .tickFactor = 0.3,
                                .onMove = [key, last](double angle) {
                                    // A whole turn was taken off: the angle is saved at each wrap.
                                    if (std::abs(angle - *last) > 180) {
                                        settings.set(key, angle);
                                        saveSettings();
                                    }
                                    *last = angle;
                                },
                                .onRelease = [this, key](double angle) {
                                    settings.set(key, angle);
                                    saveSettings();
                                    testSolved();
                                }});
        }
        if (backButton) backButton->toFront();
    }

private:
    static constexpr const char* kDir = "images/puzzles/island_beach_3_hut_clock/";
    static constexpr const char* kMinuteKey = "islandBeach3HutClockMinute";
    static constexpr const char* kHourKey = "islandBeach3HutClockHour";
    static constexpr Point kPivot{516, 450};
    // The hut shifts its copy by 50, from 607 to 657, which is this distance at its scale of 0.15
    // (49.5). Keep the two in step.
    static constexpr double kAside = 330;
    std::shared_ptr<engine::Group> clock_;
    std::shared_ptr<engine::Image> minute_, hour_;
    Dial minuteDial_, hourDial_;

    // Twelve o'clock and ten past, each within 5 degrees, tested on release.
    void testSolved() {
        // Twelve is accepted on either side of the wrap: 357, 362 and -3 all pass. The minute hand
        // moves 6 degrees a minute, so ten past is 60. Hour 357 with minute 58 solves; minute 66
        // does not.
        double h = hour_->rotation, m = minute_->rotation;
        bool hourAtTwelve = (h >= 355 && h <= 365) || (h >= -5 && h <= 5);
        if (hourAtTwelve && m >= 55 && m <= 65) solve();
    }

    // The two chains of timers overlap. The door opens at 300 ms and the calls run from 1100 to
    // about 4700; meanwhile the lock sounds at 3000 and the face slides from 3600 to 5600. The
    // overlay and back button stay away until the slide ends.
    void openInPlace() override {
        hud.hideUntouchable();
        if (backButton) backButton->isVisible = false;
        after(300, [this] {
            core.playSoundFX("woodMove");
            showPicture("doorOpen", 500);
            after(800, [this] {
                core.playSoundFX("cuckcooClock");
                callCuckoo(4);
            });
        });
        after(3000, [this] {
            core.playSoundFX("unlock1");
            after(600, [this] {
                // The items are revealed before the slide starts, so the moving face uncovers
                // them.
                revealItem("island_trail_2_altar_gold_object_6");
                revealItem("triangle_shaped_key");
                core.playSoundFX("woodSlide1");
                scheduler().to(clock_, {.x = kAside}, {.time = 2000, .onComplete = [this] {
                    hud.show();
                    if (backButton) backButton->isVisible = true;
                }});
            });
        });
    }

    // The cuckoo shows `left` more times, each in over 300 ms and out over 600.
    void callCuckoo(int left) {
        if (left == 0) {
            core.playSoundFX("woodMove");
            hidePicture("doorOpen", 500);
            return;
        }
        auto bird = picture("cuckoo");
        // The next call starts from the end of the fade, so calls never overlap; each takes 900
        // ms. At zero the door closes instead.
        scheduler().to(bird, {.alpha = 1.0}, {.time = 300, .onComplete = [this, bird, left] {
            scheduler().to(bird, {.alpha = 0.0}, {.time = 600, .onComplete = [this, left] { callCuckoo(left - 1); }});
        }});
    }
};

WH_REGISTER_SCENE(SceneIslandBeach3HutClockPuzzle, "scene_island_beach_3_hut_clock_puzzle");
WH_LAYOUT_CHECK("islandBeach3HutClockMinute", isAngle);
WH_LAYOUT_CHECK("islandBeach3HutClockHour", isAngle);

}  // namespace wh
