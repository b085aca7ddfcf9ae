// Windows of every shape: every touch target of every scene stays within a
// finger's reach on the visible canvas, the ways along the screen's edges
// follow them, and the main menu keeps its controls apart and on screen.
#include "game_fixture.h"

#include "config.h"
#include "engine/display.h"
#include "engine/platform.h"
#include "engine/scroll_view.h"
#include "engine/viewport.h"
#include "library/state.h"
#include "scenes/front/front_common.h"

#include <algorithm>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

struct WindowShape {
    const char* label;
    int w, h;
};

const WindowShape kShapes[] = {
    {"4:3", 1024, 768}, {"16:10", 1920, 1200}, {"16:9", 1920, 1080},
    {"2:1", 2048, 1024}, {"21:9", 2560, 1080}, {"3:4", 768, 1024},
};

void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.label; }
std::string shapeName(const testing::TestParamInfo<WindowShape>& info) {
    std::string label = info.param.label;
    return "Ratio" + label.replace(label.find(':'), 1, "to");
}

// The least a target keeps inside the visible canvas, each way: a fingertip.
constexpr double kFinger = 40;

// Targets that keep less, by their nature: the clock's minute hand, whose own
// thin picture takes its drags, and the settings' language rows, eighteen in
// a list 610 high; and, once their board is done, pieces moved out of the
// way: the stone wall's notches sunk with the door behind the hedge, the
// brass-object cabinet's objects raised with its panel, the shield lowered
// with the sword hung in it.
struct Exception {
    const char* scene;
    const char* target;  // the name, or its start
    bool finishedOnly;
};
const Exception kExceptions[] = {
    {"scene_island_beach_3_hut_clock_puzzle", "minuteHand", false},
    {"scene_settings", "languageRow:", false},
    {"scene_island_beach_3_stone_wall_puzzle", "notch", true},
    {"scene_fort_tower_cabinet_2_puzzle", "object", true},
    {"scene_captains_room_swords", "shield", true},
};

bool excepted(const std::string& scene, const std::string& target, bool finished) {
    return std::any_of(std::begin(kExceptions), std::end(kExceptions), [&](const Exception& e) {
        return scene == e.scene && target.rfind(e.target, 0) == 0 && (finished || !e.finishedOnly);
    });
}

