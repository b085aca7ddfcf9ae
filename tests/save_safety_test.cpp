// Save files that nothing can lose: damaged files kept aside and every table
// brought back from the backup set as of one save, bounded reads, failed
// saves said out loud, and one game at a time on a documents folder.
#include "game_fixture.h"

#include "engine/files.h"
#include "library/library_hud.h"
#include "library/library_message.h"
#include "library/patchfile.h"
#include "library/state.h"
#include "tables/table_map.h"
#include "tables/table_settings.h"
#include "tables/table_steps.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::readFile;
using testing_support::ReadOnlyFolder;
using testing_support::readJson;
using testing_support::TempDir;
using testing_support::writeFile;

// A JSON value nested `depth` levels deep, written out as text without ever
// building it (a document of 50,000 levels is about 100 KB).
std::string deepArray(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
std::string deepObject(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    s += "1";
    s += std::string(depth, '}');
    return s;
}

// Every name in a folder with what it holds.
std::map<std::string, std::string> folderContents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = e.is_regular_file() ? readFile(e.path()) : "<folder>";
    return out;
}

// The damaged copies kept aside for a table file ("table_steps.damaged-*.json").
std::vector<fs::path> damagedCopies(const fs::path& dir, const std::string& file) {
    const std::string stem = fs::path(file).stem().string() + ".damaged-";
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(stem, 0) == 0 && e.path().extension() == ".json") out.push_back(e.path());
    }
    return out;
}

// The backup set on disk.
json backupSet(const fs::path& dir) { return readJson(dir / wh::kBackupSetFile); }

// The temporary files of saves left in a folder.
std::vector<std::string> strayFiles(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".tmp-") != std::string::npos) out.push_back(name);
    }
    return out;
}

// A disk with room for 256 bytes a file while the object lives: a
// write past the limit fails as on a full disk ("File too large").
struct FullDisk {
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 256;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ADD_FAILURE() << "setrlimit";
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

// The state tables on a folder of the test's own, without the game.
class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::folders();
        docs = dir.path / "documents";
        engine::setFolders({docs, dir.path / "caches", dir.path / "temporary"});
        wh::resetTablesToDefaults();
        wh::resetSaveFailureReports();
    }
    void TearDown() override {
        engine::unlockDocumentsFolder();
        wh::setSaveFailureListener(nullptr);
        wh::resetSaveFailureReports();
        wh::dropUnsavedFiles();
        wh::resetTablesToDefaults();
        engine::setFolders(saved);
    }
    TempDir dir;
    fs::path docs;
    engine::Folders saved;
};

// ---- Bounded depth and size ---------------------------------------------------

// Before, a value nested 50,000 deep under any key crashed the game at that
// table's next save (a recursion per level). Now such a file is damaged: it is
// kept aside whole, the table keeps its defaults and saves as before.
TEST_F(SaveFiles, ADeepValueUnderAnyKeyOfAnyTableIsADamagedFile) {
    struct Table {
        const char* file;
        json defaults;
        void (*load)();
        bool (*save)();
    };
    const Table tables[] = {
        {wh::kSettingsFile, wh::tableSettingsDefaults(), wh::loadSettingsFile, wh::saveSettings},
        {wh::kStepsFile, wh::tableStepsDefaults(), wh::loadStepsFile, wh::saveSteps},
        {wh::kMapFile, wh::tableMapDefaults(), wh::loadMapFile, wh::saveMap},
        {wh::kItemsFile, json::array({"hatchet", "flint"}), wh::loadItemsFile, wh::saveItems},
        {wh::kSlideshowFile, json::array({"gun_deck_1_ring"}), wh::loadSlideshowFile, wh::saveSlideshow},
    };
    const std::string deep = deepArray(50000), deepObj = deepObject(50000);
    int cases = 0;
    for (const Table& t : tables) {
        // Every key of an object table, every place of a list.
        std::vector<std::string> files;
        if (t.defaults.is_object()) {
            size_t i = 0;
            for (auto& [key, value] : t.defaults.items()) {
                json shallow = t.defaults;
                shallow[key] = 0;
                std::string text = shallow.dump();
                const std::string marker = "\"" + key + "\":0";
                const size_t at = text.find(marker);
                ASSERT_NE(at, std::string::npos) << key;
                text.replace(at, marker.size(), "\"" + key + "\":" + (i++ % 2 ? deep : deepObj));
                files.push_back(std::move(text));
            }
        } else {
            for (size_t at = 0; at <= t.defaults.size(); ++at) {
                json list = t.defaults;
                list.insert(list.begin() + static_cast<long>(at), 0);
                std::string text = list.dump();
                // The 0 entry becomes the deep one.
                const size_t zero = text.find(at == 0 ? "[0" : ",0");
                text.replace(zero + 1, 1, deep);
                files.push_back(std::move(text));
            }
        }
        for (const std::string& bytes : files) {
            ++cases;
            fs::remove_all(docs);
            fs::create_directories(docs);
            writeFile(docs / t.file, bytes);
            wh::resetTablesToDefaults();
            testing::internal::CaptureStderr();
            t.load();
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find("nested deeper than 32 levels"), std::string::npos) << t.file << ": " << err;
            EXPECT_EQ(wh::settings.data, wh::tableSettingsDefaults()) << t.file;
            EXPECT_EQ(wh::steps.data, wh::tableStepsDefaults()) << t.file;
            EXPECT_EQ(wh::mapScenes.data, wh::tableMapDefaults()) << t.file;
            EXPECT_TRUE(wh::items.empty()) << t.file;
            EXPECT_TRUE(wh::slideshow.empty()) << t.file;
            // With no backup set the game starts anew, its files whole again.
            EXPECT_TRUE(wh::loadTable(t.file)) << t.file;
            const auto aside = damagedCopies(docs, t.file);
            ASSERT_EQ(aside.size(), 1u) << t.file;
            EXPECT_EQ(readFile(aside[0]), bytes) << t.file;
            ASSERT_TRUE(t.save()) << t.file;
        }
    }
    EXPECT_GT(cases, 300);
}

