// The play-through of the fort's upper parts, as a player would play them:
// the ramparts with the wall clue, the dial lock, the crank and the cannon;
// the lookout with its crate and wall lock; the tower with its lever and its
// two cabinets. Each stretch of walkthrough rows is a function of its own, so
// that the whole fort, and later the whole game, can chain them.
#include "playthrough_fixture.h"

#include <cmath>

using namespace playthrough;
using nlohmann::json;
using testing_support::inScene;
using testing_support::shown;
using testing_support::writeFile;

namespace playthrough {

// Adds flags, items and photos to the save files and sets the scene Continue
// enters: what other areas, or fort scenes played elsewhere, would have done.
inline void addToSave(Playthrough& p, const std::vector<std::string>& flags, const std::vector<std::string>& addItems,
                      const std::vector<std::string>& photos, const std::string& scene) {
    auto read = [&](const char* file, json fallback) {
        json j = p.savedExists(file) ? p.saved(file) : fallback;
        return j.is_discarded() ? fallback : j;
    };
    json steps = read("table_steps.json", json::object());
    for (auto& f : flags) steps[f] = true;
    json items = read("table_items.json", json::array());
    for (auto& i : addItems)
        if (std::find(items.begin(), items.end(), i) == items.end()) items.push_back(i);
    json slides = read("table_slideshow.json", json::array());
    for (auto& ph : photos) slides.push_back(ph);
    json settings = read("table_settings.json", json::object());
    settings["currentScene"] = scene;
    settings["currentSceneMusicType"] = "ship";
    settings["checkDeviceLanguage"] = false;
    settings["language"] = "english";
    writeFile(p.docs() / "table_steps.json", steps.dump());
    writeFile(p.docs() / "table_items.json", items.dump());
    writeFile(p.docs() / "table_slideshow.json", slides.dump());
    writeFile(p.docs() / "table_settings.json", settings.dump());
}

// The first flag of each walkthrough row from `from` to `to`.
inline std::vector<std::string> rowFlags(int from, int to) {
    std::vector<std::string> flags;
    for (int r = from; r <= to; ++r) flags.push_back(Playthrough::row(r).flags[0]);
    return flags;
}

// Quits and continues in `scene` with the save grown by `flags` and `items`.
inline void continueIn(Playthrough& p, const std::string& scene, const std::vector<std::string>& flags,
                       const std::vector<std::string>& items = {}, const std::vector<std::string>& photos = {}) {
    p.quitAndContinue([&] { addToSave(p, flags, items, photos, scene); });
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == scene; }, 3000)) << p.scene();
    p.wait(1000);
}

