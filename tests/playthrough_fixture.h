// The play-through's fixture: a player's moves (taps, routes, the back
// button, the satchel), the puzzle solvers, the walkthrough checks and the
// hint dialog, shared by the play-through of every area.
#pragma once

#include "game_fixture.h"

#include "engine/audio.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "scenes/front/map_common.h"

#include "config.h"
#include "engine/display.h"
#include "library/library_hints.h"
#include "library/library_hud.h"
#include "library/scene_frame.h"
#include "tables/table_scenes.h"
#include "tables/table_scenes.h"
#include "tables/table_walkthrough.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>

using nlohmann::json;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;
using testing_support::GameTest;
using testing_support::inScene;
using testing_support::shown;
using testing_support::writeFile;

namespace playthrough {

struct Point2 {
    double x, y;
};

// Where a tap on a way along the bottom or top edge lands: at its middle
// height, 30 in from the visible edge, which the way follows on every screen
// and where it answers before the scene's other spots.
inline double bottomStrip() { return wh::screenBottom - 30; }
inline double topStrip() { return wh::screenTop + 30; }

// One leg of a route: the tap and the scene it must lead to.
struct Leg {
    double x, y;
    std::string to;
};

// The home cells of a board of swapped tiles, in reading order.
inline std::vector<Point2> gridHomes(int cols, int rows, double x0, double y0, double step) {
    std::vector<Point2> homes;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) homes.push_back({x0 + step * c, y0 + step * r});
    return homes;
}

// The jungle's places are the walkthrough locations 1 to 15.
constexpr int kLastJungleLocation = 15;

class Playthrough : public GameTest {
public:  // public, so that each area's route can be a function of its own
    nlohmann::json steps() { return saved("table_steps.json"); }
    // Called before each move of run(), with its lines, when set (the save
    // moments test restarts the game there).
    std::function<void(const std::vector<std::string>& lines)> beforeMove;
    // Runs script lines. What lies over a tap on the scene only because the
    // window cuts the canvas (a banner follows the visible top, the open
    // satchel bar the visible bottom) is put away first, as a player would.
    void run(const std::vector<std::string>& lines) {
        if (beforeMove) beforeMove(lines);
        std::vector<std::string> batch;
        auto flush = [&] {
            auto r = script(batch);
            batch.clear();
            return r;
        };
        for (const std::string& line : lines) {
            if (auto p = tapPoint(line); p && coveredAt(p->x, p->y)) {
                auto r = flush();
                ASSERT_EQ(r.exitCode, 0) << r.message;
                uncover(p->x, p->y);
            }
            batch.push_back(line);
        }
        auto r = flush();
        ASSERT_EQ(r.exitCode, 0) << r.message;
    }
    // Where a script line taps: "tap X Y", or "tapitem ID" at the item's centre.
    std::optional<Point2> tapPoint(const std::string& line) {
        double x = 0, y = 0;
        if (std::sscanf(line.c_str(), "tap %lf %lf", &x, &y) == 2) return Point2{x, y};
        if (line.rfind("tapitem ", 0) != 0) return std::nullopt;
        json dump = state();
        for (auto& i : dump["items"])
            if (i["item"] == line.substr(8))
                return Point2{i["x"].get<double>() + i["w"].get<double>() / 2, i["y"].get<double>() + i["h"].get<double>() / 2};
        return std::nullopt;
    }
    // The first object that takes a tap at the canvas point.
    static engine::DisplayObject* firstAt(double x, double y) {
        for (auto* o : engine::hitTest(x, y))
            if (engine::canTakeTouches(*o)) return o;
        return nullptr;
    }
    static std::string nameAt(double x, double y) {
        auto* o = firstAt(x, y);
        return o ? o->name : "nothing";
    }
    // A banner or the open satchel bar's background takes a tap there.
    static bool coveredAt(double x, double y) {
        auto* o = firstAt(x, y);
        return o && (o->name == "userDisplayMessageBg" || o == wh::hud.itemsHolderPicture.get());
    }
    void uncover(double x, double y) {
        if (nameAt(x, y) == "userDisplayMessageBg") {
            script({at("tap", x, y)});
            waitUntil([&] { return nameAt(x, y) != "userDisplayMessageBg"; }, 5000);
        }
        if (firstAt(x, y) == wh::hud.itemsHolderPicture.get()) tapSatchel();
    }
    void expectScene(const std::string& name) { ASSERT_EQ(scene(), name); }

