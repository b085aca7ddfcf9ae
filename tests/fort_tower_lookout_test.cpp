// The tower with its two cabinets, the lookout with its crate, the crate's
// wheel puzzle and the wall lock, played headless.
#include "fort_upper_fixture.h"

#include "config.h"
#include "library/library_device.h"
#include "library/puzzle_scene.h"

using json = nlohmann::json;
using testing_support::inScene;

namespace {

// Both points are screen positions shared by the tower tests. The lever socket takes one tap to
// fit the lever and a second to pull it, so what tapLeverSocket() does depends on the saved lever
// flags.
class FortTower : public FortUpper {
protected:
    void tapLeverSocket() { tap(285, 460); }
    void tapCabinet() { tap(512, 300); }
};

}  // namespace

// ---------------------------------------------------------------- the tower

TEST_F(FortTower, TheBrassLeverFitsAndItsPullUncoversTheBoard) {
    // The crowbar is there only as a wrong item: the socket must refuse it and leave it selected,
    // while the lever that fits leaves the satchel and sets its flag.
    seedItems({"brass_lever", "crowbar"});
    start();
    enter("scene_fort_tower");
    wait(300);
    tapLeverSocket();
    EXPECT_EQ(banner(), "Something is missing");
    select("crowbar");
    tapLeverSocket();
    EXPECT_TRUE(wrongItemShown());
    EXPECT_EQ(wh::currentSelectedItem, "crowbar");
    select("brass_lever");
    tapLeverSocket();
    EXPECT_TRUE(savedFlag("fortTowerLeverPlaced"));
    EXPECT_FALSE(savedHolds("brass_lever"));
    EXPECT_EQ(plays("placeObject3"), 1);
    EXPECT_EQ(inScene("lever")->alpha, 1);
    EXPECT_EQ(inScene("lever")->rotation, 0);

    // The pull: on a screen that is not wide the open satchel bar stays open.
    ASSERT_TRUE(state()["satchelOpen"].get<bool>());
    tapLeverSocket();
    EXPECT_TRUE(savedFlag("fortTowerLeverMoved"));
    EXPECT_TRUE(state()["satchelOpen"].get<bool>());
    EXPECT_EQ(plays("toolInSlot"), 1);
    // The pull runs in two steps. By 300 ms the lever stands at -30 and the board is still hidden;
    // by 610 ms the board shows and the slide has sounded.
    wait(300);
    EXPECT_EQ(inScene("lever")->rotation, -30);
    EXPECT_EQ(game()->itemPicture("clue_island_beach_5_stone_head_board")->alpha, 0);
    wait(310);
    EXPECT_EQ(game()->itemPicture("clue_island_beach_5_stone_head_board")->alpha, 1);
    EXPECT_EQ(plays("woodSlide1"), 1);
    // Taken while the trap door still moves.
    tapItem("clue_island_beach_5_stone_head_board");
    EXPECT_TRUE(savedFlag("itemClueIslandBeach5StoneHeadBoardTaken"));
    EXPECT_TRUE(savedHolds("clue_island_beach_5_stone_head_board"));
    EXPECT_EQ(banner(), "You take the carved board");
    wait(2000);
    EXPECT_EQ(inScene("trapDoor")->y, 631);

    // Later taps do nothing, silently.
    wait(4000);
    tapLeverSocket();
    EXPECT_EQ(banner(), "");
    // One toolInSlot was already counted after the pull, so this 0 also shows that plays() is not
    // a running total over the whole test.
    EXPECT_EQ(plays("toolInSlot"), 0);

    // After a restart the tower is drawn from the flags alone: lever down, trap door gone, and no
    // board because it was taken.
    restart();
    enter("scene_fort_tower");
    EXPECT_EQ(inScene("lever")->rotation, -30);
    EXPECT_EQ(inScene("trapDoor")->alpha, 0);
    EXPECT_EQ(game()->itemPicture("clue_island_beach_5_stone_head_board")->alpha, 0);
}

// The lever is already placed by its flag, so the first tap is the pull. The selected crowbar
// opens the satchel bar and must not count as a wrong item; the pull goes ahead and drops the
// selection as it closes the bar.
TEST_F(FortTower, OnAWideScreenThePullClosesTheSatchelBar) {
    // The window size has to be set before start(). 1024 by 500 is wide enough for isWide, which
    // the test asserts before relying on it.
    options.windowWidth = 1024;
    options.windowHeight = 500;
    seedFlags({"fortTowerLeverPlaced"});
    seedItems({"crowbar"});
    start();
    ASSERT_TRUE(wh::device.isWide);
    enter("scene_fort_tower");
    wait(300);
    select("crowbar");
    ASSERT_TRUE(state()["satchelOpen"].get<bool>());
    tapLeverSocket();
    EXPECT_TRUE(savedFlag("fortTowerLeverMoved"));
    wait(300);
    EXPECT_FALSE(state()["satchelOpen"].get<bool>());
    EXPECT_EQ(wh::currentSelectedItem, "");
    // 700 ms after the tap the board is out, so closing the bar does not hold up the rest of the
    // pull.
    wait(400);
    EXPECT_EQ(game()->itemPicture("clue_island_beach_5_stone_head_board")->alpha, 1);
}

TEST_F(FortTower, TheCabinetLeadsToTheRackAndGearUntilItIsSolved) {
    start();
    enter("scene_fort_tower");
    wait(300);
    tapCabinet();
    waitForScene("scene_fort_tower_cabinet_1_puzzle");
    // The flag is written while the game is running, and the restart that follows makes the new
    // run begin with it.
    seedFlags({"fortTowerCabinet1PuzzleSolved"});
    restart();
    enter("scene_fort_tower");
    wait(300);
    tapCabinet();  // while the doors still slide
    waitForScene("scene_fort_tower_cabinet_2_puzzle");
}

