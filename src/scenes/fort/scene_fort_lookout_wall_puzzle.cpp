// The lock in the lookout's wall. The triangle-shaped key is pushed in, turns
// and vanishes; the three doors slide apart and uncover a metal gear, a stone
// tablet and a parchment, taken here in any order. It opens in place.
#include "config.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_scene.h"

namespace wh {

// Answers taps on one invisible rectangle laid over a stack of lock pictures, and ends each tap in
// a message or in the opening. tapLock() passes the right item on to solve(); openInPlace() holds
// the opening itself, a chain of delayed steps counted from one start. The flag named in puzzle()
// is also the one that reveals the items in define(). beforeShow() clears the same layers at once
// when the lock is already solved, so a layer added to the lock needs handling in both places.
class SceneFortLookoutWallPuzzle : public PuzzleScene {
public:
    SceneFortLookoutWallPuzzle() : PuzzleScene("scene_fort_lookout_wall_puzzle") {}

    SceneDef define() override {
        // Has to match solvedFlag in puzzle(), since the three items wait for that same flag.
        const std::string open = "fortLookoutWallPuzzleSolved";
        return {
            .items = {
                {.item = "metal_gear", .path = "images/items/item_metal_gear.jpg", .x = 504, .y = 435,
                 .takenFlag = "itemMetalGearTaken", .revealedBy = open, .takeText = "takeMetalGear"},
                {.item = "clue_island_obelisk_right_tablet", .path = "images/items/item_clue_island_obelisk_right_tablet.jpg",
                 .x = 662, .y = 383, .takenFlag = "itemClueIslandObeliskRightTabletTaken", .revealedBy = open,
                 .takeText = "takeStoneTablet", .itemType = "clue"},
                {.item = "clue_fort_hall_room_2_machine_parchment",
                 .path = "images/items/item_clue_fort_hall_room_2_machine_parchment.jpg", .x = 329, .y = 404,
                 .takenFlag = "itemClueFortHallRoom2MachineParchmentTaken", .revealedBy = open,
                 .takeText = "takeParchment", .itemType = "clue"},
            },
        };
    }

    // With returning off the player stays in this view, so openInPlace() has to bring back the HUD
    // and the back button itself.
    PuzzleDef puzzle() override { return {.solvedFlag = "fortLookoutWallPuzzleSolved", .returning = false}; }

    void onCreate(const Params&) override {
        pressing_ = false;
        auto& v = view();
        // The layers are made from back to front: black backing, centre, back of the key, doors,
        // front of the key, frame, touch area. Changing the order changes what covers what.
        backing_ = engine::newRect(&v, 512, 384, 500, 500);
        backing_->name = "backing";
        backing_->fill = {0, 0, 0, 1};
        const std::string dir = "images/puzzles/fort_lookout_wall/";
        centre_ = engine::newImage(&v, dir + "center.png", 512, 384);
        centre_->name = "centre";
        // The key is two pictures with the doors between them, which is why openInPlace() gives
        // both the same motions at the same moments.
        keyBack_ = engine::newImage(&v, dir + "key_back.png", 512, 384);
        keyBack_->name = "keyBack";
        keyBack_->alpha = 0;
        for (int d = 0; d < 3; ++d) {
            doors_[d] = engine::newImage(&v, dir + "door_" + std::to_string(d + 1) + ".png", 512, 384);
            doors_[d]->name = "door" + std::to_string(d + 1);
        }
        keyFront_ = engine::newImage(&v, dir + "key_front.png", 512, 384);
        keyFront_->name = "keyFront";
        keyFront_->alpha = 0;
        engine::newImage(&v, dir + "front.png", centerX, centerY);
        lock_ = engine::newRect(&v, 512, 384, 500, 500);
        lock_->name = "lock";
        // Alpha 0 keeps the pictures below visible; the hit-testable mark lets the unseen
        // rectangle still take taps.
        lock_->alpha = 0;
        lock_->isHitTestable = true;
        listTouchTarget(lock_);
        lock_->addTouchListener([this](const engine::TouchEvent& e) {
            if (!e.began() || !shown()) return false;
            tapLock();
            return true;
        });
        if (backButton) backButton->toFront();
    }

