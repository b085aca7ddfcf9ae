// Start-up: the files a first launch writes (in a window, once the first
// frame is shown), the device language, unusable save files, the inventory
// fix-ups, the screen shape, the overlay's anchors, development mode and the
// resize listener.
#include "game_fixture.h"

#include "config.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/system.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/state.h"
#include "tables/table_settings.h"

#include <chrono>
#include <csignal>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::GameTest;
using testing_support::readFile;
using testing_support::readJson;
using testing_support::writeFile;
using nlohmann::json;
namespace fs = std::filesystem;
using wh::centerX;
using wh::centerY;
using wh::screenBottom;
using wh::screenLeft;
using wh::screenRight;

// Tests here put save files in place or change `options` first and call start() or restart()
// afterwards, since they are about what the launch itself reads. Those that loop over cases give
// each one a documents folder of its own, so that no case sees the files of the one before.
class StartUp : public GameTest {
protected:
    // Writes into the fixture's own folder, so it suits tests that keep that folder. Tests that
    // point options.documents at a fresh one call writeFile directly.
    void save(const std::string& file, const json& content) { writeFile(docs() / file, content.dump()); }
    void saveRaw(const std::string& file, const std::string& content) { writeFile(docs() / file, content); }

    // Every entry of the documents folder, hidden files and folders included.
    std::set<std::string> documentsEntries() const {
        // Paths are kept relative to the folder so that they can be compared with plain names. An
        // unexpected subfolder or leftover file makes the set differ from the expected one.
        std::set<std::string> names;
        for (auto& e : fs::recursive_directory_iterator(docs())) names.insert(fs::relative(e.path(), docs()).string());
        return names;
    }

    // A few seconds of play touching the overlay and the middle of the screen.
    void playABit() {
        // The taps are worked out from the current screen edges, so they land on the overlay's
        // buttons whatever the screen's shape. Where they lead is left open; the check at the end
        // asks only that some scene is still shown.
        wait(500);
        tap(screenLeft + 50, screenBottom - 55);  // satchel
        wait(300);
        tap(centerX, centerY + 60);
        wait(500);
        tap(screenRight - 45, screenBottom - 50);  // map button
        wait(1000);
        tap(centerX, centerY);
        wait(1000);
        json s = state();
        EXPECT_TRUE(s.contains("scene"));
        EXPECT_FALSE(s["scene"].get<std::string>().empty());
    }
};

// Compares the folder's whole contents, so an extra file fails the test just as a missing one
// does. The second half launches again on the files that the first launch left.
TEST_F(StartUp, FirstLaunchWritesOnlyTheInventoryAndTheLanguageChoice) {
    start();
    EXPECT_EQ(scene(), "scene_launch");
    // The inventory is saved by the pseudo-items' removal though neither was
    // held, in one write for the two removals (nothing was there to back up);
    // the lock file keeps a second game out.
    const std::set<std::string> written = {"table_items.json", "table_settings.json", "table_backup.json",
                                           "wrackholm.lock"};
    EXPECT_EQ(documentsEntries(), written);
    EXPECT_EQ(saved("table_items.json"), json::array());
    json s = saved("table_settings.json");
    // Stops here if the file holds something else, because looking up a key in an array, for one,
    // would throw.
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["checkDeviceLanguage"], false);
    EXPECT_EQ(s["language"], "english");
    // Apart from the language check, the file holds the defaults.
    json expected = wh::tableSettingsDefaults();
    expected["checkDeviceLanguage"] = false;
    EXPECT_EQ(s, expected);
    // The launch scene is on show, yet it is not recorded as the scene to come back to.
    EXPECT_EQ(wh::settings.getString("currentScene"), "");
    EXPECT_FALSE(state()["hudShown"].get<bool>());

    // The backup set holds both.
    EXPECT_EQ(saved("table_backup.json"), json({{"table_items.json", json::array()}, {"table_settings.json", s}}));

    // A second launch on the same folder writes the inventory again and
    // leaves the settings alone.
    std::string settingsBytes = readFile(docs() / "table_settings.json");
    restart();
    EXPECT_EQ(documentsEntries(), written);
    EXPECT_EQ(saved("table_items.json"), json::array());
    EXPECT_EQ(readFile(docs() / "table_settings.json"), settingsBytes);
    EXPECT_EQ(saved("table_backup.json"), json({{"table_items.json", json::array()}, {"table_settings.json", s}}));
}

