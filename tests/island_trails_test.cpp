// The island's trails 1 to 4 with the boulder, the gold altar and the
// firepit, the temple front, the beam's stages at trail 3 and the temple
// front, the stone heads of beach 5 and the stone wall puzzle, played headless.
#include "game_fixture.h"

#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_message.h"

using nlohmann::json;
using testing_support::inScene;
using testing_support::writeFile;

namespace {

class IslandTrails : public testing_support::SceneTest {
protected:
    void drag(double x0, double y0, double x1, double y1) {
        dragThrough({{x0, y0}, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1, y1}});
        wait(20);
    }
};

// ---------------------------------------------------------------- trail 1

TEST_F(IslandTrails, TheCrowbarTipsTheBoulderOnceAndTheBoardJoinsTheFortsFirstHalf) {
    struct Case {
        const char* steps;
        const char* items;
        const char* expect;
    };
    const Case cases[] = {
        {R"({"itemCrowbarTaken": true})", R"(["crowbar"])", "clue_fort_top_3_wall_board_2"},
        {R"({"itemCrowbarTaken": true, "itemClueFortTop3WallBoard1Taken": true})", R"(["crowbar", "clue_fort_top_3_wall_board_1"])",
         "clue_fort_top_3_wall_board_both"},
        // The first half's flag decides, held or not.
        {R"({"itemCrowbarTaken": true, "itemClueFortTop3WallBoard1Taken": true})", R"(["crowbar"])",
         "clue_fort_top_3_wall_board_both"},
    };
    for (const Case& c : cases) {
        if (started) wh::shutdownGame();
        started = false;
        seedSave(c.steps, c.items);
        start();
        enter("scene_island_trail_1");
        wait(600);
        tap(316, 311);
        EXPECT_EQ(banner(), wh::core.getLangText("stoneOutOfPlace"));
        select("crowbar");
        tap(316, 311);
        EXPECT_TRUE(savedFlag("islandTrail1BoulderMoved"));
        EXPECT_FALSE(hudShown());
        wait(2600);  // the boulder rolls on; the way out comes back
        EXPECT_TRUE(hudShown());
        EXPECT_FALSE(armedSpot("boulder"));
        EXPECT_TRUE(savedHolds("crowbar"));
        tapItem(c.expect);  // the picture carries the id of the card it gives
        EXPECT_TRUE(savedHolds(c.expect)) << c.expect;
        EXPECT_FALSE(savedHolds("clue_fort_top_3_wall_board_1"));
        EXPECT_TRUE(savedFlag("itemClueFortTop3WallBoard2Taken"));
    }
    // Another item: a wrong-item text, the selection kept.
    if (started) wh::shutdownGame();
    started = false;
    seedSave(R"({})", R"(["paddle"])");
    start();
    enter("scene_island_trail_1");
    wait(600);
    expectRefused("paddle", 316, 311);
    EXPECT_FALSE(savedFlag("islandTrail1BoulderMoved"));
}

// ---------------------------------------------------------------- trail 2 and its altar

TEST_F(IslandTrails, TheSixGoldObjectsGoOnTheAltarInAnyOrderAndTheAltarRisesOnce) {
    std::string items = "[";
    for (int n : {4, 2, 6, 1, 5, 3}) items += std::string(items.size() > 1 ? "," : "") + "\"island_trail_2_altar_gold_object_" + std::to_string(n) + "\"";
    items += ", \"paddle\"]";
    seedSave(R"({})", items);
    start();
    enter("scene_island_trail_2_altar_puzzle");
    wait(600);
    tap(512, 384);
    EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
    select("paddle");
    tap(512, 384);
    EXPECT_TRUE(wrongItemShown());
    // Outside the circle: nothing.
    select("island_trail_2_altar_gold_object_4");
    tap(512, 384 + 285);
    EXPECT_FALSE(savedFlag("islandTrail2AltarObject4Placed"));
    // Anywhere within 280 of the centre.
    const std::pair<double, double> at[] = {{512 + 270, 384}, {512, 384 - 270}, {300, 300}, {512, 384}, {700, 500}, {400, 560}};
    int k = 0;
    for (int n : {4, 2, 6, 1, 5, 3}) {
        select("island_trail_2_altar_gold_object_" + std::to_string(n));
        tap(at[k].first, at[k].second);
        ++k;
        EXPECT_TRUE(savedFlag("islandTrail2AltarObject" + std::to_string(n) + "Placed")) << n;
        EXPECT_FALSE(savedHolds("island_trail_2_altar_gold_object_" + std::to_string(n)));
    }
    EXPECT_TRUE(savedFlag("islandTrail2AltarPuzzleSolved"));
    wait(2500);
    EXPECT_EQ(scene(), "scene_island_trail_2");
    EXPECT_TRUE(savedFlag("islandTrail2AltarMoved"));
    EXPECT_FALSE(armedSpot("altar"));
    // The crystal shows once the altar is up (600 + 2000 ms), while the door still sinks.
    wait(2300);
    tapItem("large_crystal");
    EXPECT_TRUE(savedHolds("large_crystal"));
    // Never again.
    enter("scene_island_trail_1");
    enter("scene_island_trail_2");
    wait(800);
    EXPECT_EQ(plays("stoneSlide2"), 0);
    EXPECT_EQ(inScene("altar")->y, -50);
    EXPECT_TRUE(state()["items"].empty());
}

