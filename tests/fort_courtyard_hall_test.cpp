// The second courtyard and its room, the closet puzzle, the hall with its
// two doors and the right door's sliders, played headless.
#include "fort_fixture.h"

#include "library/library_message.h"

using fort_test::FortTest;
using json = nlohmann::json;

namespace {

// Plays the second courtyard, its room and closet, and the hall with its doors through injected
// touches, then checks the pictures, sounds, banners and save data that result. A test seeds items
// or steps before start(), enters a scene, taps or drags at fixed points and lets time pass with
// wait() before it looks again. Many waits end just short of or just past a timed event, so
// changing a duration in the game means changing them too. A step flag saved in one scene is often
// the cause another scene acts on at its next arrival, which is why tests leave and re-enter.
class FortHall : public FortTest {
protected:
    // A drag of a handle from (x, y) through the given points of y (or x).
    void dragY(double x, double y, std::initializer_list<double> through) {
        engine::injectTouch(engine::TouchPhase::Began, x, y);
        double last = y;
        for (double t : through) {
            // The 20 ms after a move let the scene handle that point before the next one arrives,
            // so the list is a path and not just its end.
            engine::injectTouch(engine::TouchPhase::Moved, x, t);
            wait(20);
            last = t;
        }
        // The release happens at the last point moved to, so that point decides the snap; with an
        // empty list this would be a plain tap at y.
        engine::injectTouch(engine::TouchPhase::Ended, x, last);
        wait(100);
    }
};

}  // namespace

// ---------------------------------------------------------------- the second courtyard

TEST_F(FortHall, TheShutGateRattlesFromRestOnlyItemOrNot) {
    seedItems({"flint"});
    start();
    enter("scene_fort_courtyard_2");
    tap(377, 390);
    EXPECT_EQ(banner(), "The bars are far too strong");
    EXPECT_EQ(plays("metalClank"), 1);
    wait(100);
    // Hiding the banner here makes the later check prove that the third tap showed it anew.
    wh::message.hide();
    select("flint");
    tap(377, 390);  // during the rattle: nothing
    EXPECT_EQ(plays("metalClank"), 1);
    // The tap at 100 ms was swallowed; by 250 ms the rattle has ended and the gate answers again.
    wait(150);
    tap(377, 390);  // with an item: the same rattle, the selection stays
    EXPECT_EQ(banner(), "The bars are far too strong");
    EXPECT_EQ(wh::currentSelectedItem, "flint");
    EXPECT_FALSE(savedFlag("fortCourtyard2GateOpen"));
}

TEST_F(FortHall, TheTurnedHandleOpensTheGateOnceAndReturnsToTheRampart) {
    seedSteps({{"fortTop3HandleTurned", true}});
    start();
    enter("scene_fort_courtyard_2");
    // The clock is set back 50 ms to allow for time spent inside enter(), so the loop below ends
    // about 2540 ms after this line. That is still before the return to the rampart begins.
    long long shown = now() - 50;
    EXPECT_TRUE(savedFlag("fortCourtyard2GateOpen"));
    // The flag is saved on arrival, but no hotspot is armed while the gate opens, so the way to
    // the hall stays dead.
    EXPECT_EQ(state()["hotspots"].size(), 0u);
    tap(920, 440);  // dead
    wait(700);
    EXPECT_EQ(plays("metalDoorOpen"), 1);
    wait(1500);
    EXPECT_EQ(game()->picture("gate")->x, 286);
    while (now() - shown < 2590) wait(10);
    EXPECT_EQ(scene(), "scene_fort_courtyard_2");
    EXPECT_FALSE(engine::scenes().transitioning());
    waitForScene("scene_fort_top_3");
    // Later arrivals show the gateway open; the gate leads into the room.
    enter("scene_fort_courtyard_2");
    EXPECT_EQ(alphaOf("gate"), 0);
    // Waiting 3000 ms outlasts the 2590 ms of the first opening, so a second automatic return
    // would show up here.
    wait(3000);
    EXPECT_EQ(scene(), "scene_fort_courtyard_2");
    tap(377, 390);
    waitForScene("scene_fort_courtyard_2_room");
}

