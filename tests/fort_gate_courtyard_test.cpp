// Ship trail 2, the fort's gate and its winch, the first courtyard with its
// door lock and side room, played headless.
#include "fort_fixture.h"

#include "library/library_message.h"

using fort_test::FortTest;
using json = nlohmann::json;

namespace {

// Plays the way from the ship trail through the fort's gate into the first courtyard and its side
// room, and checks what is drawn, heard and saved at each stage. Progress lives in step flags: the
// winch goes through placed, open and taken, the padlock through pick placed, two strokes and
// unlocked. A flag may be saved well before its picture or sound follows, so tests look at both,
// and they tap again in between to see what the scene accepts meanwhile. Soundtracks are followed
// on channels 2 and 3. Seeded flags let a test begin midway, provided they are seeded before
// start().
class FortGate : public FortTest {};

}  // namespace

// ---------------------------------------------------------------- the hubs' tips

TEST_F(FortGate, HubTipsShowOnEveryArrivalUntilOkayOrTheMapButton) {
    struct Case {
        const char* hub;
        const char* flag;
        const char* from;
    };
    // The third column is a neighbouring scene, entered first so that each visit to the hub is a
    // real arrival.
    const Case cases[] = {{"scene_ship_trail_2", "shipTrail2FastTravelClosed", "scene_fort_outside"},
                          {"scene_fort_courtyard_1", "fortCourtyard1FastTravelClosed", "scene_fort_courtyard_1_room"}};
    start();
    for (const Case& c : cases) {
        // The second visit comes without Okay having been pressed, so it shows that merely seeing
        // the tip does not close it.
        SCOPED_TRACE(c.hub);
        // However the player arrives, the tip fades in again.
        for (int visit = 0; visit < 2; ++visit) {
            enter(c.from);
            enter(c.hub);
            wait(600);
            EXPECT_EQ(testing_support::inScene("fastTravelTip")->alpha, 1);
        }
        tap(512, 528);  // Okay
        EXPECT_TRUE(savedFlag(c.flag));
        wait(300);
        EXPECT_EQ(testing_support::inScene("fastTravelTip")->alpha, 0);
        // Leaving and coming back tells a tip closed for good from one that has just faded out.
        enter(c.from);
        enter(c.hub);
        wait(600);
        EXPECT_EQ(testing_support::inScene("fastTravelTip")->alpha, 0);
    }
    // One touch of the map button closes it for good too.
    restart();
    // The Okay in the first case left this flag set, so it is cleared and saved before the hub is
    // entered again.
    wh::steps.set("shipTrail2FastTravelClosed", false);
    wh::saveSteps();
    enter("scene_ship_trail_2");
    wait(600);
    tapCentreOf(*wh::hud.btnMap);
    EXPECT_TRUE(savedFlag("shipTrail2FastTravelClosed"));
}

TEST_F(FortGate, TrailTwoHidesTheFarGateOnceOpenAndKeepsTheMusic) {
    start();
    enter("scene_ship_trail_2");
    EXPECT_EQ(alphaOf("gateShut"), 1);
    wh::steps.set("fortOutsideDoorOpen");
    wh::saveSteps();
    // The far gate is drawn from the flag on arrival, so the scene has to be left and entered
    // again after the flag changes.
    enter("scene_ship_trail_3");
    enter("scene_ship_trail_2");
    EXPECT_EQ(alphaOf("gateShut"), 0);
    // Every neighbour plays the island soundtrack too.
    struct Exit {
        double x, y;
        const char* to;
    };
    for (const Exit& e : {Exit{90, 455, "scene_outside_ship_1"}, Exit{960, 445, "scene_ship_trail_3"},
                          Exit{670, 360, "scene_fort_outside"}}) {
        enter("scene_ship_trail_2");
        // The soundtrack is asked for again in each round and given 1100 ms, so that every exit is
        // tested with the music already running.
        wh::core.playAudioIsland();
        wait(1100);
        tap(e.x, e.y);
        waitForScene(e.to);
        // Channel 2 carries the island soundtrack and channel 3 the ship's. Keeping the music
        // means that 2 neither stops nor fades and 3 stays silent.
        EXPECT_TRUE(channel(2).playing) << e.to;
        EXPECT_FALSE(channel(2).fadingOut) << e.to;
        EXPECT_FALSE(channel(3).playing) << e.to;
    }
}

// ---------------------------------------------------------------- the winch

