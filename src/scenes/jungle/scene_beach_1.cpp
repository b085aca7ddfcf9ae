// The opening beach: waves, three perched birds, one path into the jungle
// and a tip pointing to it. The only game scene that never shows the overlay.
#include "library/scene_frame.h"

namespace wh {

class SceneBeach1 : public GameScene {
public:
    SceneBeach1() : GameScene("scene_beach_1") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_beach_1.png",
            .showOverlay = false,
            .clouds = 175,
            .birdChirp = true,
            .birds = PerchedBirds{.slots = {{87, 122, 436, 449, 500}, {145, 191, 380, 405, 520}, {360, 405, 346, 360, 535}},
                                  .scale = 0.3,
                                  .flightTime = 2000,
                                  .allPerch = true},
            .ambience = {{.sound = "menuWaves", .factor = 0.1, .fromChannel = 9, .onceShown = true}},
            .hotspots = {{.name = "path", .area = {470, 470, 200, 200}, .onTap = [this] {
                              pathTip_->alpha = 0;
                              pathTip_->isVisible = false;
                              move(walk("scene_trail_1", {460, 448}));
                          }}},
        };
    }

    void onCreate(const Params&) override {
        pathTip_ = tooltip("images/objects/obj_tooltip_left.png", 710, 500, "touchPathContinue", 270);
    }

    void onShown(const Params&) override { slideTooltipIn(pathTip_, 680, 800); }

private:
    std::shared_ptr<engine::Group> pathTip_;
};

WH_REGISTER_SCENE(SceneBeach1, "scene_beach_1");

}  // namespace wh
