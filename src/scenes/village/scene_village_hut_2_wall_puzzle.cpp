// The stone door in the wall of village hut 2. Its two plates take the two
// stone discs (or the combined disc); then the door is turned by dragging
// until it stands between 200 and 218 degrees. Solved, it comes out of the
// wall and slides aside in place over the grappling hook.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_mechanics.h"

#include <cmath>

namespace wh {

// Runs the door through three stages held in saved flags: plates missing, ready to turn, and
// solved. Two invisible circles share the door's place, and setCircles lets at most one of them
// answer: placeDisc fills the plates, then nudge hands over to the circle that drives the dial.
// Each release goes through released, which saves the angle and may solve; openInPlace then
// animates the opening. beforeShow rebuilds any of these stages from the flags, so its solved
// picture has to match the end of that animation.
class SceneVillageHut2WallPuzzle : public PuzzleScene {
public:
    SceneVillageHut2WallPuzzle() : PuzzleScene("scene_village_hut_2_wall_puzzle") {}

    SceneDef define() override {
        return {
            .items = {{.item = "grappling", .path = "images/items/item_grappling.jpg", .x = 512, .y = 384,
                       .takenFlag = "itemGrapplingRopeTaken", .revealedBy = "villageHut2WallPuzzleSolved",
                       .takeText = "takeGrappling"}},
            .backButtonX = 65,
            .backButtonXResized = 60,
        };
    }

    // The door opens within this scene through openInPlace, so the puzzle doesn't return by
    // itself, and the grappling hook can be taken here.
    PuzzleDef puzzle() override {
        return {.layoutKey = "villageHut2Wall",
                .solvedFlag = "villageHut2WallPuzzleSolved",
                .returning = false,
                .photoUsed = "island_obelisk_wall"};
    }

    void onCreate(const Params&) override {
        door_ = newLayer();
        door_->name = "doorGroup";
        const std::string dir = "images/puzzles/village_hut_2_wall/";
        auto add = [&](const std::string& file, double x) {
            auto img = engine::newImage(door_.get(), dir + file + ".png", x, 384);
            img->name = file;
            return img;
        };
        arm_ = add("arm", 300);
        shadow_ = add("door_shadow", 512);
        doorPicture_ = add("door", 512);
        add("door_bevel", 512);
        plateRight_ = add("plate_right", 512);
        plateLeft_ = add("plate_left", 512);
        plateFull_ = add("plate_full", 512);
        double angle = settings.getNumber("villageHut2Wall");
        // The full plate lies on the door and must carry the same angle, here as in the dial and
        // in released.
        doorPicture_->rotation = plateFull_->rotation = angle;
        // All four start hidden; beforeShow decides which of them the saved flags bring back.
        shadow_->alpha = plateRight_->alpha = plateLeft_->alpha = plateFull_->alpha = 0;
        placeDoor(kInWall);

        // The two touch circles lie over the door, under the back button.
        plateCircle_ = engine::newCircle(&view(), 512, 384, 230);
        turnCircle_ = engine::newCircle(&view(), 512, 384, 300);
        // At alpha 0 the circles can't be seen, and isHitTestable keeps them open to touches all
        // the same. Switching them on and off is therefore left to isVisible.
        for (auto& c : {turnCircle_, plateCircle_}) {
            c->alpha = 0;
            c->isHitTestable = true;
        }
        plateCircle_->name = "spot:plates";
        turnCircle_->name = "spot:door";
        listTouchTarget(plateCircle_);
        plateCircle_->addTouchListener([this](const engine::TouchEvent& e) {
            // Just the start of a touch places a disc, so one press can't act again as the finger
            // moves or lifts.
            if (!e.began() || !shown()) return false;
            placeDisc();
            return true;
        });
        // The coupled factor 1 turns the full plate exactly as far as the door. The dial does no
        // wrapping of its own, so released gets the summed angle and brings it into range.
        dial_.build(*this, {.touched = turnCircle_,
                            .turned = doorPicture_,
                            .centre = {512, 384},
                            .tickSound = "tick3",
                            .tickFactor = 0.1,
                            .tickChannelFrom = 9,
                            .normaliseEveryMove = false,
                            .normaliseOnRelease = false,
                            .coupled = {{plateFull_, 1}},
                            .onRelease = [this](double a) { released(a); }});
        if (backButton) view().insert(backButton);
    }

    // Uses the pictures and circles made in onCreate, so it must run after it. One plate shows its
    // half, two show the full plate alone.
    void beforeShow(const Params&) override {
        bool left = steps.isSet("villageHut2WallPuzzlePlateLeftPlaced");
        bool right = steps.isSet("villageHut2WallPuzzlePlateRightPlaced");
        plateLeft_->alpha = left && !right ? 1 : 0;
        plateRight_->alpha = right && !left ? 1 : 0;
        plateFull_->alpha = left && right ? 1 : 0;
        // The plates answer until both are filled; the door turns from then until it is solved.
        setCircles(!(left && right), left && right && !solved());
        if (solved()) {
            setCircles(false, false);
            shadow_->alpha = 1;
            placeDoor(kAside);
            arm_->x = 220;
        }
    }

private:
    struct Layout {
        double x, y, scale;
    };
    // Scaled about the group's origin, the door's centre stays at 97 + 512 * 0.81 = 512 and 73 +
    // 384 * 0.81 = 384, which is where the touch circles and the dial are centred.
    static constexpr Layout kInWall{97, 73, 0.81};
    static constexpr Layout kAside{550, 0, 1};
    std::shared_ptr<engine::Group> door_;
    std::shared_ptr<engine::Image> arm_, shadow_, doorPicture_, plateRight_, plateLeft_, plateFull_;
    std::shared_ptr<engine::DisplayObject> plateCircle_, turnCircle_;
    Dial dial_;

