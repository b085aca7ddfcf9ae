// The tower with its two cabinets, the lookout with its crate, the crate's
// wheel puzzle and the wall lock, played headless.
#include "fort_upper_fixture.h"

#include "config.h"
#include "library/library_device.h"
#include "library/puzzle_scene.h"

using json = nlohmann::json;

namespace {

class FortTower : public FortUpper {
protected:
    void tapLeverSocket() { tap(285, 460); }
    void tapCabinet() { tap(512, 300); }
};

}  // namespace

// ---------------------------------------------------------------- the tower

TEST_F(FortTower, TheBrassLeverFitsAndItsPullUncoversTheBoard) {
    seedItems({"brass_lever", "crowbar"});
    start();
    enter("scene_fort_tower");
    wait(300);
    tapLeverSocket();
    EXPECT_EQ(banner(), "Something is missing");
    select("crowbar");
    tapLeverSocket();
    EXPECT_TRUE(wrongItemText());
    EXPECT_EQ(wh::currentSelectedItem, "crowbar");
    select("brass_lever");
    tapLeverSocket();
    EXPECT_TRUE(flagSaved("fortTowerLeverPlaced"));
    EXPECT_FALSE(holds("brass_lever"));
    EXPECT_EQ(plays("placeObject3"), 1);
    EXPECT_EQ(named("lever")->alpha, 1);
    EXPECT_EQ(named("lever")->rotation, 0);

    // The pull: on a screen that is not wide the open satchel bar stays open.
    ASSERT_TRUE(state()["satchelOpen"].get<bool>());
    tapLeverSocket();
    EXPECT_TRUE(flagSaved("fortTowerLeverMoved"));
    EXPECT_TRUE(state()["satchelOpen"].get<bool>());
    EXPECT_EQ(plays("toolInSlot"), 1);
    wait(300);
    EXPECT_EQ(named("lever")->rotation, -30);
    EXPECT_EQ(game()->itemPicture("clue_island_beach_5_stone_head_board")->alpha, 0);
    wait(310);
    EXPECT_EQ(game()->itemPicture("clue_island_beach_5_stone_head_board")->alpha, 1);
    EXPECT_EQ(plays("woodSlide1"), 1);
    // Taken while the trap door still moves.
    tapItem("clue_island_beach_5_stone_head_board");
    EXPECT_TRUE(flagSaved("itemClueIslandBeach5StoneHeadBoardTaken"));
    EXPECT_TRUE(holds("clue_island_beach_5_stone_head_board"));
    EXPECT_EQ(banner(), "You take the carved board");
    wait(2000);
    EXPECT_EQ(named("trapDoor")->y, 631);

    // Later taps do nothing, silently.
    wait(4000);
    tapLeverSocket();
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(plays("toolInSlot"), 0);

    restart();
    enter("scene_fort_tower");
    EXPECT_EQ(named("lever")->rotation, -30);
    EXPECT_EQ(named("trapDoor")->alpha, 0);
    EXPECT_EQ(game()->itemPicture("clue_island_beach_5_stone_head_board")->alpha, 0);
}

TEST_F(FortTower, OnAWideScreenThePullClosesTheSatchelBar) {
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
    EXPECT_TRUE(flagSaved("fortTowerLeverMoved"));
    wait(300);
    EXPECT_FALSE(state()["satchelOpen"].get<bool>());
    EXPECT_EQ(wh::currentSelectedItem, "");
    wait(400);
    EXPECT_EQ(game()->itemPicture("clue_island_beach_5_stone_head_board")->alpha, 1);
}

TEST_F(FortTower, TheCabinetLeadsToTheRackAndGearUntilItIsSolved) {
    start();
    enter("scene_fort_tower");
    wait(300);
    tapCabinet();
    settle("scene_fort_tower_cabinet_1_puzzle");
    seedFlags({"fortTowerCabinet1PuzzleSolved"});
    restart();
    enter("scene_fort_tower");
    wait(300);
    tapCabinet();  // while the doors still slide
    settle("scene_fort_tower_cabinet_2_puzzle");
}

TEST_F(FortTower, TheDoorsOpenOnceOnTheFirstArrivalAfterTheSolve) {
    seedFlags({"fortTowerCabinet1PuzzleSolved", "fortTowerCabinet1PuzzleGearPlaced"});
    start();
    enter("scene_fort_hall");
    enter("scene_fort_tower");
    EXPECT_TRUE(flagSaved("fortTowerCabinetOpen"));
    EXPECT_EQ(named("doorLeft")->x, 470);
    wait(540);
    EXPECT_EQ(plays("woodSlide1"), 0);
    wait(20);
    EXPECT_EQ(plays("woodSlide1"), 1);
    wait(1600);
    EXPECT_EQ(named("doorLeft")->x, 392);
    EXPECT_EQ(named("doorRight")->x, 629);
    EXPECT_EQ(named("rackAndGearCopy")->x, 382);
    enter("scene_fort_hall");
    enter("scene_fort_tower");
    EXPECT_EQ(named("doorLeft")->x, 392);
    wait(2000);
    EXPECT_EQ(plays("woodSlide1"), 0);
}

