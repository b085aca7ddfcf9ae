// The play-through of the fort's upper parts and its tower, as a player would
// play them: the lookout's crate and the third rampart's carving; the tower's
// gear cabinet; the rampart's dial lock and crank with the second courtyard's
// room and the crank room's machine; the brass objects, the side room, the
// cannon and the tower's lever. One function for each stretch of walkthrough
// rows, chained by the fort's and the whole game's play-through.
#include "playthrough_rows.h"

#include <cmath>

using namespace playthrough;
using testing_support::inScene;

namespace {

// A drag of the rampart's dial, the finger on the circle of radius 150 from
// where the dial points through the clock angles, resting before it lets go.
void turnRampartDial(Playthrough& p, const std::vector<double>& angles) {
    auto point = [](const char* verb, double a) {
        double rad = a * M_PI / 180;
        return Playthrough::at(verb, 512 + 150 * std::sin(rad), 384 - 150 * std::cos(rad));
    };
    std::vector<std::string> lines = {point("down", angles[0])};
    for (size_t k = 1; k < angles.size(); ++k) {
        int n = std::max(1, static_cast<int>(std::ceil(std::fabs(angles[k] - angles[k - 1]) / 5)));
        for (int i = 1; i <= n; ++i) lines.push_back(point("move", angles[k - 1] + (angles[k] - angles[k - 1]) * i / n));
    }
    lines.push_back("wait 350");
    lines.push_back(point("up", angles.back()));
    lines.push_back("wait 350");
    p.run(lines);
}

// The crank room's dial: a drag about its centre by `by` degrees, from angle
// 0 (clockwise from the right on screen), in steps of at most 10.
void turnCrankRoomDial(Playthrough& p, double by) {
    const double cx = 512, cy = 384, r = 100;
    std::vector<std::string> lines;
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(by) / 10)));
    for (int i = 0; i <= n; ++i) {
        double a = by * i / n * M_PI / 180;
        lines.push_back(Playthrough::at(i == 0 ? "down" : "move", cx + r * std::cos(a), cy + r * std::sin(a)));
        lines.push_back("wait 5");
    }
    double a = by * M_PI / 180;
    lines.push_back(Playthrough::at("up", cx + r * std::cos(a), cy + r * std::sin(a)));
    lines.push_back("wait 400");
    p.run(lines);
}

// A tap on the centre of a piece of the current scene.
void tapPiece(Playthrough& p, const std::string& name) {
    auto* o = inScene(name);
    ASSERT_NE(o, nullptr) << name << " in " << p.scene();
    p.tapCentre(*o);
}

bool photoHeld(const std::string& photo) {
    return std::find(wh::slideshow.begin(), wh::slideshow.end(), photo) != wh::slideshow.end();
}

}  // namespace

