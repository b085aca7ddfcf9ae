// Scene changes (fades, the zoom, slides and the cross fade), the two screen
// effects (shake and glow) and the keys that the core module and start-up
// listen to, on the whole game started headless.
#include "game_fixture.h"

#include "config.h"
#include "engine/display.h"
#include "engine/system.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using engine::Params;
using engine::Phase;
using wh::core;

namespace {

// What the probe scenes saw.
struct Probe {
    // One life-cycle call or build of a probe scene. Events are appended in call order, so a later
    // entry never happened before an earlier one even if both carry the same time.
    struct Event {
        std::string scene, what;
        // Scheduler clock in milliseconds. Tests either compare it with a start time taken from
        // now() or, right after begin(), use it directly.
        long long t;
        // What the scene received with the call. Hide calls carry no parameters, so their events
        // hold a null value here.
        Params params;
    };
    // A press that got through to a hot spot. An entry with armed false shows that no curtain
    // stopped the press, although the scene refused it; no entry at all means that something above
    // swallowed it.
    struct Touch {
        std::string scene;
        bool armed;
        long long t;
    };
    std::vector<Event> events;
    std::vector<Touch> touches;
    // Run once when the named scene has been shown (a scene that moves on).
    std::map<std::string, std::function<void()>> onShown;

    // Drops the onShown hooks together with the records, so a test has to set its hook after
    // enterA(), which calls this.
    void clear() {
        events.clear();
        touches.clear();
        onShown.clear();
    }
    // Adds up comparison results, each counting as 0 or 1. Many tests expect exactly 1, which
    // catches a scene that is built or shown twice as well as one that is missed.
    int count(const std::string& scene, const std::string& what) const {
        int n = 0;
        for (auto& e : events) n += e.scene == scene && e.what == what;
        return n;
    }
    // Gives the first match only, or null if there is none. The pointer goes into the events
    // vector, so it is good only until the next event is logged or the record is cleared.
    const Event* find(const std::string& scene, const std::string& what) const {
        for (auto& e : events)
            if (e.scene == scene && e.what == what) return &e;
        return nullptr;
    }
    // Counts the presses that a fully shown scene accepted. Comparing it with touches.size()
    // separates presses a scene refused from presses it answered.
    int armedTouches() const {
        int n = 0;
        for (auto& t : touches) n += t.armed;
        return n;
    }
};

// A scene with one hot spot covering the whole canvas. Like a game scene it
// arms the hot spot once it is shown and disarms it before it is hidden; a
// touch on a disarmed spot is recorded as such and passed on.
class ProbeScene : public engine::Scene {
public:
    // The probe is borrowed, not owned: scenes come and go during a test, while the record they
    // share has to last longer than each of them.
    ProbeScene(std::string name, Probe* probe) : name_(std::move(name)), probe_(probe) {}

    void create(engine::Group& view, const Params& params) override {
        log("create", params);
        // The rectangle is placed by its centre, so (512, 384) with size 1024 by 768 reaches from
        // 0 to 1024 across and from 0 to 768 down.
        auto spot = engine::newRect(&view, 512, 384, 1024, 768);
        // The overlay test looks for this exact name in the hit list, so the ":spot" ending must
        // stay the same in both places.
        spot->name = name_ + ":spot";
        spot->isHitTestable = true;
        spot->addTouchListener([this](const engine::TouchEvent& e) {
            // Only the start of a touch is recorded, so one tap adds one entry. The other phases
            // still return the armed state, which keeps a disarmed spot from claiming a touch half
            // way through.
            if (e.phase != engine::TouchPhase::Began) return armed_;
            probe_->touches.push_back({name_, armed_, engine::scheduler().now()});
            return armed_;
        });
    }
    void show(Phase phase, engine::Group&, const Params& params) override {
        log(phase == Phase::Will ? "willShow" : "didShow", params);
        if (phase != Phase::Did) return;
        // Must be set before the hook below runs. A hook that starts a slide makes this scene hide
        // at once, and hide() then clears the flag; arming afterwards would leave a departing
        // scene answering touches.
        armed_ = true;
        if (auto it = probe_->onShown.find(name_); it != probe_->onShown.end()) {
            // The hook is taken out and erased before it is called. It therefore runs once only,
            // and whatever scene calls it sets off do not meet a map entry that is still in use.
            auto moveOn = std::move(it->second);
            probe_->onShown.erase(it);
            moveOn();
        }
    }
    void hide(Phase phase, engine::Group&) override {
        log(phase == Phase::Will ? "willHide" : "didHide", nullptr);
        // Disarming belongs to the first phase because a slide puts its whole running time between
        // the two. Waiting for the second phase would let the old scene take taps while it moves
        // out.
        if (phase == Phase::Will) armed_ = false;
    }

private:
    std::string name_;
    Probe* probe_;
    bool armed_ = false;
    // Stamps the event with the scheduler clock, the same clock that the touch listener uses, so
    // events and touches can be placed on one time line.
    void log(const char* what, const Params& params) {
        probe_->events.push_back({name_, what, engine::scheduler().now(), params});
    }
};

// These names live at namespace scope so that the change lambdas in the case tables can use them
// without a capture.
const std::string A = "scene_probe_a";
const std::string B = "scene_probe_b";
const std::string C = "scene_probe_c";

// Common ground for the scene change and effect tests. It registers three interchangeable probe
// scenes that write into one record, and it offers short readings of the curtains, the current
// view and the clock.
class SceneChanges : public testing_support::GameTest {
protected:
    // Shared by all probe scenes of a test. Each entry into a scene may build a new ProbeScene,
    // but the history stays in this one object.
    Probe probe;

