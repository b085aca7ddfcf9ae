// Test fixtures: a fresh temporary documents folder, and the whole game
// started headless in this process on it.
#pragma once

#include "config.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "game.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/scene_frame.h"
#include "script_runner.h"
#include "tables/table_steps.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <unistd.h>

namespace testing_support {

namespace fs = std::filesystem;

// A temporary folder removed when the object goes.
struct TempDir {
    fs::path path;
    TempDir() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("wrackholm-test-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// A folder the game cannot write while the object lives. Root may write into
// any folder, so a test run as root takes another user's rights for it (and
// gets its own back at the end: the saved user id stays root).
struct ReadOnlyFolder {
    fs::path dir;
    explicit ReadOnlyFolder(fs::path d) : dir(std::move(d)) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (::geteuid() == 0 && ::seteuid(65534) != 0) ADD_FAILURE() << "seteuid";
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder() {
        if (::getuid() == 0 && ::seteuid(0) != 0) ADD_FAILURE() << "seteuid back";
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    }
};


inline void writeFile(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline nlohmann::json readJson(const fs::path& p) {
    auto text = readFile(p);
    return nlohmann::json::parse(text, nullptr, false);
}

// An object of the current scene's view by name.
inline engine::DisplayObject* inScene(const std::string& name) {
    engine::Group* view = engine::scenes().currentView();
    if (!view) return nullptr;
    engine::DisplayObject* found = nullptr;
    engine::forEachObject([&](engine::DisplayObject& o) {
        if (!found && o.name == name && !o.removed()) found = &o;
    }, view);
    return found;
}

// The named object of the current scene is on screen and takes touches.
inline bool shown(const std::string& name) {
    auto* o = inScene(name);
    return o && engine::canTakeTouches(*o) && o->alpha > 0;
}

// The part of a state dump's rectangle ({x, y, w, h}) inside the visible
// canvas, by its corners.
struct Box {
    double x0, y0, x1, y1;
};
inline Box visibleBox(const nlohmann::json& r) {
    return {std::max(r["x"].get<double>(), wh::screenLeft), std::max(r["y"].get<double>(), wh::screenTop),
            std::min(r["x"].get<double>() + r["w"].get<double>(), wh::screenRight),
            std::min(r["y"].get<double>() + r["h"].get<double>(), wh::screenBottom)};
}

// The game, headless, on a fresh documents folder. Tests can put save files
// into `docs()` before calling start().
class GameTest : public ::testing::Test {
public:
    TempDir dir;
    wh::GameOptions options;
    bool started = false;

    fs::path docs() const { return dir.path / "documents"; }

    void SetUp() override {
        options.headless = true;
        options.documents = docs();
        options.assets = dir.path / "no-assets";
        options.locale = "en-us";
        options.seed = 7;
        fs::create_directories(docs());
    }
    void TearDown() override {
        if (started) wh::shutdownGame();
    }
    void start() {
        ASSERT_FALSE(started);
        ASSERT_TRUE(wh::startGame(options));
        started = true;
    }
    void restart() {
        if (started) wh::shutdownGame();
        started = false;
        start();
    }
    // Quits a running game and empties the documents folder, for the next
    // case of a table to start on a new save.
    void freshFolder() {
        if (started) wh::shutdownGame();
        started = false;
        fs::remove_all(docs());
        fs::create_directories(docs());
    }
    void wait(long long ms) { wh::advanceGameTime(ms); }
    void tap(double x, double y) {
        engine::injectTouch(engine::TouchPhase::Began, x, y);
        engine::injectTouch(engine::TouchPhase::Ended, x, y);
    }
    nlohmann::json state() const { return wh::stateDump(); }
    std::string scene() const { return engine::scenes().currentName(); }
    nlohmann::json saved(const std::string& file) const { return readJson(docs() / file); }
    bool savedExists(const std::string& file) const { return fs::exists(docs() / file); }
    long long now() const { return engine::scheduler().now(); }
    // Runs script lines on the running game.
    wh::ScriptResult script(const std::vector<std::string>& lines) { return wh::runScriptLines(lines); }
};

// A game scene test: the helpers every area's tests use.
class SceneTest : public GameTest {
public:
    void enter(const std::string& scene) {
        ASSERT_TRUE(engine::scenes().gotoScene(scene));
        wait(50);
    }
    wh::GameScene* game() { return dynamic_cast<wh::GameScene*>(engine::scenes().currentScene()); }
    std::string banner() { return state()["banner"]; }
    void select(const std::string& item) { ASSERT_EQ(script({"select " + item}).exitCode, 0); }
    void tapItem(const std::string& item) { ASSERT_EQ(script({"tapitem " + item}).exitCode, 0); }
    bool hudShown() { return state()["hudShown"].get<bool>(); }
    std::string selected() { return state()["selectedItem"]; }
    // The alpha of the named object of the current scene (-1 when there is none).
    double alphaOf(const std::string& name) {
        auto* o = inScene(name);
        return o ? o->alpha : -1;
    }
    // Save files written before the game starts.
    void seedSave(const std::string& stepsJson, const std::string& itemsJson = "[]") {
        writeFile(docs() / "table_steps.json", stepsJson);
        writeFile(docs() / "table_items.json", itemsJson);
    }
    bool savedFlag(const std::string& f) {
        auto steps = saved("table_steps.json");
        return steps.is_object() && steps.value(f, false);
    }
    bool savedHolds(const std::string& item) {
        auto items = saved("table_items.json");
        if (!items.is_array()) return false;
        for (auto& i : items)
            if (i == item) return true;
        return false;
    }
    // The hot spot is armed: listed in the state dump.
    bool armedSpot(const std::string& spot) {
        auto dump = state();  // kept alive for the loop
        for (auto& s : dump["hotspots"])
            if (s["name"] == spot) return true;
        return false;
    }
    bool isWrongItemText(const std::string& text) {
        for (const char* key : {"wrongItemMessage1", "wrongItemMessage2", "wrongItemMessage3"})
            if (text == wh::core.getLangText(key)) return true;
        return false;
    }
    // A drag: begins at the first point, moves through the others 5 ms apart, ends at the last.
    void dragThrough(const std::vector<std::pair<double, double>>& points) {
        using engine::TouchPhase;
        engine::injectTouch(TouchPhase::Began, points.front().first, points.front().second);
        for (size_t i = 1; i < points.size(); ++i) {
            engine::injectTouch(TouchPhase::Moved, points[i].first, points[i].second);
            wait(5);
        }
        engine::injectTouch(TouchPhase::Ended, points.back().first, points.back().second);
    }
    // How many channels play the sound now.
    int plays(const std::string& sound) {
        int n = 0;
        for (auto& c : engine::audio().playingChannels())
            if (c.label == sound) ++n;
        return n;
    }

    // More save files before the game starts: settings and photos, each
    // written only when given.
    void seedSave(const std::string& stepsJson, const std::string& itemsJson, const std::string& settingsJson,
                  const std::string& photosJson = "") {
        seedSave(stepsJson, itemsJson);
        if (!settingsJson.empty()) seedFile("table_settings.json", settingsJson);
        if (!photosJson.empty()) seedFile("table_slideshow.json", photosJson);
    }
    void seedFile(const std::string& file, const std::string& content) { writeFile(docs() / file, content); }
    void seedSteps(const nlohmann::json& flags) { seedFile("table_steps.json", flags.dump()); }
    void seedItems(const nlohmann::json& items) { seedFile("table_items.json", items.dump()); }
    void seedSettings(const nlohmann::json& settings) { seedFile("table_settings.json", settings.dump()); }
    // The saved satchel; none while the file is missing.
    nlohmann::json savedItems() {
        return savedExists("table_items.json") ? saved("table_items.json") : nlohmann::json::array();
    }
    nlohmann::json savedSettings() { return saved("table_settings.json"); }
    // One saved setting; null when the file or the key is missing.
    nlohmann::json savedSetting(const std::string& key) {
        auto s = savedSettings();
        return s.is_object() && s.contains(key) ? s[key] : nlohmann::json();
    }
    nlohmann::json savedPhotos() { return saved("table_slideshow.json"); }

    // The names of the armed hot spots, from the state dump.
    std::vector<std::string> armedSpots() {
        std::vector<std::string> names;
        auto dump = state();  // kept alive for the loop
        for (auto& s : dump["hotspots"]) names.push_back(s["name"]);
        return names;
    }
    // The entry of the state dump's list whose `key` is `value`, or null.
    nlohmann::json dumpEntry(const char* list, const char* key, const std::string& value) {
        auto dump = state();
        for (auto& e : dump[list])
            if (e[key] == value) return e;
        return nullptr;
    }
    // The canvas rectangle of an armed hot spot or a shown item picture, from
    // the state dump; null when there is none.
    nlohmann::json spotRect(const std::string& spot) { return dumpEntry("hotspots", "name", spot); }
    nlohmann::json itemRect(const std::string& item) { return dumpEntry("items", "item", item); }
    bool itemShown(const std::string& item) { return itemRect(item).is_object(); }
    // The armed hot spot holds the canvas point.
    bool spotHolds(const std::string& spot, double x, double y) {
        auto r = spotRect(spot);
        if (!r.is_object()) return false;
        double l = r["x"], t = r["y"], w = r["w"], h = r["h"];
        return x >= l && x <= l + w && y >= t && y <= t + h;
    }
    // Two rectangles of the dump ({x, y, w, h}) share some of their inside.
    static bool overlap(const nlohmann::json& a, const nlohmann::json& b) {
        auto x = [](const nlohmann::json& r) { return r["x"].get<double>(); };
        auto y = [](const nlohmann::json& r) { return r["y"].get<double>(); };
        auto w = [](const nlohmann::json& r) { return r["w"].get<double>(); };
        auto h = [](const nlohmann::json& r) { return r["h"].get<double>(); };
        return x(a) < x(b) + w(b) && x(b) < x(a) + w(a) && y(a) < y(b) + h(b) && y(b) < y(a) + h(a);
    }
    void tapCentreOf(const nlohmann::json& rect) {
        tap(rect["x"].get<double>() + rect["w"].get<double>() / 2, rect["y"].get<double>() + rect["h"].get<double>() / 2);
    }
    void tapCentreOf(const engine::DisplayObject& o) {
        auto b = o.canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // The banner says one of the texts for an item that does not fit.
    bool wrongItemShown() { return isWrongItemText(banner()); }
    // Taps the canvas point, waits `ms` and says which scene shows then.
    std::string sceneAfterTap(double x, double y, long long ms) {
        tap(x, y);
        wait(ms);
        return scene();
    }
    // Offers the item at the canvas point: it is refused with a wrong-item
    // text and stays selected.
    void expectRefused(const std::string& item, double x, double y) {
        select(item);
        tap(x, y);
        EXPECT_TRUE(wrongItemShown()) << item << " at " << x << ", " << y << ": " << banner();
        EXPECT_EQ(wh::currentSelectedItem, item) << "at " << x << ", " << y;
    }
    void tapBack() { tapCentreOf(*game()->backButton); }
    // The overlay's map button, by the screen's bottom-right corner (a fixed
    // point, so that a tap while the overlay fades lands where it stood).
    void tapMap() { tap(wh::screenRight - 45, wh::screenBottom - 50); }
    // The open satchel bar covers the bottom of the scene: a tap on the satchel closes it.
    void closeSatchel() {
        if (!wh::itemsHolderOpen) return;
        tapCentreOf(*wh::hud.satchelOpen);
        ASSERT_FALSE(wh::itemsHolderOpen);
        wait(500);
    }

    bool curtainUp() { return wh::core.fadeRect && wh::core.fadeRect->alpha > 0; }
    // Waits in steps of 10 ms, at most `limitMs`, until the scene is `name`;
    // says whether it came.
    bool reachScene(const std::string& name, long long limitMs = 3000) {
        for (long long t = 0; t < limitMs && scene() != name; t += 10) wait(10);
        return scene() == name;
    }
    // Waits in steps of 10 ms, at most `limitMs`, until the sound is heard.
    bool hear(const std::string& sound, long long limitMs) {
        for (long long t = 0; t < limitMs; t += 10) {
            if (plays(sound) > 0) return true;
            wait(10);
        }
        return plays(sound) > 0;
    }
    // Waits in steps of 10 ms, at most `limitMs`, until the named scene shows
    // and the curtain has gone.
    void waitForScene(const std::string& name, long long limitMs = 4000) {
        long long t = 0;
        for (; t < limitMs && (scene() != name || curtainUp() || engine::scenes().transitioning()); t += 10) wait(10);
        ASSERT_EQ(scene(), name);
        ASSERT_LT(t, limitMs);
    }

    // A drag along the circle of radius r about (cx, cy), from angle `from` to
    // angle `to` (degrees, clockwise on screen from the right), in steps of at
    // most 10 degrees 5 ms apart; `afterMove` runs after every move.
    void dragArc(double cx, double cy, double r, double from, double to,
                 const std::function<void()>& afterMove = {}) {
        using engine::TouchPhase;
        auto at = [&](double deg) {
            return std::pair{cx + r * std::cos(deg * M_PI / 180), cy + r * std::sin(deg * M_PI / 180)};
        };
        auto [x0, y0] = at(from);
        engine::injectTouch(TouchPhase::Began, x0, y0);
        int n = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 10)));
        double x = x0, y = y0;
        for (int i = 1; i <= n; ++i) {
            std::tie(x, y) = at(from + (to - from) * i / n);
            engine::injectTouch(TouchPhase::Moved, x, y);
            wait(5);
            if (afterMove) afterMove();
        }
        engine::injectTouch(TouchPhase::Ended, x, y);
    }
    static engine::ChannelInfo channel(int c) { return engine::audio().info(c); }

    // Enters every registered scene and screen, from a fresh save and then
    // from a finished one (every progress flag set), and calls `visit` in
    // each at once; the visit lets it run as long as it needs.
    void forEveryScene(const std::function<void(const std::string& name, bool finished)>& visit) {
        for (bool finished : {false, true}) {
            for (auto& [name, factory] : engine::registeredSceneFactories()) {
                wh::resetTablesToDefaults();
                if (finished)
                    for (auto& f : wh::knownProgressFlags()) wh::steps.set(f);
                ASSERT_TRUE(engine::scenes().gotoScene(name));
                visit(name, finished);
            }
        }
    }
};

}  // namespace testing_support
