// The platform layer on its own: viewport, clock, tweens, tree, touches,
// scenes and audio channels.
#include "engine/audio.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "engine/viewport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct EngineTest : ::testing::Test {
    void SetUp() override {
        scenes().reset();
        scheduler().reset(0);
        resetInput();
        resetStage();
        audio().reset();
    }
    void TearDown() override { SetUp(); }
    void touch(TouchPhase p, double x, double y, int id = 0) { injectTouch(p, x, y, id); }
};

}  // namespace

// From 4:3 to 2:1 the canvas covers the window and is cropped evenly at the
// top and bottom; narrower windows show the whole canvas with bars above and
// below, wider ones the 2:1 band with bars left and right, so that every
// part of the band stays within reach.
TEST(Viewport, CoversFrom4To3To2To1AndLetterboxesNarrowerAndWiderWindows) {
    struct Case {
        double w, h;
        double scale, visibleW, visibleH, left, top, barX, barY;
    } cases[] = {
        {1024, 768, 1, 1024, 768, 0, 0, 0, 0},
        {2048, 1536, 2, 1024, 768, 0, 0, 0, 0},
        {1920, 1080, 1.875, 1024, 576, 0, 96, 0, 0},        // 16:9 crops the top and bottom
        {2048, 1024, 2, 1024, 512, 0, 128, 0, 0},           // 2:1
        {1024 * 570 / 768.0 * 768 / 570, 570, 1024 * 570 / 768.0 * 768 / 570 / 1024, 1024, 570, 0, 99, 0, 0},
        {1920, 960, 1.875, 1024, 512, 0, 128, 0, 0},            // 2:1 exactly: still the cover scale
        {1920, 1200, 1.875, 1024, 640, 0, 64, 0, 0},            // 16:10
        {2560, 1080, 1080 / 512.0, 1024, 512, 0, 128, 200, 0},  // 21:9: the 2:1 band, bars at the sides
        {1920, 810, 810 / 512.0, 1024, 512, 0, 128, (1920 - 1024 * 810 / 512.0) / 2, 0},
        {3000, 768, 1.5, 1024, 512, 0, 128, 732, 0},
        {5120, 1440, 1440 / 512.0, 1024, 512, 0, 128, 1120, 0},  // 32:9
        {2049, 1024, 2, 1024, 512, 0, 128, 0.5, 0},             // a hair wider than 2:1
        {768, 1024, 0.75, 1024, 768, 0, 0, 0, 224},          // portrait: bars, nothing cut off
        {600, 900, 600 / 1024.0, 1024, 768, 0, 0, 0, 225},
        {1000, 751, 1000 / 1024.0, 1024, 768, 0, 0, 0, 0.5},  // a hair narrower than 4:3
        {0, 768, 1, 1024, 768, 0, 0, 0, 0},                  // no window yet
    };
    for (const Case& c : cases) {
        Viewport v = computeViewport(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(v.scale, c.scale, 1e-9);
        EXPECT_NEAR(v.visibleWidth, c.visibleW, 1e-9);
        EXPECT_NEAR(v.visibleHeight, c.visibleH, 1e-9);
        EXPECT_NEAR(v.originX, c.left, 1e-9);
        EXPECT_NEAR(v.originY, c.top, 1e-9);
        EXPECT_NEAR(v.offsetX, c.barX, 1e-9);
        EXPECT_NEAR(v.offsetY, c.barY, 1e-9);
        if (c.w <= 0) continue;
        // The drawn area's corners are the visible part's corners, both ways.
        Vec2 first = v.windowToCanvas(c.barX, c.barY);
        EXPECT_NEAR(first.x, c.left, 1e-6);
        EXPECT_NEAR(first.y, c.top, 1e-6);
        Vec2 last = v.windowToCanvas(c.w - c.barX, c.h - c.barY);
        EXPECT_NEAR(last.x, c.left + c.visibleW, 1e-6);
        EXPECT_NEAR(last.y, c.top + c.visibleH, 1e-6);
        Vec2 back = v.canvasToWindow(first.x, first.y);
        EXPECT_NEAR(back.x, c.barX, 1e-6);
        EXPECT_NEAR(back.y, c.barY, 1e-6);
    }
}

TEST_F(EngineTest, TimersRunInDueOrderAndExactlyOnTime) {
    std::vector<std::string> log;
    scheduler().after(300, [&] { log.push_back("b@" + std::to_string(scheduler().now())); });
    scheduler().after(100, [&] {
        log.push_back("a@" + std::to_string(scheduler().now()));
        // A timer made inside a callback runs from its own moment.
        scheduler().after(50, [&] { log.push_back("c@" + std::to_string(scheduler().now())); });
    });
    scheduler().after(300, [&] { log.push_back("d@" + std::to_string(scheduler().now())); });
    scheduler().advanceTo(299);
    EXPECT_EQ(log, (std::vector<std::string>{"a@100", "c@150"}));
    scheduler().advanceTo(300);
    EXPECT_EQ(log, (std::vector<std::string>{"a@100", "c@150", "b@300", "d@300"}));
}

TEST_F(EngineTest, RepeatingTimersAndCancellation) {
    int count = 0;
    Handle h = scheduler().every(100, [&] { ++count; }, 0, "owner");
    scheduler().advanceTo(350);
    EXPECT_EQ(count, 3);
    scheduler().cancelTag("owner");
    EXPECT_FALSE(scheduler().isPending(h));
    scheduler().advanceTo(1000);
    EXPECT_EQ(count, 3);
    int limited = 0;
    scheduler().every(10, [&] { ++limited; }, 2);
    scheduler().advanceTo(2000);
    EXPECT_EQ(limited, 2);
}

TEST_F(EngineTest, TweensEndExactlyOnTheirTargets) {
    auto rect = newRect(&stage(), 0, 0, 10, 10);
    bool done = false;
    scheduler().to(rect, {.x = 100.0, .alpha = 0.25},
                   {.time = 400, .easing = Easing::InOutBack, .onComplete = [&] { done = true; }});
    scheduler().advanceTo(399);
    EXPECT_FALSE(done);
    scheduler().advanceTo(400);
    EXPECT_TRUE(done);
    EXPECT_EQ(rect->x, 100.0);
    EXPECT_EQ(rect->alpha, 0.25);
}

TEST_F(EngineTest, EveryEasingStartsAtZeroAndEndsAtOne) {
    for (int e = 0; e <= static_cast<int>(Easing::InOutBack); ++e) {
        EXPECT_EQ(ease(static_cast<Easing>(e), 0), 0) << e;
        EXPECT_EQ(ease(static_cast<Easing>(e), 1), 1) << e;
    }
    EXPECT_NEAR(ease(Easing::InOutQuad, 0.5), 0.5, 1e-12);
    EXPECT_LT(ease(Easing::InBack, 0.2), 0);  // backs off first
}

TEST_F(EngineTest, DelayedTweenStartsFromTheValueAtItsStart) {
    auto rect = newRect(&stage(), 0, 0, 10, 10);
    scheduler().to(rect, {.x = 100.0}, {.time = 100, .delay = 200});
    scheduler().advanceTo(100);
    rect->x = 50;  // moved before the tween begins
    scheduler().advanceTo(250);
    EXPECT_NEAR(rect->x, 75, 1e-9);
    scheduler().advanceTo(300);
    EXPECT_EQ(rect->x, 100);
}

TEST_F(EngineTest, TweenOfARemovedObjectIsDroppedWithoutItsCallback) {
    auto group = newGroup(&stage());
    auto rect = newRect(group.get(), 0, 0, 10, 10);
    bool called = false;
    scheduler().to(rect, {.x = 100.0}, {.time = 100, .onComplete = [&] { called = true; }});
    group->removeSelf();
    EXPECT_TRUE(rect->removed());
    scheduler().advanceTo(500);
    EXPECT_FALSE(called);
    EXPECT_EQ(scheduler().tweenCount(rect.get()), 0u);
    // And no new tween starts on it.
    EXPECT_FALSE(scheduler().to(rect, {.x = 1.0}, {.time = 10}));
}

// A lasting step's chain: the tweens and timers it makes, and theirs in turn,
// outlive a sparing cancel and their object's removal, and end on time with
// their callbacks; an explicit tag keeps its own rules; the owner's end drops
// what is left.
TEST_F(EngineTest, ALastingStepKeepsItsWholeChainWhileItsOwnerLives) {
    for (bool ownerLives : {true, false}) {
        SCOPED_TRACE(ownerLives);
        scheduler().reset(0);
        auto owner = std::make_shared<int>(0);
        auto group = newGroup(&stage());
        auto rect = newRect(group.get(), 0, 0, 10, 10);
        std::vector<std::pair<const char*, TimeMs>> ran;
        auto note = [&ran](const char* what) { ran.push_back({what, scheduler().now()}); };
        scheduler().afterLasting(100, [&, rect] {
            note("step");
            scheduler().to(rect, {.x = 100.0}, {.time = 400, .onComplete = [&, rect] {
                note("tween");
                scheduler().to(rect, {.x = 0.0}, {.time = 100, .onComplete = [&] { note("tween2"); }});
                scheduler().after(50, [&] { note("timer"); });
                scheduler().after(50, [&] { note("tagged"); }, "visit");
            }});
        }, owner);
        scheduler().advanceTo(200);
        EXPECT_NEAR(rect->x, 25, 1e-9);
        // The scene's hide spares it, its view goes.
        scheduler().cancelTweensOf(rect.get(), Spare::Lasting);
        group->removeSelf();
        scheduler().advanceTo(300);
        if (!ownerLives) owner.reset();
        scheduler().advanceTo(520);
        scheduler().cancelTag("visit");  // a visit's timer made in the chain is still the visit's
        scheduler().advanceTo(1000);
        using Ran = std::vector<std::pair<const char*, TimeMs>>;
        if (ownerLives) EXPECT_EQ(ran, (Ran{{"step", 100}, {"tween", 500}, {"timer", 550}, {"tween2", 600}}));
        else EXPECT_EQ(ran, (Ran{{"step", 100}}));
        EXPECT_NEAR(rect->x, 25, 1e-9);  // values of a removed object stay as they were
        EXPECT_EQ(scheduler().pendingCount(), 0u);
    }
    // Outside a chain nothing changes: a plain cancel ends a lasting tween too.
    auto owner = std::make_shared<int>(0);
    auto rect = newRect(&stage(), 0, 0, 10, 10);
    bool called = false;
    scheduler().afterLasting(0, [&, rect] {
        scheduler().to(rect, {.x = 10.0}, {.time = 100, .onComplete = [&] { called = true; }});
    }, owner);
    scheduler().advanceTo(50);
    scheduler().cancelTweensOf(rect.get());
    scheduler().advanceTo(500);
    EXPECT_FALSE(called);
}

TEST_F(EngineTest, HitTestingFollowsVisibilityAlphaAndOrder) {
    std::vector<std::string> hits;
    auto listen = [&](const std::shared_ptr<DisplayObject>& o, const std::string& name, bool handled) {
        o->addTouchListener([&hits, name, handled](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) hits.push_back(name);
            return handled;
        });
    };
    auto below = newRect(&stage(), 100, 100, 50, 50);
    listen(below, "below", true);
    auto spot = newRect(&stage(), 100, 100, 50, 50);
    spot->alpha = 0;
    listen(spot, "spot", true);

    // A transparent object takes no touches unless it is hit-testable.
    touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(hits, std::vector<std::string>{"below"});
    spot->isHitTestable = true;
    hits.clear();
    touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(hits, std::vector<std::string>{"spot"});

    // Switched off (hidden), touches pass through to what lies beneath.
    spot->isVisible = false;
    hits.clear();
    touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(hits, std::vector<std::string>{"below"});

    // A hit-testable child of a fully transparent group is not hit.
    auto group = newGroup(&stage());
    group->alpha = 0;
    auto inGroup = newRect(group.get(), 100, 100, 50, 50);
    inGroup->isHitTestable = true;
    listen(inGroup, "inGroup", true);
    hits.clear();
    touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(hits, std::vector<std::string>{"below"});

    // Unhandled touches go on down the tree.
    group->alpha = 1;
    inGroup->removeAllTouchListeners();
    listen(inGroup, "inGroup", false);
    hits.clear();
    touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(hits, (std::vector<std::string>{"inGroup", "below"}));

    // Outside every shape nothing answers.
    hits.clear();
    touch(TouchPhase::Began, 300, 300);
    EXPECT_TRUE(hits.empty());
}

