// The fore deck and its hatch lock, the bow and its chest, played headless.
#include "ship_fixture.h"

#include "config.h"

using namespace ship_tests;
using engine::TouchPhase;

namespace {

// Plays the fore deck, its hatch lock and the bow by taps and waits, checking the screen, the
// sounds and the save after the steps. The hatch spans two scenes: the close-up saves that the
// lock is done, and the fore deck, on its next entry, saves the hatch as open and then plays the
// opening. Many checks are bracketed in time, with one just before an event is due and one just
// after, so changing a delay in a scene means changing the waits here. The last test goes through
// a table of hot spots in several of the ship's scenes.
class ShipFore : public ShipTest {
protected:
    // The channel that loops the wind, or 0.
    int windChannel() {
        // The wind has no fixed channel number, so it is found by its label; a negative loop count
        // marks the endless loop and leaves out a sound played a set number of times.
        for (auto& c : engine::audio().playingChannels())
            if (c.label == "ambienceWindBlowing" && c.loops < 0) return c.channel;
        return 0;
    }
};

// ---------------------------------------------------------------- the fore deck

TEST_F(ShipFore, TheIronKeyOpensTheDoorInOneTapAndTheNextTapGoesIn) {
    seedSave("{}", R"(["crowbar","iron_key"])");
    start();
    enter("scene_main_deck_2");
    wait(300);
    tap(644, 330);
    EXPECT_EQ(banner(), "This door is locked");
    EXPECT_GT(plays("chestLocked"), 0);
    select("crowbar");
    tap(644, 330);
    EXPECT_TRUE(wrongItemShown());
    select("iron_key");
    tap(644, 330);
    EXPECT_TRUE(savedFlag("mainDeck2DoorOpen"));
    EXPECT_FALSE(savedHolds("iron_key"));
    EXPECT_GT(plays("shipDoorOpen"), 0);
    wait(250);
    EXPECT_EQ(alphaOf("doorOpen"), 1);
    // The tap that uses the key opens the door but does not go through it; going in takes a tap of
    // its own, with no key needed.
    EXPECT_EQ(scene(), "scene_main_deck_2");
    EXPECT_EQ(sceneAfterTap(644, 330, 1000), "scene_deck_room_1");
    enter("scene_main_deck_2");
    EXPECT_EQ(alphaOf("doorOpen"), 1);
}

TEST_F(ShipFore, TheForeDeckLeadsBackToTheMainDeckAndOnToTheBow) {
    seedSave(R"({"mainDeck1FastTravelClosed":true})");
    start();
    // Two separate points lead to the bow, and the last one leads to the close-up of the hatch
    // lock.
    for (auto [x, y, to] : {std::tuple{20.0, 384.0, "scene_main_deck_1"}, {900.0, 320.0, "scene_bow_1"},
                            {665.0, 150.0, "scene_bow_1"}, {360.0, 500.0, "scene_main_deck_2_hatch"}}) {
        enter("scene_main_deck_2");
        wait(300);
        EXPECT_EQ(sceneAfterTap(x, y, 2200), to);
    }
    // Being on the fore deck is also recorded for the map. The default of false turns a missing
    // entry into a failed check.
    EXPECT_TRUE(saved("table_map.json").value("mainDeck2", false));
}

TEST_F(ShipFore, TheBrassKeyTurnsInTheHatchLockAndTheForeDeckOpensTheHatchOnce) {
    seedSave("{}", R"(["crowbar","brass_key"])");
    start();
    enter("scene_main_deck_2_hatch");
    wait(300);
    tap(512, 430);
    EXPECT_EQ(banner(), "A rusty lock holds the hatch shut");
    EXPECT_GT(plays("placeObject7"), 0);
    wait(4900);
    EXPECT_EQ(banner(), "A rusty lock holds the hatch shut") << "the banner stays 5000 ms";
    wait(1200);
    EXPECT_EQ(banner(), "");
    select("crowbar");
    tap(512, 430);
    EXPECT_TRUE(wrongItemShown());

    select("brass_key");
    long long t0 = now();
    tap(512, 430);
    EXPECT_TRUE(savedFlag("mainDeck2HatchLockCompleted"));
    EXPECT_FALSE(savedHolds("brass_key"));
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_FALSE(hudShown());
    EXPECT_GT(plays("toolInSlot"), 0);
    wait(320);
    EXPECT_GT(plays("mainDeck1Key"), 0);
    // The key has made its quarter turn by 1190 ms with the close-up still shown; 20 ms later, at
    // 1210, the way back is due to have begun.
    wait(t0 + 1190 - now());
    EXPECT_EQ(scene(), "scene_main_deck_2_hatch");
    EXPECT_NEAR(inScene("key")->rotation, 90, 1e-9);
    wait(20);
    // The fade back takes 650 ms; the fore deck is shown at its end.
    ASSERT_TRUE([&] {
        // Looks every 20 ms, for up to a second, until the fore deck is both current and shown.
        // The short step matters because the bounds below are counted from the moment found here
        // and leave only 10 ms before each event.
        for (int i = 0; i < 50 && !(scene() == "scene_main_deck_2" && game()->shown()); ++i) wait(20);
        return scene() == "scene_main_deck_2";
    }());
    long long shownAt = now();
    EXPECT_TRUE(savedFlag("mainDeck2HatchOpen"));
    EXPECT_FALSE(armedSpot("hatch"));
    // The opening is due 800 ms after the deck is shown: nothing at 790, sound and first sight of
    // the hatch at 820. The bucket follows at 1200, checked in the same way at 1190 and 1220.
    wait(shownAt + 790 - now());
    EXPECT_EQ(plays("chestOpen"), 0);
    EXPECT_EQ(alphaOf("hatchOpen"), 0);
    wait(30);
    EXPECT_GT(plays("chestOpen"), 0);
    EXPECT_GT(alphaOf("hatchOpen"), 0);
    wait(shownAt + 1190 - now());
    EXPECT_FALSE(itemShown("bucket"));
    wait(30);
    EXPECT_TRUE(itemShown("bucket"));
    wait(500);
    closeSatchel();
    tapItem("bucket");
    EXPECT_TRUE(savedHolds("bucket"));
    EXPECT_EQ(banner(), "You take the bucket");
    EXPECT_TRUE(savedFlag("itemBucketTaken"));
    // The hatch area takes no touches now; later visits open nothing again.
    EXPECT_EQ(sceneAfterTap(360, 500, 1500), "scene_main_deck_2");
    enter("scene_main_deck_1");
    enter("scene_main_deck_2");
    EXPECT_EQ(alphaOf("hatchOpen"), 1);
    EXPECT_FALSE(itemShown("bucket"));
    wait(1500);
    EXPECT_EQ(plays("chestOpen"), 0);
}

TEST_F(ShipFore, TheBucketTakenDuringItsRevealNeverShowsAgain) {
    seedSave(R"({"mainDeck2HatchLockCompleted":true})");
    start();
    enter("scene_main_deck_2");
    // The bucket begins to appear at 1200 ms, so the tap 150 ms later falls within its reveal. The
    // rest of the reveal must not show the taken bucket again.
    wait(1200 + 150);
    ASSERT_TRUE(itemShown("bucket"));
    tapItem("bucket");
    EXPECT_TRUE(savedHolds("bucket"));
    wait(600);
    EXPECT_FALSE(itemShown("bucket"));
}

TEST_F(ShipFore, AHatchOpeningCutShortShowsTheHatchAndTheBucketNextTime) {
    // The lock is done but mainDeck2HatchOpen is not set, the state in which the fore deck plays
    // the opening. Leaving at 300 ms comes before the 800 at which it starts.
    seedSave(R"({"mainDeck2HatchLockCompleted":true})");
    start();
    enter("scene_main_deck_2");
    wait(300);
    tap(20, 384);
    wait(1500);
    EXPECT_EQ(plays("chestOpen"), 0);
    enter("scene_main_deck_2");
    EXPECT_EQ(alphaOf("hatchOpen"), 1);
    EXPECT_TRUE(itemShown("bucket"));
}

// ---------------------------------------------------------------- the bow

TEST_F(ShipFore, TheSailRevealsTheIronKey) {
    seedSave("{}");
    start();
    enter("scene_bow_1");
    wait(300);
    EXPECT_FALSE(itemShown("iron_key"));
    tap(740, 469);
    EXPECT_TRUE(savedFlag("bow1SailLifted"));
    EXPECT_GT(plays("bowSail"), 0);
    EXPECT_EQ(alphaOf("sailLifted"), 1);
    EXPECT_TRUE(itemShown("iron_key"));
    // The lifted sail must stop taking taps, as the key lies in nearly the same place: 740, 480
    // against 740, 469.
    EXPECT_FALSE(armedSpot("sail"));
    tap(740, 480);
    EXPECT_TRUE(savedHolds("iron_key"));
    EXPECT_EQ(banner(), "You take the iron key");
    EXPECT_TRUE(savedFlag("itemIronKeyTaken"));
    // Leaves for the chest and returns, so that the lifted sail and the missing key are shown from
    // the saved flags.
    enter("scene_bow_1_inside_chest");
    enter("scene_bow_1");
    EXPECT_EQ(alphaOf("sailLifted"), 1);
    EXPECT_FALSE(itemShown("iron_key"));
    EXPECT_FALSE(armedSpot("sail"));
}

TEST_F(ShipFore, TheLockedChestSaysSoOnEveryTapButRattlesOnlyWhenNoFlashRuns) {
    seedSave("{}", R"(["crowbar","rusty_key"])");
    start();
    enter("scene_bow_1");
    wait(300);
    tap(400, 330);
    EXPECT_EQ(banner(), "This chest is locked");
    // An exact count rather than more than zero, since the second tap below must leave it at 1.
    EXPECT_EQ(plays("chestLocked"), 1);
    wait(100);
    EXPECT_GT(alphaOf("lockMoved"), 0);
    // A second tap during the flash: the banner again, no second rattle.
    tap(400, 330);
    EXPECT_EQ(banner(), "This chest is locked");
    EXPECT_EQ(plays("chestLocked"), 1);
    // 500 ms after the first tap the flash is over. The second tap at 100 ms did not prolong it.
    wait(400);
    EXPECT_EQ(alphaOf("lockMoved"), 0);
    select("crowbar");
    tap(400, 330);
    EXPECT_TRUE(wrongItemShown());
    select("rusty_key");
    tap(400, 330);
    EXPECT_TRUE(savedFlag("bow1ChestOpen"));
    EXPECT_FALSE(savedHolds("rusty_key"));
    EXPECT_GT(plays("chestOpen"), 0);
    wait(250);
    EXPECT_EQ(alphaOf("lidOpen"), 1);
    EXPECT_EQ(scene(), "scene_bow_1");
    // The next tap zooms in, the key not asked for again.
    select("crowbar");
    ASSERT_EQ(sceneAfterTap(400, 330, 2200), "scene_bow_1_inside_chest");
    tapItem("door_handle");
    EXPECT_TRUE(savedHolds("door_handle"));
    EXPECT_EQ(banner(), "You take the pewter handle");
    EXPECT_TRUE(savedFlag("itemDoorHandleTaken"));
    enter("scene_bow_1");
    enter("scene_bow_1_inside_chest");
    EXPECT_FALSE(itemShown("door_handle"));
}

TEST_F(ShipFore, TheWindPlaysOnItsOwnChannelOnlyWhileTheBowOrTheHelmIsShown) {
    seedSave(R"({"mainDeck1FastTravelClosed":true})");
    start();
    for (const char* windy : {"scene_bow_1", "scene_wheel_1"}) {
        SCOPED_TRACE(windy);
        enter("scene_main_deck_2");
        wait(500);
        EXPECT_EQ(windChannel(), 0);
        enter(windy);
        int c = windChannel();
        ASSERT_GT(c, 5) << "a channel above the reserved five";
        // The wind is played at 0.8 of the player's sound volume: a setting of 0.5 would give 0.4.
        EXPECT_NEAR(channel(c).volume, wh::settings.getNumber("soundVolume") * 0.8, 1e-9);
        wait(5000);
        // Still the same channel after 5000 ms, so the loop has neither ended nor been started
        // again on another one.
        EXPECT_EQ(windChannel(), c);
        enter("scene_main_deck_1");
        // Faded over 400 ms as the scene is hidden.
        EXPECT_TRUE(channel(c).fadingOut);
        wait(420);
        EXPECT_FALSE(engine::audio().isPlaying(c));
    }
}

}  // namespace

