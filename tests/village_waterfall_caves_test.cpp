// The second waterfall cave with its ladder, door and tablet, the machine's
// markers, and the last cave with the ending, played headless.
#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "scenes/village/cave_machine.h"

using nlohmann::json;
using testing_support::inScene;

namespace {

// Plays caves 2 and 4 and the machine's close-up through taps and timed waits, and checks the
// displayed objects, the save files and the sound channels. The close-up saves two marker
// positions, which the miniature in cave 2 draws and a resumed game uses to choose what the next
// press does. Solving the machine sets a progress flag, on which cave 2 slides its door and
// uncovers the tablet. Saves are seeded before start(), and waits add up, so changing one shifts
// the moment of each later check in that test.
constexpr const char* kCard = "clue_waterfall_cave_2_machine_brass_object";

class Caves : public testing_support::SceneTest {
protected:
    // A missing object gives -1, which is none of the positions expected here, so an equality
    // check fails instead of a null pointer being read.
    double xOf(const std::string& name) {
        auto* o = inScene(name);
        return o ? o->x : -1;
    }
    // Reads the file on disk, so it shows the stops as saved, which can differ from where a moving
    // marker is drawn. The first number is marker 1, the second marker 2.
    json savedMarkers() { return saved("table_settings.json")["waterfallCave2Machine"]; }
    // Replaces the whole settings file, not just this entry, so it belongs before start().
    void seedMarkers(double m1, double m2) {
        testing_support::writeFile(docs() / "table_settings.json",
                                   json{{"waterfallCave2Machine", {m1, m2}}}.dump());
    }
    // The start/stop button of the machine.
    void press() { tap(200, 490); }
    // In these tests channel 2 carries the island soundtrack, channel 3 the ship's and channel 4
    // the puzzle's.
    static engine::ChannelInfo channel(int c) { return engine::audio().info(c); }
};

TEST_F(Caves, TheHotSpotsHoldTheirPoints) {
    struct Case {
        const char* scene;
        const char* spot;
        double x, y;
    };
    // The later tests tap the machine, gear slot, button, map and way down at these same points,
    // so a spot that has moved is named here first.
    const Case cases[] = {
        {"scene_waterfall_cave_2", "machine", 651, 293},
        {"scene_waterfall_cave_2", "pathLeft", 20, 384},
        {"scene_waterfall_cave_2_machine_puzzle", "gearSlot", 610, 280},
        {"scene_waterfall_cave_2_machine_puzzle", "button", 200, 490},
        {"scene_waterfall_cave_4", "map", 512, 600},
        {"scene_waterfall_cave_4", "down", 20, 384},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.spot);
        enter(c.scene);
        wait(300);
        EXPECT_TRUE(spotHolds(c.spot, c.x, c.y));
    }
}

TEST_F(Caves, TheWaterfallsSkyIsStretchedAndTheCavesSkiesStayStill) {
    start();
    enter("scene_waterfall");
    for (const char* sky : {"cloudsSky", "cloudStrip"}) {
        auto* o = inScene(sky);
        ASSERT_NE(o, nullptr) << sky;
        // Only the height is stretched; the width stays at 1.
        EXPECT_DOUBLE_EQ(o->yScale, 1.15) << sky;
        EXPECT_DOUBLE_EQ(o->xScale, 1) << sky;
        EXPECT_EQ(o->y, 200) << sky;
    }
    for (const char* cave : {"scene_waterfall_cave_1", "scene_waterfall_cave_2"}) {
        SCOPED_TRACE(cave);
        enter(cave);
        auto* sky = inScene("cloudsSky");
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(sky->x, 512);
        EXPECT_EQ(sky->y, 175);
        EXPECT_DOUBLE_EQ(sky->yScale, 1);
        EXPECT_EQ(inScene("cloudStrip"), nullptr);
        // Beneath the cave's picture.
        auto& view = *engine::scenes().currentView();
        // Both indexes start at 0, so if no backdrop is found the strict comparison below fails.
        size_t skyAt = 0, backdropAt = 0;
        for (size_t i = 0; i < view.numChildren(); ++i) {
            if (view.children[i]->name == "cloudsSky") skyAt = i;
            if (view.children[i]->name == "backdrop") backdropAt = i;
        }
        EXPECT_LT(skyAt, backdropAt);
    }
}

