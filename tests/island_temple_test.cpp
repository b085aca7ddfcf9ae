// The sun altar, the obelisk and its panels, the temple top and its door
// puzzle, the upper room with its wall puzzle, the lower room, and the sun's
// beam carried from scene to scene, played headless.
#include "game_fixture.h"

#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_message.h"

using nlohmann::json;
using testing_support::inScene;
using testing_support::writeFile;

namespace {

// Plays the temple puzzles and the light beam's chain by seeding a save, tapping fixed points and
// letting game time pass. restartWith begins a game from chosen flags, items and settings; a test
// then enters a scene, taps, and checks the saved flags, the scene reached or the overlay. Flags
// are often read straight after a tap or an arrival, before the animation is waited out, because
// later scenes pick the chain up from them. The waits matter as much as the taps: a tap sent while
// a scene is still playing can be ignored.
class IslandTemple : public testing_support::SceneTest {
protected:
    // Searches the saved photo list for an id. A save whose list is not an array counts as holding
    // no photos, so the answer is false and not an error.
    bool hasPhoto(const std::string& id) {
        auto p = savedPhotos();
        if (!p.is_array()) return false;
        for (auto& x : p)
            if (x == id) return true;
        return false;
    }
    // Starts a game from a known save and can be called repeatedly within one test. A running game
    // is shut down before its files are replaced, and the settings, slideshow and map files are
    // removed so that nothing carries over from the previous round. Settings are seeded only when
    // some are given; otherwise the new game starts without that file.
    void restartWith(const json& steps, const json& items = json::array(), const json& settings = json::object()) {
        if (started) wh::shutdownGame();
        started = false;
        for (const char* f : {"table_settings.json", "table_slideshow.json", "table_map.json"})
            std::filesystem::remove(docs() / f);
        seedSave(steps.dump(), items.dump());
        if (!settings.empty()) seedSettings(settings);
        start();
    }
    // The solved pattern of a panel, 25 cells read row by row, five to a row. Index 7, for
    // example, is the third cell of the second row and is 1 on the left panel but 0 on the right.
    static json panelTarget(bool left) {
        std::vector<int> l = {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0};
        std::vector<int> r = {0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1};
        return left ? json(l) : json(r);
    }
    // Taps the cells of a panel that differ from the target.
    void solvePanel(bool left) {
        // Expects a panel whose cells are all 0. It taps just the cells whose target is 1 and
        // never looks at the current state, so a cell already at 1 would be switched back to 0.
        auto target = panelTarget(left);
        for (int k = 0; k < 25; ++k)
            if (target[static_cast<size_t>(k)] == 1) {
                // Cells lie 100 apart from (314, 184). For k = 7 the column is 2 and the row is 1,
                // which gives the point (514, 284).
                tap(314 + 100 * (k % 5), 184 + 100 * (k / 5));
                wait(20);
            }
        wait(250);
    }
};

// ---------------------------------------------------------------- the temple door puzzle

TEST_F(IslandTemple, ThreeMalletStrikesOpenThePlateAndSevenPinMovesSolveTheDoor) {
    restartWith({{"itemGoldMalletTaken", true}}, {"gold_mallet"});
    // Runs the clue's camera animation to its end before the puzzle, so the hasPhoto check after
    // the solve looks for a photo whose animation has already played.
    wh::core.showCameraAnimation("island_sun_altar_wall");
    wait(9000);
    enter("scene_island_temple_top_door_puzzle");
    wait(600);
    tap(512, 384);
    EXPECT_EQ(banner(), wh::core.getLangText("interestingPattern"));
    select("gold_mallet");
    tap(512, 384);
    EXPECT_TRUE(savedFlag("islandTempleTopDoorMalletPlaced"));
    EXPECT_FALSE(savedHolds("gold_mallet"));
    wait(300);
    // Each strike saves its flag at the tap and takes 2000 ms; the count outlasts a visit.
    tap(512, 384);
    EXPECT_TRUE(savedFlag("islandTempleTopDoorPuzzle1Tap1"));
    EXPECT_FALSE(hudShown());
    tap(512, 384);  // during the strike: nothing
    EXPECT_FALSE(savedFlag("islandTempleTopDoorPuzzle1Tap2"));
    wait(2050);
    EXPECT_TRUE(hudShown());
    enter("scene_island_temple_top");
    enter("scene_island_temple_top_door_puzzle");
    wait(600);
    // One strike leaves the plate's second child at scale 0.7, and a fresh visit has to rebuild
    // that from the saved flag. If the plate is not in the scene the expression gives 0, which
    // fails the comparison without touching a null pointer.
    EXPECT_DOUBLE_EQ(inScene("doorPlate") ? static_cast<engine::Group*>(inScene("doorPlate"))->children[1]->xScale : 0, 0.7);
    tap(512, 384);
    EXPECT_TRUE(savedFlag("islandTempleTopDoorPuzzle1Tap2"));
    wait(2050);
    tap(512, 384);
    EXPECT_TRUE(savedFlag("islandTempleTopDoorPuzzle1Solved"));
    // Waits 4550 ms in total: the third strike takes its 2050 like the others, and another 2500
    // pass before the first pin is tapped.
    wait(2050 + 500 + 2000);
    // A blocked pin is silent: the left pin of a row cannot go out first.
    tap(310, 285);
    wait(350);
    // The saved list holds the pins' x positions, three to a row. Index 0 is the left pin of the
    // top row, still at 310; index 5, checked below, is 3 + 2, the right pin of the middle row.
    EXPECT_EQ(savedSetting("islandTempleTopDoor")[0], 310);
    // A pin tapped during another's slide does not move.
    tap(490, 285);
    wait(100);
    tap(490, 384);
    // With the 100 ms before it this makes 400 ms since the first pin was tapped, enough for its
    // slide to end. The second pin still reads 490, so its tap was dropped and not queued for
    // later.
    wait(300);
    EXPECT_EQ(savedSetting("islandTempleTopDoor")[5], 490);
    // The right pin of the top row has already moved, so these six make seven. Each row is worked
    // from right to left, since a pin is blocked by its right neighbour. The left pins of the top
    // and bottom rows stay where they are, while the middle row is emptied.
    const std::pair<double, double> moves[] = {{400, 285}, {490, 384}, {400, 384}, {310, 384}, {490, 485}, {400, 485}};
    for (auto [x, y] : moves) {
        tap(x, y);
        wait(350);
    }
    EXPECT_TRUE(savedFlag("islandTempleTopDoorPuzzle2Solved"));
    EXPECT_FALSE(hasPhoto("island_sun_altar_wall"));
    ASSERT_TRUE(reachScene("scene_island_temple_top", 3500));
    EXPECT_TRUE(savedFlag("islandTempleDoorOpen"));
    wait(800);
    tap(507, 420);
    EXPECT_TRUE(reachScene("scene_island_temple_room_top", 3000));
}

// ---------------------------------------------------------------- the obelisk and its panels

TEST_F(IslandTemple, EitherPanelFirstGivesTheSmallRiseAndTheOtherTheFullOne) {
    // Both orders are played from a fresh save, because the size of the rise depends on how many
    // panels are solved and not on which one came first. Only the left panel's tablet is in the
    // satchel, so it must survive a right-hand solve.
    for (bool leftFirst : {true, false}) {
        restartWith(json::object(), {"clue_island_obelisk_left_tablet"});
        enter(leftFirst ? "scene_island_obelisk_left_puzzle" : "scene_island_obelisk_right_puzzle");
        wait(600);
        tap(314, 184);
        wait(250);
        EXPECT_EQ(savedSetting(leftFirst ? "islandObeliskLeft" : "islandObeliskRight")[0], 1);
        // The second tap puts the first cell back to 0. Both targets have 0 there and solvePanel
        // would not correct it, so leaving it at 1 would keep the panel unsolved.
        tap(314, 184);
        wait(250);
        solvePanel(leftFirst);
        ASSERT_TRUE(savedFlag(leftFirst ? "islandObeliskLeftPuzzleSolved" : "islandObeliskRightPuzzleSolved"));
        // A panel's tablet goes with its solve (the other's stays).
        EXPECT_EQ(savedHolds("clue_island_obelisk_left_tablet"), !leftFirst);
        ASSERT_TRUE(reachScene("scene_island_obelisk", 2000));
        EXPECT_TRUE(savedFlag("islandObeliskPartialLifted"));
        EXPECT_FALSE(savedFlag("islandObeliskLifted"));
        wait(1200);
        // The small rise ends at y 384 and the full one, checked below, at 80. Smaller values are
        // higher on the screen, so the second solve lifts the obelisk by another 304.
        EXPECT_DOUBLE_EQ(inScene("obelisk")->y, 384);
        tap(leftFirst ? 227 : 802, 347);
        EXPECT_EQ(banner(), wh::core.getLangText("alreadySolvedPuzzle"));
        enter(leftFirst ? "scene_island_obelisk_right_puzzle" : "scene_island_obelisk_left_puzzle");
        wait(600);
        solvePanel(!leftFirst);
        ASSERT_TRUE(reachScene("scene_island_obelisk", 2000));
        EXPECT_FALSE(savedHolds("clue_island_obelisk_left_tablet"));
        EXPECT_TRUE(savedFlag("islandObeliskLifted"));
        EXPECT_FALSE(hudShown());
        EXPECT_TRUE(state()["hotspots"].empty());
        wait(6000);
        EXPECT_TRUE(hudShown());
        EXPECT_DOUBLE_EQ(inScene("obelisk")->y, 80);
        tap(512, 460);  // the base leads to the carving, photographed once
        ASSERT_TRUE(reachScene("scene_island_obelisk_wall_clue", 3000));
        EXPECT_TRUE(savedFlag("islandObeliskWallClueFound"));
    }
}

// ---------------------------------------------------------------- the sun altar

TEST_F(IslandTemple, TheLensBeginsTheRunAtTheTapAndLaterBracketTapsDescribeIt) {
    restartWith({{"itemLargeGlassLensTaken", true}, {"islandTrail3FastTravelClosed", true}}, {"large_glass_lens"});
    enter("scene_island_sun_altar");
    wait(600);
    select("large_glass_lens");
    tap(512, 243);
    // Every flag of the first stage, the hand-over and the return key included.
    EXPECT_TRUE(savedFlag("islandSunAltarGlassLensPlaced"));
    EXPECT_TRUE(savedFlag("islandTrail3LightBeamCutScene"));
    // The scene to return to is saved with the first stage, since the run passes through other
    // scenes before it comes back here.
    EXPECT_EQ(savedSetting("lightBeamCutSceneRedirectScene"), "scene_island_sun_altar");
    wait(300);
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(state()["hotspots"].empty());
    wait(5750);  // 6050 ms
    EXPECT_EQ(scene(), "scene_island_sun_altar");
    // The scene has to change between 6050 and about 6650 ms after the tap: the check above rules
    // out an earlier change, and this limit a later one.
    EXPECT_TRUE(reachScene("scene_island_trail_3", 600));
    // The crossroads' stage: the obelisk still down, back to the altar.
    EXPECT_TRUE(reachScene("scene_island_sun_altar", 4000));
    wait(600);
    EXPECT_TRUE(hudShown());
    tap(512, 243);
    EXPECT_EQ(banner(), wh::core.getLangText("beamGlassLens"));
}

TEST_F(IslandTemple, EachWallClueIsPhotographedOnce) {
    for (const char* clue : {"scene_island_sun_altar_wall_clue", "scene_island_obelisk_wall_clue",
                             "scene_island_temple_room_bottom_pedestal_clue"}) {
        restartWith(json::object());
        enter(clue);
        wait(6000);
        // Stops here unless the first visit left exactly one photo, as the second count would mean
        // little otherwise. A repeated photograph would make that count 2.
        ASSERT_EQ(savedPhotos().size(), 1u) << clue;
        // Leaves for another scene so that the clue is shown anew; the second 6000 ms give it the
        // same time to take a photo as the first visit had.
        enter("scene_island_trail_3");
        enter(clue);
        wait(6000);
        EXPECT_EQ(savedPhotos().size(), 1u) << clue;
    }
}

// ---------------------------------------------------------------- the upper room and its wall

TEST_F(IslandTemple, TheGemstoneOpensTheWallSpotAndTheRopeLeadsDown) {
    restartWith(json::object(), {"rope"});
    enter("scene_island_temple_room_top");
    wait(600);
    EXPECT_FALSE(armedSpot("wallPuzzle"));
    tapItem("green_gemstone");
    EXPECT_TRUE(savedFlag("itemGreenGemstoneTaken"));
    // The spot is armed at once by taking the gemstone, while the small door needs until the later
    // wait to reach its place at y 67.
    EXPECT_TRUE(armedSpot("wallPuzzle"));
    wait(2400);
    EXPECT_DOUBLE_EQ(inScene("smallDoor")->y, 67);
    // Clears the message on show, so the banner read next comes from the tap on the hook.
    wh::message.hide();
    tap(330, 560);
    EXPECT_EQ(banner(), wh::core.getLangText("hookSecure"));
    tap(560, 560);
    EXPECT_EQ(banner(), wh::core.getLangText("peerDownHole"));
    select("rope");
    tap(330, 560);
    EXPECT_TRUE(savedFlag("islandTempleRoomTopRopePlaced"));
    EXPECT_FALSE(savedHolds("rope"));
    // The same point gave a message about the hole before the rope was hung; with the rope in
    // place it leads down.
    tap(560, 560);
    EXPECT_TRUE(reachScene("scene_island_temple_room_bottom", 1500));
}

TEST_F(IslandTemple, SixTilesInTheirStatesSolveTheWallWhateverTheOthersShow) {
    restartWith(json::object(), {"clue_island_temple_room_top_wall_tablet_both"});
    enter("scene_island_temple_room_top_wall_puzzle");
    wait(600);
    // Tiles count from 1, four to a row and 122 apart. Tile 7 has column 2 and row 1, which gives
    // (573, 384). Each tap is followed by 350 ms so that the next one does not land during a turn.
    auto tapTile = [&](int t, int times) {
        for (int i = 0; i < times; ++i) {
            tap(329 + 122 * ((t - 1) % 4), 262 + 122 * ((t - 1) / 4));
            wait(350);
        }
    };
    // Tiles 1 and 12 are turned first and left that way. The six that decide the solve are 2, 5,
    // 7, 8, 10 and 11, and the flag appears with the second tap on tile 11 although the other two
    // have been disturbed.
    tapTile(1, 3);
    tapTile(12, 1);
    tapTile(2, 2);
    tapTile(5, 3);
    tapTile(7, 1);
    tapTile(8, 3);
    tapTile(10, 1);
    EXPECT_FALSE(savedFlag("islandTempleRoomTopWallPuzzleSolved"));
    tapTile(11, 2);
    EXPECT_TRUE(savedFlag("islandTempleRoomTopWallPuzzleSolved"));
    EXPECT_FALSE(savedHolds("clue_island_temple_room_top_wall_tablet_both"));
    ASSERT_TRUE(reachScene("scene_island_temple_room_top", 1500));
    EXPECT_TRUE(savedFlag("islandTempleRoomTopWallPuzzleMoved"));
    // No beam yet: the lens grows and control comes back.
    wait(600 + 2000 + 300 + 2000 + 200);
    EXPECT_TRUE(hudShown());
    EXPECT_DOUBLE_EQ(inScene("lens")->xScale, 1);
}

// ---------------------------------------------------------------- the lower room

TEST_F(IslandTemple, ThePedestalWantsTheCrystalThenTheLightThenLeadsToItsClue) {
    restartWith({{"itemLargeCrystalTaken", true}}, {"large_crystal"});
    enter("scene_island_temple_room_bottom");
    wait(600);
    tap(512, 540);
    EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
    select("large_crystal");
    tap(512, 540);
    EXPECT_TRUE(savedFlag("islandTempleRoomBottomCrystalPlaced"));
    wh::message.hide();
    wait(300);
    tap(512, 540);
    EXPECT_EQ(banner(), wh::core.getLangText("crystalPlacedSomethingMissing"));
    // The light comes later, as a catch-up: the pedestal rises.
    wh::steps.set("islandTempleRoomTopLightRefractionShown");
    enter("scene_island_temple_room_top");
    enter("scene_island_temple_room_bottom");
    // Read before the wait, so the flag has to be saved on arrival and not when the pedestal has
    // finished rising. A quit during the 5200 ms that follow would therefore still find it set.
    EXPECT_TRUE(savedFlag("islandTempleRoomBottomPedestalMoved"));
    wait(600 + 1200 + 1200 + 2000 + 200);
    EXPECT_TRUE(hudShown());
    EXPECT_DOUBLE_EQ(inScene("pedestal")->y, 460);
    tap(512, 540);
    EXPECT_TRUE(reachScene("scene_island_temple_room_bottom_pedestal_clue", 3000));
}

// ---------------------------------------------------------------- the beam's chain

TEST_F(IslandTemple, InTheWalkthroughOrderTheChainEndsWithTheLitPedestal) {
    // Door open, then the lens: stages 1 and 2, back to the sun altar.
    restartWith({{"islandTempleDoorOpen", true}, {"islandTrail3FastTravelClosed", true}, {"itemLargeGlassLensTaken", true}},
                {"large_glass_lens", "large_crystal", "rope"});
    enter("scene_island_sun_altar");
    wait(600);
    select("large_glass_lens");
    tap(512, 243);
    ASSERT_TRUE(reachScene("scene_island_trail_3", 7000));
    ASSERT_TRUE(reachScene("scene_island_sun_altar", 4000));
    // The obelisk is still down, so the chain must not have been handed on to the temple front.
    EXPECT_FALSE(savedFlag("islandTempleOutsideLightBeamCutScene"));
    // Both panels: stages 3, 4 and 5 (the wall standing), back to the obelisk.
    wh::steps.set("islandObeliskLeftPuzzleSolved");
    wh::steps.set("islandObeliskPartialLifted");
    wh::steps.set("islandObeliskRightPuzzleSolved");
    wh::saveSteps();
    enter("scene_island_obelisk");
    // The limit covers the obelisk's full rise as well as the beam's stage, since both play in
    // this scene before it changes.
    ASSERT_TRUE(reachScene("scene_island_temple_outside", 12000));
    ASSERT_TRUE(reachScene("scene_island_temple_room_top", 5000));
    EXPECT_TRUE(savedFlag("islandTempleRoomTopLightBeamShown"));
    // The beam has reached the room but the wall is still in its way, so the refraction has to
    // stay unmarked until the wall puzzle is solved.
    EXPECT_FALSE(savedFlag("islandTempleRoomTopLightRefractionShown"));
    // This run began at the obelisk, so it returns there and not to the sun altar, where the
    // earlier run started.
    ASSERT_TRUE(reachScene("scene_island_obelisk", 4000));
    // The wall puzzle: stage 6 with no run (no rope yet) marks the lower room lit.
    wh::steps.set("islandTempleRoomTopWallPuzzleSolved");
    wh::saveSteps();
    enter("scene_island_temple_room_top");
    wait(600 + 2000 + 300 + 2000 + 1200 + 400);
    // The 6500 ms above would be enough for a scene change to show. Without the rope the lower
    // room is marked as lit but not visited.
    EXPECT_EQ(scene(), "scene_island_temple_room_top");
    EXPECT_TRUE(savedFlag("islandTempleRoomTopLightRefractionShown"));
    EXPECT_TRUE(savedFlag("islandTempleRoomBottomLightRefractionShown"));
    EXPECT_TRUE(hudShown());
    // Down by the rope: the crystal raises the pedestal 600 ms after it is placed.
    select("rope");
    // Two taps on the same point: the first uses the selected rope, the second climbs down it.
    tap(330, 560);
    tap(330, 560);
    ASSERT_TRUE(reachScene("scene_island_temple_room_bottom", 1500));
    wait(1200);
    select("large_crystal");
    tap(512, 540);
    EXPECT_TRUE(savedFlag("islandTempleRoomBottomPedestalMoved"));
    wait(550);
    // The flag is saved at the tap, but the sound belongs to the movement: still silent after 550
    // ms, played once by 650.
    EXPECT_EQ(plays("stoneSlide6"), 0);
    wait(100);
    EXPECT_EQ(plays("stoneSlide6"), 1);
}

TEST_F(IslandTemple, WithAllElseReadyTheLensPlaysOneRunThroughToTheLowerRoomAndBack) {
    // Everything the chain can wait for is already done except placing the lens, so no stage has a
    // reason to turn back early.
    restartWith({{"islandTempleDoorOpen", true},
                 {"islandObeliskLeftPuzzleSolved", true},
                 {"islandObeliskRightPuzzleSolved", true},
                 {"islandObeliskPartialLifted", true},
                 {"islandObeliskLifted", true},
                 {"islandTempleRoomTopWallPuzzleSolved", true},
                 {"islandTempleRoomTopWallPuzzleMoved", true},
                 {"islandTempleRoomTopRopePlaced", true},
                 {"islandTempleRoomBottomCrystalPlaced", true},
                 {"islandTrail3FastTravelClosed", true},
                 {"itemLargeGlassLensTaken", true}},
                {"large_glass_lens"});
    enter("scene_island_sun_altar");
    wait(600);
    select("large_glass_lens");
    tap(512, 243);
    std::vector<std::string> path;
    // Samples the scene every 50 ms and records it when it differs from the last entry. The loop
    // ends on the return to the sun altar, before that scene is added again, so the expected path
    // has five entries and the return is checked separately. The limit of 40000 ms ends the loop
    // if the run gets stuck.
    for (long long t = 0; t < 40000 && !(path.size() > 1 && scene() == "scene_island_sun_altar"); t += 50) {
        if (path.empty() || path.back() != scene()) path.push_back(scene());
        wait(50);
    }
    EXPECT_EQ(path, (std::vector<std::string>{"scene_island_sun_altar", "scene_island_trail_3", "scene_island_temple_outside",
                                              "scene_island_temple_room_top", "scene_island_temple_room_bottom"}));
    EXPECT_EQ(scene(), "scene_island_sun_altar");
    EXPECT_TRUE(savedFlag("islandTempleRoomBottomPedestalMoved"));
    // The obelisk raised first plays no stage of its own.
    enter("scene_island_obelisk");
    wait(5000);
    EXPECT_EQ(scene(), "scene_island_obelisk");
}

TEST_F(IslandTemple, ABeamStoppedAtTheShutDoorGoesOnWhenTheDoorOpens) {
    // Begins at the temple front with the beam due and the door puzzle unsolved, as if the earlier
    // stages had already played.
    restartWith({{"islandTempleOutsideLightBeamCutScene", true}, {"islandTempleTopDoorPuzzle2Solved", false}},
                json::array(), {{"lightBeamCutSceneRedirectScene", "scene_island_sun_altar"}});
    enter("scene_island_temple_outside");
    ASSERT_TRUE(reachScene("scene_island_sun_altar", 4500));
    EXPECT_FALSE(savedFlag("islandTempleRoomTopLightBeamCutScene"));
    // The door opens later: the beam is carried on, and the upper room keeps the player.
    wh::steps.set("islandTempleTopDoorPuzzle2Solved");
    wh::saveSteps();
    enter("scene_island_temple_top");
    EXPECT_TRUE(savedFlag("islandTempleDoorOpen"));
    EXPECT_TRUE(savedFlag("islandTempleRoomTopLightBeamCutScene"));
    // Opening the door passes the beam on with an empty return scene. That is why the upper room,
    // entered below, shows the beam and then keeps the player there.
    EXPECT_EQ(savedSetting("lightBeamCutSceneRedirectScene"), "");
    wait(3500);
    enter("scene_island_temple_room_top");
    EXPECT_TRUE(savedFlag("islandTempleRoomTopLightBeamShown"));
    wait(3000);
    EXPECT_EQ(scene(), "scene_island_temple_room_top");
    EXPECT_TRUE(hudShown());
}

TEST_F(IslandTemple, AQuitMidStageStillCompletesTheChain) {
    // Quit 1 s into the crossroads' stage with the obelisk raised: the
    // hand-over to the temple front was saved as the stage began.
    restartWith({{"islandTrail3LightBeamCutScene", true}, {"islandObeliskLifted", true}, {"islandTempleDoorOpen", true},
                 {"islandTrail3FastTravelClosed", true}},
                json::array(), {{"lightBeamCutSceneRedirectScene", "scene_island_sun_altar"}});
    enter("scene_island_trail_3");
    wait(1000);
    // Starts again from what was saved during that one second; no flag is seeded a second time.
    restart();
    enter("scene_island_temple_outside");
    // Both flags are due on arrival: this stage is marked as shown and the next one as pending
    // before its animation has played, so another quit here would not break the chain either.
    EXPECT_TRUE(savedFlag("islandTempleOutsideLightBeamShown"));
    EXPECT_TRUE(savedFlag("islandTempleRoomTopLightBeamCutScene"));
    EXPECT_TRUE(reachScene("scene_island_temple_room_top", 4500));
}

}  // namespace