// Each row launches twice on one folder. The first launch picks the language from the device, and
// the second, on a device set to another language, has to leave that choice alone.
TEST_F(StartUp, DeviceLanguageIsTakenOnTheFirstLaunchOnly) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The rows vary case and separator ("pt-BR", "pt_br"), a region that matters (Brazil or
    // Portugal), one that does not (French in Canada), and the script that tells the two Chinese
    // forms apart. An unknown locale falls back to English.
    const Case cases[] = {
        {"pt-BR", "brazil"},  {"pt_br", "brazil"},   {"pt-PT", "portugal"},           {"FR-CA", "french"},
        {"fr_CA", "french"},  {"de-DE", "german"},   {"zh-Hant", "chineseTraditional"}, {"zh-Hans", "chineseSimplified"},
        {"ja", "japanese"},   {"xx-YY", "english"},  {"en-GB", "english"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // A new folder makes each row a first launch. The fixture's own folder would already hold
        // the language choice after the first row.
        testing_support::TempDir fresh;
        options.documents = fresh.path;
        options.locale = c.locale;
        restart();
        json s = readJson(fresh.path / "table_settings.json");
        EXPECT_EQ(s["language"], c.language);
        EXPECT_EQ(s["checkDeviceLanguage"], false);

        // The next launch, on a device in another language, keeps the choice.
        options.locale = std::string(c.language) == "italian" ? "de-DE" : "it-IT";
        restart();
        // The choice is checked in the file and in memory, as either could change without the
        // other.
        EXPECT_EQ(readJson(fresh.path / "table_settings.json")["language"], c.language);
        EXPECT_EQ(wh::settings.getString("language"), c.language);
        // The game is ended while its folder `fresh` is still in scope, and the fixture's flag is
        // cleared to match.
        wh::shutdownGame();
        started = false;
    }
}

// Two things meet at launch: a saved id in an old form is rewritten, and a device language, if it
// is still to be taken and names a supported one, replaces it.
TEST_F(StartUp, OldLanguageIdsAreRewrittenAndSaved) {
    struct Case {
        const char* savedLanguage;
        bool checkDevice;
        const char* locale;
        const char* expected;
    };
    // With "portuguese" saved and the check still open, "en-us" leaves the rewritten "brazil" in
    // place while "de-DE" replaces it with "german". In the last row the check is already done, so
    // the Brazilian device is ignored and the current id stays as it is.
    const Case cases[] = {
        {"itailian", false, "en-us", "italian"},
        {"portuguese", false, "en-us", "brazil"},
        {"portuguese", true, "en-us", "brazil"},   // the device names no language
        {"itailian", true, "xx", "italian"},
        {"portuguese", true, "de-DE", "german"},   // the device wins on the first run
        {"german", false, "pt-BR", "german"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.savedLanguage) + " " + c.locale);
        testing_support::TempDir fresh;
        options.documents = fresh.path;
        options.locale = c.locale;
        writeFile(fresh.path / "table_settings.json",
                  json{{"language", c.savedLanguage}, {"checkDeviceLanguage", c.checkDevice}}.dump());
        restart();
        EXPECT_EQ(wh::settings.getString("language"), c.expected);
        json s = readJson(fresh.path / "table_settings.json");
        EXPECT_EQ(s["language"], c.expected);
        // Holds for the rows that began with true as well: the device is asked once, even when it
        // named no language.
        EXPECT_EQ(s["checkDeviceLanguage"], false);
        wh::shutdownGame();
        started = false;
    }
}