// The stone rises of beach 3 and trail 2 shake the view with the grinding
// stone alone: no rumble.
TEST_F(IslandTrails, TheWallAndTheAltarRiseWithTheGrindingStoneAlone) {
    struct Case {
        const char* scene;
        const char* cause;
    };
    for (const Case& c : {Case{"scene_island_beach_3", "islandBeach5StoneHeadPuzzleSolved"},
                          Case{"scene_island_trail_2", "islandTrail2AltarPuzzleSolved"}}) {
        SCOPED_TRACE(c.scene);
        freshFolder();
        seedSteps({{c.cause, true}});
        start();
        enter(c.scene);
        hear("stoneSlide2", 1500);
        ASSERT_EQ(plays("stoneSlide2"), 1);
        EXPECT_EQ(plays("rumble"), 0);
        EXPECT_EQ(plays("rumble2"), 0);
        wait(100);
        auto& view = game()->view();
        EXPECT_TRUE(view.x != 0 || view.y != 0 || view.xScale != 1) << "the view shakes";
    }
}

// ---------------------------------------------------------------- trail 3: the panel copies and the beam

TEST_F(IslandTrails, ThePanelCopiesShowADotPerLitCellAndLinksOnlyBetweenLitNeighbours) {
    std::vector<int> left(25, 0);
    left[4] = left[5] = 1;  // cells 5 and 6: the end of a row and the start of the next
    left[11] = left[12] = left[16] = 1;  // cells 12, 13 and 17
    seedSettings({{"islandObeliskLeft", left}});
    start();
    enter("scene_island_trail_3");
    auto* copy = static_cast<engine::Group*>(inScene("islandObeliskLeftCopy"));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->children.size(), 65u);
    int links = 0, dots = 0;
    for (size_t i = 0; i < 40; ++i) links += copy->children[i]->alpha > 0;
    for (size_t i = 40; i < 65; ++i) dots += copy->children[i]->alpha > 0;
    EXPECT_EQ(dots, 5);
    EXPECT_EQ(links, 2);  // 12-13 in a row, 12-17 in a column
    EXPECT_GT(copy->children[2 * 4 + 1]->alpha, 0);   // the row link of cells 12 and 13
    EXPECT_GT(copy->children[20 + 11]->alpha, 0);     // the column link of cells 12 and 17
    EXPECT_EQ(copy->children[3]->alpha, 0);           // no link from cell 5 to cell 6
}

TEST_F(IslandTrails, TheBeamStopsAtTheLoweredObeliskAndReturnsWhereTheRunBegan) {
    struct Case {
        std::string redirect;
        const char* endsIn;
    };
    for (const Case& c : {Case{"scene_island_sun_altar", "scene_island_sun_altar"}, Case{"", "scene_island_trail_3"}}) {
        if (started) wh::shutdownGame();
        started = false;
        seedSave(R"({"islandTrail3LightBeamCutScene": true, "islandTrail3FastTravelClosed": true})");
        seedSettings({{"lightBeamCutSceneRedirectScene", c.redirect}});
        start();
        enter("scene_island_trail_3");
        EXPECT_TRUE(savedFlag("islandTrail3LightBeamRightShown"));
        EXPECT_FALSE(savedFlag("islandTrail3LightBeamLeftShown"));
        EXPECT_FALSE(hudShown());
        EXPECT_TRUE(state()["hotspots"].empty());
        wait(1150);
        EXPECT_EQ(alphaOf("beamRightFull"), 0);
        wait(200);
        EXPECT_GT(alphaOf("beamRightFull"), 0);
        wait(1300);  // 2650 ms
        EXPECT_EQ(scene(), "scene_island_trail_3");
        wait(600);
        EXPECT_EQ(scene(), c.endsIn) << "redirect \"" << c.redirect << "\"";
        if (c.redirect.empty()) {
            EXPECT_TRUE(hudShown());
            EXPECT_TRUE(armedSpot("obelisk"));
        }
        // The stage never plays twice; the stopped beam shows on every visit.
        enter("scene_island_trail_4");
        enter("scene_island_trail_3");
        wait(1500);
        EXPECT_EQ(scene(), "scene_island_trail_3");
        EXPECT_GT(alphaOf("beamRightFull"), 0);
    }
}

