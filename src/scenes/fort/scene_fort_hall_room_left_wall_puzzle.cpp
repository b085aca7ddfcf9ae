// The stepped recess in the crank room's wall. The metal dial fits it and is
// turned by dragging; let go at 180, then 270, then 90 degrees it snaps there
// and sinks a step deeper, and let go upright after that it sinks a last
// time, a door slides over it and the game returns to the room.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/puzzle_mechanics.h"

#include <cmath>

namespace wh {

using engine::scheduler;

namespace {

// A table of depths drives the dial. Letting go saves the angle and looks for the step that is
// open; if the angle fits, the dial snaps, shrinks and the step's flag is stored, and with the
// third flag set an upright release ends the puzzle. Flags and angle are both saved, so
// beforeShow() can rebuild the depth on a later visit. The touch circle's isVisible follows
// whether the dial may be turned, and is off during the scripted movements.
struct Step {
    const char* needs;   // the step before it ("" for the first)
    const char* flag;
    // The angle in degrees is both the centre of the accepted range and the value snapped to and
    // saved. The scale is the dial's size once it has sunk, so a smaller number looks deeper.
    double angle, scale;
};
// Keep the rows in playing order: beforeShow() takes the scale of the last row whose flag is set,
// and released() reads the third row as the sign that the upright position now counts.
const Step kSteps[] = {
    {"", "fortHallRoomLeftWallPuzzleSlot1", 180, 0.82},
    {"fortHallRoomLeftWallPuzzleSlot1", "fortHallRoomLeftWallPuzzleSlot2", 270, 0.7},
    {"fortHallRoomLeftWallPuzzleSlot2", "fortHallRoomLeftWallPuzzleSlot3", 90, 0.57},
};

}  // namespace

class SceneFortHallRoomLeftWallPuzzle : public PuzzleScene {
public:
    SceneFortHallRoomLeftWallPuzzle() : PuzzleScene("scene_fort_hall_room_left_wall_puzzle") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "step4", .path = "images/puzzles/fort_hall_room_left_wall/4.png", .x = 511, .y = 385},
                {.name = "step3", .path = "images/puzzles/fort_hall_room_left_wall/3.png", .x = 509, .y = 384},
                {.name = "step2", .path = "images/puzzles/fort_hall_room_left_wall/2.png", .x = 512, .y = 384},
                {.name = "step1", .path = "images/puzzles/fort_hall_room_left_wall/1.png", .x = 512, .y = 384},
                {.name = "dial", .path = "images/puzzles/fort_hall_room_left_wall/dial.png", .x = 512, .y = 384,
                 .shownIf = kPlaced},
                {.name = "door", .path = "images/puzzles/fort_hall_room_left_wall/door.png", .x = 72, .y = 384},
                {.name = "front", .path = "images/puzzles/fort_hall_room_left_wall/front.png", .x = 512, .y = 384},
            },
            .hotspots = {
                {.name = "socket", .area = {512, 384, 400, 400}, .offIf = kPlaced,
                 .use = ItemUse{.flag = kPlaced,
                                .expects = "metal_dial",
                                .sound = "placeObject7",
                                .factor = 0.5,
                                .spotsOff = {"socket"},
                                .afterUse = [this] { dialFitted(); },
                                .describe = "somethingIsMissing"}},
            },
        };
    }

    PuzzleDef puzzle() override {
        return {.layoutKey = kKey,
                .solvedFlag = "fortHallRoomLeftWallPuzzleSolved",
                .solveSound = "pinIn",
                .pause = 3500,
                .returnFade = 400};
    }

    void onCreate(const Params&) override {
        auto dial = picture("dial");
        dial->rotation = settings.getNumber(kKey, 0);
        // The circle is the touch area, not something to see, hence alpha 0 with isHitTestable
        // set. It starts switched off because the dial may not be fitted yet; beforeShow() or
        // dialFitted() switches it on.
        circle_ = engine::newCircle(&view(), 512, 384, 200);
        circle_->name = "turningCircle";
        circle_->alpha = 0;
        circle_->isHitTestable = true;
        circle_->isVisible = false;
        dial_.build(*this, {.touched = circle_,
                            .turned = dial,
                            .centre = {512, 384},
                            .tickSound = "tick3",
                            .tickFactor = 0.3,
                            .turnsWhenSolved = true,  // resumed after the solve: it turns, and nothing follows
                            .onMove = [this](double angle) { moved(angle); },
                            .onRelease = [this](double angle) { released(angle); }});
        if (backButton) backButton->toFront();
    }

    void beforeShow(const Params&) override {
        // dialFitted() and stepDown() lift the busy state only when a tween completes, so a new
        // show starts by clearing it.
        setBusy(false);
        circle_->isVisible = steps.isSet(kPlaced);
        double scale = 1;
        // Later rows overwrite earlier ones: with the first two flags set the scale becomes 0.82,
        // then 0.7. With none set it stays 1.
        for (const Step& s : kSteps)
            if (steps.isSet(s.flag)) scale = s.scale;
        auto dial = picture("dial");
        dial->xScale = dial->yScale = scale;
        // moved() measures against this value, so it must start at the restored rotation.
        lastAngle_ = dial->rotation;
    }