// ------------------------------------------------------------------ cave 2

TEST_F(Caves, TheLadderIsTakenBeforeTheMachineAndTheMachineOpensItsPuzzle) {
    seedSave(R"({"waterfallCave1FastTravelClosed": true})", R"(["flint"])");
    start();
    enter("scene_waterfall_cave_2");
    wait(300);
    // Before the solve the door covers the tablet, which takes no touch.
    EXPECT_EQ(alphaOf("item:clue_island_temple_room_top_wall_tablet_2"), 0);
    // 638 is the closed position of the door; once the machine is solved it ends at 780.
    EXPECT_EQ(xOf("door"), 638);
    EXPECT_EQ(alphaOf("buttonUp"), 1);
    EXPECT_EQ(alphaOf("gear"), 0);
    tap(250, 450);
    EXPECT_TRUE(savedFlag("itemLadderTaken"));
    EXPECT_TRUE(savedHolds("ladder"));
    EXPECT_EQ(banner(), wh::core.getLangText("takeLadder"));
    EXPECT_EQ(alphaOf("item:ladder"), 0);
    // A selection is ignored: the machine opens its close-up with the puzzle music.
    select("flint");
    tap(651, 293);
    wait(2500);
    EXPECT_EQ(scene(), "scene_waterfall_cave_2_machine_puzzle");
    EXPECT_EQ(channel(4).label, "soundtrackPuzzle");
    EXPECT_TRUE(engine::audio().isPlaying(4));
    // Entering again builds the cave from the save, so the ladder must stay away because of its
    // flag.
    enter("scene_waterfall_cave_2");
    EXPECT_EQ(alphaOf("item:ladder"), 0);
}

TEST_F(Caves, TheSolvedMachineSlidesTheDoorOnceAndGivesTheTabletHalfOrTheWholeTablet) {
    struct Case {
        const char* name;
        const char* steps;
        const char* items;
        const char* given;
    };
    // The tablet's second half is given by itself when the first is not held. When it is, the two
    // are replaced by one whole tablet.
    const Case cases[] = {
        {"second half first", R"({"waterfallCave2MachinePuzzleSolved": true, "waterfallCave2MachinePuzzleGearPlaced": true})",
         R"([])", "clue_island_temple_room_top_wall_tablet_2"},
        {"first half held",
         R"({"waterfallCave2MachinePuzzleSolved": true, "waterfallCave2MachinePuzzleGearPlaced": true,
             "itemClueIslandTempleRoomTopWallTablet1Taken": true})",
         R"(["clue_island_temple_room_top_wall_tablet_1"])", "clue_island_temple_room_top_wall_tablet_both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the door's flag and the taken tablet in its save. Without a new
        // folder the second case could start with the door already aside.
        freshFolder();
        seedSave(c.steps, c.items);
        start();
        enter("scene_waterfall_cave_2");
        // The door's flag is saved as soon as the cave shows, before it moves.
        EXPECT_TRUE(savedFlag("waterfallCave2MachineDoorMoved"));
        EXPECT_EQ(alphaOf("buttonUp"), 0);
        EXPECT_EQ(alphaOf("gear"), 1);
        EXPECT_EQ(alphaOf("item:clue_island_temple_room_top_wall_tablet_2"), 0);
        // The slide has to begin between 500 and 620 ms after entering. The tablet appears with
        // it, not at the moment the cave shows.
        wait(500);
        EXPECT_EQ(plays("slideObject3"), 0);
        wait(120);
        EXPECT_EQ(plays("slideObject3"), 1);
        EXPECT_EQ(alphaOf("item:clue_island_temple_room_top_wall_tablet_2"), 1);
        wait(1000);
        // 709 is halfway between 638 and 780, checked 1620 ms after entering; the tolerance of 12
        // allows for the exact start of the slide.
        EXPECT_NEAR(xOf("door"), 709, 12);
        wait(1100);
        EXPECT_EQ(xOf("door"), 780);

        // The machine opens nothing now and says nothing.
        tap(651, 293);
        wait(1500);
        EXPECT_EQ(scene(), "scene_waterfall_cave_2");
        EXPECT_EQ(banner(), "");

        // The tablet lies where the closed door stood, so this tap can take it only now that the
        // door is aside.
        tap(638, 470);
        EXPECT_TRUE(savedFlag("itemClueIslandTempleRoomTopWallTablet2Taken"));
        EXPECT_TRUE(savedHolds(c.given));
        // Holds in both cases: the first half was never held in one and went into the whole tablet
        // in the other.
        EXPECT_FALSE(savedHolds("clue_island_temple_room_top_wall_tablet_1"));
        EXPECT_EQ(banner(), wh::core.getLangText("takeStoneTablet"));

        // A later visit shows the door aside at once and slides nothing.
        enter("scene_waterfall_cave_1");
        enter("scene_waterfall_cave_2");
        EXPECT_EQ(xOf("door"), 780);
        EXPECT_EQ(alphaOf("item:clue_island_temple_room_top_wall_tablet_2"), 0);
        // Longer than the 620 ms within which a first visit starts its slide, so a repeated slide
        // would be heard by now.
        wait(1000);
        EXPECT_EQ(plays("slideObject3"), 0);
    }
}

