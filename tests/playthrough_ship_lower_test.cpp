// The play-through of the lower ship: the gun decks, the powder room and the
// crew decks, played as a player would from the deck room's stairs on. Each
// stretch of the walkthrough is a function of its own, so that a whole-game
// play-through can chain them with the other areas'; what other areas give
// in between is seeded by a quit and Continue.
#include "playthrough_fixture.h"

#include "library/library_core.h"

using namespace playthrough;
using nlohmann::json;

namespace playthrough {

// Quits and continues in `scene`, as if the rows `rows` had been played
// elsewhere meanwhile: their flags set, the items they give held and the
// ones they use up gone.
inline void resumeAfterRows(Playthrough& p, const std::vector<int>& rows, const std::vector<std::string>& given,
                            const std::vector<std::string>& used, const std::string& scene,
                            const std::vector<std::string>& photosUsed = {}) {
    p.quitAndContinue([&] {
        json photos = p.saved("table_slideshow.json");
        if (!photos.is_array()) photos = json::array();
        for (auto& photo : photosUsed)
            photos.erase(std::remove(photos.begin(), photos.end(), json(photo)), photos.end());
        writeFile(p.docs() / "table_slideshow.json", photos.dump());
        json s = p.steps();
        if (!s.is_object()) s = json::object();
        for (int r : rows)
            for (auto& f : Playthrough::row(r).flags) s[f] = true;
        writeFile(p.docs() / "table_steps.json", s.dump());
        json inventory = p.items();
        if (!inventory.is_array()) inventory = json::array();
        for (auto& item : used)
            inventory.erase(std::remove(inventory.begin(), inventory.end(), json(item)), inventory.end());
        for (auto& item : given) inventory.push_back(item);
        writeFile(p.docs() / "table_items.json", inventory.dump());
        json settings = p.saved("table_settings.json");
        if (!settings.is_object()) settings = json::object();
        settings["currentScene"] = scene;
        settings["currentSceneMusicType"] = "ship";
        writeFile(p.docs() / "table_settings.json", settings.dump());
    });
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == scene; }, 3000)) << "Continue should lead to " << scene;
    p.wait(1000);
}

inline std::vector<int> rowsFromTo(int from, int to) {
    std::vector<int> rows;
    for (int r = from; r <= to; ++r) rows.push_back(r);
    return rows;
}

// A clue close-up: in, the camera's photo, and back out once it has gone.
inline void photograph(Playthrough& p, double x, double y, const std::string& closeUp, const std::string& from) {
    ASSERT_TRUE(p.go(x, y, closeUp));
    ASSERT_TRUE(p.waitUntil([] { return !wh::core.cameraRunning(); }, 10000));
    ASSERT_TRUE(p.back(from));
}

// Rows 31 to 40, from gun deck 1 (reached by the deck room's stairs): the
// ring photo, the rope, the loose board and its photo, the ladder up to the
// main deck (whose hatch then opens on the left board half) and back down,
// the crew deck's tip and its three things, and the gold ring of the lower
// crew deck.
inline void playShipIII(Playthrough& p) {
    p.expectScene("scene_gun_deck_1");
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

    ASSERT_TRUE(p.go(470, 230, "scene_main_deck_1", 1500));
    if (p.game()) {
        // The main deck opens its hatch on the board half, which leads back down.
        p.run({"tap 690 485", "wait 300"});
        p.expectRowsUpTo(36);
        ASSERT_TRUE(p.go(690, 485, "scene_gun_deck_2"));
    } else {
        // The main deck is not built yet: what it does is seeded.
        resumeAfterRows(p, {35, 36}, {"clue_board_left"}, {}, "scene_gun_deck_2");
        if (testing::Test::HasFatalFailure()) return;
    }
    p.expectRowsUpTo(36);

    ASSERT_TRUE(p.go(960, 350, "scene_gun_deck_1"));
    ASSERT_TRUE(p.go(690, 405, "scene_crew_deck_1"));
    // The fast-travel tip, closed with Okay.
    p.run({"tap 512 528", "wait 300"});
    EXPECT_EQ(p.steps()["crewDeck1FastTravelClosed"], true);
    EXPECT_EQ(p.saved("table_map.json")["crewDeck1"], true);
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
}

