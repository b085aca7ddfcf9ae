// Gun deck 1 with its ring close-up and the powder room, gun deck 2 with its
// loose board, played headless.
#include "ship_lower_fixture.h"

#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_message.h"

using nlohmann::json;
using ship_lower::ShipLowerTest;

namespace {

// Plays the gun decks, their two clue close-ups and the powder room by touch, and judges them by
// what lands in the save files as much as by what is drawn. Each test seeds a save, starts the
// game on it, enters a scene and then mixes waits and taps; the order matters, since the save has
// to exist before the game reads it. Time moves on through wait(), which is how fades and the
// camera's delay are caught half way. Where a test needs another save or window, it shuts the game
// down and clears started before starting again.
class ShipGunDecks : public ShipLowerTest {};

// ------------------------------------------------------------------ the clue close-ups

struct ClueCase {
    const char* deck;
    double x, y;  // the hot spot that leads in
    const char* closeUp;
    const char* photo;
    const char* flag;
    // The board must already be lifted for the deck 2 spot to lead in; otherwise the tap is
    // answered by the board itself.
    const char* seedSteps;
};

TEST_F(ShipGunDecks, EachClueCloseUpPhotographsItselfOnce) {
    const ClueCase cases[] = {
        {"scene_gun_deck_1", 215, 140, "scene_gun_deck_1_ring_clue", "gun_deck_1_ring", "ringPuzzleClueFound", "{}"},
        {"scene_gun_deck_2", 205, 475, "scene_gun_deck_2_loose_board", "gun_deck_2_loose_board", "wheel1PuzzleClueFound",
         R"({"gunDeck2LooseBoardLifted":true})"},
    };
    for (const ClueCase& c : cases) {
        SCOPED_TRACE(c.closeUp);
        // The first pass has no running game to shut down. Later passes must stop theirs before
        // the new save is written, or it could go on playing with the old one.
        if (started) wh::shutdownGame();
        started = false;
        // One older photo is seeded so that the checks below can tell adding to the list, in
        // order, from replacing it.
        seedSave(c.seedSteps, "[]", "", R"(["chest_1_tiles"])");
        start();
        enter(c.deck);
        wait(500);
        tap(c.x, c.y);
        ASSERT_TRUE(reachScene(c.closeUp));
        // Saved in the step that builds the close-up, before the camera shows.
        EXPECT_TRUE(savedFlag(c.flag));
        EXPECT_EQ(savedPhotos(), json::array({"chest_1_tiles", c.photo}));
        EXPECT_FALSE(wh::core.cameraRunning());
        wait(300);
        EXPECT_TRUE(wh::core.cameraRunning());
        // Ten seconds outlast the camera's hold on touches, so a second photo would show in the
        // list by now and the back tap below gets through.
        wait(10000);
        EXPECT_EQ(savedPhotos(), json::array({"chest_1_tiles", c.photo}));

        // A second visit takes no photo and writes neither file.
        auto stepsAt = writtenAt("table_steps.json"), photosAt = writtenAt("table_slideshow.json");
        tapBack();
        ASSERT_TRUE(reachScene(c.deck));
        wait(500);
        tap(c.x, c.y);
        ASSERT_TRUE(reachScene(c.closeUp));
        // The camera's 200 ms start delay has passed twice over by now, so not running means it
        // was not started.
        wait(400);
        EXPECT_FALSE(wh::core.cameraRunning());
        EXPECT_EQ(writtenAt("table_steps.json"), stepsAt);
        EXPECT_EQ(writtenAt("table_slideshow.json"), photosAt);
    }
}

TEST_F(ShipGunDecks, TheCameraHoldsEveryTouchForItsFirst4800Ms) {
    seedSave("{}", "[]");
    start();
    enter("scene_gun_deck_1_ring_clue");  // built now; the camera starts 200 ms later
    // Counting the waits, the camera starts at 200 ms and holds until 200 + 4800 = 5000. The first
    // tap comes at 4930, 70 ms too early; the second, at 5470, gets through.
    wait(150 + 4780);
    tapBack();
    wait(500);
    EXPECT_EQ(scene(), "scene_gun_deck_1_ring_clue");
    wait(40);
    tapBack();
    EXPECT_TRUE(reachScene("scene_gun_deck_1"));
}

TEST_F(ShipGunDecks, AQuitBeforeTheCameraKeepsThePhoto) {
    seedSave("{}", "[]");
    start();
    enter("scene_gun_deck_2_loose_board");
    // No wait separates building the close-up from quitting, so only what was saved while building
    // can survive.
    restart();
    EXPECT_TRUE(savedFlag("wheel1PuzzleClueFound"));
    EXPECT_EQ(savedPhotos(), json::array({"gun_deck_2_loose_board"}));
}

// ------------------------------------------------------------------ gun deck 1 and the powder room

TEST_F(ShipGunDecks, ThePewterKeyOpensTheDoorAndTheNextTapGoesThrough) {
    seedSave("{}", R"(["crowbar", "pewter_key"])");
    start();
    enter("scene_gun_deck_1");
    wait(500);
    // This picture serves for the whole stay on the deck. After the trip to the powder room it is
    // looked up again, because the deck has been built anew.
    auto door = game()->picture("doorClosed");

    // Empty-handed: locked, with the chest's sound, and the door does not rattle.
    tap(950, 310);
    EXPECT_EQ(banner(), "This door is locked");
    EXPECT_EQ(plays("chestLocked"), 1);
    wait(100);
    EXPECT_EQ(door->alpha, 1);
    EXPECT_EQ(door->x, 950);

    expectRefused("crowbar", 950, 310);

    select("pewter_key");
    tap(950, 310);
    // Flag, inventory and selection are checked before any wait: the tap settles them at once, and
    // only the door's fade takes time.
    EXPECT_TRUE(savedFlag("gunDeck1DoorOpen"));
    EXPECT_EQ(savedItems(), json::array({"crowbar"}));
    EXPECT_EQ(wh::currentSelectedItem, "");
    EXPECT_EQ(plays("shipDoorOpen"), 1);
    wait(250);
    // The bounds lie around half a fade. If it is linear, alpha after 250 ms is 1 - 250 /
    // duration, so durations from about 360 to 830 ms pass; 500 ms would give 0.5.
    EXPECT_GT(door->alpha, 0.3);
    EXPECT_LT(door->alpha, 0.7);
    wait(1000);
    // More than a second later the player is still on the deck: the unlocking tap must not also
    // walk through.
    EXPECT_EQ(scene(), "scene_gun_deck_1");
    EXPECT_EQ(door->alpha, 0);

    tap(950, 310);
    EXPECT_TRUE(reachScene("scene_powder_room"));
    wait(1000);
    // Back the way in; the door stays open.
    tap(100, 310);
    ASSERT_TRUE(reachScene("scene_gun_deck_1"));
    EXPECT_EQ(game()->picture("doorClosed")->alpha, 0);
}

TEST_F(ShipGunDecks, ThePowderRoomGivesTheCannonballAndThePumpHandle) {
    seedSave(R"({"gunDeck1DoorOpen":true})", "[]");
    start();
    enter("scene_powder_room");
    wait(500);
    EXPECT_TRUE(armedSpot("cannonball"));
    // The cannonball is taken through its area, beside its picture too.
    tap(400, 320);
    EXPECT_EQ(banner(), "You take the cannonball");
    EXPECT_TRUE(savedFlag("itemCannonballTaken"));
    EXPECT_FALSE(armedSpot("cannonball"));
    EXPECT_TRUE(itemRect("cannonball").is_null());
    // Its area takes no more touches this visit.
    wh::message.hide();
    // An unchanged write time shows that the second tap did not take the cannonball again.
    auto itemsAt = writtenAt("table_items.json");
    tap(400, 320);
    EXPECT_EQ(writtenAt("table_items.json"), itemsAt);

    tapItemPicture("pump_handle");
    EXPECT_EQ(banner(), "You take the pump handle");
    EXPECT_TRUE(savedFlag("itemPumpHandleTaken"));
    EXPECT_EQ(savedItems(), json::array({"cannonball", "pump_handle"}));

    // Gone on the next visit, area and all.
    restart();
    enter("scene_powder_room");
    wait(100);
    EXPECT_FALSE(armedSpot("cannonball"));
    // These are the items the scene shows, not those carried: both are still in the saved
    // inventory.
    EXPECT_EQ(state()["items"], json::array());
}

TEST_F(ShipGunDecks, TheWaysOfGunDeck1) {
    struct Way {
        double x, y;
        const char* to;
        const char* sound;
    };
    const Way ways[] = {
        {60, 350, "scene_gun_deck_2", ""},
        {690, 405, "scene_crew_deck_1", "shipStepsFootsteps"},
        {670, 185, "scene_deck_room_1", "shipStepsFootsteps"},
        {215, 140, "scene_gun_deck_1_ring_clue", ""},
    };
    // The clue counts as found, so the ring close-up is entered as on a later visit.
    seedSave(R"({"ringPuzzleClueFound":true})", "[]");
    start();
    for (const Way& w : ways) {
        SCOPED_TRACE(w.to);
        enter("scene_gun_deck_1");
        wait(500);
        tap(w.x, w.y);
        // An empty name leaves the sound unchecked for that way.
        if (*w.sound) {
            EXPECT_GE(plays(w.sound), 1);
        }
        EXPECT_EQ(plays("ladderFootsteps"), 0);
        EXPECT_TRUE(reachScene(w.to));
        wait(1000);
    }
    enter("scene_gun_deck_1");
    wait(500);
    tap(250, 290);
    EXPECT_EQ(banner(), "The old cannon still points out of the port hole");
}

// On a wide screen the whole deck is drawn 40 lower; 16:9 is not wide.
TEST_F(ShipGunDecks, OnAWideScreenEveryHotSpotAnswers40Lower) {
    seedSave(R"({"ringPuzzleClueFound":true})", "[]");
    start();
    enter("scene_gun_deck_1");
    wait(500);
    // The hot spots at the default window are the measure for the other windows. The size check
    // below keeps the comparison from passing on an empty list.
    json normal = state()["hotspots"];
    ASSERT_EQ(normal.size(), 6u);

    struct Window {
        int w, h;
        bool wide;
    };
    // 1024 by 512 is 2:1 and counts as wide; 1024 by 576 is exactly 16:9 and must not.
    for (Window win : {Window{1024, 512, true}, Window{1024, 576, false}}) {
        SCOPED_TRACE(win.h);
        wh::shutdownGame();
        started = false;
        options.windowWidth = win.w;
        options.windowHeight = win.h;
        start();
        EXPECT_EQ(wh::device.isWide, win.wide);
        enter("scene_gun_deck_1");
        wait(500);
        json spots = state()["hotspots"];
        ASSERT_EQ(spots.size(), normal.size());
        for (size_t i = 0; i < spots.size(); ++i) {
            EXPECT_EQ(spots[i]["name"], normal[i]["name"]);
            EXPECT_EQ(spots[i]["x"], normal[i]["x"]);
            // Only y may move: a spot at y 140 must read 180 in the wide window and 140 in the
            // other.
            EXPECT_EQ(spots[i]["y"].get<double>(), normal[i]["y"].get<double>() + (win.wide ? 40 : 0)) << spots[i]["name"];
        }
        EXPECT_EQ(game()->picture("doorClosed")->y, win.wide ? 360 : 320);
    }
    // Wide: the cannon answers at its lower place, and the ring still zooms in.
    wh::shutdownGame();
    started = false;
    // The loop ended on 1024 by 576, so changing the height alone gives the wide window again.
    options.windowHeight = 512;
    start();
    enter("scene_gun_deck_1");
    wait(500);
    // This is y 415. Without the shift of 40 it would be 375 on the drawing, still on the cannon,
    // so the tap is answered only if the touch area moves along with the picture.
    tap(250, 290 + 40 + 85);  // below the cannon's place on a 4:3 screen
    EXPECT_EQ(banner(), "The old cannon still points out of the port hole");
    tap(215, 140 + 40);
    EXPECT_TRUE(reachScene("scene_gun_deck_1_ring_clue"));
}

// ------------------------------------------------------------------ gun deck 2

TEST_F(ShipGunDecks, TheCrowbarLiftsTheBoardAndStays) {
    seedSave("{}", R"(["crowbar", "pewter_key"])");
    start();
    enter("scene_gun_deck_2");
    wait(500);
    // Empty-handed: the wood sound and the banner on every tap.
    for (int i = 0; i < 2; ++i) {
        // Hiding the old banner makes the second pass depend on its own tap.
        wh::message.hide();
        wait(300);
        tap(205, 475);
        EXPECT_EQ(banner(), "The wood panel appears to be separated here");
        EXPECT_GE(plays("holdPuzzleWoodPiece"), 1);
    }
    expectRefused("pewter_key", 205, 475);

    select("crowbar");
    tap(205, 475);
    EXPECT_TRUE(savedFlag("gunDeck2LooseBoardLifted"));
    // Full alpha with no wait: the board appears at once, unlike the door on gun deck 1, which
    // fades.
    EXPECT_EQ(game()->picture("boardLifted")->alpha, 1);
    EXPECT_EQ(plays("gunDeck2MoveBoard"), 1);
    // The crowbar is deselected but not used up, unlike the pewter key at its door.
    EXPECT_EQ(savedItems(), json::array({"crowbar", "pewter_key"}));
    EXPECT_EQ(wh::currentSelectedItem, "");
    EXPECT_EQ(scene(), "scene_gun_deck_2");

    wait(500);
    tap(205, 475);
    EXPECT_TRUE(reachScene("scene_gun_deck_2_loose_board"));
    restart();
    enter("scene_gun_deck_2");
    wait(100);
    EXPECT_EQ(game()->picture("boardLifted")->alpha, 1);
}

TEST_F(ShipGunDecks, EveryLadderUseGoesUpAndOnlyTheFirstSaves) {
    seedSave("{}", "[]");
    start();
    enter("scene_gun_deck_2");
    wait(500);
    tap(470, 230);
    EXPECT_TRUE(savedFlag("gunDeck2LadderUsed"));
    EXPECT_EQ(plays("ladderFootsteps"), 1);
    EXPECT_TRUE(reachScene("scene_main_deck_1"));
    wait(1000);

    enter("scene_gun_deck_2");
    wait(500);
    // Read after the scene has settled, so that a write made on entering is not blamed on the
    // ladder.
    auto stepsAt = writtenAt("table_steps.json");
    tap(470, 230);
    EXPECT_EQ(writtenAt("table_steps.json"), stepsAt);
    EXPECT_TRUE(reachScene("scene_main_deck_1"));
}

TEST_F(ShipGunDecks, TheRopeLiesAboveTheDecksHotSpots) {
    seedSave("{}", "[]");
    start();
    enter("scene_gun_deck_2");
    wait(500);
    auto rope = itemRect("rope");
    ASSERT_TRUE(rope.is_object());
    // Without an overlap the taps below would prove nothing about which of the two lies on top.
    EXPECT_TRUE(overlap(rope, spotRect("rightEdge")));
    // Where rope and edge overlap the rope is taken and the player stays.
    tap(920, 245);
    EXPECT_EQ(banner(), "You take the rope");
    EXPECT_TRUE(savedFlag("itemRopeTaken"));
    wait(1000);
    EXPECT_EQ(scene(), "scene_gun_deck_2");
    // The same point again with the rope gone: now the touch reaches the edge beneath.
    tap(920, 245);
    EXPECT_TRUE(reachScene("scene_gun_deck_1"));
}

}  // namespace