TEST_F(Caves, TheMiniatureShowsTheSavedMarkers) {
    seedMarkers(766, 454);
    start();
    enter("scene_waterfall_cave_2");
    auto* group = inScene("machineMiniature");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->x, 547.5);
    EXPECT_EQ(group->y, 210);
    EXPECT_DOUBLE_EQ(group->xScale, 0.17);
    // These positions are inside the group, so the small markers keep the close-up's coordinates
    // and the group's scale does the shrinking: the 312 between them shows as about 53.
    EXPECT_EQ(xOf("miniatureMarker1"), 766);
    EXPECT_EQ(xOf("miniatureMarker2"), 454);
    EXPECT_EQ(inScene("miniatureMarker1")->y, 490);
}

// ------------------------------------------------------------------ the machine

TEST_F(Caves, AStoppedMarkerRunsOnToTheNextStopAhead) {
    struct Case {
        double x;
        bool rightwards;
        double stop;
    };
    // The stops are 104 apart from 350 to 870. A marker between two stops goes on in its
    // direction, so 700 gives 766 rightwards and 662 leftwards, while one exactly on a stop stays
    // there. 767 is just past a stop and runs on to 870.
    const Case cases[] = {
        {350, true, 454},  {400, true, 454},  {454, true, 454},  {500, true, 558},  {700, true, 766},
        {766, true, 766},  {767, true, 870},  {870, true, 870},  {870, false, 766}, {766, false, 766},
        {700, false, 662}, {662, false, 662}, {600, false, 558}, {454, false, 454}, {453, false, 350},
        {350, false, 350},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wh::caveMachine::runOn(c.x, c.rightwards), c.stop)
            << c.x << (c.rightwards ? " rightwards" : " leftwards");
}

