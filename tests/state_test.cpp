// The state tables, their defaults, their save files and the migrations.
#include "engine/files.h"
#include "library/patchfile.h"
#include "library/state.h"
#include "tables/table_items.h"
#include "tables/table_map.h"
#include "tables/table_settings.h"
#include "tables/table_slideshow.h"
#include "tables/table_steps.h"
#include "tables/table_walkthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using wh::json;

// Every test gets empty folders of its own and pristine tables.
class State : public ::testing::Test {
protected:
    // TearDown puts back what is remembered here, and gtest runs TearDown even after a fatal
    // failure in SetUp, so the old folders are stored before anything that can fail. Nothing in
    // the fixture creates the documents folder itself, yet tests write straight into it, so they
    // depend on the calls made here for it to exist.
    void SetUp() override {
        savedFolders = engine::folders();
        // mkdtemp needs a name ending in six X characters and overwrites them in place with a
        // unique suffix. The string must therefore be writable, and it holds the real folder name
        // only after the call.
        std::string pattern = (fs::temp_directory_path() / "wh_state_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        docs = dir / "documents";
        engine::setFolders({docs, dir / "caches", dir / "temporary"});
        wh::resetTablesToDefaults();
    }
    // The tables are shared by the whole process, so whatever a test left in them has to go before
    // the next one starts. Unsaved files are dropped first, while the engine still points at this
    // test's folders and not at the restored ones.
    void TearDown() override {
        wh::dropUnsavedFiles();
        wh::resetTablesToDefaults();
        engine::setFolders(savedFolders);
        // With an error code remove_all reports trouble through it instead of throwing. The code
        // is not looked at, so a folder that cannot be removed does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static void writeBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // A file that cannot be opened yields an empty string, the same as an empty file. Tests that
    // care about the difference ask fs::exists.
    static std::string readBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Names in the documents folder, to see that no temporary file is left.
    std::set<std::string> docEntries() const {
        // Directory iteration has no defined order. A set makes two snapshots comparable with a
        // plain equality check.
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(docs)) names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir, docs;
    // The folders that were in force before the test, handed back by TearDown.
    engine::Folders savedFolders;
};

// ---- Defaults ---------------------------------------------------------------

TEST_F(State, SettingsDefaultsHoldEveryKeyWithItsValue) {
    const json s = wh::tableSettingsDefaults();
    EXPECT_EQ(s.size(), 51u);  // 11 preferences + 40 puzzle layouts

    EXPECT_EQ(s["currentScene"], "");
    EXPECT_EQ(s["currentSceneMusicType"], "story");
    EXPECT_EQ(s["language"], "english");
    EXPECT_EQ(s["checkDeviceLanguage"], true);
    EXPECT_EQ(s["soundVolume"], 0.75);
    EXPECT_EQ(s["musicVolume"], 0.25);
    EXPECT_EQ(s["showHelpTouchItem"], true);
    EXPECT_EQ(s["showHelpBackButton"], true);
    EXPECT_EQ(s["mapScale"], 0.6);
    EXPECT_EQ(s["cameraSlideNumber"], "");
    EXPECT_EQ(s["lightBeamCutSceneRedirectScene"], "");

    // A sample of layouts, including the irregular ones.
    EXPECT_EQ(s["puzzleTrapFloorHandles"], json::parse("[486,486,486,486]"));
    EXPECT_EQ(s["captainsRoomSafePuzzle"], json::parse("[200,40,100,240]"));
    EXPECT_EQ(s["fortLookoutCrate"], json::parse("[1,2,3,4,5,6,7,8,0,0]"));
    EXPECT_EQ(s["shipTrail3Head2"], json::parse("[0,0,0,0,0,0,1]"));
    EXPECT_EQ(s["islandBeach5Heads"], json::parse("[2,8,2,8,2,8]"));
    // An empty list equals neither null nor an empty object in json comparison, so these keys must
    // hold real lists even with nothing in them.
    EXPECT_EQ(s["fortTop3Wall"], json::array());
    EXPECT_EQ(s["fortHallRoomLeftPedestalSequence"], json::array());
    EXPECT_EQ(s["islandBeach3HutClockMinute"], 90);
    EXPECT_EQ(s["islandBeach3HutClockHour"], 30);
    // The vector constructor gives a json list of 25 booleans. They are false and not 0, which
    // json comparison keeps apart.
    EXPECT_EQ(s["shipTrailTotemPuzzle"], json(std::vector<bool>(25, false)));
    EXPECT_EQ(s["mountainDoorPuzzle"], json(std::vector<bool>(16, false)));
    EXPECT_EQ(s["islandObeliskRight"].size(), 25u);
    EXPECT_EQ(s["puzzleTrail3CoinTiles"][1], json::parse(R"({"rotation":90,"x":671,"y":377})"));
    EXPECT_EQ(s["holdPuzzle"][7], json::parse("[702,573]"));

    // Whole numbers are integers, so that the file shows 486 and not 486.0.
    EXPECT_TRUE(s["puzzleTrapFloorHandles"][0].is_number_integer());
    // The equality checks above cannot prove this, because json compares 486 and 486.0 as equal.
    // The stored number type has to be asked for directly.
    EXPECT_TRUE(s["puzzleChest1Tiles"][0][0].is_number_integer());
    EXPECT_TRUE(s["fortTop3WallRotation"].is_number_integer());
}

// The two layouts are tied tile by tile: same x, and y larger by 7. Closet tile 0 is [562,434], so
// chest tile 0 must be [562,427]. Moving one layout alone breaks this test.
TEST_F(State, ClosetDoorIsChestOneLayoutSevenUnitsLower) {
    const json s = wh::tableSettingsDefaults();
    const json& chest = s["puzzleChest1Tiles"];
    const json& closet = s["fortCourtyard2RoomClosetDoor"];
    // These are ASSERTs because the loop indexes both lists from 0 to 15 and must not run past a
    // shorter one.
    ASSERT_EQ(chest.size(), 16u);
    ASSERT_EQ(closet.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(closet[i][0], chest[i][0]) << i;
        EXPECT_EQ(closet[i][1].get<int>(), chest[i][1].get<int>() + 7) << i;
    }
    // The loop only compares the layouts with each other, so a shift of both would pass it. These
    // two literal tiles fix the absolute position.
    EXPECT_EQ(closet[0], json::parse("[562,434]"));
    EXPECT_EQ(closet[15], json::parse("[362,534]"));
}

// The samples fit a 5 by 5 grid in steps of 80, x from 351 to 671 and y from 216 to 536, listed
// row by row. Two opposite corners are left out, giving 25 - 2 = 23. The first row lacks x 351 and
// so holds tiles 0 to 3. Tile 4 then starts the second row and tile 5 lies at (431,296), as
// checked below.
TEST_F(State, TreehouseTilesCoverTheGridButTwoCorners) {
    const json tiles = wh::tableSettingsDefaults()["puzzleTreehouseTiles"];
    ASSERT_EQ(tiles.size(), 23u);
    std::set<std::pair<int, int>> cells;
    for (const json& t : tiles) {
        ASSERT_TRUE(t.is_object());
        EXPECT_EQ(t.size(), 4u);
        cells.insert({t["x"].get<int>(), t["y"].get<int>()});
    }
    // The set drops repeated positions, so 23 cells from 23 tiles means that no two tiles share a
    // place.
    EXPECT_EQ(cells.size(), 23u);
    EXPECT_FALSE(cells.count({351, 216}));
    EXPECT_FALSE(cells.count({671, 536}));
    EXPECT_EQ(tiles[0], json::parse(R"({"tile":"elbow","rotation":90,"x":431,"y":216})"));
    EXPECT_EQ(tiles[5], json::parse(R"({"tile":"3way","rotation":90,"x":431,"y":296})"));
    EXPECT_EQ(tiles[11], json::parse(R"({"tile":"3way","rotation":180,"x":511,"y":376})"));
    EXPECT_EQ(tiles[22], json::parse(R"({"tile":"elbow","rotation":270,"x":591,"y":536})"));
}

TEST_F(State, OtherTablesStartEmptyOrFalse) {
    EXPECT_EQ(wh::tableItemsDefaults(), json::array());
    EXPECT_EQ(wh::tableSlideshowDefaults(), json::array());
    const json map = wh::tableMapDefaults();
    EXPECT_EQ(map.size(), 29u);
    // A missing key reads as null here, which is not equal to false. These checks therefore prove
    // that the keys exist, which the loop over the present entries below cannot do.
    for (const char* key : {"trail1", "cave2", "treehouse1", "shipTrail1", "hole1", "outsideShip1", "hold"})
        EXPECT_EQ(map.value(key, json()), false) << key;
    for (auto& [key, value] : map.items()) EXPECT_EQ(value, false) << key;

    const json steps = wh::tableStepsDefaults();
    for (auto& [flag, value] : steps.items()) EXPECT_EQ(value, false) << flag;
}

TEST_F(State, ProgressFlagListsCoverWalkthroughAndHubs) {
    const json steps = wh::tableStepsDefaults();
    const auto& known = wh::knownProgressFlags();
    // Sorted order is what binary_search in isKnown depends on. In a sorted list equal entries are
    // neighbours, so finding no adjacent pair proves that there are no duplicates.
    EXPECT_TRUE(std::is_sorted(known.begin(), known.end()));
    EXPECT_EQ(std::adjacent_find(known.begin(), known.end()), known.end());
    auto isKnown = [&](const std::string& f) { return std::binary_search(known.begin(), known.end(), f); };

    // The known list must contain each flag of the default table, but not the other way round:
    // further down are flags that only the known list has to hold. Walkthrough flags must be in
    // both, so a new walkthrough row may need its flag added in two places.
    for (auto& [flag, value] : steps.items()) EXPECT_TRUE(isKnown(flag)) << flag;
    for (const auto& row : wh::walkthroughRows())
        for (const auto& flag : row.flags) {
            EXPECT_TRUE(steps.contains(flag)) << "row " << row.row << ": " << flag;
            EXPECT_TRUE(isKnown(flag)) << flag;
        }
    for (const char* hub : {"trail1", "trail7", "mainDeck1", "crewDeck1", "shipTrail2", "fortCourtyard1",
                            "fortHall", "islandBeach1", "islandTrail3", "villageCourtyard", "waterfallCave1"})
        EXPECT_TRUE(steps.contains(std::string(hub) + "FastTravelClosed")) << hub;
    // Irregular spellings are kept as the game writes them.
    for (const char* flag : {"itemGoldRing4taken", "trail4totemPuzzleCompleted", "itemGoldKeytaken",
                             "gunDeck2LadderUsed", "millDoorOpen", "fortHallRoomLeftWallPuzzleSlot2"})
        EXPECT_TRUE(steps.contains(flag)) << flag;
    // Flags of the later areas that the default table need not list.
    for (const char* flag : {"movingToBeach", "movingToIslandBeach1", "hasUpdatedHoldPuzzleNumbers",
                             "fortTowerCabinet1PuzzlePosition3", "islandTrail3LightBeamRightShown"})
        EXPECT_TRUE(isKnown(flag)) << flag;
    // Settings keys, map keys, texts and item ids are not flags.
    for (const char* notFlag : {"currentScene", "mountainDoorPuzzle", "trail1", "gunpowderPlaced",
                                "path1DynamitePlaced", "glassJarFilled", "hatchet", "chestOpen"})
        EXPECT_FALSE(isKnown(notFlag)) << notFlag;
}

// The changes cover different ways to stray from the defaults: a replaced value, an edit inside a
// nested list, an erased key, filled lists and an added key. Reset has to undo all of them.
TEST_F(State, ResetGivesPristineCopies) {
    // Changing a returned default must not change the next one.
    json changed = wh::tableSettingsDefaults();
    changed["puzzleTrapFloorHandles"][0] = 1;
    EXPECT_EQ(wh::tableSettingsDefaults()["puzzleTrapFloorHandles"][0], 486);

    wh::settings.set("currentScene", "scene_trail_2");
    wh::settings.data["puzzleChest1Tiles"][0] = json::array({1, 1});
    wh::settings.erase("mapScale");
    wh::steps.set("vinesCut");
    wh::items = {"hatchet"};
    wh::slideshow = {"gun_deck_1_ring"};
    wh::mapScenes.setVisited("trail1");
    // This key is not in the default map. A reset that merely wrote the defaults over the present
    // entries would leave it behind and fail the map comparison below.
    wh::mapScenes.setVisited("fortHall");

    wh::resetTablesToDefaults();
    EXPECT_EQ(wh::settings.data, wh::tableSettingsDefaults());
    EXPECT_EQ(wh::steps.data, wh::tableStepsDefaults());
    EXPECT_TRUE(wh::items.empty());
    EXPECT_TRUE(wh::slideshow.empty());
    EXPECT_EQ(wh::mapScenes.data, wh::tableMapDefaults());
}

// ---- Typed reads ------------------------------------------------------------

TEST_F(State, WrongTypedValuesReadAsTheirDefaults) {
    // One wrongly typed value and the key it is stored under.
    struct Case {
        const char* key;
        json stored;
    };
    const Case cases[] = {
        {"soundVolume", "loud"},           {"soundVolume", json::array({1})}, {"soundVolume", true},
        {"soundVolume", nullptr},          {"currentScene", 5},              {"currentScene", json::object()},
        {"checkDeviceLanguage", "true"},   {"checkDeviceLanguage", 1},       {"mapScale", "0.9"},
    };
    for (const Case& c : cases) {
        // Resetting each round leaves exactly one bad value in the table. The four reads then show
        // both that the bad key falls back and that its neighbours are unaffected.
        wh::resetTablesToDefaults();
        wh::settings.set(c.key, c.stored);
        EXPECT_EQ(wh::settings.getNumber("soundVolume"), 0.75) << c.key << ' ' << c.stored;
        // The fallback "x" differs from the table default "" on purpose. Getting "" shows that the
        // key's default comes before the caller's fallback, which counts only when there is no
        // usable default.
        EXPECT_EQ(wh::settings.getString("currentScene", "x"), "") << c.key << ' ' << c.stored;
        // No conversion takes place: neither the text "true" nor the number 1 is accepted as a
        // boolean.
        EXPECT_TRUE(wh::settings.getBool("checkDeviceLanguage")) << c.key << ' ' << c.stored;
        EXPECT_EQ(wh::settings.getNumber("mapScale"), 0.6) << c.key << ' ' << c.stored;
    }

    // Without a default the caller's fallback is given; the read adds nothing.
    EXPECT_EQ(wh::settings.getNumber("noSuchKey", 7), 7);
    EXPECT_EQ(wh::settings.getString("noSuchKey", "x"), "x");
    EXPECT_TRUE(wh::settings.getBool("noSuchKey", true));
    EXPECT_FALSE(wh::settings.has("noSuchKey"));

    // A default of another type than asked for gives the fallback too.
    EXPECT_EQ(wh::settings.getNumber("currentScene", 3), 3);
}

TEST_F(State, BadLayoutsReadAsTheDefaultLayout) {
    const std::vector<double> handles(4, 486);
    const json bad[] = {
        json::parse("[486,486,486]"),          // too short
        json::parse("[1,2,3,4,5]"),            // too long
        json::parse("[1,2,\"3\",4]"),          // an entry of the wrong type
        json::parse("[[1],[2],[3],[4]]"),      // entries of the wrong shape
        json::object(),                        // a table where a list belongs
        json("486"),
        json(nullptr),
    };
    for (const json& b : bad) {
        wh::settings.set("puzzleTrapFloorHandles", b);
        // A list is taken whole or not at all. For [1,2,"3",4] the result is four times 486, not
        // 1, 2, 486, 4, so a puzzle never starts from a mix of saved and default positions.
        EXPECT_EQ(wh::settings.getNumbers("puzzleTrapFloorHandles", 4), handles) << b;
        // layoutValid judges the stored value itself, without the default. It tells a caller that
        // the usable list from getNumbers did not come from the save.
        EXPECT_FALSE(wh::settings.layoutValid("puzzleTrapFloorHandles", 4,
                                              [](const json& v) { return v.is_number(); }))
            << b;
    }
    // Integers and floating point numbers may be mixed in a stored list; 312.0 is read as 312.
    wh::settings.set("puzzleTrapFloorHandles", json::parse("[253,312.0,370,429]"));
    EXPECT_EQ(wh::settings.getNumbers("puzzleTrapFloorHandles", 4), (std::vector<double>{253, 312, 370, 429}));

    const std::vector<wh::Point> defaultHold = {{330, 206}, {266, 325}, {268, 458}, {337, 573},
                                                {710, 205}, {774, 325}, {772, 458}, {702, 573}};
    for (const char* b : {"[[1,2],[3,4]]", "[[1,2,3],[1,2],[1,2],[1,2],[1,2],[1,2],[1,2],[1,2]]",
                          R"([{"x":1,"y":2},[1,2],[1,2],[1,2],[1,2],[1,2],[1,2],[1,2]])",
                          R"([["a",2],[1,2],[1,2],[1,2],[1,2],[1,2],[1,2],[1,2]])", "[]"}) {
        // One bad point is enough to discard the other seven. The cases are too few points, a
        // point with three numbers, a point stored as an object, a text coordinate and an empty
        // list.
        wh::settings.set("holdPuzzle", json::parse(b));
        EXPECT_EQ(wh::settings.getPoints("holdPuzzle", 8), defaultHold) << b;
    }
    wh::settings.set("holdPuzzle", json::parse("[[1,2],[3,4],[5,6],[7,8],[9,10],[11,12],[13,14],[15,16]]"));
    EXPECT_EQ(wh::settings.getPoints("holdPuzzle", 8)[7], (wh::Point{15, 16}));

    wh::settings.set("mountainDoorPuzzle", json::parse("[0,1]"));
    EXPECT_EQ(wh::settings.getBools("mountainDoorPuzzle", 16), std::vector<bool>(16, false));
    // An erased key reads as its default layout, but the read does not put the key back into the
    // table, as the has check below confirms.
    wh::settings.erase("shipTrailTotemPuzzle");
    EXPECT_EQ(wh::settings.getBools("shipTrailTotemPuzzle", 25), std::vector<bool>(25, false));
    EXPECT_FALSE(wh::settings.has("shipTrailTotemPuzzle"));

    // No usable default (unknown key, or a length the default does not have):
    // the caller still gets n entries to index.
    EXPECT_EQ(wh::settings.getNumbers("noSuchLayout", 3), std::vector<double>(3, 0));
    // The eight points stored above are valid, the first being [1,2]. Asking for nine still gives
    // nine points at the origin, not those eight with one added, because the stored and the
    // default length must both match the request exactly.
    EXPECT_EQ(wh::settings.getPoints("holdPuzzle", 9).size(), 9u);
    EXPECT_EQ(wh::settings.getPoints("holdPuzzle", 9)[0], (wh::Point{0, 0}));
}

TEST_F(State, FlagsAreSetOnlyByJsonTrue) {
    const json values[] = {true, false, "true", 1, nullptr, json::array({true}), json::object()};
    for (const json& v : values) {
        // The value goes straight into the json table, as a loaded file could bring in any type.
        // Only a real json true counts as set; the number 1 and the text "true" do not.
        wh::steps.data["vinesCut"] = v;
        EXPECT_EQ(wh::steps.isSet("vinesCut"), v == json(true)) << v;
        wh::mapScenes.data["trail1"] = v;
        EXPECT_EQ(wh::mapScenes.isVisited("trail1"), v == json(true)) << v;
    }
    // Asking for an unknown flag must not create an entry for it, or mere queries would end up in
    // the save file.
    const size_t before = wh::steps.data.size();
    EXPECT_FALSE(wh::steps.isSet("noSuchFlag"));
    EXPECT_FALSE(wh::mapScenes.isVisited("noSuchPlace"));
    EXPECT_EQ(wh::steps.data.size(), before);
    EXPECT_FALSE(wh::mapScenes.data.contains("noSuchPlace"));
}

// ---- Save files -------------------------------------------------------------

TEST_F(State, TablesRoundTripThroughTheirFiles) {
    wh::settings.set("currentScene", "scene_trail_2");
    wh::settings.set("currentSceneMusicType", "island");
    wh::settings.set("soundVolume", 0.5);
    wh::settings.set("cameraSlideNumber", 3);
    wh::settings.set("fortTop3Wall", json::array());
    wh::settings.set("puzzleTrapFloorHandles", json::parse("[486,300,486,12]"));
    wh::steps.set("vinesCut");
    wh::steps.set("fortHallFastTravelClosed");
    wh::items = {"hatchet", "flint", "clue_brass_tablet"};
    wh::slideshow = {"gun_deck_1_ring"};
    wh::mapScenes.setVisited("trail2");
    wh::mapScenes.setVisited("fortHall");  // not a default key
    // These are copies, so they survive the reset below and can be compared with what the load
    // brings back.
    const json settings = wh::settings.data, steps = wh::steps.data, map = wh::mapScenes.data;
    const auto items = wh::items, slideshow = wh::slideshow;

    ASSERT_TRUE(wh::saveSettings());
    ASSERT_TRUE(wh::saveSteps());
    ASSERT_TRUE(wh::saveItems());
    ASSERT_TRUE(wh::saveSlideshow());
    ASSERT_TRUE(wh::saveMap());
    // Without this reset the tables would still hold the saved values, and the comparisons would
    // pass even if loading did nothing.
    wh::resetTablesToDefaults();
    wh::loadAllSaveFiles();

    EXPECT_EQ(wh::settings.data, settings);
    EXPECT_EQ(wh::steps.data, steps);
    EXPECT_EQ(wh::items, items);
    EXPECT_EQ(wh::slideshow, slideshow);
    EXPECT_EQ(wh::mapScenes.data, map);
    // This key holds either a number or an empty text. raw gives the stored value as it is, where
    // a typed read would replace one of the two forms with a default.
    EXPECT_EQ(*wh::settings.raw("cameraSlideNumber"), 3);
    EXPECT_EQ(readBytes(docs / wh::kItemsFile), R"(["hatchet","flint","clue_brass_tablet"])");

    // The empty album position and empty lists come back as written.
    wh::settings.set("cameraSlideNumber", "");
    wh::items.clear();
    wh::slideshow.clear();
    ASSERT_TRUE(wh::saveSettings());
    ASSERT_TRUE(wh::saveItems());
    ASSERT_TRUE(wh::saveSlideshow());
    EXPECT_EQ(readBytes(docs / wh::kItemsFile), "[]");
    EXPECT_EQ(readBytes(docs / wh::kSlideshowFile), "[]");
    // The lists are filled with leftovers first, so that finding them empty proves the load
    // replaced them.
    wh::items = {"x"};
    wh::slideshow = {"y"};
    wh::loadAllSaveFiles();
    EXPECT_TRUE(wh::items.empty());
    EXPECT_TRUE(wh::slideshow.empty());
    EXPECT_EQ(*wh::settings.raw("cameraSlideNumber"), "");
    EXPECT_EQ(*wh::settings.raw("fortTop3Wall"), json::array());
}

// Defaults are not merged into a loaded table. Keys absent from the file stay absent, and the
// typed reads supply the default at the moment of asking: has says no to soundVolume while
// getNumber still gives 0.75.
TEST_F(State, LoadedFileReplacesTheTableWhole) {
    writeBytes(docs / wh::kStepsFile, R"({"chest1LidOpen":true})");
    writeBytes(docs / wh::kSettingsFile, R"({"currentScene":"scene_trail_3"})");
    wh::loadAllSaveFiles();
    EXPECT_EQ(wh::steps.data, json::parse(R"({"chest1LidOpen":true})"));
    EXPECT_FALSE(wh::steps.isSet("vinesCut"));  // absent counts as false
    EXPECT_FALSE(wh::settings.has("soundVolume"));
    EXPECT_EQ(wh::settings.getNumber("soundVolume"), 0.75);
}

TEST_F(State, WholeNumbersAreWrittenAsIntegers) {
    // All values go in as floating point. The file must show 486 for 486.0 and for the computed
    // 300.0 + 186.0, keep 12.5 as it is, and write -0.0 as 0 without its sign.
    wh::settings.set("puzzleTrapFloorHandles", json::array({486.0, 300.0 + 186.0, 12.5, -0.0}));
    wh::settings.set("fortTop3WallRotation", 90.0);
    ASSERT_TRUE(wh::saveSettings());
    const std::string file = readBytes(docs / wh::kSettingsFile);
    EXPECT_NE(file.find(R"("puzzleTrapFloorHandles":[486,486,12.5,0])"), std::string::npos) << file;
    EXPECT_NE(file.find(R"("fortTop3WallRotation":90)"), std::string::npos);
    EXPECT_NE(file.find(R"("soundVolume":0.75)"), std::string::npos);
    EXPECT_EQ(file.find("486.0"), std::string::npos);
}

// Two kinds of content are covered: text that does not parse, and valid json such as 42 or null
// that is not a table. Neither may throw or leave a table partly filled.
TEST_F(State, UnusableFilesLeaveTheDefaults) {
    const std::string contents[] = {
        "",
        "   \n",
        "not json",
        "{\"currentScene\":\"scene_trail_2\"",  // cut short
        "\xff\xfe\x00\x01garbage",
        "42",
        "\"text\"",
        "null",
        std::string(1 << 16, '['),  // very deep, never closed
    };
    for (const std::string& bytes : contents) {
        for (const char* file : {wh::kSettingsFile, wh::kStepsFile, wh::kItemsFile, wh::kSlideshowFile,
                                 wh::kMapFile})
            writeBytes(docs / file, bytes);
        wh::resetTablesToDefaults();
        wh::loadAllSaveFiles();
        EXPECT_EQ(wh::settings.data, wh::tableSettingsDefaults()) << bytes.substr(0, 20);
        EXPECT_EQ(wh::steps.data, wh::tableStepsDefaults());
        EXPECT_TRUE(wh::items.empty());
        EXPECT_TRUE(wh::slideshow.empty());
        EXPECT_EQ(wh::mapScenes.data, wh::tableMapDefaults());
        // The result "" and not "x" shows that the scene comes from the default table, not from
        // the caller's fallback.
        EXPECT_EQ(wh::settings.getString("currentScene", "x"), "");  // the menu offers a new game
    }
    // A missing file, and a folder in the file's place.
    fs::remove(docs / wh::kSettingsFile);
    EXPECT_FALSE(wh::loadTable(wh::kSettingsFile));
    fs::remove(docs / wh::kStepsFile);
    // A path that exists but is no regular file must count as no save, the same as a missing file.
    fs::create_directory(docs / wh::kStepsFile);
    EXPECT_FALSE(wh::loadTable(wh::kStepsFile));
    wh::loadAllSaveFiles();
    EXPECT_EQ(wh::settings.data, wh::tableSettingsDefaults());
}

// Here the files are valid json lists and objects, or single values, in the wrong place. Settings,
// steps and map need an object; items and slideshow need a list.
TEST_F(State, FilesOfTheWrongShapeLeaveTheDefaults) {
    writeBytes(docs / wh::kSettingsFile, R"(["currentScene","scene_trail_2"])");
    writeBytes(docs / wh::kStepsFile, "[true,false]");
    writeBytes(docs / wh::kMapFile, R"("trail1")");
    writeBytes(docs / wh::kItemsFile, R"({"hatchet":true})");
    writeBytes(docs / wh::kSlideshowFile, "17");
    // An item is put in beforehand, so the empty list expected below has to come from the load and
    // not from the fixture's reset.
    wh::items = {"hatchet"};
    // What the load prints to stderr is captured and thrown away. The two calls belong together,
    // since gtest allows one stderr capture at a time.
    testing::internal::CaptureStderr();
    wh::loadAllSaveFiles();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(wh::settings.data, wh::tableSettingsDefaults());
    EXPECT_EQ(wh::steps.data, wh::tableStepsDefaults());
    EXPECT_EQ(wh::mapScenes.data, wh::tableMapDefaults());
    EXPECT_TRUE(wh::items.empty());  // with no backup set, a new game
    EXPECT_TRUE(wh::slideshow.empty());
}

TEST_F(State, ListFilesKeepOnlyStringsEachOnce) {
    // Nine entries become three: the number, null, list and object are skipped, and the second
    // "hatchet" and "flint" are dropped. The first occurrence decides the order, which is why the
    // slideshow list gives "b", "a" and is not sorted.
    writeBytes(docs / wh::kItemsFile, R"(["hatchet",3,null,"flint","hatchet",["x"],{"a":1},"crowbar","flint"])");
    writeBytes(docs / wh::kSlideshowFile, R"(["b","a","b",false])");
    wh::loadItemsFile();
    wh::loadSlideshowFile();
    EXPECT_EQ(wh::items, (std::vector<std::string>{"hatchet", "flint", "crowbar"}));
    EXPECT_EQ(wh::slideshow, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(wh::contains(wh::items, "flint"));
    EXPECT_FALSE(wh::contains(wh::items, "camera"));
}

TEST_F(State, OnlyTheThreeApplicationFoldersAreUsed) {
    // Turns a call into the text of the logic_error it throws, or "no error" if it returns.
    // Another exception type passes through and fails the test.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const json table = json::object();
    // A folder outside the three is a programming mistake and throws. Trouble with a file, as in
    // the tests below, is reported by the return value instead.
    EXPECT_EQ(message([&] { wh::saveTable(table, "t.json", wh::Folder::Other); }),
              "Attempted to save a table to an invalid location");
    EXPECT_EQ(message([&] { wh::loadTable("t.json", wh::Folder::Other); }),
              "Attempted to load a table from an invalid location");
    EXPECT_EQ(message([&] { wh::deleteTable("t.json", wh::Folder::Other); }),
              "Attempted to delete a table from an invalid location");

    const std::pair<wh::Folder, fs::path> allowed[] = {{wh::Folder::Documents, docs},
                                                      {wh::Folder::Caches, dir / "caches"},
                                                      {wh::Folder::Temporary, dir / "temporary"}};
    for (const auto& [folder, path] : allowed) {
        ASSERT_TRUE(wh::saveTable(json::parse(R"({"a":1})"), "t.json", folder)) << path;
        EXPECT_TRUE(fs::exists(path / "t.json"));
        EXPECT_EQ(wh::loadTable("t.json", folder), json::parse(R"({"a":1})"));
        EXPECT_TRUE(wh::deleteTable("t.json", folder));
        EXPECT_FALSE(fs::exists(path / "t.json"));
    }

    // A name that would reach outside the folder is refused.
    EXPECT_FALSE(wh::saveTable(table, "../escaped.json"));
    // From the documents folder, "../escaped.json" leads to its parent, which is dir. That is
    // where a stray file would appear.
    EXPECT_FALSE(fs::exists(dir / "escaped.json"));
    EXPECT_FALSE(wh::loadTable("../escaped.json"));
}

TEST_F(State, DeleteSucceedsWhenTheFileIsGone) {
    EXPECT_TRUE(wh::deleteTable(wh::kMapFile));  // never there
    ASSERT_TRUE(wh::saveMap());
    EXPECT_TRUE(wh::deleteTable(wh::kMapFile));
    EXPECT_FALSE(fs::exists(docs / wh::kMapFile));
    // Something that cannot be removed stays, and the deletion says so.
    fs::create_directory(docs / wh::kMapFile);
    // An empty folder could be removed like a file. The entry inside is what makes the deletion
    // fail.
    writeBytes(docs / wh::kMapFile / "inside", "x");
    EXPECT_FALSE(wh::deleteTable(wh::kMapFile));
}

TEST_F(State, FailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(wh::saveSettings());
    const std::string old = readBytes(docs / wh::kSettingsFile);
    // Taken before the failing writes, so that the comparisons below catch any extra name they
    // leave. The test's own folder.json and t.txt are removed again for the same reason.
    const auto entries = docEntries();

    // A target that is a folder cannot be replaced.
    fs::create_directory(docs / "folder.json");
    EXPECT_FALSE(engine::atomicWrite(docs / "folder.json", "{}"));
    EXPECT_TRUE(fs::is_directory(docs / "folder.json"));
    fs::remove(docs / "folder.json");

    // A target whose folder is a regular file cannot be written at all.
    EXPECT_FALSE(engine::atomicWrite(docs / wh::kSettingsFile / "x.json", "{}"));
    EXPECT_EQ(readBytes(docs / wh::kSettingsFile), old);
    EXPECT_EQ(docEntries(), entries);  // no temporary file left behind

    // A successful write replaces the content whole.
    ASSERT_TRUE(engine::atomicWrite(docs / "t.txt", std::string(5000, 'a')));
    // The second content is much shorter on purpose. Writing over the old file without cutting it
    // would leave 4999 of the 5000 letters behind the "b".
    ASSERT_TRUE(engine::atomicWrite(docs / "t.txt", "b"));
    EXPECT_EQ(readBytes(docs / "t.txt"), "b");
    fs::remove(docs / "t.txt");
    EXPECT_EQ(docEntries(), entries);
}

TEST_F(State, SaveReportsFailureAndKeepsTheChangeInMemory) {
    // The documents folder is gone and its place taken by a file.
    fs::remove_all(docs);
    writeBytes(docs, "not a folder");
    wh::settings.set("currentScene", "scene_trail_2");
    EXPECT_FALSE(wh::saveSettings());
    EXPECT_FALSE(wh::saveSteps());
    EXPECT_FALSE(wh::saveItems());
    // A failed save does not roll the table back. The player's progress stays in memory and can
    // still reach the disk with a later save.
    EXPECT_EQ(wh::settings.getString("currentScene"), "scene_trail_2");
    EXPECT_EQ(readBytes(docs), "not a folder");
    // The search runs over the parent folder, because docs is now a regular file and cannot be
    // listed.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // Once the folder is back, the next save writes the change.
    fs::remove(docs);
    fs::create_directory(docs);
    EXPECT_TRUE(wh::saveSettings());
    wh::resetTablesToDefaults();
    wh::loadSettingsFile();
    EXPECT_EQ(wh::settings.getString("currentScene"), "scene_trail_2");
}

// ---- Migrations -------------------------------------------------------------

TEST_F(State, MigrationAddsMissingKeysAndSavesAtOnce) {
    json older = wh::tableSettingsDefaults();
    older.erase("mapScale");
    older["currentScene"] = "scene_trail_4";
    writeBytes(docs / wh::kSettingsFile, older.dump());
    wh::loadSettingsFile();
    // Confirms the starting point: loading alone does not fill in the missing key, so what appears
    // afterwards is the work of the migration.
    ASSERT_FALSE(wh::settings.has("mapScale"));

    wh::patchfile::run();
    // raw is needed here. getNumber would give 0.6 from the defaults even if the migration had
    // added nothing.
    EXPECT_EQ(*wh::settings.raw("mapScale"), 0.6);
    const auto saved = wh::loadTable(wh::kSettingsFile);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value("mapScale", json()), 0.6);
    EXPECT_EQ(saved->value("currentScene", json()), "scene_trail_4");

    // An old save lacking all five gets all five with their values.
    writeBytes(docs / wh::kSettingsFile, R"({"currentScene":"scene_trail_1"})");
    wh::loadSettingsFile();
    wh::patchfile::run();
    const json expected = json::parse(
        R"({"currentScene":"scene_trail_1","language":"english","checkDeviceLanguage":true,"mapScale":0.6})");
    json onDisk = *wh::loadTable(wh::kSettingsFile);
    EXPECT_EQ(onDisk["shipTrailTotemPuzzle"], json(std::vector<bool>(25, false)));
    EXPECT_EQ(onDisk["mountainDoorPuzzle"], json(std::vector<bool>(16, false)));
    // The two long layouts were checked on their own above and are removed to keep the expected
    // table short. Equality of the rest proves that the migration adds its five keys and nothing
    // more; soundVolume, for example, stays absent.
    onDisk.erase("shipTrailTotemPuzzle");
    onDisk.erase("mountainDoorPuzzle");
    EXPECT_EQ(onDisk, expected);
}

TEST_F(State, MigrationLeavesACompleteFileUntouched) {
    // Formatted as the game never writes it, so any rewrite would show.
    json complete = wh::tableSettingsDefaults();
    // These values differ from the defaults "english", true and 0.6, so a migration that overwrote
    // present keys would be noticed.
    complete["language"] = "german";
    complete["checkDeviceLanguage"] = false;
    complete["mapScale"] = 1.2;
    const std::string bytes = complete.dump(2);
    writeBytes(docs / wh::kSettingsFile, bytes);
    // The time stamp backs up the byte comparison: it can also reveal a rewrite that happens to
    // produce the same bytes.
    const auto stamp = fs::last_write_time(docs / wh::kSettingsFile);
    wh::loadSettingsFile();

    wh::patchfile::run();
    EXPECT_EQ(readBytes(docs / wh::kSettingsFile), bytes);
    EXPECT_EQ(fs::last_write_time(docs / wh::kSettingsFile), stamp);
    EXPECT_EQ(wh::settings.getString("language"), "german");
    EXPECT_EQ(wh::settings.getNumber("mapScale"), 1.2);

    // A first run with no file: the defaults hold all five keys, nothing is written.
    fs::remove(docs / wh::kSettingsFile);
    wh::resetTablesToDefaults();
    wh::patchfile::run();
    EXPECT_FALSE(fs::exists(docs / wh::kSettingsFile));
}

TEST_F(State, PatchDefaultTouchesOnlyTheTableNamed) {
    using wh::patchfile::Table;
    // The emptied table makes the flag missing, so the first patch has to add it. The file then
    // holds that single entry, since a save writes the table as it is in memory.
    wh::steps.data = json::object();
    wh::patchfile::patchDefault("vinesCut", false, Table::Steps);
    EXPECT_EQ(wh::loadTable(wh::kStepsFile), json::parse(R"({"vinesCut":false})"));

    // Memory now says true while the file still says false. The file keeping false after the
    // second patch proves that a present key causes no save.
    wh::steps.set("vinesCut");  // present: not changed, not saved
    wh::patchfile::patchDefault("vinesCut", false, Table::Steps);
    EXPECT_TRUE(wh::steps.isSet("vinesCut"));
    EXPECT_EQ(wh::loadTable(wh::kStepsFile), json::parse(R"({"vinesCut":false})"));

    // A patch for a table other than steps or settings is passed over silently: the key turns up
    // in neither, and no error is raised.
    wh::patchfile::patchDefault("someKey", 1, Table::Other);
    wh::patchfile::patchDefault("soundVolume", 0.1, Table::Settings);  // present
    EXPECT_FALSE(wh::settings.has("someKey"));
    EXPECT_FALSE(wh::steps.data.contains("someKey"));
    EXPECT_EQ(wh::settings.getNumber("soundVolume"), 0.75);
    // No settings file exists yet, so neither the steps patches nor the one for the present
    // soundVolume key saved the settings.
    EXPECT_FALSE(fs::exists(docs / wh::kSettingsFile));

    wh::patchfile::patchDefault("villageHut2Wall", 0, Table::Settings);  // present
    wh::settings.erase("villageHut2Wall");
    // The same call has an effect only now that the key is gone: it adds 0 and saves. On reading
    // back, a missing key would give null, which is not equal to 0.
    wh::patchfile::patchDefault("villageHut2Wall", 0, Table::Settings);
    EXPECT_EQ(wh::loadTable(wh::kSettingsFile)->value("villageHut2Wall", json()), 0);
}

}  // namespace
