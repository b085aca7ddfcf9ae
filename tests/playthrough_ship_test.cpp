// The play-through of the ship: from the path into the wreck, in the
// walkthrough's order, as a player would, checking flags, the satchel and the
// hint on disk. Each part of the ship is a function of its own, so that a
// whole-game play-through can chain them after the jungle's.
#include "playthrough_fixture.h"

using namespace playthrough;
using nlohmann::json;
using testing_support::inScene;
using testing_support::writeFile;

namespace playthrough {

// A drag along the circle of radius r about (cx, cy) from angle `from` to
// `to` (degrees, clockwise on screen), in steps of at most 10 degrees.
inline void turnAbout(Playthrough& p, double cx, double cy, double r, double from, double to) {
    auto point = [&](double deg) {
        return std::pair{cx + r * std::cos(deg * M_PI / 180), cy + r * std::sin(deg * M_PI / 180)};
    };
    auto [x0, y0] = point(from);
    std::vector<std::string> lines = {Playthrough::at("down", x0, y0)};
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 10)));
    for (int i = 1; i <= n; ++i) {
        auto [x, y] = point(from + (to - from) * i / n);
        lines.push_back(Playthrough::at("move", x, y));
        lines.push_back("wait 5");
    }
    auto [x1, y1] = point(to);
    lines.push_back(Playthrough::at("up", x1, y1));
    lines.push_back("wait 50");
    p.run(lines);
}

// The save the jungle leaves at the path into the wreck: every jungle row of
// the walkthrough done, the satchel as the jungle leaves it, and `extra`
// items and flags that scenes not built yet would have given.
inline void seedJungleDone(Playthrough& p, const std::vector<std::string>& extraItems,
                           const std::vector<std::string>& extraFlags, const std::vector<std::string>& photos) {
    json steps = json::object();
    for (auto& r : wh::walkthroughRows())
        if (r.location <= kLastJungleLocation) steps[r.flags[0]] = true;
    for (auto& f : extraFlags) steps[f] = true;
    json items = json::array({"crowbar", "flint", "barrel", "gold_ring_1", "brass_dial", "gold_key", "pewter_key", "ruby",
                              "clue_brass_plate", "blue_gemstone", "fort_tower_cabinet_2_object_1", "paddle"});
    for (auto& i : extraItems) items.push_back(i);
    writeFile(p.docs() / "table_steps.json", steps.dump());
    writeFile(p.docs() / "table_items.json", items.dump());
    writeFile(p.docs() / "table_slideshow.json", json(photos).dump());
    writeFile(p.docs() / "table_settings.json",
              json({{"currentScene", "scene_outside_ship_1"}, {"currentSceneMusicType", "island"}}).dump());
}