TEST_F(Caves, BeforeTheGearTheButtonOnlyTurnsTheMachinesOwnGear) {
    seedSave("{}", R"(["flint", "metal_gear"])");
    start();
    enter("scene_waterfall_cave_2_machine_puzzle");
    wait(300);
    press();
    EXPECT_EQ(plays("button1"), 1);
    wait(1000);
    // A full turn takes about 2000 ms, so after 1000 ms the gear is near 180 degrees.
    EXPECT_NEAR(inScene("gear1")->rotation, 180, 15);
    EXPECT_EQ(alphaOf("button"), 0);
    // A press while the button is faded does nothing.
    press();
    wait(1100);
    // The turn ends at 0, not 360. Had the second press started another turn, the gear would still
    // be on its way here.
    EXPECT_EQ(inScene("gear1")->rotation, 0);
    wait(400);
    EXPECT_EQ(alphaOf("button"), 1);
    // Without the fitted gear the button leaves both markers at the left end.
    EXPECT_EQ(xOf("marker1"), 350);
    EXPECT_EQ(xOf("marker2"), 350);

    // The slot: a wrong item, then nothing selected.
    select("flint");
    tap(610, 280);
    EXPECT_TRUE(isWrongItemText(banner()));
    EXPECT_EQ(selected(), "flint");
    // The refused flint is still selected, so it has to be cleared before the slot can be tried
    // with an empty hand.
    wh::inventory.clearSelectedItem();
    ASSERT_EQ(selected(), "");
    tap(610, 280);
    EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
    EXPECT_EQ(plays("placeObject1"), 1);
    wait(75);
    // The empty slot answers with a small nudge of the gear, about 2.5 degrees after 75 ms and
    // back at 0 within 375 ms.
    EXPECT_NEAR(inScene("gear1")->rotation, 2.5, 0.6);
    wait(300);
    EXPECT_EQ(inScene("gear1")->rotation, 0);

    // The gear fitted during an idle turn stops it and brings the button back.
    press();
    wait(800);
    // The gear must really be turning, or the 0 expected after the fitting would prove nothing.
    ASSERT_GT(inScene("gear1")->rotation, 0);
    select("metal_gear");
    tap(610, 280);
    EXPECT_TRUE(savedFlag("waterfallCave2MachinePuzzleGearPlaced"));
    EXPECT_FALSE(savedHolds("metal_gear"));
    EXPECT_EQ(inScene("gear1")->rotation, 0);
    EXPECT_EQ(alphaOf("gear2"), 1);
    EXPECT_EQ(plays("placeObject3"), 1);
    wait(320);
    EXPECT_EQ(alphaOf("button"), 1);
    // By now 2620 ms have passed since the press, more than a whole idle turn, so nothing left
    // over from the stopped turn may move the gear again.
    wait(1500);
    EXPECT_EQ(inScene("gear1")->rotation, 0);
    // Fitted, the slot does nothing.
    wh::message.hide();
    wait(300);
    tap(610, 280);
    EXPECT_EQ(banner(), "");
}

TEST_F(Caves, MarkerOneAt766AndMarkerTwoAt558SolveTheMachine) {
    seedSave(R"({"waterfallCave2MachinePuzzleGearPlaced": true})", std::string("[\"") + kCard + "\"]");
    start();
    enter("scene_waterfall_cave_2_machine_puzzle");
    wait(300);
    press();  // marker 1 sweeps rightwards
    EXPECT_EQ(plays("tick3"), 1);
    // The running machine has to be heard as an endless loop, on a channel from 12 up and so apart
    // from the soundtracks on 2 to 4.
    bool gearLoop = false;
    for (auto& c : engine::audio().playingChannels())
        if (c.label == "gear5" && c.loops == -1 && c.channel >= 12) gearLoop = true;
    EXPECT_TRUE(gearLoop);
    wait(300);
    // Presses while the button flashes are ignored.
    press();
    EXPECT_GT(xOf("marker1"), 350);
    // A sweep covers the 520 from 350 to 870 in 1000 ms and then turns back, so after 700 ms the
    // marker is at 350 + 364 = 714.
    wait(400);  // 700 ms after the start: x 714, rightwards
    press();
    // The stop ahead is saved at the press itself, before the marker has reached it: from 714
    // rightwards that is 766.
    EXPECT_EQ(savedMarkers(), json::array({766, 350}));
    wait(60);
    EXPECT_EQ(xOf("marker1"), 766);
    double stoppedAt = inScene("gear1")->rotation;
    EXPECT_GT(stoppedAt, 0);
    // The gears must stay stopped, and the wait also outlasts the button's flash, so that the next
    // press counts.
    wait(600);
    EXPECT_EQ(inScene("gear1")->rotation, stoppedAt);
    press();  // marker 2 sweeps; the gears go on from where they stopped
    wait(50);
    EXPECT_GT(inScene("gear1")->rotation, stoppedAt);
    // The second gear turns against the first.
    EXPECT_LT(inScene("gear2")->rotation, 0);
    // After 1000 ms marker 2 turns at 870, and 500 ms later it has come back 260 to 610. Stopped
    // there it runs on leftwards to 558, the second half of the solution.
    wait(1450);  // 1500 ms after the start: x 610, leftwards
    press();
    EXPECT_EQ(savedMarkers(), json::array({766, 558}));
    wait(60);
    EXPECT_TRUE(savedFlag("waterfallCave2MachinePuzzleSolved"));
    // Solving the machine uses up the clue card.
    EXPECT_FALSE(savedHolds(kCard));
    EXPECT_EQ(plays("unlock1"), 1);
    wait(300);
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(game()->backButton->isVisible);
    // Busy for good: a press once the button is back starts nothing.
    wait(320);
    ASSERT_EQ(scene(), "scene_waterfall_cave_2_machine_puzzle");
    EXPECT_EQ(alphaOf("button"), 1);
    press();
    wait(60);
    EXPECT_EQ(xOf("marker1"), 766);
    EXPECT_EQ(xOf("marker2"), 558);
    EXPECT_EQ(savedMarkers(), json::array({766, 558}));
    wait(800);
    EXPECT_EQ(scene(), "scene_waterfall_cave_2");
    EXPECT_TRUE(savedFlag("waterfallCave2MachineDoorMoved"));
    wait(2500);
    EXPECT_EQ(channel(2).label, "soundtrackIsland");
    // The puzzle music may still be fading out, so it passes once it is silent or at no more than
    // half level.
    EXPECT_FALSE(engine::audio().isPlaying(4) && channel(4).level > 0.5);
}

