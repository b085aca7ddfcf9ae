// The canoe crossing, the island's beaches 2 to 4 with the crate, the chest,
// the raised wall and the cannon target, and the beach hut with its clock and
// pot, played headless.
#include "game_fixture.h"

#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"

#include <cmath>

using nlohmann::json;
using testing_support::inScene;
using testing_support::shown;
using testing_support::writeFile;

namespace {

class IslandBeaches : public testing_support::SceneTest {
protected:
    // Drags a hand about the clock's pivot from `from` degrees by `by`
    // degrees, in steps of at most 10, on a circle of 80 (angles clockwise
    // from twelve o'clock).
    void turnHand(double from, double by) {
        dragArc(516, 450, 80, from - 90, from + by - 90);
        wait(20);
    }
};

// ---------------------------------------------------------------- the canoe crossing

TEST_F(IslandBeaches, ThePaddleGoesInFirstThenTheCanoeCrossesAndLandsWithItsPaddle) {
    seedSave(R"({"itemPaddleTaken": true})", R"(["paddle"])");
    start();
    enter("scene_beach");
    wait(600);
    // Before the paddle: the sea says the current is too strong, whatever is selected.
    select("paddle");
    tap(760, 250);
    EXPECT_EQ(banner(), wh::core.getLangText("currentTooStrong"));
    EXPECT_EQ(selected(), "paddle");
    // The paddle goes into the canoe and leaves the satchel; no crossing yet.
    tap(300, 420);
    wait(50);
    EXPECT_TRUE(savedFlag("canoePaddlePlaced"));
    EXPECT_FALSE(savedHolds("paddle"));
    EXPECT_FALSE(savedFlag("movingToIslandBeach1"));
    wait(3000);
    EXPECT_EQ(scene(), "scene_beach");
    // The next tap starts it: the flag at once, the overlay gone, the spots dead.
    tap(300, 420);
    EXPECT_TRUE(savedFlag("movingToIslandBeach1"));
    wait(300);
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(state()["hotspots"].empty());
    wait(2000);  // 2300 ms after the tap: still on the beach
    EXPECT_EQ(scene(), "scene_beach");
    wait(200);
    EXPECT_EQ(scene(), "scene_island_beach_1");
    // The arrival cleared the flag; the canoe leaves again only once its paddle shows.
    EXPECT_FALSE(savedFlag("movingToIslandBeach1"));
    wait(700);
    tap(512, 528);  // the landing's tip lies over the canoe until closed
    wait(300);
    EXPECT_EQ(alphaOf("paddle"), 0);
    tap(330, 600);
    wait(50);
    EXPECT_FALSE(savedFlag("movingToBeach"));
    wait(2100);
    EXPECT_EQ(alphaOf("paddle"), 1);
    tap(330, 600);
    EXPECT_TRUE(savedFlag("movingToBeach"));
    wait(2600);
    EXPECT_EQ(scene(), "scene_beach");
    EXPECT_FALSE(savedFlag("movingToBeach"));
}

TEST_F(IslandBeaches, TheLandingsTipShowsOnEveryArrivalUntilOkayOrTheMapButton) {
    start();
    enter("scene_island_beach_1");
    wait(700);
    EXPECT_GT(alphaOf("fastTravelTip"), 0.9);
    enter("scene_island_beach_2");
    enter("scene_island_beach_1");
    wait(700);
    EXPECT_GT(alphaOf("fastTravelTip"), 0.9);
    tap(512, 528);
    wait(300);
    EXPECT_TRUE(savedFlag("islandBeach1FastTravelClosed"));
    EXPECT_EQ(alphaOf("fastTravelTip"), 0);
    enter("scene_island_beach_2");
    enter("scene_island_beach_1");
    wait(700);
    EXPECT_EQ(alphaOf("fastTravelTip"), 0);
}

TEST_F(IslandBeaches, TheLandingsShoreAndPathsLeadOn) {
    start();
    enter("scene_island_beach_1");
    wait(600);
    tap(20, 384);
    EXPECT_EQ(banner(), wh::core.getLangText("nothingFurtherDownBeach"));
    EXPECT_EQ(sceneAfterTap(900, 218, 2500), "scene_island_trail_1");
    enter("scene_island_beach_1");
    wait(600);
    EXPECT_EQ(sceneAfterTap(1004, 384, 1000), "scene_island_beach_2");
}

// ---------------------------------------------------------------- beach 2

TEST_F(IslandBeaches, TheDynamiteLitWithTheFlintClearsTheWayAndTheToolsStay) {
    seedSave(R"({"itemFlintTaken": true, "itemCrowbarTaken": true})", R"(["flint", "crowbar", "dynamite"])");
    start();
    enter("scene_island_beach_2");
    wait(600);
    tap(860, 400);
    EXPECT_EQ(banner(), wh::core.getLangText("path1Boulders"));
    expectRefused("flint", 860, 400);
    wh::message.hide();
    wait(300);
    select("dynamite");
    tap(860, 400);
    wait(50);
    EXPECT_TRUE(savedFlag("islandBeach2DynamitePlaced"));
    EXPECT_FALSE(savedHolds("dynamite"));
    EXPECT_EQ(banner(), "");
    tap(860, 400);
    EXPECT_EQ(banner(), wh::core.getLangText("path1DynamitePlaced"));
    // The flint: saved at the tap; no way out until the smoke clears.
    select("flint");
    tap(860, 400);
    EXPECT_TRUE(savedFlag("islandBeach2PathRightCleared"));
    wait(6000);
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(state()["hotspots"].empty());
    wait(200);
    EXPECT_TRUE(hudShown());
    EXPECT_TRUE(armedSpot("boulders"));
    EXPECT_TRUE(savedHolds("flint"));
    EXPECT_TRUE(savedHolds("crowbar"));
    EXPECT_EQ(selected(), "");
    // The open way slides on whatever is selected.
    select("crowbar");
    EXPECT_EQ(sceneAfterTap(860, 400, 1000), "scene_island_beach_3");
}

TEST_F(IslandBeaches, TheCrowbarOpensTheCrateAndTheBronzeKeyTheChestWithoutEntering) {
    seedSave(R"({"itemCrowbarTaken": true})", R"(["crowbar", "bronze_key"])");
    start();
    enter("scene_island_beach_2_items");
    wait(600);
    // Shut: the crate says so every tap; the chest only sounds.
    for (int i = 0; i < 3; ++i) {
        tap(259, 370);
        EXPECT_EQ(banner(), wh::core.getLangText("crateNailedShut"));
        wait(50);
    }
    wh::message.hide();
    wait(300);
    tap(697, 370);
    EXPECT_EQ(plays("locked"), 1);
    EXPECT_EQ(banner(), "");
    select("crowbar");
    tap(259, 370);
    wait(500);
    EXPECT_TRUE(savedFlag("islandBeach2CrateOpen"));
    EXPECT_EQ(scene(), "scene_island_beach_2_items");
    EXPECT_TRUE(savedHolds("crowbar"));
    EXPECT_EQ(selected(), "");
    select("bronze_key");
    tap(697, 370);
    wait(500);
    EXPECT_TRUE(savedFlag("islandBeach2ChestOpen"));
    EXPECT_FALSE(savedHolds("bronze_key"));
    EXPECT_EQ(scene(), "scene_island_beach_2_items");
    EXPECT_EQ(sceneAfterTap(697, 370, 2500), "scene_island_beach_2_chest_inside");
    tapItem("clue_island_obelisk_left_tablet");
    tapItem("fort_tower_cabinet_2_object_4");
    EXPECT_TRUE(savedFlag("clueIslandObeliskLeftTabletTaken"));
    EXPECT_TRUE(savedHolds("fort_tower_cabinet_2_object_4"));
    EXPECT_TRUE(state()["items"].empty());
}

// ---------------------------------------------------------------- beach 3 and its wall

TEST_F(IslandBeaches, TheSunkWallSwallowsTaps) {
    start();
    enter("scene_island_beach_3");
    wait(600);
    EXPECT_EQ(sceneAfterTap(238, 275, 2000), "scene_island_beach_3");
    EXPECT_EQ(banner(), "");
}

TEST_F(IslandBeaches, TheWallRisesOnceAfterTheHeadsThenLeadsIntoItsPuzzle) {
    seedSave(R"({"islandBeach5StoneHeadPuzzleSolved": true})");
    start();
    // Arriving with the overlay up (a resumed game): the rise hides it itself.
    wh::hud.show();
    enter("scene_island_beach_3");
    EXPECT_TRUE(savedFlag("islandBeach3StonePuzzleLifted"));
    wait(300);
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(state()["hotspots"].empty());
    wait(2800);  // the fade starts 3200 ms after the showing
    EXPECT_EQ(scene(), "scene_island_beach_3");
    wait(600);
    EXPECT_EQ(scene(), "scene_island_beach_5");
    // Later visits: raised at once, with the overlay; the face leads into the puzzle.
    enter("scene_island_beach_3");
    wait(600);
    EXPECT_TRUE(hudShown());
    EXPECT_EQ(inScene("wall")->y, 0);
    EXPECT_EQ(sceneAfterTap(238, 275, 2500), "scene_island_beach_3_stone_wall_puzzle");
}

TEST_F(IslandBeaches, TheWallsMiniatureFollowsTheSavedDialsAndBarsEachKeyOnItsOwn) {
    // Only the dials saved: the bars take their start places, the dials stay.
    seedFile("table_settings.json", R"({"islandBeach3StoneWallRotations": [90, 0, 180, 0, 270, 0]})");
    start();
    enter("scene_island_beach_3");
    EXPECT_EQ(wh::settings.getNumbers("islandBeach3StoneWallRotations", 6)[0], 90);
    EXPECT_TRUE(wh::settings.layoutValid("islandBeach3StoneWallDraggable", 4, [](const json& p) {
        return p.is_array() && p.size() == 2;
    }));
    auto* mini = static_cast<engine::Group*>(inScene("wallMiniature"));
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->children[0]->rotation, 90);
    EXPECT_EQ(mini->children[2]->rotation, 180);
    EXPECT_EQ(mini->children[4]->rotation, 270);
    EXPECT_EQ(mini->children.back()->x, 826);  // plus bar 2 at its start place
    EXPECT_EQ(mini->children.back()->y, 469);
}

