// The play-through of the fort, as a player would play it: off the wreck to
// the gate's winch; the hall's left door and the crank room's carving; the
// stone head's two puzzles on ship trail 3; the crank room's pedestal and the
// side room's crate; the lookout's wall lock, the hall's right door and the
// water-machine room. One function for each stretch of walkthrough rows; the
// fort's rows in order chain them with the upper fort's, every other area's
// rows in between seeded by a quit and Continue.
#include "playthrough_rows.h"

#include <cmath>

using namespace playthrough;
using nlohmann::json;
using testing_support::inScene;
using testing_support::writeFile;

namespace {

// A drag about (cx, cy) at radius r, from `from` degrees (clockwise from the
// right) by `by` degrees, in steps of at most 10.
void dragAbout(Playthrough& p, double cx, double cy, double r, double from, double by) {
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

bool photoHeld(const std::string& photo) {
    return std::find(wh::slideshow.begin(), wh::slideshow.end(), photo) != wh::slideshow.end();
}

}  // namespace

namespace playthrough {

// Rows 100 to 102, from the ship with the captain's crank handle: out of the
// captain's room, down the main deck's ladder to the shore, along ship trail
// 2 (its tip closed) to the fort's gate, whose winch takes the handle, turns
// and gives it back. Ends before the gate, which now leads inside.
void playRows100To102(Playthrough& p) {
    p.askHint(100);
    p.closeSatchel();
    const std::string from = p.scene();
    if (from != "scene_captains_room" && from != "scene_main_deck_1" && from != "scene_outside_ship_1") {
        ASSERT_TRUE(p.travel("mainDeck1"));
    }
    if (p.scene() == "scene_captains_room") {
        ASSERT_TRUE(p.go(970, 350, "scene_main_deck_1"));
    }
    if (p.scene() == "scene_main_deck_1") {
        ASSERT_TRUE(p.goBy("ladder", "scene_outside_ship_1"));
    }
    ASSERT_TRUE(p.go(954, 405, "scene_ship_trail_2"));
    if (!p.steps().value("shipTrail2FastTravelClosed", false)) {
        p.closeTip();  // the hub's tip
        EXPECT_EQ(p.steps()["shipTrail2FastTravelClosed"], true);
    }
    ASSERT_TRUE(p.route({{670, 360, "scene_fort_outside"}, {890, 370, "scene_fort_outside_door"}}));
    p.run({"select crank_handle", "tap 416 446", "wait 300"});
    p.expectRowsUpTo(100);
    EXPECT_FALSE(p.holds("crank_handle"));
    p.run({"tap 416 446", "wait 1800"});
    p.expectRowsUpTo(101);
    p.run({"tap 416 446", "wait 300"});
    p.expectRowsUpTo(102);
    EXPECT_TRUE(p.holds("crank_handle"));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_outside"));
    auto map = p.saved("table_map.json");
    for (const char* key : {"shipTrail2", "fortOutside"}) EXPECT_EQ(map.value(key, false), true) << key;
}

// Rows 107 to 109, from the third rampart down to the second courtyard and
// on to the hall (its tip closed): the brass handle on the left door, turned,
// the door swinging open, and the crank room's carving photographed. Ends in
// the crank room.
void playRows107To109(Playthrough& p) {
    p.askHint(107);
    if (p.scene() != "scene_fort_top_3") {
        ASSERT_TRUE(p.travel("fortCourtyard1"));
    }
    if (p.scene() == "scene_fort_top_3") {
        ASSERT_TRUE(p.go(610, 630, "scene_fort_courtyard_2"));
    } else {
        ASSERT_TRUE(p.go(960, 440, "scene_fort_courtyard_2"));
    }
    ASSERT_TRUE(p.go(920, 440, "scene_fort_hall"));
    if (!p.steps().value("fortHallFastTravelClosed", false)) {
        p.closeTip();  // the hub's tip
        EXPECT_EQ(p.steps()["fortHallFastTravelClosed"], true);
    }
    ASSERT_TRUE(p.go(430, 380, "scene_fort_hall_door_left"));
    p.run({"select brass_handle", "tap 636 371", "wait 300"});
    p.expectRowsUpTo(107);
    EXPECT_FALSE(p.holds("brass_handle"));
    p.closeSatchel();
    p.run({"tap 636 371"});
    EXPECT_TRUE(p.rowDone(108));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_hall"; }, 3000));
    p.wait(1500);
    p.expectRowsUpTo(108);
    EXPECT_EQ(p.steps()["fortHallLeftDoorOpen"], true);
    ASSERT_TRUE(p.route({{430, 380, "scene_fort_hall_room_left"}, {270, 290, "scene_fort_hall_room_left_wall_clue"}}));
    p.wait(6000);  // the camera
    p.expectRowsUpTo(109);
    EXPECT_TRUE(photoHeld("fort_hall_room_left_wall"));
    ASSERT_TRUE(p.back("scene_fort_hall_room_left"));
}

// Rows 110 to 114, by fast travel to ship trail 2 and on to ship trail 3:
// the stone head's banner, the carving in its first puzzle, the ring and the
// disc turned upright, the head rising, the second puzzle's buttons, and the
// board half and the steel gear. Ends on ship trail 3.
void playRows110To114(Playthrough& p) {
    p.askHint(110);
    ASSERT_TRUE(p.travel("shipTrail2"));
    ASSERT_TRUE(p.go(960, 445, "scene_ship_trail_3"));
    p.run({"tap 640 385"});
    EXPECT_EQ(p.state()["banner"], "A colossal stone head watches over the stream");
    ASSERT_TRUE(p.go(790, 454, "scene_ship_trail_3_head_1_puzzle"));
    p.run({"select stone_carving", "tap 512 384", "wait 600"});
    p.expectRowsUpTo(110);
    EXPECT_FALSE(p.holds("stone_carving"));
    p.closeSatchel();
    dragAbout(p, 512, 384, 150, 0, -45);  // the ring from 45 to upright
    EXPECT_EQ(p.steps()["shipTrail3Puzzle1CarvingBottomLocked"], true);
    p.wait(900);
    dragAbout(p, 512, 384, 150, 0, -60);  // the disc from 60 to upright
    EXPECT_TRUE(p.rowDone(111));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_ship_trail_3"; }, 3000));
    p.wait(3000);  // the head rises
    p.expectRowsUpTo(111);
    EXPECT_EQ(p.steps()["shipTrail3HeadMoved"], true);
    ASSERT_TRUE(p.go(640, 385, "scene_ship_trail_3_head_2_puzzle"));
    for (const char* b : {"tap 513 204", "tap 513 204", "tap 513 294", "tap 513 294", "tap 513 384"})
        p.run({b, "wait 250"});
    p.expectRowsUpTo(112);
    p.wait(3000);
    p.run({"tapitem clue_fort_top_3_wall_board_1", "wait 300", "tapitem steel_gear", "wait 300"});
    p.expectRowsUpTo(114);
    EXPECT_TRUE(p.holds("clue_fort_top_3_wall_board_1"));
    EXPECT_TRUE(p.holds("steel_gear"));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_ship_trail_3"));
    EXPECT_EQ(p.saved("table_map.json").value("shipTrail3", false), true);
}

// Rows 186 to 190, by fast travel to the hall and into the crank room: the
// pedestal's buttons in the order the village trail's photo shows (which it
// uses up), the second lift, the steel key and the gold object from its slot.
// Then the first courtyard's side room: the crate opened with the steel key,
// and the second bomb. Ends in the side room.
void playRows186To190(Playthrough& p) {
    p.askHint(186);
    ASSERT_TRUE(p.travel("fortHall"));
    ASSERT_TRUE(p.route({{430, 380, "scene_fort_hall_room_left"}, {475, 430, "scene_fort_hall_room_left_pedestal_puzzle"}}));
    for (const char* b : {"tap 366 384", "tap 658 384", "tap 658 238", "tap 512 530"}) p.run({b, "wait 850"});
    EXPECT_TRUE(p.rowDone(186));
    EXPECT_FALSE(photoHeld("village_trail_wall"));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_hall_room_left"; }, 3000));
    p.wait(3000);  // the second lift
    p.expectRowsUpTo(186);
    ASSERT_TRUE(p.go(475, 430, "scene_fort_hall_room_left_pedestal_slot"));
    p.run({"tapitem steel_key", "wait 300", "tapitem clue_island_beach_3_stone_wall_gold_object", "wait 300"});
    p.expectRowsUpTo(188);
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_hall_room_left"));

    p.askHint(189);
    ASSERT_TRUE(p.travel("fortCourtyard1"));
    ASSERT_TRUE(p.go(680, 389, "scene_fort_courtyard_1_room"));
    p.run({"select steel_key", "tap 816 459", "wait 800"});
    p.expectRowsUpTo(189);
    EXPECT_FALSE(p.holds("steel_key"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(816, 459, "scene_fort_courtyard_1_room_crate_inside"));
    p.run({"tapitem bomb_2", "wait 300"});
    p.expectRowsUpTo(190);
    EXPECT_TRUE(p.holds("bomb_2"));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_courtyard_1_room"));
}

// Rows 214 to 221, from the first courtyard up to the lookout: the
// triangle-shaped key in the wall lock, and the tablet, the parchment and the
// gear behind its doors. Then by fast travel to the hall: the right door's
// sliders set as the waterfall cave's photo shows (which it uses up), the
// water-machine room's rope, its machine set as the parchment shows (which it
// uses up), and the stone disc the drained water leaves. Ends in the
// water-machine room.
void playRows214To221(Playthrough& p) {
    p.askHint(214);
    ASSERT_TRUE(p.travel("fortCourtyard1"));
    ASSERT_TRUE(p.route({{382, 333, "scene_fort_top_1"}, {960, 370, "scene_fort_top_2"}, {515, 300, "scene_fort_lookout"}}));
    ASSERT_TRUE(p.go(702, 244, "scene_fort_lookout_wall_puzzle", 1500));
    p.run({"select triangle_shaped_key", "tap 512 384", "wait 1700"});
    p.expectRowsUpTo(214);
    EXPECT_FALSE(p.holds("triangle_shaped_key"));
    p.run({"tapitem clue_island_obelisk_right_tablet", "wait 300", "tapitem clue_fort_hall_room_2_machine_parchment",
           "wait 300", "tapitem metal_gear", "wait 2300"});
    p.expectRowsUpTo(217);
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_lookout"));
    EXPECT_EQ(inScene("wallClosed")->alpha, 0);
    ASSERT_TRUE(p.goBy("lowerBand", "scene_fort_top_2"));

    p.askHint(218);
    ASSERT_TRUE(p.travel("fortHall"));
    ASSERT_TRUE(p.go(920, 400, "scene_fort_hall_door_right_puzzle"));
    auto slide = [&](double x, double toY) {
        p.run({Playthrough::at("down", x, 384), Playthrough::at("move", x, (384 + toY) / 2), Playthrough::at("move", x, toY),
               Playthrough::at("up", x, toY), "wait 100"});
    };
    slide(257, 453);
    slide(427, 314);
    slide(597, 453);
    EXPECT_TRUE(p.rowDone(218));
    EXPECT_FALSE(photoHeld("waterfall_cave_1_wall"));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_hall"; }, 3000));
    p.wait(1500);
    p.expectRowsUpTo(218);
    EXPECT_EQ(p.steps()["fortHallRightDoorOpen"], true);
    ASSERT_TRUE(p.go(920, 400, "scene_fort_hall_room_right"));
    p.run({"tapitem rope", "wait 300"});
    p.expectRowsUpTo(219);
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
    EXPECT_FALSE(p.holds("clue_fort_hall_room_2_machine_parchment"));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_hall_room_right"; }, 3000));
    p.wait(5000);  // the water drains and the door rises
    p.run({"tapitem item_village_hut_2_stone_wall_disc_1", "wait 300"});
    p.expectRowsUpTo(221);
    p.closeSatchel();
    EXPECT_EQ(p.saved("table_map.json").value("fortHallRoomRight", false), true);
}

}  // namespace playthrough

namespace {

// The save the wreck leaves: rows 1 to 99 done, the jungle's crowbar and
// flint and the captain's crank handle held, standing in `scene`.
void seedAfterTheShip(Playthrough& p, const std::string& scene) {
    json s = json::object();
    for (int r = 1; r <= 99; ++r)
        for (auto& f : Playthrough::row(r).flags) s[f] = true;
    s["mainDeck1FastTravelClosed"] = true;
    writeFile(p.docs() / "table_steps.json", s.dump());
    writeFile(p.docs() / "table_items.json", R"(["crowbar", "flint", "crank_handle"])");
    writeFile(p.docs() / "table_slideshow.json", "[]");
    writeFile(p.docs() / "table_settings.json",
              json({{"currentScene", scene}, {"currentSceneMusicType", wh::findSceneInfo(scene)->musicType},
                    {"checkDeviceLanguage", false}, {"language", "english"}})
                  .dump());
}

}  // namespace

// The ship's last row leaves the player in the captain's room: the way off
// the wreck and on to the fort's gate.
TEST_F(Playthrough, FromTheCaptainsRoomToTheFortsGate) {
    quitAndContinue([&] { seedAfterTheShip(*this, "scene_captains_room"); });
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_captains_room"; }, 3000));
    wait(1000);
    playRows100To102(*this);
    expectStretchEnd();
    expectRowsUpTo(102);
}

namespace {

// Every fort row of the walkthrough, 100 to 221, in order from the wreck's
// shore: each fort stretch played, and before a stretch that follows other
// areas' rows, what those give and use up seeded with their flags by a quit
// and Continue where the last stretch ended. With `quitBeforeEach`, the game
// is also quit and continued before every other stretch, and each stretch
// starts with the satchel bar open.
void playTheFortsRows(Playthrough& p, bool quitBeforeEach) {
    p.quitAndContinue([&] { seedAfterTheShip(p, "scene_outside_ship_1"); });
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_outside_ship_1"; }, 3000));
    p.wait(1000);
    using Elsewhere = Playthrough::RowsElsewhere;
    const struct {
        void (*play)(Playthrough&);
        Elsewhere before;
    } stretches[] = {
        {playRows100To102, {}},
        {playRows103To106, {}},
        {playRows107To109, {}},
        {playRows110To114, {}},
        // The jungle's treehouse: the crank room's photo used, the blue gemstone.
        {playRows118To119, {Playthrough::rowRange(115, 117), {"blue_gemstone"}, {}, {}, {"fort_hall_room_left_wall"}}},
        // The jungle's hole chest and the island: two brass objects, the green
        // gemstone, and the island's board half joined to the stone head's.
        {playRows137To151,
         {Playthrough::rowRange(120, 136),
          {"fort_tower_cabinet_2_object_1", "fort_tower_cabinet_2_object_2", "clue_fort_top_3_wall_board_both",
           "green_gemstone"},
          {"clue_fort_top_3_wall_board_1"}}},
        // The island's dynamite and chest, the village gate's fern: the other
        // two brass objects.
        {playRows163To179,
         {Playthrough::rowRange(152, 162), {"fort_tower_cabinet_2_object_3", "fort_tower_cabinet_2_object_4"}, {"dynamite"}}},
        // The island's stone head takes the carved board; the village trail's photo.
        {playRows186To190, {Playthrough::rowRange(180, 185), {}, {"clue_island_beach_5_stone_head_board"}, {"village_trail_wall"}}},
        // The island's stone wall takes the gold object, the waterfall the
        // bomb; the cave wall's photo and the triangle-shaped key.
        {playRows214To221,
         {Playthrough::rowRange(191, 213), {"triangle_shaped_key"}, {"clue_island_beach_3_stone_wall_gold_object", "bomb_2"},
          {"waterfall_cave_1_wall"}}},
    };
    for (auto& stretch : stretches) {
        if (!stretch.before.rows.empty() || (quitBeforeEach && stretch.play != playRows100To102)) {
            p.continueAfterRows(stretch.before, p.scene());
            if (testing::Test::HasFatalFailure()) return;
        }
        // A stretch may start with the satchel bar open.
        if (quitBeforeEach && !p.satchelOpen()) p.tapSatchel();
        stretch.play(p);
        if (testing::Test::HasFatalFailure()) return;
        p.expectStretchEnd();
        if (stretch.play == playRows110To114) {
            EXPECT_FALSE(p.holds("stone_carving"));
            EXPECT_FALSE(p.holds("brass_handle"));
        }
    }

    p.expectRowsUpTo(221);
    auto hint = wh::hints.findNext();
    EXPECT_EQ(hint.row, 222);
    EXPECT_EQ(Playthrough::row(222).kind, std::string("itemCanBeUsed"));
    EXPECT_EQ(Playthrough::row(222).location, 68);
    p.askHint(222);
    auto marks = p.saved("table_map.json");
    for (const char* key : {"shipTrail2", "shipTrail3", "fortOutside", "fortCourtyard1", "fortCourtyard1Room",
                            "fortCourtyard2", "fortCourtyard2Room", "fortHall", "fortHallRoomLeft", "fortHallRoomRight",
                            "fortLookout", "fortTop1", "fortTop2", "fortTop3", "fortTower"})
        EXPECT_EQ(marks.value(key, false), true) << key;
    auto photos = p.saved("table_slideshow.json");
    for (const char* photo : {"fort_top_3_wall", "village_trail_wall", "waterfall_cave_1_wall"})
        EXPECT_EQ(std::find(photos.begin(), photos.end(), photo), photos.end()) << photo;
    // The crank room's photo went to the jungle's treehouse: none is left.
    EXPECT_EQ(photos, json::array());
    // What the fort leaves for the waterfall's machine and the island's temple.
    for (const char* item : {"crowbar", "flint", "metal_gear", "clue_island_obelisk_right_tablet", "rope",
                             "item_village_hut_2_stone_wall_disc_1"})
        EXPECT_TRUE(p.holds(item)) << item;
    for (const char* item : {"crank_handle", "lock_pick", "steel_key", "metal_dial", "brass_lever", "gunpowder",
                             "clue_fort_hall_room_2_machine_parchment", "fort_tower_cabinet_2_object_1"})
        EXPECT_FALSE(p.holds(item)) << item;
}

}  // namespace

TEST_F(Playthrough, TheFortsRowsInOrder) { playTheFortsRows(*this, false); }

// Each stretch finds all it needs in the save files, and plays with the
// satchel bar open at its start.
TEST_F(Playthrough, TheFortsRowsAcrossQuits) { playTheFortsRows(*this, true); }