TEST_F(SaveFiles, TheDeepestTableOfTheGameLoadsAndThirtyThreeLevelsDoNot) {
    // The game's own tables nest three levels (settings, a layout, a tile);
    // 32 is the most a save may hold.
    writeFile(docs / wh::kStepsFile, "{\"x\":" + deepArray(31) + "}");
    wh::loadStepsFile();
    EXPECT_TRUE(wh::steps.data.contains("x"));
    EXPECT_TRUE(wh::saveSteps());
    ASSERT_TRUE(wh::deleteTable(wh::kStepsFile));  // and its place in the backup set
    writeFile(docs / wh::kStepsFile, "{\"x\":" + deepArray(32) + "}");
    testing::internal::CaptureStderr();
    wh::resetTablesToDefaults();
    wh::loadStepsFile();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(wh::steps.data.contains("x"));
    // Brackets inside strings are text, not nesting.
    writeFile(docs / wh::kStepsFile, "{\"x\":\"" + deepArray(100) + "\",\"y\\\"[[\":true}");
    wh::loadStepsFile();
    EXPECT_TRUE(wh::steps.isSet("y\"[["));
}

// A table nested too deeply in memory is refused by the save, not walked.
TEST_F(SaveFiles, ASaveOfATableNestedTooDeeplyFailsWithoutRecursing) {
    json deep = json::array();
    for (int i = 0; i < 200000; ++i) deep = json::array({std::move(deep)});
    wh::settings.set("deep", std::move(deep));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(wh::saveSettings());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("table_settings.json: the table is nested deeper than 32 levels"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(docs / wh::kSettingsFile));
}

TEST_F(SaveFiles, AFileOverOneMebibyteIsDamagedAndNotReadWhole) {
    const std::string big = "{\"currentScene\":\"scene_trail_2\",\"pad\":\"" + std::string(1 << 20, 'x') + "\"}";
    writeFile(docs / wh::kSettingsFile, big);
    testing::internal::CaptureStderr();
    wh::loadSettingsFile();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("larger than 1 MiB"), std::string::npos);
    EXPECT_EQ(wh::settings.data, wh::tableSettingsDefaults());
    ASSERT_EQ(damagedCopies(docs, wh::kSettingsFile).size(), 1u);
    EXPECT_EQ(fs::file_size(damagedCopies(docs, wh::kSettingsFile)[0]), big.size());

    // The read stops at the limit; exactly the limit is still read.
    EXPECT_EQ(engine::readFileUpTo(docs / "none", 10).status, engine::LimitedRead::Status::Missing);
    writeFile(docs / "ten", std::string(10, 'a'));
    EXPECT_EQ(engine::readFileUpTo(docs / "ten", 10).bytes, std::string(10, 'a'));
    const auto over = engine::readFileUpTo(docs / "ten", 9);
    EXPECT_EQ(over.status, engine::LimitedRead::Status::TooLarge);
    EXPECT_TRUE(over.bytes.empty());
}

// ---- The backup set -----------------------------------------------------------

// The five tables with something in each, saved one by one.
void saveAFewTables() {
    wh::steps.data = json::object();
    wh::steps.set("vinesCut");
    ASSERT_TRUE(wh::saveSteps());
    wh::items = {"flint"};
    ASSERT_TRUE(wh::saveItems());
    wh::slideshow = {"trail_10_tree"};
    ASSERT_TRUE(wh::saveSlideshow());
    wh::mapScenes.setVisited("trail1");
    ASSERT_TRUE(wh::saveMap());
    wh::settings.set("currentScene", "scene_trail_1");
    ASSERT_TRUE(wh::saveSettings());
}

// What the five tables hold in memory, as the set holds them.
json tablesNow() {
    return json{{wh::kStepsFile, wh::steps.data}, {wh::kItemsFile, wh::items}, {wh::kSlideshowFile, wh::slideshow},
                {wh::kMapFile, wh::mapScenes.data}, {wh::kSettingsFile, wh::settings.data}};
}

TEST_F(SaveFiles, EachSaveMirrorsEveryTableInTheBackupSet) {
    wh::steps.data = json::object();
    wh::steps.set("vinesCut");
    ASSERT_TRUE(wh::saveSteps());
    EXPECT_EQ(backupSet(docs), json({{wh::kStepsFile, {{"vinesCut", true}}}}));  // only the tables with a file
    saveAFewTables();
    EXPECT_EQ(backupSet(docs), tablesNow());
    wh::steps.set("chest1LidOpen");
    ASSERT_TRUE(wh::saveSteps());
    EXPECT_EQ(backupSet(docs), tablesNow());  // the newest moment, not one save older
    // Only the five tables of the documents folder, and nothing else beside them.
    ASSERT_TRUE(wh::saveTable(json::object({{"a", 1}}), "other.json"));
    EXPECT_EQ(backupSet(docs), tablesNow());
    EXPECT_EQ(strayFiles(docs), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(docs / "table_steps.backup.json"));

    // Cutting a table file in place leaves the set as it was.
    fs::resize_file(docs / wh::kStepsFile, fs::file_size(docs / wh::kStepsFile) - 1);
    EXPECT_EQ(backupSet(docs), tablesNow());

    // The reset takes every table out of the set, and the set goes with the last.
    for (const char* file : {wh::kStepsFile, wh::kItemsFile, wh::kSlideshowFile, wh::kMapFile}) {
        EXPECT_TRUE(wh::deleteTable(file));
        EXPECT_FALSE(backupSet(docs).contains(file)) << file;
    }
    EXPECT_TRUE(wh::deleteTable(wh::kSettingsFile));
    EXPECT_FALSE(fs::exists(docs / wh::kBackupSetFile));
}

