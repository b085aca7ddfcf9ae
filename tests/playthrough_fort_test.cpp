// The play-through of the fort, as a player would play it. Fort I: ship
// trail 2, the gate's winch, the stone head's two puzzles on ship trail 3,
// the first courtyard's door lock, its side room and its crate.
#include "playthrough_fixture.h"

#include <cmath>

using namespace playthrough;
using nlohmann::json;
using testing_support::writeFile;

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

// From ship trail 2 with the crank handle, the stone carving, the lock pick
// and the steel key held: rows 100 to 102, 110 to 114, 169 to 173, 189 and 190.
void playFortI(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_ship_trail_2");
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

    // ---------------------------------------------------------------- rows 171 to 173, 189 and 190: the side room
    ASSERT_TRUE(p.go(680, 389, "scene_fort_courtyard_1_room"));
    p.run({"tapitem cannonball", "wait 300", "tapitem brass_lever", "wait 300", "tapitem gunpowder", "wait 300"});
    for (int r : {171, 172, 173}) EXPECT_TRUE(p.rowDone(r)) << r;
    p.run({"select steel_key", "tap 816 459", "wait 800"});
    EXPECT_TRUE(p.rowDone(189));
    p.closeSatchel();
    ASSERT_TRUE(p.go(816, 459, "scene_fort_courtyard_1_room_crate_inside"));
    p.run({"tapitem bomb_2", "wait 300"});
    EXPECT_TRUE(p.rowDone(190));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_courtyard_1_room"));
    ASSERT_TRUE(p.go(80, 420, "scene_fort_courtyard_1"));
    auto map = p.saved("table_map.json");
    for (const char* key : {"shipTrail2", "shipTrail3", "fortOutside", "fortCourtyard1", "fortCourtyard1Room"})
        EXPECT_EQ(map.value(key, false), true) << key;
}

}  // namespace playthrough

// The wreck is not built yet: the save is seeded as the player would arrive
// on ship trail 2, holding the crank handle from the captain's safe, and the
// stone carving, the lock pick and the steel key that the fort's lookout,
// tower and crank room will give.
TEST_F(Playthrough, FortI) {
    quitAndContinue([&] {
        writeFile(docs() / "table_settings.json",
                  R"({"currentScene": "scene_ship_trail_2", "currentSceneMusicType": "island",
                      "checkDeviceLanguage": false, "language": "english"})");
        writeFile(docs() / "table_steps.json",
                  R"({"itemCrowbarTaken": true, "itemFlintTaken": true, "itemStoneCarvingTaken": true,
                      "itemLockPickTaken": true, "itemSteelKeyTaken": true})");
        writeFile(docs() / "table_items.json",
                  R"(["crowbar", "flint", "crank_handle", "stone_carving", "lock_pick", "steel_key"])");
    });
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_ship_trail_2"; }, 3000));
    wait(1000);
    playFortI(*this);
    for (const char* item : {"crowbar", "flint", "crank_handle", "steel_gear", "clue_fort_top_3_wall_board_1", "cannonball",
                             "brass_lever", "gunpowder", "bomb_2"})
        EXPECT_TRUE(holds(item)) << item;
    for (const char* item : {"stone_carving", "lock_pick", "steel_key"}) EXPECT_FALSE(holds(item)) << item;
}
