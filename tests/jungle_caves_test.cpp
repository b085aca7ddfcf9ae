// The mountain door and cave 2, the junction, cave 1 and the boulder, ship
// trail 1 and its totem, played headless.
#include "game_fixture.h"

#include "engine/audio.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/puzzle_scene.h"
#include "library/scene_frame.h"
#include "library/state.h"


using testing_support::GameTest;
using testing_support::writeFile;
using nlohmann::json;

namespace {

class JungleCaves : public testing_support::SceneTest {
protected:
    bool looping(const std::string& sound) {
        for (auto& c : engine::audio().playingChannels())
            if (c.label == sound && c.loops < 0 && !c.fading) return true;
        return false;
    }
    // Rune stone i of the mountain door, glyph stone i of the totem (from 1).
    void tapRune(int i) { tap(262 + 100 * ((i - 1) % 4), 226 + 100 * ((i - 1) / 4)); }
    void tapGlyph(int i) { tap(313 + 100 * ((i - 1) % 5), 184 + 100 * ((i - 1) / 5)); }
    // The alpha of stone i of the current board (1 while pressed in).
    double stoneAlpha(int i) {
        double alpha = -1;
        engine::forEachObject([&](engine::DisplayObject& o) {
            if (o.name == "stone" + std::to_string(i)) alpha = o.alpha;
        }, &game()->view());
        return alpha;
    }
    static json boolsWith(size_t n, std::vector<int> in) {
        json a = json::array();
        for (size_t i = 0; i < n; ++i) a.push_back(false);
        for (int s : in) a[s - 1] = true;
        return a;
    }
};

// ------------------------------------------------------------------ the mountain door

TEST_F(JungleCaves, MountainDoorSleepsUntilTheAmuletIsSet) {
    seedSave("{}", R"(["flint", "amulet"])");
    seedFile("table_settings.json", R"({"mountainDoorPuzzle":[false,false,false,true,false,false,false,false,false,false,false,false,false,false,false,false]})");
    start();
    enter("scene_mountain_door_1");
    wait(500);
    // The saved layout is drawn, but the stones take no touch.
    EXPECT_EQ(stoneAlpha(4), 1);
    tapRune(1);
    EXPECT_EQ(stoneAlpha(1), 0);
    EXPECT_EQ(banner(), "Strange runes are carved into the stones");
    EXPECT_EQ(savedSetting("mountainDoorPuzzle"), boolsWith(16, {4}));

    // Nothing selected describes the recess; another item is refused and stays selected.
    tap(760, 376);
    EXPECT_EQ(banner(), "A circular recess is cut into the rock face");
    expectRefused("flint", 760, 376);
    EXPECT_FALSE(savedFlag("amuletPlaced"));

    select("amulet");
    tap(760, 376);
    EXPECT_TRUE(savedFlag("amuletPlaced"));
    EXPECT_EQ(savedItems(), json::array({"flint"}));
    EXPECT_EQ(game()->picture("amulet")->alpha, 1);
    EXPECT_FALSE(armedSpot("recess"));
    EXPECT_FALSE(armedSpot("runeStones"));
    EXPECT_EQ(plays("trail4PuzzleAmuletPlace"), 1);
    // The runes glow from 400 ms and are dark again about three seconds after the tap.
    auto glow = game()->picture("runesGlow");
    wait(390);
    EXPECT_EQ(glow->alpha, 0);
    EXPECT_EQ(plays("trail4PuzzleAmuletFlash"), 0);
    wait(20);
    EXPECT_EQ(plays("trail4PuzzleAmuletFlash"), 1);
    wait(990);
    EXPECT_EQ(glow->alpha, 1);
    wait(1800);
    EXPECT_EQ(glow->alpha, 0);

    // Now the stones work, and the recess takes no more touches, also on a later visit.
    tapRune(1);
    EXPECT_EQ(savedSetting("mountainDoorPuzzle"), boolsWith(16, {1, 4}));
    restart();
    enter("scene_mountain_door_1");
    wait(100);
    EXPECT_EQ(game()->picture("amulet")->alpha, 1);
    EXPECT_FALSE(armedSpot("recess"));
    EXPECT_FALSE(armedSpot("runeStones"));
    EXPECT_TRUE(armedSpot("stone1"));
    EXPECT_EQ(stoneAlpha(1), 1);
    tapRune(1);
    EXPECT_EQ(savedSetting("mountainDoorPuzzle"), boolsWith(16, {4}));
}

TEST_F(JungleCaves, MountainDoorOpensOnTheFourStonesOfTheCarvings) {
    seedSave(R"({"amuletPlaced":true,"cave1CarvingsPhotoTaken":true})", "[]", "", R"(["cave_1_carvings"])");
    start();
    enter("scene_trail_4");
    wait(500);
    ASSERT_EQ(sceneAfterTap(638, 377, 2100), "scene_mountain_door_1");
    // The four right stones and a fifth do not solve; every press is saved.
    for (int stone : {16, 4, 5, 11, 14}) tapRune(stone);
    EXPECT_EQ(savedSetting("mountainDoorPuzzle"), boolsWith(16, {4, 5, 11, 14, 16}));
    EXPECT_FALSE(savedFlag("mountainDoorPuzzleCompleted"));
    // Half done is drawn the same after a restart.
    restart();
    enter("scene_mountain_door_1");
    wait(100);
    for (int stone : {4, 5, 11, 14, 16}) EXPECT_EQ(stoneAlpha(stone), 1) << stone;
    EXPECT_EQ(stoneAlpha(1), 0);

    // Letting the fifth out solves on that tap.
    tapRune(16);
    EXPECT_TRUE(savedFlag("mountainDoorPuzzleCompleted"));
    EXPECT_EQ(savedPhotos(), json::array());
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_EQ(plays("rumble"), 1);
    EXPECT_EQ(plays("rumble2"), 1);
    // The board is inert: nothing changes, nothing is saved.
    auto before = savedSetting("mountainDoorPuzzle");
    tapRune(1);
    EXPECT_EQ(savedSetting("mountainDoorPuzzle"), before);
    wait(1400);
    EXPECT_EQ(scene(), "scene_mountain_door_1");
    wait(600);
    EXPECT_EQ(scene(), "scene_trail_4");
    EXPECT_TRUE(savedFlag("mountainDoorOpen"));
    // From now on the door leads into cave 2.
    wait(1500);
    EXPECT_EQ(sceneAfterTap(638, 377, 1000), "scene_cave_2");
}

TEST_F(JungleCaves, TheCarvingsPhotoIsUsedUpUnseenToo) {
    // Photographed but never looked at in the album: still gone after the solve.
    seedSave(R"({"amuletPlaced":true})", "[]", "", R"(["chest_1_tiles", "cave_1_carvings"])");
    seedFile("table_settings.json", R"({"mountainDoorPuzzle":[false,false,false,true,true,false,false,false,false,false,true,false,false,false,false,false]})");
    start();
    enter("scene_mountain_door_1");
    wait(100);
    tapRune(14);
    EXPECT_EQ(savedPhotos(), json::array({"chest_1_tiles"}));
}

// ------------------------------------------------------------------ cave 2

TEST_F(JungleCaves, CaveTwoGivesTheTabletAndTheBarrelOnce) {
    seedSave(R"({"mountainDoorOpen":true})", "[]");
    start();
    enter("scene_cave_2");
    wait(100);
    EXPECT_EQ(saved("table_map.json")["cave2"], true);
    EXPECT_TRUE(looping("caveDripping"));
    tapItem("clue_stone_tablet");
    EXPECT_EQ(banner(), "You take the stone tablet");
    tapItem("barrel");
    EXPECT_EQ(banner(), "You take the barrel");
    EXPECT_TRUE(savedFlag("itemStoneTabletTaken"));
    EXPECT_TRUE(savedFlag("itemBarrelTaken"));
    EXPECT_EQ(savedItems(), json::array({"clue_stone_tablet", "barrel"}));
    EXPECT_EQ(sceneAfterTap(20, 384, 1000), "scene_trail_4");
    enter("scene_cave_2");
    wait(100);
    EXPECT_EQ(state()["items"], json::array());
}

// ------------------------------------------------------------------ the junction

TEST_F(JungleCaves, TheJunctionLeadsFiveWays) {
    struct Way {
        double x, y;
        const char* to;
    };
    // Two separate spots lead to trail 6.
    const Way ways[] = {{396, 184, "scene_trail_7"}, {512, 740, "scene_trail_4"}, {100, 560, "scene_trail_6"},
                        {15, 360, "scene_trail_6"},  {190, 200, "scene_treehouse_1"}, {850, 339, "scene_cave_1"}};
    start();
    for (const Way& w : ways) {
        enter("scene_trail_5");
        wait(500);
        EXPECT_EQ(sceneAfterTap(w.x, w.y, 2200), w.to) << w.x << ", " << w.y;
    }
    enter("scene_trail_5");
    tap(190, 200);
    EXPECT_EQ(plays("ladderFootsteps"), 1);
}

// ------------------------------------------------------------------ cave 1

TEST_F(JungleCaves, TheFirePitTakesTheLogThenTheFlint) {
    seedSave("{}", R"(["flint", "log"])");
    start();
    enter("scene_cave_1");
    wait(500);
    // In the dark the wall does nothing, and no bomb can be seen or taken.
    EXPECT_EQ(sceneAfterTap(481, 178, 1500), "scene_cave_1");
    EXPECT_EQ(state()["items"], json::array());
    tap(481, 430);
    EXPECT_EQ(banner(), "An old fire pit sits empty in the damp cave");

    // The flint before the log: refused, selection kept.
    expectRefused("flint", 481, 430);
    EXPECT_FALSE(savedFlag("fireLit"));

    select("log");
    tap(481, 430);
    EXPECT_TRUE(savedFlag("logPlaced"));
    EXPECT_EQ(savedItems(), json::array({"flint"}));
    EXPECT_EQ(plays("cave1PlaceWood"), 1);
    wait(200);
    EXPECT_EQ(game()->picture("logs")->alpha, 1);
    tap(481, 430);
    EXPECT_EQ(banner(), "The wood sits in the old fire pit");

    select("flint");
    tap(481, 430);
    EXPECT_TRUE(savedFlag("fireLit"));
    EXPECT_EQ(savedItems(), json::array({"flint"}));  // a tool: it stays
    EXPECT_EQ(wh::currentSelectedItem, "");
    EXPECT_TRUE(looping("fire"));
    EXPECT_EQ(plays("strikeMatch"), 1);
    // The bomb can be taken at once, while the darkness still lifts.
    wait(10);
    tapItem("bomb");
    EXPECT_EQ(banner(), "You carefully take the old bomb");
    EXPECT_TRUE(savedFlag("itemCave1BombTaken"));
    EXPECT_TRUE(savedHolds("bomb"));
    wait(1000);
    EXPECT_EQ(game()->picture("darkness")->alpha, 0);
    tap(481, 430);
    EXPECT_EQ(banner(), "The fire is too hot to touch");

    // Leaving and coming back: the fire still burns, with its sound.
    closeSatchel();
    EXPECT_EQ(sceneAfterTap(512, 740, 1000), "scene_trail_5");
    EXPECT_FALSE(looping("fire"));
    enter("scene_cave_1");
    wait(100);
    EXPECT_TRUE(looping("fire"));
    EXPECT_EQ(game()->picture("darkness")->alpha, 0);
    EXPECT_EQ(state()["items"], json::array());
}

TEST_F(JungleCaves, TheCarvingsPhotographThemselvesOnce) {
    seedSave(R"({"logPlaced":true,"fireLit":true})", "[]");
    start();
    enter("scene_cave_1");
    wait(500);
    ASSERT_EQ(sceneAfterTap(481, 178, 2100), "scene_cave_1_wall_clue");
    EXPECT_TRUE(savedFlag("cave1CarvingsPhotoTaken"));
    wait(3000);
    EXPECT_EQ(savedPhotos(), json::array({"cave_1_carvings"}));
    wait(5500);  // the camera covers everything until it has swung out
    tapBack();
    wait(600);
    EXPECT_EQ(scene(), "scene_cave_1");
    enter("scene_cave_1_wall_clue");
    wait(3000);
    EXPECT_EQ(savedPhotos(), json::array({"cave_1_carvings"}));
    EXPECT_EQ(state()["photoCount"], 1);
}

// ------------------------------------------------------------------ the boulder

TEST_F(JungleCaves, TheBoulderTakesTheBombThenTheFlint) {
    seedSave(R"({"trail7FastTravelClosed":true})", R"(["flint", "bomb", "hatchet"])");
    start();
    enter("scene_trail_7");
    wait(500);
    // The way below says so without a sound; the boulder with a stone sound.
    tap(720, 450);
    EXPECT_EQ(banner(), "A huge boulder blocks the path");
    EXPECT_EQ(plays("stoneTouch"), 0);
    tap(720, 170);
    EXPECT_EQ(banner(), "A huge boulder blocks the path");
    EXPECT_EQ(plays("stoneTouch"), 1);
    // The flint before the bomb: refused, selection kept.
    expectRefused("flint", 720, 170);

    select("bomb");
    tap(720, 170);
    EXPECT_EQ(banner(), "You place the old bomb next to the boulder");
    EXPECT_TRUE(savedFlag("boulderBombPlaced"));
    EXPECT_EQ(savedItems(), json::array({"flint", "hatchet"}));
    EXPECT_EQ(game()->picture("bomb")->alpha, 1);
    tap(720, 170);
    EXPECT_EQ(banner(), "The bomb sits next to the boulder, its fuse unlit");

    select("flint");
    tap(720, 170);
    // Saved at once, the scene closed to touches, the flint kept.
    EXPECT_TRUE(savedFlag("boulderPathCleared"));
    EXPECT_EQ(savedItems(), json::array({"flint", "hatchet"}));
    EXPECT_EQ(wh::currentSelectedItem, "");
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_EQ(armedSpots(), std::vector<std::string>{});
    tap(190, 420);
    wait(200);
    EXPECT_EQ(plays("trail7BombFuse"), 1);
    EXPECT_EQ(scene(), "scene_trail_7");
    wait(4390);  // 4590 ms after the flint
    EXPECT_EQ(game()->picture("boulder")->alpha, 1);
    wait(20);
    EXPECT_EQ(plays("trail7BombExplode"), 1);
    EXPECT_EQ(game()->picture("bomb")->alpha, 0);
    wait(1480);  // 6090 ms
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_EQ(armedSpots(), std::vector<std::string>{});
    wait(20);
    EXPECT_TRUE(wh::hud.isShown());
    EXPECT_EQ(game()->picture("boulder")->alpha, 0);
    EXPECT_EQ(armedSpots(), (std::vector<std::string>{"pathLeft", "pathBottom", "wayBelow", "boulder"}));

    // After the blast the boulder's own flag is tested first: with any item
    // selected, the tap walks on (no wrong-item text).
    select("hatchet");
    tap(720, 170);
    EXPECT_FALSE(wrongItemShown());
    EXPECT_EQ(plays("ladderFootsteps"), 1);
    wait(2100);
    EXPECT_EQ(scene(), "scene_ship_trail_1");
}

TEST_F(JungleCaves, AGameQuitDuringTheBlastFindsTheWayOpen) {
    seedSave(R"({"boulderBombPlaced":true,"trail7FastTravelClosed":true})", R"(["flint"])");
    start();
    enter("scene_trail_7");
    wait(500);
    EXPECT_EQ(game()->picture("bomb")->alpha, 1);
    select("flint");
    tap(720, 170);
    wait(1000);
    restart();
    enter("scene_trail_7");
    wait(100);
    EXPECT_EQ(game()->picture("boulder")->alpha, 0);
    EXPECT_EQ(game()->picture("bomb")->alpha, 0);
    EXPECT_TRUE(wh::hud.isShown());
    EXPECT_EQ(sceneAfterTap(720, 450, 2100), "scene_ship_trail_1");
}

// ------------------------------------------------------------------ ship trail 1 and its totem

TEST_F(JungleCaves, ShipTrailOneLeadsToTheWreckAndBack) {
    start();
    struct Way {
        double x, y;
        const char* to;
    };
    const Way ways[] = {{680, 400, "scene_outside_ship_1"}, {170, 286, "scene_trail_7"}, {236, 296, "scene_ship_trail_1_totem"}};
    for (const Way& w : ways) {
        enter("scene_ship_trail_1");
        wait(500);
        EXPECT_TRUE(looping("ambienceWindBlowing"));
        EXPECT_EQ(sceneAfterTap(w.x, w.y, 2200), w.to);
    }
    EXPECT_EQ(saved("table_map.json")["shipTrail1"], true);
}

TEST_F(JungleCaves, TheTotemSlidesAwayOnTheFourGlyphStones) {
    seedSave("{}", R"(["clue_stone_glyphs", "flint"])");
    start();
    enter("scene_ship_trail_1_totem");
    wait(100);
    // A fifth stone in, or one of the four out, does not solve.
    for (int stone : {1, 7, 12, 20, 23}) tapGlyph(stone);
    EXPECT_FALSE(savedFlag("shipTrail1PuzzleCompleted"));
    tapGlyph(23);
    tapGlyph(1);
    EXPECT_FALSE(savedFlag("shipTrail1PuzzleCompleted"));
    EXPECT_EQ(savedSetting("shipTrailTotemPuzzle"), boolsWith(25, {7, 12, 20}));
    tapGlyph(23);
    EXPECT_TRUE(savedFlag("shipTrail1PuzzleCompleted"));
    EXPECT_EQ(savedItems(), json::array({"flint"}));  // the card goes, selected or not
    EXPECT_TRUE(wh::hud.isShown());
    EXPECT_TRUE(game()->backButton->isVisible);
    EXPECT_EQ(plays("rumble"), 1);
    auto solvedLayout = savedSetting("shipTrailTotemPuzzle");
    tapGlyph(1);
    wait(700);
    EXPECT_EQ(plays("trail4TotemSlideUp"), 1);
    tapGlyph(2);
    EXPECT_EQ(savedSetting("shipTrailTotemPuzzle"), solvedLayout);
    wait(1400);
    tapItem("gold_key");
    EXPECT_EQ(banner(), "You take the gold key");
    EXPECT_TRUE(savedFlag("itemGoldKeytaken"));
    EXPECT_TRUE(savedHolds("gold_key"));

    // The back button plays no click and switches the music back.
    tapBack();
    EXPECT_EQ(plays("menuButtonClick"), 0);
    wait(600);
    EXPECT_EQ(scene(), "scene_ship_trail_1");
    EXPECT_EQ(game()->picture("totemSolved")->alpha, 1);
    enter("scene_ship_trail_1_totem");
    wait(100);
    EXPECT_EQ(state()["items"], json::array());
}

TEST_F(JungleCaves, TheSolvedTotemStaysOpenToItsKey) {
    seedSave("{}", R"(["clue_stone_glyphs"])");
    seedFile("table_settings.json", R"({"shipTrailTotemPuzzle":[false,false,false,false,false,false,true,false,false,false,false,true,false,false,false,false,false,false,false,true,false,false,false,false,false]})");
    start();
    enter("scene_ship_trail_1_totem");
    wait(100);
    tapGlyph(23);
    wait(200);
    tapBack();
    wait(900);
    ASSERT_EQ(scene(), "scene_ship_trail_1");
    // The solved totem still leads into its puzzle, so the key is never out of reach.
    EXPECT_TRUE(armedSpot("totem"));
    ASSERT_EQ(sceneAfterTap(236, 296, 1700), "scene_ship_trail_1_totem");
    // No panel: the key lies free where the stones were.
    auto items = state()["items"];
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["item"], "gold_key");
    tapItem("gold_key");
    EXPECT_TRUE(savedFlag("itemGoldKeytaken"));
}