    // An unsolved lock keeps what onCreate() built. A solved one has its doors made transparent
    // where they stand, not moved to the ends of their slide.
    void beforeShow(const Params&) override {
        if (!solved()) return;
        lock_->isVisible = false;
        backing_->alpha = 0;
        centre_->alpha = 0;
        for (auto& d : doors_) d->alpha = 0;
    }

private:
    std::shared_ptr<engine::RectShape> backing_, lock_;
    std::shared_ptr<engine::Image> centre_, keyBack_, keyFront_;
    std::shared_ptr<engine::Image> doors_[3];
    bool pressing_ = false;

    // A selected item settles the tap in the first two lines; only an empty hand gets the hint and
    // the press of the centre.
    void tapLock() {
        if (currentSelectedItem == "triangle_shaped_key") return solve();
        if (!currentSelectedItem.empty()) return message.wrongItem();
        message.show(core.getLangText("somethingIsMissing"));
        // One press lasts 600 ms, 300 in and 300 out. A tap during it still shows the message but
        // starts no second pair of scalings on the same picture.
        if (pressing_ || centre_->xScale != 1) return;
        pressing_ = true;
        core.playSoundFX("toolInSlot");
        engine::scheduler().to(centre_, {.xScale = 0.95, .yScale = 0.95}, {.time = 300, .onComplete = [this] {
            engine::scheduler().to(centre_, {.xScale = 1.0, .yScale = 1.0}, {.time = 300, .onComplete = [this] { pressing_ = false; }});
        }});
    }

    // The key: pushed in, turned, gone; 1600 ms after the tap the doors slide.
    void openInPlace() override {
        // The controls go first, so that the player can neither leave nor tap the lock again while
        // the key turns. They return in the 1600 ms step.
        hud.hideUntouchable();
        backButton->alpha = 0;
        backButton->isVisible = false;
        lock_->isVisible = false;
        inventory.removeItemFromInventory("triangle_shaped_key");
        core.playSoundFX("toolInSlot");
        // A press may still be running from an earlier tap. Cancelling it also drops the step that
        // clears pressing_, which is why onCreate() resets that flag.
        engine::scheduler().cancelTweensOf(centre_.get());
        centre_->alpha = 0;
        auto& s = engine::scheduler();
        for (auto& k : {keyBack_, keyFront_}) {
            k->alpha = 1;
            s.to(k, {.xScale = 0.95, .yScale = 0.95}, {.time = 500});
        }
        // Each delay counts from the start, not from the step before: pushed in by 500, turned by
        // 1000, faded by 1300, then a 300 ms rest before the doors.
        after(500, [this] {
            core.playSoundFX("unlock1");
            for (auto& k : {keyBack_, keyFront_}) engine::scheduler().to(k, {.rotation = 75}, {.time = 500});
        });
        after(1000, [this] {
            for (auto& k : {keyBack_, keyFront_}) engine::scheduler().to(k, {.alpha = 0.0}, {.time = 300});
        });
        after(1600, [this] {
            core.playSoundFX("slideObject5");
            for (auto* item : {"metal_gear", "clue_island_obelisk_right_tablet", "clue_fort_hall_room_2_machine_parchment"}) {
                // An item already taken keeps its picture hidden, and a picture that isn't there
                // is passed over.
                auto p = itemPicture(item);
                if (p && !steps.isSet(takenFlagOf(item))) p->alpha = 1;
            }
            auto& s2 = engine::scheduler();
            s2.to(backing_, {.alpha = 0.0}, {.time = 2000});
            // From the shared centre (512, 384) the doors part three ways by nearly equal
            // distances: 200 across and 113 up is about 230, and the middle one goes 234 straight
            // down.
            s2.to(doors_[0], {.x = 712, .y = 271}, {.time = 2000});
            s2.to(doors_[1], {.x = 512, .y = 618}, {.time = 2000});
            s2.to(doors_[2], {.x = 312, .y = 271}, {.time = 2000});
            // The controls are back as the slide begins, 2000 ms before the doors come to rest.
            hud.show();
            backButton->isVisible = true;
            backButton->alpha = 1;
        });
    }

    // Reads the flag from the definition, so the names in define() stay the only copy.
    std::string takenFlagOf(const std::string& item) const {
        for (auto& it : definition().items)
            if (it.item == item) return it.takenFlag;
        return "";
    }
};

WH_REGISTER_SCENE(SceneFortLookoutWallPuzzle, "scene_fort_lookout_wall_puzzle");

}  // namespace wh
