// The play-through: the game played from a new game as a player would, through
// every area built so far, checking flags, the satchel, map marks and the save
// files on disk. Each area adds its steps here; it proves the game can be
// finished.
//
// It starts at the launch splash, takes Start on the menu and Continue on the
// story letter, walks the jungle in walkthrough order by the paths alone, and
// then comes back from the wreck (a quit and Continue, with the items the
// wreck and the fort would have given seeded into the save) for the jungle
// steps that need those items.
#include "playthrough_fixture.h"

using namespace playthrough;
using nlohmann::json;
using testing_support::inScene;
using testing_support::shown;
using testing_support::writeFile;

TEST_F(Playthrough, FromTheBeachOn) {
    // ================================================================ a new game
    start();
    ASSERT_EQ(scene(), "scene_launch");
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_main_menu"; }, 5000));
    // A fresh save: Start rises once the menu's intro has played; no Continue.
    ASSERT_TRUE(waitUntil([&] { return shown("btnStart"); }, 15000)) << "no Start on the menu";
    EXPECT_FALSE(shown("btnContinue"));
    tapCentre(*inScene("btnStart"));
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_story_intro"; }, 2000));
    ASSERT_TRUE(waitUntil([&] { return shown("btnContinueStory"); }, 10000)) << "no Continue on the letter";
    tapCentre(*inScene("btnContinueStory"));
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_beach_1"; }, 6000));
    wait(1000);
    EXPECT_FALSE(state()["hudShown"].get<bool>());
    EXPECT_EQ(saved("table_settings.json")["currentScene"], "scene_beach_1");

    // The path into the jungle.
    run({"tap 460 448", "wait 1800"});
    expectScene("scene_trail_1");
    EXPECT_TRUE(state()["hudShown"].get<bool>());
    EXPECT_EQ(saved("table_map.json")["trail1"], true);
    // The fast-travel tip, closed with Okay.
    run({"tap 512 528", "wait 300"});
    EXPECT_EQ(steps()["trail1FastTravelClosed"], true);
    // The vines hold until the hatchet comes.
    run({"tap 838 215"});
    EXPECT_EQ(state()["banner"], "Thick vines block the pathway");
    EXPECT_NE(wh::hints.findNext().text.find("2"), std::string::npos);
    askHint(1);  // the chest at trail 2

    // ================================================================ rows 1 to 3: chest 1, the hatchet, the vines
    ASSERT_TRUE(go(70, 400, "scene_trail_2"));
    ASSERT_TRUE(go(303, 521, "scene_chest_1_puzzle"));
    {
        int swaps = solveSwapGrid("puzzleChest1Tiles", gridHomes(4, 4, 362, 227, 100));
        EXPECT_EQ(swaps, 15);
        ASSERT_TRUE(waitUntil([&] { return scene() == "scene_trail_2"; }, 3000));
        wait(1200);  // the lid opens 600 ms after the arrival
    }
    EXPECT_EQ(steps()["chest1PuzzleCompleted"], true);
    expectRowsUpTo(1);
    ASSERT_TRUE(go(303, 521, "scene_inside_chest_1"));
    run({"tapitem hatchet", "wait 300"});
    EXPECT_TRUE(holds("hatchet"));
    expectRowsUpTo(2);
    ASSERT_TRUE(back("scene_trail_2"));
    askHint(3);  // the vines at trail 1
    ASSERT_TRUE(go(1004, 384, "scene_trail_1"));
    run({"select hatchet", "tap 838 215", "wait 500"});
    EXPECT_EQ(state()["banner"], "The hatchet works! The vines fall away");
    EXPECT_FALSE(holds("hatchet"));
    expectRowsUpTo(3);

    // ================================================================ rows 4 to 6: crowbar, firewood, the carved tree
    askHint(4);  // the treehouse
    ASSERT_TRUE(route({{862, 400, "scene_trail_4"}, {511, 293, "scene_trail_5"}, {190, 200, "scene_treehouse_1"}}));
    run({"tapitem crowbar", "wait 300"});
    expectRowsUpTo(4);
    ASSERT_TRUE(route({{860, 650, "scene_trail_5"}, {396, 184, "scene_trail_7"}}));
    // The hub's fast-travel tip covers the middle of the screen until Okay.
    run({"tap 512 528", "wait 300"});
    EXPECT_EQ(steps()["trail7FastTravelClosed"], true);
    ASSERT_TRUE(route({{190, 420, "scene_trail_8"}, {20, 520, "scene_trail_9"}}));
    run({"tap 780 640", "wait 300"});
    expectRowsUpTo(5);
    ASSERT_TRUE(route({{1004, 384, "scene_trail_8"}, {1004, 384, "scene_trail_10"}, {258, 174, "scene_trail_10_tree_clue"}}));
    // The photo is taken at once; at 8000 ms the satchel opens by itself.
    wait(8500);
    expectRowsUpTo(6);
    EXPECT_EQ(saved("table_slideshow.json"), json::array({"trail_10_tree"}));
    EXPECT_TRUE(satchelOpen());
    ASSERT_TRUE(back("scene_trail_10"));

    // ================================================================ the album and the map
    // The camera button in the open bar shows the photo just taken.
    if (!satchelOpen()) tapSatchel();
    tapCentre(*wh::hud.btnHUDCamera);
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_camera_slideshow"; }, 1500));
    wait(500);
    EXPECT_EQ(state()["album"]["counter"], "1 / 1");
    tapCentre(*inScene("albumClose"));
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_trail_10"; }, 1500));
    wait(600);
    // The map, and fast travel back to the first fork.
    tapCentre(*wh::hud.btnMap);
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_map"; }, 1500));
    wait(800);
    {
        json m = state()["map"];
        double s = m["scale"], gx = m["groupX"], gy = m["groupY"];
        wh::Point c = wh::tileCentre(236);  // trail 1
        run({at("tap", gx + c.x * s, gy + c.y * s)});
    }
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_trail_1"; }, 2000));
    wait(1300);
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelIsland));

    // ================================================================ rows 7 to 11: the well, chest 2
    askHint(7);  // the well
    ASSERT_TRUE(route({{405, 330, "scene_trail_3"}, {763, 468, "scene_trail_3_puzzle"}}));
    {
        // Each tap turns a gear a quarter; the board takes none while one turns.
        const std::vector<std::pair<Point2, int>> gears = {
            {{511, 217}, 3}, {{431, 217}, 1}, {{351, 377}, 3}, {{671, 377}, 3}, {{671, 297}, 1},
            {{351, 457}, 2}, {{511, 537}, 2}, {{511, 457}, 2},
        };
        for (auto& [p, n] : gears)
            for (int i = 0; i < n; ++i) run({at("tap", p.x, p.y), "wait 350"});
        EXPECT_EQ(steps()["trail3PuzzleCompleted"], true);
        ASSERT_TRUE(waitUntil([&] { return scene() == "scene_trail_3"; }, 4000));
        wait(1700);  // the panel opens 800 ms after the arrival
    }
    expectRowsUpTo(7);
    // The coin puzzle used up the tree's photo.
    EXPECT_EQ(saved("table_slideshow.json"), json::array());
    run({"tapitem brass_key", "wait 300"});
    expectRowsUpTo(8);
    ASSERT_TRUE(route({{512, 740, "scene_trail_1"}, {70, 400, "scene_trail_2"}}));
    run({"select brass_key", "tap 564 390", "wait 600"});
    expectRowsUpTo(9);
    EXPECT_FALSE(holds("brass_key"));
    ASSERT_TRUE(go(564, 390, "scene_inside_chest_2"));
    run({"tapitem flint", "wait 300"});
    expectRowsUpTo(10);
    run({"tapitem clue_brass_tablet", "wait 300"});
    expectRowsUpTo(11);
    ASSERT_TRUE(back("scene_trail_2"));

    // ================================================================ rows 12 to 14: the trap door, the crate
    askHint(12);  // trail 10
    ASSERT_TRUE(route({{1004, 384, "scene_trail_1"},
                       {862, 400, "scene_trail_4"},
                       {511, 293, "scene_trail_5"},
                       {396, 184, "scene_trail_7"},
                       {190, 420, "scene_trail_8"},
                       {1004, 384, "scene_trail_10"},
                       {422, 438, "scene_trap_door_puzzle"}}));
    // The brass tablet's heights: the top notch, the fourth, the second, the third.
    dragHandle(230, 260);
    dragHandle(418, 420);
    dragHandle(606, 300);
    dragHandle(795, 380);
    EXPECT_EQ(saved("table_settings.json")["puzzleTrapFloorHandles"], json({253, 429, 312, 370}));
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_trail_10"; }, 3000));
    wait(2000);  // the door opens
    expectRowsUpTo(12);
    EXPECT_EQ(steps()["trail10TrapDoorOpen"], true);
    EXPECT_FALSE(holds("clue_brass_tablet"));
    ASSERT_TRUE(go(540, 580, "scene_hole_1"));
    run({"select crowbar", "tap 230 420", "wait 600"});
    expectRowsUpTo(13);
    EXPECT_TRUE(holds("crowbar"));  // a tool: it stays
    ASSERT_TRUE(go(230, 420, "scene_inside_crate_1"));
    run({"tapitem amulet", "wait 300"});
    expectRowsUpTo(14);
    ASSERT_TRUE(back("scene_hole_1"));

    // ================================================================ rows 15 to 18: cave 1
    ASSERT_TRUE(route({{900, 384, "scene_trail_10"},
                       {20, 384, "scene_trail_8"},
                       {512, 740, "scene_trail_7"},
                       {512, 700, "scene_trail_5"},
                       {850, 339, "scene_cave_1"}}));
    run({"select log", "tap 481 430", "wait 300"});
    expectRowsUpTo(15);
    run({"select flint", "tap 481 430", "wait 1100"});
    expectRowsUpTo(16);
    EXPECT_TRUE(holds("flint"));  // a tool: it stays
    run({"tapitem bomb", "wait 300"});
    expectRowsUpTo(17);
    ASSERT_TRUE(go(481, 178, "scene_cave_1_wall_clue"));
    wait(8000);  // the camera takes the photo and gives the taps back
    expectRowsUpTo(18);
    EXPECT_EQ(saved("table_slideshow.json"), json::array({"cave_1_carvings"}));
    ASSERT_TRUE(back("scene_cave_1"));

    // ================================================================ rows 19 to 22: the mountain door, cave 2
    askHint(19);  // trail 4
    ASSERT_TRUE(route({{512, 740, "scene_trail_5"}, {512, 740, "scene_trail_4"}, {638, 377, "scene_mountain_door_1"}}));
    run({"select amulet", "tap 760 376", "wait 3500"});
    expectRowsUpTo(19);
    // The four stones of the carvings: 4, 5, 11 and 14.
    run({"tap 562 226", "wait 300", "tap 262 326", "wait 300", "tap 462 426", "wait 300", "tap 362 526"});
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_trail_4"; }, 4000));
    wait(1500);  // the door opens here
    expectRowsUpTo(20);
    EXPECT_EQ(saved("table_slideshow.json"), json::array());
    ASSERT_TRUE(go(638, 377, "scene_cave_2"));
    run({"tapitem clue_stone_tablet", "wait 300"});
    expectRowsUpTo(21);
    run({"tapitem barrel", "wait 300"});
    expectRowsUpTo(22);

    // ================================================================ rows 23 to 26: the discs, the ring, the boulder
    askHint(23);  // trail 8
    ASSERT_TRUE(route({{20, 384, "scene_trail_4"},
                       {511, 293, "scene_trail_5"},
                       {396, 184, "scene_trail_7"},
                       {190, 420, "scene_trail_8"},
                       {508, 368, "scene_trail_8_puzzle"}}));
    run({"tap 502 246", "wait 600", "tap 502 246", "wait 600", "tap 728 386", "wait 600", "tap 278 386", "wait 600"});
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_trail_8"; }, 4000));
    wait(800);
    expectRowsUpTo(23);
    EXPECT_FALSE(holds("clue_stone_tablet"));
    run({"tapitem gold_ring_1", "wait 300"});
    expectRowsUpTo(24);
    ASSERT_TRUE(go(512, 740, "scene_trail_7"));
    run({"select bomb", "tap 720 170", "wait 300"});
    expectRowsUpTo(25);
    run({"select flint", "tap 720 170", "wait 6200"});
    expectRowsUpTo(26);
    // The jungle's first part is done: the next step is at the wreck.
    askHint(27);
    ASSERT_TRUE(go(720, 450, "scene_ship_trail_1"));
    ASSERT_TRUE(go(680, 400, "scene_outside_ship_1"));
    EXPECT_EQ(items(), json::array({"crowbar", "flint", "barrel", "gold_ring_1"}));

    // ================================================================ back from the wreck and the fort
    // The player leaves the wreck for ship trail 1 and quits. The wreck and
    // the fort would have given the face carving, the stone glyph card, the
    // medallion, the bucket and the photo of the fort's left hall wall.
    ASSERT_TRUE(go(630, 655, "scene_ship_trail_1"));  // the path back from the shore
    ASSERT_EQ(saved("table_settings.json")["currentScene"], "scene_ship_trail_1");
    quitAndContinue([&] {
        json inventory = items();
        for (const char* item : {"face_carving", "clue_stone_glyphs", "medallion", "bucket"}) inventory.push_back(item);
        writeFile(docs() / "table_items.json", inventory.dump());
        json photos = saved("table_slideshow.json");
        photos.push_back("fort_hall_room_left_wall");
        writeFile(docs() / "table_slideshow.json", photos.dump());
        json s = steps();
        for (const char* f : {"itemFaceCarvingTaken", "itemStoneGlyphsTaken", "itemMedallionTaken", "itemBucketTaken",
                              "fortHallRoomLeftWallClueFound"})
            s[f] = true;
        writeFile(docs() / "table_steps.json", s.dump());
    });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_ship_trail_1"; }, 2000));
    wait(1000);
    askHint(27);  // what the seeded flags leave undone: the barrel at the wreck

    // ---------------------------------------------------------------- rows 43 to 45: the totem of trail 4
    ASSERT_TRUE(route({{170, 286, "scene_trail_7"},
                       {512, 700, "scene_trail_5"},
                       {512, 740, "scene_trail_4"},
                       {174, 281, "scene_trail_4_totem"}}));
    run({"select face_carving", "tap 506 170", "wait 1600"});
    ASSERT_TRUE(go(506, 400, "scene_trail_4_totem_puzzle"));
    EXPECT_EQ(solveSwapGrid("trail4TotemPuzzle", gridHomes(4, 4, 362, 227, 100)), 15);
    wait(900);  // the board flies apart over the dial
    run({"tapitem brass_dial", "wait 300"});
    expectRowsDone({43, 44, 45}, 27);
    EXPECT_FALSE(holds("face_carving"));
    ASSERT_TRUE(back("scene_trail_4_totem"));
    ASSERT_TRUE(back("scene_trail_4"));

    // ---------------------------------------------------------------- rows 64 and 65: the totem of ship trail 1
    ASSERT_TRUE(route({{511, 293, "scene_trail_5"},
                       {396, 184, "scene_trail_7"},
                       {720, 450, "scene_ship_trail_1"},
                       {236, 296, "scene_ship_trail_1_totem"}}));
    // The glyph stones 7, 12, 20 and 23.
    run({"tap 413 284", "wait 200", "tap 413 384", "wait 200", "tap 713 484", "wait 200", "tap 513 584", "wait 2000"});
    run({"tapitem gold_key", "wait 300"});
    expectRowsDone({64, 65}, 27);
    EXPECT_FALSE(holds("clue_stone_glyphs"));
    ASSERT_TRUE(back("scene_ship_trail_1"));

    // ---------------------------------------------------------------- rows 69 to 72: the medallion of trail 9
    ASSERT_TRUE(route({{170, 286, "scene_trail_7"},
                       {190, 420, "scene_trail_8"},
                       {20, 520, "scene_trail_9"},
                       {398, 405, "scene_trail_9_puzzle"}}));
    run({"select medallion", "tap 518 380", "wait 1100"});
    EXPECT_EQ(steps()["trail9StonePuzzleDialPlaced"], true);
    turnMedallion(120);  // from 240 degrees upright
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_trail_9"; }, 3000));
    wait(2100);  // the mouth opens 1000 ms after the arrival
    ASSERT_TRUE(go(250, 420, "scene_trail_9_mouth"));
    run({"tapitem pewter_key", "wait 300", "tapitem ruby", "wait 300"});
    expectRowsDone({69, 70, 71, 72}, 27);
    ASSERT_TRUE(back("scene_trail_9"));

    // ---------------------------------------------------------------- rows 82 to 84: the bucket at the well
    ASSERT_TRUE(route({{1004, 384, "scene_trail_8"},
                       {512, 740, "scene_trail_7"},
                       {512, 700, "scene_trail_5"},
                       {512, 740, "scene_trail_4"},
                       {512, 740, "scene_trail_1"},
                       {405, 330, "scene_trail_3"}}));
    run({"select bucket", "tap 300 380", "wait 300"});
    EXPECT_EQ(steps()["bucketPlaced"], true);
    run({"tap 560 280", "wait 1700"});  // the crank: down and up full
    run({"tap 300 380", "wait 300"});
    expectRowsDone({82, 83, 84}, 27);
    EXPECT_TRUE(holds("bucket_water"));

    // ---------------------------------------------------------------- rows 85 to 88: the treehouse jar and pipes, the mill
    ASSERT_TRUE(route({{512, 740, "scene_trail_1"},
                       {862, 400, "scene_trail_4"},
                       {511, 293, "scene_trail_5"},
                       {190, 200, "scene_treehouse_1"}}));
    run({"select bucket_water", "tap 385 230", "wait 2000"});
    EXPECT_FALSE(holds("bucket_water"));
    ASSERT_TRUE(go(385, 370, "scene_treehouse_puzzle"));
    {
        // Pipe tiles turned a quarter per tap; a tile in its turn takes no tap.
        const std::vector<std::pair<Point2, int>> pipes = {
            {{431, 216}, 1}, {{351, 296}, 2}, {{431, 296}, 1}, {{511, 296}, 3}, {{671, 296}, 1},
            {{431, 376}, 2}, {{591, 376}, 2}, {{671, 376}, 1}, {{351, 456}, 3}, {{431, 456}, 1},
            {{511, 456}, 1}, {{591, 456}, 1}, {{671, 456}, 2}, {{591, 536}, 1},
        };
        for (auto& [p, n] : pipes)
            for (int i = 0; i < n; ++i) run({at("tap", p.x, p.y), "wait 350"});
        ASSERT_TRUE(waitUntil([&] { return scene() == "scene_treehouse_1"; }, 4000));
        wait(2000);  // the jar drains to the mill
    }
    expectRowsDone({85, 86}, 27);
    EXPECT_EQ(steps()["treehouseWaterDrained"], true);
    ASSERT_TRUE(route({{860, 650, "scene_trail_5"}, {100, 560, "scene_trail_6"}}));
    run({"tap 620 430", "wait 6000"});  // the handle; the wheel turns the door open
    EXPECT_EQ(steps()["millDoorOpen"], true);
    ASSERT_TRUE(go(700, 480, "scene_trail_6_hidden_panel"));
    run({"tapitem clue_brass_plate", "wait 300"});
    expectRowsDone({87, 88}, 27);
    ASSERT_TRUE(back("scene_trail_6"));

    // ---------------------------------------------------------------- rows 115 to 117: the treehouse tree door
    ASSERT_TRUE(route({{1004, 384, "scene_trail_5"}, {190, 200, "scene_treehouse_1"}, {712, 289, "scene_treehouse_tree_puzzle"}}));
    EXPECT_EQ(solveSwapGrid("treehouseTree", gridHomes(3, 3, 382, 254, 130)), 7);
    wait(2200);  // the door steps back and slides up
    run({"tapitem blue_gemstone", "wait 300", "tapitem brass_shaped_key", "wait 300"});
    expectRowsDone({115, 116, 117}, 27);
    // The puzzle used up the fort's photo.
    EXPECT_EQ(saved("table_slideshow.json"), json::array());
    ASSERT_TRUE(back("scene_treehouse_1"));

    // ---------------------------------------------------------------- rows 120 to 122: the chest of the hole
    ASSERT_TRUE(route({{860, 650, "scene_trail_5"},
                       {396, 184, "scene_trail_7"},
                       {190, 420, "scene_trail_8"},
                       {1004, 384, "scene_trail_10"},
                       {540, 580, "scene_hole_1"},
                       {474, 393, "scene_hole_chest_lock"}}));
    run({"select brass_shaped_key", "tap 512 384"});
    // The key turns and the lock fades back to the hole, where the chest opens.
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_hole_1"; }, 3000));
    wait(1200);
    EXPECT_EQ(steps()["holeChestOpened"], true);
    ASSERT_TRUE(go(474, 393, "scene_hole_chest_inside"));
    run({"tapitem fort_tower_cabinet_2_object_1", "wait 300", "tapitem paddle", "wait 300"});
    expectRowsDone({120, 121, 122}, 27);
    ASSERT_TRUE(back("scene_hole_1"));

    // ================================================================ the end of the jungle
    ASSERT_TRUE(route({{900, 384, "scene_trail_10"},
                       {20, 384, "scene_trail_8"},
                       {512, 740, "scene_trail_7"},
                       {720, 450, "scene_ship_trail_1"}}));
    askHint(27);  // the barrel at the wreck, location 16
    EXPECT_EQ(row(27).flags[0], "outsideShip1BarrelPlaced");
    EXPECT_EQ(row(27).location, 16);

    // Every jungle row is done and saved.
    for (auto& r : wh::walkthroughRows()) {
        if (r.location <= kLastJungleLocation) {
            EXPECT_TRUE(rowDone(r.row)) << "jungle row " << r.row << " (" << r.flags[0] << ")";
        }
    }
    // What the jungle leaves in the satchel, in the order it was taken.
    EXPECT_EQ(items(), json::array({"crowbar", "flint", "barrel", "gold_ring_1", "brass_dial", "gold_key", "pewter_key",
                                    "ruby", "clue_brass_plate", "blue_gemstone", "fort_tower_cabinet_2_object_1",
                                    "paddle"}));
    EXPECT_EQ(saved("table_slideshow.json"), json::array());
    // Every jungle place visited is marked on the map.
    auto map = saved("table_map.json");
    for (const char* key : {"trail1", "trail2", "trail3", "trail4", "trail5", "trail6", "trail7", "trail8", "trail9",
                            "trail10", "treehouse1", "cave1", "cave2", "hole1", "shipTrail1"})
        EXPECT_EQ(map.value(key, false), true) << key;
    // The path from ship trail 1 reaches the wreck.
    ASSERT_TRUE(go(680, 400, "scene_outside_ship_1"));
    EXPECT_EQ(saved("table_settings.json")["currentScene"], "scene_outside_ship_1");
}
