// The tower, at the foot of the ladder down from the hall. The brass lever,
// fitted and pulled, drops the trap door away from a carved board; the wall
// cabinet shows a copy of its rack-and-gear puzzle and, once that is solved
// and the doors have slid open, a copy of the brass-object panel behind them.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_scene.h"

namespace wh {

// Shows the tower with small copies of two cabinet puzzles, drawn from the layouts and flags that
// are saved for them. Creation builds the pictures and reads the layouts; the step before showing
// then applies the flags, putting finished animations straight into their end state. Taps on the
// lever's socket first fit the lever and then pull it, and the pull uncovers the carved board. The
// lever's flags are saved before anything moves, so leaving in the middle of an animation doesn't
// undo the step.
class SceneFortTower : public GameScene {
public:
    SceneFortTower() : GameScene("scene_fort_tower") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_fort_tower.png",
            .clouds = 275,
            .items = {
                {.item = "clue_island_beach_5_stone_head_board",
                 .path = "images/items/item_clue_island_beach_5_stone_head_board.jpg", .x = 507, .y = 544,
                 .takenFlag = "itemClueIslandBeach5StoneHeadBoardTaken", .revealedBy = "fortTowerLeverMoved",
                 .takeText = "takeWoodBoardCarvings", .itemType = "clue"},
            },
            .hotspots = {
                {.name = "leverSocket", .area = {285, 460, 150, 150}, .onTap = [this] { tapLeverSocket(); }},
                {.name = "cabinet", .area = {512, 300, 200, 240}, .onTap = [this] {
                     // The solved flag picks the puzzle: the gear lock before it is set, the panel
                     // behind the doors from then on.
                     if (steps.isSet("fortTowerCabinet1PuzzleSolved"))
                         move(zoomInto("scene_fort_tower_cabinet_2_puzzle", {515, 300}));
                     else
                         move(zoomInto("scene_fort_tower_cabinet_1_puzzle", {512, 301}));
                 }},
                {.name = "ladder", .area = {870, 610, 320, 300},
                 .move = Move{.to = "scene_fort_hall", .kind = MoveKind::SlideUp, .footsteps = Footsteps::Ladder,
                              .footstepsFactor = 0.5}},
            },
            .rewards = {
                {.cause = "fortTowerCabinet1PuzzleSolved", .effect = "fortTowerCabinetOpen", .animate = [this] {
                     core.playSoundFX("woodSlide1");
                     // The doors part by 78 each, from 470 to 392 and from 551 to 629. The copy
                     // also moves 78 to the left, from 460 to 382, so it travels with the left
                     // door. beforeShow() repeats these three end values and has to be changed
                     // with them.
                     engine::scheduler().to(doorLeft_, {.x = 392}, {.time = 1500});
                     engine::scheduler().to(doorRight_, {.x = 629}, {.time = 1500});
                     engine::scheduler().to(copy_, {.x = 382}, {.time = 1500});
                 }},
            },
        };
    }

    void onCreate(const Params&) override {
        auto& v = view();
        lever_ = engine::newImage(&v, "images/objects/obj_fort_tower_lever.png", 311, 551);
        lever_->name = "lever";
        // With the anchor at the lower end, y 551 is the lever's foot and the rotation in pull()
        // swings it about that point.
        lever_->anchorY = 1;
        engine::newImage(&v, "images/objects/obj_fort_tower_lever_mask.png", 339, 531);
        trapDoor_ = engine::newImage(&v, "images/objects/obj_fort_tower_trap_door.png", 501, 539);
        trapDoor_->name = "trapDoor";
        engine::newImage(&v, "images/objects/obj_fort_tower_trap_door_mask.png", 490, 674);
        lockPick_ = engine::newImage(&v, "images/objects/obj_fort_tower_lock_pick.jpg", 519, 304);
        lockPick_->name = "lockPick";
        panel_ = engine::newImage(&v, "images/objects/obj_fort_tower_puzzle_2_door.png", 511, 294);
        panel_->name = "panel";
        auto placed = settings.getNumbers("fortTowerCabinet2", 4);
        for (int i = 0; i < 4; ++i) {
            // The saved offsets are shrunk to 0.105 of their size and counted from x 459: an
            // offset of 0 stays at 459 and one of 200 lands at 480. The doors are made after these
            // pictures, so that they cover them while shut.
            objects_[i] = engine::newImage(&v, "images/objects/obj_fort_tower_puzzle_2_object_" + std::to_string(i + 1) + ".png",
                                           459 + 0.105 * placed[i], 294);
            objects_[i]->name = "object" + std::to_string(i + 1);
        }
        doorLeft_ = engine::newImage(&v, "images/objects/obj_fort_tower_cabinet_door_left.png", 470, 299);
        doorLeft_->name = "doorLeft";
        doorRight_ = engine::newImage(&v, "images/objects/obj_fort_tower_cabinet_door_right.png", 551, 299);
        doorRight_->name = "doorRight";
        // Built last so that the copy lies on top of the doors.
        buildCopy();
    }

    void beforeShow(const Params&) override {
        if (steps.isSet("fortTowerCabinetOpen")) {
            doorLeft_->x = 392;
            doorRight_->x = 629;
            copy_->x = 382;
        }
        bool solved2 = steps.isSet("fortTowerCabinet2PuzzleSolved");
        for (int i = 0; i < 4; ++i) {
            objects_[i]->alpha = steps.isSet("fortTowerCabinet2Object" + std::to_string(i + 1) + "Placed") ? 1 : 0;
            // After the second solve the objects rise with their panel, all from 294 to 240.
            // Moving only one of the two would leave the objects hanging off the panel.
            if (solved2) objects_[i]->y = 240;
        }
        if (solved2) panel_->y = 240;
        lockPick_->alpha = steps.isSet("itemLockPickTaken") ? 0 : 1;
        lever_->alpha = steps.isSet("fortTowerLeverPlaced") ? 1 : 0;
        // On a later visit the trap door is simply invisible; its fall isn't played again.
        if (steps.isSet("fortTowerLeverMoved")) {
            lever_->rotation = -30;
            trapDoor_->alpha = 0;
        }
    }