// The open flag is saved on arrival, before the doors have moved: doorLeft is still at 470.
// Leaving halfway therefore cannot bring the opening back, and a second visit draws the doors at
// their end places without a sound.
TEST_F(FortTower, TheDoorsOpenOnceOnTheFirstArrivalAfterTheSolve) {
    seedFlags({"fortTowerCabinet1PuzzleSolved", "fortTowerCabinet1PuzzleGearPlaced"});
    start();
    enter("scene_fort_hall");
    enter("scene_fort_tower");
    EXPECT_TRUE(savedFlag("fortTowerCabinetOpen"));
    EXPECT_EQ(inScene("doorLeft")->x, 470);
    // 540 and 560 ms bracket the start of the slide. The doors then have 1600 ms more to reach 392
    // and 629.
    wait(540);
    EXPECT_EQ(plays("woodSlide1"), 0);
    wait(20);
    EXPECT_EQ(plays("woodSlide1"), 1);
    wait(1600);
    EXPECT_EQ(inScene("doorLeft")->x, 392);
    EXPECT_EQ(inScene("doorRight")->x, 629);
    EXPECT_EQ(inScene("rackAndGearCopy")->x, 382);
    enter("scene_fort_hall");
    enter("scene_fort_tower");
    EXPECT_EQ(inScene("doorLeft")->x, 392);
    wait(2000);
    EXPECT_EQ(plays("woodSlide1"), 0);
}

// The tower draws small copies of both cabinets from the same saved arrays as the puzzles. For the
// handles 30 and -15 the top rack is at 512 + 100 = 612, the bottom one at 512 + 50 = 562, and the
// gear at 512 + 80 + 40 = 632, turned 2 * (30 - 15) = 30.
TEST_F(FortTower, TheCopiesMirrorTheSavedHandlesGearAndObjects) {
    seedFlags({"fortTowerCabinet1PuzzleGearPlaced", "fortTowerCabinet2Object2Placed", "fortTowerCabinet2Object4Placed"});
    seedFile("table_settings.json", R"({"fortTowerCabinet1": [30, -15], "fortTowerCabinet2": [0, 340, 0, 685]})");
    start();
    enter("scene_fort_tower");
    EXPECT_EQ(inScene("copyRackTop")->x, 612);
    EXPECT_EQ(inScene("copyRackBottom")->x, 562);
    EXPECT_EQ(inScene("copyGear")->x, 632);
    EXPECT_EQ(inScene("copyGear")->rotation, 30);
    EXPECT_EQ(inScene("copyGear")->alpha, 1);
    EXPECT_EQ(inScene("copySocket")->alpha, 0);
    EXPECT_EQ(inScene("object1")->alpha, 0);
    EXPECT_EQ(inScene("object2")->alpha, 1);
    // An object's copy scales the saved slot x by 0.105 from 459. Object 2 saved at 340 stands at
    // 494.7, and object 4 saved at 685 at 530.925.
    EXPECT_NEAR(inScene("object2")->x, 459 + 0.105 * 340, 1e-9);
    EXPECT_NEAR(inScene("object4")->x, 459 + 0.105 * 685, 1e-9);
    EXPECT_EQ(inScene("object4")->y, 294);
    EXPECT_EQ(inScene("lockPick")->alpha, 1);

    // With the second cabinet solved, the panel and the objects on it are drawn raised at 240
    // instead of sliding up again. This list names no gear flag, and the gear copy is hidden after
    // the restart.
    seedFlags({"fortTowerCabinet2PuzzleSolved", "itemLockPickTaken", "fortTowerCabinet2Object1Placed"});
    restart();
    enter("scene_fort_tower");
    EXPECT_EQ(inScene("panel")->y, 240);
    EXPECT_EQ(inScene("object1")->y, 240);
    EXPECT_EQ(inScene("lockPick")->alpha, 0);
    EXPECT_EQ(inScene("copyGear")->alpha, 0);
}

// ---------------------------------------------------------------- rack and gear

namespace {

// The left handle is dragged at x 250 and the right one at x 770. Dragging up turns the left one
// to positive angles and the right one to negative angles; the notches are 15 degrees apart, from
// -30 to 30.
class RackAndGear : public FortUpper {
protected:
    // A drag of a handle's strip from the middle band through the heights.
    void drag(double x, const std::vector<double>& ys) {
        // The press lands at 384, inside the band for 0. What counts is the height the finger
        // reaches and not the distance moved, so a drag gives the same notch from whichever notch
        // the handle starts.
        std::vector<std::string> lines = {"down " + num(x) + " 384"};
        for (double y : ys) lines.push_back("move " + num(x) + " " + num(y));
        lines.push_back("wait 50");
        // The release is at the last height, so ys must not be empty.
        lines.push_back("up " + num(x) + " " + num(ys.back()));
        run(lines);
        wait(50);
    }
    // The saved pair holds the left handle first, then the right, in degrees.
    json handles() { return savedSetting("fortTowerCabinet1"); }
};

}  // namespace

// The saved left handle stands at 15 to show two things: a locked handle keeps its angle whatever
// is dragged, and fitting the gear sets both handles to 0 and saves that, so the racks and the
// gear start from the middle at 512.
TEST_F(RackAndGear, BeforeTheGearTheHandlesAreLockedAndFittingCentresThem) {
    seedItems({"steel_gear", "crowbar"});
    seedFile("table_settings.json", R"({"fortTowerCabinet1": [15, 0]})");
    start();
    enter("scene_fort_tower_cabinet_1_puzzle");
    for (double x : {250.0, 770.0}) {
        drag(x, {200});
        EXPECT_EQ(banner(), "The handle is locked");
    }
    EXPECT_EQ(plays("trail10PuzzleNotch"), 2);
    // Only a handle resting at 0 wiggles.
    wait(300);
    run({"down 770 384"});
    wait(100);
    // The wiggle is half a degree at 100 ms and over by 200 ms. It is only drawn, as the saved
    // pair checked below is still 15 and 0.
    EXPECT_NEAR(inScene("handleRight")->rotation, 0.5, 1e-9);
    run({"up 770 384"});
    wait(100);
    EXPECT_EQ(inScene("handleRight")->rotation, 0);
    EXPECT_EQ(handles(), json::array({15, 0}));
    EXPECT_EQ(inScene("handleLeft")->rotation, 15);
    tap(512, 384);
    EXPECT_EQ(banner(), "Something is missing");
    select("crowbar");
    tap(512, 384);
    EXPECT_TRUE(wrongItemShown());
    select("steel_gear");
    tap(512, 384);
    EXPECT_TRUE(savedFlag("fortTowerCabinet1PuzzleGearPlaced"));
    EXPECT_FALSE(savedHolds("steel_gear"));
    EXPECT_EQ(handles(), json::array({0, 0}));
    EXPECT_EQ(inScene("handleLeft")->rotation, 0);
    EXPECT_EQ(inScene("rackTop")->x, 512);
    EXPECT_EQ(inScene("gear")->alpha, 1);
    EXPECT_EQ(inScene("gear")->x, 512);
}