TEST_F(IslandTrails, ThroughTheRaisedObeliskTheBeamGoesOnToTheTempleFrontAndThroughAnOpenDoor) {
    for (bool doorOpen : {true, false}) {
        if (started) wh::shutdownGame();
        started = false;
        seedSave(json{{"islandTrail3LightBeamCutScene", true},
                      {"islandObeliskLifted", true},
                      {"islandTrail3FastTravelClosed", true},
                      {"islandTempleDoorOpen", doorOpen}}
                     .dump());
        seedSettings({{"lightBeamCutSceneRedirectScene", "scene_island_sun_altar"}});
        start();
        enter("scene_island_trail_3");
        // Every flag of the stage, the hand-over included, is saved at its start.
        EXPECT_TRUE(savedFlag("islandTrail3LightBeamLeftShown"));
        EXPECT_TRUE(savedFlag("islandTempleOutsideLightBeamCutScene"));
        wait(1300);
        EXPECT_GT(alphaOf("beamRight"), 0);
        EXPECT_GT(alphaOf("obeliskGlow"), 0);
        wait(3350);  // 4650 ms
        EXPECT_EQ(scene(), "scene_island_trail_3");
        wait(400);
        ASSERT_EQ(scene(), "scene_island_temple_outside");
        EXPECT_TRUE(savedFlag("islandTempleOutsideLightBeamShown"));
        EXPECT_EQ(savedFlag("islandTempleRoomTopLightBeamCutScene"), doorOpen);
        EXPECT_FALSE(hudShown());
        wait(3150);  // the fade on begins 3200 ms after the showing
        EXPECT_EQ(scene(), "scene_island_temple_outside");
        wait(700);
        EXPECT_EQ(scene(), doorOpen ? "scene_island_temple_room_top" : "scene_island_sun_altar");
    }
}

TEST_F(IslandTrails, TheTempleDoorLeadsToTheTopUntilItIsOpen) {
    start();
    enter("scene_island_temple_outside");
    wait(600);
    EXPECT_EQ(sceneAfterTap(512, 360, 2500), "scene_island_temple_top");
    wh::steps.set("islandTempleDoorOpen");
    enter("scene_island_temple_outside");
    wait(600);
    EXPECT_EQ(sceneAfterTap(512, 360, 2500), "scene_island_temple_room_top");
}

// ---------------------------------------------------------------- trail 4 and its firepit

TEST_F(IslandTrails, TheFlintBurnsTheFirewoodOnceAndThePitThenLeadsToTheMallet) {
    seedSave(R"({"itemFlintTaken": true})", R"(["flint"])");
    start();
    enter("scene_island_trail_4");
    wait(600);
    tap(420, 540);
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(scene(), "scene_island_trail_4");
    select("flint");
    tap(420, 540);
    EXPECT_TRUE(savedFlag("islandTrail4WoodBurned"));
    wait(2400);
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(state()["hotspots"].empty());
    wait(200);
    EXPECT_TRUE(hudShown());
    EXPECT_TRUE(savedHolds("flint"));
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(alphaOf("firewood"), 0);
    select("flint");
    ASSERT_EQ(sceneAfterTap(420, 540, 2500), "scene_island_trail_4_firepit");
    tapItem("gold_mallet");
    EXPECT_TRUE(savedFlag("itemGoldMalletTaken"));
    enter("scene_island_trail_4");
    EXPECT_EQ(alphaOf("mallet"), 0);
}

// ---------------------------------------------------------------- beach 5: the stone heads

