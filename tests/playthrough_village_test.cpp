// The play-through of the village, as a player would play it: the gate's fern,
// the lifting after the fort's shot, the courtyard, hut 1 with its carving and
// cabinet, the trail's wall clue, hut 2 with its clue cards, the stone head's
// rings and the stone door with the grappling hook.
#include "playthrough_fixture.h"

#include <cmath>

using namespace playthrough;
using nlohmann::json;
using testing_support::writeFile;

namespace playthrough {

// A drag about (512, 384) on a circle of radius `r`, from the right of the
// centre clockwise by `degrees`, in steps of at most 10.
inline void turnAboutCentre(Playthrough& p, double r, double degrees) {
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

// From island beach 4 before the shot: the fern and brass object 3, rows 158
// and 159, and back to the beach.
void playVillageGate(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_island_beach_4");
    ASSERT_TRUE(p.go(565, 260, "scene_village_gate"));
    p.run({"tap 420 257", "wait 1200"});  // shut: it only rattles
    p.expectScene("scene_village_gate");
    p.run({"tap 740 450", "wait 800"});
    EXPECT_TRUE(p.rowDone(158));
    p.run({"tapitem fort_tower_cabinet_2_object_3", "wait 300"});
    EXPECT_TRUE(p.rowDone(159));
    ASSERT_TRUE(p.go(512, 740, "scene_island_beach_4"));
}

// From island beach 4 once the shot is saved (a game closed between the shot
// and the gate): the gate lifts and the game fades to the cannon rampart.
void playVillageLifting(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_island_beach_4");
    p.run({"tap 565 260"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_village_gate"; }, 3000));
    EXPECT_EQ(p.steps()["villageGateDoorLifted"], true);
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_top_1"; }, 5000));
    p.wait(1500);
}

// From the open village gate with the curved wood piece: the courtyard and
// its tip, hut 1's carving, cabinet and gold object, and the trail's wall
// clue, rows 181 to 185. Ends on the village trail.
void playVillageHut1AndWallClue(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_village_gate");
    ASSERT_TRUE(p.go(422, 257, "scene_village_courtyard"));
    p.run({"tap 512 528", "wait 300"});  // the courtyard's tip
    EXPECT_EQ(p.steps()["villageCourtyardFastTravelClosed"], true);
    ASSERT_TRUE(p.go(131, 379, "scene_village_hut_1"));
    p.run({"tapitem metal_object_village_trail_wall", "wait 300"});
    EXPECT_TRUE(p.rowDone(181));
    ASSERT_TRUE(p.go(511, 223, "scene_village_hut_1_wall_cabinet"));
    p.run({"select curved_wood_piece", "tap 512 384", "wait 1200"});
    EXPECT_TRUE(p.rowDone(182));
    p.run({"tapitem island_trail_2_altar_gold_object_4", "wait 300"});
    EXPECT_TRUE(p.rowDone(183));
    ASSERT_TRUE(p.back("scene_village_hut_1"));
    ASSERT_TRUE(p.go(1004, 384, "scene_village_courtyard"));
    ASSERT_TRUE(p.route({{1004, 384, "scene_village_trail"}, {670, 255, "scene_village_trail_wall_clue"}}));
    p.run({"select metal_object_village_trail_wall", "tap 512 300", "wait 1000"});
    EXPECT_TRUE(p.rowDone(184));
    EXPECT_TRUE(p.rowDone(185));
    p.wait(6000);  // the camera and the back button's return
    ASSERT_TRUE(p.back("scene_village_trail"));
}

// From the village courtyard with the ladder: the ladder against hut 2 and
// its two clue cards, rows 199 to 202. Ends in hut 2.
void playVillageHut2Cards(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_village_courtyard");
    p.run({"select ladder", "tap 474 400", "wait 300"});
    EXPECT_TRUE(p.rowDone(199));
    ASSERT_TRUE(p.go(474, 208, "scene_village_hut_2"));
    p.run({"tapitem clue_island_beach_3_hut_clock_metal_object", "wait 300"});
    EXPECT_TRUE(p.rowDone(200));
    p.closeSatchel();
    p.run({"tap 300 330", "wait 600"});
    EXPECT_TRUE(p.rowDone(201));
    p.run({"tapitem clue_waterfall_cave_2_machine_brass_object", "wait 300"});
    EXPECT_TRUE(p.rowDone(202));
}

// From the village trail with the pedestal's photo and disc 1 held: the
// rings, disc 2 (joined with disc 1), the stone door and the grappling hook,
// rows 232 to 237. Ends in hut 2.
void playVillageStoneDoor(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_village_trail");
    p.closeSatchel();
    ASSERT_TRUE(p.go(276, 401, "scene_village_trail_stone_head_puzzle"));
    turnAboutCentre(p, 60, 90);    // inner
    p.wait(400);
    turnAboutCentre(p, 140, -45);  // middle, to 315
    p.wait(400);
    turnAboutCentre(p, 200, 225);  // outer
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_village_trail"; }, 3000));
    EXPECT_TRUE(p.rowDone(232));
    p.wait(1000);
    p.run({"tapitem item_village_hut_2_stone_wall_disc_2", "wait 300"});
    EXPECT_TRUE(p.rowDone(233));
    EXPECT_TRUE(p.holds("item_village_hut_2_stone_wall_disc_both"));
    EXPECT_FALSE(p.holds("item_village_hut_2_stone_wall_disc_1"));
    p.wait(2000);
    ASSERT_TRUE(p.route({{300, 740, "scene_village_courtyard"}, {474, 208, "scene_village_hut_2"},
                         {649, 392, "scene_village_hut_2_wall_puzzle"}}));
    p.run({"select item_village_hut_2_stone_wall_disc_both", "tap 512 384", "wait 400"});
    EXPECT_TRUE(p.rowDone(234));
    EXPECT_TRUE(p.rowDone(235));
    turnAboutCentre(p, 260, 210);
    EXPECT_TRUE(p.rowDone(236));
    p.wait(700);
    p.run({"tapitem grappling", "wait 300"});
    EXPECT_TRUE(p.rowDone(237));
    p.wait(4000);
    ASSERT_TRUE(p.back("scene_village_hut_2"));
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
    p.run({"tap 512 528", "wait 300"});  // the cave's tip
    EXPECT_EQ(p.steps()["waterfallCave1FastTravelClosed"], true);
    ASSERT_TRUE(p.go(512, 250, "scene_waterfall_cave_1_wall_clue"));
    EXPECT_TRUE(p.rowDone(196));
    p.wait(8000);
    ASSERT_TRUE(p.back("scene_waterfall_cave_1"));
}

// The village of the first issue in walkthrough order, the rows of the other
// areas between its parts seeded by `seedRows`.
void playVillageI(Playthrough& p, const std::function<void(int, int, std::vector<std::string>)>& seedRows) {
    playVillageGate(p);
    if (::testing::Test::HasFatalFailure()) return;
    // Rows 160 to 180 elsewhere, the cannon's shot among them.
    seedRows(160, 180, {"curved_wood_piece"});
    ASSERT_EQ(p.scene(), "scene_island_beach_4");
    playVillageLifting(p);
    if (::testing::Test::HasFatalFailure()) return;
    seedRows(0, 0, {});  // back at the gate
    p.wait(1000);
    ASSERT_EQ(p.scene(), "scene_village_gate");
    playVillageHut1AndWallClue(p);
    if (::testing::Test::HasFatalFailure()) return;
    p.expectRowsUpTo(185);
    // Rows 186 to 198 elsewhere, the ladder from waterfall cave 2 among them.
    seedRows(186, 198, {"ladder"});
    ASSERT_TRUE(p.go(300, 740, "scene_village_courtyard"));
    playVillageHut2Cards(p);
    if (::testing::Test::HasFatalFailure()) return;
    p.expectRowsUpTo(202);
    // Rows 203 to 231 elsewhere, disc 1 and the pedestal's photo among them.
    seedRows(203, 231, {"item_village_hut_2_stone_wall_disc_1"});
    ASSERT_TRUE(p.go(512, 740, "scene_village_courtyard"));
    ASSERT_TRUE(p.go(1004, 384, "scene_village_trail"));
    playVillageStoneDoor(p);
    if (::testing::Test::HasFatalFailure()) return;
    p.expectRowsUpTo(237);
}

}  // namespace playthrough

TEST_F(Playthrough, TheVillageGateHutsTrailAndStoneDoor) {
    // Seeded as the island leaves it at beach 4 with rows 1 to 157 done.
    auto rowFlags = [](int from, int to, json& steps) {
        for (int n = from; n <= to; ++n) steps[Playthrough::row(n).flags.front()] = true;
    };
    quitAndContinue([&] {
        json steps = json::object();
        rowFlags(1, 157, steps);
        writeFile(docs() / "table_settings.json",
                  R"({"currentScene": "scene_island_beach_4", "currentSceneMusicType": "island",
                      "checkDeviceLanguage": false, "language": "english"})");
        writeFile(docs() / "table_steps.json", steps.dump());
        writeFile(docs() / "table_items.json", R"(["crowbar", "flint"])");
    });
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_island_beach_4"; }, 3000));
    wait(1000);
    // What the other areas do between the village's parts; the game is
    // closed and continued where the village goes on.
    auto seedRows = [&](int from, int to, std::vector<std::string> gives) {
        std::string at = scene() == "scene_fort_top_1" ? "scene_village_gate" : scene();
        quitAndContinue([&] {
            json steps = saved("table_steps.json");
            if (from > 0) rowFlags(from, to, steps);
            steps["fortTop1CannonFired"] = true;
            writeFile(docs() / "table_steps.json", steps.dump());
            json items = saved("table_items.json");
            for (auto& g : gives) items.push_back(g);
            writeFile(docs() / "table_items.json", items.dump());
            json s = saved("table_settings.json");
            s["currentScene"] = at;
            s["currentSceneMusicType"] = "island";
            writeFile(docs() / "table_settings.json", s.dump());
            if (from == 203) writeFile(docs() / "table_slideshow.json", R"(["island_temple_room_bottom_pedestal", "island_obelisk_wall"])");
        });
        ASSERT_TRUE(waitUntil([&] { return scene() == at; }, 3000));
        wait(1000);
    };
    playVillageI(*this, seedRows);
    for (const char* item : {"fort_tower_cabinet_2_object_3", "island_trail_2_altar_gold_object_4",
                             "clue_waterfall_cave_2_machine_brass_object", "clue_island_beach_3_hut_clock_metal_object",
                             "grappling"})
        EXPECT_TRUE(holds(item)) << item;
    for (const char* item : {"curved_wood_piece", "ladder", "metal_object_village_trail_wall",
                             "item_village_hut_2_stone_wall_disc_both"})
        EXPECT_FALSE(holds(item)) << item;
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
