// The world map with fast travel, the photo album and the clue viewer,
// played through the running game.
#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/display.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/state.h"
#include "scenes/front/map_common.h"
#include "tables/table_scenes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using nlohmann::json;
using testing_support::GameTest;
using testing_support::writeFile;

namespace {

// Returns the first match in traversal order, or null. Removed objects and those outside the stage
// are skipped, because the tests close and reopen screens under the same names and must not pick
// up a leftover. The pointer is borrowed from the engine, so look the name up again after a scene
// change.
engine::DisplayObject* findObject(const std::string& name) {
    engine::DisplayObject* found = nullptr;
    engine::forEachObject([&](engine::DisplayObject& o) {
        // The callback has no way to stop the traversal, so the check on found keeps a later
        // object of the same name from replacing the first.
        if (!found && o.name == name && !o.removed() && o.inStage()) found = &o;
    });
    return found;
}

// A position in canvas units, the space in which touches are injected.
struct Pt {
    double x, y;
};

// Works from the canvas bounds rather than the object's own x and y, so the result allows for
// anchor, scale and parent position and can be passed straight to tap().
Pt centreOf(const engine::DisplayObject& o) {
    auto b = o.canvasBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Counts channels, not distinct sounds: the same label playing on two channels gives 2. That is
// how the tests notice a touch that was accepted twice.
int channelsPlaying(const std::string& label) {
    int n = 0;
    for (auto& c : engine::audio().playingChannels())
        if (c.label == label) ++n;
    return n;
}

// Adds file seeding and screen navigation to the game fixture. The usual order is to seed the
// files, call startAt(), open a screen, then read the result from state(), the saved files or the
// display objects. The helpers use ASSERT macros, which on failure return from the helper alone;
// the test body carries on.
class MapAlbum : public GameTest {
protected:
    // Writes straight into the documents folder, so it has to come before start() if the game is
    // to begin with this content.
    void seed(const std::string& file, const json& content) { writeFile(docs() / file, content.dump()); }
    // A game in progress at `current`, with these map marks and settings.
    void startAt(const std::string& current, const json& map = json::object(), json settings = json::object()) {
        // The settings arrive by value, so the scene can be added here without touching the
        // caller's object. It replaces a currentScene the caller may have put in.
        settings["currentScene"] = current;
        seed(wh::kSettingsFile, settings);
        seed(wh::kMapFile, map);
        start();
        // The saved scene alone is not relied on to bring the game there; the test fades to it
        // explicitly and checks the arrival.
        enter(current);
    }
    // The 1000 ms outlast the default fade, so the scene is settled when the name is compared.
    void enter(const std::string& name) {
        wh::core.fadeToScene(name);
        wait(1000);
        ASSERT_EQ(scene(), name);
    }
    // Taps the middle of the object as it lies now, which matters for buttons that move with the
    // screen edges. A missing object fails by name instead of being dereferenced.
    void tapObject(const std::string& name) {
        auto* o = findObject(name);
        ASSERT_NE(o, nullptr) << name;
        Pt p = centreOf(*o);
        tap(p.x, p.y);
    }
    // Through the overlay's map button, until the map's own button has grown in.
    void openMap() {
        ASSERT_TRUE(wh::hud.isShown());
        Pt p = centreOf(*wh::hud.btnMap);
        tap(p.x, p.y);
        wait(1300);
        ASSERT_EQ(scene(), "scene_map");
    }
    // Takes a fresh snapshot on each call. A value kept from before a drag or a zoom step is stale
    // afterwards.
    json map() { return state()["map"]; }
    // Where the centre of a tile lies on the canvas now.
    Pt tileOnCanvas(int tile, double dx = 0, double dy = 0) {
        json m = map();
        double s = m["scale"], gx = m["groupX"], gy = m["groupY"];
        wh::Point c = wh::tileCentre(tile);
        // The offset is added before scaling, so dx and dy are in map units. At scale 0.2 an
        // offset of 100 moves the touch by 20 canvas units.
        return {gx + (c.x + dx) * s, gy + (c.y + dy) * s};
    }
    void tapTile(int tile, double dx = 0, double dy = 0) {
        Pt p = tileOnCanvas(tile, dx, dy);
        tap(p.x, p.y);
    }
    void openAlbum() {
        // The overlay is hidden by hand because the fade is started directly here, not through an
        // overlay button. The tests then check that closing the screen brings it back.
        wh::hud.hide();
        wh::core.fadeToScene("scene_camera_slideshow");
        wait(1000);
        ASSERT_EQ(scene(), "scene_camera_slideshow");
    }
    json album() { return state()["album"]; }
    // Gives -1 for a photo that does not exist, which keeps it apart from one that exists but is
    // fully transparent at 0.
    double photoAlpha(int k) {
        auto* o = findObject("albumPhoto" + std::to_string(k));
        return o ? o->alpha : -1;
    }
};

// ------------------------------------------------------------------ the map

TEST_F(MapAlbum, MapClearsOnlyTheTilesOfVisitedKeys) {
    struct Case {
        json map;
        std::vector<int> cleared;
    };
    const std::vector<Case> cases = {
        {{{"trail1", true}}, {236}},
        {{{"trail1", true}, {"trail2", false}}, {236}},
        {{{"trail1", true}, {"trail4", true}}, {220, 236, 237}},
        {{{"trail1", true}, {"fortHallRoomLeft", true}, {"fortTower", false}}, {195, 236}},
        // A key no row names clears nothing; a value that is not true counts as unvisited.
        {{{"trail1", true}, {"islandBeach4Target", true}, {"trail7", "yes"}}, {236}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map.dump());
        // The cases share one test body, so a game left from the previous case is shut down before
        // its files are seeded anew. Resetting started keeps the fixture's flag in step with that
        // manual shutdown. On the first pass nothing is running yet.
        if (started) {
            wh::shutdownGame();
            started = false;
        }
        startAt("scene_trail_1", c.map);
        openMap();
        std::vector<int> cleared;
        json m = map();
        for (auto& t : m["clearedTiles"]) cleared.push_back(t.get<int>());
        // Compares order as well as content: the list is expected in ascending tile order, so
        // trail1 (236) and trail4 (220 and 237) give 220, 236, 237.
        EXPECT_EQ(cleared, c.cleared);
        EXPECT_EQ(map()["markerTile"], 236);
        // Tile 235 lies outside the expected list in each case, so its cover must still be
        // visible. This ties the reported state to what is really drawn.
        auto* cover = findObject("mapCover235");
        ASSERT_NE(cover, nullptr);
        EXPECT_GT(cover->alpha, 0);
    }
}

TEST_F(MapAlbum, MarkerSitsOnTheLocationOfACloseUpOrPuzzle) {
    struct Case {
        const char* scene;
        // 0 means the map's origin rather than a numbered tile.
        int tile;
        bool centred;  // the view is not held back by the pan limits
    };
    for (const Case& c : {Case{"scene_trail_3_puzzle", 218, false},
                          Case{"scene_fort_courtyard_2_room_crate_inside", 193, true},
                          Case{"scene_gun_deck_2_loose_board", 0, false}}) {
        SCOPED_TRACE(c.scene);
        if (started) {
            wh::shutdownGame();
            started = false;
        }
        startAt(c.scene, {{"trail1", true}});
        wait(5000);  // the loose board takes its photo first
        openMap();
        EXPECT_EQ(map()["markerTile"], c.tile);
        auto* marker = findObject("mapMarker");
        ASSERT_NE(marker, nullptr);
        // For 0 the expected point is written out as the origin, since there is no tile centre to
        // ask for.
        wh::Point at = c.tile ? wh::tileCentre(c.tile) : wh::Point{0, 0};
        EXPECT_DOUBLE_EQ(marker->x, at.x);
        EXPECT_DOUBLE_EQ(marker->y, at.y);
        // The stored centre is the point asked for, even where the pan limits keep the view from
        // reaching it. For the origin, centring at scale 0.6 would put the group at x 512, but the
        // limit holds it at 288 * 0.6 = 172.8.
        EXPECT_DOUBLE_EQ(map()["centerPoint"][0].get<double>(), at.x);
        EXPECT_DOUBLE_EQ(map()["centerPoint"][1].get<double>(), at.y);
        if (c.tile == 0) {
            // The map's top-left corner, at the top-left pan limits.
            EXPECT_DOUBLE_EQ(map()["groupX"].get<double>(), 288 * 0.6);
            EXPECT_DOUBLE_EQ(map()["groupY"].get<double>(), 0 + 238 * 0.6);
        } else if (c.tile == 218) {
            // Near the bottom left corner: held at the limits on both axes.
            EXPECT_DOUBLE_EQ(map()["groupX"].get<double>(), 288 * 0.6);
            EXPECT_DOUBLE_EQ(map()["groupY"].get<double>(), 768 - (3332 + 238) * 0.6);
        }
        if (c.centred) {
            Pt p = tileOnCanvas(c.tile);
            // 512, 384 is the middle of the 1024 by 768 canvas. A tile far enough from the edges
            // has to land there exactly, apart from rounding.
            EXPECT_NEAR(p.x, 512, 1e-6);
            EXPECT_NEAR(p.y, 384, 1e-6);
        }
    }
}

TEST_F(MapAlbum, ABrokenSavedScaleOpensAtTheDefault) {
    struct Case {
        json saved;
        double scale;
    };
    // The accepted range is 0.2 to 1.0 with both ends included. A number outside it is replaced by
    // the default, not clamped: 25 gives 0.6 rather than 1.0, and 0.1 gives 0.6 rather than 0.2.
    // Values that are not numbers take the same path.
    const std::vector<Case> cases = {
        {0, 0.6}, {-0.4, 0.6}, {"big", 0.6}, {nullptr, 0.6}, {json::array({1}), 0.6}, {25, 0.6}, {0.1, 0.6},
        {0.2, 0.2}, {1.0, 1.0}, {0.8, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.dump());
        if (started) {
            wh::shutdownGame();
            started = false;
        }
        startAt("scene_trail_1", {{"trail1", true}}, {{"mapScale", c.saved}});
        openMap();
        EXPECT_DOUBLE_EQ(map()["scale"].get<double>(), c.scale);
        auto* group = findObject("groupMap");
        ASSERT_NE(group, nullptr);
        // Checks the drawn group as well as the reported scale, as the two could drift apart.
        EXPECT_DOUBLE_EQ(group->xScale, c.scale);
        // The zoom goes on from there and saves a good value.
        tapObject(c.scale < 0.5 ? "mapBtnZoomIn" : "mapBtnZoomOut");
        wait(250);
        // The direction is chosen so that a step is possible: 0.2 can only grow, to 0.3, while 1.0
        // shrinks to 0.9 and 0.6 to 0.5. The tolerance absorbs the rounding of adding or taking
        // 0.1.
        EXPECT_NEAR(saved(wh::kSettingsFile)["mapScale"].get<double>(), c.scale < 0.5 ? c.scale + 0.1 : c.scale - 0.1,
                    1e-9);
    }
}

TEST_F(MapAlbum, ZoomStepsSaveTheScaleAndStopAtTheEnds) {
    startAt("scene_trail_1", {{"trail1", true}}, {{"mapScale", 0.8}});
    openMap();
    // These pointers are kept through the zoom steps because the map stays open. They are not used
    // again once it has been closed further down.
    auto* in = findObject("mapBtnZoomIn");
    auto* out = findObject("mapBtnZoomOut");
    auto* group = findObject("groupMap");
    ASSERT_TRUE(in && out && group);
    // Alpha 0.8 marks a zoom button that can be used, 0.3 one that has reached its end.
    EXPECT_DOUBLE_EQ(in->alpha, 0.8);

    tapObject("mapBtnZoomIn");
    tapObject("mapBtnZoomIn");  // within the 200 ms step: ignored
    wait(100);
    tapObject("mapBtnZoomOut");  // ignored too
    wait(100);
    // Had the second tap counted, this would be 1.0; had the zoom-out counted, 0.8. One step from
    // 0.8 gives 0.9.
    EXPECT_NEAR(saved(wh::kSettingsFile)["mapScale"].get<double>(), 0.9, 1e-9);
    EXPECT_NEAR(group->xScale, 0.9, 1e-9);

    tapObject("mapBtnZoomIn");
    wait(200);
    EXPECT_NEAR(group->xScale, 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(in->alpha, 0.3);
    tapObject("mapBtnZoomIn");  // dimmed: refused
    wait(200);
    EXPECT_NEAR(map()["scale"].get<double>(), 1.0, 1e-9);
    EXPECT_NEAR(group->xScale, 1.0, 1e-9);

    // Down to the bottom end; the view stays within the pan limits on the way.
    for (int i = 0; i < 10; ++i) {
        tapObject("mapBtnZoomOut");
        wait(200);
        double s = map()["scale"];
        // The limits scale with the map, so they are worked out anew for each step. At 0.2, x may
        // lie between 1024 - 5472 * 0.2 = -70.4 and 57.6.
        EXPECT_LE(group->x, 288 * s + 1e-9);
        EXPECT_GE(group->x, 1024 - (5184 + 288) * s - 1e-9);
    }
    EXPECT_NEAR(map()["scale"].get<double>(), 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(out->alpha, 0.3);
    EXPECT_DOUBLE_EQ(in->alpha, 0.8);
    // At 0.2 on a 4:3 screen the map sits one scaled tile below the top.
    EXPECT_NEAR(group->y, 238 * 0.2, 1e-9);

    // The scale is the same on the next opening.
    tapObject("mapBtnClose");
    wait(1000);
    EXPECT_EQ(scene(), "scene_trail_1");
    openMap();
    EXPECT_NEAR(map()["scale"].get<double>(), 0.2, 1e-9);
}

TEST_F(MapAlbum, LeavingDuringAZoomStepLeavesTheZoomWorking) {
    startAt("scene_trail_1", {{"trail1", true}});
    openMap();
    tapObject("mapBtnZoomIn");
    // No time passes between the two taps, so the zoom step is still running when the map starts
    // to close.
    tapObject("mapBtnClose");  // the zoom tween is cut short with the map
    wait(1000);
    ASSERT_EQ(scene(), "scene_trail_1");
    openMap();
    tapObject("mapBtnZoomIn");
    wait(250);
    // Opening at the default 0.6, the interrupted step must still count as 0.7 and the new one
    // leads to 0.8. If the interrupted step left the zoom blocked, the second tap would be ignored
    // and the scale would stay at 0.7.
    EXPECT_NEAR(map()["scale"].get<double>(), 0.8, 1e-9);
}

TEST_F(MapAlbum, DragPansWithinTheLimitsAndMovesTheHeldCentre) {
    startAt("scene_trail_5", {{"trail1", true}, {"trail5", true}});
    openMap();
    auto* group = findObject("groupMap");
    ASSERT_NE(group, nullptr);
    double x0 = group->x, y0 = group->y;
    // The drag starts on the tile the map is centred on, so the expected centre afterwards can be
    // written as that tile's centre less the drag distance.
    Pt start = tileOnCanvas(202);
    engine::injectTouch(engine::TouchPhase::Began, start.x, start.y);
    engine::injectTouch(engine::TouchPhase::Moved, start.x - 100, start.y - 50);
    // The group follows the finger one to one in canvas units, whatever the map scale, and without
    // any wait.
    EXPECT_DOUBLE_EQ(group->x, x0 - 100);
    EXPECT_DOUBLE_EQ(group->y, y0 - 50);
    // Far down and right: held back at the upper limits.
    engine::injectTouch(engine::TouchPhase::Moved, start.x + 3000, start.y + 3000);
    EXPECT_DOUBLE_EQ(group->x, 288 * 0.6);
    EXPECT_DOUBLE_EQ(group->y, 238 * 0.6);
    engine::injectTouch(engine::TouchPhase::Ended, start.x + 3000, start.y + 3000);
    wh::Point c = wh::tileCentre(202);
    // The held centre takes the whole drag, not the part the limits allowed: 3000 canvas units at
    // scale 0.6 are 5000 map units. The group has stopped at its limit, yet this point lies beyond
    // it.
    EXPECT_NEAR(map()["centerPoint"][0].get<double>(), c.x - 3000 / 0.6, 1e-6);
    EXPECT_NEAR(map()["centerPoint"][1].get<double>(), c.y - 3000 / 0.6, 1e-6);
    // The touch focus must be given back on release, or the map would go on catching touches meant
    // for its buttons. The long drag must not count as a tap either.
    EXPECT_EQ(engine::focusObject(), nullptr);
    EXPECT_EQ(scene(), "scene_map");
}

TEST_F(MapAlbum, ClosingTheMapReturnsToTheSavedScene) {
    for (const char* from : {"scene_trail_1", "scene_trail_3_puzzle", "scene_fort_hall"}) {
        SCOPED_TRACE(from);
        if (started) {
            wh::shutdownGame();
            started = false;
        }
        startAt(from, {{"trail1", true}});
        // openMap() is not used here because its 1300 ms wait would run past the grow-in that this
        // test needs to interrupt.
        Pt p = centreOf(*wh::hud.btnMap);
        tap(p.x, p.y);
        wait(600);  // shown, its button still growing in
        ASSERT_EQ(scene(), "scene_map");
        EXPECT_FALSE(wh::hud.isShown());
        tapObject("mapBtnClose");
        // This wait does two jobs: it is long enough for an accepted close to have shown, and it
        // lets the button finish growing so that the next tap works.
        wait(1000);
        EXPECT_EQ(scene(), "scene_map");  // a touch during the grow-in does nothing
        tapObject("mapBtnClose");
        wait(1000);
        EXPECT_EQ(scene(), from);
        EXPECT_TRUE(wh::hud.isShown());
        // The overlay's map button was pressed on the way in, so it must be back at full size when
        // the overlay returns.
        EXPECT_DOUBLE_EQ(wh::hud.btnMap->xScale, 1.0);
    }
}

// ------------------------------------------------------------------ fast travel

TEST_F(MapAlbum, ATapOnAnUnvisitedHubOrBesideAHubDoesNothing) {
    // At scale 0.2 the whole map is on the screen.
    startAt("scene_trail_7", {{"trail7", true}, {"mainDeck1", false}}, {{"mapScale", 0.2}});
    openMap();
    struct Case {
        int tile;
        // Offsets from the tile centre in map units. Together with the travel test, which taps at
        // 100, -80 and succeeds, they pin the half width of the hub box between 100 and 112 and
        // its half height between 80 and 86.
        double dx, dy;
    };
    // mainDeck1 unvisited; trail7 visited but the tap just outside its hub box.
    for (const Case& c : {Case{24, 0, 0}, Case{184, 112, 0}, Case{184, -112, 0}, Case{184, 0, 86},
                          Case{184, 0, -86}}) {
        SCOPED_TRACE(std::to_string(c.tile) + " " + std::to_string(c.dx) + " " + std::to_string(c.dy));
        // The count is taken just before the tap, so sounds already playing do not matter. An
        // ignored tap must not start even a click sound.
        size_t playing = engine::audio().playingChannels().size();
        tapTile(c.tile, c.dx, c.dy);
        EXPECT_EQ(engine::audio().playingChannels().size(), playing);
        // Longer than the 1200 ms a journey takes, so a journey started by mistake would be seen.
        wait(1500);
        EXPECT_EQ(scene(), "scene_map");
        EXPECT_EQ(wh::settings.getString("currentScene"), "scene_trail_7");
    }
}

// Follows one journey along its timeline: the click sounds and the hidden close button at the tap,
// the flash by 200 ms, the old soundtrack gone by 800 ms, the hub on screen by 1199 ms and its
// soundtrack from 1200 ms on.
TEST_F(MapAlbum, FastTravelEntersTheHubWithItsSoundtrack) {
    struct Case {
        const char* from;
        const char* fromMusic;  // the soundtrack playing when the map opens
        int hubTile;
        const char* hub;
        int channel;  // the hub's soundtrack
        int other;    // must have been faded out
    };
    const std::vector<Case> cases = {
        {"scene_main_deck_1", "ship", 184, "scene_trail_7", wh::kChannelIsland, wh::kChannelShip},
        {"scene_trail_7", "island", 24, "scene_main_deck_1", wh::kChannelShip, wh::kChannelIsland},
        {"scene_trail_3_puzzle", "puzzle", 184, "scene_trail_7", wh::kChannelIsland, wh::kChannelPuzzle},
        // The hub the player came from is entered afresh all the same.
        {"scene_trail_7", "island", 184, "scene_trail_7", wh::kChannelIsland, wh::kChannelShip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.hub);
        if (started) {
            wh::shutdownGame();
            started = false;
        }
        startAt(c.from, {{"trail7", true}, {"mainDeck1", true}}, {{"mapScale", 0.2}});
        // The soundtrack is started by hand so that the fade-out has something to silence,
        // whatever the scene itself would play.
        if (std::string(c.fromMusic) == "ship") wh::core.playAudioShip();
        if (std::string(c.fromMusic) == "island") wh::core.playAudioIsland();
        if (std::string(c.fromMusic) == "puzzle") wh::core.playAudioPuzzle();
        openMap();
        tapTile(c.hubTile, 100, -80);  // inside the hub box, near its corner
        // Checked before any wait, so both sounds have to start with the tap itself.
        EXPECT_EQ(channelsPlaying("button3"), 1);
        EXPECT_EQ(channelsPlaying("mapOpen"), 1);
        auto* btn = findObject("mapBtnClose");
        ASSERT_NE(btn, nullptr);
        EXPECT_DOUBLE_EQ(btn->alpha, 0);
        wait(200);
        EXPECT_EQ(channelsPlaying("flash1"), 1);
        wait(600);
        EXPECT_FALSE(engine::audio().isPlaying(c.other));
        wait(399);
        EXPECT_EQ(scene(), c.hub);
        // One millisecond before its start the hub's channel must be silent. In the last case the
        // same soundtrack was playing when the map opened, so this also shows that it is faded out
        // and begun again rather than left running.
        EXPECT_FALSE(engine::audio().isPlaying(c.channel));
        wait(1);  // 1200 ms after the tap
        EXPECT_TRUE(engine::audio().isPlaying(c.channel));
        // The island has a second channel, for the birds, that starts along with its music.
        if (c.channel == wh::kChannelIsland) { EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelBirds)); }
        wait(1000);
        EXPECT_EQ(wh::settings.getString("currentScene"), c.hub);
    }
}

TEST_F(MapAlbum, ASecondTapDuringTheWhiteCurtainDoesNothing) {
    // The delays place the second tap at once, at 300 ms and at 700 ms, all before the hub's
    // soundtrack starts at 1200 ms.
    for (int delay : {0, 300, 700}) {
        SCOPED_TRACE(delay);
        if (started) {
            wh::shutdownGame();
            started = false;
        }
        startAt("scene_fort_hall", {{"trail1", true}, {"trail7", true}, {"mainDeck1", true}}, {{"mapScale", 0.2}});
        openMap();
        // Worked out before the first tap, while the map's state is certain to be there. Both hubs
        // are marked visited, so this tap would start a journey of its own if it were accepted.
        Pt second = tileOnCanvas(184);
        tapTile(24);
        wait(delay);
        tap(second.x, second.y);
        EXPECT_EQ(channelsPlaying("button3"), 1);
        // Brings the total to 1500 ms after the first tap for each delay, which is past the end of
        // the journey.
        wait(1500 - delay);
        EXPECT_EQ(scene(), "scene_main_deck_1");
        EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelShip));
        EXPECT_FALSE(engine::audio().isPlaying(wh::kChannelIsland));
    }
}

