// The carved tree of trail 10, a clue close-up: photographed on its first
// visit (the clue of the coin puzzle at the well). On that first visit it also
// points the player to the camera button: 8000 ms after the visit began the
// satchel opens on its first page and, if the tree is still on screen, a tip
// slides in above the camera button.
#include "config.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/scene_frame.h"

namespace wh {

class SceneTrail10TreeClue : public GameScene {
public:
    SceneTrail10TreeClue() : GameScene("scene_trail_10_tree_clue") {}

    SceneDef define() override {
        // Read before the frame takes the photo and sets the flag.
        firstVisit_ = !steps.isSet("trail10TreeClueFound");
        return {};
    }

    void onCreate(const Params&) override {
        tip_ = tooltip("images/objects/obj_tooltip_down.png", kTipX, screenBottom - kTipAbove, "touchCameraImage", 280, 0, 22);
        // The text stands 12 units above the picture's centre.
        if (tip_->numChildren() > 1) tip_->children[1]->y = kTipAbove - kTextAbove;
        tipSlid_ = false;
        // Runs on when the player leaves: the satchel opens wherever the player is.
        if (firstVisit_) afterEvenIfLeft(8000, [this] { cameraTip(); });
    }

    void beforeHide() override {
        if (tip_) {
            engine::scheduler().cancelTweensOf(tip_.get());
            tip_->isVisible = false;
        }
    }

    void onResize() override {
        if (!tip_) return;
        engine::scheduler().cancelTweensOf(tip_.get());
        tip_->y = screenBottom - kTipAbove + (tipSlid_ ? kSlide : 0);
    }

private:
    static constexpr double kTipX = 293, kTipAbove = 223, kTextAbove = 235, kSlide = 30;
    bool firstVisit_ = false;
    bool tipSlid_ = false;
    std::shared_ptr<engine::Group> tip_;  // the present visit's tip

    void cameraTip() {
        // Only over a game scene that shows the overlay: not over the menus,
        // the map, the album, a cut scene or a solving puzzle, where an opened
        // bar would stand over a screen that has no satchel.
        auto* current = dynamic_cast<GameScene*>(engine::scenes().currentScene());
        if (!current || !current->shown() || !hud.isShown()) return;
        startItemNumber = 1;
        inventory.loadItems();
        inventory.showItemsHolder();
        if (current != this || !tip_ || tip_->removed()) return;
        tipSlid_ = true;
        auto tip = tip_;
        double toY = screenBottom - kTipAbove + kSlide;
        engine::scheduler().to(tip, {.alpha = 1.0}, {.time = 200, .onComplete = [tip, toY] {
            engine::scheduler().to(tip, {.y = toY}, {.time = 1000, .easing = engine::Easing::InOutBack});
        }});
    }
};

WH_REGISTER_SCENE(SceneTrail10TreeClue, "scene_trail_10_tree_clue");

}  // namespace wh
