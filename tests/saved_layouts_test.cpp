// Every saved puzzle layout is checked the same way: a value its board cannot
// have come to (of the wrong type or length, out of range, two pieces in one
// place) reads as the start layout, in every scene that reads it.
#include "game_fixture.h"

#include "library/puzzle_scene.h"
#include "library/state.h"
#include "tables/table_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using nlohmann::json;
using testing_support::GameTest;
using testing_support::inScene;
using testing_support::writeFile;

// The settings that are no puzzle layout.
const std::set<std::string> kPreferences = {
    "currentScene",      "currentSceneMusicType", "language", "checkDeviceLanguage", "soundVolume",
    "musicVolume",       "showHelpTouchItem",     "showHelpBackButton", "mapScale", "cameraSlideNumber",
    "lightBeamCutSceneRedirectScene",
};

// One entry of a layout replaced (`at` -1: the whole value).
struct Entry {
    int at;
    json value;
};

json edited(json layout, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        if (e.at < 0) layout = e.value;
        else layout[static_cast<size_t>(e.at)] = e.value;
    }
    return layout;
}

struct Row {
    const char* key;
    std::vector<Entry> outOfRange;  // each alone a value the board never holds
    bool noTwoAlike = false;        // two pieces may not share a place
    std::vector<Entry> fits;        // together, a layout other than the start that the board can reach
    json tooLong = nullptr;         // for the lists of last entries: one too many
    json twoAlike = nullptr;        // where the first two entries alike are no fault of the start's own
};

const Row kRows[] = {
    {"puzzleChest1Tiles", {{0, {362, 228}}, {0, {262, 227}}}, true, {{0, {662, 527}}, {1, {562, 427}}}},
    {"puzzleTrail3CoinTiles",
     {{0, {{"rotation", 45}, {"x", 511}, {"y", 217}}}, {0, {{"rotation", 0}, {"x", 512}, {"y", 217}}}},
     true,
     {{0, {{"rotation", 360}, {"x", 511}, {"y", 217}}}}},
    {"puzzleTreehouseTiles",
     {{0, {{"tile", "elbow"}, {"rotation", 45}, {"x", 431}, {"y", 216}}},
      {0, {{"tile", "../../elbow"}, {"rotation", 90}, {"x", 431}, {"y", 216}}},
      {0, {{"tile", "elbow"}, {"rotation", 90}, {"x", 432}, {"y", 216}}}},
     false,
     {{0, {{"tile", "elbow"}, {"rotation", 0}, {"x", 431}, {"y", 216}}}}},
    {"puzzleTrapFloorHandles", {{0, 300}, {0, 487}}, false, {{0, 253}}},
    {"puzzleTrail8Discs", {{0, 45}, {0, -90}}, false, {{0, 270}}},
    {"mainDeck1DoorPuzzle", {{0, -1}, {0, 360.5}}, false, {{0, 359.5}}},
    {"wheel1DialPuzzle", {{0, -1}, {3, 720}}, false, {{3, 359.5}}},
    {"deckRoomDeskPuzzle", {{0, 10}, {0, 2.5}, {2, -1}}, false, {{0, 9}}},
    {"trail4TotemPuzzle", {{0, {0, 0}}}, true, {{0, {362, 227}}, {1, {562, 327}}}},
    {"mountainDoorPuzzle", {{0, 1}}, false, {{0, true}}},
    {"shipTrailTotemPuzzle", {{24, 0}}, false, {{24, true}}},
    {"holdPuzzle", {{0, {-1, 206}}, {0, {330, 769}}}, true, {{0, {520, 267}}}},
    {"captainsRoomSafePuzzle", {{1, 361}, {3, -0.5}}, false, {{1, 360}}},
    {"fortLookoutCrate", {{0, 0}, {0, 15}, {0, 1.5}, {8, 45}, {9, 360}}, true, {{0, 9}, {8, 270}}},
    {"fortLookoutCrateReversed", {{0, 2}, {0, -1}}, false, {{0, 1}}},
    {"shipTrail3Head1", {{0, -0.5}, {1, 400}}, false, {{0, 360}}},
    {"shipTrail3Head2", {{0, 2}}, false, {{6, 0}}},
    {"treehouseTree", {{0, {382, 385}}}, true, {{0, {642, 384}}, {1, {382, 384}}}},
    {"fortTowerCabinet1", {{0, 20}, {1, 45}}, false, {{0, -30}}},
    {"islandTempleTopDoor", {{0, 400}, {0, 532}}, false, {{2, 711}}},
    {"fortTop3Wall", {{-1, {0}}, {-1, {13}}, {-1, {2.5}}}, false, {{-1, {12, 2, 9, 4, 1}}}, {1, 2, 3, 4, 5, 6}},
    {"fortTop3WallRotation", {{-1, -1}, {-1, 720}}, false, {{-1, 359}}},
    {"fortCourtyard2RoomClosetDoor", {{0, {562, 427}}}, true, {{0, {662, 534}}, {1, {562, 434}}}},
    {"fortHallRoomLeftWall", {{-1, 361}}, false, {{-1, 90}}},
    {"islandBeach3HutTablePot", {{0, {512, 233}}}, true, {{0, {360, 383}}, {1, {512, 232}}}},
    {"fortTowerCabinet2", {{0, 341}, {0, 685.5}}, true, {{1, 340}, {3, 685}}, nullptr, {340, 340, 0, 0}},
    {"islandBeach5Heads", {{0, 8}, {1, 2}}, false, {{0, 16}, {1, -35}}},
    {"fortHallRoomLeftPedestalSequence", {{-1, {0}}, {-1, {9}}, {-1, {1.5}}}, false, {{-1, {4, 5, 3, 7}}},
     {1, 2, 3, 4, 5}},
    {"islandBeach3StoneWallRotations", {{0, 45}, {0, 360}}, false, {{0, 270}}},
    {"islandBeach3StoneWallDraggable", {{0, {200, 298}}}, true, {{0, {427, 298}}}},
    {"islandBeach3HutClockMinute", {{-1, -90}, {-1, 450}}, false, {{-1, 360}}},
    {"islandBeach3HutClockHour", {{-1, -0.1}, {-1, 1e300}}, false, {{-1, 0}}},
    {"fortHallDoorRight", {{0, 385}}, false, {{0, 523}}},
    {"fortHallRoomRightMachine", {{0, 300}, {0, 713}}, false, {{0, 712}}},
    {"waterfallCave2Machine", {{0, 351}, {1, 871}}, false, {{0, 870}}},
    {"islandTempleRoomTopWall", {{0, 4}, {0, 1.5}}, false, {{0, 3}}},
    {"islandObeliskLeft", {{0, 2}}, false, {{0, 1}}},
    {"islandObeliskRight", {{24, -1}}, false, {{24, 1}}},
    {"villageHut2Wall", {{-1, 360.5}}, false, {{-1, 217}}},
    {"villageTrailStoneHead", {{0, -15}, {2, 375}}, false, {{0, 345}}},
};

