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

// A drag on the stone wall from a bar's place to a joint.
inline void dragBar(Playthrough& p, double x0, double y0, double x1, double y1) {
    p.run({Playthrough::at("down", x0, y0), Playthrough::at("move", (x0 + x1) / 2, (y0 + y1) / 2), "wait 5",
           Playthrough::at("move", x1, y1), "wait 5", Playthrough::at("up", x1, y1), "wait 50"});
}

// From the island's landing with the crowbar and the flint, the two clue
// cards of the heads and the wall and the six gold objects' earlier finds:
// rows 127 to 130, 180, 191 to 193 and 206 to 212.
void playIslandII(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_island_beach_1");
    // ---------------------------------------------------------------- rows 127 and 128: the boulder and the board
    ASSERT_TRUE(p.go(900, 218, "scene_island_trail_1"));
    p.run({"select crowbar", "tap 316 311", "wait 3200"});
    p.run({"tapitem clue_fort_top_3_wall_board_2", "wait 300"});
    p.closeSatchel();

    // ---------------------------------------------------------------- rows 129 and 130: the firepit and the mallet
    ASSERT_TRUE(p.route({{513, 110, "scene_island_trail_2"},
                         {1004, 384, "scene_island_temple_outside"},
                         {1004, 384, "scene_island_trail_3"}}));
    p.run({"tap 512 528", "wait 300"});  // the crossroads' tip
    ASSERT_TRUE(p.go(1004, 420, "scene_island_trail_4"));
    p.run({"select flint", "tap 420 540", "wait 2700"});
    p.closeSatchel();
    ASSERT_TRUE(p.go(420, 540, "scene_island_trail_4_firepit"));
    p.run({"tapitem gold_mallet", "wait 300"});
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_island_trail_4"));

    // ---------------------------------------------------------------- row 180: the stone heads, and the wall rises
    ASSERT_TRUE(p.route({{512, 740, "scene_island_trail_3"},
                         {20, 420, "scene_island_temple_outside"},
                         {20, 420, "scene_island_trail_2"},
                         {512, 700, "scene_island_trail_1"},
                         {512, 740, "scene_island_beach_1"},
                         {1004, 384, "scene_island_beach_2"},
                         {1004, 384, "scene_island_beach_3"},
                         {1004, 384, "scene_island_beach_4"},
                         {1004, 384, "scene_island_beach_5"}}));
    for (auto [x, y] : std::vector<std::pair<double, double>>{
             {253, 520}, {253, 520}, {437, 453}, {495, 504}, {644, 444}, {644, 444}})
        p.run({Playthrough::at("tap", x, y), "wait 350"});
    EXPECT_EQ(p.steps()["islandBeach5StoneHeadPuzzleSolved"], true);
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_beach_3"; }, 3000));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_beach_5"; }, 6000));
    p.wait(800);

    // ---------------------------------------------------------------- rows 191 to 193: the stone wall
    ASSERT_TRUE(p.route({{20, 440, "scene_island_beach_4"},
                         {20, 384, "scene_island_beach_3"},
                         {238, 275, "scene_island_beach_3_stone_wall_puzzle"}}));
    const double dialX[] = {342, 512, 682, 342, 512}, dialY[] = {299, 299, 299, 469, 469};
    const int turns[] = {1, 3, 2, 1, 3};
    for (int d = 0; d < 5; ++d)
        for (int t = 0; t < turns[d]; ++t) p.run({Playthrough::at("tap", dialX[d], dialY[d]), "wait 350"});
    dragBar(p, 826, 298, 427, 298);
    dragBar(p, 198, 469, 682, 384);
    dragBar(p, 198, 298, 427, 469);
    EXPECT_EQ(p.steps()["islandBeach3StonePuzzleSolved"], true);
    p.wait(1000);
    p.run({"tapitem island_trail_2_altar_gold_object_5", "wait 300", "tapitem clue_island_temple_room_top_wall_tablet_1",
           "wait 300"});
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_island_beach_3"));

    // ---------------------------------------------------------------- rows 206 to 212: the altar and the crystal
    ASSERT_TRUE(p.route({{20, 384, "scene_island_beach_2"},
                         {20, 384, "scene_island_beach_1"},
                         {900, 218, "scene_island_trail_1"},
                         {513, 110, "scene_island_trail_2"},
                         {442, 331, "scene_island_trail_2_altar_puzzle"}}));
    for (int n = 1; n <= 6; ++n)
        p.run({"select island_trail_2_altar_gold_object_" + std::to_string(n), "tap 512 384", "wait 100"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_trail_2"; }, 4000));
    p.wait(2800);  // the altar rises and its door sinks
    p.run({"tapitem large_crystal", "wait 300"});
    p.closeSatchel();

    for (int r : {127, 128, 129, 130, 180, 191, 192, 193, 206, 207, 208, 209, 210, 211, 212})
        EXPECT_TRUE(p.rowDone(r)) << "row " << r << " (" << p.row(r).flags[0] << ")";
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

TEST_F(Playthrough, TheIslandsTrailsAltarHeadsAndWall) {
    // The beaches and the hut played, then across once more; what the temple
    // and the village give (gold objects 2 and 4) and the fort's two clue
    // cards are seeded.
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
    quitAndContinue([&] {
        auto items = saved("table_items.json");
        for (const char* i : {"island_trail_2_altar_gold_object_2", "island_trail_2_altar_gold_object_4",
                              "clue_island_beach_5_stone_head_board", "clue_island_beach_3_stone_wall_gold_object"})
            items.push_back(i);
        writeFile(docs() / "table_items.json", items.dump());
        auto s = saved("table_settings.json");
        s["currentScene"] = "scene_island_beach_1";
        writeFile(docs() / "table_settings.json", s.dump());
    });
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_island_beach_1"; }, 3000));
    wait(1000);
    playIslandII(*this);
    EXPECT_TRUE(holds("large_crystal"));
    EXPECT_TRUE(holds("gold_mallet"));
    EXPECT_TRUE(holds("clue_island_temple_room_top_wall_tablet_1"));
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(holds("island_trail_2_altar_gold_object_" + std::to_string(n))) << n;
    for (const char* card : {"clue_island_beach_5_stone_head_board", "clue_island_beach_3_stone_wall_gold_object"})
        EXPECT_FALSE(holds(card)) << card;
}

namespace playthrough {

// A panel of the obelisk set to its pattern: each cell of the pattern tapped.
inline void setPanel(Playthrough& p, const std::vector<int>& pattern) {
    for (int k = 0; k < 25; ++k)
        if (pattern[static_cast<size_t>(k)] == 1)
            p.run({Playthrough::at("tap", 314 + 100 * (k % 5), 184 + 100 * (k / 5)), "wait 20"});
    p.wait(300);
}

// From island trail 2 with the mallet, the crystal, the rope and the lens:
// the sun altar's photo, the temple door, the upper room's finds, the lens
// and its run, the panels and the obelisk's run, its photo, the wall puzzle,
// the rope and the crystal: rows 131 to 136, 213 and 225 to 231.
void playIslandIII(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_island_trail_2");
    // ---------------------------------------------------------------- row 131: the sun altar's wall
    ASSERT_TRUE(p.route({{1004, 384, "scene_island_temple_outside"},
                         {1004, 384, "scene_island_trail_3"},
                         {1004, 420, "scene_island_trail_4"},
                         {850, 180, "scene_island_sun_altar"},
                         {512, 560, "scene_island_sun_altar_wall_clue"}}));
    p.wait(5500);
    ASSERT_TRUE(p.back("scene_island_sun_altar"));

    // ---------------------------------------------------------------- rows 132 to 134: the temple door
    ASSERT_TRUE(p.route({{120, 700, "scene_island_trail_4"},
                         {512, 740, "scene_island_trail_3"},
                         {20, 420, "scene_island_temple_outside"},
                         {512, 360, "scene_island_temple_top"},
                         {507, 420, "scene_island_temple_top_door_puzzle"}}));
    p.run({"select gold_mallet", "tap 512 384", "wait 400"});
    p.closeSatchel();
    for (int strike = 0; strike < 3; ++strike) p.run({"tap 512 384", "wait 2100"});
    p.wait(2600);
    for (auto [x, y] : std::vector<std::pair<double, double>>{
             {490, 285}, {400, 285}, {490, 384}, {400, 384}, {310, 384}, {490, 485}, {400, 485}})
        p.run({Playthrough::at("tap", x, y), "wait 350"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_temple_top"; }, 4000));
    p.wait(3500);  // the door folds open

    // ---------------------------------------------------------------- rows 135 and 136: the upper room
    ASSERT_TRUE(p.go(507, 420, "scene_island_temple_room_top"));
    p.run({"tapitem island_trail_2_altar_gold_object_2", "wait 300", "tapitem green_gemstone", "wait 300"});
    p.closeSatchel();

    // ---------------------------------------------------------------- row 213: the lens, stages 1 and 2
    ASSERT_TRUE(p.route({{512, 740, "scene_island_temple_outside"},
                         {1004, 384, "scene_island_trail_3"},
                         {1004, 420, "scene_island_trail_4"},
                         {850, 180, "scene_island_sun_altar"}}));
    p.run({"select large_glass_lens", "tap 512 243"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_trail_3"; }, 7000));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_sun_altar"; }, 4000));
    p.wait(800);

    // ---------------------------------------------------------------- rows 225 to 227: the panels, stages 3 to 5, the photo
    ASSERT_TRUE(p.route({{120, 700, "scene_island_trail_4"},
                         {512, 740, "scene_island_trail_3"},
                         {636, 300, "scene_island_obelisk"},
                         {227, 347, "scene_island_obelisk_left_puzzle"}}));
    setPanel(p, {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_obelisk"; }, 2000));
    p.wait(1500);
    ASSERT_TRUE(p.go(802, 347, "scene_island_obelisk_right_puzzle"));
    setPanel(p, {0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_obelisk"; }, 2000));
    // The full rise and the beam: on to the temple front, the upper room and back.
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_temple_outside"; }, 12000));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_temple_room_top"; }, 5000));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_obelisk"; }, 5000));
    p.wait(800);
    ASSERT_TRUE(p.go(512, 460, "scene_island_obelisk_wall_clue"));
    p.wait(5500);
    ASSERT_TRUE(p.back("scene_island_obelisk"));

    // ---------------------------------------------------------------- row 228: the wall puzzle and stage 6
    ASSERT_TRUE(p.route({{512, 740, "scene_island_trail_3"},
                         {20, 420, "scene_island_temple_outside"},
                         {512, 360, "scene_island_temple_room_top"},
                         {512, 260, "scene_island_temple_room_top_wall_puzzle"}}));
    for (auto [tile, times] : std::vector<std::pair<int, int>>{{2, 2}, {5, 3}, {7, 1}, {8, 3}, {10, 1}, {11, 2}})
        for (int i = 0; i < times; ++i)
            p.run({Playthrough::at("tap", 329 + 122 * ((tile - 1) % 4), 262 + 122 * ((tile - 1) / 4)), "wait 350"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_temple_room_top"; }, 2000));
    p.wait(600 + 2000 + 300 + 2000 + 1200 + 600);

    // ---------------------------------------------------------------- rows 229 to 231: the rope, the crystal, the photo
    p.run({"select rope", "tap 330 560", "wait 400"});
    p.closeSatchel();
    ASSERT_TRUE(p.go(560, 560, "scene_island_temple_room_bottom", 1200));
    p.run({"select large_crystal", "tap 512 540", "wait 3000"});
    p.closeSatchel();
    ASSERT_TRUE(p.go(512, 540, "scene_island_temple_room_bottom_pedestal_clue"));
    p.wait(5500);

    for (int r : {131, 132, 133, 134, 135, 136, 213, 225, 226, 227, 228, 229, 230, 231})
        EXPECT_TRUE(p.rowDone(r)) << "row " << r << " (" << p.row(r).flags[0] << ")";
}

}  // namespace playthrough

TEST_F(Playthrough, TheIslandsTempleAndTheBeam) {
    // Seeded as the beaches and the trails leave it at the gold altar, with
    // the lens from the waterfall's cave 3 and the fort's rope.
    quitAndContinue([&] {
        writeFile(docs() / "table_settings.json",
                  R"({"currentScene": "scene_island_trail_2", "currentSceneMusicType": "island",
                      "checkDeviceLanguage": false, "language": "english"})");
        writeFile(docs() / "table_steps.json",
                  R"({"itemCrowbarTaken": true, "itemFlintTaken": true, "islandTrail4WoodBurned": true,
                      "itemGoldMalletTaken": true, "islandTrail2AltarPuzzleSolved": true, "islandTrail2AltarMoved": true,
                      "itemLargeCrystalTaken": true, "islandTrail3FastTravelClosed": true, "itemRope2Taken": true,
                      "itemLargeGlassLensTaken": true})");
        writeFile(docs() / "table_items.json",
                  R"(["crowbar", "flint", "gold_mallet", "large_crystal", "rope", "large_glass_lens",
                      "clue_island_obelisk_left_tablet"])");
    });
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_island_trail_2"; }, 3000));
    wait(1000);
    playIslandIII(*this);
    // The chain is complete; the lower room's pedestal photo is the only one left.
    for (const char* f : {"islandTrail3LightBeamLeftShown", "islandTempleOutsideLightBeamShown",
                          "islandTempleRoomTopLightRefractionShown", "islandTempleRoomBottomPedestalMoved"})
        EXPECT_EQ(steps()[f], true) << f;
    EXPECT_TRUE(holds("green_gemstone"));
    EXPECT_TRUE(holds("island_trail_2_altar_gold_object_2"));
    EXPECT_FALSE(holds("clue_island_obelisk_left_tablet"));
    auto photos = saved("table_slideshow.json");
    EXPECT_EQ(photos, json::array({"island_obelisk_wall", "island_temple_room_bottom_pedestal"}));
}