TEST_F(MapAlbum, ATouchIsATapOnlyWithinFiveUnits) {
    for (double d : {5.0, 6.0}) {
        SCOPED_TRACE(d);
        if (started) {
            wh::shutdownGame();
            started = false;
        }
        startAt("scene_trail_5", {{"trail7", true}}, {{"mapScale", 0.2}});
        openMap();
        Pt p = tileOnCanvas(184);
        engine::injectTouch(engine::TouchPhase::Began, p.x, p.y);
        // The release is shifted by d on both axes. At 5 the straight distance is about 7.07 and
        // it still counts as a tap, so the limit applies to each axis by itself and includes 5. At
        // 6 the shift is 30 map units, well inside the hub box, so it is the movement that rules
        // the tap out, not a miss.
        engine::injectTouch(engine::TouchPhase::Ended, p.x + d, p.y - d);
        wait(1500);
        EXPECT_EQ(scene(), d <= 5 ? "scene_trail_7" : "scene_map");
    }
}

// ------------------------------------------------------------------ the album

TEST_F(MapAlbum, AlbumPagesInARingAndReopensOnTheSavedPhoto) {
    seed(wh::kSlideshowFile, json::array({"trail_10_tree", "cave_1_carvings", "gun_deck_1_ring"}));
    startAt("scene_trail_10");
    openAlbum();
    EXPECT_EQ(album()["counter"], "1 / 3");
    // The photos form a pile with the first at the bottom, which stays opaque. Photo n shows when
    // photos 2 to n are opaque and the later ones transparent.
    EXPECT_EQ(photoAlpha(1), 1);
    EXPECT_EQ(photoAlpha(2), 0);

    tapObject("albumPrevious");  // 1 -> 3
    wait(500);
    EXPECT_EQ(album()["counter"], "3 / 3");
    // Photo 3 lies on top, but photo 2 beneath it is opaque as well, as the pile requires.
    EXPECT_EQ(photoAlpha(2), 1);
    EXPECT_EQ(photoAlpha(3), 1);
    // The position is saved as a number counted from 1, matching the counter, not as an index from
    // 0.
    EXPECT_EQ(saved(wh::kSettingsFile)["cameraSlideNumber"], 3);

    tapObject("albumNext");  // 3 -> 1
    wait(500);
    EXPECT_EQ(album()["counter"], "1 / 3");
    // Going round from the last to the first has to clear the whole pile above photo 1, not just
    // the top photo.
    EXPECT_EQ(photoAlpha(2), 0);
    EXPECT_EQ(photoAlpha(3), 0);
    EXPECT_EQ(saved(wh::kSettingsFile)["cameraSlideNumber"], 1);

    tapObject("albumNext");  // 1 -> 2
    wait(500);
    EXPECT_EQ(album()["counter"], "2 / 3");
    EXPECT_EQ(saved(wh::kSettingsFile)["cameraSlideNumber"], 2);

    tapObject("albumClose");
    wait(1000);
    EXPECT_EQ(scene(), "scene_trail_10");
    EXPECT_TRUE(wh::hud.isShown());
    // The reopened album has to rebuild the pile from the saved 2: photo 2 opaque, photo 3
    // transparent.
    openAlbum();
    EXPECT_EQ(album()["counter"], "2 / 3");
    EXPECT_EQ(photoAlpha(2), 1);
    EXPECT_EQ(photoAlpha(3), 0);
    tapObject("albumPrevious");  // 2 -> 1
    wait(500);
    EXPECT_EQ(album()["counter"], "1 / 3");
    EXPECT_EQ(photoAlpha(2), 0);
}