private:
    std::shared_ptr<engine::Image> lever_, trapDoor_, lockPick_, panel_, doorLeft_, doorRight_;
    std::shared_ptr<engine::Image> objects_[4];
    std::shared_ptr<engine::Group> copy_;

    // The rack-and-gear copy, in the puzzle's own coordinates at a tenth.
    void buildCopy() {
        // The angles and the gear's flag are read here, once, when the copy is built; beforeShow()
        // only moves the copy as a whole.
        auto lr = settings.getNumbers("fortTowerCabinet1", 2);
        double L = lr[0], R = lr[1];
        copy_ = engine::newGroup(&view());
        copy_->name = "rackAndGearCopy";
        copy_->x = 460;
        copy_->y = 262;
        // Parts keep their full-size coordinates and the group shrinks them. The plate's centre at
        // 512, 384 becomes 51.2, 38.4 and so appears at about 511, 300 while the doors are shut.
        copy_->xScale = copy_->yScale = 0.1;
        const std::string dir = "images/puzzles/fort_tower_cabinet_1/";
        auto left = engine::newImage(copy_.get(), dir + "handle_left.png", 512, 384);
        // The left handle is anchored at its right end and the right handle at its left end, so
        // both turn about the plate's centre.
        left->anchorX = 1;
        left->rotation = L;
        auto right = engine::newImage(copy_.get(), dir + "handle_right.png", 512, 384);
        right->anchorX = 0;
        right->rotation = R;
        engine::newImage(copy_.get(), dir + "plate.png", 512, 384);
        auto socket = engine::newImage(copy_.get(), dir + "gear_notch.jpg", 512, 384);
        socket->name = "copySocket";
        // The same sums as in the puzzle's rackX() and placeGear(); if they differ, the copy no
        // longer matches the puzzle. With both handles at 30, the top rack is at 612, the bottom
        // one at 412, and the gear is at 512, turned by 120.
        engine::newImage(copy_.get(), dir + "rack_top.png", 512 + 10 * L / 3, 299)->name = "copyRackTop";
        engine::newImage(copy_.get(), dir + "rack_bottom.png", 512 - 10 * R / 3, 467)->name = "copyRackBottom";
        auto gear = engine::newImage(copy_.get(), dir + "gear.png", 512 + 8 * (L - R) / 3, 384);
        gear->name = "copyGear";
        gear->rotation = 2 * (L + R);
        bool fitted = steps.isSet("fortTowerCabinet1PuzzleGearPlaced");
        // The gear and its empty socket share one place, so exactly one of them is shown.
        gear->alpha = fitted ? 1 : 0;
        socket->alpha = fitted ? 0 : 1;
    }

    void tapLeverSocket() {
        // The flags are tested from the latest stage back. Once the lever is fitted, a tap pulls
        // it whatever item is selected, and after the pull taps do nothing.
        if (steps.isSet("fortTowerLeverMoved")) return;
        if (steps.isSet("fortTowerLeverPlaced")) return pull();
        if (currentSelectedItem == "brass_lever") {
            // This tap only fits the lever; pulling it takes another one.
            steps.set("fortTowerLeverPlaced");
            saveSteps();
            inventory.removeItemFromInventory("brass_lever");
            core.playSoundFX("placeObject3");
            lever_->alpha = 1;
        } else if (!currentSelectedItem.empty()) {
            message.wrongItem();
        } else {
            message.show(core.getLangText("somethingIsMissing"));
        }
    }

    void pull() {
        // Set before the animation starts, which also makes tapLeverSocket() ignore further taps
        // while the lever and the door are moving.
        steps.set("fortTowerLeverMoved");
        saveSteps();
        if (device.isWide) inventory.hideItemsHolder();
        core.playSoundFX("toolInSlot");
        engine::scheduler().to(lever_, {.rotation = -30}, {.time = 300});
        // The lever's swing takes 300 ms, so the door waits as long again after it. The board is
        // made visible just before the door moves, to be there when the door uncovers it; one
        // already taken stays hidden.
        after(600, [this] {
            if (auto board = itemPicture("clue_island_beach_5_stone_head_board"); board && !steps.isSet("itemClueIslandBeach5StoneHeadBoardTaken"))
                board->alpha = 1;
            core.playSoundFX("woodSlide1");
            // The door first shrinks a little for 500 ms, then falls to 631 while growing to 1.1.
            // The fall has to wait for the first tween's end, as both set the scale. It is over
            // about 2600 ms after the pull.
            engine::scheduler().to(trapDoor_, {.xScale = 0.95, .yScale = 0.95}, {.time = 500, .onComplete = [this] {
                engine::scheduler().to(trapDoor_, {.y = 631, .xScale = 1.1, .yScale = 1.1}, {.time = 1500});
            }});
        });
    }
};

WH_REGISTER_SCENE(SceneFortTower, "scene_fort_tower");

}  // namespace wh