// The reproduction: the hatchet used on the vines saves the steps, then the
// items. Before, a damaged steps file came back one save older (the vines
// uncut) beside the newer items (the hatchet gone). Now any damaged table
// brings back all five as they stood at the last save, whatever the damage.
TEST_F(SaveFiles, ADamagedFileBringsBackEveryTableOfTheSameSave) {
    struct Damage {
        const char* what;
        std::string bytes;  // empty: one byte cut from the saved file
        bool folder = false;
    };
    const Damage damages[] = {
        {"one byte cut", ""},
        {"not JSON", "garbage"},
        {"the wrong shape", "17"},
        {"emptied", " "},
        {"a folder in its place", "", true},
        // The JSON reader stops at a NUL byte; the file is whole only if all of it is JSON.
        {"a NUL byte and more after the JSON", std::string("{\"trail1FastTravelClosed\":true}") + '\0' + "garbage"},
        {"a NUL byte after the JSON", std::string("[\"a\"]\n") + '\0'},
        {"text after the JSON", "{\"trail1FastTravelClosed\":true} {}"},
    };
    void (*const saves[])() = {[] { wh::saveSteps(); }, [] { wh::saveItems(); }, [] { wh::saveSlideshow(); },
                               [] { wh::saveMap(); }, [] { wh::saveSettings(); }};
    const char* files[] = {wh::kStepsFile, wh::kItemsFile, wh::kSlideshowFile, wh::kMapFile, wh::kSettingsFile};
    for (size_t t = 0; t < 5; ++t) {
        for (const Damage& d : damages) {
            const std::string what = std::string(files[t]) + ", " + d.what;
            fs::remove_all(docs);
            fs::create_directories(docs);
            wh::dropUnsavedFiles();
            wh::resetTablesToDefaults();
            saveAFewTables();
            wh::items.push_back("hatchet");
            ASSERT_TRUE(wh::saveItems());
            // The hatchet on the vines.
            wh::steps.set("trail1VinesCut");
            ASSERT_TRUE(wh::saveSteps());
            wh::items = {"flint"};
            ASSERT_TRUE(wh::saveItems());
            const json last = tablesNow();
            const fs::path path = docs / files[t];
            std::string damaged = readFile(path);
            if (d.folder) {
                fs::remove(path);
                fs::create_directories(path / "inside");
            } else {
                if (d.bytes.empty()) damaged.pop_back();
                else damaged = d.bytes;
                writeFile(path, damaged);
            }

            wh::dropUnsavedFiles();  // a new run
            wh::resetTablesToDefaults();
            testing::internal::CaptureStderr();
            wh::loadAllSaveFiles();
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(tablesNow(), last) << what;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << what << ": " << err;
            EXPECT_NE(err.find(std::string(files[t]) + " is damaged"), std::string::npos) << what << ": " << err;
            EXPECT_NE(err.find("read from the backup set"), std::string::npos) << what << ": " << err;
            const auto aside = damagedCopies(docs, files[t]);
            ASSERT_EQ(aside.size(), 1u) << what;
            if (d.folder) EXPECT_TRUE(fs::is_directory(aside[0] / "inside")) << what;
            else EXPECT_EQ(readFile(aside[0]), damaged) << what;
            // Every file holds that save again, so the start after next
            // finds it too, whether or not a table is saved meanwhile; and the
            // table saves again.
            for (size_t i = 0; i < 5; ++i) EXPECT_EQ(readJson(docs / files[i]), last[files[i]]) << what << files[i];
            EXPECT_EQ(backupSet(docs), last) << what;
            wh::dropUnsavedFiles();
            wh::resetTablesToDefaults();
            testing::internal::CaptureStderr();
            wh::loadAllSaveFiles();
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << what;
            EXPECT_EQ(tablesNow(), last) << what;
            saves[t]();
            EXPECT_EQ(wh::unsavedFileCount(), 0u) << what;
            EXPECT_EQ(strayFiles(docs), std::vector<std::string>{}) << what;
        }
    }
}

// A table first saved after the set's moment (a kill between its write and
// the set's), beside a damaged one: the moment comes back whole, the newer
// file kept aside and said.
TEST_F(SaveFiles, ATableNewerThanTheSetIsKeptAsideWhenTheSetsMomentComesBack) {
    writeFile(docs / wh::kBackupSetFile, R"({"table_steps.json":{"vinesCut":true}})");
    writeFile(docs / wh::kStepsFile, R"({"vinesCut":tr)");
    writeFile(docs / wh::kMapFile, R"({"trail1":true})");
    testing::internal::CaptureStderr();
    wh::loadAllSaveFiles();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("table_map.json is newer than the backup set's save; kept as table_map.replaced-"),
              std::string::npos) << err;
    EXPECT_TRUE(wh::steps.isSet("vinesCut"));
    EXPECT_EQ(wh::mapScenes.data, wh::tableMapDefaults());
    EXPECT_FALSE(fs::exists(docs / wh::kMapFile));
    EXPECT_EQ(backupSet(docs), json::parse(R"({"table_steps.json":{"vinesCut":true}})"));
}

// Without a whole set (none yet, beside an older version's per-table
// backups, or a damaged one) no table can come back as it stood with the
// others: the game starts anew, keeping only the preferences, and says so.
TEST_F(SaveFiles, WithoutAWholeBackupSetTheGameStartsAnewWithItsPreferences) {
    enum class Set { None, OldBackups, Damaged };
    for (Set set : {Set::None, Set::OldBackups, Set::Damaged}) {
        fs::remove_all(docs);
        fs::create_directories(docs);
        ASSERT_EQ(engine::lockDocumentsFolder(), engine::FolderLock::Held);
        writeFile(docs / wh::kStepsFile, "{\"trail1VinesCut\":tru");
        writeFile(docs / wh::kItemsFile, R"(["flint"])");
        writeFile(docs / wh::kSettingsFile,
                  R"({"currentScene":"scene_trail_5","language":"french","soundVolume":0.1,"puzzleTrail8Discs":[1,1,1,1]})");
        if (set == Set::OldBackups) {
            writeFile(docs / "table_steps.backup.json", R"({"trail1VinesCut":true})");
            writeFile(docs / "table_items.backup.json", R"(["hatchet"])");
        }
        if (set == Set::Damaged) writeFile(docs / wh::kBackupSetFile, "{\"table_steps.json\":{");
        wh::dropUnsavedFiles();
        wh::resetTablesToDefaults();
        wh::items = {"crowbar"};
        testing::internal::CaptureStderr();
        wh::loadAllSaveFiles();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), set == Set::Damaged ? 2 : 1) << err;
        EXPECT_NE(err.find("table_steps.json is damaged"), std::string::npos) << err;
        EXPECT_NE(err.find("no whole backup set, so the game starts anew"), std::string::npos) << err;
        json settings = wh::tableSettingsDefaults();
        settings["language"] = "french";
        settings["soundVolume"] = 0.1;
        EXPECT_EQ(wh::settings.data, settings);
        EXPECT_EQ(wh::steps.data, wh::tableStepsDefaults());
        EXPECT_TRUE(wh::items.empty());
        EXPECT_EQ(readJson(docs / wh::kItemsFile), json::array());
        EXPECT_EQ(readJson(docs / wh::kSettingsFile), settings);
        EXPECT_FALSE(fs::exists(docs / wh::kMapFile));  // no file before, none now
        json expected = tablesNow();
        expected.erase(wh::kMapFile);
        expected.erase(wh::kSlideshowFile);
        EXPECT_EQ(backupSet(docs), expected);
        // The older version's backups are never read, and gone.
        EXPECT_FALSE(fs::exists(docs / "table_steps.backup.json"));
        EXPECT_FALSE(fs::exists(docs / "table_items.backup.json"));
        EXPECT_EQ(damagedCopies(docs, wh::kStepsFile).size(), 1u);
        EXPECT_EQ(damagedCopies(docs, wh::kBackupSetFile).size(), set == Set::Damaged ? 1u : 0u);
        engine::unlockDocumentsFolder();
    }

    // A second damaged file on the same second gets a name of its own.
    writeFile(docs / wh::kMapFile, "x");
    testing::internal::CaptureStderr();
    wh::loadMapFile();
    testing::internal::GetCapturedStderr();
    writeFile(docs / wh::kMapFile, "x");
    fs::remove(docs / wh::kBackupSetFile);
    testing::internal::CaptureStderr();
    wh::loadMapFile();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(damagedCopies(docs, wh::kMapFile).size(), 2u);
}

