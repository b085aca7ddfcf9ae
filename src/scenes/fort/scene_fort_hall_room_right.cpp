// The water-machine room behind the hall's right door: a full tank above an
// empty basin, four sliding bars between them (the machine's puzzle, drawn
// here from its saved layout) and a small door. Solved, the water runs down
// on the return and the door rises over a stone disc half. A rope lies by.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_mechanics.h"

namespace wh {

using engine::scheduler;

namespace {

// Two flags decide what is seen: one says the machine is solved, the other that the water has run
// and the door has moved. With the first set and the second not, the room opens in its old state
// with overlay and hot spots off, and the reward runs drain(), which plays the change and gives
// both back. In any other case beforeShow() places water and door at their resting positions. The
// bars are drawn from the layout saved by the puzzle scene.
constexpr double kBarY[4] = {311, 350, 393, 431};

// The bar's x for a saved notch of the puzzle.
double barX(double notch) {
    // Each limit is a notch of the puzzle, mapped to this smaller view: 412 gives 605 and 612
    // gives 675. A value between two notches takes the higher one's place, and anything above 612
    // gives 710.
    if (notch <= 312) return 571;
    if (notch <= 412) return 605;
    if (notch <= 512) return 640;
    if (notch <= 612) return 675;
    return 710;
}

// Switched off and on together around drain(). The names must match the hot spots in define().
const char* const kSpots[] = {"tank", "basin", "machine", "leftEdge"};

}  // namespace

class SceneFortHallRoomRight : public GameScene {
public:
    SceneFortHallRoomRight() : GameScene("scene_fort_hall_room_right") {}

    SceneDef define() override {
        // True just for the visit on which the water is due to run; the overlay is then held back
        // until drain() calls hud.show().
        bool draining = steps.isSet(kSolved) && !steps.isSet(kMoved);
        // The half found second comes joined with the one held.
        discId_ = steps.isSet("itemVillageHut2StoneWallDisc2Taken") && !steps.isSet("villageHut2WallPuzzlePlateRightPlaced")
                      ? "item_village_hut_2_stone_wall_disc_both"
                      : "item_village_hut_2_stone_wall_disc_1";
        // A copy for the afterTake handler, which then depends on the id this definition was built
        // with and not on the member, which define() reassigns.
        std::string joined = discId_;
        auto drained = [this](const char* before) {
            // The flag is read at the tap, not when the scene is defined, because it can change
            // while the room is on screen. The same spot then gives the new text.
            return [this, before] { message.show(core.getLangText(steps.isSet(kMoved) ? "waterMachineWaterRanDown" : before)); };
        };
        SceneDef d{
            .showOverlay = !draining,
            .pictures = {
                {.name = "tankWater", .path = kWater, .x = 643, .y = 190, .hiddenIf = kMoved},
                {.name = "basinWater", .path = kWater, .x = 643, .y = 537, .anchorY = 1},
                {.name = "waterMask", .path = "images/objects/obj_fort_hall_room_right_machine_water_mask.png", .x = 512, .y = 384},
            },
            .items = {
                {.item = discId_, .path = "images/items/item_brass_plate_left.jpg", .x = 641, .y = 242,
                 .takenFlag = "itemVillageHut2StoneWallDisc1Taken", .revealedBy = kMoved, .takeText = "takeBrassObject",
                 .afterTake = [joined] {
                     // The joined disc already contains the second half, so the separate half must
                     // leave the inventory or the player would hold it twice.
                     if (joined == "item_village_hut_2_stone_wall_disc_both")
                         inventory.removeItemFromInventory("item_village_hut_2_stone_wall_disc_2");
                 }},
                {.item = "rope", .path = "images/items/item_rope_2.jpg", .x = 286, .y = 358, .takenFlag = "itemRope2Taken",
                 .takeText = "takeRope"},
            },
            .hotspots = {
                {.name = "tank", .area = {640, 185, 170, 40}, .onTap = drained("waterMachineWaterTop")},
                {.name = "basin", .area = {640, 520, 200, 68}, .onTap = drained("waterMachineEmptyBottom")},
                {.name = "machine", .area = {638, 370, 350, 180}, .onTap = [this] {
                     // After the solve the machine answers with a text and no longer opens the
                     // puzzle.
                     if (steps.isSet(kSolved)) message.show(core.getLangText("waterMachineWaterRanDown"));
                     else move(zoomInto("scene_fort_hall_room_right_machine_puzzle", {650, 372}, 3));
                 }},
                {.name = "leftEdge", .area = {80, 380, 150, 450}, .move = slideRight("scene_fort_hall", Footsteps::None)},
            },
            .rewards = {
                {.cause = kSolved, .effect = kMoved, .delay = 0, .animate = [this] { drain(); }},
            },
        };
        return d;
    }