    // ------------------------------------------------ the screen

    void tapCentre(const engine::DisplayObject& o) {
        auto b = o.canvasBounds();
        run({"tap " + num((b.xMin + b.xMax) / 2) + " " + num((b.yMin + b.yMax) / 2)});
    }
    static std::string num(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    static std::string at(const char* command, double x, double y) { return std::string(command) + " " + num(x) + " " + num(y); }
    wh::GameScene* game() { return dynamic_cast<wh::GameScene*>(engine::scenes().currentScene()); }

    // Advances the clock in small steps until `done` holds, at most `maxMs`.
    bool waitUntil(const std::function<bool()>& done, long long maxMs) {
        for (long long t = 0; t < maxMs; t += 50) {
            if (done()) return true;
            wait(50);
        }
        return done();
    }

    // ------------------------------------------------ moving about

    bool satchelOpen() { return state()["satchelOpen"].get<bool>(); }
    // The satchel button, bottom left: opens or closes the bar.
    void tapSatchel() {
        run({at("tap", wh::screenLeft + 50, wh::screenBottom - 55), "wait 600"});
    }
    void closeSatchel() {
        if (satchelOpen()) tapSatchel();
    }
    // A hub's fast-travel tip, closed with its Okay where the dump lists it
    // (it keeps its height above the visible bottom).
    void closeTip() {
        json dump = state(), okay;
        for (auto& t : dump["hotspots"])
            if (t["name"] == "tipOkay" || t["name"] == "tipOkayText") okay = t;
        ASSERT_TRUE(okay.is_object()) << "no tip in " << scene();
        run({at("tap", okay["x"].get<double>() + okay["w"].get<double>() / 2,
                okay["y"].get<double>() + okay["h"].get<double>() / 2),
             "wait 300"});
    }

    // A tap that must take the player to `to`; the scene is given time to
    // settle (its hot spots armed, its arrival animations run). An open
    // satchel bar covers the bottom of the screen, so the player closes it
    // first when the tap lies there.
    AssertionResult go(double x, double y, const std::string& to, long long settle = 1000) {
        std::string from = scene();
        if (y >= wh::screenBottom - 110 && satchelOpen()) tapSatchel();
        uncover(x, y);
        std::string first = nameAt(x, y);
        auto r = script({at("tap", x, y)});
        if (r.exitCode != 0) return AssertionFailure() << r.message;
        if (!waitUntil([&] { return scene() == to; }, 5000))
            return AssertionFailure() << "in " << from << " the tap at (" << x << ", " << y << ") on " << first
                                      << " should lead to " << to << ", but the scene is " << scene();
        wait(settle);
        return AssertionSuccess();
    }
    // A tap at the visible centre of the current scene's named hot spot
    // (where the window cuts the canvas, the middle of the part shown) that
    // must take the player to `to`.
    AssertionResult goBy(const std::string& spot, const std::string& to, long long settle = 1000) {
        auto at = visibleCentre(spot);
        if (!at) return AssertionFailure() << "no hot spot " << spot << " armed in " << scene();
        return go(at->x, at->y, to, settle);
    }
    // A tap there that stays in the scene.
    void tapSpot(const std::string& spot) {
        auto p = visibleCentre(spot);
        ASSERT_TRUE(p) << "no hot spot " << spot << " armed in " << scene();
        run({at("tap", p->x, p->y), "wait 300"});
    }
    std::optional<Point2> visibleCentre(const std::string& spot) {
        json dump = state();
        for (auto& t : dump["hotspots"]) {
            if (t["name"] != spot) continue;
            auto b = testing_support::visibleBox(t);
            return Point2{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
        }
        return std::nullopt;
    }
    AssertionResult route(const std::vector<Leg>& legs) {
        for (auto& leg : legs)
            if (auto r = go(leg.x, leg.y, leg.to); !r) return r;
        return AssertionSuccess();
    }
    // Fast travel: the satchel bar's map button, then the hub's place on the
    // map, found in the dump's touch targets; a place off the screen is first
    // dragged into view, as a player would. Lands in the hub with its
    // arrival run and the satchel bar closed.
    AssertionResult travel(const std::string& hubKey, long long settle = 1300) {
        const wh::Hub* hub = nullptr;
        for (auto& h : wh::hubs())
            if (h.key == hubKey) hub = &h;
        if (!hub) return AssertionFailure() << "no fast-travel hub " << hubKey;
        if (scene() == hub->scene) return AssertionSuccess();
        const std::string from = scene();
        if (!satchelOpen()) tapSatchel();
        if (!wh::hud.btnMap || !wh::hud.btnMap->visibleInTree())
            return AssertionFailure() << "no map button in " << from;
        tapCentre(*wh::hud.btnMap);
        if (!waitUntil([&] { return scene() == "scene_map"; }, 2000)) return AssertionFailure() << "no map from " << from;
        wait(800);
        const std::string name = "mapPlace:" + hubKey;
        for (int attempt = 0; attempt < 16; ++attempt) {
            json place, dump = state();
            for (auto& t : dump["hotspots"])
                if (t.value("name", "") == name) place = t;
            if (place.is_null()) return AssertionFailure() << "the map shows no place " << hubKey << " (not visited?)";
            double x = place["x"].get<double>() + place["w"].get<double>() / 2;
            double y = place["y"].get<double>() + place["h"].get<double>() / 2;
            const double cx = 512, cy = 384;
            // Clear of the zoom buttons (bottom left) and the close (bottom right).
            if (x > wh::screenLeft + 160 && x < wh::screenRight - 160 && y > wh::screenTop + 40 && y < wh::screenBottom - 40) {
                run({at("tap", x, y)});
                break;
            }
            // Drag the place towards the middle, at most 400 units a stroke.
            double dx = std::clamp(cx - x, -400.0, 400.0), dy = std::clamp(cy - y, -300.0, 300.0);
            run({at("down", cx, cy), at("move", cx + dx / 2, cy + dy / 2), at("move", cx + dx, cy + dy),
                 at("up", cx + dx, cy + dy), "wait 100"});
        }
        if (!waitUntil([&] { return scene() == hub->scene; }, 3000))
            return AssertionFailure() << "fast travel from " << from << " to " << hubKey << " ends in " << scene();
        wait(settle);
        closeSatchel();
        return AssertionSuccess();
    }

    // The back button of a close-up or puzzle.
    AssertionResult back(const std::string& to) {
        auto* g = game();
        if (!g || !g->backButton || !g->backButton->visibleInTree())
            return AssertionFailure() << "no back button in " << scene();
        auto b = g->backButton->canvasBounds();
        return go((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, to);
    }

    // ------------------------------------------------ puzzles

    // Swaps the tiles of a board until each lies home: the tile on the first
    // wrong cell, then the tile that belongs on that cell, each tapped where
    // the saved layout says it lies. Returns the number of swaps.
    int solveSwapGrid(const std::string& layoutKey, const std::vector<Point2>& homes) {
        const std::string puzzle = scene();
        int swaps = 0;
        for (int guard = 0; guard < 40 && scene() == puzzle; ++guard) {
            json layout = saved("table_settings.json")[layoutKey];
            if (!layout.is_array() || layout.size() != homes.size()) {
                ADD_FAILURE() << "no saved layout " << layoutKey;
                return swaps;
            }
            auto cellOf = [&](const json& p) {
                for (size_t k = 0; k < homes.size(); ++k)
                    if (homes[k].x == p[0].get<double>() && homes[k].y == p[1].get<double>()) return static_cast<int>(k);
                return -1;
            };
            int wrong = -1;
            for (size_t i = 0; i < homes.size() && wrong < 0; ++i)
                if (cellOf(layout[i]) != static_cast<int>(i)) wrong = static_cast<int>(i);
            if (wrong < 0) break;
            int cell = cellOf(layout[wrong]);
            if (cell < 0) {
                ADD_FAILURE() << layoutKey << ": tile " << wrong + 1 << " lies on no cell";
                return swaps;
            }
            run({at("tap", layout[wrong][0].get<double>(), layout[wrong][1].get<double>()),
                 at("tap", layout[cell][0].get<double>(), layout[cell][1].get<double>()), "wait 50"});
            ++swaps;
        }
        return swaps;
    }

    // A drag of a trap-door handle's strip from y 470.
    void dragHandle(double x, double toY) {
        run({at("down", x, 470), at("move", x, 465), at("move", x, toY), at("up", x, toY), "wait 50"});
    }

    // A drag on the circle of radius 150 about the medallion's centre, from
    // angle 0 clockwise by `degrees`, in steps of 10.
    void turnMedallion(double degrees) {
        const double cx = 515, cy = 378, r = 150;
        std::vector<std::string> lines = {at("down", cx + r, cy)};
        int n = static_cast<int>(std::ceil(degrees / 10));
        for (int i = 1; i <= n; ++i) {
            double a = degrees * i / n * M_PI / 180;
            lines.push_back(at("move", cx + r * std::cos(a), cy + r * std::sin(a)));
            lines.push_back("wait 5");
        }
        double a = degrees * M_PI / 180;
        lines.push_back(at("up", cx + r * std::cos(a), cy + r * std::sin(a)));
        run(lines);
    }

    // ------------------------------------------------ the walkthrough

    static const wh::WalkthroughRow& row(int n) { return wh::walkthroughRows().at(static_cast<size_t>(n - 1)); }

    bool rowDone(int n) {
        auto s = steps();
        if (!s.is_object()) return false;
        for (auto& f : row(n).flags)
            if (s.value(f, false)) return true;
        return false;
    }
    // Rows 1 to n are done and saved, in order: the hint has moved on to n + 1.
    void expectRowsUpTo(int n) {
        for (int k = 1; k <= n; ++k) EXPECT_TRUE(rowDone(k)) << "row " << k << " (" << row(k).flags[0] << ") not saved";
        EXPECT_EQ(wh::hints.findNext().row, n + 1) << "after row " << n;
    }
    // Later rows done out of their turn: saved, while the hint stays at `current`.
    void expectRowsDone(std::initializer_list<int> rows, int current) {
        for (int k : rows) EXPECT_TRUE(rowDone(k)) << "row " << k << " (" << row(k).flags[0] << ") not saved";
        EXPECT_EQ(wh::hints.findNext().row, current);
    }

    // The hint dialog, asked the way a player does: the satchel opened, the
    // hint button tapped, the text read, the dialog closed and the satchel
    // left as it was. It must name row `expected`'s kind and location.
    void askHint(int expected) {
        bool wasOpen = satchelOpen();
        if (!wasOpen) tapSatchel();
        ASSERT_TRUE(satchelOpen()) << "the satchel does not open in " << scene();
        tapCentre(*wh::hud.btnHUDHints);
        wait(600);
        std::string hint = state()["hint"];
        auto answer = wh::hints.findNext();
        EXPECT_EQ(hint, answer.text);
        EXPECT_EQ(answer.row, expected) << "in " << scene();
        std::string location = std::to_string(row(expected).location);
        EXPECT_TRUE(hint.size() > location.size() && hint.compare(hint.size() - location.size(), location.size(), location) == 0)
            << "hint \"" << hint << "\" should end with location " << location;
        tapCentre(*wh::hud.btnHelpClose);
        wait(600);
        EXPECT_EQ(state()["hint"], "");
        if (!wasOpen) tapSatchel();
    }

    json items() { return saved("table_items.json"); }
    bool holds(const std::string& item) {
        for (auto& i : items())
            if (i == item) return true;
        return false;
    }

    // Where a stretch of rows leaves the player: a location scene with the
    // overlay shown and no hint open.
    void expectStretchEnd() {
        const wh::SceneInfo* info = wh::findSceneInfo(scene());
        ASSERT_NE(info, nullptr) << scene();
        EXPECT_EQ(info->kind, wh::SceneKind::Location) << "a stretch ends in " << scene();
        EXPECT_TRUE(state()["hudShown"].get<bool>()) << "no overlay in " << scene();
        EXPECT_EQ(state()["hint"], "") << "a hint left open in " << scene();
    }

    // The named control of the screen is shown, in place (not rising or
    // fading in) and the first to take a tap at its centre.
    bool readyToTap(const std::string& name) {
        auto* o = inScene(name);
        if (!o || !shown(name) || engine::scheduler().tweenCount(o) > 0) return false;
        auto b = o->canvasBounds();
        for (auto* hit : engine::hitTest((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2))
            if (engine::canTakeTouches(*hit)) return hit == o;
        return false;
    }

    // A new game on a fresh save: the launch splash, Start on the menu (no
    // Continue yet) and Continue on the story letter, which leads to the
    // opening beach.
    void newGame() {
        start();
        ASSERT_EQ(scene(), "scene_launch");
        ASSERT_TRUE(waitUntil([&] { return scene() == "scene_main_menu"; }, 5000));
        // Start rises once the menu's intro has played.
        ASSERT_TRUE(waitUntil([&] { return readyToTap("btnStart"); }, 15000)) << "no Start on the menu";
        EXPECT_FALSE(shown("btnContinue"));
        tapCentre(*inScene("btnStart"));
        ASSERT_TRUE(waitUntil([&] { return scene() == "scene_story_intro"; }, 2000));
        ASSERT_TRUE(waitUntil([&] { return readyToTap("btnContinueStory"); }, 10000)) << "no Continue on the letter";
        tapCentre(*inScene("btnContinueStory"));
        ASSERT_TRUE(waitUntil([&] { return scene() == "scene_beach_1"; }, 6000));
        wait(1000);
    }

    // Quits the game, lets `seed` change the save files, starts it again and
    // takes Continue on the menu once it shows.
    void quitAndContinue(const std::function<void()>& seed) {
        if (started) wh::shutdownGame();
        started = false;
        seed();
        start();
        ASSERT_EQ(scene(), "scene_launch");
        ASSERT_TRUE(waitUntil([&] { return scene() == "scene_main_menu"; }, 5000));
        ASSERT_TRUE(waitUntil([&] { return readyToTap("btnContinue"); }, 15000)) << "no Continue on the menu";
        EXPECT_FALSE(shown("btnStart"));
        tapCentre(*inScene("btnContinue"));
    }

    // The rows from..to, for seeding.
    static std::vector<int> rowRange(int from, int to) {
        std::vector<int> rows;
        for (int r = from; r <= to; ++r) rows.push_back(r);
        return rows;
    }

    // What was played elsewhere meanwhile: the rows, the items they give and
    // use up, the photos they take and use up, and the flags their play sets
    // besides the rows' own (a shot's aftermath, a scene's arrival shown).
    struct RowsElsewhere {
        std::vector<int> rows;
        std::vector<std::string> given, used;
        std::vector<std::string> photosTaken, photosUsed;
        std::vector<std::string> flags;
    };
    // Quits and continues in the location `sceneName` as if `elsewhere` had been
    // played since: its rows' flags set, its items and photos given and taken
    // away, and `sceneName` reached (its map key marked, a hub's tip closed, its
    // music the one recorded).
    void continueAfterRows(const RowsElsewhere& elsewhere, const std::string& sceneName) {
        const wh::SceneInfo* info = wh::findSceneInfo(sceneName);
        ASSERT_TRUE(info) << "no scene " << sceneName;
        quitAndContinue([&] {
            auto drop = [](json& list, const std::string& v) { list.erase(std::remove(list.begin(), list.end(), json(v)), list.end()); };
            json photos = saved("table_slideshow.json");
            if (!photos.is_array()) photos = json::array();
            for (auto& photo : elsewhere.photosTaken) photos.push_back(photo);
            for (auto& photo : elsewhere.photosUsed) drop(photos, photo);
            writeFile(docs() / "table_slideshow.json", photos.dump());
            json s = steps();
            if (!s.is_object()) s = json::object();
            for (int r : elsewhere.rows)
                for (auto& f : row(r).flags) s[f] = true;
            for (auto& f : elsewhere.flags) s[f] = true;
            if (*info->hubFlag) s[info->hubFlag] = true;
            writeFile(docs() / "table_steps.json", s.dump());
            json inventory = items();
            if (!inventory.is_array()) inventory = json::array();
            for (auto& item : elsewhere.given) inventory.push_back(item);
            for (auto& item : elsewhere.used) drop(inventory, item);
            writeFile(docs() / "table_items.json", inventory.dump());
            json map = saved("table_map.json");
            if (!map.is_object()) map = json::object();
            if (*info->mapKey) map[info->mapKey] = true;
            writeFile(docs() / "table_map.json", map.dump());
            json settings = saved("table_settings.json");
            if (!settings.is_object()) settings = json::object();
            settings["currentScene"] = sceneName;
            settings["currentSceneMusicType"] = info->musicType;
            writeFile(docs() / "table_settings.json", settings.dump());
        });
        if (testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(waitUntil([&] { return scene() == sceneName; }, 3000)) << "Continue should lead to " << sceneName;
        wait(1000);
    }
};

}  // namespace playthrough
