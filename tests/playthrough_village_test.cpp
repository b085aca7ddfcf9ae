// The play-through of the village, as a player would play it, in the runs of
// walkthrough rows played there: the gate's fern and brass object (158 and
// 159); the courtyard, hut 1 with its carving and cabinet, and the trail's
// wall clue (181 to 185); the ladder against hut 2 and its two clue cards
// (199 to 202); the stone head's rings, the second disc, hut 2's stone door
// and the grappling hook (232 to 237). What the other areas do in between is
// seeded by a quit and Continue.
#include "playthrough_rows.h"

#include <cmath>

using namespace playthrough;
using nlohmann::json;
using testing_support::writeFile;

namespace {

// A drag about (512, 384) on a circle of radius `r`, from the right of the
// centre clockwise by `degrees`, in steps of at most 10.
void turnAboutCentre(Playthrough& p, double r, double degrees) {
    std::vector<std::string> lines;
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(degrees) / 10)));
    for (int i = 0; i <= n; ++i) {
        double a = degrees * i / n * M_PI / 180;
        lines.push_back(Playthrough::at(i == 0 ? "down" : "move", 512 + r * std::cos(a), 384 + r * std::sin(a)));
        lines.push_back("wait 5");
    }
    double a = degrees * M_PI / 180;
    lines.push_back(Playthrough::at("up", 512 + r * std::cos(a), 384 + r * std::sin(a)));
    p.run(lines);
}

// Where a stretch leaves the player: a location scene with the overlay up.
void expectAtRest(Playthrough& p) {
    const wh::SceneInfo* info = wh::findSceneInfo(p.scene());
    ASSERT_NE(info, nullptr) << p.scene();
    EXPECT_EQ(info->kind, wh::SceneKind::Location) << p.scene();
    EXPECT_EQ(p.state()["hudShown"], true) << "no overlay in " << p.scene();
    EXPECT_EQ(p.state()["hint"], "");
}

// To the village gate by the island's beaches: straight on from beach 4, one
// beach back from beach 5, else by the map to the landing and along.
void walkToVillageGate(Playthrough& p) {
    p.closeSatchel();
    if (p.scene() == "scene_island_beach_5") {
        ASSERT_TRUE(p.go(75, 440, "scene_island_beach_4"));
    }
    if (p.scene() != "scene_island_beach_4") {
        ASSERT_TRUE(p.travel("islandBeach1"));
        ASSERT_TRUE(p.route({{1004, 384, "scene_island_beach_2"},
                             {860, 400, "scene_island_beach_3"},
                             {1004, 384, "scene_island_beach_4"}}));
    }
    ASSERT_TRUE(p.go(565, 260, "scene_village_gate"));
}

}  // namespace

