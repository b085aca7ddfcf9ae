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
// Where the ways along the edges answer first: the 40 canvas units of each
// nearest its visible edge. A way is tapped at its middle, this far in.
constexpr double kEdgeBand = 40;
constexpr double kEdgeTapIn = 30;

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

// The touch targets of a state dump: its hot spots and other targets, and
// the item pictures to be taken.
std::vector<json> targetsOf(const json& dump) {
    std::vector<json> out(dump["hotspots"].begin(), dump["hotspots"].end());
    out.insert(out.end(), dump["items"].begin(), dump["items"].end());
    return out;
}

// A target's name, "item <id>" for an item picture.
std::string labelOf(const json& target) {
    return target.contains("name") ? target["name"].get<std::string>() : "item " + target["item"].get<std::string>();
}

using testing_support::Box;
using testing_support::visibleBox;

// The part of a dump rectangle inside the visible canvas, width and height.
std::pair<double, double> visiblePart(const json& r) {
    Box b = visibleBox(r);
    return {std::max(0.0, b.x1 - b.x0), std::max(0.0, b.y1 - b.y0)};
}

class WindowShapes : public testing_support::SceneTest {
protected:
    void startAt(int w, int h) {
        options.windowWidth = w;
        options.windowHeight = h;
        restart();
    }
    // Taps a way as the dump lists it, at the middle of its visible part:
    // a way along an edge 30 in from the visible edge it names, any other
    // at the centre.
    void tapWay(const json& r) {
        Box b = visibleBox(r);
        double y = !r.contains("edge") ? (b.y0 + b.y1) / 2 : r["edge"] == "top" ? b.y0 + kEdgeTapIn : b.y1 - kEdgeTapIn;
        tap((b.x0 + b.x1) / 2, y);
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
        for (const json& t : targetsOf(state())) {
            auto [w, h] = visiblePart(t);
            if ((w < kFinger || h < kFinger) && !excepted(name, labelOf(t), finished))
                problems.push_back(name + (finished ? " (finished) " : " (fresh) ") + labelOf(t) + ": " +
                                   std::to_string(int(w)) + " x " + std::to_string(int(h)));
        }
    });
    std::string all;
    for (auto& p : problems) all += "  " + p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " targets out of reach at " << shape.label << ":\n" << all;
}

// The overlay's buttons that take touches now (satchel, camera, hint, map,
// menu), by their canvas rectangles.
std::string pathOf(const engine::DisplayObject* o) {
    std::string out;
    for (; o; o = o->parent()) out += (o->name.empty() ? "?" : o->name) + "<";
    return out;
}

std::vector<engine::DisplayObject::Bounds> overlayButtons() {
    std::vector<engine::DisplayObject::Bounds> out;
    for (auto& b : {wh::hud.satchelClosed, wh::hud.satchelOpen, wh::hud.btnHUDCamera, wh::hud.btnHUDHints,
                    wh::hud.btnMap, wh::hud.btnSettings})
        if (b && engine::canTakeTouches(*b)) out.push_back(b->canvasBounds());
    return out;
}

// The rectangle [x0, x1] x [y0, y1] holds a fingertip (kFinger square) that
// none of the obstacles covers. Only squares with a side on a side of the
// rectangle or of an obstacle need trying.
bool holdsFingertipClearOf(double x0, double y0, double x1, double y1,
                           const std::vector<engine::DisplayObject::Bounds>& obstacles) {
    std::vector<double> xs{x0, x1 - kFinger}, ys{y0, y1 - kFinger};
    for (auto& o : obstacles) {
        xs.insert(xs.end(), {o.xMax, o.xMin - kFinger});
        ys.insert(ys.end(), {o.yMax, o.yMin - kFinger});
    }
    for (double x : xs)
        for (double y : ys) {
            if (x < x0 || y < y0 || x + kFinger > x1 || y + kFinger > y1) continue;
            bool clear = std::none_of(obstacles.begin(), obstacles.end(), [&](const engine::DisplayObject::Bounds& o) {
                return x < o.xMax && o.xMin < x + kFinger && y < o.yMax && o.yMin < y + kFinger;
            });
            if (clear) return true;
        }
    return false;
}

// The frontmost object that takes a touch at the canvas point, or null.
engine::DisplayObject* firstToAnswer(double x, double y) {
    for (auto* o : engine::hitTest(x, y))
        if (engine::canTakeTouches(*o)) return o;
    return nullptr;
}