TEST_F(FortTower, TheCopiesMirrorTheSavedHandlesGearAndObjects) {
    seedFlags({"fortTowerCabinet1PuzzleGearPlaced", "fortTowerCabinet2Object2Placed", "fortTowerCabinet2Object4Placed"});
    seed("table_settings.json", R"({"fortTowerCabinet1": [30, -15], "fortTowerCabinet2": [0, 340, 0, 685]})");
    start();
    enter("scene_fort_tower");
    EXPECT_EQ(named("copyRackTop")->x, 612);
    EXPECT_EQ(named("copyRackBottom")->x, 562);
    EXPECT_EQ(named("copyGear")->x, 632);
    EXPECT_EQ(named("copyGear")->rotation, 30);
    EXPECT_EQ(named("copyGear")->alpha, 1);
    EXPECT_EQ(named("copySocket")->alpha, 0);
    EXPECT_EQ(named("object1")->alpha, 0);
    EXPECT_EQ(named("object2")->alpha, 1);
    EXPECT_NEAR(named("object2")->x, 459 + 0.105 * 340, 1e-9);
    EXPECT_NEAR(named("object4")->x, 459 + 0.105 * 685, 1e-9);
    EXPECT_EQ(named("object4")->y, 294);
    EXPECT_EQ(named("lockPick")->alpha, 1);

    seedFlags({"fortTowerCabinet2PuzzleSolved", "itemLockPickTaken", "fortTowerCabinet2Object1Placed"});
    restart();
    enter("scene_fort_tower");
    EXPECT_EQ(named("panel")->y, 240);
    EXPECT_EQ(named("object1")->y, 240);
    EXPECT_EQ(named("lockPick")->alpha, 0);
    EXPECT_EQ(named("copyGear")->alpha, 0);
}

// ---------------------------------------------------------------- rack and gear

namespace {

class RackAndGear : public FortUpper {
protected:
    // A drag of a handle's strip from the middle band through the heights.
    void drag(double x, const std::vector<double>& ys) {
        std::vector<std::string> lines = {"down " + num(x) + " 384"};
        for (double y : ys) lines.push_back("move " + num(x) + " " + num(y));
        lines.push_back("wait 50");
        lines.push_back("up " + num(x) + " " + num(ys.back()));
        run(lines);
        wait(50);
    }
    json handles() { return savedSetting("fortTowerCabinet1"); }
};

}  // namespace

TEST_F(RackAndGear, BeforeTheGearTheHandlesAreLockedAndFittingCentresThem) {
    seedItems({"steel_gear", "crowbar"});
    seed("table_settings.json", R"({"fortTowerCabinet1": [15, 0]})");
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
    EXPECT_NEAR(named("handleRight")->rotation, 0.5, 1e-9);
    run({"up 770 384"});
    wait(100);
    EXPECT_EQ(named("handleRight")->rotation, 0);
    EXPECT_EQ(handles(), json::array({15, 0}));
    EXPECT_EQ(named("handleLeft")->rotation, 15);
    tap(512, 384);
    EXPECT_EQ(banner(), "Something is missing");
    select("crowbar");
    tap(512, 384);
    EXPECT_TRUE(wrongItemText());
    select("steel_gear");
    tap(512, 384);
    EXPECT_TRUE(flagSaved("fortTowerCabinet1PuzzleGearPlaced"));
    EXPECT_FALSE(holds("steel_gear"));
    EXPECT_EQ(handles(), json::array({0, 0}));
    EXPECT_EQ(named("handleLeft")->rotation, 0);
    EXPECT_EQ(named("rackTop")->x, 512);
    EXPECT_EQ(named("gear")->alpha, 1);
    EXPECT_EQ(named("gear")->x, 512);
}