// Each 15 degrees of the left handle moves the top rack 50 and the gear 40 to the right; the right
// handle moves the bottom rack and the gear as far to the left. The gear turns by twice the sum of
// both angles.
TEST_F(RackAndGear, TheGearFollowsTheDraggedHandleAndTheOthersSavedNotch) {
    seedFlags({"fortTowerCabinet1PuzzleGearPlaced"});
    seedFile("table_settings.json", R"({"fortTowerCabinet1": [0, 15]})");
    start();
    enter("scene_fort_tower_cabinet_1_puzzle");
    // The saved pair 0 and 15 gives 512 - 40 = 472 and a turn of 2 * 15 = 30.
    EXPECT_EQ(inScene("gear")->x, 472);
    EXPECT_EQ(inScene("gear")->rotation, 30);
    drag(250, {300, 250});  // the left grip up to 30
    EXPECT_EQ(inScene("handleLeft")->rotation, 30);
    EXPECT_EQ(inScene("rackTop")->x, 612);
    // The pair is now 30 and 15: 512 + 80 - 40 = 552, turned 2 * 45 = 90. The drag passed the band
    // for 15 on its way to 30, yet one notch sound is counted.
    EXPECT_EQ(inScene("gear")->x, 552);
    EXPECT_EQ(inScene("gear")->rotation, 90);
    EXPECT_EQ(handles(), json::array({30, 15}));
    EXPECT_EQ(plays("trail10PuzzleNotch"), 1);
    drag(770, {500});  // the right grip down to 30
    EXPECT_EQ(inScene("rackBottom")->x, 412);
    // With both handles at 30 the two shifts of 80 cancel and the gear is back at 512, but its
    // turn of 120 still tells this state from the start.
    EXPECT_EQ(inScene("gear")->x, 512);
    EXPECT_EQ(inScene("gear")->rotation, 120);
    EXPECT_EQ(handles(), json::array({30, 30}));
    EXPECT_TRUE(savedFlag("fortTowerCabinet1PuzzlePosition1"));
}

TEST_F(RackAndGear, BetweenBandsAndInsideTheBandNothingMovesOrSaves) {
    seedFlags({"fortTowerCabinet1PuzzleGearPlaced"});
    start();
    enter("scene_fort_tower_cabinet_1_puzzle");
    json before = savedSettings();
    // The four heights lie in the half unit gaps between bands, for example between 288, the end
    // of the band for 30, and 289, the start of the band for 15. A height in a gap belongs to no
    // notch, so the handle stays where it is.
    for (double y : {288.5, 350.5, 415.5, 485.5}) {
        SCOPED_TRACE(y);
        drag(250, {y});
        EXPECT_EQ(inScene("handleLeft")->rotation, 0);
    }
    drag(250, {360, 400, 415});
    EXPECT_EQ(plays("trail10PuzzleNotch"), 0);
    EXPECT_EQ(savedSettings()["fortTowerCabinet1"], before["fortTowerCabinet1"]);
    EXPECT_EQ(handles(), json::array({0, 0}));
    // The band's edges are whole units.
    drag(250, {288});
    EXPECT_EQ(inScene("handleLeft")->rotation, 30);
    // From 30 the handle comes down to 15, though the finger moved up from 384: the band decides,
    // not the direction.
    drag(250, {289});
    EXPECT_EQ(inScene("handleLeft")->rotation, 15);
}

// The four targets, as left and right angles, are 1 at (30, 30), 2 at (-30, 30), 3 at (-30, -30)
// and 4 at (0, -15). Each sets its own flag as soon as it is reached, in whatever order, and the
// flags outlive a restart.
TEST_F(RackAndGear, TargetsCountMidDragAcrossVisitsAndTheSolveWaitsForTheRelease) {
    seedFlags({"fortTowerCabinet1PuzzleGearPlaced"});
    seedFile("table_slideshow.json", R"(["fort_top_3_wall"])");
    start();
    enter("scene_fort_tower_cabinet_1_puzzle");
    // Position 4 (0, -15) passed on the way up; released at -30.
    drag(770, {330, 250});
    EXPECT_TRUE(savedFlag("fortTowerCabinet1PuzzlePosition4"));
    EXPECT_EQ(handles(), json::array({0, -30}));
    drag(250, {500});  // (-30, -30): position 3
    EXPECT_TRUE(savedFlag("fortTowerCabinet1PuzzlePosition3"));
    restart();
    enter("scene_fort_tower_cabinet_1_puzzle");
    drag(770, {500});  // (-30, 30): position 2
    EXPECT_TRUE(savedFlag("fortTowerCabinet1PuzzlePosition2"));
    // The fourth reached mid-drag: nothing until the release.
    run({"down 250 500", "move 250 250"});
    // The press was at 500, where the left handle already rested at -30, so the move to 250 made
    // the pair (30, 30) while the finger was still down.
    EXPECT_TRUE(savedFlag("fortTowerCabinet1PuzzlePosition1"));
    EXPECT_FALSE(savedFlag("fortTowerCabinet1PuzzleSolved"));
    // The handle is let go at 0, which leaves the pair (0, 30) and no target. The solve still
    // comes, because it asks for the four flags and not for the final angles.
    run({"move 250 400", "up 250 400"});
    EXPECT_TRUE(savedFlag("fortTowerCabinet1PuzzleSolved"));
    EXPECT_EQ(handles(), json::array({0, 30}));
    // The one photo seeded before the start is gone from the saved list after the solve.
    EXPECT_EQ(savedPhotos(), json::array());
    EXPECT_EQ(plays("unlock1"), 1);
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_FALSE(game()->backButton->isVisible);
    waitForScene("scene_fort_tower");
    EXPECT_TRUE(savedFlag("fortTowerCabinetOpen"));
}

