// Details the areas share through the frame: the id a joined half carries,
// what is drawn below what, the skies, and the intended size of every
// picture the code names, played headless.
#include "game_fixture.h"
#include "source_scan.h"

#include "engine/display.h"
#include "library/scene_frame.h"
#include "library/state.h"
#include "tables/table_picture_sizes.h"
#include "tables/table_steps.h"

#include <map>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;
using testing_support::inScene;

namespace {

class AreaDetails : public testing_support::SceneTest {
protected:
    // The place of the named object in the drawing order of the view (-1 when absent).
    int drawnAt(const std::string& name) {
        int at = 0, found = -1;
        engine::forEachObject([&](engine::DisplayObject& o) {
            if (found < 0 && o.name == name) found = at;
            ++at;
        }, engine::scenes().currentView());
        return found;
    }
};

// A half found second carries the joined id from the moment its scene is
// built: the dump names it, `tapitem` takes it, and the satchel holds it in
// place of both halves. Found first, it carries its own. The ship's board
// keeps the half's id on its picture and gives the joined card apart.
TEST_F(AreaDetails, AJoinedHalfCarriesTheIdOfTheCardItGives) {
    struct Case {
        const char* scene;
        json steps;
        json items;
        const char* listed;  // the id of the picture, in the dump and for tapitem
        const char* given;
        const char* dropped;  // the other half, gone from the satchel ("" when none was held)
    };
    const Case cases[] = {
        {"scene_island_trail_1", {{"islandTrail1BoulderMoved", true}, {"itemClueFortTop3WallBoard1Taken", true}},
         {"clue_fort_top_3_wall_board_1"}, "clue_fort_top_3_wall_board_both", "clue_fort_top_3_wall_board_both",
         "clue_fort_top_3_wall_board_1"},
        {"scene_island_trail_1", {{"islandTrail1BoulderMoved", true}}, json::array(), "clue_fort_top_3_wall_board_2",
         "clue_fort_top_3_wall_board_2", ""},
        {"scene_island_beach_3_stone_wall_puzzle",
         {{"islandBeach3StonePuzzleSolved", true}, {"itemClueIslandTempleRoomTopWallTablet2Taken", true}},
         {"clue_island_temple_room_top_wall_tablet_2"}, "clue_island_temple_room_top_wall_tablet_both",
         "clue_island_temple_room_top_wall_tablet_both", "clue_island_temple_room_top_wall_tablet_2"},
        {"scene_waterfall_cave_2",
         {{"waterfallCave2MachinePuzzleSolved", true}, {"waterfallCave2MachineDoorMoved", true},
          {"itemClueIslandTempleRoomTopWallTablet1Taken", true}},
         {"clue_island_temple_room_top_wall_tablet_1"}, "clue_island_temple_room_top_wall_tablet_both",
         "clue_island_temple_room_top_wall_tablet_both", "clue_island_temple_room_top_wall_tablet_1"},
        {"scene_village_trail",
         {{"villageTrailStoneHeadPuzzleSolved", true}, {"villageTrailStoneHeadMoved", true},
          {"itemVillageHut2StoneWallDisc1Taken", true}},
         {"item_village_hut_2_stone_wall_disc_1"}, "item_village_hut_2_stone_wall_disc_both",
         "item_village_hut_2_stone_wall_disc_both", "item_village_hut_2_stone_wall_disc_1"},
        // Disc 1 already in its plate: the trail's disc comes alone.
        {"scene_village_trail",
         {{"villageTrailStoneHeadPuzzleSolved", true}, {"villageTrailStoneHeadMoved", true},
          {"itemVillageHut2StoneWallDisc1Taken", true}, {"villageHut2WallPuzzlePlateLeftPlaced", true}},
         json::array(), "item_village_hut_2_stone_wall_disc_2", "item_village_hut_2_stone_wall_disc_2", ""},
        {"scene_crew_deck_1", {{"itemBoardClueLeftTaken", true}}, {"clue_board_left"}, "clue_board_right",
         "clue_board_both", "clue_board_left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.steps.dump());
        freshFolder();
        seedSteps(c.steps);
        seedItems(c.items);
        start();
        enter(c.scene);
        wait(600);
        ASSERT_TRUE(itemShown(c.listed)) << state()["items"].dump();
        if (std::string(c.listed) != c.given) {
            EXPECT_FALSE(itemShown(c.given));
        }
        tapItem(c.listed);
        EXPECT_TRUE(savedHolds(c.given));
        if (*c.dropped) {
            EXPECT_FALSE(savedHolds(c.dropped));
        }
        EXPECT_EQ(savedItems().size(), 1u) << savedItems().dump();
    }
}

// What the scenes' pictures list bottom to top is drawn so.
TEST_F(AreaDetails, PicturesAreDrawnInTheOrderTheirScenesList) {
    struct Case {
        const char* scene;
        json steps;
        std::vector<std::pair<const char*, const char*>> belowAbove;
    };
    const Case cases[] = {
        {"scene_wheel_1", {{"wheel1PuzzleDialAdded", true}},
         {{"dial1", "lidClosed"}, {"dial4", "lidClosed"}, {"dial4", "lidOpen"}}},
        {"scene_village_trail", json::object(),
         {{"ringsMiniature", "item:item_village_hut_2_stone_wall_disc_2"},
          {"item:item_village_hut_2_stone_wall_disc_2", "stoneHead"}}},
        {"scene_village_hut_2", json::object(), {{"item:clue_waterfall_cave_2_machine_brass_object", "cabinetShut"}}},
        {"scene_village_hut_1_wall_cabinet", json::object(),
         {{"item:island_trail_2_altar_gold_object_4", "cabinetShut"}, {"item:island_trail_2_altar_gold_object_4", "wood"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        freshFolder();
        seedSteps(c.steps);
        start();
        enter(c.scene);
        for (auto [below, above] : c.belowAbove) {
            int b = drawnAt(below), a = drawnAt(above);
            ASSERT_GE(b, 0) << below;
            ASSERT_GE(a, 0) << above;
            EXPECT_LT(b, a) << below << " under " << above;
        }
    }
}

// The skies: the island's inland skies stretched, the sun altar's two, and
// the fort's walls at the common height with only the tower's lower.
TEST_F(AreaDetails, EachSkyStandsAtItsHeightAndStretch) {
    struct Case {
        const char* scene;
        std::vector<double> heights;  // of each sky, top first
        double stretch;
    };
    const Case cases[] = {
        {"scene_island_trail_1", {210}, 1.2},       {"scene_island_trail_2", {210}, 1.2},
        {"scene_island_trail_3", {210}, 1.2},       {"scene_island_trail_4", {210}, 1.2},
        {"scene_island_obelisk", {210}, 1.2},       {"scene_island_sun_altar", {210, 630}, 1.2},
        {"scene_island_temple_top", {260}, 1.5},    {"scene_island_beach_5", {175}, 1},
        {"scene_fort_top_1", {175}, 1},             {"scene_fort_top_2", {175}, 1},
        {"scene_fort_top_3", {175}, 1},             {"scene_fort_lookout", {175}, 1},
        {"scene_fort_tower", {275}, 1},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        enter(c.scene);
        for (size_t i = 0; i <= c.heights.size(); ++i) {
            std::string suffix = i ? std::to_string(i + 1) : "";
            auto* sky = inScene("cloudsSky" + suffix);
            auto* strip = inScene("cloudStrip" + suffix);
            if (i == c.heights.size()) {
                EXPECT_EQ(sky, nullptr) << "one sky too many";
                continue;
            }
            ASSERT_NE(sky, nullptr);
            ASSERT_NE(strip, nullptr);
            EXPECT_EQ(sky->y, c.heights[i]);
            EXPECT_EQ(strip->y, c.heights[i]);
            EXPECT_EQ(sky->yScale, c.stretch);
            EXPECT_EQ(strip->yScale, c.stretch);
        }
    }
    // Both strips of the sun altar drift.
    enter("scene_island_sun_altar");
    wait(1000);
    EXPECT_GT(inScene("cloudStrip")->x, 0);
    EXPECT_GT(inScene("cloudStrip2")->x, 0);
}

// Every picture the code names has its intended size, so that a missing file
// draws (and takes touches) at the size of the art: each path spelt out in
// the source, and each picture a scene's definition names, water frames
// (prefix, number, extension) and bird sheets included, new and finished.
TEST_F(AreaDetails, EveryPictureTheCodeNamesHasItsSize) {
    std::set<std::string> missing;
    auto check = [&](const std::string& path, const std::string& where) {
        double w = 0, h = 0;
        if (!path.empty() && !wh::intendedPictureSize(path, w, h)) missing.insert(path + " (" + where + ")");
    };
    auto isPicture = [](const std::string& s) {
        auto ends = [&](const char* e) { return s.size() > 4 && s.compare(s.size() - 4, 4, e) == 0; };
        return s.rfind("images/", 0) == 0 && (ends(".png") || ends(".jpg"));
    };
    testing_support::forEachSourceFile("", [&](const std::filesystem::path& file, const std::string& code) {
        for (auto& literal : testing_support::wholeLiterals(code))
            if (isPicture(literal)) check(literal, file.filename().string());
    });

    start();
    for (bool finished : {false, true}) {
        wh::resetTablesToDefaults();
        if (finished)
            for (auto& f : wh::knownProgressFlags()) wh::steps.set(f);
        for (auto& [name, factory] : engine::registeredSceneFactories()) {
            ASSERT_TRUE(engine::scenes().gotoScene(name));
            wait(50);
            auto* scene = dynamic_cast<wh::GameScene*>(engine::scenes().currentScene());
            if (!scene) continue;  // a front-end screen: its paths are spelt out
            const wh::SceneDef& d = scene->definition();
            check(d.backdrop, name);
            for (auto& p : d.pictures) check(p.path, name);
            for (auto& it : d.items) check(it.path, name);
            for (auto& w : d.water)
                for (int f = 1; f <= w.frames; ++f) check(w.prefix + std::to_string(f) + w.extension, name);
            if (d.birds) check(d.birds->sheet, name);
        }
    }
    std::string all;
    for (auto& m : missing) all += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures without a size:" << all;
}

// The size table gives each picture once: of two sizes for one path only the
// first would ever count, and the other would read as if it did.
TEST(PictureSizes, NamesEachPictureOnce) {
    std::map<std::string, int> seen;
    testing_support::forEachSourceFile("tables", [&](const std::filesystem::path& file, const std::string& code) {
        if (file.filename() != "table_picture_sizes.cpp") return;
        for (auto& literal : testing_support::wholeLiterals(code))
            if (literal.rfind("images/", 0) == 0 && literal.find('.') != std::string::npos) ++seen[literal];
    });
    ASSERT_FALSE(seen.empty());
    for (auto& [path, count] : seen) EXPECT_EQ(count, 1) << path;
}

}  // namespace