TEST_F(FortGate, TheWinchTakesTheHandleTurnsItAndGivesItBack) {
    seedItems({"flint", "crank_handle"});
    start();
    enter("scene_fort_outside_door");
    tap(416, 446);
    EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
    expectRefused("flint", 416, 446);
    EXPECT_FALSE(savedFlag("fortOutsideDoorHandlePlaced"));

    select("crank_handle");
    tap(416, 446);
    EXPECT_TRUE(savedFlag("fortOutsideDoorHandlePlaced"));
    EXPECT_EQ(banner(), wh::core.getLangText("crankFits"));
    // Fitting the handle uses it up, and the flint that was refused is still there.
    EXPECT_EQ(savedItems(), json::array({"flint"}));
    EXPECT_EQ(alphaOf("hub"), 1);
    EXPECT_EQ(alphaOf("arm"), 1);
    EXPECT_EQ(game()->picture("arm")->rotation, 0);
    EXPECT_EQ(plays("crewBunkPuzzleToolInSlot"), 1);

    // The gate is still locked.
    tap(770, 200);
    EXPECT_EQ(banner(), "This door is locked");
    EXPECT_EQ(scene(), "scene_fort_outside_door");

    // The same spot now has another meaning. It fits the handle, then turns it, then gives it
    // back, depending on which flags are set.
    tap(416, 446);  // the turn
    EXPECT_TRUE(savedFlag("fortOutsideDoorOpen"));
    EXPECT_EQ(plays("metalHandle3"), 1);
    // The arm has reached 80 degrees by 520 ms. The gate is still shut at 670 ms and has begun to
    // open at 730 ms, which brackets its 700 ms delay.
    wait(520);
    EXPECT_DOUBLE_EQ(game()->picture("arm")->rotation, 80);
    wait(150);  // 670 ms after the tap
    EXPECT_EQ(alphaOf("gateOpen"), 0);
    EXPECT_EQ(plays("shipDoorOpen"), 0);
    wait(60);
    EXPECT_EQ(plays("shipDoorOpen"), 1);
    EXPECT_GT(alphaOf("gateOpen"), 0);

    tap(416, 446);  // the handle back
    EXPECT_TRUE(savedFlag("fortOutsideDoorHandleTaken"));
    EXPECT_EQ(banner(), "You take the crank handle");
    EXPECT_EQ(savedItems(), json::array({"flint", "crank_handle"}));
    EXPECT_EQ(alphaOf("hub"), 0);
    EXPECT_EQ(alphaOf("arm"), 0);
    // A further tap repeats the banner; the satchel keeps one handle.
    wh::message.hide();
    tap(416, 446);
    EXPECT_EQ(banner(), "You take the crank handle");
    // The taken flag stays set and the hotspot stays armed, so taking the handle again must not
    // add a second one.
    EXPECT_EQ(savedItems(), json::array({"flint", "crank_handle"}));
}

TEST_F(FortGate, TwoQuickTapsAfterFittingTurnAndTakeBackWhileTheGateStillOpensAt700) {
    seedSteps({{"fortOutsideDoorHandlePlaced", true}});
    start();
    enter("scene_fort_outside_door");
    tap(416, 446);
    wait(100);
    tap(416, 446);
    EXPECT_TRUE(savedFlag("fortOutsideDoorHandleTaken"));
    EXPECT_TRUE(savedHolds("crank_handle"));
    // This makes 680 ms since the turn, with the gate still shut; 100 ms later it has begun to
    // open. Taking the handle at 100 ms neither cancels nor restarts the delay.
    wait(580);
    EXPECT_EQ(alphaOf("gateOpen"), 0);
    wait(100);
    EXPECT_GT(alphaOf("gateOpen"), 0);
    wait(1100);
    EXPECT_EQ(alphaOf("gateOpen"), 1);
}

TEST_F(FortGate, ResumedAtTheWinchItDrawsEachFlagState) {
    struct Case {
        json flags;
        // The values are the expected alpha of hub and arm, the arm's rotation and the alpha of
        // the open gate.
        double handle, angle, gate;
    };
    const Case cases[] = {
        {{{"fortOutsideDoorHandlePlaced", true}}, 1, 0, 0},
        {{{"fortOutsideDoorHandlePlaced", true}, {"fortOutsideDoorOpen", true}}, 1, 80, 1},
        {{{"fortOutsideDoorHandlePlaced", true}, {"fortOutsideDoorOpen", true}, {"fortOutsideDoorHandleTaken", true}},
         0, 80, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.dump());
        // The save is read at start, so a running game is shut down before the next case is
        // seeded. The first case has none to shut down.
        if (started) wh::shutdownGame();
        started = false;
        seedSteps(c.flags);
        seedFile("table_settings.json", R"({"currentScene":"scene_fort_outside_door"})");
        start();
        enter("scene_fort_outside_door");
        EXPECT_EQ(alphaOf("hub"), c.handle);
        EXPECT_EQ(alphaOf("arm"), c.handle);
        // Once the handle is taken the arm is invisible, so the 80 in the third row is not
        // compared.
        if (c.handle > 0) {
            EXPECT_EQ(game()->picture("arm")->rotation, c.angle);
        }
        EXPECT_EQ(alphaOf("gateOpen"), c.gate);
    }
}