// The set follows the tables read: a save that stopped between the table's
// write and the set's, a table changed or removed by hand, a damaged set or
// one beyond its bounds is written anew (a damaged one kept aside first and
// said once); a set that matches is left alone.
TEST_F(SaveFiles, ASetThatIsNotTheTablesReadIsWrittenAnew) {
    struct Case {
        const char* what;
        std::function<void()> change;
        int lines;
    };
    const Case cases[] = {
        {"the steps written, the set not", [&] { writeFile(docs / wh::kStepsFile, R"({"vinesCut":true,"x":true})"); }, 0},
        {"a table removed", [&] { fs::remove(docs / wh::kSlideshowFile); }, 0},
        {"the set removed", [&] { fs::remove(docs / wh::kBackupSetFile); }, 0},
        {"the set cut", [&] { fs::resize_file(docs / wh::kBackupSetFile, 10); }, 1},
        {"the set holds another file", [&] { writeFile(docs / wh::kBackupSetFile, R"({"notes.json":{}})"); }, 1},
        {"the set holds a table of the wrong kind", [&] { writeFile(docs / wh::kBackupSetFile, R"({"table_items.json":{}})"); }, 1},
        {"the set nested 34 deep", [&] { writeFile(docs / wh::kBackupSetFile, "{\"table_steps.json\":{\"x\":" + deepArray(32) + "}}"); }, 1},
        {"the set over 5 MiB", [&] { writeFile(docs / wh::kBackupSetFile, "{\"a\":\"" + std::string(wh::kMaxBackupSetBytes, 'x') + "\"}"); }, 1},
        {"nothing", [] {}, 0},
    };
    for (const Case& c : cases) {
        fs::remove_all(docs);
        fs::create_directories(docs);
        wh::dropUnsavedFiles();
        saveAFewTables();
        c.change();
        const auto stamp = fs::exists(docs / wh::kBackupSetFile) ? fs::last_write_time(docs / wh::kBackupSetFile)
                                                                  : fs::file_time_type{};
        wh::dropUnsavedFiles();
        wh::resetTablesToDefaults();
        testing::internal::CaptureStderr();
        wh::loadAllSaveFiles();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.lines) << c.what << ": " << err;
        json expected = tablesNow();
        if (!fs::exists(docs / wh::kSlideshowFile)) expected.erase(wh::kSlideshowFile);
        EXPECT_EQ(backupSet(docs), expected) << c.what;
        EXPECT_EQ(damagedCopies(docs, wh::kBackupSetFile).size(), c.lines ? 1u : 0u) << c.what;
        if (std::string(c.what) == "nothing") {
            EXPECT_EQ(fs::last_write_time(docs / wh::kBackupSetFile), stamp);
        }
    }
}

// A save file may be a symbolic link to a file elsewhere: the set is a
// regular file of the folder holding the table, and the file the link points
// at is never written, nor when it is damaged.
TEST_F(SaveFiles, ASaveFileThatIsASymbolicLinkIsMirroredAndNeverWrittenThrough) {
    const fs::path outside = dir.path / "outside";
    for (const bool damaged : {false, true}) {
        fs::remove_all(docs);
        fs::remove_all(outside);
        fs::create_directories(docs);
        writeFile(outside / "steps.json", damaged ? R"({"vinesCut":tr)" : R"({"vinesCut":true})");
        fs::create_symlink(outside / "steps.json", docs / wh::kStepsFile);
        if (damaged) writeFile(docs / wh::kBackupSetFile, R"({"table_steps.json":{"vinesCut":true}})");
        const auto outsideBefore = folderContents(outside);
        wh::dropUnsavedFiles();
        wh::resetTablesToDefaults();
        testing::internal::CaptureStderr();
        wh::loadStepsFile();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(wh::steps.isSet("vinesCut")) << damaged;
        wh::steps.set("chest1LidOpen");
        ASSERT_TRUE(wh::saveSteps()) << damaged;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(docs / wh::kBackupSetFile))) << damaged;
        EXPECT_EQ(backupSet(docs)[wh::kStepsFile], wh::steps.data) << damaged;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(docs / wh::kStepsFile))) << damaged;
        EXPECT_TRUE(readJson(docs / wh::kStepsFile)["chest1LidOpen"]) << damaged;
        EXPECT_EQ(folderContents(outside), outsideBefore) << damaged;
        EXPECT_TRUE(strayFiles(docs).empty()) << damaged;
    }
}

// ---- Failed saves -------------------------------------------------------------

