// Faults found by playing: a change asked for during a slide, an item taken
// while it fades in, timers that outlive their scene and the like, on the
// whole game headless.
#include "game_fixture.h"

#include "config.h"
#include "engine/audio.h"
#include "engine/platform.h"
#include "engine/scheduler.h"
#include "engine/viewport.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/state.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::writeFile;

class PlayFaults : public testing_support::SceneTest {
protected:
    void seed(const std::string& file, const std::string& content) { writeFile(docs() / file, content); }
    void tapAt(const json& rect) {
        tap(rect["x"].get<double>() + rect["w"].get<double>() / 2, rect["y"].get<double>() + rect["h"].get<double>() / 2);
    }
    json hotspot(const std::string& name) {
        json s = state();
        for (auto& h : s["hotspots"])
            if (h["name"] == name) return h;
        return nullptr;
    }
    int itemsShown(const std::string& item) {
        int n = 0;
        json s = state();
        for (auto& i : s["items"]) n += i["item"] == item;
        return n;
    }
    bool playing(int channel) {
        for (auto& c : engine::audio().playingChannels())
            if (c.channel == channel && !c.fading) return true;
        return false;
    }
};

// ---------------------------------------------------------------- a change during a slide

// On trail 1 the left path slides to trail 2 (850 ms); 100 ms later the
// player taps a control of the overlay. The newer change wins: its screen is
// entered with the overlay hidden, and trail 2, never seen, is not recorded.
TEST_F(PlayFaults, AChangeAskedForDuringASlideWinsAndTheSlidesTargetIsNeverShown) {
    seed("table_items.json", R"(["hatchet","clue_brass_tablet"])");
    seed("table_settings.json", R"({"currentScene":"scene_trail_1","currentSceneMusicType":"island"})");
    start();
    struct Case {
        const char* label;
        const char* screen;
        std::function<void()> control;  // tapped 100 ms into the slide
        bool viaBar;                    // the satchel bar is opened first
    };
    auto barTap = [this](double x, double y) { tap(x, wh::hud.groupItemsHolder->y + y); };
    std::vector<Case> cases = {
        {"map button", "scene_map", [this] { tap(wh::screenRight - 45, wh::screenBottom - 50); }, false},
        {"menu button", "scene_main_menu", [] {
             auto b = wh::hud.btnSettings->canvasBounds();
             engine::injectTouch(engine::TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
             engine::injectTouch(engine::TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
         }, false},
        {"camera button", "scene_camera_slideshow", [barTap] { barTap(160, 66); }, true},
        {"clue card", "scene_clues", [this] {
             double x = 0, y = 0;
             ASSERT_TRUE(wh::inventory.thumbnailCentre("clue_brass_tablet", x, y));
             tap(x, y);
         }, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        wh::settings.set("currentScene", "scene_trail_1");
        wh::saveSettings();
        enter("scene_trail_1");
        wait(500);
        ASSERT_TRUE(state()["hudShown"].get<bool>());
        if (c.viaBar) {
            tap(wh::screenLeft + 50, wh::screenBottom - 55);  // the satchel
            wait(900);
        }
        ASSERT_FALSE(hotspot("pathLeft").is_null()) << scene() << state()["hotspots"].dump();
        tapAt(hotspot("pathLeft"));
        ASSERT_TRUE(engine::scenes().transitioning());
        wait(100);
        c.control();
        wait(2500);
        EXPECT_EQ(scene(), c.screen);
        EXPECT_FALSE(state()["hudShown"].get<bool>());
        EXPECT_EQ(wh::hud.group->alpha, 0);
        EXPECT_EQ(saved("table_settings.json")["currentScene"], "scene_trail_1");
        EXPECT_EQ(wh::settings.getString("currentScene"), "scene_trail_1");
    }
}

// Out of the menu reached that way, Continue leads back to trail 1 with its
// own soundtrack; the menu's does not carry into play.
TEST_F(PlayFaults, TheMenuReachedDuringASlideLeadsBackWithoutItsSoundtrack) {
    seed("table_settings.json", R"({"currentScene":"scene_trail_1","currentSceneMusicType":"island"})");
    start();
    enter("scene_trail_1");
    wait(500);
    tapAt(hotspot("pathLeft"));
    wait(100);
    auto b = wh::hud.btnSettings->canvasBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    wait(12000);  // the menu's opening
    ASSERT_EQ(scene(), "scene_main_menu");
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_TRUE(playing(wh::kChannelMenu));
    wh::core.fadeOutAudioMenu();  // what Continue does, then the change
    wh::core.playAudioForMusicTypeDelay(wh::settings.getString("currentSceneMusicType"));
    wh::core.fadeToScene(wh::settings.getString("currentScene"));
    wait(3000);
    EXPECT_EQ(scene(), "scene_trail_1");
    EXPECT_TRUE(wh::hud.isShown());
    EXPECT_FALSE(playing(wh::kChannelMenu));
}

// ---------------------------------------------------------------- an item taken while it fades in

TEST_F(PlayFaults, AnItemTakenWhileItFadesInStaysGoneWithOneTakeText) {
    struct Case {
        const char* label;
        const char* steps;
        std::function<void()> reveal;
        long long takeAt;  // into the reveal
        const char* item;
        const char* text;
    };
    std::vector<Case> cases = {
        {"the full bucket (1600 ms fade)", R"({"bucketPlaced":true})", [this] { tap(560, 280); }, 1600 + 400,
         "bucket_water", "You take the bucket of water"},
        {"the brass key (800 ms fade after 800 ms)", R"({"trail3PuzzleCompleted":true})", [] {}, 800 + 300,
         "brass_key", "You take the brass key"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        seed("table_steps.json", c.steps);
        seed("table_items.json", "[]");
        restart();
        ASSERT_TRUE(engine::scenes().gotoScene("scene_trail_3"));
        c.reveal();
        wait(c.takeAt);
        auto img = game()->itemPicture(c.item);
        ASSERT_GT(img->alpha, 0);
        ASSERT_LT(img->alpha, 1);
        auto b = img->canvasBounds();
        tapItem(c.item);
        EXPECT_EQ(banner(), c.text);
        EXPECT_EQ(img->alpha, 0);
        for (int i = 0; i < 30; ++i) {
            wait(100);
            ASSERT_EQ(img->alpha, 0) << i;
        }
        // A second tap where it was finds nothing to take.
        wh::message.hide();
        wait(600);
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        EXPECT_NE(banner(), c.text);
        EXPECT_EQ(saved("table_items.json"), json::array({c.item}));
    }
}

// The reveal of the brass key is delayed by 800 ms: taken before it starts
// (through the satchel of a second visit's flags), it never shows.
TEST_F(PlayFaults, ADelayedRevealSkipsAnItemAlreadyTaken) {
    seed("table_steps.json", R"({"trail3PuzzleCompleted":true})");
    start();
    ASSERT_TRUE(engine::scenes().gotoScene("scene_trail_3"));
    wait(100);
    wh::steps.set("itemBrassKeyTaken");  // taken elsewhere in the meantime
    wait(2000);
    EXPECT_EQ(game()->itemPicture("brass_key")->alpha, 0);
    EXPECT_EQ(game()->picture("panelOpen")->alpha, 1);
}

// ---------------------------------------------------------------- timers that outlive their scene

// The tree close-up's satchel timer runs on when the tree is left (8000 ms
// after the first visit began). A game reset inside that window discards
// the scene object; the new game's first scene never sees the old timer.
TEST_F(PlayFaults, AGameResetInsideTheTreeClueWindowDropsItsTimer) {
    start();
    enter("scene_trail_10_tree_clue");
    wait(1000);
    // What the settings screen's reset hands over to the menu.
    ASSERT_TRUE(engine::scenes().gotoScene("scene_main_menu", engine::Effect::None, 0,
                                           json{{"gameReset", true}, {"language", "english"}}));
    wait(500);
    enter("scene_beach_1");
    wait(500);
    ASSERT_TRUE(wh::hud.isShown());
    wait(8000);
    EXPECT_FALSE(wh::itemsHolderOpen);
    EXPECT_EQ(scene(), "scene_beach_1");
}

// Without a reset the same timer still opens the satchel where the player is.
TEST_F(PlayFaults, TheTreeCluesTimerRunsOnWhileItsSceneLives) {
    start();
    enter("scene_trail_10_tree_clue");
    wait(1000);
    enter("scene_beach_1");
    wait(7200);
    EXPECT_TRUE(wh::itemsHolderOpen);
}

// Visit timers end with the scene manager's reset, also those of a slide's
// two scenes, so no callback outlives the scene objects.
TEST_F(PlayFaults, TheSceneManagersResetEndsEveryVisitsTimers) {
    start();
    int runs = 0;
    enter("scene_trail_1");
    engine::scheduler().after(500, [&runs] { ++runs; }, engine::scenes().visitTag());
    tapAt(hotspot("pathLeft"));
    engine::scheduler().after(500, [&runs] { ++runs; }, engine::scenes().visitTag());
    engine::scenes().reset();
    wait(1000);
    EXPECT_EQ(runs, 0);
}

// ---------------------------------------------------------------- places and states

TEST_F(PlayFaults, TheCameraTipTextStands12AboveThePicturesCentre) {
    start();
    enter("scene_trail_10_tree_clue");
    auto* tip = testing_support::inScene("tip:touchCameraImage");
    ASSERT_NE(tip, nullptr);
    auto& g = static_cast<engine::Group&>(*tip);
    ASSERT_GE(g.numChildren(), 2u);
    auto pic = g.children[0]->canvasBounds(), text = g.children[1]->canvasBounds();
    EXPECT_NEAR((pic.yMin + pic.yMax) / 2, wh::screenBottom - 223, 1e-6);
    EXPECT_NEAR((text.yMin + text.yMax) / 2, wh::screenBottom - 235, 1e-6);
}

// Opened, chest 1 loses its closed picture; the solved lid panel stays.
TEST_F(PlayFaults, ChestOneOpenHidesOnlyItsClosedPicture) {
    seed("table_steps.json", R"({"chest1PuzzleCompleted":true})");
    start();
    ASSERT_TRUE(engine::scenes().gotoScene("scene_trail_2", engine::Effect::None, 0, json{{"chest1PuzzleCompleted", true}}));
    wait(1500);
    EXPECT_EQ(game()->picture("chest1Closed")->alpha, 0);
    EXPECT_EQ(game()->picture("chest1Solved")->alpha, 1);
    enter("scene_trail_1");
    enter("scene_trail_2");
    EXPECT_EQ(game()->picture("chest1Closed")->alpha, 0);
    EXPECT_EQ(game()->picture("chest1Solved")->alpha, 1);
}

// A saved scene the game does not know is no game in progress: the menu
// offers Start, and no area soundtrack plays.
TEST_F(PlayFaults, AnUnknownSavedSceneIsNoGameToContinue) {
    seed("table_settings.json", R"({"currentScene":"scene_nowhere","currentSceneMusicType":"island"})");
    start();
    wait(2700 + 9000);
    ASSERT_EQ(scene(), "scene_main_menu");
    EXPECT_TRUE(testing_support::shown("btnStart"));
    EXPECT_FALSE(testing_support::shown("btnContinue"));
    auto b = testing_support::inScene("btnStart")->canvasBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    wait(2000);
    EXPECT_EQ(scene(), "scene_story_intro");
    for (int ch : {wh::kChannelIsland, wh::kChannelPuzzle}) EXPECT_FALSE(playing(ch)) << ch;
}

// In development mode the first scene's own resize handler places its back
// button from the new edges.
TEST_F(PlayFaults, TheFirstScenesResizeHandlerSeesTheNewEdges) {
    seed("table_settings.json", R"({"currentScene":"scene_inside_chest_1"})");
    options.dev = true;
    start();
    ASSERT_EQ(scene(), "scene_inside_chest_1");
    ASSERT_EQ(script({"resize 1920 1080"}).exitCode, 0);
    EXPECT_NEAR(wh::screenBottom, 672, 1e-6);
    EXPECT_NEAR(game()->backButton->y, wh::screenBottom - 175, 1e-6);
}

// ---------------------------------------------------------------- windows of any shape

// Every touch target of the dump, mapped to the window, lies inside it.
void expectAllInside(const json& targets, double w, double h) {
    ASSERT_FALSE(targets.empty());
    const engine::Viewport& v = engine::viewport();
    for (auto& t : targets) {
        SCOPED_TRACE(t.dump());
        double x = t["x"], y = t["y"], tw = t["w"], th = t["h"];
        auto a = v.canvasToWindow(x, y), b = v.canvasToWindow(x + tw, y + th);
        EXPECT_GE(a.x, -1e-6);
        EXPECT_GE(a.y, -1e-6);
        EXPECT_LE(b.x, w + 1e-6);
        EXPECT_LE(b.y, h + 1e-6);
    }
}

TEST_F(PlayFaults, ATallWindowKeepsEveryHotSpotOfTrail1WithinReach) {
    options.windowWidth = 600;
    options.windowHeight = 900;
    start();
    EXPECT_EQ(wh::screenLeft, 0);
    EXPECT_EQ(wh::screenRight, 1024);
    EXPECT_EQ(wh::screenTop, 0);
    EXPECT_EQ(wh::screenBottom, 768);
    enter("scene_trail_1");
    expectAllInside(state()["hotspots"], 600, 900);
    // A tap on the window's left edge, half way down, takes the left path.
    auto p = engine::viewport().windowToCanvas(10, 450);
    tap(p.x, p.y);
    wait(1000);
    EXPECT_EQ(scene(), "scene_trail_2");
}

// ---------------------------------------------------------------- touch targets in the state dump

// The dump's target of that name on the current screen (null when none).
json targetNamed(const json& state, const std::string& name) {
    for (auto& t : state["hotspots"])
        if (t["name"] == name) return t;
    return nullptr;
}

// The album lists its two hot spots; a script pages through the photos by
// tapping the middle of their rectangles.
TEST_F(PlayFaults, TheAlbumsDumpListsItsTwoHotSpotsAndPagingWorksFromThem) {
    seed("table_slideshow.json", R"(["trail_10_tree","cave_1_carvings","gun_deck_1_ring"])");
    seed("table_settings.json", R"({"currentScene":"scene_trail_10"})");
    start();
    enter("scene_trail_10");
    wh::core.fadeToScene("scene_camera_slideshow");
    wait(1000);
    ASSERT_EQ(scene(), "scene_camera_slideshow");
    json s = state();
    json previous = targetNamed(s, "albumPrevious"), next = targetNamed(s, "albumNext");
    ASSERT_FALSE(previous.is_null()) << s["hotspots"].dump();
    ASSERT_FALSE(next.is_null());
    EXPECT_EQ(next["w"], 100);
    EXPECT_EQ(next["h"], 100);
    EXPECT_EQ(previous["w"], 100);
    EXPECT_FALSE(targetNamed(s, "albumClose").is_null());
    EXPECT_EQ(s["album"]["counter"], "1 / 3");
    tapAt(next);
    wait(500);
    EXPECT_EQ(state()["album"]["counter"], "2 / 3");
    tapAt(next);
    wait(500);
    EXPECT_EQ(state()["album"]["counter"], "3 / 3");
    tapAt(previous);
    wait(500);
    EXPECT_EQ(state()["album"]["counter"], "2 / 3");
    // Leaving, the album takes no taps and lists nothing.
    tapAt(targetNamed(state(), "albumClose"));
    EXPECT_TRUE(state()["hotspots"].empty());
}

// The map lists its controls and each visited place; a tap on a place's
// rectangle travels there. The clue viewer lists its close.
TEST_F(PlayFaults, TheMapAndTheClueViewerListTheirTargets) {
    seed("table_settings.json", R"({"currentScene":"scene_trail_7"})");
    seed("table_map.json", R"({"trail7":true})");
    start();
    enter("scene_trail_7");
    wh::core.fadeToScene("scene_map");
    wait(1300);
    ASSERT_EQ(scene(), "scene_map");
    json s = state();
    for (const char* name : {"mapBtnClose", "mapBtnZoomIn", "mapBtnZoomOut", "mapPlace:trail7"})
        EXPECT_FALSE(targetNamed(s, name).is_null()) << name << " " << s["hotspots"].dump();
    int places = 0;
    for (auto& t : s["hotspots"]) places += t["name"].get<std::string>().rfind("mapPlace:", 0) == 0;
    EXPECT_EQ(places, 1);
    tapAt(targetNamed(s, "mapPlace:trail7"));
    wait(2000);
    EXPECT_EQ(scene(), "scene_trail_7");

    wh::core.fadeToScene("scene_clues", 400, json{{"clue", "clue_brass_tablet"}});
    wait(1000);
    ASSERT_EQ(scene(), "scene_clues");
    EXPECT_FALSE(targetNamed(state(), "cluesClose").is_null());
}

// At 600 x 900 every control of the settings lies inside the window, and the
// menu lists its buttons once its opening has played.
TEST_F(PlayFaults, FrontEndControlsAreListedAndATallWindowReachesThemAll) {
    options.windowWidth = 600;
    options.windowHeight = 900;
    start();
    wait(2700 + 9000);
    ASSERT_EQ(scene(), "scene_main_menu");
    json menu = state();
    for (const char* name : {"btnStart", "btnMenuSettings", "btnHowToPlay"})
        EXPECT_FALSE(targetNamed(menu, name).is_null()) << name << " " << menu["hotspots"].dump();
    expectAllInside(menu["hotspots"], 600, 900);

    tapAt(targetNamed(menu, "btnMenuSettings"));
    wait(1000);
    ASSERT_EQ(scene(), "scene_settings");
    json settings = state();
    for (const char* name : {"bandMusic", "bandSound", "btnBack", "btnCredits", "btnResetGame", "btnWebSite",
                             "languageRow:english", "languageRow:arabic"})
        EXPECT_FALSE(targetNamed(settings, name).is_null()) << name << " " << settings["hotspots"].dump();
    // The reset's confirmation is hidden: its buttons are not listed.
    EXPECT_TRUE(targetNamed(settings, "btnResetConfirmYes").is_null());
    expectAllInside(settings["hotspots"], 600, 900);
    tapAt(targetNamed(settings, "btnBack"));
    wait(1000);
    EXPECT_EQ(scene(), "scene_main_menu");
}

// Whatever asks for the overlay while a front-end screen or a story letter
// is on screen, it stays hidden there.
TEST_F(PlayFaults, TheOverlayStaysHiddenOnTheScreensThatHaveNone) {
    seed("table_settings.json", R"({"currentScene":"scene_trail_1"})");
    start();
    for (const char* screen : {"scene_map", "scene_main_menu", "scene_camera_slideshow", "scene_settings",
                               "scene_story_intro"}) {
        SCOPED_TRACE(screen);
        enter("scene_trail_1");
        wait(500);
        ASSERT_TRUE(wh::hud.isShown());
        wh::hud.hide();
        ASSERT_TRUE(engine::scenes().gotoScene(screen));
        wh::hud.show();
        wait(500);
        EXPECT_FALSE(wh::hud.isShown());
        EXPECT_EQ(wh::hud.group->alpha, 0);
    }
}

}  // namespace