TEST_F(RackAndGear, OnWideScreensTheViewShrinksAndTheBandsStayInScreenUnits) {
    options.windowWidth = 1024;
    options.windowHeight = 500;
    seedFlags({"fortTowerCabinet1PuzzleGearPlaced"});
    start();
    enter("scene_fort_tower_cabinet_1_puzzle");
    auto* view = engine::scenes().currentView();
    // The view shrinks about the middle of a 1024 by 768 area: 0.2 * 1024 / 2 = 102.4 and 0.2 *
    // 768 / 2 = 76.8, rounded to 102 and 77. The left handle's strip at 250 then lies at 102 + 200
    // = 302, which is why the drag below uses x 300.
    EXPECT_EQ(view->xScale, 0.8);
    EXPECT_EQ(view->x, 102);
    EXPECT_EQ(view->y, 77);
    EXPECT_NEAR(game()->backButton->x, wh::screenLeft + 85, 1e-9);
    EXPECT_EQ(game()->backButton->xScale, 0.7);
    // y 288 of the screen is the top band, wherever the view puts the handle.
    drag(300, {288});
    EXPECT_EQ(inScene("handleLeft")->rotation, 30);
}

// The counterpart of the wide screen test: without a wide window the button is bigger and closer
// to the edge.
TEST_F(RackAndGear, TheBackButtonSitsAt65) {
    start();
    enter("scene_fort_tower_cabinet_1_puzzle");
    EXPECT_NEAR(game()->backButton->x, wh::screenLeft + 65, 1e-9);
    EXPECT_EQ(game()->backButton->xScale, 0.8);
}

// ---------------------------------------------------------------- brass objects

namespace {

class BrassObjects : public FortUpper {
protected:
    // The slot centres, 115 apart. The saved layout stores these x values and not slot numbers, so
    // the tests compare against them directly.
    static constexpr double kSlots[4] = {340, 455, 570, 685};
    // The array is indexed by object, not by slot: entry 0 is where object 1 stands, and 0 means
    // that the object is not placed.
    json layout() { return savedSetting("fortTowerCabinet2"); }
    // Slots count from 1, so s must be 1 to 4.
    void tapSlot(int s) { tap(kSlots[s - 1], 384); }
    std::vector<std::string> allObjects() {
        return {"fort_tower_cabinet_2_object_1", "fort_tower_cabinet_2_object_2", "fort_tower_cabinet_2_object_3",
                "fort_tower_cabinet_2_object_4"};
    }
};

}  // namespace

TEST_F(BrassObjects, PlacedOnEmptySlotsThenSelectedMovedAndSwapped) {
    seedItems({"fort_tower_cabinet_2_object_3", "fort_tower_cabinet_2_object_1", "crowbar"});
    start();
    enter("scene_fort_tower_cabinet_2_puzzle");
    tapSlot(2);
    EXPECT_EQ(banner(), "Something is missing");
    select("crowbar");
    tapSlot(2);
    EXPECT_TRUE(wrongItemShown());
    select("fort_tower_cabinet_2_object_3");
    tapSlot(2);
    EXPECT_TRUE(savedFlag("fortTowerCabinet2Object3Placed"));
    EXPECT_FALSE(savedHolds("fort_tower_cabinet_2_object_3"));
    // Object 3 in slot 2 puts 455 in the third entry. The empty slot's picture is hidden while an
    // object covers it.
    EXPECT_EQ(layout(), json::array({0, 0, 455, 0}));
    EXPECT_EQ(inScene("object3")->x, 455);
    EXPECT_FALSE(inScene("slot2")->isVisible);

    // A tap on the placed object selects it; a satchel item is then not placed.
    select("fort_tower_cabinet_2_object_1");
    tap(455, 384);
    EXPECT_EQ(inScene("glow")->alpha, 1);
    EXPECT_EQ(inScene("glow")->x, 455);
    // Object 3 is selected on the board and object 1 in the satchel. The board selection wins:
    // object 3 moves to the empty slot and object 1 stays in the satchel, still selected.
    tapSlot(4);  // a move
    EXPECT_EQ(layout(), json::array({0, 0, 685, 0}));
    EXPECT_EQ(inScene("glow")->alpha, 0);
    EXPECT_TRUE(savedHolds("fort_tower_cabinet_2_object_1"));
    EXPECT_EQ(wh::currentSelectedItem, "fort_tower_cabinet_2_object_1");
    EXPECT_TRUE(inScene("slot2")->isVisible);
    EXPECT_FALSE(inScene("slot4")->isVisible);
    // Select and deselect.
    tap(685, 384);
    EXPECT_EQ(inScene("glow")->alpha, 1);
    tap(685, 384);
    EXPECT_EQ(inScene("glow")->alpha, 0);
    // Placed, then swapped.
    tapSlot(1);
    // With nothing selected on the board any more, the same satchel selection now places object 1,
    // without having been picked again.
    EXPECT_EQ(layout(), json::array({340, 0, 685, 0}));
    tap(340, 384);
    tap(685, 384);
    // A swap exchanges the two entries: object 1 goes from 340 to 685 and object 3 from 685 to
    // 340.
    EXPECT_EQ(layout(), json::array({685, 0, 340, 0}));
    EXPECT_EQ(inScene("object1")->x, 685);
    EXPECT_EQ(inScene("object3")->x, 340);

    // The selection does not outlive the visit; the layout does.
    tap(340, 384);
    restart();
    enter("scene_fort_tower_cabinet_2_puzzle");
    EXPECT_EQ(inScene("glow")->alpha, 0);
    EXPECT_EQ(inScene("object3")->x, 340);
    EXPECT_EQ(inScene("object3")->alpha, 1);
    EXPECT_EQ(inScene("object2")->alpha, 0);
}