private:
    static constexpr const char* kKey = "fortHallRoomLeftWall";
    static constexpr const char* kPlaced = "fortHallRoomLeftMetalDialPlaced";
    std::shared_ptr<engine::CircleShape> circle_;
    Dial dial_;
    double lastAngle_ = 0;

    void saveAngle(double a) { saveLayout(a); }

    // A step that carried the dial across 0 or 360 is saved at once.
    void moved(double angle) {
        // Angles wrap, so a crossing shows up as a large jump: from 358 to 2 the difference is
        // 356. Going from 40 to 45 gives 5, and that waits for the release to be saved.
        if (std::abs(angle - lastAngle_) > 180) saveAngle(angle);
        lastAngle_ = angle;
    }

    // Runs after the dial is used on the socket. It shows the dial and rocks it by 2 degrees and
    // back, 400 ms in all; turning is enabled only at the end, so a drag cannot compete with the
    // tweens.
    void dialFitted() {
        auto dial = picture("dial");
        dial->alpha = 1;
        setBusy(true);
        scheduler().to(dial, {.rotation = 2.0}, {.time = 200, .onComplete = [this, dial] {
            scheduler().to(dial, {.rotation = 0.0}, {.time = 200, .onComplete = [this] {
                setBusy(false);
                circle_->isVisible = true;
            }});
        }});
    }

    void released(double angle) {
        saveAngle(angle);
        lastAngle_ = angle;
        // Once solved, a release still saves the angle but can trigger nothing more.
        if (solved()) return;
        for (const Step& s : kSteps) {
            // A step is open when its own flag is unset and the one before it is set, so 270 does
            // nothing until 180 has been done.
            bool open = !steps.isSet(s.flag) && (!*s.needs || steps.isSet(s.needs));
            // Both limits are exclusive: for 180, a release at 178 snaps, while exactly 177 or 183
            // does not.
            if (open && angle > s.angle - 3 && angle < s.angle + 3) {
                stepDown(s);
                return;
            }
        }
        // Upright lies on both sides of the wrap, so 358 and 2 both count, which needs two tests
        // joined by "or".
        if (steps.isSet(kSteps[2].flag) && (angle > 357 || angle < 3)) finish();
    }

    void stepDown(const Step& s) {
        setBusy(true);
        circle_->isVisible = false;
        // Replaces the angle released() has just saved, say 178, with the exact 180, so a later
        // visit draws the dial where it snapped.
        saveAngle(s.angle);
        core.playSoundFX("pinIn");
        // The flag is stored before the tween starts, so the progress does not depend on the
        // animation finishing.
        steps.set(s.flag);
        saveSteps();
        auto dial = picture("dial");
        scheduler().to(dial, {.xScale = s.scale, .yScale = s.scale, .rotation = s.angle}, {.time = 300, .onComplete = [this] {
            setBusy(false);
            circle_->isVisible = true;
        }});
        lastAngle_ = s.angle;
    }

    void finish() {
        circle_->isVisible = false;
        saveAngle(0);
        auto dial = picture("dial");
        // Set directly, not tweened: from 358, a tween to 0 would swing the dial nearly a full
        // turn backwards.
        dial->rotation = 0;
        solve();
        scheduler().to(dial, {.xScale = 0.55, .yScale = 0.55}, {.time = 300});
        // The door starts at 900 ms and needs 2000, so it is shut at 2900, ahead of the last sound
        // at 3500. That figure equals the pause in puzzle(); change them together.
        after(900, [this] {
            core.playSoundFX("slideObject1");
            scheduler().to(picture("door"), {.x = 512.0}, {.time = 2000});
        });
        after(3500, [] { core.playSoundFX("unlock2"); });
    }
};

WH_REGISTER_SCENE(SceneFortHallRoomLeftWallPuzzle, "scene_fort_hall_room_left_wall_puzzle");
WH_LAYOUT_CHECK("fortHallRoomLeftWall", isAngle);

}  // namespace wh