TEST_F(FortGate, LeavingRightAfterTheTurnStillSoundsTheGateAndKeepsItOpen) {
    seedSteps({{"fortOutsideDoorHandlePlaced", true}});
    start();
    enter("scene_fort_outside_door");
    tap(416, 446);
    // The turn saves the open flag at once, so the gate lets the player through before its picture
    // has changed.
    tap(770, 200);  // straight through the gate, already open
    // At 750 ms the 700 ms delay has run out, although the player is already on the way to the
    // courtyard.
    wait(750);
    EXPECT_EQ(plays("shipDoorOpen"), 1);
    waitForScene("scene_fort_courtyard_1");
    enter("scene_fort_outside_door");
    // The opening was cut short, yet the gate is drawn fully open on the return because the flag
    // decides and not the animation.
    EXPECT_EQ(alphaOf("gateOpen"), 1);
    EXPECT_EQ(alphaOf("arm"), 1);
}

// ---------------------------------------------------------------- through the gate

TEST_F(FortGate, TheGateSwitchesToTheShipSoundtrackBothWays) {
    seedSteps({{"fortOutsideDoorHandlePlaced", true}, {"fortOutsideDoorOpen", true}});
    start();
    enter("scene_fort_outside");
    // With the handle still on the winch the gate leads to the close-up.
    tap(890, 370);
    waitForScene("scene_fort_outside_door");
    // Setting the taken flag by hand stands for fetching the handle; the gate then leads straight
    // through instead of to the winch.
    wh::steps.set("fortOutsideDoorHandleTaken");
    wh::saveSteps();
    enter("scene_fort_outside");
    EXPECT_EQ(alphaOf("handlePlaced"), 0);
    EXPECT_EQ(alphaOf("handleTurned"), 0);
    EXPECT_EQ(alphaOf("gateOpen"), 1);
    wh::core.playAudioIsland();
    wait(1100);
    // The time is taken before the tap, because the start of the ship soundtrack is measured from
    // it.
    long long t0 = now();
    tap(890, 370);
    EXPECT_TRUE(channel(2).fadingOut);
    wait(400);
    // The old music fades from the moment of the tap, but the new one starts around 1200 ms, after
    // the slide has ended: silent at 1180, playing some 40 ms later.
    EXPECT_TRUE(engine::scenes().transitioning());  // a slide of 850 ms
    while (now() - t0 < 1180) wait(10);
    EXPECT_FALSE(channel(3).playing);
    wait(40);
    EXPECT_TRUE(channel(3).playing);
    EXPECT_EQ(channel(3).label, "soundtrackShip");
    EXPECT_EQ(scene(), "scene_fort_courtyard_1");

    // Back out through the courtyard's gate the island soundtrack returns.
    wait(1500);
    tap(115, 395);
    EXPECT_TRUE(channel(3).fadingOut);
    wait(1250);
    EXPECT_TRUE(channel(2).playing);
    EXPECT_EQ(scene(), "scene_fort_outside");
}

TEST_F(FortGate, TheWayToTheSecondCourtyardSlidesIn756MsWithoutFootsteps) {
    start();
    enter("scene_fort_courtyard_1");
    wait(600);
    tap(960, 440);
    // All five gravel sounds are checked, since any of them would count as a footstep here.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(plays("footstepsGravel" + std::to_string(i)), 0);
    EXPECT_EQ(plays("footstepsStonePath"), 0);
    // At 740 ms the slide still runs and at 770 ms it is over, which holds it to 756 ms.
    wait(740);
    EXPECT_TRUE(engine::scenes().transitioning());
    wait(30);
    EXPECT_FALSE(engine::scenes().transitioning());
    EXPECT_EQ(scene(), "scene_fort_courtyard_2");
}

// ---------------------------------------------------------------- the door lock