// The object, or one of the groups it lies in, is the dump's target: its
// name (a hot spot's with "spot:") and its rectangle.
bool isTarget(const engine::DisplayObject* o, const json& target) {
    const std::string name = target.contains("name") ? target["name"].get<std::string>()
                                                     : "item:" + target["item"].get<std::string>();
    for (; o; o = o->parent()) {
        if (o->name != name && o->name != "spot:" + name && !(target.contains("item") && o->itemName == target["item"]))
            continue;
        if (dynamic_cast<const engine::ScrollView*>(o)) return true;  // listed by its visible part
        auto b = o->canvasBounds();
        auto near = [](double a, const json& v) { return std::fabs(a - v.get<double>()) < 0.02; };
        if (near(b.xMin, target["x"]) && near(b.yMin, target["y"]) && near(b.xMax - b.xMin, target["w"]) &&
            near(b.yMax - b.yMin, target["h"]))
            return true;
    }
    return false;
}

// The curtain of a clue close-up's photo while it is being taken.
const engine::DisplayObject& photoBlocker() {
    static const engine::Group none;
    const engine::DisplayObject* found = &none;
    engine::forEachObject([&](engine::DisplayObject& o) {
        if (o.name == "cameraPreventTouch") found = &o;
    });
    return *found;
}


// Targets whose visible centre is another's by design, at every shape.
struct CentreException {
    const char* scene;
    const char* target;  // the name, or its start; "item <id>" for an item picture
    const char* reason;
};
const CentreException kCentreExceptions[] = {
    {"scene_fort_hall_room_left", "pedestal", "its foot, which does the same, lies over its lower half"},
    {"scene_mountain_door_1", "stone", "the stones answer only once the amulet is placed; the board's spot over them tells so"},
    {"scene_trail_7", "wayBelow", "the boulder lies on the way until it is blasted"},
    {"scene_trail_9", "item log", "the firewood's spot takes the log from around it"},
    {"scene_powder_room", "item cannonball", "the cannonball is taken through the area around it"},
    {"scene_captains_room", "item medallion", "it hangs behind the mirror until the mirror slides aside"},
    {"scene_captains_room_skull", "skull", "the eye socket lies in its middle"},
    {"scene_crew_deck_1", "table", "the carving lies on its middle"},
    {"scene_captains_room_safe", "circle", "concentric rings: the innermost takes the common centre"},
    {"scene_village_trail_stone_head_puzzle", "ring", "concentric rings: the innermost takes the common centre"},
    {"scene_hold", "water", "an L of water: its visible box's centre lies in the notch when the top and bottom are cut"},
};

// A hub's fast-travel tip lies over the middle of the scene, from a fresh
// save, until its Okay is pressed: what it covers answers once it is gone.
bool coversBeforeOkay(const engine::DisplayObject* o) {
    return o && (o->name == "fastTravelTipPanel" || o->name == "tipOkay" || o->name == "tipOkayText");
}

bool centreExcepted(const std::string& scene, const std::string& target) {
    return std::any_of(std::begin(kCentreExceptions), std::end(kCentreExceptions), [&](const CentreException& e) {
        return scene == e.scene && target.rfind(e.target, 0) == 0;
    });
}