namespace playthrough {

// Rows 158 and 159, after the wood piece by beach 4's target: the gate, shut
// until the fort's cannon has fired, only rattles; the fern drops brass
// object 3, which is taken. Back to beach 4.
void playRows158To159(Playthrough& p) {
    p.askHint(158);
    walkToVillageGate(p);
    if (::testing::Test::HasFatalFailure()) return;
    p.run({"tap 420 257", "wait 1200"});  // shut: it only rattles
    p.expectScene("scene_village_gate");
    p.run({"tap 740 450", "wait 800"});
    p.expectRowsUpTo(158);
    p.run({"tapitem fort_tower_cabinet_2_object_3", "wait 300"});
    p.expectRowsUpTo(159);
    EXPECT_TRUE(p.holds("fort_tower_cabinet_2_object_3"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(512, bottomStrip(), "scene_island_beach_4"));
    expectAtRest(p);
}

// Rows 181 to 185, once the gate has lifted: into the courtyard (its tip
// closed), hut 1's carving, the curved wood piece in its cabinet and the gold
// object behind it, and the carving on the trail's wall, which shows the
// wall's clue and takes its photo. Ends on the village trail.
void playRows181To185(Playthrough& p) {
    p.askHint(181);
    walkToVillageGate(p);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(p.go(422, 257, "scene_village_courtyard"));
    p.closeTip();  // the courtyard's tip
    EXPECT_EQ(p.steps()["villageCourtyardFastTravelClosed"], true);
    ASSERT_TRUE(p.go(131, 379, "scene_village_hut_1"));
    p.run({"tapitem metal_object_village_trail_wall", "wait 300"});
    p.expectRowsUpTo(181);
    EXPECT_TRUE(p.holds("metal_object_village_trail_wall"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(511, 223, "scene_village_hut_1_wall_cabinet"));
    p.run({"select curved_wood_piece", "tap 512 384", "wait 1200"});
    p.expectRowsUpTo(182);
    EXPECT_FALSE(p.holds("curved_wood_piece"));
    p.run({"tapitem island_trail_2_altar_gold_object_4", "wait 300"});
    p.expectRowsUpTo(183);
    EXPECT_TRUE(p.holds("island_trail_2_altar_gold_object_4"));
    ASSERT_TRUE(p.back("scene_village_hut_1"));
    ASSERT_TRUE(p.route({{1004, 384, "scene_village_courtyard"},
                         {1004, 384, "scene_village_trail"},
                         {670, 255, "scene_village_trail_wall_clue"}}));
    p.run({"select metal_object_village_trail_wall", "tap 512 300", "wait 1000"});
    p.expectRowsUpTo(185);
    EXPECT_FALSE(p.holds("metal_object_village_trail_wall"));
    ASSERT_TRUE(p.waitUntil([] { return !wh::core.cameraRunning(); }, 10000));
    EXPECT_EQ(p.saved("table_slideshow.json").back(), "village_trail_wall");
    ASSERT_TRUE(p.back("scene_village_trail"));
    expectAtRest(p);
}

// Rows 199 to 202, with the ladder from the waterfall's caves: back to the
// courtyard by the map, the ladder against hut 2 and up, the clock's clue
// card, the cabinet and the machine's clue card in it. Ends in hut 2.
void playRows199To202(Playthrough& p) {
    p.askHint(199);
    ASSERT_TRUE(p.travel("villageCourtyard"));
    p.run({"select ladder", "tap 474 400", "wait 300"});
    p.expectRowsUpTo(199);
    EXPECT_FALSE(p.holds("ladder"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(474, 208, "scene_village_hut_2"));
    p.run({"tapitem clue_island_beach_3_hut_clock_metal_object", "wait 300"});
    p.expectRowsUpTo(200);
    p.closeSatchel();
    p.run({"tap 300 330", "wait 600"});
    p.expectRowsUpTo(201);
    p.run({"tapitem clue_waterfall_cave_2_machine_brass_object", "wait 300"});
    p.expectRowsUpTo(202);
    for (const char* card :
         {"clue_island_beach_3_hut_clock_metal_object", "clue_waterfall_cave_2_machine_brass_object"})
        EXPECT_TRUE(p.holds(card)) << card;
    p.closeSatchel();
    expectAtRest(p);
}

// Rows 232 to 237, with disc 1 held and the pedestal's and the obelisk
// wall's photos taken: by the map to the courtyard and on to the trail, the
// stone head's three rings as the pedestal shows them, disc 2 (joined with
// disc 1), the joined disc on hut 2's stone door, the door turned as the
// obelisk's wall shows it, and the grappling hook behind it. Ends in hut 2.
void playRows232To237(Playthrough& p) {
    p.askHint(232);
    ASSERT_TRUE(p.travel("villageCourtyard"));
    ASSERT_TRUE(p.route({{1004, 384, "scene_village_trail"}, {276, 401, "scene_village_trail_stone_head_puzzle"}}));
    turnAboutCentre(p, 60, 90);    // inner
    p.wait(400);
    turnAboutCentre(p, 140, -45);  // middle, to 315
    p.wait(400);
    turnAboutCentre(p, 200, 225);  // outer
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_village_trail"; }, 3000));
    p.expectRowsUpTo(232);
    p.wait(1000);
    p.run({"tapitem item_village_hut_2_stone_wall_disc_both", "wait 300"});
    p.expectRowsUpTo(233);
    EXPECT_TRUE(p.holds("item_village_hut_2_stone_wall_disc_both"));
    EXPECT_FALSE(p.holds("item_village_hut_2_stone_wall_disc_1"));
    EXPECT_FALSE(p.holds("item_village_hut_2_stone_wall_disc_2"));
    p.wait(2000);
    ASSERT_TRUE(p.route({{300, bottomStrip(), "scene_village_courtyard"},
                         {474, 208, "scene_village_hut_2"},
                         {649, 392, "scene_village_hut_2_wall_puzzle"}}));
    p.run({"select item_village_hut_2_stone_wall_disc_both", "tap 512 384", "wait 400"});
    p.expectRowsUpTo(235);
    EXPECT_FALSE(p.holds("item_village_hut_2_stone_wall_disc_both"));
    turnAboutCentre(p, 260, 210);
    p.expectRowsUpTo(236);
    p.wait(700);
    p.run({"tapitem grappling", "wait 300"});
    p.expectRowsUpTo(237);
    EXPECT_TRUE(p.holds("grappling"));
    p.wait(4000);
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_village_hut_2"));
    expectAtRest(p);
}

// From the village trail with the second bomb and the flint: the bomb laid
// and lit at the waterfall, cave 1 with its tip and its wall's photo, rows
// 194 to 196. Ends in cave 1.
void playWaterfallBlast(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_village_trail");
    p.closeSatchel();
    ASSERT_TRUE(p.go(1004, 384, "scene_waterfall"));
    p.run({"select bomb_2", "tap 512 420", "wait 300"});
    EXPECT_TRUE(p.rowDone(194));
    p.run({"select flint", "tap 512 420"});
    EXPECT_TRUE(p.rowDone(195));
    p.wait(6300);
    EXPECT_TRUE(p.holds("flint"));
    EXPECT_FALSE(p.holds("bomb_2"));
    ASSERT_TRUE(p.go(512, 420, "scene_waterfall_cave_1"));
    p.closeTip();  // the cave's tip
    EXPECT_EQ(p.steps()["waterfallCave1FastTravelClosed"], true);
    ASSERT_TRUE(p.go(512, 250, "scene_waterfall_cave_1_wall_clue"));
    EXPECT_TRUE(p.rowDone(196));
    p.wait(8000);
    ASSERT_TRUE(p.back("scene_waterfall_cave_1"));
}

}  // namespace playthrough

TEST_F(Playthrough, TheVillageGateHutsTrailAndStoneDoor) {
    // As the island leaves it on beach 4 with rows 1 to 157 done: the places
    // before the village visited, their tips closed.
    quitAndContinue([&] {
        json steps = json::object();
        for (int n = 1; n <= 157; ++n) steps[Playthrough::row(n).flags.front()] = true;
        json map = json::object();
        for (auto& hub : wh::hubs())
            if (hub.key.rfind("village", 0) != 0 && hub.key.rfind("waterfall", 0) != 0) {
                map[hub.key] = true;
                if (auto* info = wh::findSceneInfo(hub.scene)) steps[info->hubFlag] = true;
            }
        for (const char* key : {"islandBeach2", "islandBeach3", "islandBeach3Hut", "islandBeach4"}) map[key] = true;
        writeFile(docs() / "table_settings.json",
                  R"({"currentScene": "scene_island_beach_4", "currentSceneMusicType": "island",
                      "checkDeviceLanguage": false, "language": "english"})");
        writeFile(docs() / "table_steps.json", steps.dump());
        writeFile(docs() / "table_map.json", map.dump());
        writeFile(docs() / "table_items.json", R"(["crowbar", "flint", "curved_wood_piece"])");
    });
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_island_beach_4"; }, 3000));
    wait(1000);

    playRows158To159(*this);
    if (HasFatalFailure()) return;

    // Rows 160 to 180: the brass object goes into the fort tower's cabinet, the
    // cannon fires and beach 5's stone heads raise beach 3's wall. The game
    // closed before the gate showed the shot: the first visit lifts it and
    // fades to the cannon rampart.
    continueAfterRows({.rows = rowRange(160, 180),
                       .used = {"fort_tower_cabinet_2_object_3"},
                       .flags = {"fortTop1CannonCannonballPlacedShown", "fortTop1CannonFired",
                                 "islandBeach3StonePuzzleLifted"}},
                      "scene_island_beach_4");
    if (HasFatalFailure()) return;
    run({"tap 565 260"});
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_village_gate"; }, 3000));
    EXPECT_EQ(steps()["villageGateDoorLifted"], true);
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_fort_top_1"; }, 5000));
    wait(1500);
    expectRowsUpTo(180);

    playRows181To185(*this);
    if (HasFatalFailure()) return;

    // Rows 186 to 198: the trail wall's photo used in the fort, the bomb at
    // the waterfall, cave 1's photo, and the ladder and the lens from the caves.
    continueAfterRows({.rows = rowRange(186, 198),
                       .given = {"ladder", "large_glass_lens"},
                       .photosTaken = {"waterfall_cave_1_wall"},
                       .photosUsed = {"village_trail_wall"}},
                      "scene_waterfall_cave_1");
    if (HasFatalFailure()) return;

    playRows199To202(*this);
    if (HasFatalFailure()) return;

    // Rows 203 to 231: the clock's card and the gold object used on the
    // island, disc 1 from the fort, the machine's card used in cave 2, and the
    // obelisk wall's and the pedestal's photos.
    continueAfterRows({.rows = rowRange(203, 231),
                       .given = {"item_village_hut_2_stone_wall_disc_1"},
                       .used = {"clue_island_beach_3_hut_clock_metal_object", "island_trail_2_altar_gold_object_4",
                                "clue_waterfall_cave_2_machine_brass_object", "large_glass_lens"},
                       .photosTaken = {"island_obelisk_wall", "island_temple_room_bottom_pedestal"},
                       .photosUsed = {"waterfall_cave_1_wall"}},
                      "scene_island_temple_room_bottom");
    if (HasFatalFailure()) return;

    playRows232To237(*this);
    if (HasFatalFailure()) return;

    expectRowsUpTo(237);
    askHint(238);
    for (const char* key : {"villageGate", "villageCourtyard", "villageHut1", "villageHut2", "villageTrail"})
        EXPECT_EQ(saved("table_map.json").value(key, false), true) << key;
    EXPECT_TRUE(holds("grappling"));
    for (const char* item : {"curved_wood_piece", "ladder", "metal_object_village_trail_wall",
                             "item_village_hut_2_stone_wall_disc_1", "item_village_hut_2_stone_wall_disc_2",
                             "item_village_hut_2_stone_wall_disc_both"})
        EXPECT_FALSE(holds(item)) << item;
    // The stone head and the stone door used their photos.
    json photos = saved("table_slideshow.json");
    for (const char* photo : {"island_obelisk_wall", "island_temple_room_bottom_pedestal"})
        EXPECT_EQ(std::find(photos.begin(), photos.end(), json(photo)), photos.end()) << photo;
}

TEST_F(Playthrough, TheWaterfallsBoulderAndCaveOne) {
    // Seeded as the fort and the island leave it on the village trail, rows 1 to 193 done.
    quitAndContinue([&] {
        json steps = json::object();
        for (int n = 1; n <= 193; ++n) steps[Playthrough::row(n).flags.front()] = true;
        steps["fortTop1CannonFired"] = true;
        steps["villageGateDoorLifted"] = true;
        writeFile(docs() / "table_settings.json",
                  R"({"currentScene": "scene_village_trail", "currentSceneMusicType": "island",
                      "checkDeviceLanguage": false, "language": "english"})");
        writeFile(docs() / "table_steps.json", steps.dump());
        writeFile(docs() / "table_items.json", R"(["crowbar", "flint", "bomb_2"])");
    });
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_village_trail"; }, 3000));
    wait(1000);
    playWaterfallBlast(*this);
    expectRowsUpTo(196);
}
