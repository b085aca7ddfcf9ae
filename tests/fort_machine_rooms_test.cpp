// The crank room with its wall dial and pedestal puzzles, and the
// water-machine room with its sliders, played headless.
#include "fort_fixture.h"

#include "library/library_message.h"

using fort_test::FortTest;
using json = nlohmann::json;

namespace {

// Each test here writes its save files first, starts the game on them, plays with injected touches
// and timed waits, and then compares the drawn pictures with the saved data. The seeds must come
// before start(). Several waits are paired, one look just before an event is due and one just
// after, so changing one duration shifts the looks that follow it.
class MachineRooms : public FortTest {
protected:
    // The wall dial puzzle with the dial fitted at `angle` and these flags.
    void dialAt(double angle, json flags = json::object()) {
        // Tests call this in a loop, so a running game is shut down first; the next start() then
        // begins from the seeds of this pass.
        if (started) wh::shutdownGame();
        started = false;
        // A case written as {} arrives here as JSON null. Indexing null with a key turns it into
        // an object, so such a case needs no special handling.
        flags["fortHallRoomLeftMetalDialPlaced"] = true;
        seedSteps(flags);
        seedFile("table_settings.json", json{{"fortHallRoomLeftWall", angle}}.dump());
        start();
        enter("scene_fort_hall_room_left_wall_puzzle");
    }
    // The touch lands 100 to the right of the dial's centre at (512, 384) and does not move, so
    // the angle stays as seeded and just the release is judged.
    void release() { tap(512 + 100, 384); }  // a touch that ends where it began
    double dial() { return game()->picture("dial")->rotation; }
    double dialScale() { return game()->picture("dial")->xScale; }

    // Buttons 1 to 8 run row by row over a 3 by 3 grid whose centre (512, 384) is left out: 1 to 3
    // on top, 4 and 5 in the middle, 6 to 8 below.
    static constexpr double kPedestal[8][2] = {{366, 238}, {512, 238}, {658, 238}, {366, 384},
                                               {658, 384}, {366, 530}, {512, 530}, {658, 530}};
    // k runs from 1 to 8, one more than the table index. The wait outlasts the shading of the
    // pressed button, during which a second tap on it would be ignored.
    void press(int k) {
        tap(kPedestal[k - 1][0], kPedestal[k - 1][1]);
        wait(850);
    }
    // A horizontal drag of a machine handle at row y from x by dx.
    void dragX(double x, double y, double dx) {
        // The finger moves in two steps, half and whole: from 512 by -149.5 it passes 437.25 and
        // is let go at 362.5.
        engine::injectTouch(engine::TouchPhase::Began, x, y);
        engine::injectTouch(engine::TouchPhase::Moved, x + dx / 2, y);
        engine::injectTouch(engine::TouchPhase::Moved, x + dx, y);
        engine::injectTouch(engine::TouchPhase::Ended, x + dx, y);
        wait(100);
    }
};

}  // namespace

// ---------------------------------------------------------------- the wall dial

