// The socket in the stone head's front. The stone carving is set into it: a
// ring with a disc lying on it, both askew. The ring (carrying the disc) is
// turned until it is released within 3 degrees of upright, where it locks;
// then the disc alone, and when it locks too the head rumbles and the game
// returns to the trail, where the head rises.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/puzzle_mechanics.h"

#include <cmath>

namespace wh {

using engine::scheduler;

// One dial serves two stages. It turns the ring until kLocked is set and the disc from then on,
// and entry() picks the matching place in the saved layout. While a piece is dragged, moved()
// follows its angle; released() saves the angle and, if the piece is upright, locks the ring or
// solves the puzzle. The dial's piece, lastAngle_ and kLocked have to change together, or angles
// are compared or saved for the wrong piece.
class SceneShipTrail3Head1Puzzle : public PuzzleScene {
public:
    SceneShipTrail3Head1Puzzle() : PuzzleScene("scene_ship_trail_3_head_1_puzzle") {}

    SceneDef define() override {
        return {
            .hotspots = {
                {.name = "socket", .area = {512, 384, 0, 0}, .radius = 290, .offIf = kPlaced,
                 .use = ItemUse{.flag = kPlaced,
                                .expects = "stone_carving",
                                .sound = "trail10PuzzleNotch",
                                .factor = 0.3,
                                .spotsOff = {"socket"},
                                .afterUse = [this] { carvingSet(); },
                                .describe = "somethingIsMissing"}},
            },
        };
    }

    PuzzleDef puzzle() override {
        return {.layoutKey = kKey,
                .solvedFlag = "shipTrail3Puzzle1Solved",
                .solveSound = "trail9PuzzleMedallionLock",
                .pause = 900,  // the shadows' 300 ms and the rumble's 600 ms
                .returnFade = 400};
    }

    void onCreate(const Params&) override {
        auto angles = settings.getNumbers(kKey, 2);
        ring_ = engine::newGroup(&view());
        ring_->name = "ring";
        ring_->x = kCentre.x;
        ring_->y = kCentre.y;
        ring_->rotation = angles[0];
        ring_->alpha = 0;
        ringShadow_ = engine::newImage(ring_.get(), "images/puzzles/ship_trail_3_head_1/bottom_shadow.png", 0, 0);
        engine::newImage(ring_.get(), "images/puzzles/ship_trail_3_head_1/bottom_carving.png", 0, 0);
        lockedShadow_ = engine::newImage(ring_.get(), "images/puzzles/ship_trail_3_head_1/bottom_solved_shadow.png", 0, 0);
        lockedShadow_->alpha = 0;
        // The disc is a child of the ring, so it is carried along when the ring turns, and its own
        // rotation counts from the ring's.
        disc_ = engine::newGroup(ring_.get());
        disc_->name = "disc";
        disc_->rotation = angles[1];
        discShadow_ = engine::newImage(disc_.get(), "images/puzzles/ship_trail_3_head_1/top_shadow.png", 0, 0);
        engine::newImage(disc_.get(), "images/puzzles/ship_trail_3_head_1/top_carving.png", 0, 0);
        solvedShadow_ = engine::newImage(&view(), "images/puzzles/ship_trail_3_head_1/solved_shadow.png", kCentre.x, kCentre.y);
        solvedShadow_->alpha = 0;

        // Touches go to this still, unseen circle and not to the pieces. It remains hidden until
        // the carving is in place, so that there is nothing to turn before.
        area_ = engine::newCircle(&view(), kCentre.x, kCentre.y, 260);
        area_->name = "turningArea";
        area_->alpha = 0;
        area_->isHitTestable = true;
        area_->isVisible = false;
        dial_.build(*this, {.touched = area_,
                            .turned = ring_,
                            .centre = kCentre,
                            .tickSound = "tick3",
                            .tickFactor = 0.1,
                            .stopTickOnRelease = true,
                            .onMove = [this](double angle) { moved(angle); },
                            .onRelease = [this](double angle) { released(angle); }});
        if (backButton) backButton->toFront();
    }

