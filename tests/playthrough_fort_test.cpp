// The play-through of the fort, as a player would play it. Fort I: ship
// trail 2, the gate's winch, the stone head's two puzzles on ship trail 3,
// the first courtyard's door lock, its side room and its crate.
#include "playthrough_fixture.h"

#include <cmath>

using namespace playthrough;
using nlohmann::json;
using testing_support::writeFile;

namespace {
json readJsonFile(const std::filesystem::path& p) { return testing_support::readJson(p); }
}  // namespace

namespace playthrough {

// A drag about (cx, cy) at radius r, from `from` degrees (clockwise from the
// right) by `by` degrees, in steps of at most 10.
inline void dragAbout(Playthrough& p, double cx, double cy, double r, double from, double by) {
    std::vector<std::string> lines;
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(by) / 10)));
    for (int i = 0; i <= n; ++i) {
        double a = (from + by * i / n) * M_PI / 180;
        lines.push_back(Playthrough::at(i == 0 ? "down" : "move", cx + r * std::cos(a), cy + r * std::sin(a)));
        lines.push_back("wait 5");
    }
    double a = (from + by) * M_PI / 180;
    lines.push_back(Playthrough::at("up", cx + r * std::cos(a), cy + r * std::sin(a)));
    p.run(lines);
}

