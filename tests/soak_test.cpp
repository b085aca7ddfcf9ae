// A random-tap soak: 3,000 taps, 300 from each of ten scenes, with a seeded
// generator so that every run taps the same places at the same moments. It
// checks little by itself; in the sanitizer build (see the README) any
// memory error, undefined behaviour or leak it provokes fails the run.
#include "game_fixture.h"

#include "engine/system.h"
#include "library/state.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::writeFile;

class Soak : public testing_support::GameTest {};

TEST_F(Soak, ThreeThousandRandomTapsFromTenScenes) {
    // A game well under way: tools, items and clue cards in the satchel,
    // some ways open, some photos taken.
    writeFile(docs() / "table_items.json",
              R"(["hatchet","crowbar","flint","clue_brass_tablet","bucket","brass_key","rope","log","amulet"])");
    writeFile(docs() / "table_steps.json", R"({"vinesCut":true,"itemHatchetTaken":true,"itemCrowbarTaken":true,)"
                                           R"("itemFlintTaken":true,"bucketPlaced":true,"trail1Visited":true})");
    writeFile(docs() / "table_slideshow.json", R"(["trail_10_tree","cave_1_carvings"])");
    writeFile(docs() / "table_map.json", R"({"trail1":true,"trail2":true,"trail3":true,"trail7":true})");
    writeFile(docs() / "table_settings.json", R"({"currentScene":"scene_trail_1","currentSceneMusicType":"island"})");
    start();

    const std::vector<std::string> scenes = {
        "scene_beach_1", "scene_trail_1", "scene_trail_3",   "scene_trail_6",   "scene_trail_8",
        "scene_hole_1",  "scene_trail_10_tree_clue", "scene_main_menu", "scene_settings", "scene_map",
    };
    std::mt19937 random(20261227);
    std::uniform_real_distribution<double> x(0, 1024), y(0, 768);
    std::uniform_int_distribution<int> pause(10, 400);
    std::set<std::string> visited;
    int taps = 0;
    for (const std::string& start : scenes) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(engine::scenes().gotoScene(start));
        wait(600);
        for (int i = 0; i < 300; ++i, ++taps) {
            tap(x(random), y(random));
            wait(pause(random));
            engine::resetQuitRequest();  // the menu's exit button ends only this run's wait
            visited.insert(scene());
            ASSERT_TRUE(engine::scenes().isRegistered(scene())) << scene();
        }
        wait(3000);
        // The dump stays whole wherever the taps led.
        auto s = state();
        ASSERT_TRUE(s["hotspots"].is_array());
        // Each item at most once in the satchel.
        std::vector<std::string> held = wh::items;
        std::sort(held.begin(), held.end());
        EXPECT_EQ(std::adjacent_find(held.begin(), held.end()), held.end());
    }
    EXPECT_EQ(taps, 3000);
    // The taps went somewhere: more scenes than the ten it started from.
    EXPECT_GT(visited.size(), scenes.size());
}

}  // namespace