// ---------------------------------------------------------------- beach 4 and the target

TEST_F(IslandBeaches, TheStandingTargetWobblesOncePerNudgeAndLiesDownAfterTheShot) {
    seedSave(R"({})", R"(["paddle"])");
    start();
    enter("scene_island_beach_4_target");
    wait(600);
    select("paddle");
    tap(512, 300);
    EXPECT_EQ(banner(), wh::core.getLangText("targetTooHeavy"));
    EXPECT_EQ(plays("placeObject2"), 1);
    EXPECT_EQ(selected(), "paddle");
    wait(50);
    wh::message.hide();
    tap(512, 300);  // mid-wobble: nothing
    EXPECT_EQ(plays("placeObject2"), 1);
    wait(200);
    EXPECT_EQ(inScene("target")->y, 280);
    // The wood piece leaves both scenes once taken.
    tapItem("curved_wood_piece");
    EXPECT_TRUE(savedFlag("itemCurvedWoodPieceTaken"));
    enter("scene_island_beach_4");
    EXPECT_EQ(alphaOf("woodPiece"), 0);
    // After the shot: down and silent.
    wh::steps.set("fortTop1CannonFired");
    enter("scene_island_beach_4_target");
    wait(600);
    tap(512, 300);
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(alphaOf("targetDown"), 1);
    enter("scene_island_beach_4");
    EXPECT_EQ(alphaOf("targetDown"), 1);
}

