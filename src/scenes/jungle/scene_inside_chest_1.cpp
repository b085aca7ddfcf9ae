// Inside chest 1: the hatchet, with a tip to take it on the first visit of a
// game and a tip to the back button once it is taken.
#include "config.h"
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

class SceneInsideChest1 : public GameScene {
public:
    SceneInsideChest1() : GameScene("scene_inside_chest_1") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_inside_chest_1.jpg",
            .items = {{.item = "hatchet", .path = "images/items/item_hatchet.png", .x = 512, .y = 400,
                       .takenFlag = "itemHatchetTaken", .takeText = "takeHatchet", .afterTake = [this] { hatchetTaken(); }}},
        };
    }

    void onCreate(const Params&) override {
        touchTip_ = tooltip("images/objects/obj_tooltip_left.png", 840, 300, "touchHatchet", 260);
        backTip_ = tooltip("images/hud/hud_back_message.png", 492, screenBottom - 175, "touchBackButton", 580);
    }

    void onShown(const Params&) override {
        if (settings.getBool("showHelpTouchItem", true)) {
            settings.set("showHelpTouchItem", false);
            saveSettings();
            slideTooltipIn(touchTip_, 810, 500);
        }
    }

    void onResize() override {
        if (backTip_) backTip_->y = screenBottom - 175;
    }

    void back() override {
        touchTip_->isVisible = false;
        backTip_->isVisible = false;
        GameScene::back();
    }

private:
    std::shared_ptr<engine::Group> touchTip_, backTip_;

    void hatchetTaken() {
        engine::scheduler().cancelTweensOf(touchTip_.get());
        touchTip_->alpha = 0;
        // No scene ever clears this setting: the tip follows every taking of the hatchet.
        if (settings.getBool("showHelpBackButton", true)) slideTooltipIn(backTip_, 452, 1000, 100);
    }
};

WH_REGISTER_SCENE(SceneInsideChest1, "scene_inside_chest_1");

}  // namespace wh