namespace playthrough {

// Rows 103 to 106, from the fort's gate: through the first courtyard (its
// tip closed) up to the ramparts and the lookout, whose crate's wheels are
// solved from the start layout; the crate opened and emptied; then along to
// the third rampart and its carving, photographed. Ends on the third rampart.
void playRows103To106(Playthrough& p) {
    p.askHint(103);
    if (p.scene() != "scene_fort_outside") {
        ASSERT_TRUE(p.travel("shipTrail2"));
    }
    if (p.scene() == "scene_ship_trail_2") {
        ASSERT_TRUE(p.go(670, 360, "scene_fort_outside"));
    }
    ASSERT_TRUE(p.go(890, 370, "scene_fort_courtyard_1"));
    if (!p.steps().value("fortCourtyard1FastTravelClosed", false)) {
        p.closeTip();  // the hub's tip
        EXPECT_EQ(p.steps()["fortCourtyard1FastTravelClosed"], true);
    }
    ASSERT_TRUE(p.route({{382, 333, "scene_fort_top_1"}, {960, 370, "scene_fort_top_2"}, {515, 300, "scene_fort_lookout"}}));
    ASSERT_TRUE(p.go(348, 458, "scene_fort_lookout_crate_puzzle", 1500));
    for (const char* m : {"L", "L", "1", "L", "4", "R", "7", "L", "2", "R", "8", "2", "6", "L", "7", "3", "R", "R", "R", "3"}) {
        std::string move = m;
        if (move == "L") p.run({"tap 244 527", "wait 550"});
        else if (move == "R") p.run({"tap 779 527", "wait 550"});
        else {
            tapPiece(p, "tile" + move);
            p.wait(350);
        }
    }
    EXPECT_TRUE(p.rowDone(103));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_lookout"; }, 3000));
    p.wait(1500);  // the crate opens
    ASSERT_TRUE(p.go(348, 458, "scene_fort_lookout_crate_inside"));
    p.run({"tapitem stone_carving", "wait 300", "tapitem brass_handle", "wait 300"});
    p.expectRowsUpTo(105);
    EXPECT_TRUE(p.holds("stone_carving"));
    EXPECT_TRUE(p.holds("brass_handle"));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_lookout"));

    ASSERT_TRUE(p.goBy("lowerBand", "scene_fort_top_2"));
    p.askHint(106);
    ASSERT_TRUE(p.go(960, 370, "scene_fort_top_3"));
    ASSERT_TRUE(p.go(570, 340, "scene_fort_top_3_wall_clue", 5500));
    p.expectRowsUpTo(106);
    EXPECT_TRUE(photoHeld("fort_top_3_wall"));
    ASSERT_TRUE(p.back("scene_fort_top_3"));
    for (const char* key : {"fortCourtyard1", "fortTop1", "fortTop2", "fortLookout", "fortTop3"})
        EXPECT_EQ(p.saved("table_map.json").value(key, false), true) << key;
}

// Rows 118 and 119, by the hall's ladder down to the tower: the steel gear in
// the cabinet's socket and the gear brought to its four places, in the order
// the carving's photo allows, which it uses up. Ends in the tower, whose
// cabinet doors then open.
void playRows118To119(Playthrough& p) {
    p.askHint(118);
    ASSERT_TRUE(p.travel("fortHall"));
    ASSERT_TRUE(p.go(680, 370, "scene_fort_tower"));
    ASSERT_TRUE(p.go(512, 300, "scene_fort_tower_cabinet_1_puzzle", 1500));
    p.run({"select steel_gear", "tap 512 384", "wait 300"});
    p.expectRowsUpTo(118);
    EXPECT_FALSE(p.holds("steel_gear"));
    p.closeSatchel();
    auto drag = [&](double x, double y) {
        p.run({Playthrough::at("down", x, 384), Playthrough::at("move", x, y), "wait 50", Playthrough::at("up", x, y), "wait 100"});
    };
    drag(770, 330);  // (0, -15)
    drag(770, 500);
    drag(250, 250);  // (30, 30)
    drag(250, 500);  // (-30, 30)
    drag(770, 250);  // (-30, -30)
    EXPECT_TRUE(p.rowDone(119));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_tower"; }, 3000));
    p.wait(2500);
    p.expectRowsUpTo(119);
    EXPECT_EQ(inScene("doorLeft")->x, 392);
    EXPECT_FALSE(photoHeld("fort_top_3_wall"));
    EXPECT_EQ(p.saved("table_map.json").value("fortTower", false), true);
}

// Rows 137 to 151, from the hall by the second courtyard up to the third
// rampart: both gemstones in the dial lock, the code 2, 9, 4, 1 after the
// freeing's 12 (the joined board goes), the plate sliding away, and the crank
// handle fitted and turned: the game shows the second courtyard's gate
// opening and comes back, and the handle is taken back. Then the second
// courtyard's room: its crate forced with the crowbar, the metal dial, the
// closet's tiles and the dynamite. Then the crank room: the dial fitted and
// turned to its three slots and back, the crank plate, the crank handle
// fitted and turned twice (the chain, the pedestal). Ends in the crank room.
void playRows137To151(Playthrough& p) {
    p.askHint(137);
    ASSERT_TRUE(p.travel("fortHall"));
    ASSERT_TRUE(p.route({{75, 400, "scene_fort_courtyard_2"}, {670, 350, "scene_fort_top_3"}}));
    ASSERT_TRUE(p.go(770, 300, "scene_fort_top_3_wall_puzzle", 1500));
    p.run({"select green_gemstone", "tap 461 384", "wait 300", "select blue_gemstone", "tap 563 384", "wait 1000"});
    p.expectRowsUpTo(138);
    p.closeSatchel();
    turnRampartDial(p, {0, 30, 60});
    turnRampartDial(p, {60, 165, 270});
    turnRampartDial(p, {270, 195, 120});
    turnRampartDial(p, {120, 75, 30});
    EXPECT_TRUE(p.rowDone(139));
    EXPECT_FALSE(p.holds("clue_fort_top_3_wall_board_both"));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_top_3"; }, 3000));
    p.wait(5200);  // the plate slides away, then the crank plate aside
    EXPECT_TRUE(wh::hud.isShown());
    EXPECT_EQ(p.steps()["fortTop3WallPuzzleMoved"], true);

    p.askHint(140);
    p.run({"select crank_handle", "tap 770 300", "wait 300"});
    p.expectRowsUpTo(140);
    EXPECT_FALSE(p.holds("crank_handle"));
    p.closeSatchel();
    p.run({"tap 770 300"});
    EXPECT_TRUE(p.rowDone(141));
    // Carried to the second courtyard, whose gate opens, and back.
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_courtyard_2"; }, 3000));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_top_3"; }, 8000));
    EXPECT_EQ(p.steps()["fortCourtyard2GateOpen"], true);
    p.wait(1000);
    p.run({"tap 770 300", "wait 300"});
    p.expectRowsUpTo(142);
    EXPECT_TRUE(p.holds("crank_handle"));
    p.closeSatchel();

    // The second courtyard's room.
    ASSERT_TRUE(p.route({{610, 630, "scene_fort_courtyard_2"}, {377, 390, "scene_fort_courtyard_2_room"}}));
    p.run({"select crowbar", "tap 400 430", "wait 500"});
    p.expectRowsUpTo(143);
    EXPECT_TRUE(p.holds("crowbar"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(400, 430, "scene_fort_courtyard_2_room_crate_inside"));
    p.run({"tapitem metal_dial", "wait 300"});
    p.expectRowsUpTo(144);
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_courtyard_2_room"));
    ASSERT_TRUE(p.go(756, 353, "scene_fort_courtyard_2_room_closet_door_puzzle"));
    EXPECT_EQ(p.solveSwapGrid("fortCourtyard2RoomClosetDoor", gridHomes(4, 4, 362, 234, 100)), 15);
    EXPECT_TRUE(p.rowDone(145));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_courtyard_2_room"; }, 3000));
    p.wait(1500);
    p.run({"tapitem dynamite", "wait 300"});
    p.expectRowsUpTo(146);
    p.closeSatchel();

    // The crank room's machine.
    ASSERT_TRUE(p.route({{940, 420, "scene_fort_courtyard_2"}, {920, 440, "scene_fort_hall"},
                         {430, 380, "scene_fort_hall_room_left"}, {757, 398, "scene_fort_hall_room_left_wall_puzzle"}}));
    p.run({"select metal_dial", "tap 512 384", "wait 600"});
    p.expectRowsUpTo(147);
    EXPECT_FALSE(p.holds("metal_dial"));
    p.closeSatchel();
    turnCrankRoomDial(p, 180);
    EXPECT_EQ(p.steps()["fortHallRoomLeftWallPuzzleSlot1"], true);
    turnCrankRoomDial(p, 90);
    EXPECT_EQ(p.steps()["fortHallRoomLeftWallPuzzleSlot2"], true);
    turnCrankRoomDial(p, 180);
    EXPECT_EQ(p.steps()["fortHallRoomLeftWallPuzzleSlot3"], true);
    turnCrankRoomDial(p, -90);
    EXPECT_TRUE(p.rowDone(148));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_hall_room_left"; }, 5000));
    p.wait(5500);  // the panel slides away and the crank plate moves in
    p.expectRowsUpTo(148);
    EXPECT_EQ(p.steps()["fortHallRoomLeftCrankPlateMoved"], true);
    p.run({"select crank_handle", "tap 757 398", "wait 300"});
    p.expectRowsUpTo(149);
    EXPECT_FALSE(p.holds("crank_handle"));
    p.closeSatchel();
    p.run({"tap 757 398", "wait 3800"});
    p.expectRowsUpTo(150);
    p.run({"tap 757 398", "wait 2800"});
    p.expectRowsUpTo(151);
    for (const char* key : {"fortCourtyard2", "fortCourtyard2Room", "fortHall", "fortHallRoomLeft"})
        EXPECT_EQ(p.saved("table_map.json").value(key, false), true) << key;
}

