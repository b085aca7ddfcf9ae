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
