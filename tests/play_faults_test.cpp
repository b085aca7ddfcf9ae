// Faults found by playing: a change asked for during a slide, an item taken
// while it fades in, timers that outlive their scene and the like, on the
// whole game headless.
#include "game_fixture.h"

#include "config.h"
#include "engine/audio.h"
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

}  // namespace