TEST_F(FortHall, LeavingDuringTheGateOpeningNeverFadesToTheRampartLater) {
    seedSteps({{"fortTop3HandleTurned", true}});
    start();
    enter("scene_fort_courtyard_1");
    wh::hud.show();
    enter("scene_fort_courtyard_2");
    wait(300);
    tapCentreOf(*wh::hud.btnMap);  // the overlay is up: the map
    waitForScene("scene_map");
    // The map is reached early in the opening; these 3000 ms carry the test past the moment at
    // which the return to the rampart was due.
    wait(3000);
    EXPECT_EQ(scene(), "scene_map");
}

TEST_F(FortHall, TheWayToTheHallSlidesIn756MsSilently) {
    start();
    enter("scene_fort_courtyard_2");
    wait(600);
    tap(920, 440);
    EXPECT_EQ(plays("footstepsStonePath"), 0);
    // The slide is bracketed: at 740 ms it still runs, and at 770 ms, past the 756, it has ended.
    wait(740);
    EXPECT_TRUE(engine::scenes().transitioning());
    wait(30);
    EXPECT_EQ(scene(), "scene_fort_hall");
    EXPECT_FALSE(engine::scenes().transitioning());
}

// ---------------------------------------------------------------- the room and its closet

TEST_F(FortHall, TheCrowbarPriesTheCrateAndStaysHeld) {
    seedItems({"crowbar", "flint"});
    start();
    enter("scene_fort_courtyard_2_room");
    tap(400, 430);
    EXPECT_EQ(banner(), "The large crate is nailed shut");
    select("crowbar");
    tap(400, 430);
    EXPECT_TRUE(savedFlag("fortCourtyard2RoomCrateOpen"));
    EXPECT_EQ(banner(), "The crowbar works! The heavy lid falls open");
    EXPECT_TRUE(savedHolds("crowbar"));
    // Prying the crate clears the selection although the crowbar stays in the satchel, so the next
    // tap is made with an empty hand and leads inside.
    EXPECT_EQ(wh::currentSelectedItem, "");
    tap(400, 430);
    waitForScene("scene_fort_courtyard_2_room_crate_inside");
    tapItem("metal_dial");
    EXPECT_TRUE(savedFlag("itemMetalDialTaken"));
    EXPECT_EQ(banner(), "You take the metal dial");
}

TEST_F(FortHall, FifteenSwapsSolveTheClosetWhichTheRoomOpensOnce) {
    start();
    enter("scene_fort_courtyard_2_room");
    // The miniature shows the scrambled start.
    auto* mini = testing_support::inScene("closetMiniature");
    ASSERT_NE(mini, nullptr);
    tap(756, 353);
    waitForScene("scene_fort_courtyard_2_room_closet_door_puzzle");
    int swaps = 0;
    // Each round sends one misplaced tile home. The guard of 30 ends the loop if the solved flag
    // is not set, and the swap count below then fails.
    for (int guard = 0; guard < 30 && !savedFlag("fortCourtyard2RoomClosetDoorPuzzleSolved"); ++guard) {
        // The layout is read afresh from the save each round, because a swap also moves the tile
        // that lay on the other's home.
        json layout = savedSettings()["fortCourtyard2RoomClosetDoor"];
        int wrong = -1;
        // Entry i holds the position of tile i, and its home is column i % 4, row i / 4. Tile 6,
        // for example, belongs at 362 + 200 = 562, 234 + 100 = 334.
        for (int i = 0; i < 16 && wrong < 0; ++i)
            if (layout[i] != json::array({362 + 100 * (i % 4), 234 + 100 * (i / 4)})) wrong = i;
        ASSERT_GE(wrong, 0);
        json home = json::array({362 + 100 * (wrong % 4), 234 + 100 * (wrong / 4)});
        // The first tap picks the tile where it lies now, the second names the place it swaps
        // with.
        tap(layout[wrong][0].get<double>(), layout[wrong][1].get<double>());
        tap(home[0].get<double>(), home[1].get<double>());
        ++swaps;
        EXPECT_EQ(savedSettings()["fortCourtyard2RoomClosetDoor"][wrong], home);  // saved at once
        wait(50);
    }
    // A swap that sends one tile home splits a cycle of misplaced tiles, so 16 tiles need 16 minus
    // the number of cycles. Fifteen therefore means the scrambled start is one single cycle;
    // another start layout may change this number.
    EXPECT_EQ(swaps, 15);
    waitForScene("scene_fort_courtyard_2_room");
    EXPECT_TRUE(savedFlag("fortCourtyard2RoomClosetDoorOpen"));
    EXPECT_EQ(game()->itemPicture("dynamite")->alpha, 1);
    tapItem("dynamite");  // at once, before the door has faded
    EXPECT_TRUE(savedFlag("itemDynamiteTaken"));
    wait(700);
    EXPECT_EQ(plays("shipDoorOpen"), 1);
    wait(700);
    EXPECT_EQ(alphaOf("closetDoor"), 0);
    EXPECT_EQ(testing_support::inScene("closetMiniature")->alpha, 0);
    EXPECT_FALSE(armedSpot("closet"));
    // Re-entered, the solved closet ignores taps.
    enter("scene_fort_courtyard_2_room_closet_door_puzzle");
    auto before = savedSettings()["fortCourtyard2RoomClosetDoor"];
    // On an unsolved closet these two taps would swap the first two tiles of the top row.
    tap(362, 234);
    tap(462, 234);
    EXPECT_EQ(savedSettings()["fortCourtyard2RoomClosetDoor"], before);
}