    void onCreate(const Params&) override {
        // The door, the bars and the posts lie in front of the disc; the rope on top.
        door_ = engine::newImage(&view(), "images/objects/obj_fort_hall_room_right_machine_door.png", 646, 240);
        door_->name = "machineDoor";
        // The same key the puzzle scene saves under, so the four bars repeat the positions of its
        // handles, in the same order.
        auto notches = settings.getNumbers(kKey, 4);
        for (int i = 0; i < 4; ++i) {
            auto bar = engine::newImage(&view(), "images/objects/obj_fort_hall_room_right_bar_" + std::to_string(i + 1) + ".png",
                                        barX(notches[i]), kBarY[i]);
            bar->name = "bar" + std::to_string(i + 1);
        }
        engine::newImage(&view(), "images/objects/obj_fort_hall_room_right_machine_posts.png", 512, 384);
        itemPicture("rope")->toFront();
        // Done last, so that no image created above, nor the raised rope, lies over a tap area.
        for (auto& hs : definition().hotspots) spot(hs.name)->toFront();
    }

    void beforeShow(const Params&) override {
        bool moved = steps.isSet(kMoved);
        auto basin = picture("basinWater");
        // The picture is anchored at its bottom edge, so scaling makes the water level rise from
        // the floor. 0.1 leaves a thin layer for drain() to grow to full height.
        basin->yScale = moved ? 1 : 0.1;
        // 240 is the closed door and 190 the raised one; drain() ends at the same 190, so a later
        // visit matches the end of the animation.
        door_->y = moved ? 190 : 240;
        if (steps.isSet(kSolved) && !moved)
            for (const char* s : kSpots) setSpot(s, false);
    }

private:
    static constexpr const char* kKey = "fortHallRoomRightMachine";
    static constexpr const char* kSolved = "fortHallRoomRightMachinePuzzleSolved";
    static constexpr const char* kMoved = "fortHallRoomRightMachineDoorMoved";
    static constexpr const char* kWater = "images/objects/obj_fort_hall_room_right_machine_water.png";
    // Chosen in define() and needed again by drain() to find the disc's picture.
    std::string discId_;
    std::shared_ptr<engine::Image> door_;

    // The water runs down; the door rises over the disc while it still runs.
    void drain() {
        for (const char* s : kSpots) setSpot(s, false);
        // Counted from the start, the water runs from 600 to 3600 ms and the door rises from 2600
        // to 4600.
        after(600, [this] {
            core.playSoundFX("waterDrain3");
            scheduler().to(picture("tankWater"), {.y = 228.0}, {.time = 3000});
            scheduler().to(picture("basinWater"), {.yScale = 1.0}, {.time = 3000});
            after(2000, [this] {
                // The disc was hidden when the scene was built, as its revealing flag was still
                // unset, so it is shown by hand. It lies behind the closed door and comes into
                // view as that rises. A missing picture or a disc already taken is skipped.
                if (auto disc = itemPicture(discId_); disc && !steps.isSet("itemVillageHut2StoneWallDisc1Taken")) disc->alpha = 1;
                core.playSoundFX("slideObject3");
                scheduler().to(door_, {.y = 190.0}, {.time = 2000, .onComplete = [this] {
                    // Overlay and hot spots return only when the door has stopped, so no tap can
                    // lead away in mid-animation.
                    hud.show();
                    for (const char* s : kSpots) setSpot(s, true);
                }});
            });
        });
    }
};

WH_REGISTER_SCENE(SceneFortHallRoomRight, "scene_fort_hall_room_right");

}  // namespace wh