TEST_F(RackAndGear, TheGearFollowsTheDraggedHandleAndTheOthersSavedNotch) {
    seedFlags({"fortTowerCabinet1PuzzleGearPlaced"});
    seed("table_settings.json", R"({"fortTowerCabinet1": [0, 15]})");
    start();
    enter("scene_fort_tower_cabinet_1_puzzle");
    EXPECT_EQ(named("gear")->x, 472);
    EXPECT_EQ(named("gear")->rotation, 30);
    drag(250, {300, 250});  // the left grip up to 30
    EXPECT_EQ(named("handleLeft")->rotation, 30);
    EXPECT_EQ(named("rackTop")->x, 612);
    EXPECT_EQ(named("gear")->x, 552);
    EXPECT_EQ(named("gear")->rotation, 90);
    EXPECT_EQ(handles(), json::array({30, 15}));
    EXPECT_EQ(plays("trail10PuzzleNotch"), 1);
    drag(770, {500});  // the right grip down to 30
    EXPECT_EQ(named("rackBottom")->x, 412);
    EXPECT_EQ(named("gear")->x, 512);
    EXPECT_EQ(named("gear")->rotation, 120);
    EXPECT_EQ(handles(), json::array({30, 30}));
    EXPECT_TRUE(flagSaved("fortTowerCabinet1PuzzlePosition1"));
}

TEST_F(RackAndGear, BetweenBandsAndInsideTheBandNothingMovesOrSaves) {
    seedFlags({"fortTowerCabinet1PuzzleGearPlaced"});
    start();
    enter("scene_fort_tower_cabinet_1_puzzle");
    json before = saved("table_settings.json");
    for (double y : {288.5, 350.5, 415.5, 485.5}) {
        SCOPED_TRACE(y);
        drag(250, {y});
        EXPECT_EQ(named("handleLeft")->rotation, 0);
    }
    drag(250, {360, 400, 415});
    EXPECT_EQ(plays("trail10PuzzleNotch"), 0);
    EXPECT_EQ(saved("table_settings.json")["fortTowerCabinet1"], before["fortTowerCabinet1"]);
    EXPECT_EQ(handles(), json::array({0, 0}));
    // The band's edges are whole units.
    drag(250, {288});
    EXPECT_EQ(named("handleLeft")->rotation, 30);
    drag(250, {289});
    EXPECT_EQ(named("handleLeft")->rotation, 15);
}

TEST_F(RackAndGear, TargetsCountMidDragAcrossVisitsAndTheSolveWaitsForTheRelease) {
    seedFlags({"fortTowerCabinet1PuzzleGearPlaced"});
    seed("table_slideshow.json", R"(["fort_top_3_wall"])");
    start();
    enter("scene_fort_tower_cabinet_1_puzzle");
    // Position 4 (0, -15) passed on the way up; released at -30.
    drag(770, {330, 250});
    EXPECT_TRUE(flagSaved("fortTowerCabinet1PuzzlePosition4"));
    EXPECT_EQ(handles(), json::array({0, -30}));
    drag(250, {500});  // (-30, -30): position 3
    EXPECT_TRUE(flagSaved("fortTowerCabinet1PuzzlePosition3"));
    restart();
    enter("scene_fort_tower_cabinet_1_puzzle");
    drag(770, {500});  // (-30, 30): position 2
    EXPECT_TRUE(flagSaved("fortTowerCabinet1PuzzlePosition2"));
    // The fourth reached mid-drag: nothing until the release.
    run({"down 250 500", "move 250 250"});
    EXPECT_TRUE(flagSaved("fortTowerCabinet1PuzzlePosition1"));
    EXPECT_FALSE(flagSaved("fortTowerCabinet1PuzzleSolved"));
    run({"move 250 400", "up 250 400"});
    EXPECT_TRUE(flagSaved("fortTowerCabinet1PuzzleSolved"));
    EXPECT_EQ(handles(), json::array({0, 30}));
    EXPECT_EQ(saved("table_slideshow.json"), json::array());
    EXPECT_EQ(plays("unlock1"), 1);
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_FALSE(game()->backButton->isVisible);
    settle("scene_fort_tower");
    EXPECT_TRUE(flagSaved("fortTowerCabinetOpen"));
}