TEST_F(IslandTrails, SixLeverTapsSolveTheHeadsAndTheWallRisesAtBeachThree) {
    start();
    enter("scene_island_beach_5");
    wait(600);
    // A second tap within 300 ms moves nothing.
    tap(253, 520);
    wait(100);
    tap(253, 520);
    wait(300);
    EXPECT_EQ(savedSetting("islandBeach5Heads"), json({2, -18, 2, 8, 2, 8}));
    const std::pair<double, double> taps[] = {{253, 520}, {437, 453}, {495, 504}, {644, 444}, {644, 444}};
    for (auto [x, y] : taps) {
        tap(x, y);
        wait(350);
    }
    EXPECT_EQ(savedSetting("islandBeach5Heads"), json({2, -35, 16, -18, -12, 8}));
    EXPECT_TRUE(savedFlag("islandBeach5StoneHeadPuzzleSolved"));
    EXPECT_FALSE(hudShown());
    wait(1100);
    ASSERT_EQ(scene(), "scene_island_beach_3");
    EXPECT_TRUE(savedFlag("islandBeach3StonePuzzleLifted"));
    wait(3800);
    ASSERT_EQ(scene(), "scene_island_beach_5");
    wait(500);
    tap(253, 520);
    EXPECT_EQ(banner(), wh::core.getLangText("handleLocked"));
}

TEST_F(IslandTrails, ASolveEndingAfterTheExitSavesButFadesNowhereAndBeachThreeRisesOnArrival) {
    seedSettings({{"islandBeach5Heads", {2, -35, 16, -18, 2, 8}}});
    start();
    enter("scene_island_beach_5");
    wait(600);
    tap(644, 444);  // the last lever but one: -12 is still to come
    wait(350);
    tap(644, 444);  // the last, and at once the exit
    tap(75, 440);
    wait(400);
    EXPECT_TRUE(savedFlag("islandBeach5StoneHeadPuzzleSolved"));
    wait(1500);
    EXPECT_EQ(scene(), "scene_island_beach_4");
    // The next arrival at beach 3 plays the rise and ends at beach 5.
    ASSERT_EQ(sceneAfterTap(20, 384, 1000), "scene_island_beach_3");
    wait(3800);
    EXPECT_EQ(scene(), "scene_island_beach_5");
}

// Each side lever answers at its outer end, the handle, on all three heads
// alike (head 1 in the scene's units, heads 2 and 3 scaled and moved).
TEST_F(IslandTrails, EachSideLeverAnswersAtItsHandle) {
    start();
    enter("scene_island_beach_5");
    wait(600);
    struct Head {
        double x, y, scale;
    };
    const Head heads[] = {{0, 0, 1}, {260, 20, 0.93}, {476, 33, 0.882}};
    json expected = {2, 8, 2, 8, 2, 8};
    for (int h = 0; h < 3; ++h) {
        SCOPED_TRACE(h + 1);
        tap(heads[h].x + 190 * heads[h].scale, heads[h].y + 466 * heads[h].scale);  // the handle's outer end
        wait(350);
        expected[2 * h] = 16;
        EXPECT_EQ(savedSetting("islandBeach5Heads"), expected);
    }
}

// A quit inside the solving lever's move has saved the levers but not the
// solve: Continue solves the heads as they stand, and beach 3 rises.
TEST_F(IslandTrails, AQuitInsideTheSolvingMoveSolvesTheHeadsOnContinue) {
    seedSettings({{"islandBeach5Heads", {2, -35, 16, -18, 16, 8}}});
    start();
    enter("scene_island_beach_5");
    wait(600);
    tap(644, 444);  // head 3's side lever to -12: the last
    wait(150);
    EXPECT_EQ(savedSetting("islandBeach5Heads"), json({2, -35, 16, -18, -12, 8}));
    restart();  // the quit, inside the 300 ms move
    EXPECT_FALSE(savedFlag("islandBeach5StoneHeadPuzzleSolved"));
    ASSERT_TRUE(reachScene("scene_main_menu", 5000));
    for (int t = 0; t < 15000 && !testing_support::shown("btnContinue"); t += 100) wait(100);
    ASSERT_TRUE(testing_support::shown("btnContinue"));
    tapCentreOf(*inScene("btnContinue"));
    ASSERT_TRUE(reachScene("scene_island_beach_5", 3000));
    wait(500);
    EXPECT_TRUE(savedFlag("islandBeach5StoneHeadPuzzleSolved"));
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(reachScene("scene_island_beach_3", 2000));
    EXPECT_TRUE(savedFlag("islandBeach3StonePuzzleLifted"));
}

