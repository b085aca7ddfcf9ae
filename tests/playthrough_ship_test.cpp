// The play-through of the ship's upper decks and first descent: from the
// path into the wreck, in the walkthrough's order, as a player would,
// checking flags, the satchel and the hint on disk. Each stretch of
// walkthrough rows is a function of its own, so that the whole game can
// chain them with the other areas'.
#include "playthrough_ship.h"

using nlohmann::json;
using playthrough::ship::photograph;
using playthrough::ship::turnAbout;

namespace playthrough {

// Rows 27 to 42, from the jungle by ship trail 1: the barrel under the rungs
// and the main deck's tip, the sail and the iron key at the bow, the
// deck-room door and its stairs down to gun deck 1 and the ring's photo, the
// rope, the loose board and its photo on gun deck 2, the ladder up to the
// main deck (whose hatch then opens on the left board half) and back down,
// the crew deck's tip and its three things, the gold ring of the lower crew
// deck, and back up to the deck room's wall for the peg and gold ring 3.
// Ends in the deck room.
void playRows27To42(Playthrough& p) {
    p.askHint(27);  // the barrel at the wreck
    ASSERT_TRUE(p.travel("trail7"));
    ASSERT_TRUE(p.route({{720, 450, "scene_ship_trail_1"}, {680, 400, "scene_outside_ship_1"}}));
    p.run({"select barrel", "tap 700 350", "wait 600"});
    p.expectRowsUpTo(27);
    EXPECT_FALSE(p.holds("barrel"));
    p.closeSatchel();
    ASSERT_TRUE(p.go(700, 350, "scene_main_deck_1"));
    // The hub's tip, closed with Okay.
    p.closeTip();
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelShip));
    EXPECT_EQ(p.steps()["mainDeck1FastTravelClosed"], true);

    // ---------------------------------------------------------------- the bow and the deck-room door
    p.askHint(28);  // the sail at the bow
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
    ASSERT_TRUE(p.route({{644, 330, "scene_deck_room_1"}, {320, 370, "scene_gun_deck_1"}}));

    // ---------------------------------------------------------------- the gun decks
    photograph(p, 215, 140, "scene_gun_deck_1_ring_clue", "scene_gun_deck_1");
    p.expectRowsUpTo(31);
    EXPECT_EQ(p.saved("table_slideshow.json").back(), "gun_deck_1_ring");

    ASSERT_TRUE(p.go(60, 350, "scene_gun_deck_2"));
    p.run({"tap 884 245", "wait 300"});
    p.expectRowsUpTo(32);
    p.run({"select crowbar", "tap 205 475", "wait 300"});
    p.expectRowsUpTo(33);
    EXPECT_TRUE(p.holds("crowbar"));
    photograph(p, 205, 475, "scene_gun_deck_2_loose_board", "scene_gun_deck_2");
    p.expectRowsUpTo(34);
    // The ladder up: the main deck opens its hatch on the board half, which
    // leads back down.
    ASSERT_TRUE(p.go(470, 230, "scene_main_deck_1", 1500));
    p.run({"tap 690 485", "wait 300"});
    p.expectRowsUpTo(36);
    ASSERT_TRUE(p.go(690, 485, "scene_gun_deck_2"));

    // ---------------------------------------------------------------- the crew decks
    ASSERT_TRUE(p.route({{960, 350, "scene_gun_deck_1"}, {690, 405, "scene_crew_deck_1"}}));
    // The fast-travel tip, closed with Okay.
    p.closeTip();
    EXPECT_EQ(p.steps()["crewDeck1FastTravelClosed"], true);
    p.run({"tap 450 362", "wait 300", "tap 575 350", "wait 300", "tap 705 360", "wait 300"});
    p.expectRowsUpTo(39);
    // The second half joined the first.
    EXPECT_TRUE(p.holds("clue_board_both"));
    EXPECT_FALSE(p.holds("clue_board_left"));
    EXPECT_FALSE(p.holds("clue_board_right"));
    ASSERT_TRUE(p.go(60, 400, "scene_crew_deck_2"));
    p.run({"tap 250 560", "wait 300"});
    p.expectRowsUpTo(40);
    EXPECT_TRUE(p.holds("gold_ring_4"));

    // ---------------------------------------------------------------- the deck room's wall: the peg and ring 3
    p.askHint(41);  // the deck room
    p.closeSatchel();
    ASSERT_TRUE(p.route({{960, 350, "scene_crew_deck_1"},
                         {150, 110, "scene_gun_deck_1"},
                         {670, 185, "scene_deck_room_1"},
                         {155, 220, "scene_deck_room_1_wall"}}));
    p.run({"select wood_peg", "tap 415 260", "wait 300"});
    p.expectRowsUpTo(41);
    EXPECT_FALSE(p.holds("wood_peg"));
    p.run({"tapitem gold_ring_3", "wait 300"});
    p.expectRowsUpTo(42);
    EXPECT_TRUE(p.holds("gold_ring_3"));
    ASSERT_TRUE(p.back("scene_deck_room_1"));
    auto map = p.saved("table_map.json");
    for (const char* key : {"shipTrail1", "outsideShip1", "mainDeck1", "mainDeck2", "bow1", "deckRoom1", "gunDeck1",
                            "gunDeck2", "crewDeck1", "crewDeck2"})
        EXPECT_EQ(map.value(key, false), true) << key;
}

