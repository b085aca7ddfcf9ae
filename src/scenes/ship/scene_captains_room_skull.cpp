// The skull on the captain's shelf, close up. The ruby set in its eye socket
// flashes, the jaw drops open and a small cylinder shows inside it.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

class SceneCaptainsRoomSkull : public GameScene {
public:
    SceneCaptainsRoomSkull() : GameScene("scene_captains_room_skull") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "ruby", .path = "images/objects/obj_skull_ruby.jpg", .x = 500, .y = 302,
                 .shownIf = "captainsRoomSkullOpen"},
                {.name = "rubyFlash", .path = "images/objects/obj_skull_ruby_flash.jpg", .x = 500, .y = 302, .hidden = true},
                {.name = "jawOpen", .path = "images/objects/obj_skull_jaw_open.jpg", .x = 512, .y = 520,
                 .shownIf = "captainsRoomSkullOpen"},
            },
            .items = {{.item = "cylinder", .path = "images/items/item_cylinder.jpg", .x = 512, .y = 520,
                       .takenFlag = "itemCylinderTaken", .revealedBy = "captainsRoomSkullOpen",
                       .takeText = "takeSmallCylinder"}},
            .hotspots = {
                {.name = "skull", .area = {512, 344, 450, 510}, .offIf = "captainsRoomSkullOpen",
                 .describe = "captainStrangeThings"},
                {.name = "eyeSocket", .area = {500, 302, 160, 140}, .offIf = "captainsRoomSkullOpen",
                 .use = ItemUse{.flag = "captainsRoomSkullOpen",
                                .expects = "ruby",
                                .sound = "trail10PuzzleNotch",
                                .factor = 0.3,
                                .showPictures = {"ruby"},
                                .fadeTime = 0,
                                .spotsOff = {"eyeSocket", "skull"},
                                .afterUse = [this] { open(); },
                                .describe = "captainStrangeThings"}},
            },
        };
    }

private:
    // Counted from the tap; dropped if the player leaves first, when the next
    // visit shows the open skull from the flag.
    void open() {
        after(500, [this] {
            core.playSoundFX("trail4PuzzleAmuletFlash", 0, 0.7);
            auto flash = picture("rubyFlash");
            engine::scheduler().to(flash, {.alpha = 1.0}, {.time = 800, .onComplete = [flash] {
                engine::scheduler().to(flash, {.alpha = 0.0}, {.time = 800});
            }});
        });
        after(2400, [this] {
            core.playSoundFX("trail3LidOpen");
            showPicture("jawOpen", 800);
        });
        after(2800, [this] { revealItem("cylinder", 400); });
    }
};

WH_REGISTER_SCENE(SceneCaptainsRoomSkull, "scene_captains_room_skull");

}  // namespace wh