// From the wreck's shore with the crank handle, the stone carving and the
// lock pick held: rows 100 to 102, 110 to 114 and 169 to 173.
void playFortI(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_outside_ship_1");
    p.closeSatchel();
    ASSERT_TRUE(p.go(954, 405, "scene_ship_trail_2"));
    p.run({"tap 512 528", "wait 300"});  // the hub's tip
    EXPECT_EQ(p.steps()["shipTrail2FastTravelClosed"], true);

    // ---------------------------------------------------------------- rows 100 to 102: the gate's winch
    ASSERT_TRUE(p.route({{670, 360, "scene_fort_outside"}, {890, 370, "scene_fort_outside_door"}}));
    p.run({"select crank_handle", "tap 416 446", "wait 300"});
    EXPECT_TRUE(p.rowDone(100));
    EXPECT_FALSE(p.holds("crank_handle"));
    p.run({"tap 416 446", "wait 1800"});
    EXPECT_TRUE(p.rowDone(101));
    p.run({"tap 416 446", "wait 300"});
    EXPECT_TRUE(p.rowDone(102));
    EXPECT_TRUE(p.holds("crank_handle"));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_outside"));
    EXPECT_EQ(p.saved("table_map.json")["fortOutside"], true);

    // ---------------------------------------------------------------- rows 110 to 114: the stone head
    ASSERT_TRUE(p.route({{500, 660, "scene_ship_trail_2"}, {960, 445, "scene_ship_trail_3"}}));
    p.run({"tap 640 385"});
    EXPECT_EQ(p.state()["banner"], "A colossal stone head watches over the stream");
    ASSERT_TRUE(p.go(790, 454, "scene_ship_trail_3_head_1_puzzle"));
    p.run({"select stone_carving", "tap 512 384", "wait 600"});
    EXPECT_TRUE(p.rowDone(110));
    p.closeSatchel();
    dragAbout(p, 512, 384, 150, 0, -45);  // the ring from 45 to upright
    EXPECT_EQ(p.steps()["shipTrail3Puzzle1CarvingBottomLocked"], true);
    p.wait(900);
    dragAbout(p, 512, 384, 150, 0, -60);  // the disc from 60 to upright
    EXPECT_TRUE(p.rowDone(111));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_ship_trail_3"; }, 3000));
    p.wait(3000);  // the head rises
    EXPECT_EQ(p.steps()["shipTrail3HeadMoved"], true);
    ASSERT_TRUE(p.go(640, 385, "scene_ship_trail_3_head_2_puzzle"));
    for (const char* b : {"tap 513 204", "tap 513 204", "tap 513 294", "tap 513 294", "tap 513 384"})
        p.run({b, "wait 250"});
    EXPECT_TRUE(p.rowDone(112));
    p.wait(3000);
    p.run({"tapitem clue_fort_top_3_wall_board_1", "wait 300", "tapitem steel_gear", "wait 300"});
    EXPECT_TRUE(p.rowDone(113));
    EXPECT_TRUE(p.rowDone(114));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_ship_trail_3"));

    // ---------------------------------------------------------------- rows 169 and 170: the door lock
    ASSERT_TRUE(p.route({{70, 455, "scene_ship_trail_2"}, {670, 360, "scene_fort_outside"},
                         {890, 370, "scene_fort_courtyard_1"}}));
    p.run({"tap 512 528", "wait 300"});  // the courtyard's tip
    EXPECT_EQ(p.steps()["fortCourtyard1FastTravelClosed"], true);
    ASSERT_TRUE(p.go(680, 389, "scene_fort_courtyard_1_door"));
    p.run({"select lock_pick", "tap 580 330", "wait 400"});
    EXPECT_TRUE(p.rowDone(169));
    p.closeSatchel();
    p.run({"tap 580 330", "wait 500", "tap 580 330", "wait 500", "tap 580 330", "wait 500"});
    EXPECT_TRUE(p.rowDone(170));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_courtyard_1"; }, 3000));
    p.wait(1500);  // the door swings open
    EXPECT_EQ(p.steps()["fortCourtyard1DoorOpen"], true);

    // ---------------------------------------------------------------- rows 171 to 173: the side room
    ASSERT_TRUE(p.go(680, 389, "scene_fort_courtyard_1_room"));
    p.run({"tapitem cannonball", "wait 300", "tapitem brass_lever", "wait 300", "tapitem gunpowder", "wait 300"});
    for (int r : {171, 172, 173}) EXPECT_TRUE(p.rowDone(r)) << r;
    p.run({"tap 816 459"});
    EXPECT_EQ(p.state()["banner"], wh::core.getLangText("chestIsLocked"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(80, 420, "scene_fort_courtyard_1"));
    auto map = p.saved("table_map.json");
    for (const char* key : {"shipTrail2", "shipTrail3", "fortOutside", "fortCourtyard1", "fortCourtyard1Room"})
        EXPECT_EQ(map.value(key, false), true) << key;
}

// The crank room's dial: a drag about its centre by `by` degrees, starting
// where the dial stands (`from`, clockwise from the right on screen).
inline void turnDial(Playthrough& p, double from, double by) { dragAbout(p, 512, 384, 100, from, by); }

// From the first courtyard with the brass handle and the crank handle held,
// the third rampart's crank turned and the two photos taken: rows 107 to 109,
// 143 to 151, 186 to 190 and 218 to 221.
void playFortII(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_fort_courtyard_1");
    p.closeSatchel();
    // ---------------------------------------------------------------- the gate of the second courtyard
    ASSERT_TRUE(p.go(960, 440, "scene_fort_courtyard_2", 900));
    EXPECT_EQ(p.steps()["fortCourtyard2GateOpen"], true);
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_top_3"; }, 4000));
    p.wait(1000);
    if (auto* wayOn = testing_support::inScene("standInWayOn")) p.tapCentre(*wayOn);  // the rampart is a stand-in
    else p.run({"tap 610 630"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_courtyard_2"; }, 3000));
    p.wait(1000);

    // ---------------------------------------------------------------- rows 107 to 109: the hall's left door
    ASSERT_TRUE(p.go(920, 440, "scene_fort_hall"));
    p.run({"tap 512 528", "wait 300"});  // the hall's tip
    ASSERT_TRUE(p.go(430, 380, "scene_fort_hall_door_left"));
    p.run({"select brass_handle", "tap 636 371", "wait 300"});
    EXPECT_TRUE(p.rowDone(107));
    p.closeSatchel();
    p.run({"tap 636 371"});
    EXPECT_TRUE(p.rowDone(108));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_hall"; }, 3000));
    p.wait(1500);
    EXPECT_EQ(p.steps()["fortHallLeftDoorOpen"], true);
    ASSERT_TRUE(p.route({{430, 380, "scene_fort_hall_room_left"}, {270, 290, "scene_fort_hall_room_left_wall_clue"}}));
    p.wait(6000);  // the camera
    EXPECT_TRUE(p.rowDone(109));
    ASSERT_TRUE(p.back("scene_fort_hall_room_left"));

    // ---------------------------------------------------------------- rows 143 to 146: the second courtyard's room
    ASSERT_TRUE(p.route({{940, 400, "scene_fort_hall"}, {75, 400, "scene_fort_courtyard_2"},
                         {377, 390, "scene_fort_courtyard_2_room"}}));
    p.run({"select crowbar", "tap 400 430", "wait 500"});
    EXPECT_TRUE(p.rowDone(143));
    p.closeSatchel();
    ASSERT_TRUE(p.go(400, 430, "scene_fort_courtyard_2_room_crate_inside"));
    p.run({"tapitem metal_dial", "wait 300"});
    EXPECT_TRUE(p.rowDone(144));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_courtyard_2_room"));
    ASSERT_TRUE(p.go(756, 353, "scene_fort_courtyard_2_room_closet_door_puzzle"));
    EXPECT_EQ(p.solveSwapGrid("fortCourtyard2RoomClosetDoor", gridHomes(4, 4, 362, 234, 100)), 15);
    EXPECT_TRUE(p.rowDone(145));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_courtyard_2_room"; }, 3000));
    p.wait(1500);
    p.run({"tapitem dynamite", "wait 300"});
    EXPECT_TRUE(p.rowDone(146));
    p.closeSatchel();

    // ---------------------------------------------------------------- rows 147 to 151: the crank room's machine
    ASSERT_TRUE(p.route({{940, 420, "scene_fort_courtyard_2"}, {920, 440, "scene_fort_hall"},
                         {430, 380, "scene_fort_hall_room_left"}, {757, 398, "scene_fort_hall_room_left_wall_puzzle"}}));
    p.run({"select metal_dial", "tap 512 384", "wait 600"});
    EXPECT_TRUE(p.rowDone(147));
    p.closeSatchel();
    turnDial(p, 0, 180);
    p.wait(400);
    EXPECT_EQ(p.steps()["fortHallRoomLeftWallPuzzleSlot1"], true);
    turnDial(p, 0, 90);
    p.wait(400);
    EXPECT_EQ(p.steps()["fortHallRoomLeftWallPuzzleSlot2"], true);
    turnDial(p, 0, 180);
    p.wait(400);
    EXPECT_EQ(p.steps()["fortHallRoomLeftWallPuzzleSlot3"], true);
    turnDial(p, 0, -90);
    EXPECT_TRUE(p.rowDone(148));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_hall_room_left"; }, 5000));
    p.wait(5500);  // the panel slides away and the crank plate moves in
    EXPECT_EQ(p.steps()["fortHallRoomLeftCrankPlateMoved"], true);
    p.run({"select crank_handle", "tap 757 398", "wait 300"});
    EXPECT_TRUE(p.rowDone(149));
    EXPECT_FALSE(p.holds("crank_handle"));
    p.closeSatchel();
    p.run({"tap 757 398", "wait 3800"});
    EXPECT_TRUE(p.rowDone(150));
    p.run({"tap 757 398", "wait 2800"});
    EXPECT_TRUE(p.rowDone(151));

    // ---------------------------------------------------------------- rows 186 to 188: the pedestal
    ASSERT_TRUE(p.go(475, 430, "scene_fort_hall_room_left_pedestal_puzzle"));
    for (const char* b : {"tap 366 384", "tap 658 384", "tap 658 238", "tap 512 530"}) p.run({b, "wait 850"});
    EXPECT_TRUE(p.rowDone(186));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_hall_room_left"; }, 3000));
    p.wait(3000);  // the second lift
    ASSERT_TRUE(p.go(475, 430, "scene_fort_hall_room_left_pedestal_slot"));
    p.run({"tapitem steel_key", "wait 300", "tapitem clue_island_beach_3_stone_wall_gold_object", "wait 300"});
    EXPECT_TRUE(p.rowDone(187));
    EXPECT_TRUE(p.rowDone(188));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_hall_room_left"));

    // ---------------------------------------------------------------- rows 189 and 190: the side room's crate
    ASSERT_TRUE(p.route({{940, 400, "scene_fort_hall"}, {75, 400, "scene_fort_courtyard_2"},
                         {70, 440, "scene_fort_courtyard_1"}, {680, 389, "scene_fort_courtyard_1_room"}}));
    p.run({"select steel_key", "tap 816 459", "wait 800"});
    EXPECT_TRUE(p.rowDone(189));
    p.closeSatchel();
    ASSERT_TRUE(p.go(816, 459, "scene_fort_courtyard_1_room_crate_inside"));
    p.run({"tapitem bomb_2", "wait 300"});
    EXPECT_TRUE(p.rowDone(190));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_courtyard_1_room"));

    // ---------------------------------------------------------------- rows 218 to 221: the right door and the water machine
    ASSERT_TRUE(p.route({{80, 420, "scene_fort_courtyard_1"}, {960, 440, "scene_fort_courtyard_2"},
                         {920, 440, "scene_fort_hall"}, {920, 400, "scene_fort_hall_door_right_puzzle"}}));
    auto slide = [&](double x, double toY) {
        p.run({Playthrough::at("down", x, 384), Playthrough::at("move", x, (384 + toY) / 2), Playthrough::at("move", x, toY),
               Playthrough::at("up", x, toY), "wait 100"});
    };
    slide(257, 453);
    slide(427, 314);
    slide(597, 453);
    EXPECT_TRUE(p.rowDone(218));
    // The cave wall's photo is used up (the pedestal used the trail wall's); the crank room's stays for the jungle.
    EXPECT_EQ(p.saved("table_slideshow.json"), json::array({"fort_hall_room_left_wall"}));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_hall"; }, 3000));
    p.wait(1500);
    EXPECT_EQ(p.steps()["fortHallRightDoorOpen"], true);
    ASSERT_TRUE(p.go(920, 400, "scene_fort_hall_room_right"));
    p.run({"tapitem rope", "wait 300"});
    EXPECT_TRUE(p.rowDone(219));
    p.closeSatchel();
    ASSERT_TRUE(p.go(638, 370, "scene_fort_hall_room_right_machine_puzzle"));
    auto shift = [&](double y, double dx) {
        p.run({Playthrough::at("down", 512, y), Playthrough::at("move", 512 + dx / 2, y), Playthrough::at("move", 512 + dx, y),
               Playthrough::at("up", 512 + dx, y), "wait 100"});
    };
    shift(216, 100);
    shift(324, -100);
    shift(444, -100);
    shift(552, -200);
    EXPECT_TRUE(p.rowDone(220));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_hall_room_right"; }, 3000));
    p.wait(5000);  // the water drains and the door rises
    p.run({"tapitem item_village_hut_2_stone_wall_disc_1", "wait 300"});
    EXPECT_TRUE(p.rowDone(221));
    p.closeSatchel();
}

}  // namespace playthrough

// Seeded as the wreck leaves the player on its shore, holding the crank
// handle from the captain's safe, and the stone carving and the lock pick
// that the fort's lookout and tower give (Fort III and IV). Then, seeded as
// the upper fort leaves it (the brass handle from the lookout, the crank
// turned on the third rampart and the handle taken back, the photos of the
// cave wall and the village trail), Fort II; the pedestal's steel key opens
// the side room's crate.
TEST_F(Playthrough, TheFortsGateCourtyardsHallAndMachines) {
    quitAndContinue([&] {
        writeFile(docs() / "table_settings.json",
                  R"({"currentScene": "scene_outside_ship_1", "currentSceneMusicType": "island",
                      "checkDeviceLanguage": false, "language": "english"})");
        writeFile(docs() / "table_steps.json",
                  R"({"itemCrowbarTaken": true, "itemFlintTaken": true, "outsideShip1BarrelPlaced": true,
                      "itemStoneCarvingTaken": true, "itemLockPickTaken": true})");
        writeFile(docs() / "table_items.json", R"(["crowbar", "flint", "crank_handle", "stone_carving", "lock_pick"])");
    });
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_outside_ship_1"; }, 3000));
    wait(1500);
    playFortI(*this);
    for (const char* item : {"crowbar", "flint", "crank_handle", "steel_gear", "clue_fort_top_3_wall_board_1", "cannonball",
                             "brass_lever", "gunpowder"})
        EXPECT_TRUE(holds(item)) << item;
    for (const char* item : {"stone_carving", "lock_pick"}) EXPECT_FALSE(holds(item)) << item;

    // What the upper fort and the waterfall would have given and done meanwhile.
    quitAndContinue([&] {
        json s = readJsonFile(docs() / "table_steps.json");
        for (const char* f : {"fortLookoutCratePuzzleSolved", "itemBrassHandleTaken", "fortTop3WallClueFound",
                              "fortTop3WallPuzzleSolved", "fortTop3WallPuzzleMoved", "fortTop3HandlePlaced",
                              "fortTop3HandleTurned", "fortTop3HandleTaken", "waterfallCave1WallClueFound",
                              "villageTrailWallClueFound"})
            s[f] = true;
        writeFile(docs() / "table_steps.json", s.dump());
        json items = readJsonFile(docs() / "table_items.json");
        items.push_back("brass_handle");
        writeFile(docs() / "table_items.json", items.dump());
        writeFile(docs() / "table_slideshow.json", R"(["waterfall_cave_1_wall", "village_trail_wall"])");
    });
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_fort_courtyard_1"; }, 3000));
    wait(1500);
    playFortII(*this);
    EXPECT_EQ(saved("table_slideshow.json"), json::array({"fort_hall_room_left_wall"}));
    for (const char* item : {"crowbar", "flint", "dynamite", "clue_island_beach_3_stone_wall_gold_object", "bomb_2", "rope",
                             "item_village_hut_2_stone_wall_disc_1"})
        EXPECT_TRUE(holds(item)) << item;
    for (const char* item : {"brass_handle", "metal_dial", "crank_handle", "steel_key"}) EXPECT_FALSE(holds(item)) << item;
    auto map = saved("table_map.json");
    for (const char* key : {"fortCourtyard2", "fortCourtyard2Room", "fortHall", "fortHallRoomLeft", "fortHallRoomRight"})
        EXPECT_EQ(map.value(key, false), true) << key;
}