TEST_F(MapAlbum, ASavedPositionOutsideTheListOpensTheFirstPhoto) {
    // Only a whole number from 1 to the number of photos counts as a position; text, booleans,
    // fractions and numbers beyond an int's range fall back to the first photo. The entry with 3
    // is the control: without it, an album that ignored the saved value would pass.
    const std::vector<std::pair<json, std::string>> cases = {
        {"", "1 / 3"},  {1, "1 / 3"},  {0, "1 / 3"},     {4, "1 / 3"},    {-2, "1 / 3"},
        {2.5, "1 / 3"}, {"2", "1 / 3"}, {true, "1 / 3"}, {1e300, "1 / 3"}, {3, "3 / 3"},
    };
    for (auto& [value, counter] : cases) {
        SCOPED_TRACE(value.dump());
        if (started) {
            wh::shutdownGame();
            started = false;
        }
        seed(wh::kSlideshowFile, json::array({"trail_10_tree", "cave_1_carvings", "gun_deck_1_ring"}));
        startAt("scene_trail_10", json::object(), {{"cameraSlideNumber", value}});
        openAlbum();
        EXPECT_EQ(album()["counter"], counter);
        // In the accepted case photo 2 must be opaque beneath photo 3; after a fallback it is
        // transparent.
        EXPECT_EQ(photoAlpha(2), counter == "3 / 3" ? 1 : 0);
    }
}

