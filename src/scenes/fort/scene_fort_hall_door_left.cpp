// The hall's left door, which lacks its handle. The brass handle fits its
// socket; the next tap turns it and the game returns to the hall, which
// opens the door.
#include "library/crank_socket.h"
#include "library/library_core.h"
#include "library/library_hud.h"

namespace wh {

class SceneFortHallDoorLeft : public GameScene {
public:
    SceneFortHallDoorLeft() : GameScene("scene_fort_hall_door_left") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "handle", .path = "images/objects/obj_fort_hall_door_left_handle.png", .x = 586, .y = 373,
                 .hidden = true, .anchorX = 0.07, .anchorY = 0.27},
            },
            .hotspots = {
                {.name = "socket", .area = {636, 371, 250, 200}, .onTap = [this] { socket_.tap(); }},
            },
        };
    }

    void onCreate(const Params&) override {
        socket_.build(*this, {.item = "brass_handle",
                              .placedFlag = "fortHallLeftDoorHandlePlaced",
                              .turnedFlag = "fortHallLeftDoorHandleTurned",
                              .arm = "handle",
                              .turnedAngle = 45,
                              .drawTurned = false,  // resumed after the turn, it turns again
                              .oneShot = true,
                              .fitSound = "placeObject7",
                              .fitFactor = 0.5,
                              .fitText = "",
                              .turnSound = "unlock1",
                              .turnFactor = 0.5,
                              .onTurn = [this] {
                                  if (backButton) backButton->isVisible = false;
                                  hud.hideAndBlock();
                                  after(700, [] { core.fadeToScene("scene_fort_hall", 400); });
                              }});
    }

    void beforeShow(const Params&) override { socket_.applyState(); }

private:
    CrankSocket socket_;
};

WH_REGISTER_SCENE(SceneFortHallDoorLeft, "scene_fort_hall_door_left");

}  // namespace wh