TEST_F(Caves, AWrongSecondStopLeadsBothMarkersBackAndTheNextPressSweepsMarkerOne) {
    seedSave(R"({"waterfallCave2MachinePuzzleGearPlaced": true})", std::string("[\"") + kCard + "\"]");
    start();
    enter("scene_waterfall_cave_2_machine_puzzle");
    wait(300);
    press();
    wait(1500);  // leftwards at 610
    press();
    wait(700);
    EXPECT_EQ(savedMarkers(), json::array({558, 350}));
    press();
    wait(700);  // rightwards at 714
    press();
    wait(700);
    // The solution's two stops with the markers swapped: 558 and 766 instead of 766 and 558. This
    // must not count as solved.
    EXPECT_EQ(savedMarkers(), json::array({558, 766}));
    EXPECT_FALSE(savedFlag("waterfallCave2MachinePuzzleSolved"));
    EXPECT_TRUE(savedHolds(kCard));
    EXPECT_EQ(scene(), "scene_waterfall_cave_2_machine_puzzle");
    // The reset: both saved at once, back at 350 in 500 ms with the machine running.
    press();
    EXPECT_EQ(savedMarkers(), json::array({350, 350}));
    wait(250);
    // Halfway through the 500 ms each marker is midway to 350: (558 + 350) / 2 = 454 and (766 +
    // 350) / 2 = 558.
    EXPECT_NEAR(xOf("marker1"), 454, 12);
    EXPECT_NEAR(xOf("marker2"), 558, 12);
    wait(260);
    EXPECT_EQ(xOf("marker1"), 350);
    EXPECT_EQ(xOf("marker2"), 350);
    double turned = inScene("gear1")->rotation;
    wait(400);
    EXPECT_EQ(inScene("gear1")->rotation, turned);  // stopped with the reset's end
    // After the reset the cycle starts over, so this press moves marker 1 and leaves marker 2
    // alone.
    press();
    wait(300);
    EXPECT_GT(xOf("marker1"), 350);
    EXPECT_EQ(xOf("marker2"), 350);
}

