// The fort's gate close up, with its winch. The crank handle fits the winch,
// the next tap winds the gate open, and one more gives the handle back.
#include "engine/scheduler.h"
#include "library/crank_socket.h"
#include "library/library_core.h"
#include "library/library_message.h"

namespace wh {

class SceneFortOutsideDoor : public GameScene {
public:
    SceneFortOutsideDoor() : GameScene("scene_fort_outside_door") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "gateOpen", .path = "images/objects/obj_fort_outside_door_door_open.jpg", .x = 770, .y = 384,
                 .shownIf = "fortOutsideDoorOpen"},
                {.name = "hub", .path = "images/objects/obj_fort_outside_door_handle_center.jpg", .x = 387, .y = 456,
                 .hidden = true},
                {.name = "arm", .path = kArm, .x = 387, .y = 456, .hidden = true, .anchorX = 0.09, .anchorY = 0.9},
            },
            .hotspots = {
                {.name = "gate", .area = {770, 384, 480, 730}, .onTap = [this] {
                     if (steps.isSet("fortOutsideDoorOpen")) {
                         move(slideLeft("scene_fort_courtyard_1"));
                         return;
                     }
                     message.show(core.getLangText("thisDoorLocked"));
                     core.playSoundFX("hole1CrateShut", 0, 2);
                 }},
                {.name = "winch", .area = {416, 446, 180, 230}, .onTap = [this] { winch_.tap(); }},
            },
        };
    }

    void onCreate(const Params&) override {
        winch_.build(*this, {.placedFlag = "fortOutsideDoorHandlePlaced",
                             .turnedFlag = "fortOutsideDoorOpen",
                             .takenFlag = "fortOutsideDoorHandleTaken",
                             .hub = "hub",
                             .arm = "arm",
                             .copyPicture = kArm,
                             .turnedAngle = 80,
                             .onTurn = [this] { gateOpens(); }});
    }

    void beforeShow(const Params&) override { winch_.applyState(); }

private:
    static constexpr const char* kArm = "images/objects/obj_fort_outside_door_handle.png";
    CrankSocket winch_;

    // The gate swings open 700 ms after the turn. The sound plays even when
    // the player has left meanwhile; the picture fades only while it is shown.
    void gateOpens() {
        std::weak_ptr<engine::Image> gate = picture("gateOpen");
        engine::scheduler().after(700, [gate] {
            core.playSoundFX("shipDoorOpen", 0, 0.5);
            auto p = gate.lock();
            if (!p || p->removed()) return;
            engine::scheduler().to(p, {.alpha = 1.0}, {.time = 1000});
        });
    }
};

WH_REGISTER_SCENE(SceneFortOutsideDoor, "scene_fort_outside_door");

}  // namespace wh