TEST_F(MapAlbum, EmptyAlbumShowsNoPhotoAndAnEmptyCounter) {
    seed(wh::kSlideshowFile, json::array());
    startAt("scene_trail_10", json::object(), {{"cameraSlideNumber", 2}});
    openAlbum();
    EXPECT_EQ(album()["counter"], "");
    EXPECT_EQ(findObject("albumPhoto1"), nullptr);
    tapObject("albumNext");
    // The button still answers with its sound when there is nothing to page through.
    EXPECT_EQ(channelsPlaying("selectItem"), 1);
    tapObject("albumPrevious");
    wait(300);
    EXPECT_EQ(album()["counter"], "");
    EXPECT_EQ(findObject("albumNotice")->alpha, 0);
    // The saved position stays as seeded even though it points to no photo; an empty album does
    // not correct it.
    EXPECT_EQ(saved(wh::kSettingsFile)["cameraSlideNumber"], 2);
}

TEST_F(MapAlbum, OnePhotoFlashesTheNoticeAndWritesNothing) {
    seed(wh::kSlideshowFile, json::array({"fort_top_3_wall"}));
    startAt("scene_fort_top_3", json::object(), {{"cameraSlideNumber", ""}});
    openAlbum();
    EXPECT_EQ(album()["counter"], "1 / 1");
    auto* notice = findObject("albumNotice");
    ASSERT_NE(notice, nullptr);
    tapObject("albumNext");
    wait(200);
    // The notice has faded in fully within 200 ms of the touch.
    EXPECT_DOUBLE_EQ(notice->alpha, 1);
    wait(2000);
    tapObject("albumPrevious");  // 2200 ms after the first
    wait(1000);                  // the first touch's fade-out has begun
    // This is 3200 ms after the first touch. If the second touch had restarted the notice, it
    // would still be fully visible here.
    EXPECT_LT(notice->alpha, 1);
    wait(4000);
    EXPECT_DOUBLE_EQ(notice->alpha, 0);
    EXPECT_EQ(album()["counter"], "1 / 1");
    // With one photo there is nowhere to page to, so the seeded value is left alone rather than
    // replaced by 1.
    EXPECT_EQ(saved(wh::kSettingsFile)["cameraSlideNumber"], "");
}