// Covers text that does not parse, empty files, and valid JSON of the wrong kind, such as an array
// where an object belongs. Each row spoils one file; the others are absent.
TEST_F(StartUp, UnusableSaveFilesStartOnTheDefaults) {
    struct Case {
        const char* name;
        const char* file;
        // A std::string and not a char pointer, because the binary row holds a zero byte. Built
        // with its length of 5 it keeps all its bytes, where a C string would end after the first
        // two.
        std::string content;
    };
    const Case cases[] = {
        {"settings garbage", "table_settings.json", "{\"currentScene\": \"scene_trail_2\", oops"},
        {"settings empty", "table_settings.json", ""},
        {"settings binary", "table_settings.json", std::string("\xff\xfe\x00\x01\x7f", 5)},
        {"settings array", "table_settings.json", "[\"scene_trail_2\", 1, 2]"},
        {"settings number", "table_settings.json", "42"},
        {"settings null", "table_settings.json", "null"},
        {"steps array", "table_steps.json", "[true, false]"},
        {"steps string", "table_steps.json", "\"vinesCut\""},
        {"items object", "table_items.json", "{\"hatchet\": true}"},
        {"items string", "table_items.json", "\"hatchet\""},
        {"items garbage", "table_items.json", "[\"hatchet\", "},
        {"slideshow object", "table_slideshow.json", "{\"a\": 1}"},
        {"slideshow empty", "table_slideshow.json", ""},
        {"map array", "table_map.json", "[\"trail1\"]"},
        {"map garbage", "table_map.json", "}{"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir fresh;
        options.documents = fresh.path;
        options.dev = true;  // a readable saved scene would be entered
        writeFile(fresh.path / c.file, c.content);
        restart();
        EXPECT_EQ(scene(), "scene_launch");
        EXPECT_EQ(wh::settings.getString("currentScene"), "");
        // Several rows hold a real item name in a spoiled or wrongly shaped file. The file is
        // dropped as a whole, and no name is picked out of it.
        EXPECT_TRUE(wh::items.empty());
        EXPECT_TRUE(wh::slideshow.empty());
        EXPECT_TRUE(wh::steps.data.is_object());
        EXPECT_TRUE(wh::mapScenes.data.is_object());
        // One row lists "trail1" in an array. The name being present somewhere in the file must
        // not count as a visit.
        EXPECT_FALSE(wh::mapScenes.isVisited("trail1"));
        EXPECT_EQ(wh::settings.getNumber("mapScale"), 0.6);
        // The settings written at start-up are a whole, readable table.
        json s = readJson(fresh.path / "table_settings.json");
        EXPECT_TRUE(s.is_object());
        EXPECT_EQ(s["checkDeviceLanguage"], false);
        // Playing on shows that the defaults carry the game past its start, through the satchel
        // and the map button.
        playABit();
        wh::shutdownGame();
        started = false;
    }
}

// The files here are sound tables with unusable values inside. Unlike a file of the wrong kind,
// such a table is kept, and single values fall back or are dropped.
TEST_F(StartUp, ValuesOfTheWrongTypeReadAsDefaultsAndTheGameRunsOn) {
    // Mixes wrong types with lists of the wrong length: "mountainDoorPuzzle" holds a proper
    // boolean, but one where sixteen are asked for.
    json bad = {
        {"currentScene", 7},
        {"currentSceneMusicType", json::array()},
        {"language", 5},
        {"checkDeviceLanguage", "no"},
        {"musicVolume", "loud"},
        {"soundVolume", json::object()},
        {"mapScale", "big"},
        {"cameraSlideNumber", json::array({1})},
        {"puzzleChest1Tiles", json::array({json::array({1, 2})})},
        {"mountainDoorPuzzle", json::array({true})},
        {"shipTrailTotemPuzzle", "x"},
        {"puzzleTrapFloorHandles", json::array({1, "2", 3, 4})},
    };
    save("table_settings.json", bad);
    save("table_steps.json", json{{"itemCrowbarTaken", "yes"}, {"vinesCut", 1}});
    // Five entries come down to one: the number, the null and the object are dropped, and of the
    // two hatchets one stays.
    save("table_items.json", json::array({1, nullptr, "hatchet", json::object(), "hatchet"}));
    save("table_slideshow.json", json::array({3, "cave_1_carvings"}));
    save("table_map.json", json{{"trail1", "yes"}});
    options.dev = true;
    start();
    EXPECT_EQ(scene(), "scene_launch");
    EXPECT_EQ(wh::items, (std::vector<std::string>{"hatchet"}));
    EXPECT_EQ(wh::slideshow, (std::vector<std::string>{"cave_1_carvings"}));
    // The string "yes" is not taken for true, here or in the map's table below.
    EXPECT_FALSE(wh::steps.isSet("itemCrowbarTaken"));
    EXPECT_FALSE(wh::mapScenes.isVisited("trail1"));
    EXPECT_EQ(wh::settings.getString("currentScene"), "");
    EXPECT_EQ(wh::settings.getString("language"), "english");
    EXPECT_EQ(wh::settings.getNumber("musicVolume"), wh::tableSettingsDefaults()["musicVolume"].get<double>());
    // The caller asks for 16 points and gets 16, though the saved list has a single entry, so code
    // that indexes the result stays in range.
    EXPECT_EQ(wh::settings.getPoints("puzzleChest1Tiles", 16).size(), 16u);
    // The lone saved true does not survive: a list of the wrong length gives way to sixteen false
    // values and is not padded.
    EXPECT_EQ(wh::settings.getBools("mountainDoorPuzzle", 16), std::vector<bool>(16, false));
    playABit();
    // Into a game scene and on: every save is a readable table again.
    wh::core.fadeToScene("scene_trail_2");
    wait(1200);
    EXPECT_EQ(scene(), "scene_trail_2");
    EXPECT_EQ(saved("table_settings.json")["currentScene"], "scene_trail_2");
    playABit();
}

// Two fix-ups run at launch: "camera" and "hints" leave the inventory in any case, while a tool
// whose step says it was taken comes back only if a scene is saved.
TEST_F(StartUp, ToolsArePutBackOnlyIntoAGameInProgress) {
    struct Case {
        const char* name;
        const char* currentScene;
        json steps;
        json items;
        json expected;
    };
    // A braced list made up of name and value pairs becomes a JSON object, another list an array,
    // so the steps are objects and the items arrays. In the second row "hints" goes, leaving
    // "rope", and then "crowbar" and "flint" are added at the end in that order. Tools already
    // held keep their places.
    const Case cases[] = {
        {"crowbar back", "scene_trail_2", {{"itemCrowbarTaken", true}}, {"hatchet", "camera"}, {"hatchet", "crowbar"}},
        {"both back, in order", "scene_trail_2", {{"itemCrowbarTaken", true}, {"itemFlintTaken", true}},
         {"hints", "rope"}, {"rope", "crowbar", "flint"}},
        {"already held", "scene_trail_2", {{"itemCrowbarTaken", true}, {"itemFlintTaken", true}},
         {"flint", "crowbar"}, {"flint", "crowbar"}},
        {"flags false", "scene_trail_2", {{"itemCrowbarTaken", false}}, {"hatchet"}, {"hatchet"}},
        {"no game in progress", "", {{"itemCrowbarTaken", true}, {"itemFlintTaken", true}},
         {"hatchet", "camera", "hints"}, {"hatchet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir fresh;
        options.documents = fresh.path;
        // The language check is marked as done, so that the device's language plays no part in
        // these launches.
        writeFile(fresh.path / "table_settings.json",
                  json{{"currentScene", c.currentScene}, {"checkDeviceLanguage", false}}.dump());
        writeFile(fresh.path / "table_steps.json", c.steps.dump());
        writeFile(fresh.path / "table_items.json", c.items.dump());
        restart();
        // The same list, in the same order, has to show in memory, in the file and in the
        // satchel's pictures.
        EXPECT_EQ(json(wh::items), c.expected);
        EXPECT_EQ(readJson(fresh.path / "table_items.json"), c.expected);
        EXPECT_EQ(state()["thumbnails"], c.expected);
        wh::shutdownGame();
        started = false;
    }
}

TEST_F(StartUp, WideScreensAreThoseOfAVisibleHeightOf570OrLess) {
    struct Case {
        int w, h;
        bool wide;
    };
    // The height that counts is the one after scaling to a width of 1024: 2048 by 1140 gives 570
    // and is wide, 2048 by 1142 gives 571 and is not.
    const Case cases[] = {
        {1024, 570, true},  {1024, 571, false}, {2048, 1140, true}, {2048, 1142, false},
        {1024, 512, true},  {1024, 576, false}, {1024, 768, false}, {768, 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        options.windowWidth = c.w;
        options.windowHeight = c.h;
        restart();
        EXPECT_EQ(state()["isWide"], c.wide);
        // It is not recomputed on resize.
        engine::resizeWindow(1024, c.wide ? 768 : 500);
        EXPECT_EQ(wh::device.isWide, c.wide);
    }
}

// Scale and offset follow different rules. The scale is chosen at launch and kept, while the
// offset is worked out again from the new height on a resize.
TEST_F(StartUp, MenuButtonPlaceAndScale) {
    struct Case {
        const char* name;
        bool desktop;
        int w, h;            // at launch
        double scale;        // chosen at launch
        int rw, rh;          // a resize
        double offsetAfter;  // from the left and top edges after it
    };
    // On mobile the limit is a visible height of 720: at 720 the scale is 0.5, at 719 it is 0.8.
    // The third row shows the two rules parting, as the button keeps its 0.5 but moves to 45 from
    // the edges. On desktop the height changes neither.
    const Case cases[] = {
        {"desktop, 4:3, then wide", true, 1024, 768, 0.5, 1024, 500, 40},
        {"desktop, wide, then 4:3", true, 1024, 500, 0.5, 1024, 768, 40},
        {"mobile, 4:3, then wide", false, 1024, 768, 0.5, 1024, 600, 45},
        {"mobile, wide, then 4:3", false, 1024, 600, 0.8, 1024, 768, 40},
        {"mobile, 720 high", false, 1024, 720, 0.5, 1024, 719, 45},
        {"mobile, 719 high", false, 1024, 719, 0.8, 1024, 720, 40},
        {"mobile, narrow", false, 768, 1024, 0.5, 2048, 1000, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.desktop = c.desktop;
        options.windowWidth = c.w;
        options.windowHeight = c.h;
        restart();
        // The reference is taken anew after each restart and read again after the resize, so the
        // resize has to move this very button and may not put another in its place.
        auto& b = *wh::hud.btnSettings;
        // At launch offset and scale still go together, 40 with 0.5 and 45 with 0.8, so one can be
        // told from the other. After the resize this no longer holds, hence the separate column.
        double offset = c.scale == 0.5 ? 40 : 45;
        EXPECT_DOUBLE_EQ(b.xScale, c.scale);
        EXPECT_DOUBLE_EQ(b.yScale, c.scale);
        EXPECT_DOUBLE_EQ(b.x, wh::screenLeft + offset);
        EXPECT_DOUBLE_EQ(b.y, wh::screenTop + offset);

        engine::resizeWindow(c.rw, c.rh);
        // The state is read after the resize, so the edges in it are the new ones.
        json s = state();
        EXPECT_DOUBLE_EQ(b.xScale, c.scale);
        EXPECT_DOUBLE_EQ(b.x, s["screenLeft"].get<double>() + c.offsetAfter);
        EXPECT_DOUBLE_EQ(b.y, s["screenTop"].get<double>() + c.offsetAfter);
        // The other anchors of the overlay follow the new edges too.
        EXPECT_DOUBLE_EQ(wh::hud.groupHUDBtnMap->x, wh::screenRight - 45);
        EXPECT_DOUBLE_EQ(wh::hud.groupHUDBtnMap->y, wh::screenBottom - 50);
        EXPECT_DOUBLE_EQ(wh::hud.groupHUDBtnSatchel->x, wh::screenLeft + 50);
        EXPECT_DOUBLE_EQ(wh::hud.groupHUDBtnSatchel->y, wh::screenBottom - 55);
        EXPECT_DOUBLE_EQ(wh::hud.groupItemsHolder->y, wh::screenBottom);
        EXPECT_DOUBLE_EQ(wh::message.userDisplayMessageBg->x, wh::centerX);
        EXPECT_DOUBLE_EQ(wh::message.userDisplayMessageBg->y, wh::screenTop + 40);
        EXPECT_DOUBLE_EQ(wh::message.userDisplayMessageText->y, wh::screenTop + 41);
    }
    options.desktop = false;
}

TEST_F(StartUp, DevelopmentModeEntersTheSavedSceneSilently) {
    struct Case {
        bool dev;
        const char* savedScene;
        const char* first;
    };
    // A saved scene is entered only in development mode and only if its whole name is known:
    // "../scene_trail_3" ends in a real name and still leads to the launch scene.
    const Case cases[] = {
        {true, "scene_trail_3", "scene_trail_3"},
        {true, "", "scene_launch"},
        {true, "scene_nowhere", "scene_launch"},
        {true, "../scene_trail_3", "scene_launch"},
        {false, "scene_trail_3", "scene_launch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.savedScene) + (c.dev ? " dev" : ""));
        testing_support::TempDir fresh;
        options.documents = fresh.path;
        options.dev = c.dev;
        writeFile(fresh.path / "table_settings.json",
                  json{{"currentScene", c.savedScene}, {"currentSceneMusicType", "island"},
                       {"checkDeviceLanguage", false}}.dump());
        restart();
        EXPECT_EQ(scene(), c.first);
        // The launch scene needs no further check; what follows concerns a saved scene entered
        // directly.
        if (std::string(c.first) == "scene_launch") continue;
        // Leaves time for a late scene change or delayed music, either of which would break the
        // checks below.
        wait(3000);
        EXPECT_EQ(scene(), c.first);
        // No channel is in use although the saved music type is "island": the scene is entered
        // without starting its soundtrack.
        EXPECT_EQ(state()["channels"], json::array());
        EXPECT_TRUE(wh::hud.isShown());
    }
    options.dev = false;
}

TEST_F(StartUp, KeysAndResumeListenersLastTheWholeRun) {
    start();
    wh::core.fadeToScene("scene_trail_2");
    // The moment is chosen on purpose, as a key handler tied to one scene could be missing while
    // two scenes change over.
    wait(200);  // in the middle of the fade
    // Escape is the game's at every moment, and never quits.
    EXPECT_TRUE(engine::injectKey("escape", true));
    EXPECT_TRUE(engine::injectKey("escape", false));
    EXPECT_FALSE(engine::quitRequested());
    engine::injectSystemEvent("applicationResume");
    // The back key's release is swallowed on Google builds only.
    EXPECT_TRUE(engine::injectKey("back", false));
    EXPECT_FALSE(engine::injectKey("back", true));
    EXPECT_FALSE(engine::quitRequested());
    options.store = 1;
    restart();
    EXPECT_FALSE(engine::injectKey("back", false));
    options.store.reset();
}

// The satchel bar rests on the lower screen edge when closed and 110 above it when open. A resize
// moves that edge, so the bar has to follow at rest in either position and also in the middle of a
// slide.
TEST_F(StartUp, ResizeKeepsTheSatchelBarAtItsEdge) {
    start();
    wh::core.gotoSceneNow("scene_trail_1");
    wait(500);
    wh::inventory.showItemsHolder();
    wait(300);
    engine::resizeWindow(1024, 600);
    // The content is centred on a height of 768, so a window 600 high shows 300 on either side of
    // 384 and ends at 684. The open bar then stands at 574.
    EXPECT_DOUBLE_EQ(wh::screenBottom, 684);
    EXPECT_DOUBLE_EQ(wh::hud.groupItemsHolder->y, wh::screenBottom - 110);
    // Checked a second time after a pause, because a slide still running towards the old edge
    // would pull the bar away again.
    wait(500);
    EXPECT_DOUBLE_EQ(wh::hud.groupItemsHolder->y, wh::screenBottom - 110);

    wh::inventory.hideItemsHolder();
    wait(300);
    engine::resizeWindow(1024, 768);
    EXPECT_DOUBLE_EQ(wh::hud.groupItemsHolder->y, 768);

    // A resize while the bar slides: it ends at the new edge, not the old one.
    wh::inventory.showItemsHolder();
    // Short enough to catch the bar still moving; the waits of 300 above let it finish.
    wait(100);
    engine::resizeWindow(1024, 500);
    wait(400);
    // At a height of 500 the lower edge is 384 + 250 = 634, so the opening bar must come to rest
    // at 524.
    EXPECT_DOUBLE_EQ(wh::hud.groupItemsHolder->y, wh::screenBottom - 110);
    wh::inventory.hideItemsHolder();
    wait(100);
    engine::resizeWindow(1024, 768);
    wait(1000);
    // The closing slide began with the edge at 634 and was overtaken by the resize. Ending at 634
    // would leave the closed bar in view on the taller screen.
    EXPECT_DOUBLE_EQ(wh::hud.groupItemsHolder->y, 768);
    EXPECT_DOUBLE_EQ(wh::hud.groupHudCamera->y, 74);
    EXPECT_DOUBLE_EQ(wh::hud.btnHUDHints->y, 74);
}

// ---- In a window: the start-up's saves wait for the first frame ---------------

// The game binary in a window on SDL's offscreen drivers, on a documents
// folder of its own, running `script`. Its process id.
pid_t startWindowGame(const fs::path& dir, const std::string& script) {
    // The script is written before the fork, so it is complete by the time the child opens it.
    writeFile(dir / "script.txt", script);
    const pid_t child = ::fork();
    // Only the child runs this branch. The environment is changed here and not in the test
    // process, and if the game cannot be started the child leaves through _exit with 127, without
    // running the exit handlers it inherited from the test program.
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the display stack's blocks at exit
        // These strings have to outlive the call below, which is given bare pointers into them.
        std::string binary = WRACKHOLM_BINARY, docs = (dir / "docs").string(), file = (dir / "script.txt").string();
        ::execl(binary.c_str(), binary.c_str(), "--documents", docs.c_str(), "--assets", (dir / "a").c_str(),
                "--locale", "de-DE", "--window", "1024x768", "--script", file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// What a first launch in German leaves: the emptied satchel, and the settings
// with the device's language taken once.
void expectFirstLaunchFiles(const fs::path& docs) {
    // A failed ASSERT leaves this function and not the test that called it, so both tests call it
    // as their last step.
    ASSERT_TRUE(fs::exists(docs / "table_items.json"));
    EXPECT_EQ(readJson(docs / "table_items.json"), json::array());
    json s = readJson(docs / "table_settings.json");
    json expected = wh::tableSettingsDefaults();
    // Comes from the "--locale de-DE" that startWindowGame passes.
    expected["language"] = "german";
    expected["checkDeviceLanguage"] = false;
    EXPECT_EQ(s, expected);
    // No temporary file of a save may be left beside the finished ones.
    for (auto& e : fs::directory_iterator(docs))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST(StartUpInAWindow, TheStartUpsSavesAreOnDiskOnceTheFirstFrameIsShown) {
    testing_support::TempDir dir;
    // Frames go on being drawn; the files must appear while the game runs,
    // not at its end. It is then killed, as a crash would end it.
    const pid_t game = startWindowGame(dir.path, "wait 600000\n");
    // A failed fork gives -1, and kill with -1 would signal every process the user may signal, so
    // the test must stop before it gets there.
    ASSERT_GT(game, 0);
    const fs::path docs = dir.path / "docs";
    bool written = false;
    // Gives up after 3,000 rounds of 10 ms, about 30 seconds, so that a game that writes nothing
    // fails the test and does not hang it.
    for (int i = 0; i < 3000 && !written; ++i) {
        // The backup set comes last, after the tables it holds.
        written = fs::exists(docs / "table_items.json") && fs::exists(docs / "table_settings.json") &&
                  fs::exists(docs / wh::kBackupSetFile);
        if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    int status = 0;
    // With WNOHANG a result of 0 means that the child has not ended. It has to be asked before the
    // kill, and it shows that the files were written by a running game and not on its way out.
    const bool stillRunning = ::waitpid(game, &status, WNOHANG) == 0;
    ::kill(game, SIGKILL);
    ::waitpid(game, &status, 0);
    // Comes after the kill and the second waitpid, so that a failure here leaves no game process
    // behind.
    ASSERT_TRUE(written);
    EXPECT_TRUE(stillRunning);
    expectFirstLaunchFiles(docs);
}

// The counterpart of the test above: the saves wait for a first frame that never comes, so the
// ending game has to write them itself.
TEST(StartUpInAWindow, AQuitRightAfterTheStartStillWritesTheStartUpsSaves) {
    testing_support::TempDir dir;
    // No frame at all after the start: the game ends at once.
    const pid_t game = startWindowGame(dir.path, "");
    ASSERT_GT(game, 0);
    // No polling is needed, as waitpid blocks until the game has ended and whatever it saves is on
    // disk by then.
    int status = 0;
    ::waitpid(game, &status, 0);
    // The exit status means something only after a normal exit, so that is tested first. A game
    // ended by a signal fails here, and so does one that could not be started, which gives 127.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expectFirstLaunchFiles(dir.path / "docs");
}

}  // namespace
