/*
 * Swaps the view on stage for a new one, either within one call or over a time with tweens closed
 * by a timer. gotoScene settles a running change first, makes the new view current, then either
 * finishes the old visit itself or leaves its details in transition_ for finishTransition. The
 * current name, view, tag and params change together there, and the old ones are copied out
 * beforehand. Scene objects are made on demand by sceneObject and can outlast their views.
 */
#include "engine/scenes.h"

#include "engine/renderer.h"

#include "engine/viewport.h"

namespace engine {

SceneManager& scenes() {
    static SceneManager m;
    return m;
}

// A static inside a function is built on first use, so a registrar in another source file can add
// to the list whatever order the files' globals are set up in.
static std::vector<std::pair<std::string, SceneFactory>>& factoryList() {
    static std::vector<std::pair<std::string, SceneFactory>> list;
    return list;
}

SceneRegistrar::SceneRegistrar(const char* name, SceneFactory factory) {
    factoryList().emplace_back(name, std::move(factory));
}

const std::vector<std::pair<std::string, SceneFactory>>& registeredSceneFactories() { return factoryList(); }

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
    auto& e = entries_[name];
    e.factory = std::move(factory);
    // The current scene keeps its object, which still has hide calls to come. Another scene drops
    // its object, so its next entry uses the new factory.
    if (name != current_) e.object.reset();
}

bool SceneManager::isRegistered(const std::string& name) const { return entries_.count(name) > 0; }

std::vector<std::string> SceneManager::registeredNames() const {
    std::vector<std::string> out;
    for (auto& [name, e] : entries_) out.push_back(name);
    return out;
}

Scene* SceneManager::sceneObject(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    if (!it->second.object && it->second.factory) it->second.object = it->second.factory();
    return it->second.object.get();
}

Scene* SceneManager::currentScene() const {
    auto it = entries_.find(current_);
    return it == entries_.end() ? nullptr : it->second.object.get();
}

void SceneManager::discardView(const std::string& name, const std::string& tag,
                               const std::shared_ptr<Group>& view) {
    // Both an empty tag and a null view are accepted, which is what the first change passes. The
    // view must leave the tree before the pictures are released, or its own would still count as
    // shown.
    scheduler().cancelTag(tag);
    if (view) view->removeSelf();
    // The pictures only the old view showed give back their pixels.
    releaseUnusedPictures();
}

void SceneManager::finishTransition(bool showTarget) {
    if (!transition_.active) return;
    // The record is moved out and cleared before any scene is called, so a hide or show that asks
    // for another change doesn't finish this one twice.
    Transition t = std::move(transition_);
    transition_ = Transition{};
    scheduler().cancel(t.timer);
    if (currentView_) {
        // On an early finish the incoming view is still partway, so its tweens stop and it is put
        // at rest by hand.
        scheduler().cancelTweensOf(currentView_.get());
        currentView_->x = 0;
        currentView_->y = 0;
        currentView_->alpha = 1;
    }
    if (Scene* old = sceneObject(t.oldName); old && t.oldView) old->hide(Phase::Did, *t.oldView);
    discardView(t.oldName, t.oldTag, t.oldView);
    // Either flag can hold back the final show: the argument when a newer change is starting now,
    // the record's own when supersedeTransition was called.
    if (!showTarget || !t.showTarget) return;
    if (Scene* s = currentScene(); s && currentView_) s->show(Phase::Did, *currentView_, currentParams_);
}

bool SceneManager::gotoScene(const std::string& name, Effect effect, TimeMs time, Params params) {
    if (!isRegistered(name)) return false;
    finishTransition(false);

    std::string oldName = current_;
    std::string oldTag = currentTag_;
    std::shared_ptr<Group> oldView = currentView_;
    Scene* old = oldName.empty() ? nullptr : sceneObject(oldName);

    if (old && oldView) old->hide(Phase::Will, *oldView);

    Scene* next = sceneObject(name);
    auto view = std::make_shared<Group>();
    view->name = name;
    sceneLayer().insert(view);
    current_ = name;
    currentView_ = view;
    // The count keeps two visits to one scene apart: with visits_ at 2, entering "menu" gives
    // "visit:3:menu", and cancelling an older visit's tag leaves this one's timers alone.
    currentTag_ = "visit:" + std::to_string(++visits_) + ":" + name;
    currentParams_ = params;

    if (effect == Effect::None || time <= 0) {
        if (old && oldView) old->hide(Phase::Did, *oldView);
        discardView(oldName, oldTag, oldView);
        if (next) {
            next->create(*view, params);
            next->show(Phase::Will, *view, params);
            next->show(Phase::Did, *view, params);
        }
        return true;
    }

    if (next) {
        next->create(*view, params);
        next->show(Phase::Will, *view, params);
    }
    transition_.active = true;
    transition_.oldName = oldName;
    transition_.oldTag = oldTag;
    transition_.oldView = oldView;
    transition_.params = params;

    double dx = 0, dy = 0;
    switch (effect) {
        case Effect::SlideLeft: dx = kCanvasWidth; break;    // the new scene comes in from the right
        case Effect::SlideRight: dx = -kCanvasWidth; break;  // from the left
        case Effect::SlideUp: dy = kCanvasHeight; break;     // from the bottom
        case Effect::SlideDown: dy = -kCanvasHeight; break;  // from the top
        default: break;
    }
    if (effect == Effect::CrossFade) {
        view->alpha = 0;
        scheduler().to(view, {.alpha = 1.0}, {.time = time});
        if (oldView) scheduler().to(oldView, {.alpha = 0.0}, {.time = time});
    } else {
        // The starting place must be set before the tween is made, because a tween without delay
        // reads its starting values at once.
        view->x = dx;
        view->y = dy;
        // Equal time and easing keep the two views edge to edge. For SlideLeft at a quarter of the
        // time the easing gives 0.125, so the new view is at 896 and the old one at -128, still
        // 1024 apart.
        scheduler().to(view, {.x = 0.0, .y = 0.0}, {.time = time, .easing = Easing::InOutQuad});
        if (oldView) scheduler().to(oldView, {.x = -dx, .y = -dy}, {.time = time, .easing = Easing::InOutQuad});
    }
    // Made after the tweens, the timer has a higher id and so runs after them when all fall due at
    // the same millisecond.
    transition_.timer = scheduler().after(time, [this] { finishTransition(); });
    return true;
}

void SceneManager::discardAllButCurrent() {
    for (auto& [name, e] : entries_)
        if (name != current_) e.object.reset();
}

void SceneManager::reset() {
    scheduler().cancel(transition_.timer);
    // The visits' timers go with their scenes.
    if (!transition_.oldTag.empty()) scheduler().cancelTag(transition_.oldTag);
    if (!currentTag_.empty()) scheduler().cancelTag(currentTag_);
    if (transition_.oldView) transition_.oldView->removeSelf();
    transition_ = Transition{};
    if (currentView_) currentView_->removeSelf();
    currentView_.reset();
    current_.clear();
    currentTag_.clear();
    // Registrations go too, so gotoScene refuses every name until scenes are registered again. No
    // hide is called, and visits_ keeps counting.
    entries_.clear();
}

}  // namespace engine