// At every window shape, in every scene from a fresh and a finished save: a
// tap at the middle of each way along an edge, 30 units in from the visible
// edge, leads where the way leads (and the dump lists the way with its
// edge); a tap at the visible centre of every other
// target (hot spots, listed targets and item pictures) outside those bands
// reaches that target; and every target keeps a fingertip clear of the
// overlay's buttons.
TEST_P(EveryScene, WaysLeadOnAtTheirMiddleAndEveryTargetAnswersAtItsCentre) {
    const WindowShape& shape = GetParam();
    startAt(shape.w, shape.h);
    std::vector<std::string> problems;
    forEveryScene([&](const std::string& name, bool finished) {
        wh::introAnimationCompleted = true;
        if (!game()) wh::hud.hide();  // the front end never shows it; a jump here from a game scene kept it
        if (wh::itemsHolderOpen) wh::inventory.hideItemsHolder();  // an item taken on the way opened it
        wait(game() ? 400 : 7500);
        // A clue close-up's photo and a fade take no touches until they end.
        for (int t = 0; t < 8000 && (curtainUp() || engine::canTakeTouches(photoBlocker())); t += 50) wait(50);
        const std::string where = name + (finished ? " (finished) " : " (fresh) ");
        // The edge strips of a game scene, by the definition.
        struct Strip {
            std::string spot, to, edge;
            double x, y;           // the tap
            double bandY0, bandY1;  // the band it answers first in
        };
        std::vector<Strip> strips;
        if (auto* g = game()) {
            for (const wh::HotSpot& hs : g->definition().hotspots) {
                if (hs.edge == wh::Edge::None || !g->spotOn(hs.name)) continue;
                auto s = g->spot(hs.name);
                if (!engine::canTakeTouches(*s)) continue;
                auto b = s->canvasBounds();
                double x = (std::max(b.xMin, wh::screenLeft) + std::min(b.xMax, wh::screenRight)) / 2;
                bool top = hs.edge == wh::Edge::Top;
                double edge = top ? std::max(b.yMin, wh::screenTop) : std::min(b.yMax, wh::screenBottom);
                strips.push_back({hs.name, hs.move ? hs.move->to : "", top ? "top" : "bottom", x, top ? edge + kEdgeTapIn : edge - kEdgeTapIn,
                                  top ? edge : edge - kEdgeBand, top ? edge + kEdgeBand : edge});
            }
        }
        const auto buttons = overlayButtons();
        for (const json& t : targetsOf(state())) {
            const std::string label = labelOf(t);
            auto [x0, y0, x1, y1] = visibleBox(t);
            if (x1 - x0 < kFinger || y1 - y0 < kFinger) continue;  // the sweep above names it
            if (!holdsFingertipClearOf(x0, y0, x1, y1, buttons) && !excepted(name, label, finished))
                problems.push_back(where + label + ": no fingertip clear of the overlay's buttons");
            auto strip = std::find_if(strips.begin(), strips.end(), [&](const Strip& s) { return t.value("name", std::string()) == s.spot; });
            if (strip != strips.end() && t.value("edge", "") != strip->edge)
                problems.push_back(where + label + ": listed without its edge, " + strip->edge);
            double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
            bool inBand = std::any_of(strips.begin(), strips.end(), [&](const Strip& s) {
                auto o = game()->spot(s.spot)->canvasBounds();
                return cx >= o.xMin && cx <= o.xMax && cy >= s.bandY0 && cy <= s.bandY1;
            });
            if (strip != strips.end() || inBand || centreExcepted(name, label) || excepted(name, label, finished)) continue;
            auto* first = firstToAnswer(cx, cy);
            if (!isTarget(first, t) && !coversBeforeOkay(first))
                problems.push_back(where + label + ": its centre (" + std::to_string(int(cx)) + ", " +
                                   std::to_string(int(cy)) + ") answers " + (first ? pathOf(first) : "nothing"));
        }
        for (size_t i = 0; i < strips.size(); ++i) {
            const Strip& s = strips[i];
            if (i > 0) {
                ASSERT_TRUE(engine::scenes().gotoScene(name));
                wait(400);
            }
            auto* first = firstToAnswer(s.x, s.y);
            if (first != game()->spot(s.spot).get()) {
                problems.push_back(where + s.spot + " at (" + std::to_string(int(s.x)) + ", " + std::to_string(int(s.y)) +
                                   ") answers " + (first ? pathOf(first) : "nothing"));
                continue;
            }
            if (s.to.empty()) continue;
            tap(s.x, s.y);
            if (!reachScene(s.to))
                problems.push_back(where + s.spot + " at (" + std::to_string(int(s.x)) + ", " + std::to_string(int(s.y)) +
                                   ") leads to " + scene() + ", not " + s.to);
            for (int t = 0; t < 300 && engine::scenes().transitioning(); ++t) wait(10);
        }
    });
    std::string all;
    for (auto& p : problems) all += "  " + p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " taps answered amiss at " << shape.label << ":\n" << all;
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, EveryScene, testing::ValuesIn(kShapes),
                         shapeName);

// The ways along the top and bottom edges, which a 16:9 or 2:1 window used to
// cut off: each keeps a fingertip on screen, and a tap at its middle (an
// edge strip's 30 in from the edge the dump names) leads where it goes, at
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
            tapWay(r);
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