// A table whose save failed is written by the next save of any table once the
// fault has cleared, and by the next scene change or quit (the game tests).
TEST_F(SaveFiles, AFailedSaveIsWrittenByTheNextSaveOfAnyTable) {
    fs::create_directories(docs / wh::kStepsFile);  // a folder in the steps file's place
    testing::internal::CaptureStderr();
    wh::steps.set("vinesCut");
    EXPECT_FALSE(wh::saveSteps());
    wh::steps.set("chest1LidOpen");
    EXPECT_FALSE(wh::saveSteps());
    wh::mapScenes.setVisited("trail2");
    EXPECT_TRUE(wh::saveMap());  // saves of other tables go on; the steps still fail
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(wh::unsavedFileCount(), 1u);

    fs::remove(docs / wh::kStepsFile);
    wh::settings.set("soundVolume", 0.5);
    EXPECT_TRUE(wh::saveSettings());
    EXPECT_EQ(wh::unsavedFileCount(), 0u);
    EXPECT_EQ(readJson(docs / wh::kStepsFile), wh::steps.data);
    EXPECT_TRUE(strayFiles(docs).empty());

    // The latest table is written, whichever way: a failed save, then a
    // reset of the table, writes nothing of the old one.
    fs::remove(docs / wh::kMapFile);
    fs::create_directories(docs / wh::kMapFile);
    testing::internal::CaptureStderr();
    wh::mapScenes.setVisited("trail3");
    EXPECT_FALSE(wh::saveMap());
    testing::internal::GetCapturedStderr();
    fs::remove(docs / wh::kMapFile);
    EXPECT_TRUE(wh::deleteTable(wh::kMapFile));
    EXPECT_TRUE(wh::retryFailedSaves());
    EXPECT_FALSE(fs::exists(docs / wh::kMapFile));
}


TEST_F(SaveFiles, AFailedSaveIsReportedOnceAMinuteWhileSavesKeepFailing) {
    std::vector<wh::SaveFailure> told;
    wh::setSaveFailureListener([&](const wh::SaveFailure& f) { told.push_back(f); });
    engine::scheduler().reset(0);
    // A folder in the steps file's place.
    fs::create_directories(docs / wh::kStepsFile);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(wh::saveSteps());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("could not save " + (docs / wh::kStepsFile).string() + ": Is a directory"),
              std::string::npos)
        << err;
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].file, (docs / wh::kStepsFile).string());
    EXPECT_EQ(told[0].problem, wh::SaveProblem::Other);

    // Failing on, within the minute: tried every time, told no more.
    auto at = [](engine::TimeMs t) { engine::scheduler().reset(t); };
    testing::internal::CaptureStderr();
    for (engine::TimeMs t : {1000, 30000, 59999}) {
        at(t);
        EXPECT_FALSE(wh::saveSteps());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(told.size(), 1u);
    at(60000);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(wh::saveSteps());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(told.size(), 2u);

    // The next save after the cause is gone writes the table.
    fs::remove(docs / wh::kStepsFile);
    EXPECT_TRUE(wh::saveSteps());
    EXPECT_EQ(told.size(), 2u);
    engine::scheduler().reset(0);
}

TEST_F(SaveFiles, TheCauseOfAFailureIsSaidInAWord) {
    using P = wh::SaveProblem;
    const std::pair<int, P> cases[] = {
        {ENOSPC, P::DiskFull},     {EDQUOT, P::DiskFull},    {EFBIG, P::DiskFull},
        {EACCES, P::NotWritable},  {EPERM, P::NotWritable},  {EROFS, P::NotWritable},
        {ENOTDIR, P::NotWritable}, {ENOENT, P::NotWritable}, {EISDIR, P::Other},
        {EIO, P::Other},
    };
    for (auto [code, problem] : cases) {
        EXPECT_EQ(wh::saveProblemOf(std::error_code(code, std::generic_category())), problem) << code;
        EXPECT_EQ(wh::saveProblemOf(std::error_code(code, std::system_category())), problem) << code;
    }
    // The writer hands over the cause it met.
    std::error_code why;
    EXPECT_FALSE(engine::atomicWrite(docs / "missing" / "t.json", "{}", &why));
    EXPECT_EQ(wh::saveProblemOf(why), P::NotWritable);
}

// ---- The one-time patches of an old save ---------------------------------------

TEST_F(SaveFiles, PatchesOfAnOldSaveWriteTheSettingsOnce) {
    const std::string old = R"({"currentScene":"scene_trail_1","soundVolume":0.5})";
    writeFile(docs / wh::kSettingsFile, old);
    wh::loadSettingsFile();
    wh::patchfile::run();
    const json now = *wh::loadTable(wh::kSettingsFile);
    EXPECT_EQ(backupSet(docs)[wh::kSettingsFile], now);
    for (const char* key : {"shipTrailTotemPuzzle", "mountainDoorPuzzle", "language", "checkDeviceLanguage", "mapScale"})
        EXPECT_TRUE(now.contains(key)) << key;
}

// ---- Held saves -----------------------------------------------------------------

TEST_F(SaveFiles, HeldSavesAreWrittenOnceEachWithTheLatestTable) {
    const std::string old = R"({"soundVolume":0.5})";
    writeFile(docs / wh::kSettingsFile, old);
    wh::loadSettingsFile();
    const auto before = folderContents(docs);
    wh::holdSaves();
    wh::settings.set("soundVolume", 0.1);
    EXPECT_TRUE(wh::saveSettings());
    wh::settings.set("soundVolume", 0.2);
    EXPECT_TRUE(wh::saveSettings());
    wh::items = {"hatchet"};
    EXPECT_TRUE(wh::saveItems());
    wh::steps.set("vinesCut");
    EXPECT_TRUE(wh::saveSteps());
    EXPECT_EQ(folderContents(docs), before);
    EXPECT_EQ(wh::heldSaveCount(), 4u);  // three tables and the backup set

    // A load of a held file reads its latest table, written first.
    EXPECT_EQ(wh::loadTable(wh::kStepsFile).value_or(json())["vinesCut"], true);
    EXPECT_EQ(wh::heldSaveCount(), 3u);
    // A deleted table stays deleted; the older set, which holds it, goes at once.
    EXPECT_TRUE(wh::deleteTable(wh::kItemsFile));
    EXPECT_EQ(wh::heldSaveCount(), 2u);
    EXPECT_FALSE(fs::exists(docs / wh::kBackupSetFile));

    EXPECT_TRUE(wh::writeHeldSaves());
    EXPECT_EQ(wh::heldSaveCount(), 0u);
    EXPECT_EQ(readJson(docs / wh::kSettingsFile), json({{"soundVolume", 0.2}}));
    EXPECT_FALSE(fs::exists(docs / wh::kItemsFile));
    // The set, written last, is the moment the hold ended on.
    EXPECT_EQ(backupSet(docs), json({{wh::kSettingsFile, {{"soundVolume", 0.2}}}, {wh::kStepsFile, wh::steps.data}}));

    // Held, then saved anew after the hold: the newer table stays on disk.
    wh::holdSaves();
    wh::settings.set("soundVolume", 0.3);
    wh::saveSettings();
    wh::stopHoldingSaves();
    wh::settings.set("soundVolume", 0.4);
    EXPECT_TRUE(wh::saveSettings());
    EXPECT_TRUE(wh::writeHeldSaves());
    EXPECT_EQ(readJson(docs / wh::kSettingsFile)["soundVolume"], 0.4);
    EXPECT_EQ(backupSet(docs)[wh::kSettingsFile]["soundVolume"], 0.4);
}