namespace {

// The ways out of the ship's places at the screen's edges hold the edge
// points, and each zoom's hot spot holds the point it zooms into.
TEST_F(ShipFore, TheWaysAtTheEdgesHoldTheEdgePoints) {
    struct Way {
        const char* scene;
        const char* spot;
        double x, y;
    };
    // A row names a scene, one of its spots and a point that spot must hold. When a spot is moved
    // or reshaped, its point here has to stay inside it.
    const std::vector<Way> ways = {
        {"scene_outside_ship_1", "pathBack", 512, 740},     {"scene_outside_ship_1", "trailOnward", 1004, 384},
        {"scene_main_deck_1", "ladder", 512, 740},          {"scene_main_deck_1", "fore", 1004, 384},
        {"scene_main_deck_1", "helm", 20, 384},             {"scene_main_deck_1", "captainsDoor", 395, 340},
        {"scene_main_deck_2", "back", 20, 384},             {"scene_main_deck_2", "bow", 1004, 384},
        {"scene_main_deck_2", "hatch", 385, 505},           {"scene_captains_room", "rightEdge", 1004, 384},
        {"scene_captains_room", "skull", 365, 312},         {"scene_captains_room", "mount", 860, 230},
        {"scene_wheel_1", "back", 1004, 384},               {"scene_wheel_1", "clickareaCabinet", 270, 448},
        {"scene_bow_1", "back", 20, 384},                   {"scene_bow_1", "chest", 395, 306},
        {"scene_deck_room_1", "door", 20, 384},             {"scene_deck_room_1", "wall", 148, 186},
        {"scene_deck_room_1", "desk", 793, 302},
    };
    seedSave(R"({"mainDeck1FastTravelClosed":true})");
    start();
    for (auto& w : ways) {
        // Rows next to each other often share a scene. Passing through the trail, which is not in
        // the table, makes each row enter its scene anew.
        enter("scene_ship_trail_1");
        enter(w.scene);
        EXPECT_TRUE(spotHolds(w.spot, w.x, w.y)) << w.scene << " " << w.spot << " (" << w.x << ", " << w.y << ")";
    }
}

}  // namespace