// Rows 51 and 52, on the crew deck with the bow's door handle: the handle
// and the door, and through it into the crew bunks.
inline void playCrewDeckDoor(Playthrough& p) {
    p.expectScene("scene_crew_deck_1");
    p.run({"select door_handle", "tap 950 310", "wait 300"});
    p.expectRowsUpTo(51);
    p.run({"tap 950 310", "wait 800"});
    p.expectRowsUpTo(52);
    ASSERT_TRUE(p.go(950, 310, "scene_crew_bunks"));
}

// Rows 54 and 55, from the crew deck with the rope and the weight: the lower
// crew deck's pulleys and hatch, and down into the hold.
inline void playLowerCrewDeckHatch(Playthrough& p) {
    p.expectScene("scene_crew_deck_1");
    ASSERT_TRUE(p.go(60, 400, "scene_crew_deck_2"));
    p.run({"select rope", "tap 560 180", "wait 300"});
    EXPECT_EQ(p.steps()["crewDeck2RopePlaced"], true);
    p.run({"select weight", "tap 720 260", "wait 1200"});
    EXPECT_EQ(p.steps()["crewDeck2HatchOpen"], true);
    EXPECT_FALSE(p.holds("rope"));
    EXPECT_FALSE(p.holds("weight"));
    p.expectRowsUpTo(55);
    ASSERT_TRUE(p.go(510, 450, "scene_hold"));
}

// Rows 77 to 79, on gun deck 1 with the pewter key: the powder room's door,
// the pump handle and the cannonball.
inline void playPowderRoom(Playthrough& p) {
    p.expectScene("scene_gun_deck_1");
    p.run({"select pewter_key", "tap 950 310", "wait 800"});
    EXPECT_EQ(p.steps()["gunDeck1DoorOpen"], true);
    EXPECT_FALSE(p.holds("pewter_key"));
    ASSERT_TRUE(p.go(950, 310, "scene_powder_room"));
    p.run({"tap 769 274", "wait 300", "tap 490 350", "wait 300"});
    EXPECT_TRUE(p.holds("pump_handle"));
    EXPECT_TRUE(p.holds("cannonball"));
    ASSERT_TRUE(p.go(100, 310, "scene_gun_deck_1"));
}


// Row 53, in the crew bunks just through the door: the weight.
inline void playBunksWeight(Playthrough& p) {
    p.expectScene("scene_crew_bunks");
    p.run({"tap 420 560", "wait 300"});
    p.expectRowsUpTo(53);
    ASSERT_TRUE(p.go(100, 310, "scene_crew_deck_1"));
}

// Rows 75 and 76, in the crew bunks with the captain's cylinder: the music
// box and its brass key.
inline void playMusicBox(Playthrough& p) {
    p.expectScene("scene_crew_bunks");
    ASSERT_TRUE(p.go(749, 280, "scene_music_box"));
    p.run({"select cylinder", "tap 530 300", "wait 2000", "tap 530 520", "wait 300"});
    p.expectRowsUpTo(76);
    EXPECT_TRUE(p.holds("brass_key"));
    ASSERT_TRUE(p.back("scene_crew_bunks"));
}

// Rows 89 to 92, from the crew deck with the pump handle and the brass plate:
// down to the hold, the pump, the tile puzzle and the crank.
inline void playHold(Playthrough& p) {
    p.expectScene("scene_crew_deck_1");
    ASSERT_TRUE(p.route({{60, 400, "scene_crew_deck_2"}, {510, 450, "scene_hold"}}));
    p.run({"select pump_handle", "tap 135 380", "wait 300"});
    p.expectRowsUpTo(89);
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
    ASSERT_TRUE(p.route({{645, 230, "scene_crew_deck_2"}, {960, 350, "scene_crew_deck_1"}}));
}