TEST_F(EngineTest, RotatedAndScaledShapesAreHitWhereTheyAreDrawn) {
    auto group = newGroup(&stage());
    group->x = 200;
    group->y = 200;
    group->xScale = group->yScale = 2;
    auto bar = newRect(group.get(), 0, 0, 100, 10);  // 200 x 20 on the canvas
    bar->rotation = 90;                                // now 20 wide, 200 tall
    bar->addTouchListener([](const TouchEvent&) { return true; });
    EXPECT_TRUE(bar->containsCanvasPoint(200, 290));
    EXPECT_FALSE(bar->containsCanvasPoint(290, 200));
    auto circle = newCircle(&stage(), 500, 500, 50);
    EXPECT_TRUE(circle->containsCanvasPoint(530, 530));
    EXPECT_FALSE(circle->containsCanvasPoint(545, 545));
    auto tri = newPolygon(&stage(), 700, 700, {{0, 0}, {100, 0}, {0, 100}});
    EXPECT_TRUE(tri->containsCanvasPoint(670, 670));
    EXPECT_FALSE(tri->containsCanvasPoint(740, 740));
}

TEST_F(EngineTest, FocusTakesEveryPhaseAndIsLostWhenTheObjectGoes) {
    std::vector<std::string> got;
    auto dial = newRect(&stage(), 100, 100, 50, 50);
    dial->addTouchListener([&](const TouchEvent& e) {
        got.push_back(touchPhaseName(e.phase));
        if (e.phase == TouchPhase::Began) setFocus(e.target);
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) clearFocus();
        return true;
    });
    auto other = newRect(&stage(), 600, 600, 50, 50);
    int otherTouches = 0;
    other->addTouchListener([&](const TouchEvent&) { ++otherTouches; return true; });

    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Moved, 600, 600);  // far away, still the dial's
    touch(TouchPhase::Cancelled, 600, 600);
    EXPECT_EQ(got, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_EQ(otherTouches, 0);
    EXPECT_EQ(focusObject(), nullptr);
    touch(TouchPhase::Began, 600, 600);
    EXPECT_EQ(otherTouches, 1);

    touch(TouchPhase::Began, 100, 100);
    dial->removeSelf();
    EXPECT_EQ(focusObject(), nullptr);
    touch(TouchPhase::Began, 600, 600);
    EXPECT_EQ(otherTouches, 2);
}