// Ship I: the barrel under the rungs, the main deck's tip, the four gold
// rings and the gold key in the captain's door, the mirror and the
// medallion, the ruby in the skull and the cylinder, the sword in the mount,
// the safe and the crank handle. Starts on the shore; ends in the mount close-up.
inline void playShipI(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_outside_ship_1");
    p.askHint(27);  // the barrel at the wreck
    p.run({"select barrel", "tap 700 350", "wait 600"});
    EXPECT_EQ(p.steps()["outsideShip1BarrelPlaced"], true);
    EXPECT_FALSE(p.holds("barrel"));
    p.expectRowsUpTo(27);
    p.closeSatchel();
    ASSERT_TRUE(p.go(700, 350, "scene_main_deck_1"));
    // The hub's tip, closed with Okay.
    p.run({"tap 512 528", "wait 300"});
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelShip));
    EXPECT_EQ(p.steps()["mainDeck1FastTravelClosed"], true);

    // ---------------------------------------------------------------- the captain's door
    ASSERT_TRUE(p.go(380, 325, "scene_main_deck_1_door_puzzle", 1500));
    const Point2 sockets[4] = {{411, 284}, {612, 284}, {411, 480}, {612, 480}};
    const char* rings[4] = {"gold_ring_1", "gold_ring_2", "gold_ring_3", "gold_ring_4"};
    for (int n = 0; n < 4; ++n) p.run({std::string("select ") + rings[n], Playthrough::at("tap", sockets[n].x, sockets[n].y), "wait 100"});
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(p.holds(rings[n])) << rings[n];
    p.closeSatchel();
    // The carved ring of gun deck 1: 45, 225, 270 and 180 degrees.
    const double turns[4] = {45, 225, 270, 180};
    for (int n = 0; n < 4; ++n) turnAbout(p, sockets[n].x, sockets[n].y, 60, 0, turns[n]);
    EXPECT_EQ(p.steps()["mainDeck1DoorPuzzleCompleted"], true);
    EXPECT_EQ(p.saved("table_slideshow.json"), json::array());
    p.wait(1600);  // the plate slides aside over the lock
    p.run({"select gold_key", "tap 513 384"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_main_deck_1"; }, 3000));
    p.wait(1000);
    EXPECT_FALSE(p.holds("gold_key"));
    EXPECT_EQ(p.steps()["mainDeck1DoorOpen"], true);
    p.expectRowsDone({59, 60, 61, 62, 63, 66}, 28);

    // ---------------------------------------------------------------- the captain's cabin
    ASSERT_TRUE(p.go(380, 325, "scene_captains_room"));
    p.run({"down 440 216", "move 480 216", "up 480 216", "wait 400"});
    EXPECT_EQ(p.steps()["captainsRoomMirrorMoved"], true);
    p.run({"tapitem medallion", "wait 300"});
    EXPECT_TRUE(p.holds("medallion"));
    p.expectRowsDone({67, 68}, 28);
    p.closeSatchel();

    ASSERT_TRUE(p.go(360, 300, "scene_captains_room_skull"));
    p.run({"select ruby", "tap 500 302", "wait 3300", "tapitem cylinder", "wait 300"});
    EXPECT_FALSE(p.holds("ruby"));
    EXPECT_TRUE(p.holds("cylinder"));
    p.expectRowsDone({73, 74}, 28);
    ASSERT_TRUE(p.back("scene_captains_room"));

    ASSERT_TRUE(p.go(860, 250, "scene_captains_room_swords"));
    p.run({"select sword", "tap 515 360", "wait 3000"});
    EXPECT_FALSE(p.holds("sword"));
    EXPECT_EQ(p.steps()["captainsRoomSwordPlaced"], true);
    p.closeSatchel();
    ASSERT_TRUE(p.go(515, 360, "scene_captains_room_safe", 1500));
    // Ring 3 to 0 first, then ring 2, then ring 4.
    turnAbout(p, 507, 383, 200, 0, -100);
    turnAbout(p, 507, 383, 130, 0, -100);
    turnAbout(p, 507, 383, 270, 0, 120);
    EXPECT_EQ(p.steps()["captainsRoomSafePuzzleCompleted"], true);
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_captains_room_swords"; }, 3000));
    p.wait(1500);
    EXPECT_EQ(p.steps()["captainsRoomSafeOpened"], true);
    p.run({"tapitem crank_handle", "wait 300"});
    EXPECT_TRUE(p.holds("crank_handle"));
    p.expectRowsDone({97, 98, 99}, 28);
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelShip));
    auto map = p.saved("table_map.json");
    for (const char* key : {"outsideShip1", "mainDeck1", "captainsRoom"}) EXPECT_EQ(map.value(key, false), true) << key;
}