TEST_F(SaveFiles, AHeldSaveThatCannotBeWrittenIsReportedWhenWritten) {
    std::vector<wh::SaveFailure> told;
    wh::setSaveFailureListener([&](const wh::SaveFailure& f) { told.push_back(f); });
    engine::scheduler().reset(0);
    fs::create_directories(docs / wh::kMapFile);  // a folder in the map file's place
    wh::holdSaves();
    wh::mapScenes.setVisited("trail1");
    EXPECT_TRUE(wh::saveMap());
    wh::steps.set("vinesCut");
    EXPECT_TRUE(wh::saveSteps());
    EXPECT_TRUE(told.empty());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(wh::writeHeldSaves());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not save " + (docs / wh::kMapFile).string()), std::string::npos) << err;
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].file, (docs / wh::kMapFile).string());
    // The other held file is written all the same.
    EXPECT_EQ(readJson(docs / wh::kStepsFile)["vinesCut"], true);
}

// ---- The documents folder's lock -----------------------------------------------

// Holds the lock file as another process would (a lock of its own open file).
struct OtherHolder {
    int fd = -1;
    explicit OtherHolder(const fs::path& docs) {
        fd = ::open((docs / engine::kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~OtherHolder() {
        if (fd >= 0) ::close(fd);
    }
};

TEST_F(SaveFiles, OnlyTheHolderOfTheLockRemovesLeftoverTemporaryFiles) {
    const fs::path leftover = docs / ".table_steps.json.tmp-99999-0";
    {
        OtherHolder other(docs);
        ASSERT_GE(other.fd, 0);
        EXPECT_EQ(engine::lockDocumentsFolder(), engine::FolderLock::InUse);
        EXPECT_FALSE(engine::documentsFolderLocked());
        writeFile(leftover, "{\"half");
        wh::loadAllSaveFiles();
        EXPECT_TRUE(fs::exists(leftover));  // maybe the other game's save under way
    }
    EXPECT_EQ(engine::lockDocumentsFolder(), engine::FolderLock::Held);
    EXPECT_EQ(engine::lockDocumentsFolder(), engine::FolderLock::Held);  // already held
    OtherHolder late(docs);
    EXPECT_LT(late.fd, 0);
    wh::loadAllSaveFiles();
    EXPECT_FALSE(fs::exists(leftover));
    engine::unlockDocumentsFolder();
    OtherHolder after(docs);
    EXPECT_GE(after.fd, 0);
}

// ---- The whole game ----------------------------------------------------------------

class SaveSafety : public testing_support::GameTest {};

TEST_F(SaveSafety, AFiftyThousandDeepSettingsFileStartsOnTheDefaults) {
    const std::string deep = deepObject(50000);
    writeFile(docs() / wh::kSettingsFile, deep);
    testing::internal::CaptureStderr();
    start();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(scene(), "scene_launch");
    EXPECT_EQ(wh::settings.getString("currentScene", "x"), "");
    const auto aside = damagedCopies(docs(), wh::kSettingsFile);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), deep);
    // The language step saved fresh settings in its place.
    EXPECT_EQ(saved(wh::kSettingsFile)["checkDeviceLanguage"], false);
    restart();
    EXPECT_EQ(damagedCopies(docs(), wh::kSettingsFile).size(), 1u);
}

// Before, the steps came back one save older (the last flag lost) and the
// start read the damaged file twice, saying so twice.
TEST_F(SaveSafety, OneByteCutFromTheStepsFileLosesNoFlagAndIsSaidOnce) {
    start();
    wh::steps.set("vinesCut");
    ASSERT_TRUE(wh::saveSteps());
    wh::steps.set("chest1LidOpen");
    ASSERT_TRUE(wh::saveSteps());
    const json before = wh::steps.data;
    wh::shutdownGame();
    started = false;
    fs::resize_file(docs() / wh::kStepsFile, fs::file_size(docs() / wh::kStepsFile) - 1);

    testing::internal::CaptureStderr();
    start();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("table_steps.json is damaged"), std::string::npos) << err;
    EXPECT_EQ(wh::steps.data, before);
    EXPECT_EQ(damagedCopies(docs(), wh::kStepsFile).size(), 1u);
    // And the start after that, with nothing saved meanwhile.
    restart();
    EXPECT_EQ(wh::steps.data, before);
    EXPECT_EQ(damagedCopies(docs(), wh::kStepsFile).size(), 1u);
}

TEST_F(SaveSafety, AFailedSaveShowsTheBannerOnAnyScreen) {
    start();
    ASSERT_EQ(scene(), "scene_launch");
    ASSERT_FALSE(wh::hud.isShown());
    // The documents folder is gone and a file stands in its place.
    fs::remove_all(docs());
    writeFile(docs(), "not a folder");
    testing::internal::CaptureStderr();
    wh::steps.set("vinesCut");
    EXPECT_FALSE(wh::saveSteps());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("table_steps.json"), std::string::npos) << err;
    wait(300);
    EXPECT_EQ(state()["banner"], "Your progress could not be saved: folder not writable");
    // Lifted above the menus, where the overlay is hidden.
    EXPECT_TRUE(wh::message.groupUserDisplayMessage->visibleInTree());
    EXPECT_GT(wh::message.groupUserDisplayMessage->alpha, 0.9);
    wait(7500);
    EXPECT_EQ(state()["banner"], "");
    EXPECT_EQ(wh::message.groupUserDisplayMessage->parent(), wh::hud.group.get());

    // Within the minute the next failures are quiet; after it, told again.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(wh::saveSteps());
    wait(100);
    EXPECT_EQ(state()["banner"], "");
    wait(60000);
    EXPECT_FALSE(wh::saveSteps());
    wait(300);
    const std::string later = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(later.begin(), later.end(), '\n'), 1) << later;
    EXPECT_EQ(state()["banner"], "Your progress could not be saved: folder not writable");
    fs::remove(docs());
    fs::create_directories(docs());
}