// A drag of the rampart's dial, the finger on the circle of radius 150 from
// where the dial points through the clock angles, resting before it lets go.
inline void turnDial(Playthrough& p, const std::vector<double>& angles) {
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

// ---------------------------------------------------------------- the ramparts

// Row 106: from the middle rampart to the third and its carving, photographed.
// Ends on the third rampart.
inline void playFortWallClue(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_fort_top_2");
    p.askHint(106);
    ASSERT_TRUE(p.go(960, 370, "scene_fort_top_3"));
    ASSERT_TRUE(p.go(570, 340, "scene_fort_top_3_wall_clue", 5500));
    EXPECT_TRUE(p.rowDone(106));
    EXPECT_NE(std::find(wh::slideshow.begin(), wh::slideshow.end(), "fort_top_3_wall"), wh::slideshow.end());
    ASSERT_TRUE(p.back("scene_fort_top_3"));
}

// Rows 137 to 142: both gemstones in the dial lock, the code 2, 9, 4, 1 after
// the freeing's 12, the plate sliding away, and the crank handle fitted,
// turned (the second courtyard's gate opens) and taken back. Starts and ends
// on the third rampart.
inline void playFortDialAndCrank(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_fort_top_3");
    p.askHint(137);
    ASSERT_TRUE(p.go(770, 300, "scene_fort_top_3_wall_puzzle", 1500));
    p.run({"select green_gemstone", "tap 461 384", "wait 300", "select blue_gemstone", "tap 563 384", "wait 1000"});
    EXPECT_TRUE(p.rowDone(137));
    EXPECT_TRUE(p.rowDone(138));
    p.closeSatchel();
    turnDial(p, {0, 30, 60});
    turnDial(p, {60, 165, 270});
    turnDial(p, {270, 195, 120});
    turnDial(p, {120, 75, 30});
    EXPECT_TRUE(p.rowDone(139));
    EXPECT_FALSE(p.holds("clue_fort_top_3_wall_board_both"));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_top_3"; }, 3000));
    p.wait(5200);  // the plate slides away, then the crank plate aside
    EXPECT_TRUE(wh::hud.isShown());

    p.askHint(140);
    p.run({"select crank_handle", "tap 770 300", "wait 300"});
    EXPECT_TRUE(p.rowDone(140));
    p.closeSatchel();
    p.run({"tap 770 300"});
    EXPECT_TRUE(p.rowDone(141));
    // Carried to the second courtyard, whose gate opens, and back.
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_fort_courtyard_2"; }, 3000));
    ASSERT_TRUE(p.waitUntil([&] {
        if (shown("standInWayOn")) p.tapCentre(*inScene("standInWayOn"));  // while the courtyard stands in
        return p.scene() == "scene_fort_top_3";
    }, 15000));
    p.wait(1000);
    p.run({"tap 770 300", "wait 300"});
    EXPECT_TRUE(p.rowDone(142));
    EXPECT_TRUE(p.holds("crank_handle"));
    p.closeSatchel();
}

// Rows 174 to 176: the ball loaded on the rampart, the powder and the flint
// in the close-up, and the shot through the cut scene and the village gate
// back to the rampart. Starts and ends on the cannon rampart.
inline void playFortCannon(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_fort_top_1");
    p.askHint(174);
    p.run({"select cannonball", "tap 248 335", "wait 1700"});
    EXPECT_TRUE(p.rowDone(174));
    p.closeSatchel();
    ASSERT_TRUE(p.go(248, 335, "scene_fort_top_1_cannon"));
    p.run({"select gunpowder", "tap 512 384", "wait 300"});
    EXPECT_TRUE(p.rowDone(175));
    p.run({"select flint", "tap 512 384"});
    EXPECT_TRUE(p.rowDone(176));
    for (const char* s : {"scene_fort_top_1", "scene_fort_top_1_cannon_cut_scene", "scene_village_gate", "scene_fort_top_1"})
        ASSERT_TRUE(p.waitUntil([&] { return p.scene() == s; }, 6000)) << "waiting for " << s << " in " << p.scene();
    p.wait(1000);
    auto s = p.steps();
    EXPECT_EQ(s["fortTop1CannonFired"], true);
    EXPECT_EQ(s["villageGateDoorLifted"], true);
    EXPECT_TRUE(p.holds("flint"));
    EXPECT_TRUE(wh::hud.isShown());
}


// ---------------------------------------------------------------- the lookout

// A tap on the centre of a piece of the current scene.
inline void tapPiece(Playthrough& p, const std::string& name) {
    auto* o = inScene(name);
    ASSERT_NE(o, nullptr) << name << " in " << p.scene();
    p.tapCentre(*o);
}

// Rows 103 to 105: from the cannon rampart along to the lookout, its crate's
// wheels solved from the start layout, the crate opened and emptied. Ends on
// the middle rampart.
inline void playFortLookoutCrate(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_fort_top_1");
    ASSERT_TRUE(p.go(960, 370, "scene_fort_top_2"));
    ASSERT_TRUE(p.go(515, 300, "scene_fort_lookout"));
    p.askHint(103);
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
    EXPECT_TRUE(p.rowDone(104));
    EXPECT_TRUE(p.rowDone(105));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_lookout"));
    ASSERT_TRUE(p.go(515, 665, "scene_fort_top_2"));
}

// Rows 214 to 217: the triangle-shaped key in the lookout's wall lock, and
// the tablet, the parchment and the gear behind its doors. Starts and ends
// on the lookout.
inline void playFortWallLock(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_fort_lookout");
    p.askHint(214);
    ASSERT_TRUE(p.go(702, 244, "scene_fort_lookout_wall_puzzle", 1500));
    p.run({"select triangle_shaped_key", "tap 512 384", "wait 1700"});
    EXPECT_TRUE(p.rowDone(214));
    p.run({"tapitem clue_island_obelisk_right_tablet", "wait 300", "tapitem clue_fort_hall_room_2_machine_parchment",
           "wait 300", "tapitem metal_gear", "wait 2300"});
    for (int r : {215, 216, 217}) EXPECT_TRUE(p.rowDone(r)) << r;
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_lookout"));
    EXPECT_EQ(inScene("wallClosed")->alpha, 0);
}

// ---------------------------------------------------------------- the tower

// Rows 118 and 119: the steel gear in the cabinet's socket and the gear
// brought to its four places, in the order the carving's photo allows.
// Starts and ends in the tower, whose doors then open.
inline void playFortTowerCabinet(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_fort_tower");
    p.askHint(118);
    ASSERT_TRUE(p.go(512, 300, "scene_fort_tower_cabinet_1_puzzle", 1500));
    p.run({"select steel_gear", "tap 512 384", "wait 300"});
    EXPECT_TRUE(p.rowDone(118));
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
    EXPECT_EQ(inScene("doorLeft")->x, 392);
    EXPECT_EQ(std::find(wh::slideshow.begin(), wh::slideshow.end(), "fort_top_3_wall"), wh::slideshow.end());
}

// Rows 163 to 168: the four brass objects, each into its own slot, and the
// lock pick the raised panel uncovers. Starts and ends in the tower.
inline void playFortBrassObjects(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_fort_tower");
    p.askHint(163);
    ASSERT_TRUE(p.go(512, 300, "scene_fort_tower_cabinet_2_puzzle", 1500));
    const double slots[4] = {340, 455, 570, 685};
    for (int i = 0; i < 4; ++i) {
        p.run({"select fort_tower_cabinet_2_object_" + std::to_string(i + 1), Playthrough::at("tap", slots[i], 384), "wait 300"});
        EXPECT_TRUE(p.rowDone(163 + i)) << 163 + i;
    }
    EXPECT_TRUE(p.rowDone(167));
    p.run({"tapitem lock_pick", "wait 2700"});
    EXPECT_TRUE(p.rowDone(168));
    p.closeSatchel();
    ASSERT_TRUE(p.back("scene_fort_tower"));
}

// Rows 177 to 179: the brass lever fitted and pulled, and the carved board
// under the trap door. Starts and ends in the tower.
inline void playFortTowerLever(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_fort_tower");
    p.askHint(177);
    p.run({"select brass_lever", "tap 285 460", "wait 300"});
    EXPECT_TRUE(p.rowDone(177));
    p.run({"tap 285 460", "wait 700"});
    EXPECT_TRUE(p.rowDone(178));
    p.run({"tapitem clue_island_beach_5_stone_head_board", "wait 300"});
    EXPECT_TRUE(p.rowDone(179));
    p.closeSatchel();
}

}  // namespace playthrough