// Ship II: the sail and the iron key at the bow, the deck-room door, the
// peg in the wall and gold ring 3, the brass dial and the helm's dials, the
// rusty key, the bow's chest and the door handle, the desk code with the
// glyph card and gold ring 2, and later the second brass key in the fore
// deck's hatch lock and the bucket. Starts and ends on the fore deck's side
// of the main deck.
inline void playShipII(Playthrough& p) {
    ASSERT_EQ(p.scene(), "scene_main_deck_1");
    p.askHint(28);  // the sail at the bow

    // ---------------------------------------------------------------- the bow and the deck-room door
    ASSERT_TRUE(p.route({{950, 440, "scene_main_deck_2"}, {900, 320, "scene_bow_1"}}));
    p.run({"tap 740 469", "wait 300"});
    p.expectRowsUpTo(28);
    p.run({"tapitem iron_key", "wait 300"});
    p.expectRowsUpTo(29);
    ASSERT_TRUE(p.go(120, 390, "scene_main_deck_2"));
    p.run({"select iron_key", "tap 644 330", "wait 300"});
    EXPECT_FALSE(p.holds("iron_key"));
    p.expectRowsUpTo(30);
    p.closeSatchel();
    ASSERT_TRUE(p.go(644, 330, "scene_deck_room_1"));

    // ---------------------------------------------------------------- the wall: the peg and ring 3
    ASSERT_TRUE(p.go(155, 220, "scene_deck_room_1_wall"));
    p.run({"select wood_peg", "tap 415 260", "wait 300", "tapitem gold_ring_3", "wait 300"});
    EXPECT_TRUE(p.holds("gold_ring_3"));
    p.expectRowsDone({41, 42}, 31);
    ASSERT_TRUE(p.back("scene_deck_room_1"));

    // ---------------------------------------------------------------- the helm: the brass dial and the dials
    ASSERT_TRUE(p.route({{20, 384, "scene_main_deck_2"}, {20, 384, "scene_main_deck_1"}, {110, 290, "scene_wheel_1"},
                         {280, 395, "scene_wheel_1_puzzle"}}));
    p.run({"select brass_dial", "tap 608 359", "wait 300"});
    EXPECT_FALSE(p.holds("brass_dial"));
    p.closeSatchel();
    // The loose board's picture: 90, 0, 270 and 180 degrees.
    turnAbout(p, 223, 359, 50, 0, 90);
    turnAbout(p, 608, 359, 50, 0, 270);
    turnAbout(p, 799, 359, 50, 0, 180);
    EXPECT_EQ(p.steps()["wheel1PuzzleCompleted"], true);
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_wheel_1"; }, 3000));
    p.wait(2000);  // the lid opens 600 ms after the return
    p.run({"tapitem rusty_key", "wait 300"});
    EXPECT_TRUE(p.holds("rusty_key"));
    p.expectRowsDone({46, 47, 48}, 31);
    p.closeSatchel();

    // ---------------------------------------------------------------- the bow's chest
    ASSERT_TRUE(p.route({{830, 450, "scene_main_deck_1"}, {1004, 384, "scene_main_deck_2"}, {900, 320, "scene_bow_1"}}));
    p.run({"select rusty_key", "tap 400 330", "wait 300"});
    EXPECT_FALSE(p.holds("rusty_key"));
    ASSERT_TRUE(p.go(400, 330, "scene_bow_1_inside_chest"));
    p.run({"tapitem door_handle", "wait 300"});
    EXPECT_TRUE(p.holds("door_handle"));
    p.expectRowsDone({49, 50}, 31);
    ASSERT_TRUE(p.back("scene_bow_1"));

    // ---------------------------------------------------------------- the desk: the code from the joined board
    p.closeSatchel();
    ASSERT_TRUE(p.route({{120, 390, "scene_main_deck_2"}, {644, 330, "scene_deck_room_1"},
                         {840, 270, "scene_deck_room_1_desk_puzzle"}}));
    const double wheels[3] = {315, 513, 711};
    const int code[3] = {6, 9, 7};
    for (int w = 0; w < 3; ++w)
        for (int i = 0; i < code[w]; ++i) p.run({Playthrough::at("tap", wheels[w], 300), "wait 50"});
    EXPECT_EQ(p.steps()["deckRoom1DeskPuzzleCompleted"], true);
    EXPECT_FALSE(p.holds("clue_board_both"));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_deck_room_1"; }, 3000));
    p.wait(1500);  // the desk rolls open
    p.run({"tapitem clue_stone_glyphs", "wait 300", "tapitem gold_ring_2", "wait 300"});
    EXPECT_TRUE(p.holds("clue_stone_glyphs"));
    EXPECT_TRUE(p.holds("gold_ring_2"));
    p.expectRowsDone({56, 57, 58}, 31);
    p.closeSatchel();

    // ---------------------------------------------------------------- later: the hatch lock and the bucket
    ASSERT_TRUE(p.route({{20, 384, "scene_main_deck_2"}, {360, 500, "scene_main_deck_2_hatch"}}));
    p.run({"select brass_key", "tap 512 430"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_main_deck_2"; }, 3000));
    p.wait(2000);  // the hatch opens, the bucket shows
    EXPECT_FALSE(p.holds("brass_key"));
    p.run({"tapitem bucket", "wait 300"});
    EXPECT_TRUE(p.holds("bucket"));
    p.expectRowsDone({80, 81}, 31);
    auto map = p.saved("table_map.json");
    for (const char* key : {"mainDeck2", "wheel1", "bow1", "deckRoom1"}) EXPECT_EQ(map.value(key, false), true) << key;
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelShip));
}

}  // namespace playthrough

TEST_F(Playthrough, ShipIFromTheWreck) {
    // What the later ship scenes would give: gold rings 2 to 4, the sword
    // and the carved ring's photo of gun deck 1.
    seedJungleDone(*this, {"gold_ring_2", "gold_ring_3", "gold_ring_4", "sword"}, {"ringPuzzleClueFound"},
                   {"gun_deck_1_ring"});
    quitAndContinue([] {});
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_outside_ship_1"; }, 3000));
    wait(1000);
    playShipI(*this);
    // The satchel after Ship I.
    EXPECT_EQ(items(), json::array({"crowbar", "flint", "brass_dial", "pewter_key", "clue_brass_plate", "blue_gemstone",
                                    "fort_tower_cabinet_2_object_1", "paddle", "medallion", "cylinder", "crank_handle"}));
}

TEST_F(Playthrough, ShipIIFromTheMainDeck) {
    // Aboard, with what the crew decks, the music box and gun deck 2 would
    // give: the wood peg, the joined carved board, the second brass key and
    // the photo of the loose board's dials.
    seedJungleDone(*this, {"wood_peg", "clue_board_both", "brass_key"},
                   {"outsideShip1BarrelPlaced", "mainDeck1FastTravelClosed", "wheel1PuzzleClueFound",
                    "itemWoodPegTaken", "itemBoardClueLeftTaken", "itemBoardClueRightTaken", "itemBrassKey2Taken"},
                   {"gun_deck_2_loose_board"});
    json items = saved("table_items.json");
    items.erase(std::find(items.begin(), items.end(), "barrel"));
    writeFile(docs() / "table_items.json", items.dump());
    writeFile(docs() / "table_settings.json",
              json({{"currentScene", "scene_main_deck_1"}, {"currentSceneMusicType", "ship"}}).dump());
    quitAndContinue([] {});
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_main_deck_1"; }, 3000));
    wait(1500);
    playShipII(*this);
    EXPECT_EQ(saved("table_slideshow.json"), json::array());
}