// ------------------------------------------------------------------ the whole area

TEST_F(JungleCaves, PlayedThroughByTaps) {
    // From other areas: the log (stone head), the flint (chest 2), the amulet
    // (the hole) and the stone glyph card (the ship).
    seedSave("{}", R"(["flint", "log", "amulet", "clue_stone_glyphs"])");
    start();
    enter("scene_trail_5");
    wait(500);
    tap(850, 339);  // into cave 1
    wait(2100);
    ASSERT_EQ(scene(), "scene_cave_1");
    select("log");
    tap(481, 430);
    select("flint");
    tap(481, 430);
    wait(1100);
    tapItem("bomb");
    tap(481, 178);  // the carvings
    wait(2100);
    ASSERT_EQ(scene(), "scene_cave_1_wall_clue");
    wait(8500);  // the camera takes the photo
    tapBack();
    wait(900);
    closeSatchel();
    ASSERT_EQ(sceneAfterTap(512, 740, 900), "scene_trail_5");
    tap(396, 184);  // to the boulder
    wait(2100);
    ASSERT_EQ(scene(), "scene_trail_7");
    tap(512, 528);  // the fast-travel tip's Okay
    EXPECT_TRUE(savedFlag("trail7FastTravelClosed"));
    select("bomb");
    tap(720, 170);
    select("flint");
    tap(720, 170);
    wait(6200);
    tap(720, 450);  // the way below the boulder
    wait(2100);
    ASSERT_EQ(scene(), "scene_ship_trail_1");
    ASSERT_EQ(sceneAfterTap(236, 296, 2100), "scene_ship_trail_1_totem");
    for (int stone : {7, 12, 20, 23}) tapGlyph(stone);
    wait(2100);
    tapItem("gold_key");
    tapBack();
    wait(900);
    EXPECT_EQ(sceneAfterTap(680, 400, 2100), "scene_outside_ship_1");

    // The mountain door, from trail 4.
    enter("scene_trail_4");
    wait(500);
    ASSERT_EQ(sceneAfterTap(638, 377, 2100), "scene_mountain_door_1");
    select("amulet");
    tap(760, 376);
    wait(3500);
    for (int stone : {4, 5, 11, 14}) tapRune(stone);
    wait(2000);
    ASSERT_EQ(scene(), "scene_trail_4");
    wait(1500);
    ASSERT_EQ(sceneAfterTap(638, 377, 1000), "scene_cave_2");
    tapItem("clue_stone_tablet");
    tapItem("barrel");

    for (const char* f : {"logPlaced", "fireLit", "itemCave1BombTaken", "cave1CarvingsPhotoTaken", "boulderBombPlaced",
                          "boulderPathCleared", "shipTrail1PuzzleCompleted", "itemGoldKeytaken", "amuletPlaced",
                          "mountainDoorPuzzleCompleted", "mountainDoorOpen", "itemStoneTabletTaken", "itemBarrelTaken"})
        EXPECT_TRUE(savedFlag(f)) << f;
    EXPECT_EQ(savedItems(), json::array({"flint", "gold_key", "clue_stone_tablet", "barrel"}));
    EXPECT_EQ(savedPhotos(), json::array());
    auto map = saved("table_map.json");
    for (const char* k : {"trail5", "cave1", "trail7", "shipTrail1", "cave2"}) EXPECT_EQ(map[k], true) << k;
}

}  // namespace