// ---------------------------------------------------------------- the stone wall puzzle

TEST_F(IslandTrails, StoneWallDialsLockBesideABarAndBarsGoOnlyWhereTheyFit) {
    // Dials 1 and 4 face their vertical joint; dials 1 and 2 their horizontal one.
    seedSettings({{"islandBeach3StoneWallRotations", {180, 270, 0, 0, 0, 0}}});
    start();
    enter("scene_island_beach_3_stone_wall_puzzle");
    wait(600);
    // The horizontal bar slides back from the vertical joint; a plus bar stays.
    drag(826, 298, 342, 384);
    wait(300);
    EXPECT_EQ(savedSetting("islandBeach3StoneWallDraggable")[1], json({826, 298}));
    drag(198, 298, 342 + 34, 384 - 34);
    EXPECT_EQ(savedSetting("islandBeach3StoneWallDraggable")[0], json({342, 384}));
    // Dial 1 next to it refuses to turn; dial 3 turns.
    tap(342, 299);
    wait(400);
    EXPECT_EQ(savedSetting("islandBeach3StoneWallRotations")[0], 180);
    tap(682, 299);
    wait(400);
    EXPECT_EQ(savedSetting("islandBeach3StoneWallRotations")[2], 90);
    // 35 off: back to its parking spot.
    drag(198, 469, 826 - 35 + 0.0, 469);
    wait(300);
    EXPECT_EQ(savedSetting("islandBeach3StoneWallDraggable")[2], json({198, 469}));
    // A parking spot held by another bar refuses.
    drag(198, 469, 826, 469);
    wait(300);
    EXPECT_EQ(savedSetting("islandBeach3StoneWallDraggable")[2], json({198, 469}));
}

TEST_F(IslandTrails, StoneWallSolvesInPlaceAndTheTabletJoinsTheCaveHalf) {
    for (bool caveHalfFirst : {false, true}) {
        if (started) wh::shutdownGame();
        started = false;
        std::filesystem::remove(docs() / "table_settings.json");
        if (caveHalfFirst)
            seedSave(R"({"itemClueIslandTempleRoomTopWallTablet2Taken": true})",
                     R"(["clue_island_temple_room_top_wall_tablet_2", "clue_island_beach_3_stone_wall_gold_object"])");
        else
            seedSave(R"({})", R"(["clue_island_beach_3_stone_wall_gold_object"])");
        start();
        enter("scene_island_beach_3_stone_wall_puzzle");
        wait(600);
        const double dialX[] = {342, 512, 682, 342, 512}, dialY[] = {299, 299, 299, 469, 469};
        const int taps[] = {1, 3, 2, 1, 3};
        for (int d = 0; d < 5; ++d)
            for (int t = 0; t < taps[d]; ++t) {
                tap(dialX[d], dialY[d]);
                wait(350);
            }
        EXPECT_EQ(savedSetting("islandBeach3StoneWallRotations"), json({90, 270, 180, 90, 270, 0}));
        drag(826, 298, 427, 298);
        drag(198, 469, 682, 384);
        EXPECT_FALSE(savedFlag("islandBeach3StonePuzzleSolved"));
        drag(198, 298, 427, 469);
        ASSERT_TRUE(savedFlag("islandBeach3StonePuzzleSolved"));
        EXPECT_FALSE(savedHolds("clue_island_beach_3_stone_wall_gold_object"));
        // In place: overlay, back button and puzzle music stay.
        EXPECT_TRUE(hudShown());
        EXPECT_EQ(scene(), "scene_island_beach_3_stone_wall_puzzle");
        EXPECT_FALSE(testing_support::shown("btnReset"));
        wait(900);
        EXPECT_TRUE(testing_support::shown("btnBack"));
        std::string tablet = caveHalfFirst ? "clue_island_temple_room_top_wall_tablet_both" : "clue_island_temple_room_top_wall_tablet_1";
        tapItem(tablet);
        tapItem("island_trail_2_altar_gold_object_5");
        EXPECT_TRUE(savedHolds(tablet));
        EXPECT_FALSE(savedHolds("clue_island_temple_room_top_wall_tablet_2"));
        EXPECT_TRUE(savedFlag("itemClueIslandTempleRoomTopWallTablet1Taken"));
        EXPECT_TRUE(savedHolds("island_trail_2_altar_gold_object_5"));
        wait(2000);
        EXPECT_EQ(inScene("door")->y, 530);
    }
}

}  // namespace
