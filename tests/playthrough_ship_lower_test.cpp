// The play-through of the ship's later stretches: the captain's skull, the
// music box, the powder room and the fore deck's hatch, then the hold, the
// bunks' trap door and the captain's safe, played as a player would. Each
// stretch of walkthrough rows is a function of its own, so that the whole
// game can chain them with the other areas'.
#include "playthrough_ship.h"

using nlohmann::json;
using playthrough::ship::turnAbout;
using testing_support::writeFile;

namespace playthrough {

// Rows 73 to 81, with the ruby and the pewter key from the jungle: the
// captain's skull and its cylinder, the music box in the bunks and the
// second brass key, the powder room's door, its pump handle and cannonball,
// and the fore deck's hatch with the bucket. Ends on the fore deck.
void playRows73To81(Playthrough& p) {
    p.askHint(73);  // the captain's cabin
    ASSERT_TRUE(p.travel("mainDeck1"));
    ASSERT_TRUE(p.route({{380, 325, "scene_captains_room"}, {360, 300, "scene_captains_room_skull"}}));
    p.run({"select ruby", "tap 500 302", "wait 3300"});
    p.expectRowsUpTo(73);
    EXPECT_FALSE(p.holds("ruby"));
    p.run({"tapitem cylinder", "wait 300"});
    p.expectRowsUpTo(74);
    EXPECT_TRUE(p.holds("cylinder"));
    ASSERT_TRUE(p.back("scene_captains_room"));

    // ---------------------------------------------------------------- the music box
    p.askHint(75);  // the crew bunks
    ASSERT_TRUE(p.travel("crewDeck1"));
    ASSERT_TRUE(p.route({{950, 310, "scene_crew_bunks"}, {749, 280, "scene_music_box"}}));
    p.run({"select cylinder", "tap 530 300", "wait 2000"});
    p.expectRowsUpTo(75);
    EXPECT_FALSE(p.holds("cylinder"));
    p.run({"tap 530 520", "wait 300"});
    p.expectRowsUpTo(76);
    EXPECT_TRUE(p.holds("brass_key"));
    ASSERT_TRUE(p.back("scene_crew_bunks"));

    // ---------------------------------------------------------------- the powder room
    ASSERT_TRUE(p.route({{100, 310, "scene_crew_deck_1"}, {150, 110, "scene_gun_deck_1"}}));
    p.run({"select pewter_key", "tap 950 310", "wait 800"});
    p.expectRowsUpTo(77);
    EXPECT_FALSE(p.holds("pewter_key"));
    ASSERT_TRUE(p.go(950, 310, "scene_powder_room"));
    p.run({"tap 769 274", "wait 300"});
    p.expectRowsUpTo(78);
    EXPECT_TRUE(p.holds("pump_handle"));
    p.run({"tap 490 350", "wait 300"});
    p.expectRowsUpTo(79);
    EXPECT_TRUE(p.holds("cannonball"));
    p.closeSatchel();

    // ---------------------------------------------------------------- the fore deck's hatch and the bucket
    ASSERT_TRUE(p.route({{100, 310, "scene_gun_deck_1"},
                         {670, 185, "scene_deck_room_1"},
                         {20, 384, "scene_main_deck_2"},
                         {360, 500, "scene_main_deck_2_hatch"}}));
    p.run({"select brass_key", "tap 512 430"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_main_deck_2"; }, 3000));
    p.wait(2000);  // the hatch opens, the bucket shows
    p.expectRowsUpTo(80);
    EXPECT_FALSE(p.holds("brass_key"));
    p.run({"tapitem bucket", "wait 300"});
    p.expectRowsUpTo(81);
    EXPECT_TRUE(p.holds("bucket"));
    EXPECT_EQ(p.saved("table_map.json").value("powderRoom", false), true);
}

// Rows 89 to 99, with the pump handle, the cannonball and the brass plate
// from the jungle: down to the hold, the pump, the tile puzzle and the
// crank; the bunks' trap door and the sword; the sword in the captain's
// mount, the safe and the crank handle. Ends in the captain's cabin.
void playRows89To99(Playthrough& p) {
    p.askHint(89);  // the hold
    ASSERT_TRUE(p.travel("crewDeck1"));
    ASSERT_TRUE(p.route({{60, 400, "scene_crew_deck_2"}, {510, 450, "scene_hold"}}));
    p.run({"select pump_handle", "tap 135 380", "wait 300"});
    p.expectRowsUpTo(89);
    EXPECT_FALSE(p.holds("pump_handle"));
    p.run({"tap 160 341", "wait 300"});
    p.expectRowsUpTo(90);
    p.closeSatchel();
    ASSERT_TRUE(p.go(408, 490, "scene_hold_puzzle", 1500));
    // Tiles 8, 5, 1, 3, 2 and 7 onto the inner ring, clockwise from the top.
    const std::pair<Point2, Point2> drags[] = {
        {{702, 573}, {520, 267}}, {{710, 205}, {627, 328}}, {{330, 206}, {626, 449}},
        {{268, 458}, {521, 508}}, {{266, 325}, {412, 452}}, {{772, 458}, {411, 330}},
    };
    for (auto& [from, to] : drags)
        p.run({Playthrough::at("down", from.x, from.y), Playthrough::at("move", (from.x + to.x) / 2, (from.y + to.y) / 2),
               Playthrough::at("move", to.x, to.y), Playthrough::at("up", to.x, to.y), "wait 150"});
    EXPECT_EQ(p.steps()["holdPuzzleCompleted"], true);
    EXPECT_FALSE(p.holds("clue_brass_plate"));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_hold"; }, 3000));
    p.wait(1600);  // the box opens on the crank
    p.expectRowsUpTo(91);
    p.run({"tap 409 497", "wait 300"});
    p.expectRowsUpTo(92);
    EXPECT_TRUE(p.holds("crank"));
    p.closeSatchel();

    // ---------------------------------------------------------------- the bunks' trap door
    p.askHint(93);  // the crew bunks
    ASSERT_TRUE(p.route({{645, 230, "scene_crew_deck_2"},
                         {960, 350, "scene_crew_deck_1"},
                         {950, 310, "scene_crew_bunks"},
                         {950, 350, "scene_crew_bunks_trap_door"}}));
    p.run({"select cannonball", "tap 350 470", "wait 1600"});
    p.expectRowsUpTo(93);
    EXPECT_FALSE(p.holds("cannonball"));
    p.run({"select crank", "tap 630 500", "wait 300"});
    p.expectRowsUpTo(94);
    EXPECT_FALSE(p.holds("crank"));
    p.run({"tap 630 500", "wait 700", "tap 630 500", "wait 700", "tap 630 500", "wait 700"});
    p.expectRowsUpTo(95);
    p.run({"tapitem sword", "wait 300"});
    p.expectRowsUpTo(96);
    EXPECT_TRUE(p.holds("sword"));
    ASSERT_TRUE(p.back("scene_crew_bunks"));

    // ---------------------------------------------------------------- the captain's mount and safe
    p.askHint(97);  // the captain's cabin
    ASSERT_TRUE(p.travel("mainDeck1"));
    ASSERT_TRUE(p.route({{380, 325, "scene_captains_room"}, {860, 250, "scene_captains_room_swords"}}));
    p.run({"select sword", "tap 515 360", "wait 3000"});
    p.expectRowsUpTo(97);
    EXPECT_FALSE(p.holds("sword"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(515, 360, "scene_captains_room_safe", 1500));
    // Ring 3 to 0 first, then ring 2, then ring 4.
    turnAbout(p, 507, 383, 200, 0, -100);
    turnAbout(p, 507, 383, 130, 0, -100);
    turnAbout(p, 507, 383, 270, 0, 120);
    p.expectRowsUpTo(98);
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_captains_room_swords"; }, 3000));
    p.wait(1500);
    EXPECT_EQ(p.steps()["captainsRoomSafeOpened"], true);
    p.run({"tapitem crank_handle", "wait 300"});
    p.expectRowsUpTo(99);
    EXPECT_TRUE(p.holds("crank_handle"));
    ASSERT_TRUE(p.back("scene_captains_room"));
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelShip));
    auto map = p.saved("table_map.json");
    for (const char* key : {"hold", "crewBunks", "captainsRoom"}) EXPECT_EQ(map.value(key, false), true) << key;
}

}  // namespace playthrough

using namespace playthrough;

namespace {

// The save the jungle's first part leaves: rows 1 to 26 done, the tips of
// trail 1 and trail 7 closed, the jungle's places on the map, its crowbar,
// flint, barrel and first gold ring held, and the player on trail 7 by the
// cleared path to the wreck.
void seedJungleAtTheWreck(Playthrough& p) {
    json s = {{"trail1FastTravelClosed", true}, {"trail7FastTravelClosed", true}};
    for (int r = 1; r <= 26; ++r)
        for (auto& f : Playthrough::row(r).flags) s[f] = true;
    writeFile(p.docs() / "table_steps.json", s.dump());
    json map = json::object();
    for (const char* key : {"trail1", "trail2", "trail3", "trail4", "trail5", "trail7", "trail8", "trail9", "trail10",
                            "treehouse1", "cave1", "cave2", "hole1"})
        map[key] = true;
    writeFile(p.docs() / "table_map.json", map.dump());
    writeFile(p.docs() / "table_items.json", R"(["crowbar", "flint", "barrel", "gold_ring_1"])");
    writeFile(p.docs() / "table_slideshow.json", "[]");
    writeFile(p.docs() / "table_settings.json",
              R"({"currentScene":"scene_trail_7","currentSceneMusicType":"island","checkDeviceLanguage":false,"language":"english"})");
}

}  // namespace

// Rows 27 to 99 from a saved jungle, the game quit and continued before
// every stretch: each stretch finds all it needs in the save files, and
// starts with the satchel bar open.
TEST_F(Playthrough, TheShipFromASavedJungleAcrossQuits) {
    quitAndContinue([&] { seedJungleAtTheWreck(*this); });
    for (auto* stretch : {playRows27To42, playRows43To45, playRows46To63, playRows64To65, playRows66To68, playRows69To72,
                          playRows73To81, playRows82To88, playRows89To99}) {
        if (HasFatalFailure()) return;
        if (stretch != playRows27To42) quitAndContinue([] {});
        if (HasFatalFailure()) return;
        const std::string resumeIn = saved("table_settings.json")["currentScene"];
        ASSERT_TRUE(waitUntil([&] { return scene() == resumeIn; }, 3000)) << "Continue should lead to " << resumeIn;
        wait(1000);
        // A stretch may find the satchel bar open.
        if (!satchelOpen()) tapSatchel();
        stretch(*this);
        if (!HasFatalFailure()) expectStretchEnd();
    }
    if (HasFatalFailure()) return;
    expectRowsUpTo(99);
    EXPECT_TRUE(holds("crank_handle"));
    EXPECT_TRUE(holds("crowbar"));
    EXPECT_FALSE(ship::albumHoldsShipPhoto(*this));
    askHint(100);
}
