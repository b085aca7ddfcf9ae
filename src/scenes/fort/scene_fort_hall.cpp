// The fort's hall: back to the second courtyard, down the ladder to the
// tower, and two doors. The left one lacks its handle (its close-up), the
// right one is locked by a slider puzzle; each swings open on the first
// arrival after its cause and then leads into its room. A hub.
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

class SceneFortHall : public GameScene {
public:
    SceneFortHall() : GameScene("scene_fort_hall") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "handle", .path = "images/objects/obj_fort_hall_handle.jpg", .x = 466, .y = 392,
                 .shownIf = "fortHallLeftDoorHandlePlaced"},
                {.name = "leftOpen", .path = "images/objects/obj_fort_hall_door_left_open.jpg", .x = 430, .y = 380,
                 .shownIf = kLeftOpen},
                {.name = "pedestalLifted", .path = "images/objects/obj_fort_hall_pot_lifted.jpg", .x = 430, .y = 380,
                 .shownIf = "fortHallRoomLeftPedestalLifted"},
                {.name = "rightOpen", .path = "images/objects/obj_fort_hall_door_right_open.jpg", .x = 920, .y = 400,
                 .shownIf = kRightOpen},
            },
            .hotspots = {
                {.name = "rightDoor", .area = {920, 400, 180, 380}, .onTap = [this] {
                     if (steps.isSet(kRightOpen)) move(slideLeft("scene_fort_hall_room_right", Footsteps::None));
                     else move(zoomInto("scene_fort_hall_door_right_puzzle", {890, 412}));
                 }},
                {.name = "leftDoor", .area = {430, 380, 190, 280}, .onTap = [this] {
                     if (steps.isSet(kLeftOpen)) move(zoomInto("scene_fort_hall_room_left", {436, 376}, 4, Footsteps::Stone));
                     else move(zoomInto("scene_fort_hall_door_left", {436, 406}));
                 }},
                {.name = "ladder", .area = {680, 370, 190, 280},
                 .move = Move{.to = "scene_fort_tower", .kind = MoveKind::SlideDown, .footsteps = Footsteps::Ladder,
                              .footstepsFactor = 0.5}},
                {.name = "leftEdge", .area = {75, 400, 150, 440}, .move = slideRight("scene_fort_courtyard_2", Footsteps::None)},
            },
            .rewards = {
                {.cause = "fortHallDoorRightPuzzleSolved", .effect = kRightOpen, .delay = 600,
                 .animate = [this] { opens("rightOpen"); }},
                {.cause = "fortHallLeftDoorHandleTurned", .effect = kLeftOpen, .delay = 600,
                 .animate = [this] { opens("leftOpen"); }},
            },
        };
    }

private:
    static constexpr const char* kLeftOpen = "fortHallLeftDoorOpen";
    static constexpr const char* kRightOpen = "fortHallRightDoorOpen";

    void opens(const char* door) {
        core.playSoundFX("shipDoorOpen", 0, 0.5);
        showPicture(door, 500);
    }
};

WH_REGISTER_SCENE(SceneFortHall, "scene_fort_hall");

}  // namespace wh
