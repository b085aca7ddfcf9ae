// The brass-object panel behind the tower cabinet's doors. The four brass
// objects go from the satchel into any empty slot and are then rearranged:
// a tap selects a placed object, a tap on an empty slot moves it there, a tap
// on another object swaps the two. Object i in slot i for all four raises the
// panel in place, uncovering the lock pick.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_scene.h"

namespace wh {

namespace {
// The x centre of each slot, from left to right. A placed object's x is copied from here, saved,
// and later compared with ==, so a placement has to use exactly these numbers.
constexpr double kSlotX[4] = {340, 455, 570, 685};
}

// The saved layout holds one x for each object, with 0 for one not yet placed, and the class keeps
// no copy of it. A tap that moves something saves the new layout first; afterMove() then reads it
// back and either refreshes the empty slots or solves. selected_ decides whether a tap on a slot
// moves a placed object or tries the item chosen in the satchel.
class SceneFortTowerCabinet2Puzzle : public PuzzleScene {
public:
    SceneFortTowerCabinet2Puzzle() : PuzzleScene("scene_fort_tower_cabinet_2_puzzle") {}

    SceneDef define() override {
        return {
            .items = {{.item = "lock_pick", .path = "images/items/item_lock_pick.jpg", .x = 517, .y = 483,
                       .takenFlag = "itemLockPickTaken", .revealedBy = "fortTowerCabinet2PuzzleSolved",
                       .takeText = "takeLockPick"}},
            .backButtonX = 65,
        };
    }

    // The layout key is the one that layout() reads and the check at the end guards, and the
    // solved flag also reveals the lock pick, so each string has to change in all its places
    // together.
    PuzzleDef puzzle() override {
        return {.layoutKey = "fortTowerCabinet2", .solvedFlag = "fortTowerCabinet2PuzzleSolved", .returning = false};
    }

    void onCreate(const Params&) override {
        selected_ = -1;
        selectedX_ = 0;
        auto& v = view();
        if (device.isWide) {
            // The shrink keeps the middle of the board where it was: the point 512, 384 lands on
            // 512 * 0.8 + 102 = 511.6 and 384 * 0.8 + 77 = 384.2.
            v.xScale = v.yScale = 0.8;
            v.x = 102;
            v.y = 77;
        }
        lockPick_ = itemPicture("lock_pick");
        panel_ = engine::newImage(&v, "images/puzzles/fort_tower_cabinet_2/door.png", 512, 384);
        panel_->name = "panel";
        auto xs = layout();
        for (int i = 0; i < 4; ++i) {
            objects_[i] = engine::newImage(&v, "images/puzzles/fort_tower_cabinet_2/" + std::to_string(i + 1) + ".png", xs[i], 383);
            objects_[i]->name = "object" + std::to_string(i + 1);
            objects_[i]->alpha = 0;
            listTouchTarget(objects_[i]);
            objects_[i]->addTouchListener([this, i](const engine::TouchEvent& e) {
                // An unplaced object has its picture too, at x 0 with alpha 0, and must not claim
                // a tap.
                if (!e.began() || !shown() || objects_[i]->alpha <= 0) return false;
                tapObject(i);
                return true;
            });
        }
        glow_ = engine::newImage(&v, "images/puzzles/fort_tower_cabinet_2/glow.png", 0, 383);
        glow_->name = "glow";
        glow_->alpha = 0;
        for (int s = 0; s < 4; ++s) {
            slots_[s] = engine::newRect(&v, kSlotX[s], 384, 88, 394);
            slots_[s]->name = "slot" + std::to_string(s + 1);
            slots_[s]->alpha = 0;
            // The slots stay at alpha 0 throughout, so they need this to receive taps.
            slots_[s]->isHitTestable = true;
            listTouchTarget(slots_[s]);
            slots_[s]->addTouchListener([this, s](const engine::TouchEvent& e) {
                if (!e.began() || !shown()) return false;
                tapSlot(s);
                return true;
            });
        }
        if (backButton) backButton->toFront();
    }

    void beforeShow(const Params&) override {
        refreshSlots();
        for (int i = 0; i < 4; ++i)
            if (steps.isSet(placedFlag(i))) objects_[i]->alpha = 1;
        if (solved()) {
            for (auto& s : slots_) s->isVisible = false;
            // The end positions of the slide in openInPlace(), set without it: 500 up, from 384 to
            // -116 for the panel and from 383 to -117 for the objects.
            panel_->y = -116;
            for (auto& o : objects_) o->y = -117;
        }
    }

private:
    std::shared_ptr<engine::Image> lockPick_, panel_, glow_;
    std::shared_ptr<engine::Image> objects_[4];
    std::shared_ptr<engine::RectShape> slots_[4];
    int selected_ = -1;      // the selected placed object, or -1
    double selectedX_ = 0;   // where it stood when selected