    // Starts the game and stands in probe scene A with a clean record.
    void begin() {
        // The game has to be running before the probe scenes are registered and entered. Nothing
        // here waits, so the clock still stands at 0 when begin() returns, which the first fade
        // test relies on.
        start();
        for (const std::string& name : {A, B, C})
            engine::scenes().registerScene(name, [this, name] { return std::make_unique<ProbeScene>(name, &probe); });
        enterA();
    }
    void enterA() {
        // The scene is entered first and the record cleared second. In this order the events of
        // entering A, and those of leaving the previous case's scene, do not count in the next
        // case.
        ASSERT_TRUE(core.gotoSceneNow(A));
        probe.clear();
    }
    // Looks up the current scene at the moment of the call. After a slide or cross fade has been
    // asked for this is already the new scene's view, so the old one has to be fetched beforehand.
    engine::Group& view() { return *engine::scenes().currentView(); }
    // Shares ownership of the view. A test that keeps the result can still ask the old view for
    // its position or removed() after its scene has been left.
    std::shared_ptr<engine::Group> viewPtr() {
        return std::static_pointer_cast<engine::Group>(view().shared_from_this());
    }
    // Alpha runs from 0 for an open curtain to 1 for a fully closed one.
    static double black() { return core.fadeRect->alpha; }
    static double white() { return core.fadeWhiteRect->alpha; }
    // Asks the engine whether the curtain would take a touch now, which is a separate question
    // from how dark it looks.
    static bool blocks(const std::shared_ptr<engine::RectShape>& curtain) { return engine::canTakeTouches(*curtain); }
    // Moves the clock to `t0 + t`.
    void waitUntil(long long t0, long long t) { wait(t0 + t - now()); }
    // Compares exactly, with no tolerance, so an animation that stops a tiny fraction short of its
    // end value is caught. Alpha is not part of the check.
    static bool atRest(const engine::Group& g) { return g.x == 0 && g.y == 0 && g.xScale == 1 && g.yScale == 1; }
};

// ------------------------------------------------------------------ fades

TEST_F(SceneChanges, FadeChangesSceneUnderTheBlackCurtainWhichSwallowsTouches) {
    begin();
    core.fadeToScene(B);
    EXPECT_TRUE(core.changing());

    // 200 ms in, a tap on the old scene's exit is swallowed by the curtain.
    wait(200);
    // Closing takes 400 ms, so after 200 ms the alpha is 200 / 400 = 0.5. The curtain must already
    // take touches at this point, long before it is opaque.
    EXPECT_NEAR(black(), 0.5, 1e-9);
    EXPECT_TRUE(blocks(core.fadeRect));
    tap(300, 300);
    EXPECT_TRUE(probe.touches.empty());

    // One millisecond before black nothing of the change may have begun: B is not built and A has
    // not been told to hide.
    wait(199);  // 399 ms
    EXPECT_EQ(scene(), A);
    EXPECT_EQ(probe.count(B, "create"), 0);
    EXPECT_EQ(probe.count(A, "willHide"), 0);

    wait(1);  // 400 ms: black, and the scene changes
    EXPECT_EQ(scene(), B);
    EXPECT_DOUBLE_EQ(black(), 1.0);
    // The change counts as finished as soon as the new scene is in, although the curtain still
    // needs another 400 ms to open.
    EXPECT_FALSE(core.changing());
    for (auto [s, what] : std::vector<std::pair<std::string, std::string>>{
             {A, "willHide"}, {A, "didHide"}, {B, "create"}, {B, "willShow"}, {B, "didShow"}}) {
        // Each of the five steps must have been logged at 400 ms. The comparison with a bare 400
        // works because the fade was asked for at clock time 0.
        const Probe::Event* e = probe.find(s, what);
        ASSERT_NE(e, nullptr) << s << " " << what;
        EXPECT_EQ(e->t, 400) << s << " " << what;
    }

    // While the curtain opens, the new scene's hot spot is still covered.
    wait(200);  // 600 ms
    // Opening takes as long as closing: 200 ms after black, the alpha is 1 - 200 / 400 = 0.5.
    EXPECT_NEAR(black(), 0.5, 1e-9);
    // B has been shown and is armed by now, so an empty touch list can only be the curtain's
    // doing.
    tap(300, 300);
    tap(900, 100);
    EXPECT_TRUE(probe.touches.empty());

    // At 799 ms about 1/400 of the darkness is left. Even this hardly visible curtain still has to
    // hold touches back.
    wait(199);  // 799 ms
    EXPECT_GT(black(), 0.0);
    EXPECT_TRUE(blocks(core.fadeRect));

    wait(1);  // 800 ms: fully open, and touches reach the scene again
    // Checked for exactly 0, since a remainder too small to see could still keep the curtain in
    // the way of touches.
    EXPECT_EQ(black(), 0.0);
    EXPECT_FALSE(blocks(core.fadeRect));
    EXPECT_EQ(white(), 0.0);
    tap(300, 300);
    ASSERT_EQ(probe.touches.size(), 1u);
    EXPECT_EQ(probe.touches[0].scene, B);
    EXPECT_TRUE(probe.touches[0].armed);
    EXPECT_EQ(probe.count(B, "create"), 1);
}

TEST_F(SceneChanges, TheOverlayLiesAboveTheCurtainsAndTheScenesBelow) {
    begin();
    wh::hud.show();
    // Gives the overlay time to come up before its map button is used as a reference point.
    wait(1000);
    ASSERT_TRUE(wh::hud.btnMap);
    for (bool whiteFade : {false, true}) {
        SCOPED_TRACE(whiteFade ? "white" : "black");
        enterA();
        auto curtain = whiteFade ? core.fadeWhiteRect : core.fadeRect;
        if (whiteFade) core.fadeWhiteToScene(B, 800);
        else core.fadeToScene(B);
        // At 200 ms the black curtain is half closed and the white one, with 800 ms to run, a
        // quarter closed. Both are in place while A is still the current scene.
        wait(200);
        auto b = wh::hud.btnMap->canvasBounds();
        // Tests the stacking at the centre of the map button, where button, curtain and scene hot
        // spot all overlap. An object nearer the front has a lower index in the result.
        auto hits = engine::hitTest((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        // Gives the object's place in the hit list, or the list's size if it is missing. The
        // curtain is therefore checked against the size first; a missing button would also fail,
        // as its index would come out higher than the curtain's.
        auto at = [&](const engine::DisplayObject* o) {
            return std::find(hits.begin(), hits.end(), o) - hits.begin();
        };
        ASSERT_LT(at(curtain.get()), static_cast<long>(hits.size())) << "the curtain takes no touches";
        EXPECT_LT(at(wh::hud.btnMap.get()), at(curtain.get()));
        auto spot = std::find_if(hits.begin(), hits.end(), [](auto* o) { return o->name == A + ":spot"; });
        ASSERT_NE(spot, hits.end());
        EXPECT_GT(spot - hits.begin(), at(curtain.get()));
        // Lets the fade end before the next round. The white one needs 2 x 800 = 1600 ms in all,
        // and 200 + 2000 ms have passed here.
        wait(2000);
    }
}

TEST_F(SceneChanges, FadesUseTheirOwnCurtainForTheGivenDuration) {
    begin();
    struct Case {
        bool whiteFade;
        // The time to close, which is also the time to open, so a whole fade lasts twice as long.
        long long time;
    };
    for (Case c : {Case{false, 400}, Case{false, 650}, Case{false, 450}, Case{false, 1000}, Case{true, 800},
                   Case{true, 400}}) {
        SCOPED_TRACE((c.whiteFade ? "white " : "black ") + std::to_string(c.time));
        enterA();
        // The pointer to the unused curtain is kept as well, because a fade must leave it at zero
        // during every millisecond and not just at the end.
        auto used = c.whiteFade ? core.fadeWhiteRect : core.fadeRect;
        auto other = c.whiteFade ? core.fadeRect : core.fadeWhiteRect;
        if (c.whiteFade) core.fadeWhiteToScene(B, c.time);
        else core.fadeToScene(B, c.time);
        // Moves in single milliseconds so that the scene change is pinned between time - 1 and
        // time. For 650 ms that means A at 649, B at 650 and an open curtain at 1300.
        for (long long t = 1; t <= 2 * c.time; ++t) {
            wait(1);
            ASSERT_EQ(other->alpha, 0.0) << t;
            if (t == c.time - 1) { EXPECT_EQ(scene(), A); }
            if (t == c.time) {
                EXPECT_EQ(scene(), B);
                EXPECT_DOUBLE_EQ(used->alpha, 1.0);
            }
            if (t == c.time / 2) { EXPECT_NEAR(used->alpha, 0.5, 0.01); }
        }
        EXPECT_EQ(used->alpha, 0.0);
        EXPECT_FALSE(blocks(used));
        EXPECT_EQ(probe.count(B, "create"), 1);
    }
}

// ------------------------------------------------------------------ zoom

TEST_F(SceneChanges, ZoomGrowsTheViewAboutThePointWhileTheCurtainCloses) {
    begin();
    struct Case {
        double x, y, scale;
    };
    for (Case c : {Case{300, 200, 3}, Case{700, 550, 4}, Case{150, 600, 2.5}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " x" + std::to_string(c.scale));
        enterA();
        // Fetched before the zoom starts and held, so that the old view can still be examined once
        // B has replaced it.
        auto oldView = viewPtr();
        const long long t0 = now();
        // The offset that brings the chosen point to the centre at full scale, from x * scale + tx
        // = centerX. For (300, 200) at scale 3 it is 512 - 900 = -388 and 384 - 600 = -216.
        const double tx = wh::centerX - c.x * c.scale, ty = wh::centerY - c.y * c.scale;
        core.zoomFadeToScene(B, c.x, c.y, *oldView, c.scale);
        EXPECT_TRUE(core.changing());

        // The zoom runs linearly over 1200 ms, the curtain over 800 ms.
        for (long long t : {300LL, 600LL, 799LL}) {
            waitUntil(t0, t);
            SCOPED_TRACE(t);
            // Share of the zoom that has passed. At 600 ms it is 0.5, so the first case stands at
            // (-194, -108) with scale 2, while the curtain has already reached 600 / 800 = 0.75.
            const double p = t / 1200.0;
            EXPECT_EQ(scene(), A);
            EXPECT_NEAR(oldView->x, tx * p, 1e-6);
            EXPECT_NEAR(oldView->y, ty * p, 1e-6);
            EXPECT_NEAR(oldView->xScale, 1 + (c.scale - 1) * p, 1e-9);
            EXPECT_NEAR(oldView->yScale, 1 + (c.scale - 1) * p, 1e-9);
            EXPECT_NEAR(black(), t / 800.0, 1e-9);
            EXPECT_TRUE(blocks(core.fadeRect));
        }
        // Black at two thirds of the zoom: the scene changes; the new view
        // is not zoomed.
        waitUntil(t0, 800);
        EXPECT_EQ(scene(), B);
        EXPECT_DOUBLE_EQ(black(), 1.0);
        // The zoom still has 400 ms to run when its view is removed. The checks at 1200 ms make
        // sure that this remainder does not reach the new view.
        EXPECT_TRUE(oldView->removed());
        EXPECT_EQ(probe.find(B, "didShow")->t, t0 + 800);
        EXPECT_TRUE(atRest(view()));
        waitUntil(t0, 1200);
        // 400 ms into an opening of 800 ms leaves half the curtain. The tap that follows must
        // still be swallowed, although B has been shown for a while.
        EXPECT_NEAR(black(), 0.5, 1e-9);
        EXPECT_TRUE(atRest(view()));
        tap(512, 384);
        EXPECT_TRUE(probe.touches.empty());
        waitUntil(t0, 1599);
        EXPECT_GT(black(), 0.0);
        waitUntil(t0, 1600);
        EXPECT_EQ(black(), 0.0);
        EXPECT_EQ(white(), 0.0);
        EXPECT_FALSE(blocks(core.fadeRect));
        tap(512, 384);
        // Exactly one accepted press: the tap at 1600 ms counts and the one at 1200 ms left no
        // trace.
        EXPECT_EQ(probe.armedTouches(), 1);
        EXPECT_EQ(probe.count(B, "create"), 1);
    }
}

TEST_F(SceneChanges, ZoomEndsWithThePointAtTheCentre) {
    begin();
    // The case table spells the centre out as 512, 384, so these checks tie those numbers to the
    // game's own constants.
    ASSERT_EQ(wh::centerX, 512);
    ASSERT_EQ(wh::centerY, 384);
    struct Case {
        double x, y, scale;
        long long zoomTime;
    };
    // A zoom shorter than the fade lets the old view be seen at its end.
    for (Case c : {Case{512, 384, 4, 1200}, Case{512, 384, 4, 600}, Case{300, 200, 3, 600}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " in " + std::to_string(c.zoomTime));
        enterA();
        auto oldView = viewPtr();
        const long long t0 = now();
        core.zoomFadeToScene(B, c.x, c.y, *oldView, c.scale, c.zoomTime, 800);
        // If the zoom is about the centre itself, the point has to stay put all the way. With
        // scale 4 the final offset is 512 - 2048 = -1536; half way through, -768 + 512 * 2.5 =
        // 512.
        const bool aboutCentre = c.x == 512 && c.y == 384;
        // Stops at 799 ms because the old view is left at 800 ms.
        for (long long t = 1; t < 800; ++t) {
            wait(1);
            // Where the chosen point of the old view now lies on the canvas, with the view's
            // offset and scale both applied.
            engine::Vec2 p = oldView->worldTransform().apply({c.x, c.y});
            if (aboutCentre) {
                ASSERT_NEAR(p.x, 512, 1e-6) << t;
                ASSERT_NEAR(p.y, 384, 1e-6) << t;
            }
            // Reached only in the cases with a 600 ms zoom: from 600 to 799 ms the finished zoom
            // must hold its end values. In the 1200 ms case the scene changes first and only the
            // centre check applies.
            if (t >= c.zoomTime) {
                ASSERT_NEAR(p.x, wh::centerX, 1e-9) << t;
                ASSERT_NEAR(p.y, wh::centerY, 1e-9) << t;
                ASSERT_DOUBLE_EQ(oldView->x, wh::centerX - c.x * c.scale);
                ASSERT_DOUBLE_EQ(oldView->y, wh::centerY - c.y * c.scale);
                ASSERT_DOUBLE_EQ(oldView->xScale, c.scale);
                ASSERT_DOUBLE_EQ(oldView->yScale, c.scale);
            }
        }
        EXPECT_EQ(scene(), A);
        waitUntil(t0, 800);
        EXPECT_EQ(scene(), B);
    }
}

// ------------------------------------------------------------------ parameters

TEST_F(SceneChanges, ParametersArriveUnchangedAndAreAbsentWhenNoneAreGiven) {
    begin();
    // Each change with the parameters, or with its defaults when p is null.
    using Change = std::function<void(const Params* p)>;
    struct Case {
        const char* label;
        Change change;
    };
    std::vector<Case> cases = {
        {"fade", [](const Params* p) { p ? core.fadeToScene(B, 450, *p) : core.fadeToScene(B); }},
        {"white fade", [](const Params* p) { p ? core.fadeWhiteToScene(B, 800, *p) : core.fadeWhiteToScene(B); }},
        {"zoom", [this](const Params* p) {
             p ? core.zoomFadeToScene(B, 512, 384, view(), 4, 1200, 800, *p)
               : core.zoomFadeToScene(B, 512, 384, view(), 4);
         }},
        {"slide left", [](const Params* p) { p ? core.slideLeftToScene(B, 850, *p) : core.slideLeftToScene(B); }},
        {"slide right", [](const Params* p) { p ? core.slideRightToScene(B, 850, *p) : core.slideRightToScene(B); }},
        {"slide up", [](const Params* p) { p ? core.slideUpToScene(B, 850, *p) : core.slideUpToScene(B); }},
        {"slide down", [](const Params* p) { p ? core.slideDownToScene(B, 850, *p) : core.slideDownToScene(B); }},
        {"cross fade", [](const Params* p) { p ? core.crossFadeToScene(B, 600, *p) : core.crossFadeToScene(B); }},
    };
    // Mixes a string, a boolean and a nested list, so a change that passed on only flat or textual
    // values would fail the comparison.
    const Params given = {{"subject", "clue_trail_3"}, {"solved", true}, {"moves", {1, 2, 3}}};
    for (auto& c : cases) {
        // The cast gives both list elements the same type, which the braced list needs. Null
        // selects the short call with the default arguments.
        for (const Params* p : {&given, static_cast<const Params*>(nullptr)}) {
            SCOPED_TRACE(std::string(c.label) + (p ? " with parameters" : " without"));
            enterA();
            c.change(p);
            // Longer than the slowest change in the table, the zoom, whose curtain is open again
            // after 1600 ms.
            wait(2000);
            ASSERT_EQ(scene(), B);
            // Building and both show phases must each receive the same value. Without parameters
            // it has to be null, which is not the same as an empty object.
            for (const char* what : {"create", "willShow", "didShow"}) {
                const Probe::Event* e = probe.find(B, what);
                ASSERT_NE(e, nullptr) << what;
                if (p) EXPECT_EQ(e->params, given) << what;
                else EXPECT_TRUE(e->params.is_null()) << what << ": " << e->params.dump();
            }
        }
    }
}

// ------------------------------------------------------------------ slides

TEST_F(SceneChanges, SlidesAndTheCrossFadeUseNoCurtainAndNoSceneTakesTouchesMeanwhile) {
    begin();
    struct Case {
        const char* label;
        std::function<void()> change;
        long long time;
        // The new view moves from here to (0, 0) while the old one moves from (0, 0) to the
        // opposite offset. For "left" the new view starts at 1024 and the old one leaves to the
        // left.
        double dx, dy;  // where the new view starts
        bool cross;
    };
    std::vector<Case> cases = {
        {"left", [] { core.slideLeftToScene(B); }, 850, 1024, 0, false},
        {"right", [] { core.slideRightToScene(B); }, 850, -1024, 0, false},
        {"up", [] { core.slideUpToScene(B); }, 850, 0, 768, false},
        {"down", [] { core.slideDownToScene(B); }, 850, 0, -768, false},
        {"left, 400", [] { core.slideLeftToScene(B, 400); }, 400, 1024, 0, false},
        {"cross fade", [] { core.crossFadeToScene(B); }, 600, 0, 0, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        enterA();
        // Must come before the change: as soon as that is called, viewPtr() returns the new
        // scene's view.
        auto oldView = viewPtr();
        const long long t0 = now();
        c.change();
        // The new scene is built and about to show at once; the old one has
        // disarmed its hot spots.
        EXPECT_EQ(scene(), B);
        auto newView = viewPtr();
        EXPECT_EQ(probe.count(B, "create"), 1);
        EXPECT_EQ(probe.count(B, "willShow"), 1);
        EXPECT_EQ(probe.count(A, "willHide"), 1);
        // The gap that this test is about: B is already current but has not been shown, so its hot
        // spot stays disarmed until the movement ends.
        EXPECT_EQ(probe.count(B, "didShow"), 0);
        EXPECT_TRUE(core.changing());

        for (long long t = 1; t < c.time; ++t) {
            wait(1);
            ASSERT_EQ(black(), 0.0) << t;
            ASSERT_EQ(white(), 0.0) << t;
            // Taps now and then at three places, so that both views are hit while they share the
            // canvas.
            if (t % 50 == 0) {
                tap(512, 384);
                tap(100, 700);
                tap(1000, 20);
            }
            // At half time both views have covered half the way. For "left" at 425 ms the new view
            // is at 512 and the old one at -512; in the cross fade both have alpha 0.5 at 300 ms.
            if (t == c.time / 2) {
                if (c.cross) {
                    EXPECT_NEAR(newView->alpha, 0.5, 1e-9);
                    EXPECT_NEAR(oldView->alpha, 0.5, 1e-9);
                } else {
                    EXPECT_NEAR(newView->x, c.dx / 2, 1e-6);
                    EXPECT_NEAR(newView->y, c.dy / 2, 1e-6);
                    EXPECT_NEAR(oldView->x, -c.dx / 2, 1e-6);
                    EXPECT_NEAR(oldView->y, -c.dy / 2, 1e-6);
                }
            }
        }
        // The taps went through (no curtain) but no scene answered them.
        EXPECT_GT(probe.touches.size(), 0u);
        // The unarmed entries show that the taps did arrive. Without them, zero accepted presses
        // could also mean that the taps had hit nothing.
        EXPECT_EQ(probe.armedTouches(), 0);
        EXPECT_EQ(probe.count(B, "didShow"), 0);
        // Both views have to exist up to the last millisecond, or the old picture would vanish
        // during the movement.
        EXPECT_FALSE(oldView->removed());

        waitUntil(t0, c.time);
        ASSERT_NE(probe.find(B, "didShow"), nullptr);
        EXPECT_EQ(probe.find(B, "didShow")->t, t0 + c.time);
        EXPECT_EQ(probe.find(A, "didHide")->t, t0 + c.time);
        EXPECT_TRUE(oldView->removed());
        EXPECT_TRUE(atRest(*newView));
        // Matters for the cross fade above all, which starts the new view transparent and must
        // leave it fully opaque.
        EXPECT_EQ(newView->alpha, 1.0);
        EXPECT_FALSE(core.changing());
        tap(512, 384);
        EXPECT_EQ(probe.armedTouches(), 1);
        EXPECT_EQ(probe.touches.back().scene, B);
    }
}

TEST_F(SceneChanges, EveryChangeButTheCrossFadeClosesTheSatchelFirst) {
    begin();
    struct Case {
        const char* label;
        std::function<void()> change;
        bool closes;
    };
    std::vector<Case> cases = {
        {"fade", [] { core.fadeToScene(B); }, true},
        {"white fade", [] { core.fadeWhiteToScene(B, 800); }, true},
        {"zoom", [this] { core.zoomFadeToScene(B, 512, 384, view(), 4); }, true},
        {"slide left", [] { core.slideLeftToScene(B); }, true},
        {"slide down", [] { core.slideDownToScene(B); }, true},
        {"cross fade", [] { core.crossFadeToScene(B); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        enterA();
        wh::inventory.showItemsHolder();
        ASSERT_TRUE(wh::itemsHolderOpen);
        c.change();
        // Read straight after the call, before the clock moves, so the satchel has to close as the
        // change is asked for and not when the new scene comes in.
        EXPECT_EQ(wh::itemsHolderOpen, !c.closes);
        wait(2000);
        EXPECT_EQ(scene(), B);
        // The cross fade leaves the satchel open. Closing it here lets each case start from the
        // same state.
        wh::inventory.hideItemsHolder();
    }
}

// ------------------------------------------------------------------ overlapping changes

TEST_F(SceneChanges, TheNewerChangeWinsAndTwoCurtainsAreNeverUp) {
    begin();
    using Change = std::function<void(const std::string&)>;
    // Builds a change with a fixed duration and leaves the scene name open, so the table can use
    // it as the first or the second change. The duration is captured by value because the function
    // outlives this call.
    auto fade = [](long long ms) -> Change { return [ms](const std::string& n) { core.fadeToScene(n, ms); }; };
    auto whiteFade = [](long long ms) -> Change {
        return [ms](const std::string& n) { core.fadeWhiteToScene(n, ms); };
    };
    // view() is evaluated when the change is made, not when the table is built, so the zoom works
    // on the scene that is on screen at that moment.
    auto zoom = [this](double s) -> Change {
        return [this, s](const std::string& n) { core.zoomFadeToScene(n, 300, 200, view(), s); };
    };
    Change slide = [](const std::string& n) { core.slideLeftToScene(n); };
    struct Case {
        const char* label;
        Change first;
        long long at;  // when the second change is asked for
        Change second;
        // The time of the second request plus its own closing time; progress of the first change
        // counts for nothing. A fade of 650 ms asked for at 399 ms enters at 1049, a zoom asked
        // for at 200 ms enters at 1000, and a slide enters at once.
        long long enters;  // when the second scene is entered
    };
    std::vector<Case> cases = {
        {"fade, then fade", fade(400), 200, fade(400), 600},
        {"fade, then fade 1 ms before black", fade(400), 399, fade(650), 1049},
        {"fade, then zoom", fade(400), 200, zoom(3), 1000},
        {"zoom, then fade", zoom(4), 500, fade(400), 900},
        {"zoom, then zoom", zoom(4), 300, zoom(3), 1100},
        {"black fade, then white fade", fade(400), 200, whiteFade(800), 1000},
        {"white fade, then black fade", whiteFade(800), 700, fade(400), 1100},
        {"white fade, then white fade", whiteFade(800), 100, whiteFade(400), 500},
        {"fade, then slide", fade(650), 500, slide, 500},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        enterA();
        c.first(B);
        // Runs on long enough for the second change to finish: the longest opening takes 800 ms
        // and a slide 850 ms. A leftover of the first change would show up in this time.
        const long long end = c.enters + 1700;
        for (long long t = 1; t <= end; ++t) {
            wait(1);
            if (t == c.at) {
                c.second(C);
                // Both curtains drop at once.
                EXPECT_EQ(black(), 0.0);
                EXPECT_EQ(white(), 0.0);
            }
            ASSERT_FALSE(black() > 0 && white() > 0) << "two curtains up at " << t;
            // The target of the replaced change must not become current even for a millisecond.
            ASSERT_NE(scene(), B) << t;
            if (t == c.enters - 1) { EXPECT_EQ(scene(), A); }
            if (t == c.enters) { EXPECT_EQ(scene(), C); }
        }
        EXPECT_EQ(probe.count(B, "create"), 0);
        EXPECT_EQ(probe.count(C, "create"), 1);
        EXPECT_EQ(probe.count(C, "didShow"), 1);
        // A is left exactly once, although two changes were asked for while it was on screen.
        EXPECT_EQ(probe.count(A, "didHide"), 1);
        EXPECT_EQ(black(), 0.0);
        EXPECT_EQ(white(), 0.0);
        EXPECT_FALSE(blocks(core.fadeRect));
        EXPECT_FALSE(blocks(core.fadeWhiteRect));
        EXPECT_FALSE(core.changing());
    }
}

TEST_F(SceneChanges, ASceneThatMovesOnAsSoonAsItIsShownGetsItsChange) {
    begin();
    using Change = std::function<void()>;
    struct Case {
        const char* label;
        Change first;     // A to B
        // Zero for a slide, which makes its target current at once. Its did-show, where the next
        // change is asked for, follows only after 850 ms.
        long long bAt;    // when B is entered
        Change fromB;     // B to C, asked for in B's did-show
        // For two fades this is 400 + 400 = 800. For the slide followed by a fade it is 850 + 400
        // = 1250, counted from the end of the slide and not from bAt.
        long long cAt;    // when C is entered
        // Usually cAt plus the opening time of the second curtain, as in 1450 + 650 = 2100. When a
        // slide follows a fade it is 400, since the slide drops the half-finished black curtain at
        // once.
        long long quiet;  // when both curtains are open for good
    };
    std::vector<Case> cases = {
        {"fade, fade", [] { core.fadeToScene(B); }, 400, [] { core.fadeToScene(C); }, 800, 1200},
        {"white fade, fade", [] { core.fadeWhiteToScene(B, 800); }, 800, [] { core.fadeToScene(C, 650); }, 1450, 2100},
        {"zoom, fade", [this] { core.zoomFadeToScene(B, 300, 200, view(), 4); }, 800,
         [] { core.fadeToScene(C); }, 1200, 1600},
        {"fade, zoom", [] { core.fadeToScene(B); }, 400,
         [this] { core.zoomFadeToScene(C, 300, 200, view(), 3); }, 1200, 2000},
        {"fade, slide", [] { core.fadeToScene(B); }, 400, [] { core.slideLeftToScene(C); }, 400, 400},
        {"slide, fade", [] { core.slideLeftToScene(B); }, 0, [] { core.fadeToScene(C); }, 1250, 1650},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        enterA();
        // Set after enterA(), whose clearing of the record would otherwise remove the hook.
        probe.onShown[B] = c.fromB;
        const long long t0 = now();
        c.first();
        for (long long t = 1; t <= c.quiet + 1500; ++t) {
            wait(1);
            ASSERT_FALSE(black() > 0 && white() > 0) << "two curtains up at " << t;
            // The extra condition leaves out the fade followed by a slide, where B and C both
            // become current within the same millisecond and B cannot be seen from here.
            if (t == c.cAt - 1 && c.cAt > c.bAt) { EXPECT_EQ(scene(), B) << t; }
            if (t == c.cAt) { EXPECT_EQ(scene(), C) << t; }
            if (t >= c.quiet) {
                ASSERT_EQ(black(), 0.0) << t;
                ASSERT_EQ(white(), 0.0) << t;
            }
        }
        EXPECT_EQ(scene(), C);
        EXPECT_EQ(probe.count(B, "create"), 1);
        EXPECT_EQ(probe.count(C, "create"), 1);
        ASSERT_NE(probe.find(C, "create"), nullptr);
        // Confirms from C's own record that it was built at the expected time, not just that it
        // was current when the loop looked.
        EXPECT_EQ(probe.find(C, "create")->t, t0 + c.cAt);
        EXPECT_FALSE(blocks(core.fadeRect));
        EXPECT_FALSE(blocks(core.fadeWhiteRect));
        EXPECT_FALSE(core.changing());
        tap(512, 384);
        EXPECT_EQ(probe.armedTouches(), 1);
    }
}

// ------------------------------------------------------------------ shake and glow

using ScreenEffects = SceneChanges;

TEST_F(ScreenEffects, ShakeJittersUpAndLeftAndEndsExactlyAtRest) {
    begin();
    struct Case {
        // The number of jitter steps and the furthest offset in each direction. Zero moves is a
        // valid request and still runs the opening and closing movements.
        int moves, amplitude;
    };
    for (Case c : {Case{0, 7}, Case{1, 2}, Case{10, 2}, Case{60, 7}, Case{60, 6}, Case{1200, 3}}) {
        SCOPED_TRACE(std::to_string(c.moves) + " moves, " + std::to_string(c.amplitude));
        enterA();
        auto g = viewPtr();
        core.shakeScreen(*g, c.moves, c.amplitude);
        // First movement 50 ms, then 30 ms for each move, then 30 ms back to rest. Ten moves end
        // at 50 + 300 + 30 = 380 ms, and zero moves at 80 ms.
        const long long end = 50 + 30LL * c.moves + 30;
        double lowest = 0;
        for (long long t = 1; t <= end + 100; ++t) {
            wait(1);
            // Offsets lie between -amplitude and 0 on both axes; the view must not go right or
            // down.
            ASSERT_GE(g->x, -c.amplitude) << t;
            ASSERT_LE(g->x, 0.0) << t;
            ASSERT_GE(g->y, -c.amplitude) << t;
            ASSERT_LE(g->y, 0.0) << t;
            lowest = std::min({lowest, g->x, g->y});
            if (t < end) {
                // A gap without a running tween, even of one millisecond, would mean that a step
                // had ended without starting the next one.
                ASSERT_GT(engine::scheduler().tweenCount(g.get()), 0u) << t;
                ASSERT_GT(g->xScale, 1.0) << t;
                ASSERT_LE(g->xScale, 1.005 + 1e-12) << t;
                // Each step ends on whole-number offsets at scale 1.005.
                if (t >= 50 && (t - 50) % 30 == 0) {
                    ASSERT_EQ(g->x, std::round(g->x)) << t;
                    ASSERT_EQ(g->y, std::round(g->y)) << t;
                    ASSERT_DOUBLE_EQ(g->xScale, 1.005) << t;
                    ASSERT_DOUBLE_EQ(g->yScale, 1.005) << t;
                }
            } else {
                ASSERT_TRUE(atRest(*g)) << t << ": " << g->x << "," << g->y << " x" << g->xScale;
                // The 100 ms after the end show that no further step is started once the view is
                // at rest.
                ASSERT_EQ(engine::scheduler().tweenCount(g.get()), 0u) << t;
            }
        }
        // Very short shakes are left out, because their few offsets may all come out as 0.
        if (c.moves >= 10) { EXPECT_LT(lowest, 0.0) << "the picture never moved"; }
    }
}

TEST_F(ScreenEffects, GlowStaysBetweenHalfAndFullAlphaUntilTheObjectGoes) {
    begin();
    // Starts once at each end of the range, so the glow has to cope with an object that already
    // stands at a limit.
    for (double startAlpha : {1.0, 0.5}) {
        SCOPED_TRACE(startAlpha);
        enterA();
        auto obj = engine::newRect(&view(), 200, 200, 50, 50);
        obj->alpha = startAlpha;
        core.glow(*obj);
        // The extremes begin at the wrong ends, lowest at 1 and highest at 0.5, so they reflect
        // only values that were really seen.
        double lo = 1, hi = 0.5, last = obj->alpha;
        long long run = 0;
        std::vector<long long> pauses;  // lengths of stretches at one alpha
        for (long long t = 1; t <= 30000; ++t) {
            wait(1);
            const double a = obj->alpha;
            ASSERT_GE(a, 0.5) << t;
            ASSERT_LE(a, 1.0) << t;
            lo = std::min(lo, a);
            hi = std::max(hi, a);
            // Counts successive readings that did not change. A wait of 500 ms therefore gives a
            // run of at least 500.
            if (a == last) {
                ++run;
            } else {
                // A single repeated reading is too short to count as a wait. A stretch still going
                // when the loop ends is not stored, so a wait cut off at 30000 ms cannot fail the
                // check on its length.
                if (run >= 2) pauses.push_back(run);
                run = 0;
            }
            last = a;
        }
        // The limits 0.6 and 0.9 are looser than the range itself: the glow has to use most of it
        // within 30 seconds but need not touch both ends.
        EXPECT_LT(lo, 0.6);
        EXPECT_GT(hi, 0.9);
        // Standing at its target already, it waits 500 to 800 ms before
        // choosing again (several such waits may follow one another).
        EXPECT_FALSE(pauses.empty());
        for (long long p : pauses) EXPECT_GE(p, 500);
        EXPECT_GT(engine::scheduler().tweenCount(obj.get()), 0u) << "the glow ended by itself";

        // The test's own pointer keeps the object alive after this, so the tween count can still
        // be asked for by its address.
        obj->removeSelf();
        wait(2000);
        EXPECT_EQ(engine::scheduler().tweenCount(obj.get()), 0u);
    }
    // A glow in a scene's picture ends when the scene is left.
    enterA();
    auto obj = engine::newRect(&view(), 200, 200, 50, 50);
    core.glow(*obj);
    wait(3000);
    // Nobody removes the object by hand this time; leaving the scene has to be enough to end its
    // glow.
    core.gotoSceneNow(B);
    wait(2000);
    EXPECT_EQ(engine::scheduler().tweenCount(obj.get()), 0u);
}

// ------------------------------------------------------------------ keys

using Keys = testing_support::GameTest;

TEST_F(Keys, BackKeyReleaseIsSwallowedOnlyOnGoogleBuilds) {
    struct Case {
        int store;
        bool swallowed;
    };
    for (Case c : {Case{2, true}, Case{3, false}, Case{4, false}, Case{1, false}, Case{5, false}}) {
        SCOPED_TRACE(c.store);
        // The store is chosen before a start, so every case needs a fresh game. Clearing the flag
        // tells the fixture's state that none is running.
        if (started) wh::shutdownGame();
        started = false;
        options.store = c.store;
        start();
        // The press itself is passed on in every case; the store decides only what happens to the
        // release.
        EXPECT_FALSE(engine::injectKey("back", true));
        EXPECT_EQ(engine::injectKey("back", false), c.swallowed);
        EXPECT_FALSE(engine::injectKey("a", true));
        EXPECT_FALSE(engine::injectKey("a", false));
        EXPECT_FALSE(engine::quitRequested());
    }
}

// Escape leaves full screen there; elsewhere it takes the screen's way back
// where one is armed and nothing lies over it, and otherwise does nothing.
// It never quits.
TEST_F(Keys, EscapeLeavesFullScreenOrGoesBackAndNeverQuits) {
    using testing_support::writeFile;
    // Has to be written before start() so that the game finds it. Several cases below expect the
    // way back to lead to scene_trail_2, the current scene named here.
    writeFile(docs() / "table_settings.json",
              nlohmann::json{{"currentScene", "scene_trail_2"}, {"currentSceneMusicType", "island"},
                             {"checkDeviceLanguage", false}}.dump());
    start();
    struct Case {
        const char* screen;
        // Null where the screen is used as it is. Otherwise it opens a dialog or starts a fade 100
        // ms before the key is pressed.
        std::function<void()> before;  // after the screen is shown
        bool fullScreen;
        const char* after;  // the screen 2000 ms after the press
    };
    auto openHintDialog = [] { wh::hud.showHelpDialog("hint"); };
    // A fade of 400 ms is a quarter closed when Escape comes 100 ms later. The way back must be
    // ignored and the fade must still arrive at its own scene.
    auto midFade = [] { core.fadeToScene("scene_trail_1"); };
    const Case cases[] = {
        {"scene_inside_chest_2", nullptr, false, "scene_trail_2"},
        {"scene_chest_1_puzzle", nullptr, false, "scene_trail_2"},
        {"scene_settings", nullptr, false, "scene_main_menu"},
        {"scene_settings_how_to_play", nullptr, false, "scene_main_menu"},
        {"scene_settings_credits", nullptr, false, "scene_settings"},
        {"scene_map", nullptr, false, "scene_trail_2"},
        {"scene_camera_slideshow", nullptr, false, "scene_trail_2"},
        // Full screen: the window comes back and the screen stays.
        {"scene_inside_chest_2", nullptr, true, "scene_inside_chest_2"},
        // The hint dialog lies over the way back: it closes instead.
        {"scene_inside_chest_2", openHintDialog, false, "scene_inside_chest_2"},
        // No way back here, or something lies over it.
        {"scene_trail_2", nullptr, false, "scene_trail_2"},
        {"scene_main_menu", nullptr, false, "scene_main_menu"},
        {"scene_settings", midFade, false, "scene_trail_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.fullScreen ? " full screen" : ""));
        ASSERT_TRUE(engine::scenes().gotoScene(c.screen));
        // Menus and tools are entered with the overlay hidden.
        if (!dynamic_cast<wh::GameScene*>(engine::scenes().currentScene())) wh::hud.hide();
        wait(600);
        if (c.before) c.before();
        wait(100);
        engine::setFullscreen(c.fullScreen);
        // The press is reported as handled even on screens where it changes nothing, and the
        // release as well.
        EXPECT_TRUE(engine::injectKey("escape", true));
        EXPECT_TRUE(engine::injectKey("escape", false));  // the release does nothing more
        // Holds for each case: a full screen window has been brought back, and a normal one has
        // not been enlarged.
        EXPECT_FALSE(engine::isFullscreen());
        EXPECT_FALSE(engine::quitRequested());
        wait(2000);
        EXPECT_EQ(engine::scenes().currentName(), c.after);
        EXPECT_FALSE(wh::hud.helpDialogOpen());
        wait(600);
    }
}

// Escape (a script's `key esc`, which does not end the run) closes the
// top-most dialog first, and only with none open takes the screen's way
// back: the hint dialog of the overlay above a close-up's back button and
// above a hub's tip, the tip itself, the settings' reset question.
TEST_F(Keys, EscapeClosesTheTopMostDialogBeforeTakingTheWayBack) {
    start();
    // Dereferences the object it looks up in the scene, so it is called only while the beach scene
    // is current. Alpha above 0 counts as shown.
    auto tipShown = [] { return testing_support::inScene("fastTravelTip")->alpha > 0; };
    auto questionShown = [] { return testing_support::shown("resetConfirmation"); };
    auto hintShown = [] { return wh::hud.helpDialogOpen(); };
    struct Step {
        // The full state expected after a press, so a press that closed two dialogs at once would
        // be noticed.
        bool hint, tip, question;  // what is open after the press
        const char* scene;
    };
    struct Case {
        const char* screen;
        std::function<void()> open;  // once the screen is shown
        // Pressed one after the other without entering the screen again. On the beach the first
        // press closes the hint and leaves the tip, the second closes the tip, and the scene
        // stays.
        std::vector<Step> presses;
    };
    auto openHint = [] { wh::hud.showHelpDialog("hint"); };
    // Opens the question by tapping the middle of the real button, so it goes through the same
    // path as a player's tap.
    auto openQuestion = [this] {
        auto b = testing_support::inScene("btnResetGame")->canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    };
    const Case cases[] = {
        {"scene_inside_chest_2", openHint,
         {{false, false, false, "scene_inside_chest_2"}, {false, false, false, "scene_trail_2"}}},
        {"scene_island_beach_1", openHint,
         {{false, true, false, "scene_island_beach_1"}, {false, false, false, "scene_island_beach_1"}}},
        {"scene_settings", openQuestion,
         {{false, false, false, "scene_settings"}, {false, false, false, "scene_main_menu"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(engine::scenes().gotoScene(c.screen));
        if (!dynamic_cast<wh::GameScene*>(engine::scenes().currentScene())) wh::hud.hide();
        wait(800);
        c.open();
        // Lets the dialog finish opening before the first press.
        wait(700);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.presses[i];
            // Goes through the script command instead of injectKey, so this also checks that the
            // command ends normally and leaves the game running.
            ASSERT_EQ(script({"key esc"}).exitCode, 0);
            EXPECT_FALSE(engine::quitRequested());
            wait(2000);
            EXPECT_EQ(scene(), step.scene);
            EXPECT_EQ(hintShown(), step.hint);
            // The tip and the question belong to one screen each, so they are looked up only while
            // that screen is current.
            if (scene() == "scene_island_beach_1") {
                EXPECT_EQ(tipShown(), step.tip);
            }
            if (scene() == "scene_settings") {
                EXPECT_EQ(questionShown(), step.question);
            }
        }
    }
    // The tip closed by Escape is closed for good, as by its Okay, and the
    // reset question answered Cancel after it reset nothing.
    EXPECT_TRUE(saved(wh::kStepsFile).value("islandBeach1FastTravelClosed", false));
}

}  // namespace

// A change asked for while a slide runs wins: the slide ends on screen, but
// its target is left without ever being shown, whether the newer change
// enters its scene before the slide's end or after it.
TEST_F(SceneChanges, AChangeAskedForDuringASlideNeverShowsTheSlidesTarget) {
    begin();
    struct Case {
        const char* label;
        std::function<void()> second;
    };
    // Times count from the slide's start, and the second change comes at 100 ms. The fade enters C
    // at 500, before the slide would end at 850; the zoom, with its 900 ms curtain, enters at
    // 1000, after it.
    std::vector<Case> cases = {
        {"fade, entered before the slide ends", [] { core.fadeToScene(C); }},
        {"zoom, entered after the slide ended", [this] { core.zoomFadeToScene(C, 300, 200, view(), 3, 1200, 900); }},
        {"another slide", [] { core.slideRightToScene(C); }},
        {"at once", [] { core.gotoSceneNow(C); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        enterA();
        core.slideLeftToScene(B);
        wait(100);
        c.second();
        // Covers the slowest case, where the zoom's curtain is open again 100 + 900 + 900 = 1900
        // ms after the slide began.
        wait(3000);
        EXPECT_EQ(scene(), C);
        // The slide announces B as soon as it starts, so one will-show and one will-hide are right
        // even though the did-show between them must stay out.
        EXPECT_EQ(probe.count(B, "willShow"), 1);
        EXPECT_EQ(probe.count(B, "didShow"), 0);
        EXPECT_EQ(probe.count(B, "willHide"), 1);
        EXPECT_EQ(probe.count(C, "didShow"), 1);
        EXPECT_FALSE(core.changing());
        tap(512, 384);
        // C must end up armed and be the only scene to answer; a B that was shown by mistake could
        // otherwise take the tap.
        EXPECT_EQ(probe.armedTouches(), 1);
        EXPECT_EQ(probe.touches.back().scene, C);
    }
}
