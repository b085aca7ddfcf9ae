// The front-end screens after a window resize: each places its controls as
// it would when built at the new size.
#include "game_fixture.h"

#include "config.h"
#include "engine/display.h"
#include "engine/scenes.h"
#include "engine/scroll_view.h"
#include "library/library_core.h"
#include "library/state.h"
#include "scenes/front/front_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

using nlohmann::json;
using testing_support::GameTest;
using testing_support::inScene;

namespace {

struct Screen {
    const char* scene;
    json params;
    long long settle;  // how long the screen runs before the resize
    bool introPlayed;  // the main menu's intro has run before
};

// The places of a screen's named objects: canvas rectangle and visibility.
struct Place {
    double xMin, yMin, xMax, yMax;
    bool visible;
};
using Places = std::map<std::string, Place>;

// Objects that move by themselves whatever the window: the drifting clouds,
// the surf and the marker's glow.
bool animates(const std::string& name) {
    return name == "cloudStrip" || name == "surf1" || name == "surf2" || name.rfind("mapGlow", 0) == 0;
}

Places places() {
    Places out;
    std::map<std::string, int> seen;
    // The painted map stays where it is on a resize; only its controls move.
    std::set<const engine::DisplayObject*> map;
    if (auto* group = dynamic_cast<engine::Group*>(inScene("groupMap")))
        engine::forEachObject([&](engine::DisplayObject& o) { map.insert(&o); }, group), map.insert(group);
    engine::forEachObject([&](engine::DisplayObject& o) {
        if (o.name.empty() || o.removed() || animates(o.name) || map.count(&o)) return;
        auto b = o.canvasBounds();
        std::string key = o.name + "#" + std::to_string(seen[o.name]++);
        out[key] = {b.xMin, b.yMin, b.xMax, b.yMax, o.isVisible};
    }, engine::scenes().currentView());
    return out;
}

class FrontResize : public GameTest {
protected:
    void seedSettings() {
        testing_support::writeFile(docs() / wh::kSettingsFile,
                                   json{{"language", "german"}, {"checkDeviceLanguage", false},
                                        {"currentScene", "scene_trail_1"}}
                                       .dump());
        testing_support::writeFile(docs() / wh::kSlideshowFile, json::array({"trail_10_tree"}).dump());
        testing_support::writeFile(docs() / wh::kMapFile, json{{"trail1", true}}.dump());
    }

    // Starts at a window size, enters the screen and lets it run.
    void enter(const Screen& s, int w, int h) {
        if (started) {
            wh::shutdownGame();
            started = false;
        }
        options.windowWidth = w;
        options.windowHeight = h;
        start();
        wh::introAnimationCompleted = s.introPlayed;
        wh::core.fadeToScene(s.scene, 400, s.params);
        wait(900);
        ASSERT_EQ(scene(), s.scene);
        wait(s.settle);
    }
};

const Screen kScreens[] = {
    {"scene_main_menu", nullptr, 500, true},
    {"scene_main_menu", nullptr, 3000, false},  // resized in the middle of the intro
    {"scene_settings", nullptr, 500, false},
    {"scene_settings_credits", nullptr, 500, false},
    {"scene_settings_how_to_play", nullptr, 500, false},
    {"scene_story_intro", nullptr, 200, false},   // Continue still below the screen
    {"scene_story_intro", nullptr, 7500, false},  // Continue risen, the box shown
    {"scene_story_exit", nullptr, 7500, false},
    {"scene_thank_you", nullptr, 500, false},
    {"scene_map", nullptr, 500, false},
    {"scene_camera_slideshow", nullptr, 500, false},
    {"scene_clues", json{{"clue", "clue_stone_tablet"}}, 500, false},
};

TEST_F(FrontResize, EveryScreenPlacesItsControlsAsIfBuiltAtTheNewSize) {
    seedSettings();
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::string(s.scene) + " after " + std::to_string(s.settle) + " ms");
        for (auto [w, h, w2, h2] : {std::array{1024, 768, 1920, 810}, std::array{1920, 810, 1024, 768}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " to " + std::to_string(w2) + "x" +
                         std::to_string(h2));
            enter(s, w2, h2);
            if (!s.introPlayed && std::string(s.scene) == "scene_main_menu") wait(10000);  // its intro ends
            Places built = places();

            enter(s, w, h);
            ASSERT_EQ(script({"resize " + std::to_string(w2) + " " + std::to_string(h2)}).exitCode, 0);
            if (!s.introPlayed && std::string(s.scene) == "scene_main_menu") {
                EXPECT_TRUE(wh::introAnimationCompleted);
                wait(10000);  // nothing of the intro moves on afterwards
            }
            Places resized = places();
            for (auto& [name, p] : built) {
                SCOPED_TRACE(name);
                auto it = resized.find(name);
                ASSERT_NE(it, resized.end());
                EXPECT_EQ(it->second.visible, p.visible);
                if (!p.visible) continue;  // a hidden control may wait anywhere
                EXPECT_NEAR(it->second.xMin, p.xMin, 1e-6);
                EXPECT_NEAR(it->second.yMin, p.yMin, 1e-6);
                EXPECT_NEAR(it->second.xMax, p.xMax, 1e-6);
                EXPECT_NEAR(it->second.yMax, p.yMax, 1e-6);
            }
            EXPECT_EQ(resized.size(), built.size());
        }
    }
}

// The fault that showed it: the menu laid out at 4:3 and widened cut How to
// play off at the bottom (its centre on the bottom edge); the language list
// must reach the new bottom edge.
TEST_F(FrontResize, AWidenedMenuKeepsEveryButtonInTheWindow) {
    seedSettings();
    enter(kScreens[0], 1024, 768);
    ASSERT_EQ(script({"resize 1920 810"}).exitCode, 0);
    for (const char* name : {"btnContinueLabel", "btnMenuSettingsLabel", "btnHowToPlayLabel", "btnExitGameLabel",
                             "btnOtherGamesLabel", "btnFacebook", "btnYouTube"}) {
        SCOPED_TRACE(name);
        auto* o = inScene(name);
        ASSERT_NE(o, nullptr);
        auto b = o->canvasBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        EXPECT_GT(y, wh::screenTop);
        EXPECT_LT(y, wh::screenBottom - 15);  // at least the upper half of a line in sight
        EXPECT_GT(x, wh::screenLeft);
        EXPECT_LT(x, wh::screenRight);
        EXPECT_TRUE(testing_support::shown(name));
    }
    wh::core.fadeToScene("scene_settings");
    wait(900);
    ASSERT_EQ(script({"resize 1024 768"}).exitCode, 0);
    auto* list = static_cast<engine::ScrollView*>(inScene("languageList"));
    ASSERT_NE(list, nullptr);
    EXPECT_DOUBLE_EQ(list->y, 0);
    EXPECT_DOUBLE_EQ(list->viewHeight(), 768);
}

}  // namespace