TEST_F(MachineRooms, TheDialStepsOnlyInItsBandsAndInOrder) {
    struct Case {
        double angle;
        json flags;
        const char* fires;  // the flag it sets, or ""
        double snapped;
    };
    // 178 is 2 degrees from 180 and counts, while 176 and 184 are 4 degrees off and do not. 92.5
    // still counts as 90. The order is 180, 270, 90, so 90 does nothing until both earlier slots
    // are set.
    const Case cases[] = {
        {178, {}, "fortHallRoomLeftWallPuzzleSlot1", 180},
        {176, {}, "", 176},
        {184, {}, "", 184},
        {90, {}, "", 90},  // 90 before 270: nothing
        {90, {{"fortHallRoomLeftWallPuzzleSlot1", true}}, "", 90},
        {271, {{"fortHallRoomLeftWallPuzzleSlot1", true}}, "fortHallRoomLeftWallPuzzleSlot2", 270},
        {92.5, {{"fortHallRoomLeftWallPuzzleSlot1", true}, {"fortHallRoomLeftWallPuzzleSlot2", true}},
         "fortHallRoomLeftWallPuzzleSlot3", 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        dialAt(c.angle, c.flags);
        // The sound is counted before the release and compared afterwards, so that just the pin of
        // this release is measured.
        int pins = plays("pinIn");
        release();
        wait(350);
        // An empty string begins with its terminating zero, so this test is false for the cases
        // that must set nothing.
        if (*c.fires) {
            EXPECT_TRUE(savedFlag(c.fires));
            EXPECT_EQ(plays("pinIn"), pins + 1);
        } else {
            EXPECT_EQ(plays("pinIn"), pins);
        }
        // A counted release pulls the dial onto the exact angle, 178 to 180. A release that does
        // not count leaves it where it was, 176 at 176, and that raw angle is saved too.
        EXPECT_DOUBLE_EQ(dial(), c.snapped);
        EXPECT_DOUBLE_EQ(savedSetting("fortHallRoomLeftWall").get<double>(), c.snapped);
    }
}

TEST_F(MachineRooms, AfterThreeStepsUprightSolvesAndThePlateMovesOnce) {
    json three = {{"fortHallRoomLeftWallPuzzleSlot1", true}, {"fortHallRoomLeftWallPuzzleSlot2", true},
                  {"fortHallRoomLeftWallPuzzleSlot3", true}};
    // Three degrees to either side of upright is too far, although all three steps are done.
    for (double angle : {3.0, 357.0}) {
        SCOPED_TRACE(angle);
        dialAt(angle, three);
        release();
        EXPECT_FALSE(savedFlag("fortHallRoomLeftWallPuzzleSolved"));
    }
    // 2 degrees on one side and 1 on the other are near enough, and 360 has to be accepted as
    // upright as well as 0.
    for (double angle : {360.0, 2.0, 359.0}) {
        SCOPED_TRACE(angle);
        dialAt(angle, three);
        EXPECT_DOUBLE_EQ(dialScale(), 0.57);
        release();
        EXPECT_TRUE(savedFlag("fortHallRoomLeftWallPuzzleSolved"));
        // 359 and 360 must both end at 0 and not at 360, on the screen and in the save.
        EXPECT_EQ(dial(), 0);
        EXPECT_EQ(savedSetting("fortHallRoomLeftWall"), 0);
        EXPECT_FALSE(game()->backButton->isVisible);
    }
    // The loop leaves its last game, the one released at 359, still running, and the rest of the
    // test follows that one back to the room.
    wait(1000);
    EXPECT_GT(game()->picture("door")->x, 72);
    // The return, then the plate: spots dead and no overlay for about 5.2 s.
    while (scene() != "scene_fort_hall_room_left") wait(10);
    // Times below are measured from the arrival, because the length of the return itself is not
    // fixed by this test.
    long long shown = now();
    // The flag is saved on arrival, before the plate has finished moving, so a game left during
    // the slide does not play it again.
    EXPECT_TRUE(savedFlag("fortHallRoomLeftCrankPlateMoved"));
    wait(300);
    EXPECT_EQ(state()["hotspots"].size(), 0u);
    EXPECT_FALSE(wh::hud.isShown());
    while (now() - shown < 5150) wait(10);
    EXPECT_EQ(state()["hotspots"].size(), 0u);
    // The spots are still dead at 5150 ms and alive 150 ms later, which brackets the end of the
    // slide.
    wait(150);
    EXPECT_EQ(state()["hotspots"].size(), 6u);
    EXPECT_EQ(game()->picture("crankPlate")->x, 795);
    EXPECT_EQ(alphaOf("panel"), 0);
    // Once: later arrivals draw the end state.
    enter("scene_fort_hall");
    // Going out to the hall and back shows the room a second time with the flag set.
    enter("scene_fort_hall_room_left");
    EXPECT_EQ(game()->picture("crankPlate")->x, 795);
    EXPECT_EQ(state()["hotspots"].size(), 6u);
}

// A game left in the solved puzzle and continued there: the dial turns and
// is saved, and no step, solve or return follows.
TEST_F(MachineRooms, ResumedInTheSolvedPuzzleTheDialTurnsWithNoStepOrSolve) {
    json solved = {{"fortHallRoomLeftWallPuzzleSlot1", true}, {"fortHallRoomLeftWallPuzzleSlot2", true},
                   {"fortHallRoomLeftWallPuzzleSlot3", true}, {"fortHallRoomLeftWallPuzzleSolved", true},
                   {"fortHallRoomLeftCrankPlateMoved", true}};
    dialAt(0, solved);
    wait(300);
    EXPECT_DOUBLE_EQ(dialScale(), 0.57);
    // From 0 the quarter turn passes no step, since the puzzle is already solved; 90 is the angle
    // that would otherwise count as the third one.
    dragArc(512, 384, 100, 0, 90);
    EXPECT_NEAR(dial(), 90, 0.01);
    EXPECT_NEAR(savedSetting("fortHallRoomLeftWall").get<double>(), 90, 0.01);
    // 90 less 91 is -1, kept as 359. That angle solves the puzzle in the test above, so this
    // release shows that the solved flag holds the solve back.
    dragArc(512, 384, 100, 0, -91);  // let go upright
    EXPECT_NEAR(dial(), 359, 0.01);
    // The wait gives a delayed sound, solve or return time to show itself before the checks for
    // their absence.
    wait(4000);
    EXPECT_EQ(plays("pinIn"), 0);
    EXPECT_DOUBLE_EQ(dialScale(), 0.57);
    EXPECT_EQ(scene(), "scene_fort_hall_room_left_wall_puzzle");
    EXPECT_TRUE(game()->backButton->isVisible);
}

TEST_F(MachineRooms, TheDialWrapsAcrossUprightAndTurnsSilentlyWithoutAChannel) {
    // 10 less 30 is -20, which must be shown and saved as 340. The later turn back by 30 gives
    // 370, which must come out as 10.
    dialAt(10);
    dragArc(512, 384, 100, 0, -30);
    EXPECT_NEAR(dial(), 340, 0.01);
    EXPECT_NEAR(savedSetting("fortHallRoomLeftWall").get<double>(), 340, 0.01);
    // Sounds are put on the channels from 6 up, and the puzzle is then entered anew, so that it
    // finds none left for its ticks. The dial must still turn.
    for (int c = 6; c <= engine::kChannelCount; ++c) wh::core.playSoundOnChannel("rumble", c, 0.5, -1);
    enter("scene_fort_hall_room_left");
    enter("scene_fort_hall_room_left_wall_puzzle");
    dragArc(512, 384, 100, 0, 30);
    EXPECT_NEAR(dial(), 10, 0.01);
    EXPECT_EQ(plays("tick3"), 0);
}

TEST_F(MachineRooms, TheSocketTakesTheMetalDial) {
    seedItems({"flint", "metal_dial"});
    start();
    enter("scene_fort_hall_room_left_wall_puzzle");
    tap(512, 384);
    // The empty socket gives three answers: a hint when nothing is selected, the wrong-item text
    // for the flint, and acceptance of the dial, which uses it up.
    EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
    select("flint");
    tap(512, 384);
    EXPECT_TRUE(wrongItemShown());
    select("metal_dial");
    tap(512, 384);
    EXPECT_TRUE(savedFlag("fortHallRoomLeftMetalDialPlaced"));
    EXPECT_FALSE(savedHolds("metal_dial"));
    EXPECT_EQ(alphaOf("dial"), 1);
}

// ---------------------------------------------------------------- the crank room

TEST_F(MachineRooms, UntilThePlateMovesTheMachineOpensTheDialPuzzle) {
    seedItems({"crank_handle"});
    start();
    enter("scene_fort_hall_room_left");
    // The handle is selected on purpose: while the plate covers the socket the tap must neither
    // use it up nor refuse it, but lead to the puzzle.
    select("crank_handle");
    tap(757, 398);
    waitForScene("scene_fort_hall_room_left_wall_puzzle");
    EXPECT_TRUE(savedHolds("crank_handle"));
}

TEST_F(MachineRooms, TheCrankFitsSwingsTheChainThenLiftsThePedestal) {
    seedSteps({{"fortHallRoomLeftWallPuzzleSolved", true}, {"fortHallRoomLeftCrankPlateMoved", true}});
    seedItems({"flint", "crank_handle"});
    start();
    enter("scene_fort_hall_room_left");
    // Before the lift the pedestal only jolts, from rest.
    tap(475, 430);
    EXPECT_EQ(plays("stoneGrindOut"), 1);
    wait(100);
    // This tap comes 100 ms into the jolt and must be swallowed, so the count stays at 1. After
    // 350 ms in all the lid is back at rest at 431.
    tap(475, 480);
    EXPECT_EQ(plays("stoneGrindOut"), 1);
    wait(250);
    EXPECT_EQ(game()->picture("lid")->y, 431);
    EXPECT_EQ(plays("placeObject8"), 1);
    tap(740, 260);
    EXPECT_EQ(banner(), "The chain is hooked firmly to the wall");

    tap(757, 398);
    EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
    select("flint");
    tap(757, 398);
    EXPECT_TRUE(wrongItemShown());
    select("crank_handle");
    tap(757, 398);
    EXPECT_TRUE(savedFlag("fortHallRoomLeftCrankPlaced"));
    EXPECT_FALSE(savedHolds("crank_handle"));
    EXPECT_EQ(banner(), wh::core.getLangText("crankFits"));
    EXPECT_EQ(alphaOf("handle"), 1);

    // The swing: about 3.6 s with the hot spots dead.
    tap(757, 398);
    // The flag is saved at the tap, while the swing still has over three seconds to run.
    EXPECT_TRUE(savedFlag("fortHallRoomLeftChainMoved"));
    wait(100);
    EXPECT_EQ(state()["hotspots"].size(), 0u);
    // 100 and 3450 make 3550 ms with the spots still dead; at 3700 ms they must be back.
    wait(3450);
    EXPECT_EQ(state()["hotspots"].size(), 0u);
    wait(150);
    EXPECT_EQ(state()["hotspots"].size(), 5u);  // the chain on the wall no more
    EXPECT_EQ(game()->picture("chain")->rotation, 0);
    EXPECT_EQ(alphaOf("lidEye"), 1);

    // The first lift.
    tap(757, 398);
    EXPECT_TRUE(savedFlag("fortHallRoomLeftPedestalLifted"));
    wait(2600);
    // The lift raises the lid by 100, from 431 to 331. The second lift, after the pedestal puzzle,
    // takes it on to 271.
    EXPECT_EQ(game()->picture("lid")->y, 331);
    EXPECT_EQ(game()->picture("chain")->y, -104);
    tap(757, 398);
    EXPECT_EQ(banner(), "This machine is of no further use");
    tap(475, 430);
    waitForScene("scene_fort_hall_room_left_pedestal_puzzle");
}

// ---------------------------------------------------------------- the pedestal

TEST_F(MachineRooms, TheLastFourPressesSolveThePedestal) {
    seedSteps({{"fortHallRoomLeftPedestalLifted", true}});
    // A photograph is put into the slideshow beforehand so that the solve can be seen to remove
    // it.
    seedFile("table_slideshow.json", R"(["village_trail_wall"])");
    start();
    enter("scene_fort_hall_room_left_pedestal_puzzle");
    // The save keeps the last four presses: after 4, 5, 3, 8, 7 the first 4 has dropped out and 5,
    // 3, 8, 7 remain.
    for (int k : {4, 5, 3, 8, 7}) press(k);
    EXPECT_EQ(savedSetting("fortHallRoomLeftPedestalSequence"), json::array({5, 3, 8, 7}));
    EXPECT_FALSE(savedFlag("fortHallRoomLeftPedestalPuzzleSolved"));
    // A tap on a button still shaded does nothing; another button is pressed.
    tap(366, 238);
    wait(100);
    tap(366, 238);
    // Button 2 is pressed while 1 is still shaded. The history goes from 5, 3, 8, 7 to 3, 8, 7, 1
    // and then 8, 7, 1, 2, so the repeated tap on 1 left no entry.
    tap(512, 238);
    wait(850);
    EXPECT_EQ(savedSetting("fortHallRoomLeftPedestalSequence"), json::array({8, 7, 1, 2}));
    // 4, 5, 3, then leaving, and 7 on the next visit.
    for (int k : {4, 5, 3}) press(k);
    tapBack();
    waitForScene("scene_fort_hall_room_left");
    tap(475, 430);
    waitForScene("scene_fort_hall_room_left_pedestal_puzzle");
    // This is button 7. The saved history 2, 4, 5, 3 becomes 4, 5, 3, 7 and solves, which works
    // just because the presses outlive the visit.
    tap(512, 530);
    // The solve comes 400 ms after the press: not yet at 390, done at 410.
    wait(390);
    EXPECT_FALSE(savedFlag("fortHallRoomLeftPedestalPuzzleSolved"));
    wait(20);
    EXPECT_TRUE(savedFlag("fortHallRoomLeftPedestalPuzzleSolved"));
    EXPECT_EQ(savedPhotos(), json::array());
    // The room lifts once more and the slot holds the key and the gold object.
    while (scene() != "scene_fort_hall_room_left") wait(10);
    EXPECT_TRUE(savedFlag("fortHallRoomLeftPedestalLifted2"));
    wait(2700);
    EXPECT_EQ(game()->picture("lid")->y, 271);
    tap(475, 430);
    waitForScene("scene_fort_hall_room_left_pedestal_slot");
    tapItem("steel_key");
    EXPECT_EQ(banner(), "You take the steel key");
    tapItem("clue_island_beach_3_stone_wall_gold_object");
    EXPECT_TRUE(savedHolds("steel_key"));
    EXPECT_TRUE(savedHolds("clue_island_beach_3_stone_wall_gold_object"));
    tapBack();
    waitForScene("scene_fort_hall_room_left");
    // Back in the room the pedestal is drawn without the two objects that were taken from the
    // slot.
    EXPECT_EQ(alphaOf("key"), 0);
    EXPECT_EQ(alphaOf("goldObject"), 0);
}

TEST_F(MachineRooms, TheWallCluePhotographsOnTheFirstVisitOnly) {
    start();
    enter("scene_fort_hall_room_left_wall_clue");
    wait(300);
    EXPECT_EQ(savedPhotos(), json::array({"fort_hall_room_left_wall"}));
    EXPECT_TRUE(savedFlag("fortHallRoomLeftWallClueFound"));
}

// ---------------------------------------------------------------- the water machine

TEST_F(MachineRooms, TheRoomsBarsShowTheSavedSliders) {
    seedFile("table_settings.json", R"({"fortHallRoomRightMachine": [312, 412, 612, 712]})");
    start();
    enter("scene_fort_hall_room_right");
    // The saved positions are mapped to bar positions that are not quite evenly spaced: 312 to 412
    // moves a bar by 34, 612 to 712 by 35.
    const double xs[] = {571, 605, 675, 710};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(testing_support::inScene("bar" + std::to_string(i + 1))->x, xs[i]);
}

TEST_F(MachineRooms, TheMachineHandlesSnapOnReleaseByTheirBands) {
    start();
    enter("scene_fort_hall_room_right_machine_puzzle");
    // The handle is looked up afresh at each use instead of being held as a pointer.
    auto handle = [] { return testing_support::inScene("handle1"); };
    // Released at 362.5 and 363 from 512.
    dragX(512, 216, -149.5);
    // The border between the first two notches lies just above their midpoint: 362.5 still falls
    // back to 312, while 312 and 51 make 363, which goes on to 412.
    wait(100);
    EXPECT_EQ(handle()->x, 312);
    EXPECT_EQ(savedSetting("fortHallRoomRightMachine")[0], 312);
    dragX(312, 216, 51);
    EXPECT_EQ(handle()->x, 412);
    // Beyond the end it stops at 712.
    dragX(412, 216, 900);
    EXPECT_EQ(handle()->x, 712);
    // A tap also snaps, sounds and saves.
    int sounds = plays("trail10PuzzleNotch");
    // The handle already stands on its notch, so nothing moves, yet the release still counts as
    // one.
    tap(712, 216);
    EXPECT_EQ(plays("trail10PuzzleNotch"), sounds + 1);
    EXPECT_EQ(savedSetting("fortHallRoomRightMachine")[0], 712);
}

TEST_F(MachineRooms, TheMachineSolvesWithOrWithoutTheParchmentAndTheRoomDrainsOnce) {
    for (bool parchment : {false, true}) {
        SCOPED_TRACE(parchment);
        if (started) wh::shutdownGame();
        started = false;
        seedItems(parchment ? json::array({"clue_fort_hall_room_2_machine_parchment"}) : json::array());
        // The flags are emptied again, since the first pass has saved the puzzle as solved.
        seedSteps(json::object());
        seedFile("table_settings.json", R"({"fortHallRoomRightMachine": [512, 512, 512, 512]})");
        start();
        enter("scene_fort_hall_room_right_machine_puzzle");
        dragX(512, 216, 100);   // 612
        dragX(512, 324, -100);  // 412
        dragX(512, 444, -100);  // 412
        // Three handles stand right at 612, 412 and 412, and that must not be enough. The fourth,
        // at 312, completes the solution.
        EXPECT_FALSE(savedFlag("fortHallRoomRightMachinePuzzleSolved"));
        dragX(512, 552, -200);  // 312
        EXPECT_TRUE(savedFlag("fortHallRoomRightMachinePuzzleSolved"));
        // The parchment is used up by the solve, and a player without it ends with the same empty
        // list.
        EXPECT_EQ(savedItems(), json::array());
    }
    while (scene() != "scene_fort_hall_room_right") wait(10);
    long long shown = now();
    EXPECT_TRUE(savedFlag("fortHallRoomRightMachineDoorMoved"));
    wait(100);
    // The drain starts some time after the arrival: silent at 100 ms, heard by 650 ms.
    EXPECT_EQ(plays("waterDrain3"), 0);
    wait(550);
    EXPECT_EQ(plays("waterDrain3"), 1);
    EXPECT_FALSE(armedSpot("tank"));
    EXPECT_FALSE(armedSpot("leftEdge"));
    EXPECT_FALSE(wh::hud.isShown());
    while (now() - shown < 4550) wait(10);
    // The machine's spot is dead at 4550 ms and armed about 100 ms later, together with the return
    // of the overlay.
    EXPECT_FALSE(armedSpot("machine"));
    wait(100);
    EXPECT_TRUE(armedSpot("machine")) << state()["hotspots"].dump() << " " << scene();
    EXPECT_TRUE(wh::hud.isShown());
    tap(638, 370);
    EXPECT_EQ(banner(), "The water has run down into the basin");
    enter("scene_fort_hall");
    enter("scene_fort_hall_room_right");
    EXPECT_EQ(testing_support::inScene("machineDoor")->y, 190);
    EXPECT_TRUE(armedSpot("machine"));
    wait(700);
    // The one play counted on the first arrival does not carry over the scene changes, so 0 means
    // that this visit drained nothing.
    EXPECT_EQ(plays("waterDrain3"), 0);
}

TEST_F(MachineRooms, TheDiscHalfComesJoinedWhileTheVillageHalfIsHeld) {
    struct Case {
        json flags;
        json held;
        const char* given;
    };
    // Holding the village half decides. In the third case it was taken but has since been placed,
    // so its flag is set while the item is gone, and the plain half is given.
    const Case cases[] = {
        {{{"itemVillageHut2StoneWallDisc2Taken", true}}, {"item_village_hut_2_stone_wall_disc_2"},
         "item_village_hut_2_stone_wall_disc_both"},
        {json::object(), json::array(), "item_village_hut_2_stone_wall_disc_1"},
        {{{"itemVillageHut2StoneWallDisc2Taken", true}, {"villageHut2WallPuzzlePlateRightPlaced", true}}, json::array(),
         "item_village_hut_2_stone_wall_disc_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        if (started) wh::shutdownGame();
        started = false;
        json flags = c.flags;
        // Both flags are needed to find the door already open, without the solve or the draining
        // running first.
        flags["fortHallRoomRightMachinePuzzleSolved"] = true;
        flags["fortHallRoomRightMachineDoorMoved"] = true;
        seedSteps(flags);
        seedItems(c.held);
        start();
        enter("scene_fort_hall_room_right");
        tapItem(c.given);
        EXPECT_EQ(banner(), "You take the brass object");
        // The list must hold exactly the given item: in the first case the joined disc replaces
        // the half that was held.
        EXPECT_EQ(savedItems(), json::array({c.given}));
        EXPECT_TRUE(savedFlag("itemVillageHut2StoneWallDisc1Taken"));
    }
}
