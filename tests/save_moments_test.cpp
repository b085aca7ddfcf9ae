// A save file damaged from outside at the moments a player's item use has
// just been saved: the jungle's first walkthrough rows played through, and
// after each item use every table damaged in turn, each way, before a new
// start. The game must start whole, as it was at that save (the used item's
// step done, never the item gone with its step undone), and the play-through
// then goes on from the damaged start to the end of its rows.
#include "playthrough_rows.h"

#include "engine/files.h"
#include "library/state.h"

#include <utility>

namespace {

namespace fs = std::filesystem;
using playthrough::Playthrough;
using testing_support::readFile;

const char* const kTables[] = {wh::kStepsFile, wh::kItemsFile, wh::kSlideshowFile, wh::kMapFile, wh::kSettingsFile};

enum class Damage { LastByteCut, Garbage, AFolder, Emptied };
const Damage kDamages[] = {Damage::LastByteCut, Damage::Garbage, Damage::AFolder, Damage::Emptied};

const char* nameOf(Damage d) {
    switch (d) {
        case Damage::LastByteCut: return "the last byte cut";
        case Damage::Garbage: return "garbage";
        case Damage::AFolder: return "a folder in its place";
        case Damage::Emptied: return "emptied";
    }
    return "";
}

void damage(const fs::path& file, Damage d) {
    switch (d) {
        case Damage::LastByteCut: fs::resize_file(file, fs::file_size(file) - 1); break;
        case Damage::Garbage: testing_support::writeFile(file, "\x7f garbage {"); break;
        case Damage::AFolder:
            fs::remove(file);
            fs::create_directories(file);
            break;
        case Damage::Emptied: fs::resize_file(file, 0); break;
    }
}

// Every regular file of the folder with what it holds (the lock file aside).
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename() != engine::kLockFileName)
            out[e.path().filename().string()] = readFile(e.path());
    return out;
}

class SaveMoments : public Playthrough {
public:
    // What a start made of the save: the five tables as the game holds them.
    static nlohmann::json tables() {
        return {{"steps", wh::steps.data}, {"items", wh::items}, {"slideshow", wh::slideshow},
                {"map", wh::mapScenes.data}, {"settings", wh::settings.data}};
    }

    // A moment between two moves where a quit and Continue lead back to the
    // same place and state: a location scene, the one saved, with no dialog
    // open and every save on disk.
    bool atRest() {
        const wh::SceneInfo* info = wh::findSceneInfo(scene());
        return info && info->kind == wh::SceneKind::Location && state()["hudShown"].get<bool>() &&
               state()["hint"] == "" && wh::settings.getString("currentScene") == scene() &&
               unsavedFiles() == 0;
    }
    static size_t unsavedFiles() { return wh::unsavedFileCount(); }

    // The quit, then every table damaged in turn each way, each followed by a
    // start that must make the same game as the undamaged save; the last
    // damaged start is Continued into and played on.
    void damageEachTableAndRestart(const std::string& item, int& cases) {
        const std::string place = scene();
        const bool satchel = satchelOpen();
        wh::shutdownGame();
        started = false;
        const auto moment = filesIn(docs());
        auto putBack = [&] {
            fs::remove_all(docs());
            fs::create_directories(docs());
            for (auto& [name, bytes] : moment) testing_support::writeFile(docs() / name, bytes);
        };
        start();
        const nlohmann::json whole = tables();
        const nlohmann::json wholeSteps = wh::steps.data;
        wh::shutdownGame();
        started = false;
        size_t n = 0;
        for (const char* table : kTables) {
            for (Damage d : kDamages) {
                ++n;
                if (!moment.count(table)) continue;  // no file of that table yet
                const bool last = n == std::size(kTables) * std::size(kDamages);
                SCOPED_TRACE(std::string("after the ") + item + " was used in " + place + ": " + table + ", " + nameOf(d));
                putBack();
                damage(docs() / table, d);
                ++cases;
                testing::internal::CaptureStderr();
                if (last) {
                    quitAndContinue([] {});
                } else {
                    start();
                }
                const std::string err = testing::internal::GetCapturedStderr();
                EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
                // Never neither: the item's step as saved, or the item back.
                EXPECT_TRUE(wh::steps.data == wholeSteps || wh::contains(wh::items, item));
                EXPECT_EQ(nlohmann::json::diff(whole, tables()), nlohmann::json::array());  // no change
                if (!last) {
                    wh::shutdownGame();
                    started = false;
                }
            }
        }
        // Played on from the last damaged start, the satchel opened again
        // where it was open.
        ASSERT_TRUE(waitUntil([&] { return scene() == place; }, 3000)) << scene();
        wait(1000);
        if (satchel) tapSatchel();
    }
};

// The hatchet on trail 1's vines, the brass key in chest 2, the crowbar, the
// log and the flint, the amulet, the bomb and its fuse: after each, every
// table damaged every way, and rows 1 to 26 played to their end.
TEST_F(SaveMoments, EachTableDamagedAfterEachItemUseOfTheJungleStartsTheGameWhole) {
    newGame();
    if (HasFatalFailure()) return;
    std::string used;  // the item of the last use not yet followed by a restart
    std::vector<std::string> moments;
    int cases = 0;
    beforeMove = [&](const std::vector<std::string>& lines) {
        if (!used.empty() && atRest()) {
            moments.push_back(used + " in " + scene());
            const std::string item = std::exchange(used, "");  // the restart's own moves come next
            damageEachTableAndRestart(item, cases);
        }
        if (!lines.empty() && lines[0].rfind("select ", 0) == 0) used = lines[0].substr(7);
    };
    playthrough::playRows1To26(*this);
    if (HasFatalFailure()) return;
    beforeMove({});  // the last use, at the rows' end
    beforeMove = nullptr;
    if (HasFatalFailure()) return;
    expectStretchEnd();
    EXPECT_EQ(moments, (std::vector<std::string>{"hatchet in scene_trail_1", "brass_key in scene_trail_2",
                                                 "crowbar in scene_cave_1", "log in scene_cave_1", "flint in scene_cave_1",
                                                 "amulet in scene_cave_2", "bomb in scene_trail_7", "flint in scene_trail_7"}));
    EXPECT_GE(cases, 150);
}

}  // namespace
