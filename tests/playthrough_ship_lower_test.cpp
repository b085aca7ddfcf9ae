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
                            const std::vector<std::string>& used, const std::string& scene) {
    p.quitAndContinue([&] {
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

// Rows 51, 52, 54 and 55, on the crew deck with the bow's door handle and the
// weight from the bunks: the handle and the door, then the rope and the
// weight on the lower crew deck, whose hatch opens.
inline void playCrewDeckDoor(Playthrough& p) {
    p.expectScene("scene_crew_deck_1");
    p.run({"select door_handle", "tap 950 310", "wait 300"});
    p.expectRowsUpTo(51);
    p.run({"tap 950 310", "wait 800"});
    p.expectRowsUpTo(52);
    ASSERT_TRUE(p.go(950, 310, "scene_crew_bunks"));
}

inline void playLowerCrewDeckHatch(Playthrough& p) {
    p.expectScene("scene_crew_deck_1");
    ASSERT_TRUE(p.go(60, 400, "scene_crew_deck_2"));
    p.run({"select rope", "tap 560 180", "wait 300"});
    EXPECT_EQ(p.steps()["crewDeck2RopePlaced"], true);
    p.run({"select weight", "tap 720 260", "wait 1200"});
    EXPECT_EQ(p.steps()["crewDeck2HatchOpen"], true);
    EXPECT_FALSE(p.holds("rope"));
    EXPECT_FALSE(p.holds("weight"));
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