TEST_F(MapAlbum, AlbumShowsOnlyKnownPhotos) {
    // Of the five entries one remains: names are matched exactly, including case, unknown ones are
    // dropped, and a repeated photo counts once.
    seed(wh::kSlideshowFile, json::array({"../../secret", "trail_10_tree", "Trail_10_tree", "trail_10_tree", "hold"}));
    startAt("scene_trail_10");
    openAlbum();
    EXPECT_EQ(album()["counter"], "1 / 1");
    EXPECT_EQ(album()["photos"], json::array({"trail_10_tree"}));
    // Goes through the engine's objects rather than just the album's list, because a rejected name
    // must not reach an image path either. The cast gives null for objects that are not images,
    // and these are passed over.
    engine::forEachObject([](engine::DisplayObject& o) {
        if (auto* img = dynamic_cast<engine::Image*>(&o)) {
            EXPECT_EQ(img->path.find(".."), std::string::npos) << img->path;
            EXPECT_EQ(img->path.find("secret"), std::string::npos) << img->path;
        }
    });
}

// ------------------------------------------------------------------ the clue viewer

TEST_F(MapAlbum, ClueViewerShowsTheCardOfItsParameter) {
    startAt("scene_trail_3_puzzle");
    struct Case {
        json params;
        std::string card;  // "" when none shows
    };
    const std::vector<Case> cases = {
        {{{"clue", "clue_stone_tablet"}}, "images/clues/clue_stone_tablet.jpg"},
        {{{"clue", "../clue_x"}}, ""},
        {{{"clue", "clue_X"}}, ""},
        {{{"clue", ""}}, ""},
        {{{"clue", 7}}, ""},
        {json(nullptr), ""},
    };
    // One game serves all cases, as each ends with the viewer closed and the puzzle scene back on
    // screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.dump());
        wh::hud.hide();
        wh::core.fadeToScene("scene_clues", 450, c.params);
        wait(1000);
        ASSERT_EQ(scene(), "scene_clues");
        // Casting a null pointer gives null, so a missing card needs no separate handling.
        auto* card = dynamic_cast<engine::Image*>(findObject("clueCard"));
        if (c.card.empty()) {
            EXPECT_EQ(card, nullptr);
        } else {
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->path, c.card);
            // Between the background and the close button.
            auto* view = engine::scenes().currentView();
            // An ASSERT, because the next line indexes the children and would read past the end if
            // there were too few.
            ASSERT_EQ(view->numChildren(), 3u);
            EXPECT_EQ(view->children[1].get(), card);
        }
        tapObject("cluesClose");
        EXPECT_EQ(channelsPlaying("menuButtonClick"), 1);
        wait(1000);
        // The viewer returns to the saved scene, so opening it must not have put its own name
        // there.
        EXPECT_EQ(scene(), "scene_trail_3_puzzle");
        EXPECT_TRUE(wh::hud.isShown());
    }
}