// Rows 93 to 96, from the crew deck with the cannonball and the crank: the
// bunks' trap door and the sword.
inline void playTrapDoor(Playthrough& p) {
    p.expectScene("scene_crew_deck_1");
    ASSERT_TRUE(p.route({{950, 310, "scene_crew_bunks"}, {950, 350, "scene_crew_bunks_trap_door"}}));
    p.run({"select cannonball", "tap 350 470", "wait 1600"});
    p.expectRowsUpTo(93);
    p.run({"select crank", "tap 630 500", "wait 300"});
    p.expectRowsUpTo(94);
    p.run({"tap 630 500", "wait 700", "tap 630 500", "wait 700", "tap 630 500", "wait 700"});
    p.expectRowsUpTo(95);
    p.run({"tap 660 300", "wait 300"});
    p.expectRowsUpTo(96);
    EXPECT_TRUE(p.holds("sword"));
    ASSERT_TRUE(p.back("scene_crew_bunks"));
}

}  // namespace playthrough

namespace {

// The save the jungle leaves at the wreck, with the upper ship's first rows
// (the barrel, the bow's sail, the iron key, the main deck's door) played:
// rows 1 to 30 done, the jungle's crowbar, flint, first gold ring and pewter
// key held, and the game standing at the foot of the deck room's stairs.
void seedAtGunDeck1(Playthrough& p) {
    json s = json::object();
    for (int r = 1; r <= 30; ++r)
        for (auto& f : Playthrough::row(r).flags) s[f] = true;
    s["mainDeck1FastTravelClosed"] = true;  // the main deck's tip, closed on the way in
    writeFile(p.docs() / "table_steps.json", s.dump());
    writeFile(p.docs() / "table_items.json", R"(["crowbar", "flint", "gold_ring_1", "pewter_key"])");
    writeFile(p.docs() / "table_slideshow.json", "[]");
    writeFile(p.docs() / "table_settings.json",
              R"({"currentScene":"scene_gun_deck_1","currentSceneMusicType":"ship","checkDeviceLanguage":false,"language":"english"})");
}

}  // namespace