    static std::string placedFlag(int i) { return "fortTowerCabinet2Object" + std::to_string(i + 1) + "Placed"; }
    static std::vector<double> layout() { return settings.getNumbers("fortTowerCabinet2", 4); }

    // Shows just the slots in which no object stands, since tapSlot() takes its slot to be empty.
    // The 0 of an unplaced object equals no slot's x, so it hides nothing.
    void refreshSlots() {
        auto xs = layout();
        for (int s = 0; s < 4; ++s) {
            bool taken = false;
            for (double x : xs) taken = taken || x == kSlotX[s];
            slots_[s]->isVisible = !taken;
        }
    }

    void store(int i, double x) {
        auto xs = layout();
        xs[i] = x;
        saveLayout(json(xs));
    }

    // A selected object comes before the satchel: while one is selected, the chosen item is not
    // looked at. With object 2 selected, a tap on the third slot saves 570 as the layout's second
    // entry.
    void tapSlot(int s) {
        double x = kSlotX[s];
        if (selected_ >= 0) {
            core.playSoundFX("placeObject3");
            objects_[selected_]->x = x;
            glow_->alpha = 0;
            store(selected_, x);
            selected_ = -1;
            return afterMove();
        }
        const std::string& item = currentSelectedItem;
        for (int i = 0; i < 4; ++i) {
            // Item names count from 1 and objects from 0, so object 0 is the item ending in _1.
            if (item != "fort_tower_cabinet_2_object_" + std::to_string(i + 1)) continue;
            steps.set(placedFlag(i));
            saveSteps();
            inventory.removeItemFromInventory(item);
            store(i, x);
            objects_[i]->x = x;
            objects_[i]->alpha = 1;
            core.playSoundFX("placeObject3");
            return afterMove();
        }
        if (!item.empty()) message.wrongItem();
        else message.show(core.getLangText("somethingIsMissing"));
    }

    void tapObject(int i) {
        if (solved()) return;
        if (selected_ < 0) {
            core.playSoundFX("placeObject4");
            glow_->x = objects_[i]->x;
            glow_->alpha = 1;
            selected_ = i;
            // Stays true for as long as the selection lasts, because each move or swap ends it.
            selectedX_ = objects_[i]->x;
        } else if (selected_ == i) {
            core.playSoundFX("placeObject4");
            selected_ = -1;
            glow_->alpha = 0;
        } else {
            core.playSoundFX("placeObject3");
            int other = selected_;
            // Read before either object moves. With object 1 selected at 455 and object 3 tapped
            // at 340, object 1 goes to 340 and object 3 to 455.
            double tappedX = objects_[i]->x;
            objects_[other]->x = tappedX;
            objects_[i]->x = selectedX_;
            glow_->alpha = 0;
            auto xs = layout();
            xs[other] = tappedX;
            xs[i] = selectedX_;
            // Both entries are saved in one go; saving them singly would for a moment put two
            // objects in the same slot, which the layout check rules out.
            saveLayout(json(xs));
            selected_ = -1;
            afterMove();
        }
    }

    // Must run after the layout is saved, as it judges the saved values and not the pictures. One
    // object out of place, or still at 0, is enough to keep the panel shut.
    void afterMove() {
        auto xs = layout();
        for (int i = 0; i < 4; ++i)
            if (xs[i] != kSlotX[i]) return refreshSlots();
        solve();
    }

    void openInPlace() override {
        core.playSoundFX("unlock1");
        // Shown while the panel still covers it, so that the slide 600 ms later uncovers it.
        lockPick_->alpha = 1;
        for (auto& s : slots_) s->isVisible = false;
        after(600, [this] {
            core.playSoundFX("woodSlide1");
            engine::scheduler().to(panel_, {.y = -116}, {.time = 2000});
            for (auto& o : objects_) engine::scheduler().to(o, {.y = -117}, {.time = 2000});
        });
    }
};

WH_REGISTER_SCENE(SceneFortTowerCabinet2Puzzle, "scene_fort_tower_cabinet_2_puzzle");
// Each object not yet placed (0) or in a slot of its own.
WH_LAYOUT_CHECK("fortTowerCabinet2", [](const json& v) {
    return isListOf(v, 4, {0, kSlotX[0], kSlotX[1], kSlotX[2], kSlotX[3]}) && noTwoAlike(v, 0);
});

}  // namespace wh
