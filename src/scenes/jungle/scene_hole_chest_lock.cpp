// The lock of the chest in the hole. The brass-shaped key from the treehouse
// turns in it, and the scene fades back to the hole, where the chest opens.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneHoleChestLock : public GameScene {
public:
    SceneHoleChestLock() : GameScene("scene_hole_chest_lock") {}

    SceneDef define() override {
        return {
            .pictures = {{.name = "key", .path = "images/objects/obj_hole_chest_lock_key.png", .x = 512, .y = 384,
                          .hidden = true}},
            .hotspots = {
                {.name = "lock", .area = {512, 384, 220, 220},
                 .use = ItemUse{.flag = "holeChestUnlocked",
                                // Reached again only by Continue before the return.
                                .whenDone = [] { message.show(core.getLangText("holeChestLock")); },
                                .expects = "brass_shaped_key",
                                .sound = "unlock1",
                                .factor = 0.4,
                                .showPictures = {"key"},
                                .fadeTime = 0,
                                .afterUse = [this] { turnKey(); },
                                .describe = "holeChestLock"}},
            },
        };
    }

    void onCreate(const Params&) override {
        // The key turns about a point near its bow.
        if (auto key = picture("key")) {
            key->anchorX = 0.09;
            key->anchorY = 0.34;
        }
    }

private:
    void turnKey() {
        if (backButton) backButton->isVisible = false;
        hud.hide();
        auto key = picture("key");
        after(200, [key] { engine::scheduler().to(key, {.rotation = 45.0}, {.time = 500}); });
        after(700, [this] { move(fadeTo("scene_hole_1")); });
    }
};

WH_REGISTER_SCENE(SceneHoleChestLock, "scene_hole_chest_lock");

}  // namespace wh