    void placeDoor(const Layout& l) {
        door_->x = l.x;
        door_->y = l.y + viewShift();
        door_->xScale = door_->yScale = l.scale;
    }

    void setCircles(bool plates, bool turning) {
        plateCircle_->isVisible = plates;
        turnCircle_->isVisible = turning;
    }

    void placeDisc() {
        static const std::string kLeft = "villageHut2WallPuzzlePlateLeftPlaced";
        static const std::string kRight = "villageHut2WallPuzzlePlateRightPlaced";
        // A copy, so the name still holds when the item is removed below, whatever that does to
        // the selection.
        const std::string held = currentSelectedItem;
        bool both = held == "item_village_hut_2_stone_wall_disc_both";
        bool one = held == "item_village_hut_2_stone_wall_disc_1";
        bool two = held == "item_village_hut_2_stone_wall_disc_2";
        if (!both && !one && !two) {
            if (!held.empty()) message.wrongItem();
            else message.show(core.getLangText("somethingIsMissing"));
            return;
        }
        // Disc 1 fills the left plate, disc 2 the right and the combined disc both. The village
        // trail reads the left flag too: disc 2 joins disc 1 there just while disc 1 is taken and
        // not yet placed.
        if (both || one) steps.set(kLeft);
        if (both || two) steps.set(kRight);
        saveSteps();
        inventory.removeItemFromInventory(held);
        core.playSoundFX("placeObject3");
        // With disc 2 placed first, the right half shows; disc 1 then sets the second flag, and
        // the full plate replaces both halves.
        if (steps.isSet(kLeft) && steps.isSet(kRight)) {
            plateLeft_->alpha = plateRight_->alpha = 0;
            plateFull_->alpha = 1;
            nudge();
        } else {
            (one ? plateLeft_ : plateRight_)->alpha = 1;
        }
    }

    // Both plates full: the door gives a little and is ready to turn once the
    // full plate is back; until then the plates still answer.
    void nudge() {
        auto door = doorPicture_;
        auto plate = plateFull_;
        for (auto& p : {door, plate}) {
            // Both tweens take the same 200 ms, so the plate's end alone switches the circles. If
            // the player has left by then, beforeShow sets them on the next arrival.
            bool last = p == plate;
            engine::scheduler().to(p, {.rotation = 1.5}, {.time = 100, .onComplete = [this, p, last] {
                engine::scheduler().to(p, {.rotation = 0.0}, {.time = 100, .onComplete = [this, last] {
                    if (last && shown()) setCircles(false, true);
                }});
            }});
        }
    }

    void released(double raw) {
        // Into [0, 360): a turn back past 0 counts up from 360, a whole turn is 0.
        double a = std::fmod(raw, 360.0);
        // fmod keeps the sign, so -150 becomes 210 and solves, just as 560 becomes 200 and solves.
        if (a < 0) a += 360;
        // A release at 199.9999999 counts as 200 and isn't lost at the edge of the range.
        a = std::round(a * 1e6) / 1e6;  // the rounding noise of the summed turns
        // Rounding can lift 359.9999999 to 360, which has to be stored as 0.
        if (a >= 360) a = 0;
        doorPicture_->rotation = plateFull_->rotation = a;
        // Saved on each release, solved or not, since hut 2 draws its miniature from this angle.
        saveLayout(a);
        if (a >= 200 && a <= 218) solve();
    }

    void openInPlace() override {
        turnCircle_->isVisible = false;
        core.playSoundFX("unlock1");
        // The solved flag is already saved; the rest runs on if the player leaves.
        auto door = door_;
        auto shadow = shadow_;
        auto arm = arm_;
        double dy = viewShift();
        afterEvenIfLeft(600, [this, door, shadow, arm, dy] {
            revealItem("grappling");
            core.playSoundFX("stoneSlide1");
            engine::scheduler().to(shadow, {.alpha = 1.0}, {.time = 2000});
            // Growing from 0.81 to 1 while x goes to 0 keeps the centre at 512, so the door seems
            // to come straight forward. The slide aside starts once that is done.
            engine::scheduler().to(door, {.x = 0.0, .y = dy, .xScale = 1.0, .yScale = 1.0},
                                   {.time = 1500, .onComplete = [door, arm] {
                core.playSoundFX("stoneSlide6");
                engine::scheduler().to(door, {.x = kAside.x}, {.time = 2000});
                // The delay of 1200 ms and the 800 ms move end together with the door's 2000 ms
                // slide.
                engine::scheduler().to(arm, {.x = 220.0}, {.time = 800, .delay = 1200});
            }});
        });
    }
};

WH_REGISTER_SCENE(SceneVillageHut2WallPuzzle, "scene_village_hut_2_wall_puzzle");
// The door's angle.
WH_LAYOUT_CHECK("villageHut2Wall", isAngle);

}  // namespace wh
