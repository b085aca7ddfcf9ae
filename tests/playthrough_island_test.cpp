// The play-through of the island, as a player would play it: the canoe
// crossing, the beaches with the crate, the blast and the chest, and the
// beach hut's pot and clock, then the crossing back.
#include "playthrough_fixture.h"

#include <cmath>

using namespace playthrough;
using nlohmann::json;
using testing_support::writeFile;

namespace playthrough {

// A drag of a clock hand about its pivot (516, 450), from `from` degrees
// clockwise from twelve by `by` degrees, in steps of at most 10.
inline void turnClockHand(Playthrough& p, double from, double by) {
    const double cx = 516, cy = 450, r = 80;
    std::vector<std::string> lines;
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(by) / 10)));
    for (int i = 0; i <= n; ++i) {
        double a = (from + by * i / n - 90) * M_PI / 180;
        const char* verb = i == 0 ? "down" : "move";
        lines.push_back(Playthrough::at(verb, cx + r * std::cos(a), cy + r * std::sin(a)));
        lines.push_back("wait 5");
    }
    double a = (from + by - 90) * M_PI / 180;
    lines.push_back(Playthrough::at("up", cx + r * std::cos(a), cy + r * std::sin(a)));
    p.run(lines);
}

// From the canoe beach with the paddle, the crowbar, the flint and the
// dynamite held, over to the island and back: rows 123 to 126, 152 to 157,
// 160 to 162 and 203 to 205.
void playIslandI(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_beach");
    // ---------------------------------------------------------------- row 123: the paddle, and over
    p.run({"select paddle", "tap 300 420", "wait 300"});
    EXPECT_TRUE(p.rowDone(123));
    p.closeSatchel();
    ASSERT_TRUE(p.go(300, 420, "scene_island_beach_1", 700));
    p.run({"tap 512 528", "wait 300"});  // the landing's tip
    EXPECT_EQ(p.steps()["islandBeach1FastTravelClosed"], true);

    // ---------------------------------------------------------------- rows 124 to 126: the crate
    ASSERT_TRUE(p.route({{1004, 384, "scene_island_beach_2"}, {560, 380, "scene_island_beach_2_items"}}));
    p.run({"select crowbar", "tap 259 370", "wait 500"});
    ASSERT_TRUE(p.go(259, 370, "scene_island_beach_2_crate_inside"));
    p.run({"tapitem fort_tower_cabinet_2_object_2", "wait 300", "tapitem island_trail_2_altar_gold_object_1", "wait 300"});
    ASSERT_TRUE(p.back("scene_island_beach_2_items"));
    ASSERT_TRUE(p.go(512, 740, "scene_island_beach_2"));

    // ---------------------------------------------------------------- rows 152 and 153: the blast
    p.run({"select dynamite", "tap 860 400", "wait 300", "select flint", "tap 860 400"});
    EXPECT_EQ(p.steps()["islandBeach2PathRightCleared"], true);
    p.wait(6300);
    p.closeSatchel();
    ASSERT_TRUE(p.go(860, 400, "scene_island_beach_3"));

    // ---------------------------------------------------------------- rows 154 to 156: the table and its pot
    ASSERT_TRUE(p.route({{728, 300, "scene_island_beach_3_hut"}, {176, 330, "scene_island_beach_3_hut_table"}}));
    p.run({"tapitem island_trail_2_altar_gold_object_3", "wait 300"});
    p.closeSatchel();
    ASSERT_TRUE(p.go(624, 420, "scene_island_beach_3_hut_table_pot_puzzle"));
    std::vector<Point2> homes;
    for (double y : {232.0, 383.0, 534.0})
        for (double x : {360.0, 512.0, 663.0}) homes.push_back({x, y});
    EXPECT_EQ(p.solveSwapGrid("islandBeach3HutTablePot", homes), 7);
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_beach_3_hut_table"; }, 3000));
    p.wait(600);
    p.run({"tapitem bronze_key", "wait 300"});
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_island_beach_3_hut"));

    // ---------------------------------------------------------------- row 157: the wood piece by the target
    ASSERT_TRUE(p.route({{512, 740, "scene_island_beach_3"},
                         {1004, 384, "scene_island_beach_4"},
                         {194, 260, "scene_island_beach_4_target"}}));
    p.run({"tapitem curved_wood_piece", "wait 300"});
    p.closeSatchel();

    // ---------------------------------------------------------------- rows 160 to 162: the chest
    ASSERT_TRUE(p.route({{512, 740, "scene_island_beach_4"},
                         {20, 384, "scene_island_beach_3"},
                         {20, 384, "scene_island_beach_2"},
                         {560, 380, "scene_island_beach_2_items"}}));
    p.run({"select bronze_key", "tap 697 370", "wait 500"});
    ASSERT_TRUE(p.go(697, 370, "scene_island_beach_2_chest_inside"));
    p.run({"tapitem fort_tower_cabinet_2_object_4", "wait 300", "tapitem clue_island_obelisk_left_tablet", "wait 300"});
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_island_beach_2_items"));

    // ---------------------------------------------------------------- rows 203 to 205: the clock
    ASSERT_TRUE(p.route({{512, 740, "scene_island_beach_2"},
                         {1004, 384, "scene_island_beach_3"},
                         {728, 300, "scene_island_beach_3_hut"},
                         {684, 215, "scene_island_beach_3_hut_clock_puzzle"}}));
    turnClockHand(p, 90, -30);  // the minute hand to ten past
    turnClockHand(p, 30, -30);  // the hour hand to twelve
    EXPECT_EQ(p.steps()["islandBeach3HutClockPuzzleSolved"], true);
    p.wait(5800);
    p.run({"tapitem triangle_shaped_key", "wait 300", "tapitem island_trail_2_altar_gold_object_6", "wait 300"});
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_island_beach_3_hut"));

    for (int r : {123, 124, 125, 126, 152, 153, 154, 155, 156, 157, 160, 161, 162, 203, 204, 205})
        EXPECT_TRUE(p.rowDone(r)) << "row " << r << " (" << p.row(r).flags[0] << ")";

    // ---------------------------------------------------------------- the crossing back
    ASSERT_TRUE(p.route({{512, 740, "scene_island_beach_3"},
                         {20, 384, "scene_island_beach_2"},
                         {20, 384, "scene_island_beach_1"}}));
    ASSERT_TRUE(p.go(330, 560, "scene_beach", 4200));
    for (const char* key : {"beach", "islandBeach1", "islandBeach2", "islandBeach3", "islandBeach3Hut", "islandBeach4"})
        EXPECT_EQ(p.saved("table_map.json").value(key, false), true) << key;
}

}  // namespace playthrough