// Rows 46 to 63, with the brass dial from the jungle: the helm's dials and
// the rusty key, the bow's chest and the door handle, the crew deck's door
// into the bunks and the weight, the lower crew deck's pulleys and hatch,
// the desk's code with the glyph card and gold ring 2, and the four gold
// rings in the captain's door. Ends on the main deck by its door, whose lock
// waits for the gold key.
void playRows46To63(Playthrough& p) {
    p.askHint(46);  // the helm
    ASSERT_TRUE(p.travel("mainDeck1"));

    // ---------------------------------------------------------------- the helm: the brass dial and the dials
    ASSERT_TRUE(p.route({{110, 290, "scene_wheel_1"}, {280, 395, "scene_wheel_1_puzzle"}}));
    p.run({"select brass_dial", "tap 608 359", "wait 300"});
    p.expectRowsUpTo(46);
    EXPECT_FALSE(p.holds("brass_dial"));
    p.closeSatchel();
    // The loose board's picture: 90, 0, 270 and 180 degrees.
    turnAbout(p, 223, 359, 50, 0, 90);
    turnAbout(p, 608, 359, 50, 0, 270);
    turnAbout(p, 799, 359, 50, 0, 180);
    p.expectRowsUpTo(47);
    for (auto& photo : p.saved("table_slideshow.json")) EXPECT_NE(photo, "gun_deck_2_loose_board");
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_wheel_1"; }, 3000));
    p.wait(2000);  // the lid opens 600 ms after the return
    p.run({"tapitem rusty_key", "wait 300"});
    p.expectRowsUpTo(48);
    EXPECT_TRUE(p.holds("rusty_key"));
    p.closeSatchel();

    // ---------------------------------------------------------------- the bow's chest
    ASSERT_TRUE(p.route({{830, 450, "scene_main_deck_1"}, {1004, 384, "scene_main_deck_2"}, {900, 320, "scene_bow_1"}}));
    p.run({"select rusty_key", "tap 400 330", "wait 300"});
    p.expectRowsUpTo(49);
    EXPECT_FALSE(p.holds("rusty_key"));
    ASSERT_TRUE(p.go(400, 330, "scene_bow_1_inside_chest"));
    p.run({"tapitem door_handle", "wait 300"});
    p.expectRowsUpTo(50);
    EXPECT_TRUE(p.holds("door_handle"));
    ASSERT_TRUE(p.back("scene_bow_1"));

    // ---------------------------------------------------------------- the crew deck's door and the bunks' weight
    p.askHint(51);  // the crew deck
    ASSERT_TRUE(p.travel("crewDeck1"));
    p.run({"select door_handle", "tap 950 310", "wait 300"});
    p.expectRowsUpTo(51);
    EXPECT_FALSE(p.holds("door_handle"));
    p.run({"tap 950 310", "wait 800"});
    p.expectRowsUpTo(52);
    ASSERT_TRUE(p.go(950, 310, "scene_crew_bunks"));
    p.run({"tap 420 560", "wait 300"});
    p.expectRowsUpTo(53);
    EXPECT_TRUE(p.holds("weight"));

    // ---------------------------------------------------------------- the lower crew deck's pulleys and hatch
    ASSERT_TRUE(p.route({{100, 310, "scene_crew_deck_1"}, {60, 400, "scene_crew_deck_2"}}));
    p.run({"select rope", "tap 560 180", "wait 300"});
    p.expectRowsUpTo(54);
    p.run({"select weight", "tap 720 260", "wait 1200"});
    p.expectRowsUpTo(55);
    EXPECT_EQ(p.steps()["crewDeck2HatchOpen"], true);
    EXPECT_FALSE(p.holds("rope"));
    EXPECT_FALSE(p.holds("weight"));

    // ---------------------------------------------------------------- the desk: the code from the joined board
    p.askHint(56);  // the deck room
    p.closeSatchel();
    ASSERT_TRUE(p.route({{960, 350, "scene_crew_deck_1"},
                         {150, 110, "scene_gun_deck_1"},
                         {670, 185, "scene_deck_room_1"},
                         {840, 270, "scene_deck_room_1_desk_puzzle"}}));
    const double wheels[3] = {315, 513, 711};
    const int code[3] = {6, 9, 7};
    for (int w = 0; w < 3; ++w)
        for (int i = 0; i < code[w]; ++i) p.run({Playthrough::at("tap", wheels[w], 300), "wait 50"});
    p.expectRowsUpTo(56);
    EXPECT_FALSE(p.holds("clue_board_both"));
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_deck_room_1"; }, 3000));
    p.wait(1500);  // the desk rolls open
    p.run({"tapitem clue_stone_glyphs", "wait 300", "tapitem gold_ring_2", "wait 300"});
    p.expectRowsUpTo(58);
    EXPECT_TRUE(p.holds("clue_stone_glyphs"));
    EXPECT_TRUE(p.holds("gold_ring_2"));
    p.closeSatchel();

    // ---------------------------------------------------------------- the captain's door: the four rings
    ASSERT_TRUE(p.route({{20, 384, "scene_main_deck_2"}, {20, 384, "scene_main_deck_1"}}));
    ASSERT_TRUE(p.go(380, 325, "scene_main_deck_1_door_puzzle", 1500));
    const Point2 sockets[4] = {{411, 284}, {612, 284}, {411, 480}, {612, 480}};
    for (int n = 0; n < 4; ++n) {
        const std::string ring = "gold_ring_" + std::to_string(n + 1);
        p.run({"select " + ring, Playthrough::at("tap", sockets[n].x, sockets[n].y), "wait 100"});
        p.expectRowsUpTo(59 + n);
        EXPECT_FALSE(p.holds(ring)) << ring;
    }
    p.closeSatchel();
    // The carved ring of gun deck 1: 45, 225, 270 and 180 degrees.
    const double turns[4] = {45, 225, 270, 180};
    for (int n = 0; n < 4; ++n) turnAbout(p, sockets[n].x, sockets[n].y, 60, 0, turns[n]);
    p.expectRowsUpTo(63);
    EXPECT_FALSE(ship::albumHoldsShipPhoto(p));
    p.wait(1600);  // the plate slides aside over the lock
    ASSERT_TRUE(p.back("scene_main_deck_1"));
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelShip));
    auto map = p.saved("table_map.json");
    for (const char* key : {"wheel1", "crewBunks"}) EXPECT_EQ(map.value(key, false), true) << key;
}