// The part of a dump rectangle inside the visible canvas, width and height.
std::pair<double, double> visiblePart(const json& r) {
    double x0 = std::max(r["x"].get<double>(), wh::screenLeft);
    double y0 = std::max(r["y"].get<double>(), wh::screenTop);
    double x1 = std::min(r["x"].get<double>() + r["w"].get<double>(), wh::screenRight);
    double y1 = std::min(r["y"].get<double>() + r["h"].get<double>(), wh::screenBottom);
    return {std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

class WindowShapes : public testing_support::SceneTest {
protected:
    void startAt(int w, int h) {
        options.windowWidth = w;
        options.windowHeight = h;
        restart();
    }
    // Taps the visible part of the named hot spot where the hot spot itself
    // takes the touch (another target may lie over part of it), nearest to
    // the middle; says whether there is such a place.
    bool tapWhereItAnswers(const std::string& spot) {
        json r = spotRect(spot);
        auto* target = testing_support::inScene("spot:" + spot);
        if (!r.is_object() || !target) return false;
        double x0 = std::max(r["x"].get<double>(), wh::screenLeft);
        double y0 = std::max(r["y"].get<double>(), wh::screenTop);
        double x1 = std::min(r["x"].get<double>() + r["w"].get<double>(), wh::screenRight);
        double y1 = std::min(r["y"].get<double>() + r["h"].get<double>(), wh::screenBottom);
        double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, best = -1, bx = 0, by = 0;
        for (double y = y0 + 5; y < y1; y += 10)
            for (double x = x0 + 5; x < x1; x += 10) {
                engine::DisplayObject* first = nullptr;
                for (auto* o : engine::hitTest(x, y))
                    if (engine::canTakeTouches(*o)) {
                        first = o;
                        break;
                    }
                double d = std::hypot(x - cx, y - cy);
                if (first == target && (best < 0 || d < best)) best = d, bx = x, by = y;
            }
        if (best < 0) return false;
        tap(bx, by);
        return true;
    }
};

class EveryScene : public WindowShapes, public testing::WithParamInterface<WindowShape> {};

// Every armed touch target of every registered scene and screen, from a
// fresh and from a finished save, keeps at least a fingertip (40 x 40 canvas
// units) inside the visible canvas at every window shape.
TEST_P(EveryScene, EveryTouchTargetKeepsAFingertipOnScreen) {
    const WindowShape& shape = GetParam();
    startAt(shape.w, shape.h);
    std::vector<std::string> problems;
    forEveryScene([&](const std::string& name, bool finished) {
        wh::introAnimationCompleted = true;  // the main menu's controls in place
        wait(game() ? 100 : 7500);           // a letter's Continue rises after 6 s
        json dump = state();
        for (auto& t : dump["hotspots"]) {
            auto [w, h] = visiblePart(t);
            if ((w < kFinger || h < kFinger) && !excepted(name, t["name"], finished))
                problems.push_back(name + (finished ? " (finished) " : " (fresh) ") + t["name"].get<std::string>() +
                                   ": " + std::to_string(int(w)) + " x " + std::to_string(int(h)));
        }
    });
    std::string all;
    for (auto& p : problems) all += "  " + p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " targets out of reach at " << shape.label << ":\n" << all;
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, EveryScene, testing::ValuesIn(kShapes),
                         shapeName);

// The ways along the top and bottom edges, which a 16:9 or 2:1 window used to
// cut off: each keeps a fingertip on screen and leads where it goes, at
// 16:9 and 2:1 as built, and after a window turned from 4:3 to 2:1.
TEST_F(WindowShapes, TheWaysAlongTheEdgesLeadOnAtEveryShapeAndAfterAResize) {
    struct Way {
        const char* scene;
        const char* spot;
        const char* to;
    };
    const Way ways[] = {
        {"scene_beach", "pathUp", "scene_fort_outside"},
        {"scene_cave_1", "floor", "scene_trail_5"},
        {"scene_island_beach_2_items", "backBottom", "scene_island_beach_2"},
        {"scene_island_beach_3_hut", "floor", "scene_island_beach_3"},
        {"scene_island_beach_4_target", "backBottom", "scene_island_beach_4"},
        {"scene_island_obelisk", "ground", "scene_island_trail_3"},
        {"scene_island_sun_altar", "pathDown", "scene_island_trail_4"},
        {"scene_island_temple_room_bottom", "topBand", "scene_island_temple_room_top"},
        {"scene_island_temple_room_top", "back", "scene_island_temple_outside"},
        {"scene_island_temple_top", "back", "scene_island_temple_outside"},
        {"scene_island_trail_1", "pathBack", "scene_island_beach_1"},
        {"scene_island_trail_4", "pathBack", "scene_island_trail_3"},
        {"scene_trail_3", "pathBack", "scene_trail_1"},
        {"scene_trail_4", "pathBack", "scene_trail_1"},
        {"scene_trail_5", "pathBottom", "scene_trail_4"},
        {"scene_trail_7", "pathBottom", "scene_trail_5"},
        {"scene_trail_8", "pathBottom", "scene_trail_7"},
        {"scene_village_courtyard", "back", "scene_village_gate"},
        {"scene_village_gate", "back", "scene_island_beach_4"},
        {"scene_village_hut_2", "back", "scene_village_courtyard"},
        {"scene_village_trail", "back", "scene_village_courtyard"},
        {"scene_waterfall_cave_3", "topLeft", "scene_waterfall_cave_1"},
    };
    struct Case {
        const char* label;
        int w, h;
        int resizeW, resizeH;  // 0: not resized
    };
    const Case cases[] = {{"16:9", 1920, 1080, 0, 0}, {"2:1", 2048, 1024, 0, 0}, {"4:3 turned 2:1", 1024, 768, 2048, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        startAt(c.w, c.h);
        for (const Way& way : ways) {
            SCOPED_TRACE(way.scene);
            enter(way.scene);
            if (c.resizeW) {
                ASSERT_EQ(script({"resize " + std::to_string(c.resizeW) + " " + std::to_string(c.resizeH)}).exitCode, 0);
            }
            wait(600);
            json r = spotRect(way.spot);
            ASSERT_TRUE(r.is_object()) << state()["hotspots"].dump();
            auto [w, h] = visiblePart(r);
            EXPECT_GE(w, kFinger);
            EXPECT_GE(h, kFinger);
            ASSERT_TRUE(tapWhereItAnswers(way.spot));
            EXPECT_TRUE(reachScene(way.to));
        }
    }
}

// At 1920 x 810, wider than 2:1, the main menu has the 2:1 layout: its
// controls lie apart from one another and wholly on screen, How to play too.
TEST_F(WindowShapes, TheMainMenuOfAWindowWiderThan2To1KeepsItsControlsApartAndOnScreen) {
    startAt(1920, 810);
    EXPECT_EQ(wh::screenTop, 128);
    EXPECT_EQ(wh::screenBottom, 640);
    wh::introAnimationCompleted = true;
    wh::core.fadeToScene("scene_main_menu");
    wait(1500);
    ASSERT_EQ(scene(), "scene_main_menu");
    json controls = state()["hotspots"];
    ASSERT_GE(controls.size(), 8u) << controls.dump();
    bool howToPlay = false;
    for (size_t i = 0; i < controls.size(); ++i) {
        const json& a = controls[i];
        SCOPED_TRACE(a.dump());
        howToPlay = howToPlay || a["name"] == "btnHowToPlay";
        EXPECT_GE(a["x"].get<double>(), wh::screenLeft);
        EXPECT_GE(a["y"].get<double>(), wh::screenTop);
        EXPECT_LE(a["x"].get<double>() + a["w"].get<double>(), wh::screenRight);
        EXPECT_LE(a["y"].get<double>() + a["h"].get<double>(), wh::screenBottom);
        for (size_t k = i + 1; k < controls.size(); ++k) {
            const json& b = controls[k];
            EXPECT_FALSE(overlap(a, b)) << "overlaps " << b.dump();
        }
    }
    EXPECT_TRUE(howToPlay) << controls.dump();
}

// The front-end screens at every window shape: their panels, labels and
// buttons lie wholly inside the visible canvas, in English, in two languages
// with long texts and in Arabic, whose title line is the tallest, and a text
// page's title stands clear above its panel's border. The parts are found by name; a hidden part (a label of
// another language, a banner of another build) is skipped.
struct FrontScreen {
    const char* scene;
    long long settle;  // a letter's box and its Continue come after 7 s
    bool askReset;     // the settings' reset question open
    std::vector<std::string> parts;
};

std::vector<std::string> withSocialButtons(std::vector<std::string> parts) {
    for (auto& net : wh::front::socialNetworks()) parts.push_back(net.name);
    return parts;
}

const std::vector<FrontScreen>& frontScreens() {
    static const std::vector<FrontScreen> list = {
        {"scene_main_menu", 500, false,
         withSocialButtons({"menuPanel", "menuTitle", "btnStart", "btnStartLabel", "btnContinue", "btnContinueLabel",
                            "btnMenuSettings", "btnMenuSettingsLabel", "btnHowToPlay", "btnHowToPlayLabel",
                            "btnExitGame", "btnExitGameLabel", "btnOtherGames", "btnOtherGamesLabel"})},
        {"scene_settings", 500, false,
         {"btnBack", "knobMusic", "knobSound", "btnRateApp", "btnOtherGames", "btnCredits", "btnResetGame",
          "btnWebSite", "languageList"}},
        {"scene_settings", 500, true, {"resetQuestion", "btnResetConfirmYes", "btnResetCancel"}},
        {"scene_settings_credits", 500, false,
         withSocialButtons({"btnBack", "pagePanel", "pageTitle", "pageBody", "btnWebSite"})},
        {"scene_settings_how_to_play", 500, false, {"btnBack", "pagePanel", "pageTitle", "pageBody"}},
        {"scene_story_intro", 7500, false,
         {"translationPanel", "translationText", "btnContinueStory", "btnContinueStoryLabel"}},
        {"scene_story_exit", 7500, false,
         {"translationPanel", "translationText", "btnContinueStory", "btnContinueStoryLabel"}},
        {"scene_thank_you", 500, false,
         withSocialButtons({"thankYouPanel", "thankYouTitle", "thankYouText", "btnRateApp", "btnOtherGames",
                            "btnMainMenu", "btnWebSite"})},
        {"scene_camera_slideshow", 500, false, {"albumClose", "albumCounter"}},
    };
    return list;
}

// What a part covers as drawn: a text its ink, a scrolling view its visible
// rectangle, a shape its outline too.
engine::DisplayObject::Bounds drawnBounds(const engine::DisplayObject& o) {
    if (auto* text = dynamic_cast<const engine::Text*>(&o)) return text->inkBounds();
    if (auto* view = dynamic_cast<const engine::ScrollView*>(&o)) return view->visibleBounds();
    auto b = o.canvasBounds();
    if (auto* shape = dynamic_cast<const engine::Shape*>(&o)) {
        const double half = shape->strokeWidth / 2;
        b = {b.xMin - half, b.yMin - half, b.xMax + half, b.yMax + half};
    }
    return b;
}

class FrontScreens : public WindowShapes, public testing::WithParamInterface<WindowShape> {};

TEST_P(FrontScreens, PanelsAndLabelsLieInsideTheVisibleCanvasAndTitlesClearOfTheirPanels) {
    const WindowShape& shape = GetParam();
    startAt(shape.w, shape.h);
    wh::introAnimationCompleted = true;  // the main menu's controls in place
    wh::slideshow = {"trail_10_tree"};   // the album shows its counter
    constexpr double kSlack = 0.5, kTitleClearance = 4;
    std::vector<std::string> problems;
    for (const char* language : {"english", "german", "russian", "arabic"}) {
        wh::settings.set("language", language);
        for (const FrontScreen& s : frontScreens()) {
            const std::string where = std::string(language) + " " + s.scene + (s.askReset ? " (reset asked) " : " ");
            ASSERT_TRUE(engine::scenes().gotoScene(s.scene)) << s.scene;
            wait(s.settle);
            if (s.askReset) {
                tapCentreOf(*testing_support::inScene("btnResetGame"));
                wait(600);
            }
            int checked = 0;
            for (const std::string& name : s.parts) {
                auto* o = testing_support::inScene(name);
                if (!o) {
                    problems.push_back(where + name + ": not found");
                    continue;
                }
                if (!o->visibleInTree() || o->worldAlpha() <= 0) continue;
                ++checked;
                auto b = drawnBounds(*o);
                if (b.xMin < wh::screenLeft - kSlack || b.yMin < wh::screenTop - kSlack ||
                    b.xMax > wh::screenRight + kSlack || b.yMax > wh::screenBottom + kSlack)
                    problems.push_back(where + name + ": (" + std::to_string(int(b.xMin)) + ", " +
                                       std::to_string(int(b.yMin)) + ")-(" + std::to_string(int(b.xMax)) + ", " +
                                       std::to_string(int(b.yMax)) + ")");
            }
            if (checked == 0) problems.push_back(where + "nothing shown");
            if (auto* title = testing_support::inScene("pageTitle")) {
                const double titleBottom = drawnBounds(*title).yMax;
                const double border = drawnBounds(*testing_support::inScene("pagePanel")).yMin;
                if (titleBottom + kTitleClearance > border)
                    problems.push_back(where + "the title's foot at " + std::to_string(int(titleBottom)) +
                                       ", the panel's border at " + std::to_string(int(border)));
            }
        }
    }
    std::string all;
    for (auto& p : problems) all += "  " + p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems at " << shape.label << " (visible canvas y "
                                  << wh::screenTop << " to " << wh::screenBottom << "):\n" << all;
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, FrontScreens, testing::ValuesIn(kShapes),
                         shapeName);

// On wider windows the whole band shows between bars: a tap on the left bar
// reaches nothing, a tap just inside the drawn canvas reaches its left edge.
TEST_F(WindowShapes, AWindowWiderThan2To1ShowsThe2To1BandBetweenBarsLeftAndRight) {
    startAt(2560, 1080);
    EXPECT_EQ(wh::screenLeft, 0);
    EXPECT_EQ(wh::screenRight, 1024);
    EXPECT_EQ(wh::screenTop, 128);
    EXPECT_EQ(wh::screenBottom, 640);
    EXPECT_TRUE(state()["isWide"].get<bool>());
    const engine::Viewport& v = engine::viewport();
    EXPECT_NEAR(v.offsetX, 200, 1e-9);
    EXPECT_NEAR(v.windowToCanvas(200, 0).x, 0, 1e-9);
    EXPECT_NEAR(v.windowToCanvas(2360, 1080).y, 640, 1e-9);
}

}  // namespace