TEST_F(BrassObjects, OnlyObjectIInSlotISolvesAtOnceWhenTheLastLands) {
    seedFlags({"fortTowerCabinet2Object1Placed", "fortTowerCabinet2Object2Placed", "fortTowerCabinet2Object3Placed"});
    // Objects 2 and 3 stand in each other's slots. Filling slot 4 completes the row without
    // solving it, and one swap then gives the solved order 340, 455, 570, 685.
    seedFile("table_settings.json", R"({"fortTowerCabinet2": [340, 570, 455, 0]})");
    seedItems({"fort_tower_cabinet_2_object_4"});
    start();
    enter("scene_fort_tower_cabinet_2_puzzle");
    select("fort_tower_cabinet_2_object_4");
    tapSlot(4);
    EXPECT_FALSE(savedFlag("fortTowerCabinet2PuzzleSolved"));
    for (int s = 1; s <= 4; ++s) EXPECT_FALSE(inScene("slot" + std::to_string(s))->isVisible);
    tap(455, 384);  // object 3
    tap(570, 384);  // swapped with object 2
    EXPECT_EQ(layout(), json::array({340, 455, 570, 685}));
    EXPECT_TRUE(savedFlag("fortTowerCabinet2PuzzleSolved"));
    EXPECT_EQ(plays("unlock1"), 1);
    // Unlike the rack and gear solve, this one keeps the satchel and the back button, since the
    // lock pick still has to be taken in this scene.
    EXPECT_TRUE(wh::hud.isShown());
    EXPECT_TRUE(game()->backButton->isVisible);
    // The lock pick is taken before the panel has risen.
    wait(100);
    // The panel waits before it rises, but the lock pick can already be taken behind it.
    EXPECT_EQ(inScene("panel")->y, 384);
    tapItem("lock_pick");
    EXPECT_TRUE(savedFlag("itemLockPickTaken"));
    EXPECT_TRUE(savedHolds("lock_pick"));
    EXPECT_EQ(banner(), "You take the lock pick");
    wait(600);
    EXPECT_EQ(plays("woodSlide1"), 1);
    wait(2100);
    // The panel has risen by 500, from 384 to -116, and the objects rise with it.
    EXPECT_EQ(inScene("panel")->y, -116);
    EXPECT_EQ(inScene("object1")->y, -117);
    // Objects ignore taps once solved.
    tap(340, -117 + 384 - 383);
    EXPECT_EQ(inScene("glow")->alpha, 0);
    EXPECT_EQ(scene(), "scene_fort_tower_cabinet_2_puzzle");

    restart();
    enter("scene_fort_tower_cabinet_2_puzzle");
    EXPECT_EQ(inScene("panel")->y, -116);
    EXPECT_EQ(game()->itemPicture("lock_pick")->alpha, 0);
}

TEST_F(BrassObjects, TheBackButtonAndWideScreens) {
    options.windowWidth = 1024;
    options.windowHeight = 500;
    start();
    enter("scene_fort_tower_cabinet_2_puzzle");
    EXPECT_EQ(engine::scenes().currentView()->xScale, 0.8);
    EXPECT_NEAR(game()->backButton->x, wh::screenLeft + 85, 1e-9);
    tapBack();
    waitForScene("scene_fort_tower");
}

// ---------------------------------------------------------------- the lookout

namespace {

class Lookout : public FortUpper {};

}  // namespace

TEST_F(Lookout, TheCrateLeadsToItsPuzzleUntilTheFirstShowingAfterTheSolve) {
    start();
    enter("scene_fort_lookout");
    wait(300);
    EXPECT_TRUE(wh::mapScenes.isVisited("fortLookout"));
    tap(348, 458);
    waitForScene("scene_fort_lookout_crate_puzzle");

    seedFlags({"fortLookoutCratePuzzleSolved"});
    restart();
    enter("scene_fort_lookout");
    // The arrival itself saves the open flag, while the closed crate is still drawn in full. The
    // opening sounds by 560 ms, and taps follow the flag rather than the picture.
    EXPECT_TRUE(savedFlag("fortLookoutCrateOpen"));
    EXPECT_TRUE(wh::hud.isShown());
    EXPECT_EQ(game()->picture("crateClosed")->alpha, 1);
    wait(560);
    EXPECT_EQ(plays("chestOpen"), 1);
    // During the opening the crate already leads inside.
    tap(348, 458);
    waitForScene("scene_fort_lookout_crate_inside");
}

TEST_F(Lookout, TheCrateGivesTheCarvingAndTheHandleInEitherOrder) {
    for (bool carvingFirst : {true, false}) {
        SCOPED_TRACE(carvingFirst);
        // One test starts the game more than once, so the running game is shut down and the
        // fixture's flag cleared by hand before new data is seeded. The first pass has nothing to
        // shut down.
        if (started) wh::shutdownGame();
        started = false;
        seedFlags({"fortLookoutCratePuzzleSolved", "fortLookoutCrateOpen"});
        // The second pass needs both things back in the crate, so the flags and the satchel are
        // written again without them.
        seedItems(json::array());
        start();
        enter("scene_fort_lookout_crate_inside");
        std::vector<std::pair<std::string, std::string>> order = {{"stone_carving", "You take the stone carving"},
                                                                  {"brass_handle", "You take the brass handle"}};
        if (!carvingFirst) std::swap(order[0], order[1]);
        for (auto& [item, text] : order) {
            tapItem(item);
            EXPECT_EQ(banner(), text);
            EXPECT_TRUE(savedHolds(item));
        }
        EXPECT_TRUE(savedFlag("itemStoneCarvingTaken"));
        EXPECT_TRUE(savedFlag("itemBrassHandleTaken"));
        restart();
        enter("scene_fort_lookout_crate_inside");
        // The items in state() are the things still to be taken in the scene, not the satchel:
        // both are held by now and the list is empty.
        EXPECT_EQ(state()["items"], json::array());
    }
}

TEST_F(Lookout, TheWallLockAlwaysLeadsIntoItsSceneAndNoBirdCalls) {
    // The lock is solved and all three things behind it are taken, so nothing is left to do there,
    // and the tap must still lead in.
    seedFlags({"fortLookoutWallPuzzleSolved", "itemMetalGearTaken", "itemClueIslandObeliskRightTabletTaken",
               "itemClueFortHallRoom2MachineParchmentTaken"});
    start();
    enter("scene_fort_lookout");
    EXPECT_EQ(game()->picture("wallClosed")->alpha, 0);
    EXPECT_EQ(game()->picture("gear")->alpha, 0);
    // Six seconds in steps of 100 ms, with each bird sound checked after every step, so that a
    // call at any moment in that time is caught.
    for (int t = 0; t < 6000; t += 100) {
        wait(100);
        for (const char* b : {"ambienceBirds1", "ambienceBirds2", "ambienceBirds3"}) ASSERT_EQ(plays(b), 0);
    }
    tap(702, 244);
    waitForScene("scene_fort_lookout_wall_puzzle");
    EXPECT_EQ(wh::settings.getString("currentSceneMusicType"), "puzzle");
}