TEST_F(FortHall, TheMiniatureMirrorsEachSavedSwap) {
    start();
    enter("scene_fort_courtyard_2_room_closet_door_puzzle");
    tap(562, 434);  // tile 1
    tap(362, 234);  // its home, where tile 13 lies
    enter("scene_fort_courtyard_2_room");
    auto* mini = dynamic_cast<engine::Group*>(testing_support::inScene("closetMiniature"));
    ASSERT_NE(mini, nullptr);
    // The children keep tile order, not board order: tile 1 is child 0 and tile 13 is child 12, so
    // a swap changes their coordinates and not their indices.
    EXPECT_EQ(mini->children[0]->x, 362);
    EXPECT_EQ(mini->children[0]->y, 234);
    EXPECT_EQ(mini->children[12]->x, 562);
    EXPECT_EQ(mini->children[12]->y, 434);
}

// ---------------------------------------------------------------- the hall

TEST_F(FortHall, EachDoorOpensOnTheFirstArrivalAfterItsCause) {
    seedSteps({{"fortHallFastTravelClosed", true}});
    start();
    enter("scene_fort_hall");
    tap(430, 380);
    waitForScene("scene_fort_hall_door_left");
    enter("scene_fort_hall");
    tap(920, 400);
    waitForScene("scene_fort_hall_door_right_puzzle");

    // Both causes on one arrival: both open together.
    wh::steps.set("fortHallLeftDoorHandleTurned");
    wh::steps.set("fortHallDoorRightPuzzleSolved");
    wh::saveSteps();
    enter("scene_fort_hall");
    EXPECT_TRUE(savedFlag("fortHallLeftDoorOpen"));
    EXPECT_TRUE(savedFlag("fortHallRightDoorOpen"));
    // Both sounds fall between 520 and 580 ms after the arrival, which shows that the two doors
    // share one delay rather than opening in turn.
    wait(520);
    EXPECT_EQ(plays("shipDoorOpen"), 0);
    wait(60);
    EXPECT_EQ(plays("shipDoorOpen"), 2);
    wait(600);
    EXPECT_EQ(alphaOf("leftOpen"), 1);
    EXPECT_EQ(alphaOf("rightOpen"), 1);
    tap(430, 380);
    waitForScene("scene_fort_hall_room_left");
    enter("scene_fort_hall");
    // This goes well past the 580 ms mark, so a count of 0 means the already open doors stay
    // silent.
    wait(700);
    EXPECT_EQ(plays("shipDoorOpen"), 0);
    tap(920, 400);
    waitForScene("scene_fort_hall_room_right");
}

TEST_F(FortHall, TheBrassHandleFitsTurnsAndReturnsOnce) {
    seedItems({"brass_handle"});
    start();
    enter("scene_fort_hall_door_left");
    tap(636, 371);
    EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
    select("brass_handle");
    tap(636, 371);
    EXPECT_TRUE(savedFlag("fortHallLeftDoorHandlePlaced"));
    EXPECT_FALSE(savedHolds("brass_handle"));
    EXPECT_EQ(alphaOf("handle"), 1);
    EXPECT_EQ(plays("placeObject7"), 1);
    tap(636, 371);
    EXPECT_TRUE(savedFlag("fortHallLeftDoorHandleTurned"));
    EXPECT_EQ(plays("unlock1"), 1);
    // The back button goes with the turn, since the scene now leaves for the hall by itself.
    EXPECT_FALSE(game()->backButton->isVisible);
    wait(100);
    tap(636, 371);  // within the 700 ms: neither a second turn nor a second return
    EXPECT_EQ(plays("unlock1"), 1);
    // About 600 ms after the turn the handle has reached its 45 degrees, while the return is still
    // to come.
    wait(500);
    EXPECT_DOUBLE_EQ(game()->picture("handle")->rotation, 45);
    waitForScene("scene_fort_hall");
    EXPECT_TRUE(savedFlag("fortHallLeftDoorOpen"));
}

