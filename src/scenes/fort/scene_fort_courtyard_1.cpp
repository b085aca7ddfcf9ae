// The first courtyard, just inside the gate: up to the cannon rampart, on to
// the second courtyard, and the side room behind a padlocked door, which
// swings open on the first arrival after its lock was picked. A hub.
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

class SceneFortCourtyard1 : public GameScene {
public:
    SceneFortCourtyard1() : GameScene("scene_fort_courtyard_1") {}

    SceneDef define() override {
        Move toCourtyard2 = slideLeft("scene_fort_courtyard_2", Footsteps::None);
        toCourtyard2.time = 756;
        return {
            .backdrop = "images/scenes/scene_fort_courtyard_1.png",
            .clouds = 175,
            .pictures = {
                {.name = "lockOpen", .path = "images/objects/obj_fort_courtyard_1_lock_open.jpg", .x = 680, .y = 419,
                 .shownIf = "fortCourtyard1DoorUnlocked"},
                {.name = "doorOpen", .path = "images/objects/obj_fort_courtyard_1_door_open.jpg", .x = 680, .y = 389,
                 .shownIf = "fortCourtyard1DoorOpen"},
            },
            .hotspots = {
                {.name = "rightEdge", .area = {960, 440, 120, 450}, .move = toCourtyard2},
                {.name = "sideDoor", .area = {680, 389, 170, 250}, .onTap = [this] {
                     if (steps.isSet("fortCourtyard1DoorOpen"))
                         move(zoomInto("scene_fort_courtyard_1_room", {680, 362}, 4, Footsteps::Stone));
                     else
                         move(zoomInto("scene_fort_courtyard_1_door", {680, 419}, 4, Footsteps::Stone));
                 }},
                {.name = "upToRampart", .area = {382, 333, 250, 410},
                 .move = zoomInto("scene_fort_top_1", {387, 165}, 4, Footsteps::Stone)},
                {.name = "gate", .area = {115, 395, 214, 386}, .move = slideRight("scene_fort_outside")},
            },
            .rewards = {
                {.cause = "fortCourtyard1DoorUnlocked", .effect = "fortCourtyard1DoorOpen", .delay = 600,
                 .animate = [this] {
                     core.playSoundFX("shipDoorOpen", 0, 0.5);
                     showPicture("doorOpen", 500);
                 }},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneFortCourtyard1, "scene_fort_courtyard_1");

}  // namespace wh