TEST_F(Playthrough, FortIIIOnTheRamparts) {
    // Seeded as the jungle, the wreck and the fort's gate and lookout leave
    // it on the middle rampart: rows 1 to 105 done, the crank handle held.
    writeFile(docs() / "table_items.json", R"(["crowbar", "flint", "crank_handle"])");
    continueIn(*this, "scene_fort_top_2", rowFlags(1, 105));
    playFortWallClue(*this);
    expectRowsUpTo(106);

    // The rows in between as their flags; the jungle's blue gemstone, the
    // island's green one and the joined board as row 128 leaves it.
    continueIn(*this, "scene_fort_top_3", rowFlags(107, 136),
               {"blue_gemstone", "green_gemstone", "clue_fort_top_3_wall_board_both"});
    playFortDialAndCrank(*this);
    expectRowsUpTo(142);

    // Then, with the side room's ball and powder, the cannon.
    continueIn(*this, "scene_fort_top_1", rowFlags(143, 173), {"cannonball", "gunpowder"});
    playFortCannon(*this);
    expectRowsUpTo(176);
}

// The fort's upper rows in the walkthrough's order, 103 to 217: the rows of
// the fort's gate, courtyards, hall and rooms are seeded as their flags here,
// like the other areas' rows in between.
TEST_F(Playthrough, FortIVTheLookoutAndTheTower) {
    writeFile(docs() / "table_items.json", R"(["crowbar", "flint", "crank_handle"])");
    continueIn(*this, "scene_fort_top_1", rowFlags(1, 102));
    playFortLookoutCrate(*this);
    expectRowsUpTo(105);
    EXPECT_TRUE(holds("stone_carving"));
    EXPECT_TRUE(holds("brass_handle"));

    continueIn(*this, "scene_fort_tower", rowFlags(106, 117), {"steel_gear"}, {"fort_top_3_wall"});
    playFortTowerCabinet(*this);
    expectRowsUpTo(119);

    continueIn(*this, "scene_fort_tower", rowFlags(120, 162),
               {"fort_tower_cabinet_2_object_1", "fort_tower_cabinet_2_object_2", "fort_tower_cabinet_2_object_3",
                "fort_tower_cabinet_2_object_4"});
    playFortBrassObjects(*this);
    expectRowsUpTo(168);
    EXPECT_TRUE(holds("lock_pick"));

    continueIn(*this, "scene_fort_tower", rowFlags(169, 176), {"brass_lever"});
    playFortTowerLever(*this);
    expectRowsUpTo(179);

    continueIn(*this, "scene_fort_lookout", rowFlags(180, 213), {"triangle_shaped_key"});
    playFortWallLock(*this);
    expectRowsUpTo(217);
    for (const char* key : {"fortTop1", "fortTop2", "fortLookout", "fortTower"})
        EXPECT_EQ(saved("table_map.json").value(key, false), true) << key;
}