TEST_F(Playthrough, TheLowerShipFromTheGunDecksToThePowderRoom) {
    quitAndContinue([&] { seedAtGunDeck1(*this); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_gun_deck_1"; }, 3000));
    wait(1000);
    askHint(31);

    playShipIII(*this);
    if (HasFatalFailure()) return;

    // Rows 41 to 50 are played on the upper ship and in the jungle: the wood
    // peg and the face carving go, the third gold ring and the door handle come.
    resumeAfterRows(*this, rowsFromTo(41, 50), {"gold_ring_3", "door_handle"}, {"wood_peg", "face_carving"},
                    "scene_crew_deck_1");
    if (HasFatalFailure()) return;
    playCrewDeckDoor(*this);
    if (HasFatalFailure()) return;
    // Row 53: the weight, from the crew bunks.
    resumeAfterRows(*this, {53}, {"weight"}, {}, "scene_crew_deck_1");
    if (HasFatalFailure()) return;
    playLowerCrewDeckHatch(*this);
    if (HasFatalFailure()) return;
    expectRowsUpTo(55);

    // Rows 56 to 76 are played on the upper ship, in the jungle and in the
    // bunks; the pewter key is still held.
    resumeAfterRows(*this, rowsFromTo(56, 76), {"brass_key"}, {"gold_ring_1", "gold_ring_3", "gold_ring_4", "clue_board_both"},
                    "scene_gun_deck_1");
    if (HasFatalFailure()) return;
    playPowderRoom(*this);
    if (HasFatalFailure()) return;
    expectRowsUpTo(79);
    askHint(80);
}

namespace {

// The save the jungle leaves at the wreck: rows 1 to 26 done, its crowbar,
// flint, barrel and first gold ring held, the player on the wreck's shore.
void seedJungleAtTheWreck(Playthrough& p) {
    json s = json::object();
    for (int r = 1; r <= 26; ++r)
        for (auto& f : Playthrough::row(r).flags) s[f] = true;
    writeFile(p.docs() / "table_steps.json", s.dump());
    writeFile(p.docs() / "table_items.json", R"(["crowbar", "flint", "barrel", "gold_ring_1"])");
    writeFile(p.docs() / "table_slideshow.json", "[]");
    writeFile(p.docs() / "table_settings.json",
              R"({"currentScene":"scene_outside_ship_1","currentSceneMusicType":"island","checkDeviceLanguage":false,"language":"english"})");
}

}  // namespace

// The whole ship in walkthrough order, rows 27 to 99. The upper ship's rows
// and the jungle trips between are seeded as what they give and use up.
TEST_F(Playthrough, TheWholeShipFromTheJungle) {
    quitAndContinue([&] { seedJungleAtTheWreck(*this); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_outside_ship_1"; }, 3000));
    wait(1000);
    askHint(27);
    // Row 27: the barrel under the rungs, and aboard.
    run({"select barrel", "tap 700 350", "wait 600"});
    expectRowsUpTo(27);
    closeSatchel();
    ASSERT_TRUE(go(700, 350, "scene_main_deck_1"));
    run({"tap 512 528", "wait 300"});
    EXPECT_EQ(steps()["mainDeck1FastTravelClosed"], true);

    // Rows 28 to 30: the bow's sail, the iron key and the fore deck's door;
    // the deck room's stairs lead down to gun deck 1.
    resumeAfterRows(*this, {28, 29, 30}, {}, {}, "scene_gun_deck_1");
    if (HasFatalFailure()) return;
    playShipIII(*this);
    if (HasFatalFailure()) return;

    // Rows 41 to 50: the deck room's peg and third ring, the face carving for
    // the brass dial in the jungle, the helm's dials (which use the loose
    // board's photo), the rusty key and the bow's chest with the door handle.
    resumeAfterRows(*this, rowsFromTo(41, 50), {"gold_ring_3", "door_handle"}, {"wood_peg", "face_carving"},
                    "scene_crew_deck_1", {"gun_deck_2_loose_board"});
    if (HasFatalFailure()) return;
    playCrewDeckDoor(*this);
    if (HasFatalFailure()) return;
    playBunksWeight(*this);
    if (HasFatalFailure()) return;
    playLowerCrewDeckHatch(*this);
    if (HasFatalFailure()) return;

    // Rows 56 to 74: the desk, the captain's door rings (which use the ring's
    // photo) and lock, the gold key from the jungle's totem, the mirror, the
    // medallion for the ruby and the pewter key, the skull and its cylinder.
    resumeAfterRows(*this, rowsFromTo(56, 74), {"pewter_key", "cylinder"},
                    {"clue_board_both", "gold_ring_1", "gold_ring_3", "gold_ring_4"}, "scene_crew_bunks",
                    {"gun_deck_1_ring"});
    if (HasFatalFailure()) return;
    playMusicBox(*this);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(route({{100, 310, "scene_crew_deck_1"}, {150, 110, "scene_gun_deck_1"}}));
    playPowderRoom(*this);
    if (HasFatalFailure()) return;
    expectRowsUpTo(79);

    // Rows 80 to 88: the fore deck's hatch with the brass key, the bucket for
    // the brass plate in the jungle.
    resumeAfterRows(*this, rowsFromTo(80, 88), {"clue_brass_plate"}, {"brass_key"}, "scene_crew_deck_1");
    if (HasFatalFailure()) return;
    playHold(*this);
    if (HasFatalFailure()) return;
    playTrapDoor(*this);
    if (HasFatalFailure()) return;

    // Rows 97 to 99: the sword in the captain's mount, the safe and its crank handle.
    resumeAfterRows(*this, {97, 98, 99}, {"crank_handle"}, {"sword"}, "scene_crew_bunks");
    if (HasFatalFailure()) return;
    expectRowsUpTo(99);
    EXPECT_TRUE(holds("crank_handle"));
    EXPECT_TRUE(holds("crowbar"));
    for (auto& photo : saved("table_slideshow.json"))
        EXPECT_TRUE(photo != "gun_deck_1_ring" && photo != "gun_deck_2_loose_board") << photo;
    auto map = saved("table_map.json");
    for (const char* key : {"gunDeck1", "gunDeck2", "powderRoom", "crewDeck1", "crewDeck2", "crewBunks", "hold"})
        EXPECT_EQ(map.value(key, false), true) << key;
    askHint(100);
}