// Rows 163 to 179, in the tower with the four brass objects: each into its
// own slot, and the lock pick the raised panel uncovers. Then the first
// courtyard: its door's lock picked, the side room's cannonball, brass lever
// and gunpowder. Then up to the cannon rampart: the ball loaded, the powder
// and the flint in the close-up, and the shot through the cut scene and the
// village gate back to the rampart. Last, down in the tower again, the brass
// lever fitted and pulled and the carved board under the trap door. Ends in
// the tower.
void playRows163To179(Playthrough& p) {
    p.askHint(163);
    ASSERT_TRUE(p.travel("fortHall"));
    ASSERT_TRUE(p.go(680, 370, "scene_fort_tower"));
    ASSERT_TRUE(p.go(512, 300, "scene_fort_tower_cabinet_2_puzzle", 1500));
    const double slots[4] = {340, 455, 570, 685};
    for (int i = 0; i < 4; ++i) {
        const std::string object = "fort_tower_cabinet_2_object_" + std::to_string(i + 1);
        p.run({"select " + object, Playthrough::at("tap", slots[i], 384), "wait 300"});
        EXPECT_TRUE(p.rowDone(163 + i)) << 163 + i;
        EXPECT_FALSE(p.holds(object)) << object;
    }
    p.expectRowsUpTo(167);
    p.run({"tapitem lock_pick", "wait 2700"});
    p.expectRowsUpTo(168);
    EXPECT_TRUE(p.holds("lock_pick"));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_tower"));

    // The first courtyard's door and side room.
    p.askHint(169);
    ASSERT_TRUE(p.travel("fortCourtyard1"));
    ASSERT_TRUE(p.go(680, 389, "scene_fort_courtyard_1_door"));
    p.run({"select lock_pick", "tap 580 330", "wait 400"});
    p.expectRowsUpTo(169);
    EXPECT_FALSE(p.holds("lock_pick"));
    p.closeSatchel();
    p.run({"tap 580 330", "wait 500", "tap 580 330", "wait 500", "tap 580 330", "wait 500"});
    EXPECT_TRUE(p.rowDone(170));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_courtyard_1"; }, 3000));
    p.wait(1500);  // the door swings open
    p.expectRowsUpTo(170);
    EXPECT_EQ(p.steps()["fortCourtyard1DoorOpen"], true);
    ASSERT_TRUE(p.go(680, 389, "scene_fort_courtyard_1_room"));
    p.run({"tapitem cannonball", "wait 300", "tapitem brass_lever", "wait 300", "tapitem gunpowder", "wait 300"});
    p.expectRowsUpTo(173);
    for (const char* item : {"cannonball", "brass_lever", "gunpowder"}) EXPECT_TRUE(p.holds(item)) << item;
    // The crate stays locked until the steel key.
    p.run({"tap 816 459"});
    EXPECT_EQ(p.state()["banner"], wh::core.getLangText("chestIsLocked"));
    p.closeSatchel();

    // The cannon.
    ASSERT_TRUE(p.route({{80, 420, "scene_fort_courtyard_1"}, {382, 333, "scene_fort_top_1"}}));
    p.askHint(174);
    p.run({"select cannonball", "tap 248 335", "wait 1700"});
    p.expectRowsUpTo(174);
    EXPECT_FALSE(p.holds("cannonball"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(248, 335, "scene_fort_top_1_cannon"));
    p.run({"select gunpowder", "tap 512 384", "wait 300"});
    p.expectRowsUpTo(175);
    p.run({"select flint", "tap 512 384"});
    EXPECT_TRUE(p.rowDone(176));
    for (const char* s : {"scene_fort_top_1", "scene_fort_top_1_cannon_cut_scene", "scene_village_gate", "scene_fort_top_1"})
        ASSERT_TRUE(p.waitUntil([&] { return p.scene() == s; }, 6000)) << "waiting for " << s << " in " << p.scene();
    p.wait(1000);
    p.expectRowsUpTo(176);
    auto s = p.steps();
    EXPECT_EQ(s["fortTop1CannonFired"], true);
    EXPECT_EQ(s["villageGateDoorLifted"], true);
    EXPECT_FALSE(p.holds("gunpowder"));
    EXPECT_TRUE(p.holds("flint"));
    EXPECT_TRUE(wh::hud.isShown());

    // The tower's lever and trap door.
    p.askHint(177);
    ASSERT_TRUE(p.travel("fortHall"));
    ASSERT_TRUE(p.go(680, 370, "scene_fort_tower"));
    p.run({"select brass_lever", "tap 285 460", "wait 300"});
    p.expectRowsUpTo(177);
    EXPECT_FALSE(p.holds("brass_lever"));
    p.run({"tap 285 460", "wait 700"});
    p.expectRowsUpTo(178);
    p.run({"tapitem clue_island_beach_5_stone_head_board", "wait 300"});
    p.expectRowsUpTo(179);
    EXPECT_TRUE(p.holds("clue_island_beach_5_stone_head_board"));
    p.closeSatchel();
    EXPECT_EQ(p.saved("table_map.json").value("fortCourtyard1Room", false), true);
}

}  // namespace playthrough