TEST_F(FortHall, ResumedAfterTheTurnTheHandleShowsAtZeroAndTurnsAgain) {
    // This is the state left when the game stops between the turn and the return. The turn must be
    // playable again, because it is what leads on to the hall.
    seedSteps({{"fortHallLeftDoorHandlePlaced", true}, {"fortHallLeftDoorHandleTurned", true}});
    start();
    enter("scene_fort_hall_door_left");
    EXPECT_EQ(alphaOf("handle"), 1);
    EXPECT_EQ(game()->picture("handle")->rotation, 0);
    tap(636, 371);
    EXPECT_EQ(plays("unlock1"), 1);
    waitForScene("scene_fort_hall");
}

// ---------------------------------------------------------------- the right door's sliders

TEST_F(FortHall, TheSlidersSnapOnlyInsideTheirBands) {
    start();
    enter("scene_fort_hall_door_right_puzzle");
    auto handle = [](int i) { return testing_support::inScene("handle" + std::to_string(i)); };
    struct Case {
        std::initializer_list<double> through;
        double notch;
    };
    // From the middle notch of slider 1 (x 257).
    const Case cases[] = {
        {{279.5}, 384},          // between two bands: stays
        {{240, 570, 600}, 384},  // beyond the track: stays
        {{280}, 314},
        {{300, 244}, 244},
        {{489, 563}, 523},
        {{420, 488}, 453},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notch);
        // A drag must begin on the handle, so its present position is asked for; each case ends by
        // bringing it back to 384 for the next.
        double from = handle(1)->y;
        dragY(257, from, c.through);
        EXPECT_EQ(handle(1)->y, c.notch);
        EXPECT_EQ(savedSetting("fortHallDoorRight")[0], c.notch);
        // back to the middle
        dragY(257, c.notch, {384});
    }
    // A tap without a move plays and saves nothing.
    wh::saveSettings();
    auto before = savedSettings();
    int sounds = plays("trail10PuzzleNotch");
    tap(427, 384);
    EXPECT_EQ(plays("trail10PuzzleNotch"), sounds);
    EXPECT_EQ(savedSetting("fortHallDoorRight"), before["fortHallDoorRight"]);
}

TEST_F(FortHall, TheRightDoorSolvesInAnyOrderAndTheHallOpensIt) {
    seedFile("table_slideshow.json", R"(["waterfall_cave_1_wall"])");
    seedSteps({{"fortHallFastTravelClosed", true}});
    start();
    enter("scene_fort_hall_door_right_puzzle");
    // The sliders stand 170 apart, at x 257, 427, 597 and 767. The solution is 453, 314, 453, 384,
    // and the first drag moves to the very point it starts from.
    dragY(767, 384, {384});                // slider 4 stays at 384 (a snap there)
    dragY(257, 384, {440, 453});           // slider 1 to 453
    dragY(597, 384, {460});                // slider 3 to 453
    // Three sliders are right by now; the door waits for the fourth.
    EXPECT_FALSE(savedFlag("fortHallDoorRightPuzzleSolved"));
    dragY(427, 384, {300});                // slider 2 to 314: solved
    EXPECT_TRUE(savedFlag("fortHallDoorRightPuzzleSolved"));
    // The seeded slideshow entry is gone after the solve; without the seed an empty list would
    // prove nothing.
    EXPECT_EQ(savedPhotos(), json::array());
    EXPECT_EQ(plays("unlock2"), 1);
    // Solved, the handles no longer move.
    dragY(257, 453, {300});
    EXPECT_EQ(savedSetting("fortHallDoorRight")[0], 453);
    waitForScene("scene_fort_hall");
    EXPECT_TRUE(savedFlag("fortHallRightDoorOpen"));
}