// The malformed forms of a key's layout, each named, by the kind of fault.
struct Form {
    std::string what;
    json value;
};
struct Forms {
    std::vector<Form> wrongType, wrongLength, outOfRange, twoAlike;
};

Forms formsOf(const Row& row) {
    const json start = wh::startLayout(row.key);
    Forms f;
    f.wrongType = {{"a string", "x"}, {"null", nullptr}, {"an object", json::object()}};
    if (start.is_array()) {
        if (!start.empty()) {
            f.wrongType.push_back({"an entry a string", edited(start, {{0, "x"}})});
            f.wrongType.push_back({"an entry null", edited(start, {{0, nullptr}})});
            json shorter = start, longer = start;
            shorter.erase(shorter.size() - 1);
            longer.push_back(start.back());
            f.wrongLength = {{"one entry short", shorter}, {"one entry more", longer}, {"empty", json::array()}};
        }
        if (!row.tooLong.is_null()) f.wrongLength.push_back({"one entry too many", row.tooLong});
    } else {
        f.wrongType.push_back({"true", true});
        f.wrongLength = {{"a list", json::array({start})}};
    }
    for (const Entry& e : row.outOfRange) f.outOfRange.push_back({"entry " + std::to_string(e.at) + " " + e.value.dump(), edited(start, {e})});
    if (row.noTwoAlike)
        f.twoAlike.push_back({"two alike", row.twoAlike.is_null() ? edited(start, {{0, start[1]}}) : row.twoAlike});
    return f;
}

// The kinds of fault, each with its list of forms.
using FormList = std::vector<Form> Forms::*;
const std::pair<const char*, FormList> kKinds[] = {{"wrong type", &Forms::wrongType},
                                                    {"wrong length", &Forms::wrongLength},
                                                    {"out of range", &Forms::outOfRange},
                                                    {"two alike", &Forms::twoAlike}};

std::vector<Form> allOf(const Forms& f) {
    std::vector<Form> all;
    for (auto* list : {&f.wrongType, &f.wrongLength, &f.outOfRange, &f.twoAlike}) all.insert(all.end(), list->begin(), list->end());
    return all;
}

// What the typed read of a key gives, as JSON: the read each board uses for its shape.
json typedRead(const std::string& key, const json& start) {
    const auto& s = wh::settings;
    if (start.is_number()) return s.getNumber(key, -12345);
    if (!start.is_array() || start.empty()) return s.layout(key);
    const json& first = start[0];
    if (first.is_boolean()) {
        json out = json::array();
        for (bool b : s.getBools(key, start.size())) out.push_back(b);
        return out;
    }
    if (first.is_number()) return s.getNumbers(key, start.size());
    if (first.is_array()) {
        json out = json::array();
        for (const wh::Point& p : s.getPoints(key, start.size())) out.push_back({p.x, p.y});
        return out;
    }
    return s.layout(key);
}