    void beforeShow(const Params&) override {
        bool locked = steps.isSet(kLocked);
        if (steps.isSet(kPlaced)) {
            ring_->alpha = 1;
            area_->isVisible = true;
        }
        if (locked) {
            ringShadow_->alpha = 0;
            // Replaces the angle onCreate() took from the layout, which can be up to 3 degrees off
            // for a locked ring.
            ring_->rotation = 0;
            lockedShadow_->alpha = 1;
        }
        // The piece is chosen before its angle is read, so that lastAngle_ starts from the piece
        // the player will turn.
        dial_.setTurned(locked ? disc_ : ring_);
        lastAngle_ = dial_.angle();
    }

private:
    // The key and both flags are also read under the same strings by scene_ship_trail_3, which
    // draws the carving in small.
    static constexpr const char* kKey = "shipTrail3Head1";
    static constexpr const char* kPlaced = "shipTrail3Puzzle1CarvingPlaced";
    static constexpr const char* kLocked = "shipTrail3Puzzle1CarvingBottomLocked";
    static constexpr Point kCentre{512, 384};
    std::shared_ptr<engine::Group> ring_, disc_;
    std::shared_ptr<engine::Image> ringShadow_, lockedShadow_, discShadow_, solvedShadow_;
    std::shared_ptr<engine::CircleShape> area_;
    Dial dial_;
    double lastAngle_ = 0;

    int entry() const { return steps.isSet(kLocked) ? 1 : 0; }

    // The whole list is rebuilt from the settings so that the other piece's angle is kept.
    void saveAngle(double angle) {
        json layout = json::array();
        for (double a : settings.getNumbers(kKey, 2)) layout.push_back(a);
        layout[entry()] = angle;
        saveLayout(layout);
    }

    // A step that carried the piece across upright is saved at once.
    void moved(double angle) {
        // Angles wrap at 360, so a step over upright shows as a large jump: from 358 to 2 the
        // difference is 356 and the angle is saved, while from 20 to 35 it is 15 and nothing is
        // saved until release.
        if (std::abs(angle - lastAngle_) > 180) saveAngle(angle);
        lastAngle_ = angle;
    }

    // A piece rocks a little further and back; the area is dead meanwhile.
    void rock(std::shared_ptr<engine::Group> piece, std::function<void()> then = {}) {
        setBusy(true);
        double r = piece->rotation;
        scheduler().to(piece, {.rotation = r + 1.5}, {.time = 200, .onComplete = [this, piece, r, then] {
            scheduler().to(piece, {.rotation = r}, {.time = 200, .onComplete = [this, then] {
                setBusy(false);
                if (then) then();
            }});
        }});
    }

    // Makes the same two changes as beforeShow() does for a carving placed earlier, then rocks the
    // ring.
    void carvingSet() {
        ring_->alpha = 1;
        area_->isVisible = true;
        rock(ring_);
    }

    // Two ranges are needed because upright lies at the wrap: 358 and 2.5 pass, 356 and 4 do not.
    static bool upright(double a) { return (a >= 357 && a <= 360) || (a >= 0 && a <= 3); }

    void released(double angle) {
        // Has to come before kLocked is set, since entry() would otherwise put the ring's angle in
        // the disc's place.
        saveAngle(angle);
        lastAngle_ = angle;
        if (!upright(angle)) return;
        if (!steps.isSet(kLocked)) {
            steps.set(kLocked);
            saveSteps();
            ring_->rotation = 0;
            // Stays busy through the 300 ms fade; rock() then holds it for another 400 ms and is
            // what clears it.
            setBusy(true);
            core.playSoundFX("trail9PuzzleMedallionLock");
            scheduler().to(ringShadow_, {.alpha = 0.0}, {.time = 300});
            scheduler().to(lockedShadow_, {.alpha = 1.0}, {.time = 300, .onComplete = [this] {
                dial_.setTurned(disc_);
                // Without this the disc's first step would be measured against the ring's last
                // angle; 358 against a disc at 90 would pass for a crossing of upright.
                lastAngle_ = disc_->rotation;
                rock(disc_);
            }});
            return;
        }
        // Hidden first, so that the disc can't be turned away again once it is set upright.
        area_->isVisible = false;
        disc_->rotation = 0;
        solve();
        scheduler().to(discShadow_, {.alpha = 0.0}, {.time = 300});
        scheduler().to(solvedShadow_, {.alpha = 1.0}, {.time = 300, .onComplete = [this] { rumbleShake(); }});
    }
};

WH_REGISTER_SCENE(SceneShipTrail3Head1Puzzle, "scene_ship_trail_3_head_1_puzzle");
// The ring's angle and the disc's.
WH_LAYOUT_CHECK("shipTrail3Head1", [](const json& v) { return isAngleList(v, 2); });

}  // namespace wh