TEST_F(RackAndGear, OnWideScreensTheViewShrinksAndTheBandsStayInScreenUnits) {
    options.windowWidth = 1024;
    options.windowHeight = 500;
    seedFlags({"fortTowerCabinet1PuzzleGearPlaced"});
    start();
    enter("scene_fort_tower_cabinet_1_puzzle");
    auto* view = engine::scenes().currentView();
    EXPECT_EQ(view->xScale, 0.8);
    EXPECT_EQ(view->x, 102);
    EXPECT_EQ(view->y, 77);
    EXPECT_NEAR(game()->backButton->x, wh::screenLeft + 85, 1e-9);
    EXPECT_EQ(game()->backButton->xScale, 0.7);
    // y 288 of the screen is the top band, wherever the view puts the handle.
    drag(300, {288});
    EXPECT_EQ(named("handleLeft")->rotation, 30);
}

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
    static constexpr double kSlots[4] = {340, 455, 570, 685};
    json layout() { return savedSetting("fortTowerCabinet2"); }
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
    EXPECT_TRUE(wrongItemText());
    select("fort_tower_cabinet_2_object_3");
    tapSlot(2);
    EXPECT_TRUE(flagSaved("fortTowerCabinet2Object3Placed"));
    EXPECT_FALSE(holds("fort_tower_cabinet_2_object_3"));
    EXPECT_EQ(layout(), json::array({0, 0, 455, 0}));
    EXPECT_EQ(named("object3")->x, 455);
    EXPECT_FALSE(named("slot2")->isVisible);

    // A tap on the placed object selects it; a satchel item is then not placed.
    select("fort_tower_cabinet_2_object_1");
    tap(455, 384);
    EXPECT_EQ(named("glow")->alpha, 1);
    EXPECT_EQ(named("glow")->x, 455);
    tapSlot(4);  // a move
    EXPECT_EQ(layout(), json::array({0, 0, 685, 0}));
    EXPECT_EQ(named("glow")->alpha, 0);
    EXPECT_TRUE(holds("fort_tower_cabinet_2_object_1"));
    EXPECT_EQ(wh::currentSelectedItem, "fort_tower_cabinet_2_object_1");
    EXPECT_TRUE(named("slot2")->isVisible);
    EXPECT_FALSE(named("slot4")->isVisible);
    // Select and deselect.
    tap(685, 384);
    EXPECT_EQ(named("glow")->alpha, 1);
    tap(685, 384);
    EXPECT_EQ(named("glow")->alpha, 0);
    // Placed, then swapped.
    tapSlot(1);
    EXPECT_EQ(layout(), json::array({340, 0, 685, 0}));
    tap(340, 384);
    tap(685, 384);
    EXPECT_EQ(layout(), json::array({685, 0, 340, 0}));
    EXPECT_EQ(named("object1")->x, 685);
    EXPECT_EQ(named("object3")->x, 340);

    // The selection does not outlive the visit; the layout does.
    tap(340, 384);
    restart();
    enter("scene_fort_tower_cabinet_2_puzzle");
    EXPECT_EQ(named("glow")->alpha, 0);
    EXPECT_EQ(named("object3")->x, 340);
    EXPECT_EQ(named("object3")->alpha, 1);
    EXPECT_EQ(named("object2")->alpha, 0);
}

TEST_F(BrassObjects, OnlyObjectIInSlotISolvesAtOnceWhenTheLastLands) {
    seedFlags({"fortTowerCabinet2Object1Placed", "fortTowerCabinet2Object2Placed", "fortTowerCabinet2Object3Placed"});
    seed("table_settings.json", R"({"fortTowerCabinet2": [340, 570, 455, 0]})");
    seedItems({"fort_tower_cabinet_2_object_4"});
    start();
    enter("scene_fort_tower_cabinet_2_puzzle");
    select("fort_tower_cabinet_2_object_4");
    tapSlot(4);
    EXPECT_FALSE(flagSaved("fortTowerCabinet2PuzzleSolved"));
    for (int s = 1; s <= 4; ++s) EXPECT_FALSE(named("slot" + std::to_string(s))->isVisible);
    tap(455, 384);  // object 3
    tap(570, 384);  // swapped with object 2
    EXPECT_EQ(layout(), json::array({340, 455, 570, 685}));
    EXPECT_TRUE(flagSaved("fortTowerCabinet2PuzzleSolved"));
    EXPECT_EQ(plays("unlock1"), 1);
    EXPECT_TRUE(wh::hud.isShown());
    EXPECT_TRUE(game()->backButton->isVisible);
    // The lock pick is taken before the panel has risen.
    wait(100);
    EXPECT_EQ(named("panel")->y, 384);
    tapItem("lock_pick");
    EXPECT_TRUE(flagSaved("itemLockPickTaken"));
    EXPECT_TRUE(holds("lock_pick"));
    EXPECT_EQ(banner(), "You take the lock pick");
    wait(600);
    EXPECT_EQ(plays("woodSlide1"), 1);
    wait(2100);
    EXPECT_EQ(named("panel")->y, -116);
    EXPECT_EQ(named("object1")->y, -117);
    // Objects ignore taps once solved.
    tap(340, -117 + 384 - 383);
    EXPECT_EQ(named("glow")->alpha, 0);
    EXPECT_EQ(scene(), "scene_fort_tower_cabinet_2_puzzle");

    restart();
    enter("scene_fort_tower_cabinet_2_puzzle");
    EXPECT_EQ(named("panel")->y, -116);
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
    settle("scene_fort_tower");
}