// Rows 66 to 68, with the gold key from the jungle: the captain's lock, the
// mirror and the medallion behind it. Ends in the captain's cabin.
void playRows66To68(Playthrough& p) {
    p.askHint(66);  // the captain's door
    ASSERT_TRUE(p.travel("mainDeck1"));
    ASSERT_TRUE(p.go(380, 325, "scene_main_deck_1_door_puzzle", 1500));
    p.run({"select gold_key", "tap 513 384"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_main_deck_1"; }, 3000));
    p.wait(1000);
    p.expectRowsUpTo(66);
    EXPECT_FALSE(p.holds("gold_key"));
    EXPECT_EQ(p.steps()["mainDeck1DoorOpen"], true);

    ASSERT_TRUE(p.go(380, 325, "scene_captains_room"));
    p.run({"down 440 216", "move 480 216", "up 480 216", "wait 400"});
    p.expectRowsUpTo(67);
    p.run({"tapitem medallion", "wait 300"});
    p.expectRowsUpTo(68);
    EXPECT_TRUE(p.holds("medallion"));
    p.closeSatchel();
    EXPECT_EQ(p.saved("table_map.json").value("captainsRoom", false), true);
}

}  // namespace playthrough

using namespace playthrough;

// The ship in walkthrough order, rows 27 to 99, from a new game: the jungle's
// first part before it and the jungle trips between played through the
// jungle's scenes, nothing seeded.
TEST_F(Playthrough, TheWholeShipFromTheJungle) {
    newGame();
    if (HasFatalFailure()) return;
    for (auto* stretch : {playRows1To26, playRows27To42, playRows43To45, playRows46To63, playRows64To65, playRows66To68,
                          playRows69To72, playRows73To81, playRows82To88, playRows89To99}) {
        stretch(*this);
        if (HasFatalFailure()) return;
        expectStretchEnd();
    }
    expectRowsUpTo(99);
    // The ship leaves the jungle's two tools and the crank handle.
    EXPECT_EQ(items(), json::array({"crowbar", "flint", "crank_handle"}));
    EXPECT_FALSE(ship::albumHoldsShipPhoto(*this)) << saved("table_slideshow.json").dump();
    // Every place of the jungle and the ship is marked on the map.
    auto map = saved("table_map.json");
    for (const char* key : {"trail1", "trail2", "trail3", "trail4", "trail5", "trail6", "trail7", "trail8", "trail9",
                            "trail10", "treehouse1", "cave1", "cave2", "hole1", "shipTrail1", "outsideShip1", "mainDeck1",
                            "mainDeck2", "bow1", "wheel1", "deckRoom1", "captainsRoom", "gunDeck1", "gunDeck2",
                            "powderRoom", "crewDeck1", "crewDeck2", "crewBunks", "hold"})
        EXPECT_EQ(map.value(key, false), true) << key;
    // The next step is the first after the ship: the fort's outer door.
    askHint(100);
}
