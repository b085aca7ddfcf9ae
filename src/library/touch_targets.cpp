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

namespace {

// What Escape presses, in two ranks: first the control that closes a dialog
// lying over the screen (the hint dialog's close, a hub tip's Okay, in
// English its picture and else its text, the reset confirmation's Cancel),
// then the screen's way back.
constexpr const char* kDialogClosers[] = {"btnHelpClose", "tipOkay", "tipOkayText", "btnResetCancel"};
constexpr const char* kWaysBack[] = {"btnBack", "mapBtnClose", "albumClose", "cluesClose"};

// Whether `o` is `control` or lies inside it.
bool partOf(const engine::DisplayObject* o, const engine::DisplayObject* control) {
    for (; o; o = o->parent())
        if (o == control) return true;
    return false;
}

enum class Press { None, Covered, Pressed };

// Presses the first control of the list, anywhere on the stage (the overlay
// included), that a touch at its centre would reach first, as that touch
// would. Covered: one of them is shown, but something else takes the touch
// there.
template <size_t N>
Press pressFirstOf(const char* const (&names)[N]) {
    std::vector<std::shared_ptr<engine::DisplayObject>> shown;
    engine::forEachObject([&](engine::DisplayObject& o) {
        if (std::find(std::begin(names), std::end(names), o.name) != std::end(names) && engine::canTakeTouches(o))
            shown.push_back(o.shared_from_this());
    });
    for (auto& control : shown) {
        auto b = control->canvasBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        std::shared_ptr<engine::DisplayObject> first;
        for (engine::DisplayObject* o : engine::hitTest(x, y)) {
            if (!engine::canTakeTouches(*o)) continue;
            first = o->shared_from_this();
            break;
        }
        if (!first || !partOf(first.get(), control.get())) continue;
        engine::TouchEvent e;
        e.x = e.xStart = x;
        e.y = e.yStart = y;
        e.phase = engine::TouchPhase::Began;
        first->dispatchTouch(e);
        e.phase = engine::TouchPhase::Ended;
        if (!first->removed()) first->dispatchTouch(e);
        return Press::Pressed;
    }
    return shown.empty() ? Press::None : Press::Covered;
}

}  // namespace

bool pressBackControl() {
    switch (pressFirstOf(kDialogClosers)) {
        case Press::Pressed: return true;
        case Press::Covered: return false;  // a dialog is open, but not to be reached
        case Press::None: break;
    }
    if (!engine::scenes().currentView()) return false;
    return pressFirstOf(kWaysBack) == Press::Pressed;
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