TEST_F(MapAlbum, AnUnknownSavedSceneLeadsToTheMainMenu) {
    startAt("scene_trail_1");
    // Set after startAt(), since entering a scene saves that scene's name and would overwrite this
    // one.
    wh::settings.set("currentScene", "scene_nowhere");
    openAlbum();
    tapObject("albumClose");
    wait(1000);
    EXPECT_EQ(scene(), "scene_main_menu");
}

// ------------------------------------------------------------------ screen edges

TEST_F(MapAlbum, ControlsFollowAResizeAndLeaveNoListenerBehind) {
    startAt("scene_trail_1", {{"trail1", true}});
    // Counted before the map opens and compared after it closes. A listener left behind would
    // still act on the buttons of a closed screen at the next resize.
    size_t listeners = engine::resizeListenerCount();
    openMap();
    // The canvas stays 1024 wide, so the visible height is 1024 * 1080 / 1920 = 576, centred in
    // 768: that leaves 96 above and ends at 672.
    ASSERT_EQ(script({"resize 1920 1080"}).exitCode, 0);  // visible 96 to 672
    Pt close = centreOf(*findObject("mapBtnClose"));
    EXPECT_NEAR(close.x, 1024 - 45, 1e-6);
    EXPECT_NEAR(close.y, 672 - 50, 1e-6);
    Pt in = centreOf(*findObject("mapBtnZoomIn"));
    EXPECT_NEAR(in.y, 672 - 55, 1e-6);
    // The map did not move; the next drag applies the new vertical limits.
    tapObject("mapBtnClose");
    wait(1000);
    ASSERT_EQ(scene(), "scene_trail_1");
    EXPECT_EQ(engine::resizeListenerCount(), listeners);

    for (const char* screen : {"scene_camera_slideshow", "scene_clues"}) {
        SCOPED_TRACE(screen);
        wh::hud.hide();
        wh::core.fadeToScene(screen, 400, json{{"clue", "clue_stone_tablet"}});
        wait(1000);
        ASSERT_EQ(scene(), screen);
        // The screen opened at the wide size left by the previous step, so going back to 4:3 tests
        // a live resize. The visible top becomes 0 again.
        ASSERT_EQ(script({"resize 1024 768"}).exitCode, 0);
        const char* name = std::string(screen) == "scene_clues" ? "cluesClose" : "albumClose";
        Pt p = centreOf(*findObject(name));
        EXPECT_NEAR(p.x, 1024 - 70, 1e-6);
        EXPECT_NEAR(p.y, 70, 1e-6);
        EXPECT_DOUBLE_EQ(findObject(name)->xScale, 0.8);
        ASSERT_EQ(script({"resize 1920 1080"}).exitCode, 0);
        // Measured again, since the earlier point belongs to the previous window size.
        p = centreOf(*findObject(name));
        EXPECT_NEAR(p.y, 96 + 70, 1e-6);
        tapObject(name);
        wait(1000);
        ASSERT_EQ(scene(), "scene_trail_1");
        EXPECT_EQ(engine::resizeListenerCount(), listeners);
    }
}