TEST_F(Caves, LeavingEndsTheMachinesRunWithTheMarkersAsSavedAndTheStageKept) {
    struct Case {
        const char* name;
        double m1, m2;      // saved before the visit
        long long leaveAfter;  // ms after the first press
        const char* next;   // the marker the first press of the next visit sweeps
    };
    // Leaving in mid-sweep drops the unfinished move, but the press has already passed the turn to
    // marker 2. A reset saves both markers at 350 when it begins, so leaving during it still makes
    // marker 1 next.
    const Case cases[] = {
        {"marker 1 sweeping", 350, 350, 700, "marker2"},
        {"during the reset", 558, 766, 200, "marker1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFolder();
        seedSave(R"({"waterfallCave2MachinePuzzleGearPlaced": true})", std::string("[\"") + kCard + "\"]");
        seedMarkers(c.m1, c.m2);
        start();
        enter("scene_waterfall_cave_2_machine_puzzle");
        wait(300);
        press();
        wait(c.leaveAfter);
        // Makes sure that the visit is left while a marker is away from where it started;
        // otherwise the checks below would pass on an idle machine.
        ASSERT_TRUE(xOf("marker1") != c.m1 || xOf("marker2") != c.m2) << "nothing moves";
        tap(game()->backButton->x, game()->backButton->y);
        wait(1000);
        ASSERT_EQ(scene(), "scene_waterfall_cave_2");
        EXPECT_EQ(xOf("miniatureMarker1"), 350);
        EXPECT_EQ(xOf("miniatureMarker2"), 350);
        enter("scene_waterfall_cave_2_machine_puzzle");
        wait(300);
        EXPECT_EQ(xOf("marker1"), 350);
        EXPECT_EQ(xOf("marker2"), 350);
        // The loop of the interrupted run must not be heard on the new visit.
        EXPECT_EQ(plays("gear5"), 0);
        // Not busy, not running: the first press is a start.
        press();
        wait(300);
        std::string next = c.next;
        // Comparing the two truth values checks both sides at once: the named marker has moved and
        // the other has not.
        EXPECT_EQ(xOf("marker1") > 350, next == "marker1");
        EXPECT_EQ(xOf("marker2") > 350, next == "marker2");
    }
}

TEST_F(Caves, AResumedGameTakesTheStageFromTheSavedMarkers) {
    struct Case {
        double m1, m2;
        const char* sweeps;  // "marker1", "marker2", or "reset"
    };
    // With no earlier visit to go by, marker 1 off the left end means marker 2 is next, both at
    // 350 means marker 1, and both away means a reset. So 350 and 350 gives marker 1 here, though
    // within one run it can mean marker 2, as after leaving in mid-sweep.
    const Case cases[] = {{454, 350, "marker2"}, {350, 350, "marker1"}, {454, 662, "reset"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m1) + ", " + std::to_string(c.m2));
        freshFolder();
        seedSave(R"({"waterfallCave2MachinePuzzleGearPlaced": true})");
        seedMarkers(c.m1, c.m2);
        start();
        enter("scene_waterfall_cave_2_machine_puzzle");
        wait(300);
        EXPECT_EQ(xOf("marker1"), c.m1);
        EXPECT_EQ(xOf("marker2"), c.m2);
        press();
        wait(300);
        std::string sweeps = c.sweeps;
        if (sweeps == "reset") {
            EXPECT_EQ(savedMarkers(), json::array({350, 350}));
            EXPECT_LT(xOf("marker1"), c.m1);
            EXPECT_LT(xOf("marker2"), c.m2);
        } else {
            EXPECT_EQ(xOf("marker1") > c.m1, sweeps == "marker1");
            EXPECT_EQ(xOf("marker2") > c.m2, sweeps == "marker2");
        }
    }
}

TEST_F(Caves, MarkersOfTheWrongShapeInASaveStartAtTheLeftEnd) {
    // 400 lies between the stops 350 and 454, the second value has one marker too few, and the
    // third is not a list.
    for (const char* bad : {R"([400, 350])", R"([350])", R"("far")"}) {
        SCOPED_TRACE(bad);
        // The running game is shut down before its settings file is replaced, so that the next
        // start reads the bad value.
        if (started) wh::shutdownGame();
        started = false;
        testing_support::writeFile(docs() / "table_settings.json",
                                   std::string(R"({"waterfallCave2Machine": )") + bad + "}");
        start();
        enter("scene_waterfall_cave_2_machine_puzzle");
        // The entry is also put right on disk, by the visit alone and before any press.
        EXPECT_EQ(savedMarkers(), json::array({350, 350}));
        EXPECT_EQ(xOf("marker1"), 350);
    }
}

// ------------------------------------------------------------------ cave 4 and the ending

