// The scene manager: named scenes, told when they are created, shown and
// hidden, and changes between them, at once or sliding in over a time.
//
// A scene object (its module state) lives from its first entry until the
// scenes are discarded; its view (a group of the scene layer) is built anew
// on every entry and discarded when the scene is left, together with every
// timer and tween carrying the view's visit tag.
//
// Order of a change: the old scene's hide "will"; the new scene's create and
// show "will"; the transition; the old scene's hide "did" and its view
// discarded; the new scene's show "did".
#pragma once

#include "engine/display.h"
#include "engine/scheduler.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using Params = nlohmann::json;  // null when the change carried none

enum class Phase { Will, Did };

class Scene {
public:
    virtual ~Scene() = default;
    virtual void create(Group& view, const Params& params) {}
    virtual void show(Phase phase, Group& view, const Params& params) {}
    virtual void hide(Phase phase, Group& view) {}
};

enum class Effect { None, SlideLeft, SlideRight, SlideUp, SlideDown, CrossFade };

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class SceneManager {
public:
    void registerScene(const std::string& name, SceneFactory factory);
    bool isRegistered(const std::string& name) const;
    std::vector<std::string> registeredNames() const;

    // Refuses (false, nothing changes) a name that is not registered. A change
    // asked for while a slide runs finishes that slide at once first, without
    // showing its target: the newer change wins, and the slide's target is
    // left (hidden) without ever having been shown.
    bool gotoScene(const std::string& name, Effect effect = Effect::None, TimeMs time = 0,
                   Params params = nullptr);

    const std::string& currentName() const { return current_; }
    Group* currentView() const { return currentView_.get(); }
    Scene* currentScene() const;
    // The tag of the current visit: timers and tweens made with it end when
    // the scene is left.
    const std::string& visitTag() const { return currentTag_; }
    bool transitioning() const { return transition_.active; }
    // A newer change is on its way: the running slide goes on to its end on
    // screen, but its target is never shown.
    void supersedeTransition() {
        if (transition_.active) transition_.showTarget = false;
    }
    Scene* sceneObject(const std::string& name);  // made on first use

    // Discards every scene object but the current one's (module state starts
    // afresh on their next entry).
    void discardAllButCurrent();
    void reset();  // everything, the current scene included (tests)

private:
    struct Entry {
        SceneFactory factory;
        std::unique_ptr<Scene> object;
    };
    struct Transition {
        bool active = false;
        std::string oldName, oldTag;
        std::shared_ptr<Group> oldView;
        Params params;
        Handle timer;
        bool showTarget = true;
    };
    std::map<std::string, Entry> entries_;
    std::string current_;
    std::string currentTag_;
    std::shared_ptr<Group> currentView_;
    Params currentParams_;
    Transition transition_;
    unsigned long visits_ = 0;

    void finishTransition(bool showTarget = true);
    void discardView(const std::string& name, const std::string& tag, const std::shared_ptr<Group>& view);
};

SceneManager& scenes();

// Self-registration of a scene module at program start.
struct SceneRegistrar {
    SceneRegistrar(const char* name, SceneFactory factory);
};
// Factories collected before main (the game registers them with the manager).
const std::vector<std::pair<std::string, SceneFactory>>& registeredSceneFactories();

}  // namespace engine
