// The village gate, standing in until the village is built, with the one
// visit the fort relies on: the first showing after the cannon's shot lifts
// the gate and fades back to the cannon rampart by itself. That visit takes
// no touches, shows no overlay and makes no music call, so the soundtrack of
// the fort plays on. Every other visit is the common stand-in.
#include "config.h"
#include "engine/display.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_message.h"
#include "library/scene_frame.h"
#include "library/scene_registry.h"
#include "library/state.h"
#include "tables/table_scenes.h"

namespace wh {

class SceneVillageGate : public engine::Scene {
public:
    SceneVillageGate() : info_(*findSceneInfo("scene_village_gate")), standIn_(makeStandInScene(info_)) {}

    void create(engine::Group& view, const Params& params) override {
        lifting_ = steps.isSet("fortTop1CannonFired") && !steps.isSet("villageGateDoorLifted");
        if (!lifting_) return standIn_->create(view, params);
        engine::newImage(&view, "images/scenes/scene_village_gate.png", centerX, centerY)->name = "backdrop";
        shadow_ = engine::newImage(&view, "images/objects/obj_village_gate_gate_shadow.jpg", 413, 255);
        shadow_->name = "gateShadow";
        gate_ = engine::newImage(&view, "images/objects/obj_village_gate_gate.png", 413, 255);
        gate_->name = "gate";
        engine::newImage(&view, "images/objects/obj_village_gate_gate_mask.png", 413, 255);
    }

    void show(engine::Phase phase, engine::Group& view, const Params& params) override {
        if (!lifting_) return standIn_->show(phase, view, params);
        if (phase != engine::Phase::Did) return;
        steps.set("villageGateDoorLifted");
        saveSteps();
        recordCurrentScene(info_.name, info_.musicType);
        core.updateMap(info_.mapKey);
        // The lift's timers are not the visit's: the fade back always follows.
        auto gate = gate_;
        auto shadow = shadow_;
        engine::scheduler().after(600, [gate, shadow] {
            core.playSoundFX("ropeRetracting");
            engine::scheduler().to(shadow, {.alpha = 0.0}, {.time = 400});
            engine::scheduler().to(gate, {.y = -240}, {.time = 3000, .onComplete = [] { core.fadeToScene("scene_fort_top_1"); }});
        });
    }

    void hide(engine::Phase phase, engine::Group& view) override {
        if (!lifting_) return standIn_->hide(phase, view);
        if (phase == engine::Phase::Will) message.hide();
    }

private:
    const SceneInfo& info_;
    std::unique_ptr<engine::Scene> standIn_;
    bool lifting_ = false;
    std::shared_ptr<engine::Image> gate_, shadow_;
};

WH_REGISTER_SCENE(SceneVillageGate, "scene_village_gate");

}  // namespace wh
