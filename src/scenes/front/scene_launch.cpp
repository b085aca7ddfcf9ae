// The launch splash: the first screen of a run. It starts the menu music,
// slowly enlarges its picture and fades to the main menu. It takes no touches.
#include "config.h"
#include "engine/display.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "scenes/front/front_common.h"

#include <memory>

namespace wh {

namespace {

class SceneLaunch : public engine::Scene {
public:
    void create(engine::Group& view, const engine::Params&) override {
        splash_ = front::picture(&view, "images/scenes/scene_launch.png", centerX, centerY);
        splash_->name = "splash";
    }

    void show(engine::Phase phase, engine::Group&, const engine::Params&) override {
        if (phase != engine::Phase::Did) return;
        core.playAudioMenu();
        // The zoom runs from 500 ms to 2650 ms, when the curtain has closed.
        auto splash = splash_;
        front::visitAfter(500, [splash] {
            engine::scheduler().to(splash, {.xScale = 1.3, .yScale = 1.3}, front::visitTween(2150));
        });
        front::visitAfter(2000, [] { core.fadeToScene("scene_main_menu", 650); });
    }

private:
    std::shared_ptr<engine::Image> splash_;
};

}  // namespace

static engine::SceneRegistrar registrar("scene_launch", [] { return std::make_unique<SceneLaunch>(); });

}  // namespace wh