// Every fort row of the walkthrough, 100 to 221, in order. The rows of the
// fort's gate, courtyards, hall and rooms are seeded as their flags and what
// they give (with their map keys), like the other areas' rows in between;
// the ramparts, the lookout and the tower are played.
TEST_F(Playthrough, TheFortsRowsInOrder) {
    const std::vector<std::string> gateMaps = {"shipTrail2", "shipTrail3", "fortOutside", "fortCourtyard1",
                                               "fortCourtyard1Room", "fortCourtyard2", "fortCourtyard2Room", "fortHall",
                                               "fortHallRoomLeft", "fortHallRoomRight"};
    writeFile(docs() / "table_items.json", R"(["crowbar", "flint", "crank_handle"])");
    json map = json::object();
    for (auto& k : gateMaps) map[k] = true;
    writeFile(docs() / "table_map.json", map.dump());
    continueIn(*this, "scene_fort_top_1", rowFlags(1, 102));
    playFortLookoutCrate(*this);
    playFortWallClue(*this);
    expectRowsUpTo(106);

    // Rows 107 to 117: the hall's left door takes the brass handle, the stone
    // head the carving and gives the board half and the steel gear; the jungle
    // gives the blue gemstone and two brass objects' first.
    continueIn(*this, "scene_fort_tower", rowFlags(107, 117), {"steel_gear", "blue_gemstone"});
    playFortTowerCabinet(*this);
    expectRowsUpTo(119);

    // Rows 120 to 136: the jungle's and the island's, with the joined board.
    continueIn(*this, "scene_fort_top_3", rowFlags(120, 136),
               {"fort_tower_cabinet_2_object_1", "fort_tower_cabinet_2_object_2", "green_gemstone",
                "clue_fort_top_3_wall_board_both"});
    playFortDialAndCrank(*this);
    expectRowsUpTo(142);

    // Rows 143 to 162: the second courtyard's room, the crank room and the island.
    continueIn(*this, "scene_fort_tower", rowFlags(143, 162),
               {"fort_tower_cabinet_2_object_3", "fort_tower_cabinet_2_object_4"});
    playFortBrassObjects(*this);
    expectRowsUpTo(168);

    // Rows 169 to 173: the lock pick opens the side room, which gives the
    // second cannonball, the brass lever and the gunpowder.
    continueIn(*this, "scene_fort_top_1", rowFlags(169, 173), {"cannonball", "brass_lever", "gunpowder"});
    playFortCannon(*this);
    expectRowsUpTo(176);
    continueIn(*this, "scene_fort_tower", {});
    playFortTowerLever(*this);
    expectRowsUpTo(179);

    // Rows 180 to 213, the village's photo used by the crank room's pedestal
    // (row 186), and the island's triangle-shaped key.
    continueIn(*this, "scene_fort_lookout", rowFlags(180, 213), {"triangle_shaped_key"});
    playFortWallLock(*this);
    expectRowsUpTo(217);

    // Rows 218 to 221: the hall's right door (the waterfall's photo), the
    // water-machine room with its parchment.
    continueIn(*this, "scene_fort_lookout", rowFlags(218, 221));
    expectRowsUpTo(221);
    auto hint = wh::hints.findNext();
    EXPECT_EQ(hint.row, 222);
    EXPECT_EQ(row(222).kind, std::string("itemCanBeUsed"));
    EXPECT_EQ(row(222).location, 68);
    auto marks = saved("table_map.json");
    for (const char* key : {"fortTop1", "fortTop2", "fortTop3", "fortLookout", "fortTower"})
        EXPECT_EQ(marks.value(key, false), true) << key;
    size_t fortKeys = 0;
    for (auto& k : gateMaps) fortKeys += marks.value(k, false);
    EXPECT_EQ(fortKeys + 5, 15u);
    auto photos = saved("table_slideshow.json");
    EXPECT_EQ(std::find(photos.begin(), photos.end(), "fort_top_3_wall"), photos.end());
}
