// The play-through of the waterfall's caves and the ending: the bomb and the
// flint, cave 1 with its tip and photo, the ladder, the lens; the gear and
// the cave machine with the tablet half; the grappling rope, the map, the
// closing letter and the thank-you screen.
#include "playthrough_rows.h"

#include "engine/audio.h"
#include "library/library_hints.h"
#include "config.h"
#include "library/state.h"

using nlohmann::json;
using testing_support::inScene;
using testing_support::writeFile;

namespace playthrough {

// The village trail's way to the waterfall, the blast and cave 1 (rows 194
// to 196), from the village trail to cave 1.
void playWaterfallBlast(Playthrough& p);

// Rows 194 to 198: from the village courtyard to the waterfall, its bomb
// and flint, cave 1 with its tip and photo, the ladder in cave 2 and the lens
// in cave 3.
void playRows194To198(Playthrough& p) {
    ASSERT_TRUE(p.travel("villageCourtyard"));
    ASSERT_TRUE(p.go(1004, 384, "scene_village_trail"));
    playWaterfallBlast(p);
    if (::testing::Test::HasFatalFailure()) return;
    p.expectRowsUpTo(196);
    EXPECT_EQ(p.saved("table_map.json")["waterfallCave1"], true);

    ASSERT_TRUE(p.go(1004, 384, "scene_waterfall_cave_2"));
    p.run({"tap 250 450", "wait 300"});
    p.expectRowsUpTo(197);
    EXPECT_TRUE(p.holds("ladder"));
    ASSERT_TRUE(p.go(20, 384, "scene_waterfall_cave_1"));
    ASSERT_TRUE(p.go(512, 600, "scene_waterfall_cave_3"));
    p.run({"tap 330 600", "wait 300"});
    p.expectRowsUpTo(198);
    EXPECT_TRUE(p.holds("large_glass_lens"));
    p.askHint(199);
}

// Rows 222 to 224: by fast travel to cave 1 and sideways into cave 2; the
// metal gear fitted in the machine, the markers stopped at their places
// (marker 1 stopped 700 ms after its start, marker 2 1500 ms after its), and
// the tablet half behind the door that slides aside on the return.
void playRows222To224(Playthrough& p) {
    ASSERT_TRUE(p.travel("waterfallCave1"));
    ASSERT_TRUE(p.go(1004, 384, "scene_waterfall_cave_2"));
    ASSERT_TRUE(p.go(651, 293, "scene_waterfall_cave_2_machine_puzzle", 1500));
    p.run({"select metal_gear", "tap 610 280", "wait 300"});
    p.expectRowsUpTo(222);
    EXPECT_FALSE(p.holds("metal_gear"));
    p.closeSatchel();

    p.run({"tap 200 490", "wait 700", "tap 200 490", "wait 700"});
    EXPECT_EQ(p.saved("table_settings.json")["waterfallCave2Machine"], json::array({766, 350}));
    p.run({"tap 200 490", "wait 1500", "tap 200 490"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_waterfall_cave_2"; }, 3000));
    p.expectRowsUpTo(223);
    EXPECT_FALSE(p.holds("clue_waterfall_cave_2_machine_brass_object"));
    p.wait(3000);  // the door slides aside
    p.run({"tap 638 470", "wait 300"});
    p.expectRowsUpTo(224);
    // The first half came from island beach 3: the whole tablet.
    EXPECT_TRUE(p.holds("clue_island_temple_room_top_wall_tablet_both"));
    EXPECT_FALSE(p.holds("clue_island_temple_room_top_wall_tablet_1"));
    ASSERT_TRUE(p.go(20, 384, "scene_waterfall_cave_1"));
    p.askHint(225);
}

// Rows 238 and 239: by fast travel to cave 1 and on to cave 3; the grappling
// rope thrown up at the post, the climb to cave 4 and the map, the closing
// letter's Continue, and the thank-you screen, where this stretch ends.
void playRows238To239(Playthrough& p) {
    ASSERT_TRUE(p.travel("waterfallCave1"));
    ASSERT_TRUE(p.go(512, 600, "scene_waterfall_cave_3"));
    p.run({"select grappling", "tap 600 420", "wait 500"});
    p.expectRowsUpTo(238);
    EXPECT_FALSE(p.holds("grappling"));
    ASSERT_TRUE(p.go(600, 420, "scene_waterfall_cave_4"));
    p.run({"tap 512 600"});
    ASSERT_TRUE(p.waitUntil([&] { return p.scene() == "scene_story_exit"; }, 7000));
    EXPECT_EQ(p.saved("table_settings.json")["currentScene"], "scene_story_exit");
    EXPECT_EQ(p.saved("table_settings.json")["currentSceneMusicType"], "story");
    // Continue rises from below the screen once the letter shows.
    ASSERT_TRUE(p.waitUntil([] {
        auto* b = inScene("btnContinueStory");
        return b && b->y < wh::screenBottom;
    }, 9000));
    p.wait(1200);
    ASSERT_TRUE(p.go(512, wh::screenBottom - 70, "scene_thank_you", 2000));
}

}  // namespace playthrough

namespace {

using playthrough::Playthrough;

TEST_F(Playthrough, TheWaterfallsCavesTheMachineAndTheEnding) {
    // Seeded as the fort, the island and the village leave it on the village
    // trail, rows 1 to 193 done: the bomb from the fort, the first tablet
    // half from the beach's raised wall, the village courtyard visited.
    quitAndContinue([&] {
        json steps = json::object();
        for (int n = 1; n <= 193; ++n)
            for (auto& f : row(n).flags) steps[f] = true;
        steps["fortTop1CannonFired"] = true;
        steps["villageGateDoorLifted"] = true;
        steps["villageCourtyardFastTravelClosed"] = true;
        writeFile(docs() / "table_settings.json",
                  R"({"currentScene": "scene_village_trail", "currentSceneMusicType": "island",
                      "checkDeviceLanguage": false, "language": "english"})");
        writeFile(docs() / "table_steps.json", steps.dump());
        writeFile(docs() / "table_items.json",
                  R"(["crowbar", "flint", "bomb_2", "clue_island_temple_room_top_wall_tablet_1",
                      "clue_waterfall_cave_2_machine_brass_object"])");
        writeFile(docs() / "table_map.json", R"({"villageCourtyard": true, "villageTrail": true})");
    });
    ASSERT_TRUE(waitUntil([&] { return scene() == "scene_village_trail"; }, 3000));
    wait(1000);
    playthrough::playRows194To198(*this);
    if (HasFatalFailure()) return;

    // Rows 199 to 221 elsewhere: the ladder set at hut 2, the lens on the sun
    // altar, the metal gear from the fort's lookout.
    continueAfterRows({.rows = rowRange(199, 221), .given = {"metal_gear"}, .used = {"ladder", "large_glass_lens"}},
                      "scene_village_trail");
    if (HasFatalFailure()) return;
    playthrough::playRows222To224(*this);
    if (HasFatalFailure()) return;

    // Rows 225 to 237 elsewhere: the whole tablet used in the temple, the
    // grappling rope from village hut 2.
    continueAfterRows({.rows = rowRange(225, 237),
                       .given = {"grappling"},
                       .used = {"clue_island_temple_room_top_wall_tablet_both"}},
                      "scene_village_trail");
    if (HasFatalFailure()) return;
    playthrough::playRows238To239(*this);
    if (HasFatalFailure()) return;

    // The end: the thank-you screen with the island soundtrack.
    expectScene("scene_thank_you");
    EXPECT_EQ(engine::audio().info(2).label, "soundtrackIsland");
    EXPECT_TRUE(engine::audio().isPlaying(2));
    // Every row up to 238 done; the last row's flag is set by no scene, so the
    // hint names it, the map in cave 4.
    expectRowsUpTo(238);
    EXPECT_FALSE(rowDone(239));
    auto hint = wh::hints.findNext();
    EXPECT_EQ(hint.row, 239);
    std::string location = std::to_string(row(239).location);
    EXPECT_EQ(hint.text.substr(hint.text.size() - location.size()), location);

    // The save files reload to the same state.
    const char* files[] = {"table_settings.json", "table_steps.json", "table_items.json", "table_slideshow.json",
                           "table_map.json"};
    std::vector<json> before;
    for (const char* f : files) before.push_back(saved(f));
    restart();
    EXPECT_EQ(wh::settings.data, before[0]);
    EXPECT_EQ(wh::steps.data, before[1]);
    EXPECT_EQ(json(wh::items), before[2]);
    EXPECT_EQ(json(wh::slideshow), before[3]);
    EXPECT_EQ(wh::mapScenes.data, before[4]);
    for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(saved(files[i]), before[i]) << files[i];
}

}  // namespace