TEST_F(FortGate, ThreeStrokesOfThePickUnlockTheDoorWhichOpensOnTheReturn) {
    seedItems({"flint", "lock_pick"});
    seedSteps({{"fortCourtyard1FastTravelClosed", true}});
    start();
    enter("scene_fort_courtyard_1_door");
    // Before the pick: nothing selected jiggles the padlock, no banner.
    tap(580, 330);
    EXPECT_EQ(plays("locked"), 1);
    EXPECT_EQ(banner(), "");
    // The rotation is read shortly after the tap, while the padlock is swinging; some 300 ms later
    // it hangs straight again.
    wait(20);
    EXPECT_NE(game()->picture("lock")->rotation, 0);
    tap(580, 330);  // while it swings: nothing
    EXPECT_EQ(plays("locked"), 1);
    wait(300);
    EXPECT_EQ(game()->picture("lock")->rotation, 0);
    // The count is kept so that the flint can be shown to bring the refusal without another
    // jiggle.
    int jiggles = plays("locked");
    select("flint");
    tap(580, 330);
    EXPECT_TRUE(wrongItemShown()) << banner();
    wait(20);
    EXPECT_EQ(game()->picture("lock")->rotation, 0);
    EXPECT_EQ(plays("locked"), jiggles);

    select("lock_pick");
    tap(580, 330);
    EXPECT_TRUE(savedFlag("fortCourtyard1DoorLockpickPlaced"));
    EXPECT_FALSE(savedHolds("lock_pick"));
    wait(400);
    const char* stages[] = {"fortCourtyard1DoorLockpick1", "fortCourtyard1DoorLockpick2", "fortCourtyard1DoorUnlocked"};
    const char* rattles[] = {"metalRattle1", "metalRattle2", "metalRattle3"};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(stages[s]);
        tap(580, 330);
        EXPECT_EQ(plays(rattles[s]), 1);
        wait(200);
        tap(580, 330);  // during the stroke: nothing
        // The last stroke has no following rattle, and reading rattles[3] would run past the
        // array.
        if (s < 2) {
            EXPECT_EQ(plays(rattles[s + 1]), 0);
        }
        // A stroke counts when it ends, not when it is tapped: the flag is still unset after 200
        // ms and set by 460 ms.
        EXPECT_FALSE(savedFlag(stages[s]));
        wait(260);
        EXPECT_TRUE(savedFlag(stages[s]));
    }
    // The unlock: the overlay and the back button go at once.
    EXPECT_FALSE(game()->backButton->isVisible);
    wait(250);
    EXPECT_FALSE(wh::hud.isShown());
    // The lock is still drawn shut 250 ms after the last stroke was seen saved and begins to open
    // within the next 500 ms.
    EXPECT_EQ(alphaOf("lockOpen"), 0);
    wait(500);
    EXPECT_GT(alphaOf("lockOpen"), 0);
    waitForScene("scene_fort_courtyard_1");
    EXPECT_EQ(alphaOf("lockOpen"), 1);
    // The courtyard saves the door as open on arrival, while its picture is still at 0; sound and
    // fade follow, and both are done by 1200 ms.
    EXPECT_TRUE(savedFlag("fortCourtyard1DoorOpen"));
    EXPECT_EQ(alphaOf("doorOpen"), 0);
    wait(600);
    EXPECT_EQ(plays("shipDoorOpen"), 1);
    wait(600);
    EXPECT_EQ(alphaOf("doorOpen"), 1);
    // Later arrivals show it open, silently; the door leads into the room.
    enter("scene_fort_courtyard_1_room");
    enter("scene_fort_courtyard_1");
    EXPECT_EQ(alphaOf("doorOpen"), 1);
    wait(700);
    EXPECT_EQ(plays("shipDoorOpen"), 0);
    tap(680, 389);
    waitForScene("scene_fort_courtyard_1_room");
}

TEST_F(FortGate, TheDoorOpensOnceHoweverTheCourtyardIsReachedAndTheDoorWorksDuringIt) {
    // Unlocked without open is the state in which the courtyard still owes the player the opening.
    seedSteps({{"fortCourtyard1DoorUnlocked", true}, {"fortCourtyard1FastTravelClosed", true}});
    start();
    enter("scene_fort_courtyard_1");
    wait(100);
    // The door already works because its open flag is saved on arrival, and for the same reason
    // the next visit has nothing left to play.
    tap(680, 389);  // during the opening: already into the room
    waitForScene("scene_fort_courtyard_1_room");
    enter("scene_fort_courtyard_1");
    wait(700);
    EXPECT_EQ(plays("shipDoorOpen"), 0);
}