// ---------------------------------------------------------------- the hut's pot and clock

TEST_F(IslandBeaches, SevenSwapsSolveThePotAndTheTableLiftsItOnce) {
    start();
    enter("scene_island_beach_3_hut_table_pot_puzzle");
    wait(600);
    const double xs[] = {360, 512, 663}, ys[] = {232, 383, 534};
    auto cell = [&](int c) { return std::pair<double, double>{xs[(c - 1) % 3], ys[(c - 1) / 3]}; };
    const std::pair<int, int> swaps[] = {{1, 6}, {1, 7}, {1, 8}, {1, 5}, {1, 4}, {1, 2}, {3, 9}};
    int n = 0;
    for (auto [a, b] : swaps) {
        auto pa = cell(a), pb = cell(b);
        tap(pa.first, pa.second);
        tap(pb.first, pb.second);
        wait(20);
        ++n;
        // Each swap is saved at once.
        auto layout = savedSettings()["islandBeach3HutTablePot"];
        EXPECT_EQ(layout, json(wh::settings.raw("islandBeach3HutTablePot") ? *wh::settings.raw("islandBeach3HutTablePot") : json()));
        if (n < 7) {
            EXPECT_FALSE(savedFlag("islandBeach3HutTablePotPuzzleSolved")) << "after swap " << n;
        }
    }
    EXPECT_TRUE(savedFlag("islandBeach3HutTablePotPuzzleSolved"));
    wait(1500);
    EXPECT_EQ(scene(), "scene_island_beach_3_hut_table");
    EXPECT_TRUE(savedFlag("islandBeach3HutTablePotLifted"));
    // The key can be taken at once, while the pot rises.
    tapItem("bronze_key");
    EXPECT_TRUE(savedHolds("bronze_key"));
    enter("scene_island_beach_3_hut_table");
    wait(700);
    EXPECT_EQ(plays("stoneSlide1"), 0);
    EXPECT_EQ(inScene("innerPot")->y, 189);
}