class SavedLayouts : public ::testing::Test {
protected:
    void SetUp() override { wh::resetTablesToDefaults(); }
    void TearDown() override { wh::resetTablesToDefaults(); }
};

TEST_F(SavedLayouts, EveryLayoutKeyHasOneCheckThatItsStartLayoutPasses) {
    std::set<std::string> layoutKeys, rowKeys;
    const json defaults = wh::tableSettingsDefaults();
    for (auto& [key, value] : defaults.items())
        if (!kPreferences.count(key)) layoutKeys.insert(key);
    for (const Row& r : kRows) rowKeys.insert(r.key);
    const auto checked = wh::checkedLayoutKeys();
    EXPECT_EQ(std::set<std::string>(checked.begin(), checked.end()), layoutKeys);
    EXPECT_EQ(rowKeys, layoutKeys);
    EXPECT_EQ(layoutKeys.size(), 40u);
    for (const std::string& key : layoutKeys) EXPECT_TRUE(wh::layoutFits(key, wh::startLayout(key))) << key;
}

TEST_F(SavedLayouts, EveryMalformedFormOfEveryLayoutReadsAsItsStartLayout) {
    for (const Row& row : kRows) {
        const std::string key = row.key;
        const json start = wh::startLayout(key);
        for (const Form& form : allOf(formsOf(row))) {
            wh::settings.set(key, form.value);
            EXPECT_FALSE(wh::layoutFits(key, form.value)) << key << ": " << form.what;
            EXPECT_EQ(wh::settings.layout(key), start) << key << ": " << form.what;
            EXPECT_EQ(typedRead(key, start), start) << key << ": " << form.what;
        }
        // A layout the board can come to is read as it is.
        const json reached = edited(start, row.fits);
        ASSERT_NE(reached, start) << key;
        wh::settings.set(key, reached);
        EXPECT_EQ(wh::settings.layout(key), reached) << key;
        EXPECT_EQ(typedRead(key, start), reached) << key;
        wh::settings.set(key, start);
    }
}

// The boards whose keys go back to the start together: a malformed main key
// takes its companion back with it; a malformed companion goes back alone.
const std::map<std::string, std::string> kCompanions = {
    {"fortLookoutCrate", "fortLookoutCrateReversed"},
    {"fortTop3Wall", "fortTop3WallRotation"},
};

// Start-up writes the start layout back into the file of every key whose saved
// value fails its check, or that the file lacks, before any board is visited;
// a layout the board can come to stays as it is. Each start takes the n-th
// form of one kind for every key that has one, the others a reachable layout
// (or nothing at all: the key is missing).
class MalformedLayoutsAtStart : public GameTest {};

TEST_F(MalformedLayoutsAtStart, EachIsWrittenBackAsItsStartLayoutBeforeAnyBoardIsVisited) {
    for (auto [kind, list] : kKinds) {
        for (size_t n = 0;; ++n) {
            json file = json::object();
            std::map<std::string, json> expected;
            bool any = false;
            for (size_t i = 0; i < std::size(kRows); ++i) {
                const Row& row = kRows[i];
                const std::vector<Form> forms = formsOf(row).*list;
                const json start = wh::startLayout(row.key);
                if (n < forms.size()) {
                    file[row.key] = forms[n].value;
                    any = true;
                } else if ((i + n) % 3 != 0) {
                    file[row.key] = edited(start, row.fits);
                    expected[row.key] = file[row.key];
                    continue;
                }
                expected[row.key] = start;
            }
            if (!any) break;
            for (auto& [key, companion] : kCompanions)
                if (expected[key] == wh::startLayout(key)) expected[companion] = wh::startLayout(companion);
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(n));
            freshFolder();
            writeFile(docs() / wh::kSettingsFile, file.dump());
            start();
            const json saved = testing_support::readJson(docs() / wh::kSettingsFile);
            for (auto& [key, value] : expected) {
                EXPECT_EQ(saved[key], value) << key << " saved as " << file.value(key, json("nothing"));
                const json* read = wh::settings.raw(key);
                EXPECT_EQ(read ? *read : json(), value) << key;
            }
        }
    }
    // A companion malformed alone leaves its main key as it was.
    for (auto& [key, companion] : kCompanions) {
        SCOPED_TRACE(companion);
        const Row* row = nullptr;
        for (const Row& r : kRows)
            if (r.key == key) row = &r;
        ASSERT_TRUE(row);
        const json reached = edited(wh::startLayout(key), row->fits);
        freshFolder();
        writeFile(docs() / wh::kSettingsFile, json{{key, reached}, {companion, "x"}}.dump());
        start();
        EXPECT_EQ(saved(wh::kSettingsFile)[key], reached);
        EXPECT_EQ(saved(wh::kSettingsFile)[companion], wh::startLayout(companion));
    }
}