TEST_F(FortGate, AStrokeCutShortByLeavingIsRepeated) {
    seedSteps({{"fortCourtyard1DoorLockpickPlaced", true}});
    start();
    enter("scene_fort_courtyard_1_door");
    tap(580, 330);
    tapBack();
    // A stroke is saved by 460 ms, so after 800 ms one that had outlived the scene would have
    // shown itself.
    wait(800);
    EXPECT_FALSE(savedFlag("fortCourtyard1DoorLockpick1"));
    enter("scene_fort_courtyard_1_door");
    // The pick is drawn at its first position, as before the stroke that was lost.
    EXPECT_EQ(alphaOf("pick1"), 1);
    // The stroke that was broken off may already be in the count, so the repeat is measured
    // against it.
    int before = plays("metalRattle1");
    tap(580, 330);
    EXPECT_EQ(plays("metalRattle1"), before + 1);
    wait(460);
    EXPECT_TRUE(savedFlag("fortCourtyard1DoorLockpick1"));
}

// ---------------------------------------------------------------- the side room

TEST_F(FortGate, TheSideRoomGivesEachItemOnceAndItsCrateOpensWithTheSteelKey) {
    seedItems({"steel_key"});
    start();
    enter("scene_fort_courtyard_1_room");
    struct Take {
        const char* item;
        const char* flag;
        const char* text;
    };
    for (const Take& t : {Take{"brass_lever", "itemBrassLeverTaken", "You take the brass lever"},
                          Take{"cannonball", "itemCannonball2Taken", "You take the cannonball"},
                          Take{"gunpowder", "itemGunpowderTaken", "You take the gunpowder"}}) {
        tapCentreOf(*game()->itemPicture(t.item));
        EXPECT_TRUE(savedFlag(t.flag)) << t.item;
        EXPECT_EQ(banner(), t.text);
        EXPECT_TRUE(savedHolds(t.item));
    }
    enter("scene_fort_courtyard_1");
    enter("scene_fort_courtyard_1_room");
    // The taken flags keep all three items from being laid out again.
    EXPECT_EQ(state()["items"].size(), 0u);

    // The shut crate: the banner and the sound on every tap; the flash
    // restarts only once the last one has ended.
    tap(816, 459);
    EXPECT_EQ(banner(), "This chest is locked");
    EXPECT_EQ(plays("hole1CrateShut"), 1);
    wait(50);
    EXPECT_GT(alphaOf("crateMoved"), 0);
    tap(816, 459);
    EXPECT_EQ(plays("hole1CrateShut"), 2);
    // This is about 210 ms after the first tap. A flash restarted by the second tap would be only
    // 160 ms old, so an alpha of 0 means that the first one ran its course.
    wait(160);
    EXPECT_EQ(alphaOf("crateMoved"), 0);  // the first flash, not a second
    tap(816, 459);
    wait(50);
    EXPECT_GT(alphaOf("crateMoved"), 0);
    // The last flash is allowed to end before the key is tried.
    wait(200);

    select("steel_key");
    tap(816, 459);
    EXPECT_TRUE(savedFlag("fortCourtyard1RoomCrateOpen"));
    EXPECT_FALSE(savedHolds("steel_key"));
    EXPECT_EQ(plays("unlock1"), 1);
    // The lock sounds at once, the lid within 300 ms; the open flag is saved already, so the next
    // tap leads inside without waiting for the lid.
    wait(300);
    EXPECT_EQ(plays("hole1PryOpenCrate"), 1);
    tap(816, 459);  // within the opening: already in
    waitForScene("scene_fort_courtyard_1_room_crate_inside");
    tapItem("bomb_2");
    EXPECT_EQ(banner(), "You carefully take the old bomb");
    EXPECT_TRUE(savedFlag("itemBomb2Taken"));
    tapBack();
    waitForScene("scene_fort_courtyard_1_room");
    tap(816, 459);
    waitForScene("scene_fort_courtyard_1_room_crate_inside");
    EXPECT_EQ(state()["items"].size(), 0u);
}

// ---------------------------------------------------------------- the beach's way up

TEST_F(FortGate, TheBeachLeadsUpToTheFortAndTheShoreDownToIt) {
    // No item or step is seeded, so these ways are open from the start of the game.
    start();
    enter("scene_fort_outside");
    tap(218, 365);
    waitForScene("scene_beach");
    tap(500, 700);
    waitForScene("scene_fort_outside");
    tap(500, 660);
    waitForScene("scene_ship_trail_2");
}