TEST_F(Caves, TheMapEndsTheGameWithTheBannerTheShipSoundtrackAndTheClosingLetter) {
    seedSave(R"({"waterfallCave3GrapplingPlaced": true})");
    start();
    // The second round shows that the ending can be played again in the same run: the map is back,
    // and the sounds, fades and scenes come at the same times.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        // Climbed from cave 3 with the island soundtrack playing.
        enter("scene_waterfall_cave_3");
        // Gives channel 2 a playing soundtrack, which the ending has to fade out later.
        wh::core.playAudioIsland();
        wait(300);
        tap(600, 420);
        // Waits in steps of 50 ms, up to 3000 ms, until the climb has arrived, and stops the test
        // if it has not.
        ASSERT_TRUE([&] {
            for (int i = 0; i < 60 && scene() != "scene_waterfall_cave_4"; ++i) wait(50);
            return scene() == "scene_waterfall_cave_4";
        }());
        wait(1500);
        ASSERT_TRUE(hudShown());
        EXPECT_EQ(alphaOf("map"), 1);
        long long t0 = now();
        // Waits until t ms after t0, whatever time has passed in between, so the steps below do
        // not add up small delays. The times must be given in rising order, or the wait would be
        // negative.
        auto at = [&](long long t) { wait(t0 + t - now()); };
        tap(512, 600);
        EXPECT_EQ(plays("takeItem"), 1);
        EXPECT_EQ(alphaOf("map"), 0);
        EXPECT_FALSE(hudShown());
        // All hot spots go at the tap itself, while the ending is still to play.
        EXPECT_TRUE(state()["hotspots"].empty());
        // The way down, the map and the fading overlay's map button are dead from now on.
        auto mapButton = wh::hud.btnMap->canvasBounds();
        tap((mapButton.xMin + mapButton.xMax) / 2, (mapButton.yMin + mapButton.yMax) / 2);
        tap(20, 384);
        tap(512, 600);
        at(490);
        EXPECT_EQ(scene(), "scene_waterfall_cave_4");
        // The painting is still unseen at 490 ms and nearly full at 700 ms, so its fade has to fit
        // between the two.
        EXPECT_EQ(alphaOf("painting"), 0);
        at(700);
        EXPECT_EQ(plays("captainsRoomMapVictory"), 1);
        EXPECT_GT(alphaOf("painting"), 0.9);
        at(2590);
        EXPECT_EQ(banner(), "");
        at(2600);
        EXPECT_NEAR(inScene("shine")->xScale, 1.5, 0.01);
        EXPECT_NEAR(alphaOf("glow"), 0.2, 0.01);
        at(2900);
        // Seen although the overlay is hidden.
        EXPECT_EQ(banner(), wh::core.getLangText("foundMap"));
        EXPECT_FALSE(hudShown());
        // The message group is checked through its parents, as it must stay visible while the rest
        // of the overlay is gone.
        EXPECT_TRUE(wh::message.groupUserDisplayMessage->visibleInTree());
        EXPECT_GT(wh::message.groupUserDisplayMessage->worldAlpha(), 0.9);
        EXPECT_NEAR(inScene("painting")->xScale, 1, 0.15);
        at(5590);
        EXPECT_TRUE(channel(2).playing);
        // With the check 30 ms later this pins the start of the island soundtrack's fade between
        // 5590 and 5620 ms, before the scene changes.
        EXPECT_FALSE(channel(2).fadingOut);
        at(5620);
        EXPECT_TRUE(channel(2).fadingOut);
        EXPECT_EQ(scene(), "scene_waterfall_cave_4");
        at(6100);
        EXPECT_EQ(scene(), "scene_story_exit");
        at(6790);
        // The ship soundtrack must not start with the new scene, which is already there at 6100
        // ms, but between 6790 and 6820 ms.
        EXPECT_FALSE(engine::audio().isPlaying(3));
        at(6820);
        EXPECT_EQ(channel(3).label, "soundtrackShip");
        EXPECT_TRUE(channel(3).playing);
        // The closing scene and its kind of music are saved while the letter shows, not only after
        // it has been left.
        EXPECT_EQ(wh::settings.getString("currentScene"), "scene_story_exit");
        EXPECT_EQ(saved("table_settings.json")["currentSceneMusicType"], "story");

        at(14000);
        tap(512, 698);
        wait(600);
        EXPECT_EQ(scene(), "scene_thank_you");
        wait(1800);
        EXPECT_EQ(channel(2).label, "soundtrackIsland");
        EXPECT_TRUE(channel(2).playing);
        // The ship soundtrack may still be sounding here, provided it is fading out.
        EXPECT_FALSE(engine::audio().isPlaying(3) && !channel(3).fadingOut);
    }
}

}  // namespace