// The game: every scene entered on a save holding every layout malformed the
// same way builds its boards and miniatures on the start layouts (the sanitizer
// build watches every read), and the start layouts are what stays on disk.
class MalformedLayoutsInPlay : public GameTest {};

TEST_F(MalformedLayoutsInPlay, EverySceneBuildsOnTheStartLayouts) {
    std::vector<std::string> names;
    for (auto& [name, factory] : engine::registeredSceneFactories()) names.push_back(name);
    for (auto [kind, list] : kKinds) {
        SCOPED_TRACE(kind);
        freshFolder();
        json file = json::object();
        std::map<std::string, json> malformed;
        for (const Row& row : kRows) {
            const std::vector<Form> forms = formsOf(row).*list;
            if (forms.empty()) continue;
            malformed[row.key] = forms.front().value;
            file[row.key] = forms.front().value;
        }
        writeFile(docs() / wh::kSettingsFile, file.dump());
        start();
        for (auto& name : names) {
            ASSERT_TRUE(engine::scenes().gotoScene(name)) << name;
            wait(50);
        }
        const json saved = testing_support::readJson(docs() / wh::kSettingsFile);
        for (auto& [key, value] : malformed) {
            EXPECT_EQ(wh::settings.layout(key), wh::startLayout(key)) << key;
            EXPECT_EQ(saved[key], wh::startLayout(key)) << key << ": " << value;
        }
    }
}

// The lookout crate: a saved slot outside 1 to 14 (0 once read the slot before
// the first of the wheel's points), or two tiles in one slot, or a wheel off
// its quarters, starts the crate on its start layout: tile t in slot t, the
// first four on the left wheel, the others on the right.
class LookoutCrateLayout : public GameTest {};

TEST_F(LookoutCrateLayout, AMalformedSavedLayoutStartsTheCrateOnItsStartLayout) {
    const json crateStart = wh::startLayout("fortLookoutCrate");
    const json layouts[] = {
        json::array({0, 2, 3, 4, 5, 6, 7, 8, 0, 0}),    json::array({1, 2, 3, 4, 5, 6, 7, 15, 0, 0}),
        json::array({-3, 2, 3, 4, 5, 6, 7, 8, 0, 0}),   json::array({1, 1, 3, 4, 5, 6, 7, 8, 0, 0}),
        json::array({1, 2, 3, 4, 5, 6, 7, 8, 45, 0}),   json::array({1, 2, 3, 4, 5, 6, 7, 8}),
        json::array({"1", 2, 3, 4, 5, 6, 7, 8, 0, 0}),  json::array({1e300, 2, 3, 4, 5, 6, 7, 8, 0, 0}),
    };
    const double wheel[4][2] = {{0, -84}, {84, 0}, {0, 84}, {-84, 0}};
    for (const json& layout : layouts) {
        SCOPED_TRACE(layout.dump());
        freshFolder();
        writeFile(docs() / wh::kSettingsFile,
                  json{{"fortLookoutCrate", layout}, {"fortLookoutCrateReversed", json::array({1, 0, 0, 0, 0, 0, 0, 0, 0, 0})}}.dump());
        start();
        ASSERT_TRUE(engine::scenes().gotoScene("scene_fort_lookout_crate_puzzle"));
        wait(50);
        for (int t = 1; t <= 8; ++t) {
            auto* tile = inScene("tile" + std::to_string(t));
            ASSERT_TRUE(tile) << t;
            EXPECT_EQ(tile->parent(), inScene(t <= 4 ? "wheelLeft" : "wheelRight")) << t;
            EXPECT_EQ(tile->x, wheel[(t - 1) % 4][0]) << t;
            EXPECT_EQ(tile->y, wheel[(t - 1) % 4][1]) << t;
        }
        EXPECT_EQ(inScene("wheelLeft")->rotation, 0);
        // The board's two keys are back at the start, the reversed tiles too.
        EXPECT_EQ(saved(wh::kSettingsFile)["fortLookoutCrate"], crateStart);
        EXPECT_EQ(saved(wh::kSettingsFile)["fortLookoutCrateReversed"], wh::startLayout("fortLookoutCrateReversed"));
        ASSERT_TRUE(engine::scenes().gotoScene("scene_fort_lookout"));
        wait(50);
        EXPECT_EQ(inScene("miniTile1")->x, wheel[0][0]);
        EXPECT_EQ(inScene("miniTile1")->y, wheel[0][1]);
    }
}

}  // namespace
