/*
 * Routes touches, wheel steps, keys, resizes and system events to display objects and registered
 * listeners. A touch goes first to the object holding the focus, if that focus covers its id, and
 * otherwise through the hit-tested objects in order until one takes it. Keys, resizes and system
 * events go to listener lists instead. The state lives in function-local statics without locking,
 * so calls must come from one thread.
 */
#include "engine/input.h"

#include "engine/scroll_view.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

namespace {

// The weak pointer means that the focus never keeps an object alive. Without a touchId the focus
// takes every touch; with one, only that touch.
struct FocusState {
    std::weak_ptr<DisplayObject> object;
    std::optional<int> touchId;
    bool set = false;
};

FocusState& focus() {
    static FocusState f;
    return f;
}

// Ids count up from 1 and are not reused, and the map is ordered by id, so listeners run in the
// order they were added.
template <typename F>
struct ListenerList {
    int next = 1;
    std::map<int, F> items;
    int add(F f) { int id = next++; items[id] = std::move(f); return id; }
    void remove(int id) { items.erase(id); }
};

ListenerList<std::function<bool(const KeyEvent&)>>& keyListeners() {
    static ListenerList<std::function<bool(const KeyEvent&)>> l;
    return l;
}
ListenerList<std::function<void()>>& resizeListeners() {
    static ListenerList<std::function<void()>> l;
    return l;
}
ListenerList<std::function<void(const std::string&)>>& systemListeners() {
    static ListenerList<std::function<void(const std::string&)>> l;
    return l;
}

struct TouchStart { double x, y; };
std::map<int, TouchStart>& starts() {
    static std::map<int, TouchStart> s;
    return s;
}

}  // namespace

void setFocus(DisplayObject* object, std::optional<int> touchId) {
    if (!object) { clearFocus(); return; }
    focus().object = object->weak_from_this();
    focus().touchId = touchId;
    focus().set = true;
}

void clearFocus() { focus() = FocusState{}; }

// Stale focus is dropped here, on the next query: an object that was destroyed or removed clears
// it and gives null.
DisplayObject* focusObject() {
    if (!focus().set) return nullptr;
    auto obj = focus().object.lock();
    if (!obj || obj->removed()) { clearFocus(); return nullptr; }
    return obj.get();
}

void injectTouch(TouchPhase phase, double x, double y, int id) {
    if (phase == TouchPhase::Began) starts()[id] = {x, y};
    // Read before the entry is erased, so the last event still carries the start: Began at (10,
    // 20) and Ended at (50, 20) gives xStart 10. A touch with no recorded start uses its current
    // position.
    TouchStart start = starts().count(id) ? starts()[id] : TouchStart{x, y};
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) starts().erase(id);
    TouchEvent event;
    event.phase = phase;
    event.x = x;
    event.y = y;
    event.xStart = start.x;
    event.yStart = start.y;
    event.id = id;

    if (DisplayObject* f = focusObject()) {
        if (!focus().touchId || *focus().touchId == id) {
            // Holds the object alive while its own listeners run, since they may drop other
            // references to it.
            auto keep = f->shared_from_this();
            f->dispatchTouch(event);
            return;
        }
    }
    // Strong references are taken before any dispatch, because a listener may destroy objects
    // further down the list.
    std::vector<std::shared_ptr<DisplayObject>> hits;
    for (DisplayObject* o : hitTest(x, y)) hits.push_back(o->shared_from_this());
    for (auto& o : hits) {
        if (!canTakeTouches(*o)) continue;  // an earlier listener may have hidden it
        if (o->dispatchTouch(event)) return;
        // A listener that set the focus takes the rest of this touch.
        if (focusObject()) return;
    }
}

namespace {
bool& wheelOn() {
    static bool on = false;
    return on;
}

// The scroll view an object belongs to: the view whose background or
// content it is.
ScrollView* scrollViewOf(DisplayObject* object) {
    // Starts at the parent, so the innermost enclosing view wins when views are nested, and a
    // scroll view is not counted as belonging to itself.
    for (Group* g = object->parent(); g; g = g->parent())
        if (auto* view = dynamic_cast<ScrollView*>(g)) return view;
    return nullptr;
}
}  // namespace

void setWheelScrolling(bool on) { wheelOn() = on; }
bool wheelScrolling() { return wheelOn(); }

bool injectWheel(double x, double y, double steps) {
    // While an object has the focus, as during a drag, the wheel does nothing.
    if (!wheelOn() || steps == 0 || focusObject()) return false;
    std::vector<std::shared_ptr<DisplayObject>> hits;
    for (DisplayObject* o : hitTest(x, y)) hits.push_back(o->shared_from_this());
    for (auto& o : hits) {
        if (!canTakeTouches(*o)) continue;
        ScrollView* view = scrollViewOf(o.get());
        // Whatever else would take a touch here takes the wheel too.
        if (!view) return false;
        // Content outside the visible rectangle is not there for touches.
        if (!view->viewContains(x, y)) continue;
        view->scrollBySteps(steps);
        return true;
    }
    return false;
}

int addKeyListener(std::function<bool(const KeyEvent&)> listener) { return keyListeners().add(std::move(listener)); }
void removeKeyListener(int id) { keyListeners().remove(id); }

bool injectKey(const std::string& keyName, bool down) {
    KeyEvent e{keyName, down};
    bool consumed = false;
    // Iterating over a copy lets listeners add or remove others during the call. One removed
    // meanwhile is skipped by the count check, and one added waits for the next key. A listener
    // that consumes the key does not stop the rest from seeing it.
    auto copy = keyListeners().items;
    for (auto& [id, l] : copy)
        if (keyListeners().items.count(id) && l(e)) consumed = true;
    return consumed;
}

int addResizeListener(std::function<void()> listener) { return resizeListeners().add(std::move(listener)); }
void removeResizeListener(int id) { resizeListeners().remove(id); }
size_t resizeListenerCount() { return resizeListeners().items.size(); }

void notifyResize() {
    // Copied for the same reason as in injectKey.
    auto copy = resizeListeners().items;
    for (auto& [id, l] : copy)
        if (resizeListeners().items.count(id)) l();
}

int addSystemListener(std::function<void(const std::string&)> listener) {
    return systemListeners().add(std::move(listener));
}
void removeSystemListener(int id) { systemListeners().remove(id); }

void injectSystemEvent(const std::string& type) {
    auto copy = systemListeners().items;
    for (auto& [id, l] : copy)
        if (systemListeners().items.count(id)) l(type);
}

// The id counters keep running, so an id from before the reset cannot remove a listener added
// after it. The wheel setting is also left as it was.
void resetInput() {
    clearFocus();
    keyListeners().items.clear();
    resizeListeners().items.clear();
    systemListeners().items.clear();
    starts().clear();
}

}  // namespace engine
