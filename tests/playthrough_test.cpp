// The play-through of the jungle: from the opening beach, where the new
// game's letter leads, and the later trips back into the jungle with what the
// wreck and the fort give, played as a player would, checking flags, the
// satchel, map marks and the save files on disk. Each stretch of walkthrough
// rows is a function of its own, so that the whole game can chain them with
// the other areas'.
#include "playthrough_rows.h"

using nlohmann::json;
using testing_support::inScene;
using testing_support::shown;
using testing_support::writeFile;

namespace playthrough {

// Rows 1 to 26, from the opening beach: chest 1 and the vines, the crowbar,
// the firewood and the carved tree's photo, the well and chest 2, the trap
// door and the crate, cave 1, the mountain door and cave 2, the discs of
// trail 8 and the boulder. Ends on trail 7, its path to the wreck cleared.
void playRows1To26(Playthrough& p) {
    p.expectScene("scene_beach_1");
    EXPECT_FALSE(p.state()["hudShown"].get<bool>());
    EXPECT_EQ(p.saved("table_settings.json")["currentScene"], "scene_beach_1");

    // The path into the jungle.
    p.run({"tap 460 448", "wait 1800"});
    p.expectScene("scene_trail_1");
    EXPECT_TRUE(p.state()["hudShown"].get<bool>());
    EXPECT_EQ(p.saved("table_map.json")["trail1"], true);
    // The fast-travel tip, closed with Okay.
    p.closeTip();
    EXPECT_EQ(p.steps()["trail1FastTravelClosed"], true);
    // The vines hold until the hatchet comes.
    p.run({"tap 838 215"});
    EXPECT_EQ(p.state()["banner"], "Thick vines block the pathway");
    EXPECT_NE(wh::hints.findNext().text.find("2"), std::string::npos);
    p.askHint(1);  // the chest at trail 2

    // ---------------------------------------------------------------- rows 1 to 3: chest 1, the hatchet, the vines
    ASSERT_TRUE(p.go(70, 400, "scene_trail_2"));
    ASSERT_TRUE(p.go(303, 521, "scene_chest_1_puzzle"));
    {
        int swaps = p.solveSwapGrid("puzzleChest1Tiles", gridHomes(4, 4, 362, 227, 100));
        EXPECT_EQ(swaps, 15);
        ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_trail_2"; }, 3000));
        p.wait(1200);  // the lid opens 600 ms after the arrival
    }
    EXPECT_EQ(p.steps()["chest1PuzzleCompleted"], true);
    p.expectRowsUpTo(1);
    ASSERT_TRUE(p.go(303, 521, "scene_inside_chest_1"));
    p.run({"tapitem hatchet", "wait 300"});
    EXPECT_TRUE(p.holds("hatchet"));
    p.expectRowsUpTo(2);
    ASSERT_TRUE(p.back("scene_trail_2"));
    p.askHint(3);  // the vines at trail 1
    ASSERT_TRUE(p.go(1004, 384, "scene_trail_1"));
    p.run({"select hatchet", "tap 838 215", "wait 500"});
    EXPECT_EQ(p.state()["banner"], "The hatchet works! The vines fall away");
    EXPECT_FALSE(p.holds("hatchet"));
    p.expectRowsUpTo(3);

    // ---------------------------------------------------------------- rows 4 to 6: crowbar, firewood, the carved tree
    p.askHint(4);  // the treehouse
    ASSERT_TRUE(p.route({{862, 400, "scene_trail_4"}, {511, 293, "scene_trail_5"}, {190, 200, "scene_treehouse_1"}}));
    p.run({"tapitem crowbar", "wait 300"});
    p.expectRowsUpTo(4);
    ASSERT_TRUE(p.goBy("ladder", "scene_trail_5"));
    ASSERT_TRUE(p.go(396, 184, "scene_trail_7"));
    // The hub's fast-travel tip covers the middle of the screen until Okay.
    p.closeTip();
    EXPECT_EQ(p.steps()["trail7FastTravelClosed"], true);
    ASSERT_TRUE(p.route({{190, 420, "scene_trail_8"}, {20, 520, "scene_trail_9"}}));
    p.tapSpot("firewood");
    p.expectRowsUpTo(5);
    ASSERT_TRUE(p.route({{1004, 384, "scene_trail_8"}, {1004, 384, "scene_trail_10"}, {258, 174, "scene_trail_10_tree_clue"}}));
    // The photo is taken at once; at 8000 ms the satchel opens by itself.
    p.wait(8500);
    p.expectRowsUpTo(6);
    EXPECT_EQ(p.saved("table_slideshow.json"), json::array({"trail_10_tree"}));
    EXPECT_TRUE(p.satchelOpen());
    ASSERT_TRUE(p.back("scene_trail_10"));

    // ---------------------------------------------------------------- the album and the map
    // The camera button in the open bar shows the photo just taken.
    if (!p.satchelOpen()) p.tapSatchel();
    p.tapCentre(*wh::hud.btnHUDCamera);
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_camera_slideshow"; }, 1500));
    p.wait(500);
    EXPECT_EQ(p.state()["album"]["counter"], "1 / 1");
    p.tapCentre(*inScene("albumClose"));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_trail_10"; }, 1500));
    p.wait(600);
    // The map, and fast travel back to the first fork.
    p.tapCentre(*wh::hud.btnMap);
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_map"; }, 1500));
    p.wait(800);
    {
        json m = p.state()["map"];
        double s = m["scale"], gx = m["groupX"], gy = m["groupY"];
        wh::Point c = wh::tileCentre(236);  // trail 1
        p.run({p.at("tap", gx + c.x * s, gy + c.y * s)});
    }
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_trail_1"; }, 2000));
    p.wait(1300);
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelIsland));

    // ---------------------------------------------------------------- rows 7 to 11: the well, chest 2
    p.askHint(7);  // the well
    ASSERT_TRUE(p.route({{405, 330, "scene_trail_3"}, {763, 468, "scene_trail_3_puzzle"}}));
    {
        // Each tap turns a gear a quarter; the board takes none while one turns.
        const std::vector<std::pair<Point2, int>> gears = {
            {{511, 217}, 3}, {{431, 217}, 1}, {{351, 377}, 3}, {{671, 377}, 3}, {{671, 297}, 1},
            {{351, 457}, 2}, {{511, 537}, 2}, {{511, 457}, 2},
        };
        for (auto& [spot, n] : gears)
            for (int i = 0; i < n; ++i) p.run({p.at("tap", spot.x, spot.y), "wait 350"});
        EXPECT_EQ(p.steps()["trail3PuzzleCompleted"], true);
        ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_trail_3"; }, 4000));
        p.wait(1700);  // the panel opens 800 ms after the arrival
    }
    p.expectRowsUpTo(7);
    // The coin puzzle used up the tree's photo.
    EXPECT_EQ(p.saved("table_slideshow.json"), json::array());
    p.run({"tapitem brass_key", "wait 300"});
    p.expectRowsUpTo(8);
    ASSERT_TRUE(p.route({{512, bottomStrip(), "scene_trail_1"}, {70, 400, "scene_trail_2"}}));
    p.run({"select brass_key", "tap 564 390", "wait 600"});
    p.expectRowsUpTo(9);
    EXPECT_FALSE(p.holds("brass_key"));
    ASSERT_TRUE(p.go(564, 390, "scene_inside_chest_2"));
    p.run({"tapitem flint", "wait 300"});
    p.expectRowsUpTo(10);
    p.run({"tapitem clue_brass_tablet", "wait 300"});
    p.expectRowsUpTo(11);
    ASSERT_TRUE(p.back("scene_trail_2"));

    // ---------------------------------------------------------------- rows 12 to 14: the trap door, the crate
    p.askHint(12);  // trail 10
    ASSERT_TRUE(p.route({{1004, 384, "scene_trail_1"},
                       {862, 400, "scene_trail_4"},
                       {511, 293, "scene_trail_5"},
                       {396, 184, "scene_trail_7"},
                       {190, 420, "scene_trail_8"},
                       {1004, 384, "scene_trail_10"},
                       {422, 438, "scene_trap_door_puzzle"}}));
    // The brass tablet's heights: the top notch, the fourth, the second, the third.
    p.dragHandle(230, 260);
    p.dragHandle(418, 420);
    p.dragHandle(606, 300);
    p.dragHandle(795, 380);
    EXPECT_EQ(p.saved("table_settings.json")["puzzleTrapFloorHandles"], json({253, 429, 312, 370}));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_trail_10"; }, 3000));
    p.wait(2000);  // the door opens
    p.expectRowsUpTo(12);
    EXPECT_EQ(p.steps()["trail10TrapDoorOpen"], true);
    EXPECT_FALSE(p.holds("clue_brass_tablet"));
    ASSERT_TRUE(p.go(540, 580, "scene_hole_1"));
    p.run({"select crowbar", "tap 230 420", "wait 600"});
    p.expectRowsUpTo(13);
    EXPECT_TRUE(p.holds("crowbar"));  // a tool: it stays
    ASSERT_TRUE(p.go(230, 420, "scene_inside_crate_1"));
    p.run({"tapitem amulet", "wait 300"});
    p.expectRowsUpTo(14);
    ASSERT_TRUE(p.back("scene_hole_1"));

    // ---------------------------------------------------------------- rows 15 to 18: cave 1
    ASSERT_TRUE(p.route({{900, 384, "scene_trail_10"},
                       {20, 384, "scene_trail_8"},
                       {512, bottomStrip(), "scene_trail_7"},
                       {512, bottomStrip(), "scene_trail_5"},
                       {850, 339, "scene_cave_1"}}));
    p.run({"select log", "tap 481 430", "wait 300"});
    p.expectRowsUpTo(15);
    p.run({"select flint", "tap 481 430", "wait 1100"});
    p.expectRowsUpTo(16);
    EXPECT_TRUE(p.holds("flint"));  // a tool: it stays
    p.run({"tapitem bomb", "wait 300"});
    p.expectRowsUpTo(17);
    ASSERT_TRUE(p.go(481, 178, "scene_cave_1_wall_clue"));
    p.wait(8000);  // the camera takes the photo and gives the taps back
    p.expectRowsUpTo(18);
    EXPECT_EQ(p.saved("table_slideshow.json"), json::array({"cave_1_carvings"}));
    ASSERT_TRUE(p.back("scene_cave_1"));

    // ---------------------------------------------------------------- rows 19 to 22: the mountain door, cave 2
    p.askHint(19);  // trail 4
    ASSERT_TRUE(p.route({{512, bottomStrip(), "scene_trail_5"},
                         {512, bottomStrip(), "scene_trail_4"},
                         {638, 377, "scene_mountain_door_1"}}));
    p.run({"select amulet", "tap 760 376", "wait 3500"});
    p.expectRowsUpTo(19);
    // The four stones of the carvings: 4, 5, 11 and 14.
    p.run({"tap 562 226", "wait 300", "tap 262 326", "wait 300", "tap 462 426", "wait 300", "tap 362 526"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_trail_4"; }, 4000));
    p.wait(1500);  // the door opens here
    p.expectRowsUpTo(20);
    EXPECT_EQ(p.saved("table_slideshow.json"), json::array());
    ASSERT_TRUE(p.go(638, 377, "scene_cave_2"));
    p.run({"tapitem clue_stone_tablet", "wait 300"});
    p.expectRowsUpTo(21);
    p.run({"tapitem barrel", "wait 300"});
    p.expectRowsUpTo(22);

    // ---------------------------------------------------------------- rows 23 to 26: the discs, the ring, the boulder
    p.askHint(23);  // trail 8
    ASSERT_TRUE(p.route({{20, 384, "scene_trail_4"},
                       {511, 293, "scene_trail_5"},
                       {396, 184, "scene_trail_7"},
                       {190, 420, "scene_trail_8"},
                       {508, 368, "scene_trail_8_puzzle"}}));
    p.run({"tap 502 246", "wait 600", "tap 502 246", "wait 600", "tap 728 386", "wait 600", "tap 278 386", "wait 600"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_trail_8"; }, 4000));
    p.wait(800);
    p.expectRowsUpTo(23);
    EXPECT_FALSE(p.holds("clue_stone_tablet"));
    p.run({"tapitem gold_ring_1", "wait 300"});
    p.expectRowsUpTo(24);
    ASSERT_TRUE(p.go(512, bottomStrip(), "scene_trail_7"));
    p.run({"select bomb", "tap 720 170", "wait 300"});
    p.expectRowsUpTo(25);
    p.run({"select flint", "tap 720 170", "wait 6200"});
    p.expectRowsUpTo(26);
    // The jungle's first part is done: the next step is at the wreck.
    p.askHint(27);
    EXPECT_EQ(p.items(), json::array({"crowbar", "flint", "barrel", "gold_ring_1"}));
}

// Rows 43 to 45, with the crew deck's face carving: the totem of trail 4, its
// tile puzzle and the brass dial.
void playRows43To45(Playthrough& p) {
    p.askHint(43);  // trail 4
    ASSERT_TRUE(p.travel("trail7"));
    ASSERT_TRUE(p.route({{512, bottomStrip(), "scene_trail_5"},
                         {512, bottomStrip(), "scene_trail_4"},
                         {174, 281, "scene_trail_4_totem"}}));
    p.run({"select face_carving", "tap 506 170", "wait 1600"});
    p.expectRowsUpTo(43);
    EXPECT_FALSE(p.holds("face_carving"));
    ASSERT_TRUE(p.go(506, 400, "scene_trail_4_totem_puzzle"));
    EXPECT_EQ(p.solveSwapGrid("trail4TotemPuzzle", gridHomes(4, 4, 362, 227, 100)), 15);
    p.expectRowsUpTo(44);
    p.wait(900);  // the board flies apart over the dial
    p.run({"tapitem brass_dial", "wait 300"});
    p.expectRowsUpTo(45);
    EXPECT_TRUE(p.holds("brass_dial"));
    ASSERT_TRUE(p.back("scene_trail_4_totem"));
    ASSERT_TRUE(p.back("scene_trail_4"));
}

// Rows 64 and 65, with the desk's glyph card: the totem of ship trail 1 and
// the gold key.
void playRows64To65(Playthrough& p) {
    p.askHint(64);  // ship trail 1
    ASSERT_TRUE(p.travel("trail7"));
    ASSERT_TRUE(p.route({{720, 450, "scene_ship_trail_1"}, {236, 296, "scene_ship_trail_1_totem"}}));
    // The glyph stones 7, 12, 20 and 23.
    p.run({"tap 413 284", "wait 200", "tap 413 384", "wait 200", "tap 713 484", "wait 200", "tap 513 584", "wait 2000"});
    p.expectRowsUpTo(64);
    EXPECT_FALSE(p.holds("clue_stone_glyphs"));
    p.run({"tapitem gold_key", "wait 300"});
    p.expectRowsUpTo(65);
    EXPECT_TRUE(p.holds("gold_key"));
    ASSERT_TRUE(p.back("scene_ship_trail_1"));
}

// Rows 69 to 72, with the captain's medallion: the stone dial of trail 9,
// and the pewter key and the ruby in its mouth.
void playRows69To72(Playthrough& p) {
    p.askHint(69);  // trail 9
    ASSERT_TRUE(p.travel("trail7"));
    ASSERT_TRUE(p.route({{190, 420, "scene_trail_8"}, {20, 520, "scene_trail_9"}, {398, 405, "scene_trail_9_puzzle"}}));
    p.run({"select medallion", "tap 518 380", "wait 1100"});
    p.expectRowsUpTo(69);
    EXPECT_FALSE(p.holds("medallion"));
    p.turnMedallion(120);  // from 240 degrees upright
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_trail_9"; }, 3000));
    p.wait(2100);  // the mouth opens 1000 ms after the arrival
    p.expectRowsUpTo(70);
    ASSERT_TRUE(p.go(250, 420, "scene_trail_9_mouth"));
    p.run({"tapitem pewter_key", "wait 300", "tapitem ruby", "wait 300"});
    p.expectRowsUpTo(72);
    EXPECT_TRUE(p.holds("pewter_key"));
    EXPECT_TRUE(p.holds("ruby"));
    ASSERT_TRUE(p.back("scene_trail_9"));
}

// Rows 82 to 88, with the fore deck's bucket: water from the well, the
// treehouse jar and its pipes, the mill and the brass plate behind its panel.
void playRows82To88(Playthrough& p) {
    p.askHint(82);  // the well
    ASSERT_TRUE(p.travel("trail1"));
    ASSERT_TRUE(p.go(405, 330, "scene_trail_3"));
    p.run({"select bucket", "tap 300 380", "wait 300"});
    p.expectRowsUpTo(82);
    p.run({"tap 560 280", "wait 1700"});  // the crank: down and up full
    p.expectRowsUpTo(83);
    p.run({"tap 300 380", "wait 300"});
    p.expectRowsUpTo(84);
    EXPECT_TRUE(p.holds("bucket_water"));
    EXPECT_FALSE(p.holds("bucket"));

    ASSERT_TRUE(p.route({{512, bottomStrip(), "scene_trail_1"},
                         {862, 400, "scene_trail_4"},
                         {511, 293, "scene_trail_5"},
                         {190, 200, "scene_treehouse_1"}}));
    p.run({"select bucket_water", "tap 385 230", "wait 2000"});
    p.expectRowsUpTo(85);
    EXPECT_FALSE(p.holds("bucket_water"));
    ASSERT_TRUE(p.go(385, 370, "scene_treehouse_puzzle"));
    {
        // Pipe tiles turned a quarter per tap; a tile in its turn takes no tap.
        const std::vector<std::pair<Point2, int>> pipes = {
            {{431, 216}, 1}, {{351, 296}, 2}, {{431, 296}, 1}, {{511, 296}, 3}, {{671, 296}, 1},
            {{431, 376}, 2}, {{591, 376}, 2}, {{671, 376}, 1}, {{351, 456}, 3}, {{431, 456}, 1},
            {{511, 456}, 1}, {{591, 456}, 1}, {{671, 456}, 2}, {{591, 536}, 1},
        };
        for (auto& [spot, n] : pipes)
            for (int i = 0; i < n; ++i) p.run({Playthrough::at("tap", spot.x, spot.y), "wait 350"});
        ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_treehouse_1"; }, 4000));
        p.wait(2000);  // the jar drains to the mill
    }
    p.expectRowsUpTo(86);
    EXPECT_EQ(p.steps()["treehouseWaterDrained"], true);
    ASSERT_TRUE(p.goBy("ladder", "scene_trail_5"));
    ASSERT_TRUE(p.go(100, 560, "scene_trail_6"));
    p.run({"tap 620 430", "wait 6000"});  // the handle; the wheel turns the door open
    p.expectRowsUpTo(87);
    ASSERT_TRUE(p.go(700, 480, "scene_trail_6_hidden_panel"));
    p.run({"tapitem clue_brass_plate", "wait 300"});
    p.expectRowsUpTo(88);
    EXPECT_TRUE(p.holds("clue_brass_plate"));
    ASSERT_TRUE(p.back("scene_trail_6"));
}

// Rows 115 to 117, with the photo of the fort's left hall wall: the tree
// door of the treehouse, the blue gemstone and the brass-shaped key.
void playRows115To117(Playthrough& p) {
    p.askHint(115);  // the treehouse
    ASSERT_TRUE(p.travel("trail7"));
    ASSERT_TRUE(p.route({{512, bottomStrip(), "scene_trail_5"},
                         {190, 200, "scene_treehouse_1"},
                         {712, 289, "scene_treehouse_tree_puzzle"}}));
    EXPECT_EQ(p.solveSwapGrid("treehouseTree", gridHomes(3, 3, 382, 254, 130)), 7);
    p.expectRowsUpTo(115);
    // The puzzle used up the fort's photo.
    for (auto& photo : p.saved("table_slideshow.json")) EXPECT_NE(photo, "fort_hall_room_left_wall");
    p.wait(2200);  // the door steps back and slides up
    p.run({"tapitem blue_gemstone", "wait 300", "tapitem brass_shaped_key", "wait 300"});
    p.expectRowsUpTo(117);
    EXPECT_TRUE(p.holds("blue_gemstone"));
    EXPECT_TRUE(p.holds("brass_shaped_key"));
    ASSERT_TRUE(p.back("scene_treehouse_1"));
}

// Rows 120 to 122, with the brass-shaped key: the chest of the hole, the
// fort's brass object and the paddle.
void playRows120To122(Playthrough& p) {
    p.askHint(120);  // the hole
    ASSERT_TRUE(p.travel("trail7"));
    ASSERT_TRUE(p.route({{190, 420, "scene_trail_8"},
                         {1004, 384, "scene_trail_10"},
                         {540, 580, "scene_hole_1"},
                         {474, 393, "scene_hole_chest_lock"}}));
    p.run({"select brass_shaped_key", "tap 512 384"});
    // The key turns and the lock fades back to the hole, where the chest opens.
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_hole_1"; }, 3000));
    p.wait(1200);
    p.expectRowsUpTo(120);
    EXPECT_EQ(p.steps()["holeChestOpened"], true);
    EXPECT_FALSE(p.holds("brass_shaped_key"));
    ASSERT_TRUE(p.go(474, 393, "scene_hole_chest_inside"));
    p.run({"tapitem fort_tower_cabinet_2_object_1", "wait 300", "tapitem paddle", "wait 300"});
    p.expectRowsUpTo(122);
    EXPECT_TRUE(p.holds("fort_tower_cabinet_2_object_1"));
    EXPECT_TRUE(p.holds("paddle"));
    ASSERT_TRUE(p.back("scene_hole_1"));
}

}  // namespace playthrough

using namespace playthrough;

// A new game through the jungle's first part; then, after a quit and
// Continue with what the wreck and the fort would have done seeded into the
// save, the jungle's stretches that need the fort's photo and key.
TEST_F(Playthrough, FromTheBeachOn) {
    newGame();
    if (HasFatalFailure()) return;
    playRows1To26(*this);
    if (HasFatalFailure()) return;
    expectStretchEnd();
    // Every jungle place of the first part is marked on the map.
    auto map = saved("table_map.json");
    for (const char* key : {"trail1", "trail2", "trail3", "trail4", "trail5", "trail7", "trail8", "trail9", "trail10",
                            "treehouse1", "cave1", "cave2", "hole1"})
        EXPECT_EQ(map.value(key, false), true) << key;

    // Rows 27 to 114 done elsewhere: the ship and its jungle trips, the fort,
    // its trails and ship trail 3. The satchel keeps the jungle's tools and
    // the last row's photo of the fort's left hall wall waits in the album.
    ASSERT_EQ(saved("table_settings.json")["currentScene"], "scene_trail_7");
    auto seedRows = [&](int from, int to) {
        json s = steps();
        for (int r = from; r <= to; ++r)
            for (auto& f : row(r).flags) s[f] = true;
        writeFile(docs() / "table_steps.json", s.dump());
    };
    quitAndContinue([&] {
        seedRows(27, 114);
        writeFile(docs() / "table_items.json", json::array({"crowbar", "flint"}).dump());
        writeFile(docs() / "table_slideshow.json", json::array({"fort_hall_room_left_wall"}).dump());
    });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_trail_7"; }, 2000));
    wait(1000);
    playRows115To117(*this);
    if (HasFatalFailure()) return;
    expectStretchEnd();
    // Rows 118 and 119, the fort tower's first cabinet, done meanwhile.
    quitAndContinue([&] { seedRows(118, 119); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_treehouse_1"; }, 2000));
    wait(1000);
    playRows120To122(*this);
    if (HasFatalFailure()) return;
    expectStretchEnd();

    // The jungle is done: the next step is the canoe on the beach.
    EXPECT_EQ(items(), json::array({"crowbar", "flint", "blue_gemstone", "fort_tower_cabinet_2_object_1", "paddle"}));
    EXPECT_EQ(saved("table_slideshow.json"), json::array());
    askHint(123);
}