TEST_F(MapAlbum, OnWideScreensTheAlbumLiesHigherAndTheCloseButtonsAreSmaller) {
    // The window size has to be set before startAt(), which starts the game with these options.
    options.windowWidth = 1920;
    options.windowHeight = 1000;  // a visible height of about 533
    seed(wh::kSlideshowFile, json::array({"trail_10_tree"}));
    startAt("scene_trail_10");
    ASSERT_TRUE(state()["isWide"].get<bool>());
    // The edges are read from the game rather than written as numbers. Here the visible height is
    // 1024 * 1000 / 1920, about 533.3, which puts the top near 117.3 and the bottom near 650.7.
    double top = state()["screenTop"], right = state()["screenRight"];
    openAlbum();
    Pt p = centreOf(*findObject("albumClose"));
    EXPECT_NEAR(p.x, right - 85, 1e-6);
    // The shift of 30 takes the close button up with the rest of the album: about 157.3 here,
    // against 187.3 for the clue viewer's button below.
    EXPECT_NEAR(p.y, top + 70 - 30, 1e-6);
    EXPECT_DOUBLE_EQ(findObject("albumClose")->xScale, 0.7);
    Pt photo = centreOf(*findObject("albumPhoto1"));
    Pt next = centreOf(*findObject("albumNext"));
    // Checks the distance between photo and button, not their positions, so it holds however far
    // the album is shifted as a whole.
    EXPECT_NEAR(next.y, photo.y + (630 - 374), 1e-6);
    EXPECT_LT(next.y + 50, state()["screenBottom"].get<double>());  // the hot spots stay on the screen
    tapObject("albumClose");
    wait(1000);
    wh::hud.hide();
    wh::core.fadeToScene("scene_clues", 450, json{{"clue", "clue_stone_tablet"}});
    wait(1000);
    p = centreOf(*findObject("cluesClose"));
    EXPECT_NEAR(p.y, top + 70, 1e-6);  // the viewer has no shift
}

