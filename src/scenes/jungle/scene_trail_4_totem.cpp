// The totem of trail 4 up close: its face is missing. The face carving from
// the ship fits the recess at the top; the stone door in its body then slides
// aside and opens the way to the tile puzzle behind it.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

// One flag, trail4FaceCarvingPlaced, ties the scene together: it shows the face, turns the recess
// off and the door hotspot on, and decides where the stone door stands when the scene is defined.
class SceneTrail4Totem : public GameScene {
public:
    SceneTrail4Totem() : GameScene("scene_trail_4_totem") {}

    // The flag is read once per call, so a definition made after the carving was placed puts the
    // door at 611 straight away. In the visit where it is placed, the door was defined at 501 and
    // slideDoor() has to move it.
    SceneDef define() override {
        bool placed = steps.isSet("trail4FaceCarvingPlaced");
        return {
            .pictures = {
                {.name = "boardOpen", .path = "images/objects/obj_trail_4_totem_totem_puzzle_open.jpg", .x = 506, .y = 410,
                 .shownIf = "trail4totemPuzzleCompleted"},
                {.name = "dial", .path = "images/objects/obj_trail_4_totem_dial.jpg", .x = 506, .y = 410,
                 .shownIf = "trail4totemPuzzleCompleted", .hiddenIf = "itemBrassDialTaken"},
                {.name = "face", .path = "images/objects/obj_trail_4_totem_totem_face_added.jpg", .x = 506, .y = 170,
                 .shownIf = "trail4FaceCarvingPlaced"},
                {.name = "stoneDoor", .path = "images/objects/obj_trail_4_totem_totem_door.png",
                 .x = placed ? kDoorOpenX : kDoorClosedX, .y = 410},
            },
            .hotspots = {
                {.name = "recess", .area = {506, 170, 170, 120}, .offIf = "trail4FaceCarvingPlaced",
                 .use = ItemUse{.flag = "trail4FaceCarvingPlaced",
                                .expects = "face_carving",
                                .sound = "trail4TotemMaskPlace",
                                .factor = 2,
                                .showPictures = {"face"},
                                .fadeTime = 0,
                                .spotsOn = {"door"},
                                .spotsOff = {"recess"},
                                .afterUse = [this] { after(500, [this] { slideDoor(); }); },
                                .describe = "recessStoneCarving"}},
                {.name = "door", .area = {506, 410, 200, 240}, .onlyIf = "trail4FaceCarvingPlaced",
                 .move = zoomInto("scene_trail_4_totem_puzzle", {506, 400})},
            },
        };
    }

private:
    // Open lies 110 to the right of closed. define() and slideDoor() share kDoorOpenX, so the
    // slide ends exactly where a later visit draws the door.
    static constexpr double kDoorClosedX = 501, kDoorOpenX = 611;

    // Runs 500 ms after the carving is used, through afterUse. It moves only the picture and sets
    // no flag; the door hotspot depends on the flag and spotsOn instead.
    void slideDoor() {
        core.playSoundFX("trail4TotemSlideRight", 0, 0.5);
        engine::scheduler().to(picture("stoneDoor"), {.x = kDoorOpenX}, {.time = 1000});
    }
};

// The constructor passes the same id to GameScene, so a rename has to change both.
WH_REGISTER_SCENE(SceneTrail4Totem, "scene_trail_4_totem");

}  // namespace wh
