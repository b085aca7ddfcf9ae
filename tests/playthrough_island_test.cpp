// The play-through of the island, as a player would play it: the canoe
// crossing, the beaches with the crate, the blast and the chest, the beach
// hut's pot and clock, the trails, the stone heads and the stone wall, the
// gold altar, the temple's door, its rooms and the beam of the obelisk.
//
// Each stretch of the walkthrough played on the island is a function of its
// own, so that the whole-game play-through can chain them with the other
// areas'. The test here chains them from a save left in the jungle's hole;
// what the other areas give in between is seeded by a quit and Continue.
#include "playthrough_rows.h"

#include <cmath>

using namespace playthrough;
using nlohmann::json;
using testing_support::writeFile;

namespace {

// A drag of a clock hand about its pivot (516, 450), from `from` degrees
// clockwise from twelve by `by` degrees, in steps of at most 10.
void turnClockHand(Playthrough& p, double from, double by) {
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

// A drag on the stone wall from a bar's place to a joint.
void dragBar(Playthrough& p, double x0, double y0, double x1, double y1) {
    p.run({Playthrough::at("down", x0, y0), Playthrough::at("move", (x0 + x1) / 2, (y0 + y1) / 2), "wait 5",
           Playthrough::at("move", x1, y1), "wait 5", Playthrough::at("up", x1, y1), "wait 50"});
}

// A panel of the obelisk set to its pattern: each cell of the pattern tapped.
void setPanel(Playthrough& p, const std::vector<int>& pattern) {
    for (int k = 0; k < 25; ++k)
        if (pattern[static_cast<size_t>(k)] == 1)
            p.run({Playthrough::at("tap", 314 + 100 * (k % 5), 184 + 100 * (k / 5)), "wait 20"});
    p.wait(300);
}

// A clue close-up: in, its photo taken and saved, and back out.
void photographClue(Playthrough& p, double x, double y, const std::string& closeUp, const std::string& from) {
    const wh::SceneInfo* info = wh::findSceneInfo(closeUp);
    ASSERT_TRUE(info && *info->photoFlag) << closeUp << " takes no photo";
    ASSERT_TRUE(p.go(x, y, closeUp));
    ASSERT_TRUE(p.waitUntil([&] { return !wh::core.cameraRunning() && p.steps().value(info->photoFlag, false); }, 10000))
        << "no photo in " << closeUp;
    p.wait(300);
    ASSERT_TRUE(p.back(from));
}

// Where a stretch leaves the player: a location scene with the overlay shown.
void expectAtRest(Playthrough& p) {
    const wh::SceneInfo* info = wh::findSceneInfo(p.scene());
    ASSERT_TRUE(info) << p.scene();
    EXPECT_EQ(info->kind, wh::SceneKind::Location) << p.scene();
    EXPECT_TRUE(p.state()["hudShown"].get<bool>()) << "no overlay in " << p.scene();
}

bool photoKept(Playthrough& p, const std::string& id) {
    for (auto& photo : p.saved("table_slideshow.json"))
        if (photo == id) return true;
    return false;
}

}  // namespace

namespace playthrough {

// From the jungle's hole by ship trail 2 and the fort's shore to the canoe
// beach: the paddle and over; the crate of beach 2; the boulder and the board
// of trail 1; the firepit and the mallet of trail 4; the sun altar's wall; the
// temple's door; the upper room's finds, and out of the temple.
void playRows123To136(Playthrough& p) {
    p.askHint(123);
    ASSERT_TRUE(p.travel("shipTrail2"));
    ASSERT_TRUE(p.route({{670, 360, "scene_fort_outside"}, {218, 365, "scene_beach"}}));
    // ---------------------------------------------------------------- row 123: the paddle, and over
    p.run({"select paddle", "tap 300 420", "wait 300"});
    p.expectRowsUpTo(123);
    EXPECT_FALSE(p.holds("paddle"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(300, 420, "scene_island_beach_1", 700));
    p.closeTip();  // the landing's tip
    EXPECT_EQ(p.steps()["islandBeach1FastTravelClosed"], true);

    // ---------------------------------------------------------------- rows 124 to 126: the crate
    ASSERT_TRUE(p.route({{1004, 384, "scene_island_beach_2"}, {560, 380, "scene_island_beach_2_items"}}));
    p.run({"select crowbar", "tap 259 370", "wait 500"});
    p.expectRowsUpTo(124);
    EXPECT_TRUE(p.holds("crowbar"));  // a tool: it stays
    ASSERT_TRUE(p.go(259, 370, "scene_island_beach_2_crate_inside"));
    p.run({"tapitem fort_tower_cabinet_2_object_2", "wait 300", "tapitem island_trail_2_altar_gold_object_1", "wait 300"});
    p.expectRowsUpTo(126);
    ASSERT_TRUE(p.back("scene_island_beach_2_items"));
    ASSERT_TRUE(p.go(512, bottomStrip(), "scene_island_beach_2"));

    // ---------------------------------------------------------------- rows 127 and 128: the boulder and the board
    ASSERT_TRUE(p.route({{20, 384, "scene_island_beach_1"}, {900, 218, "scene_island_trail_1"}}));
    p.run({"select crowbar", "tap 316 311", "wait 3200"});
    p.expectRowsUpTo(127);
    p.run({"tapitem clue_fort_top_3_wall_board_both", "wait 300"});
    p.expectRowsUpTo(128);
    // The fort's half of the board joins it.
    EXPECT_TRUE(p.holds("clue_fort_top_3_wall_board_both"));
    EXPECT_FALSE(p.holds("clue_fort_top_3_wall_board_1"));
    EXPECT_FALSE(p.holds("clue_fort_top_3_wall_board_2"));
    p.closeSatchel();

    // ---------------------------------------------------------------- rows 129 and 130: the firepit and the mallet
    ASSERT_TRUE(p.route({{513, 110, "scene_island_trail_2"},
                         {1004, 384, "scene_island_temple_outside"},
                         {1004, 384, "scene_island_trail_3"}}));
    p.closeTip();  // the crossroads' tip
    EXPECT_EQ(p.steps()["islandTrail3FastTravelClosed"], true);
    ASSERT_TRUE(p.go(1004, 420, "scene_island_trail_4"));
    p.run({"select flint", "tap 420 540", "wait 2700"});
    p.expectRowsUpTo(129);
    EXPECT_TRUE(p.holds("flint"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(420, 540, "scene_island_trail_4_firepit"));
    p.run({"tapitem gold_mallet", "wait 300"});
    p.expectRowsUpTo(130);
    EXPECT_TRUE(p.holds("gold_mallet"));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_island_trail_4"));

    // ---------------------------------------------------------------- row 131: the sun altar's wall
    ASSERT_TRUE(p.go(850, 180, "scene_island_sun_altar"));
    photographClue(p, 512, 560, "scene_island_sun_altar_wall_clue", "scene_island_sun_altar");
    if (testing::Test::HasFatalFailure()) return;
    p.expectRowsUpTo(131);
    EXPECT_TRUE(photoKept(p, "island_sun_altar_wall"));

    // ---------------------------------------------------------------- rows 132 to 134: the temple door
    ASSERT_TRUE(p.route({{120, bottomStrip(), "scene_island_trail_4"},
                         {512, bottomStrip(), "scene_island_trail_3"},
                         {20, 420, "scene_island_temple_outside"},
                         {512, 360, "scene_island_temple_top"},
                         // The way back down, at its middle below the door, and up again.
                         {512, bottomStrip(), "scene_island_temple_outside"},
                         {512, 360, "scene_island_temple_top"},
                         {507, 420, "scene_island_temple_top_door_puzzle"}}));
    p.run({"select gold_mallet", "tap 512 384", "wait 400"});
    p.expectRowsUpTo(132);
    p.closeSatchel();
    for (int strike = 0; strike < 3; ++strike) p.run({"tap 512 384", "wait 2100"});
    p.wait(2600);
    p.expectRowsUpTo(133);
    EXPECT_FALSE(p.holds("gold_mallet"));
    for (auto [x, y] : std::vector<std::pair<double, double>>{
             {490, 285}, {400, 285}, {490, 384}, {400, 384}, {310, 384}, {490, 485}, {400, 485}})
        p.run({Playthrough::at("tap", x, y), "wait 350"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_temple_top"; }, 4000));
    p.wait(3500);  // the door folds open
    p.expectRowsUpTo(134);
    // The door's pattern used up the sun altar's photo.
    EXPECT_FALSE(photoKept(p, "island_sun_altar_wall"));

    // ---------------------------------------------------------------- rows 135 and 136: the upper room
    ASSERT_TRUE(p.go(507, 420, "scene_island_temple_room_top"));
    p.run({"tapitem island_trail_2_altar_gold_object_2", "wait 300", "tapitem green_gemstone", "wait 300"});
    p.expectRowsUpTo(136);
    p.closeSatchel();
    for (const char* item : {"fort_tower_cabinet_2_object_2", "island_trail_2_altar_gold_object_1",
                             "island_trail_2_altar_gold_object_2", "green_gemstone"})
        EXPECT_TRUE(p.holds(item)) << item;
    // Out by the way along the foot of the room, tapped at its middle.
    ASSERT_TRUE(p.go(512, bottomStrip(), "scene_island_temple_outside"));
}

// From the fort by the landing: the blast that clears beach 2's way on, the
// hut table's gold object, its pot and the bronze key, and the wood piece by
// beach 4's target.
void playRows152To157(Playthrough& p) {
    p.askHint(152);
    ASSERT_TRUE(p.travel("islandBeach1"));
    // ---------------------------------------------------------------- rows 152 and 153: the blast
    ASSERT_TRUE(p.go(1004, 384, "scene_island_beach_2"));
    p.run({"select dynamite", "tap 860 400", "wait 300"});
    p.expectRowsUpTo(152);
    p.run({"select flint", "tap 860 400"});
    EXPECT_EQ(p.steps()["islandBeach2PathRightCleared"], true);
    p.wait(6300);
    p.expectRowsUpTo(153);
    EXPECT_FALSE(p.holds("dynamite"));
    EXPECT_TRUE(p.holds("flint"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(860, 400, "scene_island_beach_3"));

    // ---------------------------------------------------------------- rows 154 to 156: the table and its pot
    ASSERT_TRUE(p.route({{728, 300, "scene_island_beach_3_hut"}, {176, 330, "scene_island_beach_3_hut_table"}}));
    p.run({"tapitem island_trail_2_altar_gold_object_3", "wait 300"});
    p.expectRowsUpTo(154);
    p.closeSatchel();
    ASSERT_TRUE(p.go(624, 420, "scene_island_beach_3_hut_table_pot_puzzle"));
    std::vector<Point2> homes;
    for (double y : {232.0, 383.0, 534.0})
        for (double x : {360.0, 512.0, 663.0}) homes.push_back({x, y});
    EXPECT_EQ(p.solveSwapGrid("islandBeach3HutTablePot", homes), 7);
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_beach_3_hut_table"; }, 3000));
    p.wait(600);
    p.expectRowsUpTo(155);
    p.run({"tapitem bronze_key", "wait 300"});
    p.expectRowsUpTo(156);
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_island_beach_3_hut"));

    // ---------------------------------------------------------------- row 157: the wood piece by the target
    ASSERT_TRUE(p.route({{512, bottomStrip(), "scene_island_beach_3"},
                         {1004, 384, "scene_island_beach_4"},
                         {194, 260, "scene_island_beach_4_target"}}));
    p.run({"tapitem curved_wood_piece", "wait 300"});
    p.expectRowsUpTo(157);
    p.closeSatchel();
    ASSERT_TRUE(p.go(512, bottomStrip(), "scene_island_beach_4"));
    for (const char* item : {"island_trail_2_altar_gold_object_3", "bronze_key", "curved_wood_piece"})
        EXPECT_TRUE(p.holds(item)) << item;
}

// From the village by the landing: the bronze key opens beach 2's chest.
void playRows160To162(Playthrough& p) {
    p.askHint(160);
    ASSERT_TRUE(p.travel("islandBeach1"));
    ASSERT_TRUE(p.route({{1004, 384, "scene_island_beach_2"}, {560, 380, "scene_island_beach_2_items"}}));
    p.run({"select bronze_key", "tap 697 370", "wait 500"});
    p.expectRowsUpTo(160);
    EXPECT_FALSE(p.holds("bronze_key"));
    ASSERT_TRUE(p.go(697, 370, "scene_island_beach_2_chest_inside"));
    p.run({"tapitem fort_tower_cabinet_2_object_4", "wait 300", "tapitem clue_island_obelisk_left_tablet", "wait 300"});
    p.expectRowsUpTo(162);
    EXPECT_TRUE(p.holds("fort_tower_cabinet_2_object_4"));
    EXPECT_TRUE(p.holds("clue_island_obelisk_left_tablet"));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_island_beach_2_items"));
    ASSERT_TRUE(p.go(512, bottomStrip(), "scene_island_beach_2"));
}

// From the fort's tower by the landing to beach 5 with the stone heads' board:
// the heads turned, and the wall of beach 3 rises.
void playRows180To180(Playthrough& p) {
    p.askHint(180);
    ASSERT_TRUE(p.travel("islandBeach1"));
    ASSERT_TRUE(p.route({{1004, 384, "scene_island_beach_2"},
                         {1004, 384, "scene_island_beach_3"},
                         {1004, 384, "scene_island_beach_4"},
                         {1004, 384, "scene_island_beach_5"}}));
    for (auto [x, y] : std::vector<std::pair<double, double>>{
             {253, 520}, {253, 520}, {437, 453}, {495, 504}, {644, 444}, {644, 444}})
        p.run({Playthrough::at("tap", x, y), "wait 350"});
    EXPECT_EQ(p.steps()["islandBeach5StoneHeadPuzzleSolved"], true);
    // The view runs to beach 3 for the wall, and back.
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_beach_3"; }, 3000));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_beach_5"; }, 6000));
    p.wait(800);
    p.expectRowsUpTo(180);
    EXPECT_FALSE(p.holds("clue_island_beach_5_stone_head_board"));
}

// From the fort by the landing to beach 3 with the wall's card: the stone
// wall, its gold object and the temple wall's first tablet.
void playRows191To193(Playthrough& p) {
    p.askHint(191);
    ASSERT_TRUE(p.travel("islandBeach1"));
    ASSERT_TRUE(p.route({{1004, 384, "scene_island_beach_2"},
                         {1004, 384, "scene_island_beach_3"},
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
    p.expectRowsUpTo(191);
    EXPECT_FALSE(p.holds("clue_island_beach_3_stone_wall_gold_object"));
    p.run({"tapitem island_trail_2_altar_gold_object_5", "wait 300", "tapitem clue_island_temple_room_top_wall_tablet_1",
           "wait 300"});
    p.expectRowsUpTo(193);
    EXPECT_TRUE(p.holds("clue_island_temple_room_top_wall_tablet_1"));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_island_beach_3"));
}

// From the village by the landing: the hut's clock and what it gives, the six
// gold objects on trail 2's altar and its crystal, and the waterfall's lens
// on the sun altar.
void playRows203To213(Playthrough& p) {
    p.askHint(203);
    ASSERT_TRUE(p.travel("islandBeach1"));
    // ---------------------------------------------------------------- rows 203 to 205: the clock
    ASSERT_TRUE(p.route({{1004, 384, "scene_island_beach_2"},
                         {1004, 384, "scene_island_beach_3"},
                         {728, 300, "scene_island_beach_3_hut"},
                         {684, 215, "scene_island_beach_3_hut_clock_puzzle"}}));
    turnClockHand(p, 90, -30);  // the minute hand to ten past
    turnClockHand(p, 30, -30);  // the hour hand to twelve
    EXPECT_EQ(p.steps()["islandBeach3HutClockPuzzleSolved"], true);
    p.wait(5800);
    p.expectRowsUpTo(203);
    EXPECT_FALSE(p.holds("clue_island_beach_3_hut_clock_metal_object"));
    p.run({"tapitem triangle_shaped_key", "wait 300", "tapitem island_trail_2_altar_gold_object_6", "wait 300"});
    p.expectRowsUpTo(205);
    EXPECT_TRUE(p.holds("triangle_shaped_key"));
    EXPECT_TRUE(p.holds("island_trail_2_altar_gold_object_6"));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_island_beach_3_hut"));

    // ---------------------------------------------------------------- rows 206 to 212: the altar and the crystal
    ASSERT_TRUE(p.travel("islandTrail3"));
    ASSERT_TRUE(p.route({{20, 420, "scene_island_temple_outside"},
                         {20, 420, "scene_island_trail_2"},
                         {442, 331, "scene_island_trail_2_altar_puzzle"}}));
    for (int n = 1; n <= 6; ++n) {
        p.run({"select island_trail_2_altar_gold_object_" + std::to_string(n), "tap 512 384", "wait 100"});
        EXPECT_FALSE(p.holds("island_trail_2_altar_gold_object_" + std::to_string(n))) << n;
        if (n < 6) p.expectRowsUpTo(205 + n);
    }
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_trail_2"; }, 4000));
    p.wait(2800);  // the altar rises and its door sinks
    p.expectRowsUpTo(211);
    p.run({"tapitem large_crystal", "wait 300"});
    p.expectRowsUpTo(212);
    p.closeSatchel();

    // ---------------------------------------------------------------- row 213: the lens, stages 1 and 2
    ASSERT_TRUE(p.route({{1004, 384, "scene_island_temple_outside"},
                         {1004, 384, "scene_island_trail_3"},
                         {1004, 420, "scene_island_trail_4"},
                         {850, 180, "scene_island_sun_altar"}}));
    p.run({"select large_glass_lens", "tap 512 243"});
    // The beam's run: to the crossroads, where it strikes the obelisk, and back.
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_trail_3"; }, 7000));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_sun_altar"; }, 4000));
    p.wait(800);
    p.expectRowsUpTo(213);
    EXPECT_FALSE(p.holds("large_glass_lens"));
    EXPECT_TRUE(p.holds("large_crystal"));
}

// From the waterfall by the crossroads: the obelisk's panels and the beam's
// full run, its wall's photo, the upper room's wall puzzle, the rope down,
// and the crystal and the photo of the lower room's pedestal; then up and
// out of the temple.
void playRows225To231(Playthrough& p) {
    p.askHint(225);
    ASSERT_TRUE(p.travel("islandTrail3"));
    // ---------------------------------------------------------------- rows 225 to 227: the panels, stages 3 to 5, the photo
    ASSERT_TRUE(p.route({{636, 300, "scene_island_obelisk"}, {227, 347, "scene_island_obelisk_left_puzzle"}}));
    setPanel(p, {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_obelisk"; }, 2000));
    p.wait(1500);
    p.expectRowsUpTo(225);
    EXPECT_FALSE(p.holds("clue_island_obelisk_left_tablet"));
    ASSERT_TRUE(p.go(802, 347, "scene_island_obelisk_right_puzzle"));
    setPanel(p, {0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_obelisk"; }, 2000));
    // The full rise and the beam: on to the temple front, the upper room and back.
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_temple_outside"; }, 12000));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_temple_room_top"; }, 5000));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_obelisk"; }, 5000));
    p.wait(800);
    p.expectRowsUpTo(226);
    EXPECT_FALSE(p.holds("clue_island_obelisk_right_tablet"));
    for (const char* f : {"islandTrail3LightBeamLeftShown", "islandTempleOutsideLightBeamShown",
                          "islandTempleRoomTopLightBeamShown"})
        EXPECT_EQ(p.steps()[f], true) << f;
    photographClue(p, 512, 460, "scene_island_obelisk_wall_clue", "scene_island_obelisk");
    if (testing::Test::HasFatalFailure()) return;
    p.expectRowsUpTo(227);
    EXPECT_TRUE(photoKept(p, "island_obelisk_wall"));

    // ---------------------------------------------------------------- row 228: the wall puzzle and stage 6
    ASSERT_TRUE(p.route({{512, bottomStrip(), "scene_island_trail_3"},
                         {20, 420, "scene_island_temple_outside"},
                         {512, 360, "scene_island_temple_room_top"},
                         {512, 260, "scene_island_temple_room_top_wall_puzzle"}}));
    for (auto [tile, times] : std::vector<std::pair<int, int>>{{2, 2}, {5, 3}, {7, 1}, {8, 3}, {10, 1}, {11, 2}})
        for (int i = 0; i < times; ++i)
            p.run({Playthrough::at("tap", 329 + 122 * ((tile - 1) % 4), 262 + 122 * ((tile - 1) / 4)), "wait 350"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_island_temple_room_top"; }, 2000));
    p.wait(600 + 2000 + 300 + 2000 + 1200 + 600);
    p.expectRowsUpTo(228);
    EXPECT_EQ(p.steps()["islandTempleRoomTopLightRefractionShown"], true);  // the beam bends into the crystal
    EXPECT_FALSE(p.holds("clue_island_temple_room_top_wall_tablet_both"));

    // ---------------------------------------------------------------- rows 229 to 231: the rope, the crystal, the photo
    p.run({"select rope", "tap 330 560", "wait 400"});
    p.expectRowsUpTo(229);
    EXPECT_FALSE(p.holds("rope"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(560, 560, "scene_island_temple_room_bottom", 1200));
    p.run({"select large_crystal", "tap 512 540", "wait 3000"});
    p.expectRowsUpTo(230);
    EXPECT_FALSE(p.holds("large_crystal"));
    EXPECT_EQ(p.steps()["islandTempleRoomBottomPedestalMoved"], true);
    p.closeSatchel();
    photographClue(p, 512, 540, "scene_island_temple_room_bottom_pedestal_clue", "scene_island_temple_room_bottom");
    if (testing::Test::HasFatalFailure()) return;
    p.expectRowsUpTo(231);
    EXPECT_TRUE(photoKept(p, "island_temple_room_bottom_pedestal"));
    // Up by the band along the top, at its middle, and out of the upper room
    // by the way along its foot.
    ASSERT_TRUE(p.route({{512, topStrip(), "scene_island_temple_room_top"},
                         {512, bottomStrip(), "scene_island_temple_outside"}}));
}

}  // namespace playthrough

TEST_F(Playthrough, TheIslandRowByRow) {
    // Seeded as the jungle, the wreck and the fort leave it after row 122, in
    // the jungle's hole with the paddle: the places on the way marked, their
    // tips closed, and what those rows leave in the satchel.
    writeFile(docs() / "table_settings.json", R"({"checkDeviceLanguage": false, "language": "english"})");
    json map = json::object();
    for (const char* key : {"trail1", "trail2", "trail3", "trail4", "trail5", "trail6", "trail7", "trail8", "trail9",
                            "trail10", "treehouse1", "cave1", "cave2", "shipTrail1", "outsideShip1", "shipTrail2",
                            "fortOutside", "fortCourtyard1"})
        map[key] = true;
    writeFile(docs() / "table_map.json", map.dump());
    writeFile(docs() / "table_steps.json",
              R"({"trail1FastTravelClosed": true, "trail7FastTravelClosed": true, "shipTrail2FastTravelClosed": true,
                  "fortCourtyard1FastTravelClosed": true})");
    continueAfterRows({.rows = rowRange(1, 122),
                       .given = {"crowbar", "flint", "crank_handle", "clue_fort_top_3_wall_board_1", "blue_gemstone",
                                 "fort_tower_cabinet_2_object_1", "paddle"}},
                      "scene_hole_1");
    if (HasFatalFailure()) return;

    playRows123To136(*this);
    if (HasFatalFailure()) return;
    expectAtRest(*this);
    // Each other area's rows are resumed from at its nearest hub.
    // The fort: the gemstones, the board and the crank handle used, the dynamite found.
    continueAfterRows({.rows = rowRange(137, 151),
                       .given = {"dynamite"},
                       .used = {"green_gemstone", "blue_gemstone", "clue_fort_top_3_wall_board_both", "crank_handle"}},
                      "scene_fort_hall");
    if (HasFatalFailure()) return;
    playRows152To157(*this);
    if (HasFatalFailure()) return;
    expectAtRest(*this);
    // The village gate's brass object.
    continueAfterRows({.rows = rowRange(158, 159), .given = {"fort_tower_cabinet_2_object_3"}}, "scene_village_courtyard");
    if (HasFatalFailure()) return;
    playRows160To162(*this);
    if (HasFatalFailure()) return;
    expectAtRest(*this);

    // The canoe takes the player back across, the way it came.
    ASSERT_TRUE(route({{20, 384, "scene_island_beach_1"}}));
    ASSERT_TRUE(go(330, 560, "scene_beach", 4200));

    // The fort's tower takes the four brass objects and gives the heads' board.
    continueAfterRows({.rows = rowRange(163, 179),
                       .given = {"clue_island_beach_5_stone_head_board"},
                       .used = {"fort_tower_cabinet_2_object_1", "fort_tower_cabinet_2_object_2",
                                "fort_tower_cabinet_2_object_3", "fort_tower_cabinet_2_object_4"}},
                      "scene_fort_courtyard_1");
    if (HasFatalFailure()) return;
    playRows180To180(*this);
    if (HasFatalFailure()) return;
    expectAtRest(*this);
    // The village's hut 1 takes the wood piece and gives gold object 4; the
    // fort's crank room gives the wall's card and its courtyard room the bomb.
    continueAfterRows({.rows = rowRange(181, 190),
                       .given = {"island_trail_2_altar_gold_object_4", "clue_island_beach_3_stone_wall_gold_object",
                                 "bomb_2"},
                       .used = {"curved_wood_piece"}},
                      "scene_fort_courtyard_1");
    if (HasFatalFailure()) return;
    playRows191To193(*this);
    if (HasFatalFailure()) return;
    expectAtRest(*this);
    // The waterfall and its caves, the village's hut 2.
    continueAfterRows({.rows = rowRange(194, 202),
                       .given = {"large_glass_lens", "clue_island_beach_3_hut_clock_metal_object",
                                 "clue_waterfall_cave_2_machine_brass_object"},
                       .used = {"bomb_2"},
                       .photosTaken = {"waterfall_cave_1_wall"}},
                      "scene_village_courtyard");
    if (HasFatalFailure()) return;
    playRows203To213(*this);
    if (HasFatalFailure()) return;
    expectAtRest(*this);
    // The fort's lookout, hall and machine room, and the waterfall's cave 2,
    // whose tablet joins the first.
    continueAfterRows({.rows = rowRange(214, 224),
                       .given = {"clue_island_obelisk_right_tablet", "rope", "item_village_hut_2_stone_wall_disc_1",
                                 "clue_island_temple_room_top_wall_tablet_both"},
                       .used = {"triangle_shaped_key", "clue_island_temple_room_top_wall_tablet_1",
                                "clue_waterfall_cave_2_machine_brass_object"},
                       .photosUsed = {"waterfall_cave_1_wall"}},
                      "scene_waterfall_cave_1");
    if (HasFatalFailure()) return;
    playRows225To231(*this);
    if (HasFatalFailure()) return;
    expectAtRest(*this);

    // Every row up to 231 is done in order, and the hint leads on to the village.
    expectRowsUpTo(231);
    askHint(232);
    // The island's places are marked on the map.
    auto marks = saved("table_map.json");
    for (const char* key : {"beach", "islandBeach1", "islandBeach2", "islandBeach3", "islandBeach3Hut", "islandBeach4",
                            "islandBeach4Target", "islandBeach5", "islandTrail1", "islandTrail2", "islandTrail3",
                            "islandTrail4", "islandTempleOutside", "islandTempleRoomTop", "islandTempleRoomBottom",
                            "islandObelisk", "islandSunAltar"})
        EXPECT_EQ(marks.value(key, false), true) << key;
    // All the island gave is used; the tools stay, and the disc is the village's.
    EXPECT_EQ(items(), json::array({"crowbar", "flint", "item_village_hut_2_stone_wall_disc_1"}));
    EXPECT_EQ(saved("table_slideshow.json"), json::array({"island_obelisk_wall", "island_temple_room_bottom_pedestal"}));
    expectScene("scene_island_temple_outside");
}