// The first eight entries give the slot of tiles 1 to 8, and the last two the angles of the left
// and the right wheel. Slots 1 to 4 are on the left wheel, 5 to 8 on the right, 9 to 14 on the
// rim. Here tile 1 is on the rim and tile 8 in slot 2.
TEST_F(Lookout, TheMiniatureShowsTheSavedLayoutTurnedTilesIncluded) {
    seedFile("table_settings.json",
         R"({"fortLookoutCrate": [9, 10, 3, 4, 5, 6, 7, 2, 90, 270], "fortLookoutCrateReversed": [0, 0, 0, 0, 0, 0, 0, 1, 0, 0]})");
    seedFlags({"fortLookoutCratePuzzleSolved", "fortLookoutCrateOpen"});
    start();
    enter("scene_fort_lookout");
    auto* t1 = inScene("miniTile1");
    EXPECT_EQ(t1->parent(), inScene("crateMiniature"));
    EXPECT_EQ(t1->x, 399);
    EXPECT_EQ(t1->y, 216);
    auto* t8 = inScene("miniTile8");
    EXPECT_NE(t8->parent(), inScene("crateMiniature"));
    EXPECT_EQ(t8->rotation, 270);  // slot 2 turns 90, reversed 180 more
    // The saved angle is 90, and the miniature's wheel is drawn one degree less. The crossing test
    // adds that degree back before it compares.
    EXPECT_EQ(t8->parent()->rotation, 89);
    EXPECT_EQ(game()->picture("crateClosed")->alpha, 0);
}

// ---------------------------------------------------------------- the crate puzzle

