// The second courtyard: back to the first, up to the third rampart, on to
// the hall, and a barred gate to the room beside it. The gate slides open on
// the first arrival after the crank on the third rampart has been turned,
// and the game then returns to the rampart by itself.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

using engine::scheduler;

class SceneFortCourtyard2 : public GameScene {
public:
    SceneFortCourtyard2() : GameScene("scene_fort_courtyard_2") {}

    SceneDef define() override {
        opening_ = steps.isSet(kCause) && !steps.isSet(kOpen);
        Move toHall = slideLeft("scene_fort_hall", Footsteps::None);
        toHall.time = 756;
        return {
            .backdrop = "images/scenes/scene_fort_courtyard_2.png",
            .showOverlay = !opening_,  // arriving from the turn it stays hidden
            .clouds = 175,
            .pictures = {
                {.name = "gate", .path = "images/objects/obj_fort_courtyard_2_gate.png", .x = kShut, .y = 395,
                 .hiddenIf = kOpen},
                {.name = "gateMask", .path = "images/objects/obj_fort_courtyard_2_gate_mask.png", .x = 281, .y = 391},
            },
            .hotspots = {
                {.name = "leftEdge", .area = {70, 440, 130, 440}, .move = slideRight("scene_fort_courtyard_1", Footsteps::None)},
                {.name = "wayUp", .area = {670, 350, 250, 410},
                 .move = zoomInto("scene_fort_top_3", {667, 173}, 4, Footsteps::Stone)},
                {.name = "gate", .area = {377, 390, 170, 250}, .onTap = [this] { tapGate(); }},
                {.name = "rightEdge", .area = {920, 440, 210, 450}, .move = toHall},
            },
            .rewards = {
                {.cause = kCause, .effect = kOpen, .delay = 600, .animate = [this] { gateOpens(); }},
            },
        };
    }

    void beforeShow(const Params&) override {
        if (opening_)
            for (const char* s : {"leftEdge", "wayUp", "gate", "rightEdge"}) setSpot(s, false);
    }

private:
    static constexpr const char* kCause = "fortTop3HandleTurned";
    static constexpr const char* kOpen = "fortCourtyard2GateOpen";
    static constexpr double kShut = 376;
    bool opening_ = false;

    // The gate answers no item: it only rattles, from rest.
    void tapGate() {
        if (steps.isSet(kOpen)) {
            move(zoomInto("scene_fort_courtyard_2_room", {375, 372}, 4, Footsteps::Stone));
            return;
        }
        auto gate = picture("gate");
        if (gate->x != kShut) return;
        message.show(core.getLangText("barsTooStrong"));
        core.playSoundFX("metalClank");
        scheduler().to(gate, {.x = kShut - 2}, {.time = 100, .onComplete = [gate] {
            scheduler().to(gate, {.x = kShut}, {.time = 100});
        }});
    }

    // Both steps end with the visit: a player who left meanwhile stays where he went.
    void gateOpens() {
        core.playSoundFX("metalDoorOpen");
        scheduler().to(picture("gate"), {.x = 286.0}, {.time = 1500});
        after(2000, [] { core.fadeToScene("scene_fort_top_3", 400); });
    }
};

WH_REGISTER_SCENE(SceneFortCourtyard2, "scene_fort_courtyard_2");

}  // namespace wh