// ------------------------------------------------------------------ the tables

TEST(MapTables, LocationRowsNameRealScenesAndKeys) {
    // Main and further tiles go into the same set, so a tile may not appear twice in a row or
    // belong to two rows. A tile shared by two locations would be cleared by a visit to either.
    std::set<int> tiles;
    std::set<std::string> keys;
    for (const wh::MapLocation& row : wh::mapLocations()) {
        EXPECT_TRUE(tiles.insert(row.tile).second) << row.tile;
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        for (int t : row.furtherTiles) EXPECT_TRUE(tiles.insert(t).second) << t;
        bool keyOfAScene = false;
        for (const char* s : row.scenes) {
            const wh::SceneInfo* info = wh::findSceneInfo(s);
            ASSERT_NE(info, nullptr) << s;
            // One scene carrying the row's key is enough; the others may have a different one.
            // Without such a scene, no scene of the row would match the key that clears its tiles.
            if (std::string(info->mapKey) == row.key) keyOfAScene = true;
        }
        EXPECT_TRUE(keyOfAScene) << row.key;
    }
    EXPECT_EQ(wh::mapLocations().size(), 70u);
    // 70 main tiles and 33 further ones. Adding or removing a row or a tile means changing these
    // counts too.
    EXPECT_EQ(tiles.size(), 103u);
    for (int t : tiles) {
        EXPECT_GE(t, 1);
        // The map measures 5184 by 3332 units; divided by 288 and 238 that makes 18 by 14, or 252
        // tiles. Numbering starts at 1, so the 0 used for the loose board's marker cannot belong
        // to a row.
        EXPECT_LE(t, 252);
    }
    EXPECT_EQ(wh::hubs().size(), 11u);
}

}  // namespace