namespace {
struct LoggingScene : Scene {
    std::vector<std::string>* log;
    std::string name;
    LoggingScene(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void create(Group& view, const Params& p) override {
        std::string entry = name + ":create";
        if (!p.is_null()) {
            entry += ':';
            entry += p.dump();
        }
        log->push_back(entry);
        newRect(&view, 10, 10, 10, 10);
    }
    void show(Phase ph, Group&, const Params&) override { log->push_back(name + (ph == Phase::Will ? ":willShow" : ":didShow")); }
    void hide(Phase ph, Group&) override { log->push_back(name + (ph == Phase::Will ? ":willHide" : ":didHide")); }
};
}  // namespace

TEST_F(EngineTest, SceneChangesRunThePhasesInOrder) {
    std::vector<std::string> log;
    scenes().registerScene("a", [&] { return std::make_unique<LoggingScene>(&log, "a"); });
    scenes().registerScene("b", [&] { return std::make_unique<LoggingScene>(&log, "b"); });
    ASSERT_TRUE(scenes().gotoScene("a"));
    auto viewA = scenes().currentView()->shared_from_this();
    log.clear();
    ASSERT_TRUE(scenes().gotoScene("b", Effect::SlideLeft, 850, nlohmann::json{{"k", true}}));
    EXPECT_EQ(log, (std::vector<std::string>{"a:willHide", "b:create:{\"k\":true}", "b:willShow"}));
    scheduler().advanceTo(849);
    EXPECT_TRUE(scenes().transitioning());
    EXPECT_FALSE(viewA->removed());
    scheduler().advanceTo(850);
    EXPECT_EQ(log.back(), "b:didShow");
    EXPECT_TRUE(viewA->removed());
    EXPECT_EQ(scenes().currentView()->x, 0);
    EXPECT_EQ(sceneLayer().numChildren(), 1u);
}

TEST_F(EngineTest, UnknownSceneNamesAreRefused) {
    std::vector<std::string> log;
    scenes().registerScene("a", [&] { return std::make_unique<LoggingScene>(&log, "a"); });
    ASSERT_TRUE(scenes().gotoScene("a"));
    EXPECT_FALSE(scenes().gotoScene("../../etc/passwd"));
    EXPECT_FALSE(scenes().gotoScene("scene_nowhere"));
    EXPECT_EQ(scenes().currentName(), "a");
}

TEST_F(EngineTest, LeavingASceneCancelsItsVisitTimers) {
    std::vector<std::string> log;
    scenes().registerScene("a", [&] { return std::make_unique<LoggingScene>(&log, "a"); });
    scenes().registerScene("b", [&] { return std::make_unique<LoggingScene>(&log, "b"); });
    scenes().gotoScene("a");
    bool fired = false, global = false;
    scheduler().after(100, [&] { fired = true; }, scenes().visitTag());
    scheduler().after(100, [&] { global = true; });
    scenes().gotoScene("b");
    scheduler().advanceTo(200);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(global);
}

TEST_F(EngineTest, ModuleStateLastsUntilTheScenesAreDiscarded) {
    int made = 0;
    std::vector<std::string> log;
    scenes().registerScene("a", [&] { ++made; return std::make_unique<LoggingScene>(&log, "a"); });
    scenes().registerScene("b", [&] { return std::make_unique<LoggingScene>(&log, "b"); });
    scenes().gotoScene("a");
    scenes().gotoScene("b");
    scenes().gotoScene("a");
    EXPECT_EQ(made, 1);
    scenes().gotoScene("b");
    scenes().discardAllButCurrent();
    scenes().gotoScene("a");
    EXPECT_EQ(made, 2);
}

TEST_F(EngineTest, ChannelsReserveFadeAndEnd) {
    auto& a = audio();
    a.reserveChannels(5);
    SoundHandle click = a.load("audio/sfx/missing_click.mp3");
    ASSERT_TRUE(click);
    EXPECT_EQ(a.lengthOf(click), kNominalSoundMs);  // missing files still take their channel
    EXPECT_EQ(a.findFreeChannel(), 6);
    EXPECT_EQ(a.play(click, {.label = "click"}), 6);
    EXPECT_EQ(a.play(click, {.label = "click"}), 7);
    EXPECT_EQ(a.findFreeChannel(9), 9);
    EXPECT_TRUE(a.isPlaying(6));
    scheduler().advanceTo(kNominalSoundMs);
    a.update(scheduler().now());
    EXPECT_FALSE(a.isPlaying(6));

    SoundHandle music = a.load("audio/music/missing.mp3");
    a.setVolume(2, 0.25);
    a.play(music, {.channel = 2, .loops = -1, .fadeIn = 1000});
    scheduler().advanceTo(scheduler().now() + 500);
    EXPECT_NEAR(a.info(2).level, 0.125, 1e-9);
    EXPECT_TRUE(a.info(2).fading);
    scheduler().advanceTo(scheduler().now() + 60000);
    a.update(scheduler().now());
    EXPECT_TRUE(a.isPlaying(2));  // loops for ever
    a.fadeOut(2, 500);
    EXPECT_TRUE(a.info(2).fadingOut);
    scheduler().advanceTo(scheduler().now() + 499);
    EXPECT_TRUE(a.isPlaying(2));
    scheduler().advanceTo(scheduler().now() + 1);
    EXPECT_FALSE(a.isPlaying(2));

    for (int i = 6; i <= kChannelCount; ++i) a.play(click, {.channel = i, .loops = -1});
    EXPECT_EQ(a.findFreeChannel(), 0);
    EXPECT_EQ(a.play(click, {}), 0);  // no free channel: dropped
}

// An object's own touch order places it before or after its siblings hit at
// the point (a group of them counting as one), never before what lies in a
// group above its own, and by the drawing order where it says 0.
TEST_F(EngineTest, AnObjectsTouchOrderMovesItAmongItsSiblingsOnly) {
    auto scene = newGroup(&stage());
    auto strip = newRect(scene.get(), 50, 90, 100, 20);  // y 80 to 100, drawn first
    auto spot = newRect(scene.get(), 50, 80, 40, 40);    // y 60 to 100, drawn over it
    auto layer = newGroup(scene.get());
    auto item = newRect(layer.get(), 80, 90, 20, 20);    // in a layer of the scene
    auto overlay = newGroup(&stage());
    auto button = newRect(overlay.get(), 10, 95, 20, 10);
    for (auto& o : {strip, spot, item, button}) o->addTouchListener([](const TouchEvent&) { return true; });
    strip->touchOrderAt = [](double, double y) { return y >= 95 ? 1 : -1; };  // first near its bottom

    using Hits = std::vector<DisplayObject*>;
    EXPECT_EQ(hitTest(50, 97), (Hits{strip.get(), spot.get()}));
    EXPECT_EQ(hitTest(50, 85), (Hits{spot.get(), strip.get()}));
    EXPECT_EQ(hitTest(85, 97), (Hits{strip.get(), item.get()}));
    EXPECT_EQ(hitTest(85, 85), (Hits{item.get(), strip.get()}));
    EXPECT_EQ(hitTest(15, 97), (Hits{button.get(), strip.get()}));
    strip->touchOrderAt = [](double, double) { return 0; };
    EXPECT_EQ(hitTest(50, 97), (Hits{spot.get(), strip.get()}));
}
