// The cannon's cut scene: the view flies in towards the island's shore while
// the ball falls on the wooden target; then the village gate lifts. It records
// nothing, takes no touches and leaves the overlay hidden.
#include "config.h"
#include "engine/display.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

#include <functional>
#include <memory>

namespace wh {

// Plays a fixed sequence of timed tweens and then hands over to the village gate. The pictures are
// built first, the showing step starts the whole sequence under the visit's tag, and the hiding
// step stops the ball's turning. That turning is a tween which restarts itself for as long as one
// shared pointer is held, so dropping the pointer ends it. The ball starts falling at 800 ms and
// strikes at 1800, the target is fully visible at 2300 and the scene change comes at 2700, so a
// change to one time has to be checked against the others.
class SceneFortTop1CannonCutScene : public engine::Scene {
public:
    void create(engine::Group& view, const Params&) override {
        engine::newImage(&view, "images/scenes/scene_fort_top_1_cannon_cut_scene.jpg", centerX, centerY)->name = "backdrop";
        target_ = engine::newImage(&view, "images/objects/obj_fort_top_1_cannon_cut_scene_target.jpg", 513, 340);
        target_->name = "target";
        target_->alpha = 0;
        island_ = engine::newGroup(&view);
        island_->name = "island";
        island_->x = 512;
        island_->y = 384;
        engine::newImage(island_.get(), "images/objects/obj_fort_top_1_cannon_cut_scene_island.jpg", 0, 0);
        ball_ = engine::newImage(&view, "images/objects/obj_fort_top_1_cannon_cut_scene_cannonball.png", 512, 700);
        ball_->name = "ball";
    }

    void show(engine::Phase phase, engine::Group&, const Params&) override {
        if (phase != engine::Phase::Will) return;
        auto& s = engine::scheduler();
        const std::string tag = engine::scenes().visitTag();
        spin();
        s.to(island_, {.y = 900, .xScale = 7, .yScale = 7}, {.time = 2000, .tag = tag});
        s.after(800, [this, tag] {
            engine::scheduler().to(ball_, {.y = 325, .xScale = 0.07, .yScale = 0.07}, {.time = 1000, .onComplete = [this] {
                core.playSoundFX("placeObject6", 0, 2);
                core.playSoundFX("metalHandle3");
                // Dropped before the tween is cancelled, so that nothing can start another turn.
                // The strike comes 1800 ms after the start, 300 ms into the second turn, so a
                // rotation tween is still running here.
                spinning_.reset();
                engine::scheduler().cancelTweensOf(ball_.get());
                ball_->alpha = 0;
                engine::scheduler().to(target_, {.alpha = 1.0}, {.time = 500});
            }, .tag = tag});
        }, tag);
        s.after(1000, [this, tag] { engine::scheduler().to(island_, {.alpha = 0.0}, {.time = 1000, .tag = tag}); }, tag);
        s.after(2700, [] { core.fadeToScene("scene_village_gate"); }, tag);
    }

    void hide(engine::Phase phase, engine::Group&) override {
        if (phase != engine::Phase::Will) return;
        spinning_.reset();
        message.hide();
    }

private:
    std::shared_ptr<engine::Image> target_, ball_;
    std::shared_ptr<engine::Group> island_;
    // The lasting owner of the turning function. The other references are weak, which makes
    // reset() the way to stop it.
    std::shared_ptr<std::function<void()>> spinning_;

    // The ball turns 0 to 360 in 1500 ms, again and again, until it strikes.
    void spin() {
        spinning_ = std::make_shared<std::function<void()>>();
        // The function captures a weak pointer to itself. A shared one would keep it alive after
        // reset() and the ball would go on turning.
        std::weak_ptr<std::function<void()>> weak = spinning_;
        *spinning_ = [this, weak] {
            auto self = weak.lock();
            if (!self) return;
            // Without this step back to 0, the second turn would run from 360 to 360 and the ball
            // would stand still.
            ball_->rotation = 0;
            engine::scheduler().to(ball_, {.rotation = 360}, {.time = 1500, .onComplete = [weak] {
                if (auto again = weak.lock()) (*again)();
            }});
        };
        (*spinning_)();
    }
};

WH_REGISTER_SCENE(SceneFortTop1CannonCutScene, "scene_fort_top_1_cannon_cut_scene");

}  // namespace wh
