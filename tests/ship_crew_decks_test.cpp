// The crew deck with its hanging table, door and fast-travel tip, and the
// lower crew deck with its pulleys, weight and hatch, played headless.
#include "ship_lower_fixture.h"

#include "library/library_core.h"
#include "library/library_message.h"

using nlohmann::json;
using ship_lower::ShipLowerTest;

namespace {

// Each test seeds a save (steps, then satchel items), starts the game, enters a scene and taps
// screen points. It then checks the banner, the saved flags and items, and the sounds and
// pictures. Waits are in milliseconds and add up from the last tap, so one added or removed shifts
// the animation checks after it.
class ShipCrewDecks : public ShipLowerTest {
protected:
    // The tip is dismissed, so that it covers nothing.
    static constexpr const char* kTipClosed = R"("crewDeck1FastTravelClosed":true)";
};

// ------------------------------------------------------------------ the crew deck

TEST_F(ShipCrewDecks, TheHandleFitsThenOneTapOpensAndTheNextGoesThrough) {
    // kTipClosed is a bare key and value, so the braces added here make it a JSON object.
    seedSave(std::string("{") + kTipClosed + "}", R"(["door_handle", "crowbar"])");
    start();
    enter("scene_crew_deck_1");
    wait(600);
    tap(950, 310);
    EXPECT_EQ(banner(), "The handle is missing from this door");
    EXPECT_EQ(plays("hole1CrateShut"), 1);
    expectRefused("crowbar", 950, 310);

    select("door_handle");
    tap(950, 310);
    EXPECT_EQ(banner(), "The handle fits!");
    EXPECT_TRUE(savedFlag("crewDeck1DoorHandlePlaced"));
    // Fitting the handle must not open the door as well; that takes a second tap at the same
    // point.
    EXPECT_FALSE(savedFlag("crewDeck1DoorOpen"));
    EXPECT_EQ(game()->picture("handle")->alpha, 1);
    EXPECT_EQ(savedItems(), json::array({"crowbar"}));
    EXPECT_EQ(plays("trail10PuzzleNotch"), 1);

    // With an item selected the door opens all the same, without a wrong-item text.
    wh::message.hide();
    // The handle's own text has been hidden, so the empty banner checked after the next tap shows
    // that opening the door raised no text of its own.
    wait(300);
    select("crowbar");
    tap(950, 310);
    EXPECT_TRUE(savedFlag("crewDeck1DoorOpen"));
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(plays("shipDoorOpen"), 1);
    wait(250);
    // The open door fades in: 250 ms after the tap it need only be past 0.3.
    EXPECT_GT(game()->picture("doorOpen")->alpha, 0.3);
    wait(1000);
    EXPECT_EQ(scene(), "scene_crew_deck_1");
    // An item is selected again because walking through, like opening, must ignore what is held.
    select("crowbar");
    tap(950, 310);
    EXPECT_EQ(banner(), "");
    EXPECT_TRUE(reachScene("scene_crew_bunks"));
}

TEST_F(ShipCrewDecks, TheBoardHalfJoinsTheLeftHalfWhenHeld) {
    struct Case {
        const char* steps;
        const char* items;
        json after;
    };
    // Without the left half, the right half is added behind the crowbar. With it, the left half
    // leaves the front of the list and the joined board goes to the end, so ["clue_board_left",
    // "crowbar"] becomes ["crowbar", "clue_board_both"].
    const Case cases[] = {
        {R"({"crewDeck1FastTravelClosed":true})", R"(["crowbar"])", json::array({"crowbar", "clue_board_right"})},
        {R"({"crewDeck1FastTravelClosed":true,"itemBoardClueLeftTaken":true})", R"(["clue_board_left", "crowbar"])",
         json::array({"crowbar", "clue_board_both"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // The game of the previous case is shut down before the next save is seeded, so that each
        // case starts from its own steps and items.
        if (started) wh::shutdownGame();
        started = false;
        seedSave(c.steps, c.items);
        start();
        enter("scene_crew_deck_1");
        wait(600);
        tapItemPicture("clue_board_right");
        EXPECT_EQ(banner(), "You take the piece of wood");
        EXPECT_TRUE(savedFlag("itemBoardClueRightTaken"));
        EXPECT_EQ(savedItems(), c.after);
        EXPECT_TRUE(itemRect("clue_board_right").is_null());
        EXPECT_EQ(plays("takeItem"), 1);
        EXPECT_TRUE(wh::itemsHolderOpen);
    }
}

TEST_F(ShipCrewDecks, TheBareTableSwingsOnceATap) {
    seedSave(std::string("{") + kTipClosed + "}", "[]");
    start();
    enter("scene_crew_deck_1");
    wait(600);
    auto table = game()->picture("table");
    // The three things lie on the table, each in the state dump; the table's own area stays still.
    for (const char* item : {"wood_peg", "face_carving", "clue_board_right"}) ASSERT_TRUE(itemRect(item).is_object()) << item;
    // With things still on the table, a tap must neither turn it nor squeak. The same point is
    // tapped again below with only the board half left, so one remaining thing is enough to hold
    // the table still.
    tap(800, 400);
    wait(100);
    EXPECT_EQ(table->rotation, 0);
    EXPECT_EQ(plays("crewDeck2PulleySqueak"), 0);

    tapItemPicture("wood_peg");
    EXPECT_EQ(banner(), "You take the wood peg");
    tapItemPicture("face_carving");
    EXPECT_EQ(banner(), "You take the face carving");
    tap(800, 400);
    wait(100);
    EXPECT_EQ(table->rotation, 0);
    tapItemPicture("clue_board_right");
    EXPECT_TRUE(savedFlag("itemWoodPegTaken") && savedFlag("itemFaceCarvingTaken") && savedFlag("itemBoardClueRightTaken"));

    // Taking a thing opens the satchel, so it is closed before the table is tapped.
    closeSatchel();
    tap(800, 400);
    EXPECT_EQ(plays("crewDeck2PulleySqueak"), 1);
    wait(300);
    // The swing runs in four parts of 300 ms: to -1, back through 0, to 1 and to rest at 0, 1200
    // ms in all. The check halfway has the wider tolerance because the table is still moving
    // there.
    EXPECT_NEAR(table->rotation, -1, 1e-9);
    wait(300);
    EXPECT_NEAR(table->rotation, 0, 0.1);
    // During the swing a tap does nothing.
    tap(800, 400);
    // The second tap came at 600 ms. Had it restarted the swing, the table would now be at -1
    // instead of 1.
    wait(300);
    EXPECT_NEAR(table->rotation, 1, 1e-9);
    wait(300);
    EXPECT_EQ(table->rotation, 0);
    // At rest again it swings again.
    tap(800, 400);
    wait(300);
    EXPECT_NEAR(table->rotation, -1, 1e-9);
}

TEST_F(ShipCrewDecks, TheTipShowsUntilOkayOrTheMapButtonHere) {
    seedSave("{}", "[]");
    start();
    enter("scene_crew_deck_1");
    wait(600);
    EXPECT_TRUE(testing_support::shown("tipOkay"));
    EXPECT_EQ(plays("flash1"), 1);
    // A second visit shows it again.
    enter("scene_crew_deck_2");
    // Leaving the scene without pressing okay saves nothing, so the tip is due again on return.
    enter("scene_crew_deck_1");
    wait(600);
    EXPECT_TRUE(testing_support::shown("tipOkay"));
    tap(512, 528);
    EXPECT_TRUE(savedFlag("crewDeck1FastTravelClosed"));
    wait(300);
    EXPECT_FALSE(testing_support::shown("tipOkay"));
    enter("scene_crew_deck_2");
    enter("scene_crew_deck_1");
    wait(600);
    EXPECT_FALSE(testing_support::shown("tipOkay"));

    // The map button closes it too.
    restart();
    // The save so far records the tip as closed. An empty one is seeded between two restarts, so
    // that the second starts with the tip still to be shown.
    seedSave("{}", "[]");
    restart();
    enter("scene_crew_deck_1");
    wait(600);
    ASSERT_TRUE(testing_support::shown("tipOkay"));
    // The tap point is worked out from the button's bounds, so it follows the button wherever the
    // layout puts it.
    auto b = wh::hud.btnMap->canvasBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    // One tap on the map button does two things: it records the tip as closed and still opens the
    // map.
    EXPECT_TRUE(savedFlag("crewDeck1FastTravelClosed"));
    EXPECT_TRUE(reachScene("scene_map"));
}

TEST_F(ShipCrewDecks, TheWaysOfTheCrewDeck) {
    seedSave(std::string("{") + kTipClosed + "}", "[]");
    start();
    struct Way {
        double x, y;
        const char* to;
        bool steps;
    };
    for (Way w : {Way{150, 110, "scene_gun_deck_1", true}, Way{250, 310, "scene_gun_deck_1", true},
                  Way{60, 400, "scene_crew_deck_2", false}}) {
        SCOPED_TRACE(w.to);
        enter("scene_crew_deck_1");
        wait(600);
        tap(w.x, w.y);
        // This checks silence as well as sound: the way to scene_crew_deck_2 must give a count of
        // 0, even after two passes that played the footsteps.
        EXPECT_EQ(plays("shipStepsFootsteps") > 0, w.steps);
        EXPECT_TRUE(reachScene(w.to));
        wait(1000);
    }
}

// ------------------------------------------------------------------ the lower crew deck

TEST_F(ShipCrewDecks, NothingButTheRopeGoesOnBeforeTheRope) {
    seedSave("{}", R"(["weight", "rope"])");
    start();
    enter("scene_crew_deck_2");
    wait(500);
    EXPECT_FALSE(armedSpot("ropeEnd"));
    // The points are the hatch and the two pulleys. The last text is hidden before each, so that a
    // refusal is not mistaken for the one before it.
    for (auto [x, y] : {std::pair{510.0, 450.0}, {560.0, 180.0}, {705.0, 195.0}}) {
        wh::message.hide();
        expectRefused("weight", x, y);
    }
    EXPECT_FALSE(savedFlag("crewDeck2WeightPlaced"));
    // Empty-handed.
    wh::inventory.clearSelectedItem();
    tap(560, 180);
    EXPECT_EQ(banner(), "These old pulleys have been hanging for years");
    tap(510, 450);
    EXPECT_EQ(banner(), "The hatch is too heavy to lift");
    EXPECT_EQ(plays("hole1CrateShut"), 1);
}

TEST_F(ShipCrewDecks, TheRopeOnAPulleyOrTheHatch) {
    struct Case {
        double x, y;
        const char* text;
    };
    // The rope goes on from any of the three points with the same result, except that the hatch
    // gives no text.
    for (Case c : {Case{560, 180, "You attach the rope"}, Case{705, 195, "You attach the rope"}, Case{510, 450, ""}}) {
        SCOPED_TRACE(c.x);
        if (started) wh::shutdownGame();
        started = false;
        seedSave("{}", R"(["rope", "weight"])");
        start();
        enter("scene_crew_deck_2");
        wait(500);
        select("rope");
        tap(c.x, c.y);
        EXPECT_EQ(banner(), c.text);
        EXPECT_TRUE(savedFlag("crewDeck2RopePlaced"));
        EXPECT_EQ(savedItems(), json::array({"weight"}));
        EXPECT_EQ(game()->picture("rope")->alpha, 1);
        EXPECT_EQ(plays("crewDeck2RopetoPulley"), 1);
        EXPECT_TRUE(armedSpot("ropeEnd"));
        // The pulleys still answer on this visit.
        EXPECT_TRUE(armedSpot("pulley1") && armedSpot("pulley2"));
        wh::message.hide();
        tap(560, 180);
        EXPECT_EQ(banner(), "These old pulleys have been hanging for years");
        // This point lies on the rope end, which has its own text, while the pulley just tapped
        // keeps the one it had before the rope.
        tap(720, 260);
        EXPECT_EQ(banner(), "The rope hangs loosely in the pulleys");
    }
    // Later visits: the pulleys are off, the rope end on.
    restart();
    // Only the rebuilt scene drops the pulleys; placing the rope leaves them armed until then.
    enter("scene_crew_deck_2");
    wait(100);
    EXPECT_FALSE(armedSpot("pulley1"));
    EXPECT_FALSE(armedSpot("pulley2"));
    EXPECT_TRUE(armedSpot("ropeEnd"));
}

TEST_F(ShipCrewDecks, TheWeightOpensTheHatchAndTheNextTapGoesDown) {
    seedSave(R"({"crewDeck2RopePlaced":true})", R"(["weight"])");
    start();
    enter("scene_crew_deck_2");
    wait(500);
    select("weight");
    tap(720, 260);
    // Both flags in one save, before the hatch moves.
    json saved = this->saved("table_steps.json");
    EXPECT_TRUE(saved.value("crewDeck2WeightPlaced", false));
    EXPECT_TRUE(saved.value("crewDeck2HatchOpen", false));
    EXPECT_EQ(savedItems(), json::array());
    EXPECT_EQ(game()->picture("weight")->alpha, 1);
    EXPECT_EQ(plays("crewDeck2PulleySqueak"), 1);
    auto hatch = game()->picture("hatchOpen");
    // The checks at 290 and 310 ms close in on the hatch's start at 300 ms: no sound and no
    // picture before it, the sound just after.
    wait(290);
    EXPECT_EQ(hatch->alpha, 0);
    EXPECT_EQ(plays("chestOpen"), 0);
    wait(20);
    EXPECT_EQ(plays("chestOpen"), 1);
    wait(900);
    EXPECT_EQ(hatch->alpha, 1);
    EXPECT_EQ(scene(), "scene_crew_deck_2");
    // The rope end stays armed with the weight on it and answers with the same text as before.
    tap(720, 260);
    EXPECT_EQ(banner(), "The rope hangs loosely in the pulleys");

    tap(510, 450);
    EXPECT_EQ(plays("ladderFootsteps"), 1);
    EXPECT_TRUE(reachScene("scene_hold"));
    restart();
    enter("scene_crew_deck_2");
    wait(100);
    // After a restart the pictures come from the saved flags alone and stand at full strength
    // within 100 ms, sooner than the hatch's 300 ms delay would allow.
    for (const char* p : {"rope", "weight", "hatchOpen"}) EXPECT_EQ(game()->picture(p)->alpha, 1) << p;
}

TEST_F(ShipCrewDecks, TheGoldRingLiesClearOfEveryOtherArea) {
    seedSave(R"({"crewDeck2RopePlaced":true})", "[]");
    start();
    enter("scene_crew_deck_2");
    wait(500);
    auto ring = itemRect("gold_ring_4");
    ASSERT_TRUE(ring.is_object());
    json spots = state()["hotspots"];
    // An overlap would let another area compete for a tap meant for the ring. Two saves are needed
    // because the rope end is armed only with the rope and the pulleys, on a fresh visit, only
    // without it.
    for (auto& s : spots) EXPECT_FALSE(overlap(ring, s)) << s["name"];
    // With the pulleys, which are on before the rope.
    restart();
    seedSave("{}", "[]");
    restart();
    enter("scene_crew_deck_2");
    wait(500);
    spots = state()["hotspots"];
    for (auto& s : spots) EXPECT_FALSE(overlap(ring, s)) << s["name"];
    tapItemPicture("gold_ring_4");
    EXPECT_EQ(banner(), "You take the large gold ring");
    json steps = saved("table_steps.json");
    // This key ends in a lower-case "taken", unlike itemWoodPegTaken and the others. JSON keys are
    // case-sensitive, so changing the spelling would make existing saves lose the flag.
    EXPECT_TRUE(steps.value("itemGoldRing4taken", false));
    EXPECT_FALSE(steps.contains("itemGoldRing4Taken"));
    EXPECT_EQ(savedItems(), json::array({"gold_ring_4"}));
    tap(960, 350);
    EXPECT_TRUE(reachScene("scene_crew_deck_1"));
}

}  // namespace