// A save that fails on a full disk, and the player moves on at once, by every
// kind of scene change: the notice stands its full time in the scene entered,
// above everything drawn there, and only then fades.
class FailedSaveNotice : public testing_support::SceneTest {};

TEST_F(FailedSaveNotice, StandsItsFullTimeInTheSceneEntered) {
    using wh::core;
    const std::string text = "Your progress could not be saved: disk full";
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* target;
    };
    const Case cases[] = {
        {"at once", [] { core.gotoSceneNow("scene_trail_2"); }, "scene_trail_2"},
        {"fade", [] { core.fadeToScene("scene_trail_2"); }, "scene_trail_2"},
        {"white fade", [] { core.fadeWhiteToScene("scene_trail_2"); }, "scene_trail_2"},
        {"zoom", [] { core.zoomFadeToScene("scene_trail_2", 512, 384, *engine::scenes().currentView(), 4); },
         "scene_trail_2"},
        {"slide", [] { core.slideLeftToScene("scene_trail_2"); }, "scene_trail_2"},
        {"cross fade", [] { core.crossFadeToScene("scene_trail_2"); }, "scene_trail_2"},
        {"the map", [this] { tapMap(); }, "scene_map"},
        {"the main menu", [] { core.fadeToScene("scene_main_menu"); }, "scene_main_menu"},
    };
    start();
    auto& banner = *wh::message.groupUserDisplayMessage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core.gotoSceneNow("scene_trail_1");
        wait(8000);  // any earlier notice is gone
        ASSERT_EQ(state()["banner"], "");
        wh::resetSaveFailureReports();
        const long long failed = now();
        {
            FullDisk full;
            testing::internal::CaptureStderr();
            wh::steps.set("vinesCut");
            EXPECT_FALSE(wh::saveSteps());
            wait(300);
            c.change();  // the disk is still full: the change's retry fails too
            wait(200);
            testing::internal::GetCapturedStderr();
        }
        wait(failed + 2500 - now());
        ASSERT_EQ(scene(), c.target);
        EXPECT_EQ(state()["banner"], text);
        EXPECT_TRUE(banner.visibleInTree());
        EXPECT_GT(banner.worldAlpha(), 0.99);
        // Drawn above every screen: the stage's top-most child.
        EXPECT_EQ(engine::stage().children.back().get(), &banner);
        wait(failed + 5900 - now());
        EXPECT_EQ(state()["banner"], text);
        EXPECT_GT(banner.worldAlpha(), 0.99);
        wait(failed + 7200 - now());
        EXPECT_EQ(state()["banner"], "");
        EXPECT_EQ(banner.worldAlpha(), 0);
        ASSERT_TRUE(wh::retryFailedSaves());
    }
    // A tap on it still takes it away at once, and a scene's own banner still
    // goes with its scene.
    wh::resetSaveFailureReports();
    {
        FullDisk full;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(wh::saveSteps());
        testing::internal::GetCapturedStderr();
    }
    wait(300);
    ASSERT_EQ(state()["banner"], text);
    tapCentreOf(*wh::message.userDisplayMessageBg);
    wait(300);
    EXPECT_EQ(state()["banner"], "");
    ASSERT_TRUE(wh::retryFailedSaves());
    core.gotoSceneNow("scene_trail_1");
    wh::message.show("a scene's own");
    wait(300);
    core.gotoSceneNow("scene_trail_2");
    wait(300);
    EXPECT_EQ(state()["banner"], "");
}