TEST_F(Playthrough, TheIslandsBeachesAndHut) {
    // Seeded as the jungle, the wreck and the fort leave it at the canoe beach.
    quitAndContinue([&] {
        writeFile(docs() / "table_settings.json",
                  R"({"currentScene": "scene_beach", "currentSceneMusicType": "island", "checkDeviceLanguage": false,
                      "language": "english"})");
        writeFile(docs() / "table_steps.json",
                  R"({"itemPaddleTaken": true, "itemCrowbarTaken": true, "itemFlintTaken": true,
                      "itemDynamiteTaken": true})");
        writeFile(docs() / "table_items.json", R"(["crowbar", "flint", "paddle", "dynamite"])");
    });
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_beach"; }, 3000));
    wait(1000);
    playIslandI(*this);
    // The tools stay; what the island gives for elsewhere is held.
    for (const char* item : {"crowbar", "flint", "fort_tower_cabinet_2_object_2", "island_trail_2_altar_gold_object_1",
                             "island_trail_2_altar_gold_object_3", "curved_wood_piece", "fort_tower_cabinet_2_object_4",
                             "clue_island_obelisk_left_tablet", "triangle_shaped_key", "island_trail_2_altar_gold_object_6"})
        EXPECT_TRUE(holds(item)) << item;
    for (const char* item : {"paddle", "dynamite", "bronze_key"}) EXPECT_FALSE(holds(item)) << item;
}
