// The wreck's shore, the main deck and the captain's door ring puzzle,
// played headless.
#include "ship_fixture.h"

#include "config.h"
#include "library/library_message.h"
#include "library/puzzle_mechanics.h"

using namespace ship_tests;
using engine::TouchPhase;

namespace {

// Plays the shore, the main deck and the ring puzzle through taps, drags and waits, then compares
// what is shown and heard with what has reached the save. A ShipDeck test seeds the save, starts
// the game and enters a scene, in that order, since the scenes take their state from the saved
// flags and settings. Flags link the scenes: the puzzle saves that its rings and lock are done,
// and the main deck reads this on entry, saves that the door is open and plays the opening. The
// table test at the end needs no game and calls the dial's angle function directly.
class ShipDeck : public ShipTest {
protected:
    // Rings are numbered from 1 in names and flags, while kSockets and the saved layout count from
    // 0, hence the n - 1 and k - 1 shifts elsewhere.
    double ringAngle(int n) { return inScene("ring" + std::to_string(n))->rotation; }
    // Centres in ring order: top left, top right, bottom left, bottom right. A tap on (612, 284)
    // therefore fills socket 2 and sets ring2Added.
    static constexpr wh::Point kSockets[4] = {{411, 284}, {612, 284}, {411, 480}, {612, 480}};
    // A tap on a seated ring, 60 right of its socket's centre: only the release test runs.
    void tapRing(int n) { tap(kSockets[n - 1].x + 60, kSockets[n - 1].y); }
    // Sweeps the finger along a circle of radius 60 round the socket. The two angles are places of
    // the finger, not of the ring: the ring turns by to - from, added to the angle it had before.
    void dragRing(int n, double from, double to, const std::function<void()>& afterMove = {}) {
        dragArc(kSockets[n - 1].x, kSockets[n - 1].y, 60, from, to, afterMove);
    }
};

// ---------------------------------------------------------------- outside the wreck

TEST_F(ShipDeck, TheBarrelIsSavedInTheTapAndTheRungsLeadAboard500msLater) {
    // The first argument holds the step flags, the second the satchel. The fast travel flag is set
    // in advance so that the tip does not show when the climb reaches the main deck.
    seedSave(R"({"mainDeck1FastTravelClosed":true})", R"(["crowbar","barrel"])");
    start();
    enter("scene_outside_ship_1");
    wait(300);
    EXPECT_EQ(alphaOf("barrel"), 0);
    tap(700, 350);
    EXPECT_EQ(banner(), "The lowest rung is out of reach");
    expectRefused("crowbar", 700, 350);

    // Starts the island music by hand, so that the climb further down has a playing channel to
    // fade out.
    wh::core.playAudioIsland();
    select("barrel");
    tap(700, 350);
    // Shown, said, heard, gone from the satchel and saved, all in the tap.
    EXPECT_EQ(alphaOf("barrel"), 1);
    EXPECT_EQ(banner(), "You place the barrel under the rungs");
    EXPECT_GT(plays("outsideShipPlaceBarrel"), 0);
    EXPECT_FALSE(savedHolds("barrel"));
    EXPECT_TRUE(savedFlag("outsideShip1BarrelPlaced"));
    // The selection has to go together with the item; otherwise the next tap would be made with a
    // barrel that is no longer in the satchel.
    EXPECT_EQ(wh::currentSelectedItem, "");

    // Still settling 300 ms later: the rungs answer as before.
    wait(300);
    tap(700, 350);
    EXPECT_EQ(banner(), "The lowest rung is out of reach");
    EXPECT_EQ(scene(), "scene_outside_ship_1");

    // After 500 ms a tap climbs aboard, whatever is selected.
    wait(250);
    // 300 + 250 puts this tap 550 ms after the placing, just past the settle. The crowbar was
    // refused at this spot before the barrel stood there and must not hinder the climb now.
    select("crowbar");
    long long t0 = now();
    tap(700, 350);
    EXPECT_GT(plays("ladderFootsteps"), 0);
    EXPECT_TRUE(channel(wh::kChannelIsland).fadingOut);
    wait(520);
    EXPECT_FALSE(channel(wh::kChannelIsland).playing);
    // Waits up to a moment counted from the tap, so the time already spent is taken off: after the
    // 520 ms about 630 are left. The ship's music is silent at 1150 ms and plays 100 ms later,
    // which brackets its start.
    wait(t0 + 1150 - now());
    EXPECT_FALSE(channel(wh::kChannelShip).playing);
    wait(100);
    EXPECT_TRUE(channel(wh::kChannelShip).playing);
    EXPECT_EQ(scene(), "scene_main_deck_1");

    // Back down the ladder: the barrel stands there, and the music turns back.
    wait(1000);
    ASSERT_EQ(sceneAfterTap(400, 600, 1000), "scene_outside_ship_1");
    EXPECT_EQ(alphaOf("barrel"), 1);
    // By the time the scene has changed the fade may be under way or already over, so either state
    // passes.
    EXPECT_TRUE(channel(wh::kChannelShip).fadingOut || !channel(wh::kChannelShip).playing);
    wait(600);
    EXPECT_TRUE(channel(wh::kChannelIsland).playing);
}

TEST_F(ShipDeck, AQuitWithinTheSettleLeavesTheBarrelPlaced) {
    seedSave("{}", R"(["barrel"])");
    start();
    enter("scene_outside_ship_1");
    wait(300);
    select("barrel");
    tap(700, 350);
    wait(100);
    // The restart comes 100 ms after the tap, well inside the 500 ms settle. What the new session
    // finds is thus what the tap itself saved, not something written when the settle ends.
    restart();
    EXPECT_TRUE(savedFlag("outsideShip1BarrelPlaced"));
    EXPECT_FALSE(savedHolds("barrel"));
    enter("scene_outside_ship_1");
    EXPECT_EQ(alphaOf("barrel"), 1);
    wait(600);
    EXPECT_EQ(sceneAfterTap(700, 350, 1000), "scene_main_deck_1");
}

TEST_F(ShipDeck, ThePathsOfTheShoreKeepTheIslandMusic) {
    seedSave("{}");
    start();
    // The first element fixes the list's type as a tuple of two doubles and a name; the bare brace
    // list after it is converted to that type.
    for (auto [x, y, to] : {std::tuple{630.0, 655.0, "scene_ship_trail_1"}, {1004.0, 384.0, "scene_ship_trail_2"}}) {
        enter("scene_outside_ship_1");
        wh::core.playAudioIsland();
        wait(1200);
        EXPECT_EQ(sceneAfterTap(x, y, 1500), to);
        EXPECT_TRUE(channel(wh::kChannelIsland).playing) << to;
        // A channel may still count as playing while it fades, so the line above would not be
        // enough to show that the music is kept.
        EXPECT_FALSE(channel(wh::kChannelIsland).fadingOut) << to;
    }
}

// ---------------------------------------------------------------- the main deck

TEST_F(ShipDeck, TheTipShowsOnEveryVisitUntilOkayOrTheMapButton) {
    for (bool byMap : {false, true}) {
        SCOPED_TRACE(byMap ? "map button" : "Okay");
        // Each pass needs a folder of its own: the flag saved by the first way of closing would
        // keep the tip from showing in the second.
        freshFolder();
        seedSave("{}");
        start();
        // Two visits without closing the tip show that being seen does not count as being closed;
        // the flag is still unset after the second.
        for (int visit = 0; visit < 2; ++visit) {
            enter("scene_outside_ship_1");
            enter("scene_main_deck_1");
            EXPECT_GT(plays("flash1"), 0);
            wait(600);
            EXPECT_EQ(alphaOf("fastTravelTip"), 1);
        }
        EXPECT_FALSE(savedFlag("mainDeck1FastTravelClosed"));
        if (byMap) {
            // One tap does two things here: it closes the tip for good, saved at once, and it
            // opens the map.
            tap(wh::screenRight - 45, wh::screenBottom - 50);
            EXPECT_TRUE(savedFlag("mainDeck1FastTravelClosed"));
            wait(1500);
            EXPECT_EQ(scene(), "scene_map");
        } else {
            tap(512, 528);
            EXPECT_TRUE(savedFlag("mainDeck1FastTravelClosed"));
            wait(300);
            EXPECT_EQ(alphaOf("fastTravelTip"), 0);
        }
        enter("scene_main_deck_1");
        wait(600);
        // The sound did play on the earlier visits of this pass, so zero can hold only because the
        // count covers the latest visit alone.
        EXPECT_EQ(plays("flash1"), 0);
        EXPECT_EQ(alphaOf("fastTravelTip"), 0);
    }
}

TEST_F(ShipDeck, TheShutHatchIsLockedWhateverIsSelected) {
    seedSave(R"({"mainDeck1FastTravelClosed":true})", R"(["crowbar"])");
    start();
    enter("scene_main_deck_1");
    wait(300);
    tap(690, 485);
    EXPECT_EQ(banner(), "The hatch is locked from below");
    EXPECT_GT(plays("hole1CrateShut"), 0);
    wait(4000);
    select("crowbar");
    tap(690, 485);
    EXPECT_EQ(banner(), "The hatch is locked from below");
    // The shut hatch neither uses up nor refuses the held item: its own banner appears and the
    // crowbar stays selected.
    EXPECT_EQ(wh::currentSelectedItem, "crowbar");
    EXPECT_FALSE(savedFlag("mainDeck1HatchOpen"));
    EXPECT_EQ(scene(), "scene_main_deck_1");
}

TEST_F(ShipDeck, TheHatchOpensOnceAfterTheLadderAndGivesTheBoardHalf) {
    // One row per order of finding the halves. The field after lists the whole satchel expected
    // once the left half is taken, in order.
    struct Case {
        const char* label;
        const char* steps;
        const char* items;
        std::vector<std::string> after;
    };
    // In the second row the right half is already held, so taking the left one joins them:
    // crowbar, clue_board_right becomes crowbar, clue_board_both, with no separate left half left
    // over.
    const std::vector<Case> cases = {
        {"the left half first", R"({"mainDeck1FastTravelClosed":true,"gunDeck2LadderUsed":true})", "[]", {"clue_board_left"}},
        {"the right half held",
         R"({"mainDeck1FastTravelClosed":true,"gunDeck2LadderUsed":true,"itemBoardClueRightTaken":true})",
         R"(["crowbar","clue_board_right"])", {"crowbar", "clue_board_both"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The game of the previous case has to end before the new save is seeded, so that start()
        // begins from the new files. The mark is cleared by hand because shutdownGame is called
        // directly.
        if (started) wh::shutdownGame();
        started = false;
        seedSave(c.steps, c.items);
        start();
        // Called directly so that the flag is read straight after the scene change and the waits
        // below count from it.
        ASSERT_TRUE(engine::scenes().gotoScene("scene_main_deck_1"));
        // Saved before the deck shows; the hatch opens 850 ms later.
        EXPECT_TRUE(savedFlag("mainDeck1HatchOpen"));
        // 800 and then 900 ms bracket the opening at 850: still shut and silent at the first,
        // heard at the second. The further 500 ms let the open hatch appear fully.
        wait(800);
        EXPECT_EQ(alphaOf("hatchOpen"), 0);
        EXPECT_EQ(plays("chestOpen"), 0);
        wait(100);
        EXPECT_GT(plays("chestOpen"), 0);
        wait(500);
        EXPECT_EQ(alphaOf("hatchOpen"), 1);
        EXPECT_EQ(alphaOf("hatchClosed"), 0);
        EXPECT_TRUE(itemShown("clue_board_left"));
        // The half lies on the same spot that leads below, and it comes first: this tap takes it
        // and the same tap later on goes down.
        tap(690, 485);
        EXPECT_EQ(banner(), "You take the piece of wood");
        EXPECT_TRUE(savedFlag("itemBoardClueLeftTaken"));
        EXPECT_EQ(savedItems(), json(c.after));
        EXPECT_FALSE(itemShown("clue_board_left"));
        wait(300);
        // The next tap goes down.
        closeSatchel();
        EXPECT_EQ(sceneAfterTap(690, 485, 1000), "scene_gun_deck_2");
        // Later visits show the open hatch at once, with no sound.
        enter("scene_main_deck_1");
        EXPECT_EQ(alphaOf("hatchOpen"), 1);
        // Longer than the 850 ms delay, so an opening wrongly started again would have been heard
        // by now.
        wait(1000);
        EXPECT_EQ(plays("chestOpen"), 0);
    }
}

TEST_F(ShipDeck, ABoardHalfTakenBeforeTheOpeningNeverShows) {
    seedSave(R"({"mainDeck1FastTravelClosed":true,"gunDeck2LadderUsed":true})");
    start();
    enter("scene_main_deck_1");
    wait(300);
    // At 300 ms the hatch still looks shut, but its flag was saved on entry and the tap already
    // yields the half. The opening that follows at 850 ms must not bring the taken item into view.
    tap(690, 485);
    EXPECT_TRUE(savedHolds("clue_board_left"));
    wait(1500);
    EXPECT_FALSE(itemShown("clue_board_left"));
    EXPECT_EQ(alphaOf("hatchOpen"), 1);
}

TEST_F(ShipDeck, AHatchOpeningCutShortShowsTheHatchOpenNextTime) {
    seedSave(R"({"mainDeck1FastTravelClosed":true,"gunDeck2LadderUsed":true})");
    start();
    enter("scene_main_deck_1");
    tap(950, 440);  // to the fore deck at once
    // The 850 ms run out while another scene is shown, so the waiting opening must have been
    // dropped with the deck. Nothing is lost by that, as the flag was saved on entry and the next
    // visit goes by it.
    wait(1500);
    EXPECT_EQ(plays("chestOpen"), 0);
    enter("scene_main_deck_1");
    EXPECT_EQ(alphaOf("hatchOpen"), 1);
    EXPECT_TRUE(itemShown("clue_board_left"));
}

TEST_F(ShipDeck, TheDoorOpensOnceAfterTheGoldKey) {
    // The lock is done but mainDeck1DoorOpen is not yet set: this is the state in which the deck
    // opens the door by itself, saving the flag as it does so.
    seedSave(R"({"mainDeck1FastTravelClosed":true,"ring1Added":true,"ring2Added":true,"ring3Added":true,"ring4Added":true,)"
         R"("mainDeck1DoorPuzzleCompleted":true,"mainDeck1LockCompleted":true})");
    start();
    ASSERT_TRUE(engine::scenes().gotoScene("scene_main_deck_1"));
    EXPECT_TRUE(savedFlag("mainDeck1DoorOpen"));
    wait(50);
    EXPECT_GT(plays("shipDoorOpen"), 0);
    // The opening starts right away, unlike the hatch's: after 50 ms the sound has played while
    // the open door is not yet fully visible.
    EXPECT_LT(alphaOf("doorOpen"), 1);
    wait(800);
    EXPECT_EQ(alphaOf("doorOpen"), 1);
    // The plate and its rings are gone once the rings are solved.
    EXPECT_EQ(alphaOf("plate"), 0);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(alphaOf("ring" + std::to_string(n)), 0);
    EXPECT_EQ(sceneAfterTap(380, 325, 1000), "scene_captains_room");
    enter("scene_main_deck_1");
    EXPECT_EQ(alphaOf("doorOpen"), 1);
    EXPECT_EQ(plays("shipDoorOpen"), 0);
}

TEST_F(ShipDeck, TheDeckShowsTheSeatedRingsAndTheDoorOpensThePuzzleWhateverIsHeld) {
    // Rings 1 and 3 are seated with a gap between them, so the deck has to go by each ring's own
    // flag. Going by the number of seated rings would show 1 and 2.
    seedSave(R"({"mainDeck1FastTravelClosed":true,"ring1Added":true,"ring3Added":true})", R"(["crowbar"])");
    start();
    enter("scene_main_deck_1");
    wait(300);
    EXPECT_EQ(alphaOf("plate"), 1);
    EXPECT_EQ(alphaOf("ring1"), 1);
    EXPECT_EQ(alphaOf("ring2"), 0);
    EXPECT_EQ(alphaOf("ring3"), 1);
    EXPECT_EQ(alphaOf("ring4"), 0);
    wh::core.playAudioShip();
    select("crowbar");
    tap(380, 325);
    EXPECT_TRUE(channel(wh::kChannelShip).fadingOut);
    wait(2500);
    EXPECT_EQ(scene(), "scene_main_deck_1_door_puzzle");
    EXPECT_TRUE(channel(4).playing);
}

// The ladder's spot is its rectangle turned 10 degrees with it: a corner of
// the turned ladder leads down, a corner of the upright rectangle outside it
// does not, and nothing of it lies below the canvas.
TEST_F(ShipDeck, TheLadderTakesTapsOnTheLeaningLadder) {
    seedSave(R"({"mainDeck1FastTravelClosed":true})");
    start();
    struct Case {
        double x, y;
        bool down;
    };
    for (const Case& c : {Case{240, 510, true}, Case{560, 760, true}, Case{400, 680, true}, Case{300, 520, true},
                          Case{590, 540, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // Four of the five taps leave the deck, so each case has to enter it again.
        enter("scene_main_deck_1");
        wait(300);
        EXPECT_EQ(sceneAfterTap(c.x, c.y, 1000), c.down ? "scene_outside_ship_1" : "scene_main_deck_1");
    }
    enter("scene_main_deck_1");
    EXPECT_LE(spotRect("ladder")["y"].get<double>() + spotRect("ladder")["h"].get<double>(), 768);
}

// ---------------------------------------------------------------- the ring puzzle

TEST_F(ShipDeck, AnyGoldRingSeatsInAnyEmptySocket) {
    seedSave("{}", R"(["crowbar","gold_ring_3","gold_ring_1"])");
    start();
    enter("scene_main_deck_1_door_puzzle");
    wait(300);
    tap(612, 284);
    EXPECT_EQ(banner(), "Four circular shapes are carved into the plate");
    select("crowbar");
    tap(612, 284);
    EXPECT_TRUE(wrongItemShown());
    // The flags go by socket, not by the ring's number: gold_ring_3 sets ring2Added here and
    // gold_ring_1 sets ring3Added below.
    select("gold_ring_3");
    tap(612, 284);
    EXPECT_TRUE(savedFlag("ring2Added"));
    EXPECT_FALSE(savedHolds("gold_ring_3"));
    EXPECT_GT(plays("mainDeck1DoorPuzzlePlaceGoldRing"), 0);
    EXPECT_EQ(alphaOf("ring2"), 1);
    EXPECT_FALSE(armedSpot("socket2"));
    // Once a ring is seated, an empty-handed tap on an empty socket says nothing.
    wait(6000);
    ASSERT_EQ(banner(), "");
    tap(411, 480);
    EXPECT_EQ(banner(), "");
    select("gold_ring_1");
    tap(411, 480);
    EXPECT_TRUE(savedFlag("ring3Added"));
    EXPECT_EQ(alphaOf("ring3"), 1);
    EXPECT_EQ(savedItems(), json::array({"crowbar"}));
}

// The hot-spot points: each seated ring gripped 60 right of its socket's centre.
TEST_F(ShipDeck, EachSeatedRingTurnsFromItsGripPoint) {
    seedSave(R"({"ring1Added":true,"ring2Added":true,"ring3Added":true,"ring4Added":true})");
    start();
    enter("scene_main_deck_1_door_puzzle");
    wait(300);
    for (int n = 1; n <= 4; ++n) {
        dragRing(n, 0, 20);
        // After ring n is dragged, rings 1 to n stand at 20 and the others at 0; for n = 2 that is
        // 20, 20, 0, 0. A drag that also moved a neighbour would show here.
        for (int k = 1; k <= 4; ++k) EXPECT_NEAR(ringAngle(k), k <= n ? 20 : 0, 1e-9) << "ring " << n << " dragged, ring " << k;
    }
    EXPECT_EQ(savedSettings()["mainDeck1DoorPuzzle"].size(), 4u);
}

TEST_F(ShipDeck, ARingTurnsPastZeroEitherWayAndAcrossTheLeftWithoutAJump) {
    // start is the stored angle of the ring, from and to are the finger's, and end is start + (to
    // - from) brought back into 0 to 360.
    struct Case {
        const char* label;
        double start, from, to, end;
    };
    // 350 + 20 = 370 gives 10, and 10 - 20 = -10 gives 350. In the third row the finger crosses
    // the left side, where an atan2 angle jumps from 180 to -180; the plain difference would be
    // -340 instead of 20.
    const std::vector<Case> cases = {
        {"clockwise past 0", 350, 0, 20, 10},
        {"anticlockwise past 0", 10, 0, -20, 350},
        {"the finger passing left of the centre", 100, 170, 190, 120},
        {"a whole turn and more", 0, 0, 370, 10},
    };
    seedSave("{}");
    start();
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        wh::settings.set("mainDeck1DoorPuzzle", json::array({c.start, 0, 0, 0}));
        wh::steps.set("ring1Added");
        // From the second case on the puzzle is already on screen with the old angles. Going out
        // to the deck and back makes it take up the layout just set.
        enter("scene_main_deck_1");
        enter("scene_main_deck_1_door_puzzle");
        // noJump takes its first reading while the argument is built, before the finger goes down,
        // so the very first move is also measured against the start angle.
        dragRing(1, c.from, c.to, noJump([&] { return ringAngle(1); }));
        EXPECT_NEAR(ringAngle(1), c.end, 1e-6);
        double stored = savedSettings()["mainDeck1DoorPuzzle"][0];
        EXPECT_NEAR(stored, c.end, 1e-6);
    }
}

TEST_F(ShipDeck, TheBandsSolveOnlyInsideTheirEdges) {
    // The solution is 45, 225, 270, 180, and each row puts one ring off it: rings 1 and 2 by 15
    // degrees, rings 3 and 4 by 10. These values already fail, so the edges themselves lie outside
    // the bands.
    const std::vector<std::vector<double>> unsolved = {
        {30, 225, 270, 180}, {60, 225, 270, 180}, {45, 210, 270, 180}, {45, 240, 270, 180},
        {45, 225, 260, 180}, {45, 225, 280, 180}, {45, 225, 270, 170}, {45, 225, 270, 190},
    };
    seedSave(R"({"ring1Added":true,"ring2Added":true,"ring3Added":true,"ring4Added":true})", "[]", "",
         R"(["gun_deck_1_ring"])");
    start();
    for (auto& layout : unsolved) {
        wh::settings.set("mainDeck1DoorPuzzle", layout);
        enter("scene_main_deck_1");
        enter("scene_main_deck_1_door_puzzle");
        tapRing(1);
        EXPECT_FALSE(savedFlag("mainDeck1DoorPuzzleCompleted")) << json(layout).dump();
    }
    wh::settings.set("mainDeck1DoorPuzzle", json::array({45, 225, 270, 180}));
    enter("scene_main_deck_1");
    enter("scene_main_deck_1_door_puzzle");
    auto* plate = inScene("plate");
    double x0 = plate->x;
    tapRing(3);
    EXPECT_TRUE(savedFlag("mainDeck1DoorPuzzleCompleted"));
    // The photo seeded at the start is removed from the save by the solve.
    EXPECT_EQ(savedPhotos(), json::array());
    EXPECT_GT(plays("mainDeck1DoorPuzzleSlide"), 0);
    // The lock answers from the solving tap on, before the plate has slid away.
    EXPECT_TRUE(armedSpot("lock"));
    wait(750);
    // 202.5 is half of 405: the plate is midway after 750 ms, give or take 15. By 1550 ms it has
    // arrived, and its place is then compared exactly.
    EXPECT_NEAR(plate->x, x0 + 202.5, 15);
    wait(800);
    EXPECT_EQ(plate->x, x0 + 405);
    // In place: the overlay, the back button and the puzzle stay.
    EXPECT_EQ(scene(), "scene_main_deck_1_door_puzzle");
    EXPECT_TRUE(hudShown());
    EXPECT_TRUE(game()->backButton->isVisible);
}

TEST_F(ShipDeck, OnceSolvedTheRingsTakeNoTurns) {
    seedSave(R"({"ring1Added":true,"ring2Added":true,"ring3Added":true,"ring4Added":true})", "[]",
         R"({"mainDeck1DoorPuzzle":[45,225,270,150]})");
    start();
    enter("scene_main_deck_1_door_puzzle");
    // The visit of the solve: ring 4 brought into its band, then dragged again.
    dragRing(4, 0, 30);
    ASSERT_TRUE(savedFlag("mainDeck1DoorPuzzleCompleted"));
    double solvedAt = ringAngle(4);
    dragRing(4, 30, 90);
    EXPECT_EQ(ringAngle(4), solvedAt);
    EXPECT_NEAR(savedSettings()["mainDeck1DoorPuzzle"][3].get<double>(), 180, 1e-6);
    // A later visit: no plate, the lock ready.
    enter("scene_main_deck_1");
    enter("scene_main_deck_1_door_puzzle");
    EXPECT_FALSE(inScene("plate")->isVisible);
    EXPECT_TRUE(armedSpot("lock"));
}

TEST_F(ShipDeck, TheGoldKeyFitsOnlyAfterTheSolveAndLeadsBackToTheOpeningDoor) {
    seedSave(R"({"mainDeck1FastTravelClosed":true,"ring1Added":true,"ring2Added":true,"ring3Added":true,"ring4Added":true})",
         R"(["gold_key"])", R"({"mainDeck1DoorPuzzle":[45,225,270,180]})");
    start();
    enter("scene_main_deck_1_door_puzzle");
    wait(300);
    // The stored layout is already the solution, yet the lock is not armed: entering does not run
    // the test, a release on a ring does.
    EXPECT_FALSE(armedSpot("lock"));
    select("gold_key");
    tap(513, 384);
    EXPECT_TRUE(savedHolds("gold_key"));
    EXPECT_FALSE(savedFlag("mainDeck1LockCompleted"));
    tapRing(1);
    ASSERT_TRUE(savedFlag("mainDeck1DoorPuzzleCompleted"));
    // Empty-handed, the lock is an old lock.
    wh::inventory.clearSelectedItem();
    tap(513, 384);
    EXPECT_EQ(banner(), "An old lock is set into the door");
    EXPECT_GT(plays("placeObject7"), 0);

    wh::core.playAudioPuzzle();
    select("gold_key");
    long long t0 = now();
    tap(513, 384);
    EXPECT_TRUE(savedFlag("mainDeck1LockCompleted"));
    EXPECT_FALSE(savedHolds("gold_key"));
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_FALSE(hudShown());
    EXPECT_GT(plays("toolInSlot"), 0);
    // The overlay takes no touches from the tap on: the map button does nothing.
    tap(wh::screenRight - 45, wh::screenBottom - 50);
    wait(350);
    EXPECT_GT(plays("mainDeck1Key"), 0);
    EXPECT_EQ(scene(), "scene_main_deck_1_door_puzzle");
    // The lock still answers.
    tap(513, 384);
    EXPECT_EQ(banner(), "An old lock is set into the door");
    // The key has finished its quarter turn by 1150 ms and the puzzle is still shown; the music
    // begins to fade within the next 100 ms, as the way back starts.
    wait(t0 + 1150 - now());
    EXPECT_NEAR(inScene("key")->rotation, 90, 1e-9);
    EXPECT_EQ(scene(), "scene_main_deck_1_door_puzzle");
    EXPECT_TRUE(channel(4).playing);
    wait(100);
    EXPECT_TRUE(channel(4).fadingOut);
    wait(700);
    ASSERT_EQ(scene(), "scene_main_deck_1");
    // This flag is not the puzzle's: the deck saves it on entry when it finds the lock done.
    EXPECT_TRUE(savedFlag("mainDeck1DoorOpen"));
    EXPECT_GT(plays("shipDoorOpen"), 0);
}

TEST_F(ShipDeck, AMissingOrMalformedRingLayoutReadsAsTheDefault) {
    // Missing, too short, not an array, one entry not a number, and null. A single bad entry
    // spoils the whole layout: [10,"a",30,40] reads as four zeros, not as 10, 0, 30, 40.
    for (const char* bad : {R"({})", R"({"mainDeck1DoorPuzzle":[10,20]})", R"({"mainDeck1DoorPuzzle":"turned"})",
                            R"({"mainDeck1DoorPuzzle":[10,"a",30,40]})", R"({"mainDeck1DoorPuzzle":null})"}) {
        SCOPED_TRACE(bad);
        if (started) wh::shutdownGame();
        started = false;
        seedSave(R"({"ring1Added":true,"ring2Added":true,"ring3Added":true,"ring4Added":true})", "[]", bad);
        start();
        // A missing key reads as null here and below, so the comparison also shows that entering
        // the puzzle does not add the key.
        json before = savedSettings().value("mainDeck1DoorPuzzle", json());
        enter("scene_main_deck_1_door_puzzle");
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(ringAngle(n), 0);
        EXPECT_EQ(savedSettings().value("mainDeck1DoorPuzzle", json()), before) << "written before any move";
        dragRing(2, 0, 30);
        EXPECT_EQ(savedSettings()["mainDeck1DoorPuzzle"].size(), 4u);
        EXPECT_NEAR(savedSettings()["mainDeck1DoorPuzzle"][1].get<double>(), 30, 1e-6);
    }
}

}  // namespace

namespace {

// The whole-turn form of a dial's angle.
TEST(DialWholeTurns, BringsEveryAngleIntoZeroTo360ByWholeTurns) {
    // 360 itself becomes 0, as the upper end is left out, and -725 needs three turns: -725 + 1080
    // = 355.
    const std::vector<std::pair<double, double>> cases = {
        {0, 0}, {359.5, 359.5}, {360, 0}, {361, 1}, {-10, 350}, {720, 0}, {-360, 0}, {-725, 355}, {1e-15 - 360, 0},
    };
    for (auto [in, out] : cases) {
        double a = wh::Dial::wholeTurn(in);
        EXPECT_NEAR(a, out, 1e-9) << in;
        // The tolerance above would let a tiny negative value pass for 0, so the bounds are
        // checked without one.
        EXPECT_GE(a, 0) << in;
        EXPECT_LT(a, 360) << in;
    }
}

}  // namespace
