#include "library/touch_targets.h"

#include "engine/scenes.h"
#include "engine/scroll_view.h"
#include "library/scene_frame.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace wh {

namespace {

struct ArmedTarget {
    const void* owner;
    std::weak_ptr<engine::DisplayObject> object;
};

std::vector<ArmedTarget>& armed() {
    static std::vector<ArmedTarget> list;
    return list;
}

double hundredth(double v) { return std::round(v * 100) / 100; }

}  // namespace

json touchTarget(const std::string& name, double xMin, double yMin, double xMax, double yMax) {
    return {{"name", name}, {"x", hundredth(xMin)}, {"y", hundredth(yMin)}, {"w", hundredth(xMax - xMin)},
            {"h", hundredth(yMax - yMin)}};
}

json touchTarget(const std::string& name, const engine::DisplayObject& object) {
    auto b = object.canvasBounds();
    return touchTarget(name, b.xMin, b.yMin, b.xMax, b.yMax);
}

void addArmedTarget(const void* owner, const std::shared_ptr<engine::DisplayObject>& object) {
    if (!object) return;
    auto& list = armed();
    bool known = std::any_of(list.begin(), list.end(), [&](const ArmedTarget& t) {
        return t.owner == owner && t.object.lock() == object;
    });
    if (!known) list.push_back({owner, object});
}

void removeArmedTargets(const void* owner) {
    std::erase_if(armed(), [owner](const ArmedTarget& t) { return t.owner == owner; });
}

json armedTargets() {
    json out = json::array();
    for (const ArmedTarget& t : armed()) {
        auto o = t.object.lock();
        if (!o || o->name.empty() || !engine::canTakeTouches(*o)) continue;
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(o.get())) {
            // A scroll view takes drags only while its content is taller; its
            // target is the visible rectangle, not the whole content.
            if (scroll->maxScroll() <= 0) continue;
            auto b = scroll->visibleBounds();
            out.push_back(touchTarget(o->name, b.xMin, b.yMin, b.xMax, b.yMax));
            continue;
        }
        out.push_back(touchTarget(o->name, *o));
    }
    return out;
}

bool pressBackControl() {
    engine::Group* view = engine::scenes().currentView();
    if (!view) return false;
    static constexpr const char* kNames[] = {"btnBack", "mapBtnClose", "albumClose", "cluesClose"};
    std::shared_ptr<engine::DisplayObject> control;
    engine::forEachObject([&](engine::DisplayObject& o) {
        if (control || !engine::canTakeTouches(o) || !o.hasTouchListeners()) return;
        if (std::find(std::begin(kNames), std::end(kNames), o.name) != std::end(kNames)) control = o.shared_from_this();
    }, view);
    if (!control) return false;
    auto b = control->canvasBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    // Only a control that a touch at its centre would reach first.
    for (engine::DisplayObject* o : engine::hitTest(x, y)) {
        if (!engine::canTakeTouches(*o)) continue;
        if (o != control.get()) return false;
        break;
    }
    engine::TouchEvent e;
    e.x = e.xStart = x;
    e.y = e.yStart = y;
    e.phase = engine::TouchPhase::Began;
    control->dispatchTouch(e);
    e.phase = engine::TouchPhase::Ended;
    if (!control->removed()) control->dispatchTouch(e);
    return true;
}

json currentScrollViews() {
    json out = json::array();
    engine::Group* view = engine::scenes().currentView();
    if (!view) return out;
    engine::forEachObject([&](engine::DisplayObject& o) {
        auto* scroll = dynamic_cast<engine::ScrollView*>(&o);
        if (!scroll || !o.visibleInTree()) return;
        out.push_back({{"name", o.name}, {"scrollY", hundredth(scroll->scrollY())},
                       {"maxScroll", hundredth(scroll->maxScroll())}});
    }, view);
    return out;
}

json currentTouchTargets() {
    engine::Scene* scene = engine::scenes().currentScene();
    if (auto* game = dynamic_cast<GameScene*>(scene)) return game->armedHotspots();
    if (auto* own = dynamic_cast<ListsTouchTargets*>(scene)) return own->touchTargets();
    return armedTargets();
}

}  // namespace wh