// Flags and a map mark saved while saves fail (a read-only folder, a full
// disk) reach the disk once the fault clears, whether a setting is saved next,
// only the scene changes, or the game quits at once: the next start has every
// one. No save, failed or not, leaves a temporary file.
TEST_F(SaveSafety, WhatFailedToSaveIsWrittenOnceTheFaultClears) {
    enum class Fault { ReadOnlyFolder, FullDisk };
    enum class Then { ASettingSaved, TheSceneChanged, TheQuit };
    struct Case {
        const char* what;
        Fault fault;
        Then then;
    };
    const Case cases[] = {
        {"read-only folder, then a setting saved", Fault::ReadOnlyFolder, Then::ASettingSaved},
        {"read-only folder, then only the scene changed", Fault::ReadOnlyFolder, Then::TheSceneChanged},
        {"read-only folder, then the quit", Fault::ReadOnlyFolder, Then::TheQuit},
        {"full disk, then a setting saved", Fault::FullDisk, Then::ASettingSaved},
        {"full disk, then only the scene changed", Fault::FullDisk, Then::TheSceneChanged},
        {"full disk, then the quit", Fault::FullDisk, Then::TheQuit},
    };
    const char* flags[] = {"vinesCut", "chest1LidOpen", "trail2FastTravelClosed", "itemHatchetTaken",
                           "chest1PuzzleCompleted"};
    for (const Case& c : cases) {
        freshFolder();
        start();
        wait(500);
        testing::internal::CaptureStderr();
        {
            std::optional<ReadOnlyFolder> readOnly;
            std::optional<FullDisk> full;
            if (c.fault == Fault::ReadOnlyFolder) readOnly.emplace(docs());
            else full.emplace();
            for (const char* flag : flags) {
                wh::steps.set(flag);
                EXPECT_FALSE(wh::saveSteps()) << c.what;
            }
            wh::mapScenes.setVisited("trail5");
            EXPECT_FALSE(wh::saveMap()) << c.what;
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("could not save " + (docs() / wh::kStepsFile).string()), std::string::npos) << c.what << err;
        wait(300);
        EXPECT_EQ(state()["banner"], c.fault == Fault::FullDisk ? "Your progress could not be saved: disk full"
                                                                 : "Your progress could not be saved: folder not writable")
            << c.what;
        EXPECT_EQ(strayFiles(docs()), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(wh::unsavedFileCount(), 3u) << c.what;  // two tables and the backup set

        if (c.then == Then::ASettingSaved) {
            wh::settings.set("soundVolume", 0.5);
            EXPECT_TRUE(wh::saveSettings()) << c.what;
        } else if (c.then == Then::TheSceneChanged) {
            wh::core.fadeToScene("scene_settings_how_to_play");  // a screen that saves nothing
            wait(1000);
            EXPECT_EQ(scene(), "scene_settings_how_to_play") << c.what;
        }
        if (c.then != Then::TheQuit) {
            EXPECT_EQ(wh::unsavedFileCount(), 0u) << c.what;
        }
        restart();
        for (const char* flag : flags) EXPECT_TRUE(wh::steps.isSet(flag)) << c.what << ": " << flag;
        EXPECT_TRUE(wh::mapScenes.isVisited("trail5")) << c.what;
        EXPECT_EQ(strayFiles(docs()), std::vector<std::string>{}) << c.what;
    }
}

// ---- The game binary --------------------------------------------------------------

struct GameRun {
    int exitCode = -1;
    std::string err;
};

// Runs the game binary; as the user "nobody" when `asNobody` (root may write
// into any folder, so a read-only folder needs another user); with `env`
// ("NAME=value") as its whole environment when given; in `cwd` when given.
GameRun runGame(const std::vector<std::string>& args, bool asNobody = false,
            const std::vector<std::string>& env = {}, const fs::path& cwd = {}) {
    int errPipe[2];
    if (::pipe(errPipe) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errPipe[1], 2);
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        if (asNobody && ::geteuid() == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(120);
        }
        if (!env.empty()) ::clearenv();
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(121);
        std::vector<char*> argv;
        std::string binary = WRACKHOLM_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    GameRun r;
    std::array<char, 512> buf{};
    ssize_t n;
    while ((n = ::read(errPipe[0], buf.data(), buf.size())) > 0) r.err.append(buf.data(), static_cast<size_t>(n));
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The game with no folder for its saves: one line on standard error names the
// folder it tried, the first screen shows the failed-save notice, the game
// plays on, and no file appears under TMPDIR or the current directory.
TEST(SaveSafetyRun, WithNoDocumentsFolderTheGameSaysSoOncePlaysOnAndWritesNothing) {
    const std::string tooLong(300, 'x');  // longer than any one name a file system allows
    struct Case {
        const char* what;
        std::string home;  // "" for unset; "@" stands for the test's folder
        std::string said;
    };
    const Case cases[] = {
        {"HOME and XDG_DATA_HOME unset", "", "HOME and XDG_DATA_HOME are unset"},
        {"a folder name too long", "@/" + tooLong, "@/" + tooLong + "/.local/share/Wrackholm/Wrackholm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path tmp = dir.path / "tmp", cwd = dir.path / "cwd", out = dir.path / "out";
        for (const fs::path& p : {tmp, cwd, out}) fs::create_directories(p);
        auto resolve = [&](std::string s) { return s.rfind("@", 0) == 0 ? dir.path.string() + s.substr(1) : s; };
        const fs::path first = out / "first.json", last = out / "last.json";
        // A tap on the splash, into the menu, and once its intro is over its
        // start button: the story begins.
        writeFile(dir.path / "script.txt", "wait 500\nstate " + first.string() + "\ntap 512 384\nwait 11500\n"
                                           "tap 512 410\nwait 2000\ntap 512 384\nwait 1000\nstate " + last.string() + "\n");
        std::vector<std::string> env = {"TMPDIR=" + tmp.string(), "PATH=/usr/bin:/bin"};
        if (!c.home.empty()) env.push_back("HOME=" + resolve(c.home));
        const GameRun r = runGame({"--headless", "--assets", (dir.path / "a").string(), "--locale", "en-US",
                                   "--script", (dir.path / "script.txt").string()},
                                  /*asNobody=*/false, env, cwd);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(resolve(c.said)), std::string::npos) << r.err;
        EXPECT_EQ(readJson(first)["banner"], "Your progress could not be saved: folder not writable");
        EXPECT_EQ(readJson(last)["scene"], "scene_story_intro");
        EXPECT_TRUE(fs::is_empty(tmp));
        EXPECT_TRUE(fs::is_empty(cwd));
    }
}

TEST(SaveSafetyRun, ASecondGameOnOneFolderExitsWithCodeThreeAndChangesNothing) {
    TempDir dir;
    const fs::path docs = dir.path / "docs";
    fs::create_directories(docs);
    writeFile(docs / wh::kSettingsFile, R"({"currentScene":"scene_trail_2","checkDeviceLanguage":false})");
    writeFile(docs / ".table_steps.json.tmp-4242-0", "{\"half");  // another game's save under way
    OtherHolder first(docs);
    ASSERT_GE(first.fd, 0);
    const auto before = folderContents(docs);
    const auto stamp = fs::last_write_time(docs);
    writeFile(dir.path / "script.txt", "wait 100\n");

    const GameRun r = runGame({"--headless", "--documents", docs.string(), "--assets", (dir.path / "a").string(),
                           "--script", (dir.path / "script.txt").string()});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("already running"), std::string::npos) << r.err;
    EXPECT_EQ(folderContents(docs), before);
    EXPECT_EQ(fs::last_write_time(docs), stamp);
}

TEST(SaveSafetyRun, AReadOnlyFolderSaysSoOnceAndShowsTheBanner) {
    TempDir dir;
    const fs::path docs = dir.path / "docs", out = dir.path / "out";
    fs::create_directories(docs);
    fs::create_directories(out);
    // Readable by all, writable by nobody but its owner (and never by the
    // user the game runs as when the test runs as root).
    fs::permissions(docs, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir.path, fs::perms::all);
    fs::permissions(out, fs::perms::all);
    writeFile(dir.path / "script.txt", "wait 500\nstate " + (out / "s.json").string() + "\n");
    fs::permissions(dir.path / "script.txt", fs::perms::all);

    const GameRun r = runGame({"--headless", "--documents", docs.string(), "--assets", (dir.path / "a").string(),
                           "--locale", "en-US", "--script", (dir.path / "script.txt").string()},
                          /*asNobody=*/true);
    fs::permissions(docs, fs::perms::owner_all);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("could not save " + docs.string() + "/table_items.json"), std::string::npos) << r.err;
    const json s = testing_support::readJson(out / "s.json");
    EXPECT_EQ(s["scene"], "scene_launch");
    EXPECT_EQ(s["banner"], "Your progress could not be saved: folder not writable");
    EXPECT_TRUE(fs::is_empty(docs));
}

}  // namespace