namespace {

// On each wheel the slots run clockwise from the top, 90 degrees apart: at angle 0 slot 1 faces
// up, 2 right, 3 down and 4 left, and 5 to 8 likewise. A tapped tile goes to the place its slot
// faces, if that is empty.
class CratePuzzle : public FortUpper {
protected:
    json layout() { return savedSetting("fortLookoutCrate"); }
    json reversedSaved() { return savedSetting("fortLookoutCrateReversed"); }
    void tapTile(int t) {
        // The centre comes from the tile's current bounds on the canvas, so the tap finds it on
        // the rim and on a turned wheel alike.
        auto b = inScene("tile" + std::to_string(t))->canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // This button takes 90 degrees off the left wheel's angle, and the other one adds 90 to the
    // right wheel's.
    void turnLeft() { tap(244, 527); }
    void turnRight() { tap(779, 527); }
    int slotOf(int t) { return layout()[t - 1].get<int>(); }
};

}  // namespace

TEST_F(CratePuzzle, FromTheStartLayoutSixTilesSlideOutAndTwoBump) {
    // Each pair is a tile and the rim slot it slides to at wheel angle 0. Tiles 2 and 8 are absent
    // because they face each other across the wheels, so each finds its way blocked.
    const std::vector<std::pair<int, int>> slides = {{1, 9}, {3, 13}, {4, 14}, {5, 10}, {6, 11}, {7, 12}};
    for (auto [tile, to] : slides) {
        SCOPED_TRACE(tile);
        if (started) wh::shutdownGame();
        started = false;
        start();
        enter("scene_fort_lookout_crate_puzzle");
        tapTile(tile);
        // The new slot is saved at the tap, while the tile becomes a child of the rim only when
        // its slide has ended.
        EXPECT_EQ(slotOf(tile), to);
        EXPECT_EQ(plays("captainsRoomPuzzlePinSlideOut"), 1);
        wait(350);
        EXPECT_EQ(inScene("tile" + std::to_string(tile))->parent(), inScene("rim"));
    }
    for (int tile : {2, 8}) {
        SCOPED_TRACE(tile);
        wh::shutdownGame();
        started = false;
        start();
        enter("scene_fort_lookout_crate_puzzle");
        json before = savedSettings();
        double turn = inScene("tile" + std::to_string(tile))->rotation;
        tapTile(tile);
        EXPECT_EQ(plays("placeObject4"), 1);
        wait(100);
        // A bump only shrinks the tile to 0.98 and back within 250 ms; its turn and both saved
        // arrays stay as they were.
        EXPECT_NEAR(inScene("tile" + std::to_string(tile))->xScale, 0.98, 1e-9);
        wait(150);
        EXPECT_EQ(inScene("tile" + std::to_string(tile))->xScale, 1);
        EXPECT_EQ(inScene("tile" + std::to_string(tile))->rotation, turn);
        EXPECT_EQ(savedSettings()["fortLookoutCrate"], before["fortLookoutCrate"]);
        EXPECT_EQ(savedSettings()["fortLookoutCrateReversed"], before["fortLookoutCrateReversed"]);
    }
}

TEST_F(CratePuzzle, ACrossingTogglesTheReversedEntryAndTheTileShowsTheSameWayUp) {
    start();
    enter("scene_fort_lookout_crate_puzzle");
    // A tile's turn on screen is its own plus that of the wheel or rim holding it. Adding 720
    // keeps the sum from going negative, as fmod would keep the sign.
    auto screenTurn = [&](int t) {
        auto* o = inScene("tile" + std::to_string(t));
        return std::fmod(o->rotation + o->parent()->rotation + 720, 360.0);
    };
    // Slot 2 is emptied and brought back to face the right wheel's slot 8.
    turnLeft();
    wait(550);
    tapTile(2);  // slot 2 faces up at 270: to 9
    wait(350);
    ASSERT_EQ(slotOf(2), 9);
    // Three more left turns make four in all, 270, 180, 90, 0, so the emptied slot 2 faces right
    // again, opposite tile 8.
    for (int k = 0; k < 3; ++k) {
        turnLeft();
        wait(550);
    }
    ASSERT_EQ(layout()[8], 0);
    double before = screenTurn(8);
    tapTile(8);
    EXPECT_EQ(slotOf(8), 2);
    // Slot 8 turns its tile 270 and slot 2 only 90. The reversed entry adds the missing 180, so
    // the tile reads 270 on both sides of the crossing.
    EXPECT_EQ(reversedSaved()[7], 1);
    wait(350);
    EXPECT_EQ(inScene("tile8")->parent(), inScene("wheelLeft"));
    EXPECT_NEAR(screenTurn(8), before, 1e-6);
    // The lookout's miniature shows it the same way up.
    tapBack();
    waitForScene("scene_fort_lookout");
    auto* mini = inScene("miniTile8");
    EXPECT_NEAR(std::fmod(mini->rotation + mini->parent()->rotation + 1 + 720, 360.0), before, 1e-6);
    // Back across, the entry toggles again.
    enter("scene_fort_lookout_crate_puzzle");
    tapTile(8);
    EXPECT_EQ(slotOf(8), 8);
    EXPECT_EQ(reversedSaved()[7], 0);
}

TEST_F(CratePuzzle, FourTurnsRestoreAWheelAndATurnNeverSolves) {
    // Rim slot 11 is the only empty one, and tile 8 waits in slot 5 of the right wheel. Tiles 5
    // and 6 stay on the left wheel.
    seedFile("table_settings.json",
         R"({"fortLookoutCrate": [13, 10, 12, 9, 1, 2, 14, 5, 0, 0], "fortLookoutCrateReversed": [0,0,0,0,0,0,0,0,0,0]})");
    start();
    enter("scene_fort_lookout_crate_puzzle");
    for (int w = 0; w < 2; ++w) {
        // The left wheel counts down and the right one up, and both wrap at 360 so that 0 is saved
        // again. A wheel's button is hidden while the wheel turns, and the angle is saved by the
        // time it is back.
        std::vector<int> steps = w == 0 ? std::vector<int>{270, 180, 90, 0} : std::vector<int>{90, 180, 270, 0};
        for (int s : steps) {
            if (w == 0) turnLeft();
            else turnRight();
            EXPECT_FALSE(inScene(w == 0 ? "btnLeft" : "btnRight")->isVisible);
            wait(550);
            EXPECT_EQ(layout()[8 + w], s);
            EXPECT_TRUE(inScene(w == 0 ? "btnLeft" : "btnRight")->isVisible);
        }
    }
    EXPECT_EQ(layout(), json::array({13, 10, 12, 9, 1, 2, 14, 5, 0, 0}));
    // At 90 slot 5 faces right instead of up, towards rim slot 11. The board is one tap from done,
    // and the turn alone must not count as the solve.
    turnRight();  // slot 5 now faces 11
    wait(550);
    EXPECT_FALSE(savedFlag("fortLookoutCratePuzzleSolved"));
    // Tile 8 out of slot 5 onto 11 solves, at the end of the slide.
    tapTile(8);
    EXPECT_FALSE(savedFlag("fortLookoutCratePuzzleSolved"));
    wait(310);
    EXPECT_TRUE(savedFlag("fortLookoutCratePuzzleSolved"));
}

TEST_F(CratePuzzle, TheStartLayoutSolvesByAllowedMovesAndTheCrateOpensOnTheReturn) {
    start();
    wh::core.playAudioPuzzle();
    enter("scene_fort_lookout_crate_puzzle");
    // L and R turn a wheel and a digit taps that tile. The moves end with tiles 4, 2, 8, 3, 1, 7
    // in rim slots 9 to 14, as in the test above. Tile 5 is in slot 5 here and in slot 1 there, so
    // the tiles left on the wheels do not matter to the solve.
    const std::vector<std::string> moves = {"L", "L", "1", "L", "4", "R", "7", "L", "2", "R",
                                            "8", "2", "6", "L", "7", "3", "R", "R", "R", "3"};
    ASSERT_LE(moves.size(), 25u);
    for (auto& m : moves) {
        if (m == "L") turnLeft();
        else if (m == "R") turnRight();
        else tapTile(std::stoi(m));
        // A turn takes 500 ms and a slide about 300. Each motion has to end before the next tap,
        // or the board would not answer it.
        wait(m == "L" || m == "R" ? 550 : 350);
    }
    EXPECT_TRUE(savedFlag("fortLookoutCratePuzzleSolved"));
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_FALSE(dynamic_cast<wh::PuzzleScene*>(game())->resetButton->isVisible);
    waitForScene("scene_fort_lookout");
    EXPECT_EQ(plays("unlock1"), 1);
    EXPECT_TRUE(savedFlag("fortLookoutCrateOpen"));
}

TEST_F(CratePuzzle, TheResetPutsTheStartLayoutBackAndSavesIt) {
    seedFile("table_settings.json",
         R"({"fortLookoutCrate": [9, 13, 3, 4, 5, 6, 7, 2, 90, 180], "fortLookoutCrateReversed": [0,0,0,0,0,0,0,1,0,0]})");
    start();
    enter("scene_fort_lookout_crate_puzzle");
    tap(wh::screenRight - 70, wh::screenTop + 70);
    EXPECT_EQ(layout(), json::array({1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
    EXPECT_EQ(reversedSaved(), json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(inScene("wheelLeft")->rotation, 0);
    EXPECT_EQ(inScene("tile8")->parent(), inScene("wheelRight"));
    // This 270 is the plain turn of slot 8. Before the reset tile 8 stood in slot 2 with its
    // reversed entry set, which gives the same number, so the parent check above is what tells the
    // two apart.
    EXPECT_EQ(inScene("tile8")->rotation, 270);
}

TEST_F(CratePuzzle, TheResetDuringAMotionEndsItWithoutItsEndStep) {
    start();
    enter("scene_fort_lookout_crate_puzzle");
    // A wheel turn cut short: no old angle is stored afterwards.
    turnRight();
    wait(200);
    tap(wh::screenRight - 70, wh::screenTop + 70);
    // The 500 ms turn would have ended within this wait. Had its end step survived the reset, the
    // right wheel's entry would be 90 instead of 0.
    wait(600);
    EXPECT_EQ(layout(), json::array({1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
    EXPECT_EQ(inScene("wheelRight")->rotation, 0);
    EXPECT_TRUE(inScene("btnRight")->isVisible);
    // A slide cut short: the tile stands in its start slot.
    tapTile(1);
    wait(100);
    tap(wh::screenRight - 70, wh::screenTop + 70);
    EXPECT_EQ(inScene("tile1")->parent(), inScene("wheelLeft"));
    // The position is relative to the wheel: slot 1 is 84 above its centre. It is read again after
    // the slide would have ended, to show that the slide no longer moves the tile.
    EXPECT_EQ(inScene("tile1")->y, -84);
    wait(400);
    EXPECT_EQ(inScene("tile1")->y, -84);
    EXPECT_EQ(layout(), json::array({1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
    // The guard is clear: the next tap moves a tile.
    tapTile(3);
    EXPECT_EQ(slotOf(3), 13);
}

TEST_F(CratePuzzle, AMotionCutShortByLeavingLeavesTheBoardAnsweringNextTime) {
    start();
    enter("scene_fort_lookout_crate_puzzle");
    // The 500 ms turn outlasts the 400 ms fade back: it never ends.
    turnLeft();
    tapBack();
    waitForScene("scene_fort_lookout");
    // A wheel's angle is saved at the end of the turn, unlike a tile's slot, which is saved at the
    // tap. The turn that was cut off therefore leaves 0.
    EXPECT_EQ(layout()[8], 0);
    // The turn had hidden its button and blocked the board. Coming back must undo both, so the
    // checks look at the button, tap a tile and then turn the same wheel to its end.
    enter("scene_fort_lookout_crate_puzzle");
    EXPECT_EQ(inScene("wheelLeft")->rotation, 0);
    EXPECT_TRUE(inScene("btnLeft")->isVisible);
    EXPECT_EQ(inScene("tile1")->parent(), inScene("wheelLeft"));
    tapTile(3);
    EXPECT_EQ(slotOf(3), 13);
    wait(350);
    turnLeft();
    wait(550);
    EXPECT_EQ(layout()[8], 270);
}

// ---------------------------------------------------------------- the wall lock

namespace {

class WallLock : public FortUpper {};

}  // namespace

TEST_F(WallLock, NothingSelectedPressesTheCentreAnotherItemOnlyAWrongItemText) {
    seedItems({"crowbar"});
    start();
    enter("scene_fort_lookout_wall_puzzle");
    tap(512, 384);
    EXPECT_EQ(banner(), "Something is missing");
    EXPECT_EQ(plays("toolInSlot"), 1);
    wait(300);
    // The press is deepest at 300 ms and over at 600.
    EXPECT_NEAR(inScene("centre")->xScale, 0.95, 1e-9);
    // Were this tap to start a press of its own, the scale would be 0.95 again 300 ms later, and
    // not 1.
    tap(512, 384);  // during the press: no second one
    wait(300);
    EXPECT_EQ(inScene("centre")->xScale, 1);
    wait(100);
    select("crowbar");
    tap(512, 384);
    EXPECT_TRUE(wrongItemShown());
    // 300 ms is when a press would be deepest, so a scale of 1 here shows that a wrong item starts
    // none.
    wait(300);
    EXPECT_EQ(inScene("centre")->xScale, 1);
    EXPECT_FALSE(savedFlag("fortLookoutWallPuzzleSolved"));
}

TEST_F(WallLock, TheKeyOpensTheLockAndTheThreeThingsAreTakenInAnyOrder) {
    seedItems({"triangle_shaped_key"});
    start();
    enter("scene_fort_lookout_wall_puzzle");
    select("triangle_shaped_key");
    tap(512, 384);
    // The flag is saved and the key used up at the tap, before the lock has moved, so the solve
    // does not depend on the animation running to its end.
    EXPECT_TRUE(savedFlag("fortLookoutWallPuzzleSolved"));
    EXPECT_FALSE(savedHolds("triangle_shaped_key"));
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_EQ(inScene("centre")->alpha, 0);
    EXPECT_EQ(inScene("keyFront")->alpha, 1);
    wait(550);
    EXPECT_EQ(plays("unlock1"), 1);
    // The things behind the doors appear about 1600 ms after the key. At 1590 the list is empty
    // and the back button hidden; at 1610 all three can be taken and the controls are back,
    // although the doors are still sliding.
    wait(1040);  // 1590
    EXPECT_EQ(state()["items"], json::array());
    EXPECT_FALSE(game()->backButton->isVisible);
    wait(20);
    EXPECT_EQ(plays("slideObject5"), 1);
    EXPECT_TRUE(wh::hud.isShown());
    EXPECT_TRUE(game()->backButton->isVisible);
    EXPECT_EQ(state()["items"].size(), 3u);
    tapItem("clue_fort_hall_room_2_machine_parchment");
    EXPECT_EQ(banner(), "You take the parchment");
    tapItem("metal_gear");
    EXPECT_EQ(banner(), "You take the metal gear");
    wait(2100);
    EXPECT_EQ(inScene("door2")->y, 618);

    // A restart draws the lock already open, without doors or lock, and offers only the tablet,
    // the one thing not taken before.
    restart();
    enter("scene_fort_lookout_wall_puzzle");
    EXPECT_EQ(inScene("door1")->alpha, 0);
    EXPECT_EQ(inScene("backing")->alpha, 0);
    EXPECT_FALSE(inScene("lock")->isVisible);
    ASSERT_EQ(state()["items"].size(), 1u);
    tapItem("clue_island_obelisk_right_tablet");
    EXPECT_EQ(banner(), "You take the stone tablet");
    EXPECT_TRUE(savedFlag("itemClueIslandObeliskRightTabletTaken"));
    EXPECT_TRUE(savedFlag("itemClueFortHallRoom2MachineParchmentTaken"));
    EXPECT_TRUE(savedFlag("itemMetalGearTaken"));
    tapBack();
    waitForScene("scene_fort_lookout");
    // The lookout's own picture of the gear follows the taken flag set in the lock's scene.
    EXPECT_EQ(game()->picture("gear")->alpha, 0);
    EXPECT_EQ(game()->picture("wallClosed")->alpha, 0);
}