TEST_F(IslandBeaches, TheClockSolvesOnlyOnTwelveAndTenPast) {
    struct Case {
        double hour, minute;
        bool solves;
    };
    const Case cases[] = {{0, 60, true}, {360, 60, true}, {6, 60, false}, {354, 60, false},
                          {0, 54, false}, {0, 66, false}, {30, 90, false}};
    for (const Case& c : cases) {
        if (started) wh::shutdownGame();
        started = false;
        std::filesystem::remove(docs() / "table_steps.json");
        writeFile(docs() / "table_settings.json",
                  json{{"islandBeach3HutClockMinute", c.minute}, {"islandBeach3HutClockHour", c.hour}}.dump());
        start();
        enter("scene_island_beach_3_hut_clock_puzzle");
        wait(600);
        // A release without a turn tests the saved angles.
        turnHand(c.minute, 0);
        EXPECT_EQ(savedFlag("islandBeach3HutClockPuzzleSolved"), c.solves) << c.hour << " " << c.minute;
    }
}

TEST_F(IslandBeaches, TheClockHandsStayWithinAWholeTurnAndTheSolveUncoversTheItems) {
    start();
    enter("scene_island_beach_3_hut_clock_puzzle");
    wait(600);
    // The minute hand, from 90, two whole turns back and a quarter more.
    turnHand(90, -750);
    double m = savedSettings()["islandBeach3HutClockMinute"].get<double>();
    EXPECT_GE(m, 0);
    EXPECT_LE(m, 360);
    EXPECT_NEAR(m, 60, 1);
    // The hour hand, from 30, on past twelve.
    turnHand(30, 330);
    double h = savedSettings()["islandBeach3HutClockHour"].get<double>();
    EXPECT_GE(h, 0);
    EXPECT_LE(h, 360);
    ASSERT_TRUE(savedFlag("islandBeach3HutClockPuzzleSolved")) << "hour " << h << " minute " << m;
    EXPECT_FALSE(hudShown());
    wait(3500);
    EXPECT_TRUE(state()["items"].empty());
    wait(200);  // 3600 ms and more: both shown and takeable while the face slides
    EXPECT_EQ(state()["items"].size(), 2u);
    tapItem("triangle_shaped_key");
    EXPECT_TRUE(savedFlag("itemTriangleShapedKeyTaken"));
    EXPECT_FALSE(hudShown());
    wait(2000);
    EXPECT_TRUE(hudShown());
    EXPECT_EQ(inScene("clock")->x, 330);
}

}  // namespace
