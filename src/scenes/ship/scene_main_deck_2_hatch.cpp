// The rusty lock of the fore deck's hatch, close up. Either brass key turns
// in it, and the scene goes back to the fore deck, which opens the hatch.
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneMainDeck2Hatch : public GameScene {
public:
    SceneMainDeck2Hatch() : GameScene("scene_main_deck_2_hatch") {}

    SceneDef define() override {
        return {
            .pictures = {{.name = "key", .path = "images/objects/main_deck_2_hatch_key.png", .x = 512, .y = 430,
                          .hidden = true}},
            .hotspots = {{.name = "lock", .area = {512, 430, 150, 150}, .onTap = [this] { lock(); }}},
        };
    }

    void onCreate(const Params&) override {
        if (steps.isSet("mainDeck2HatchLockCompleted")) {
            showPicture("key");
            picture("key")->rotation = 90;
        }
    }

private:
    void lock() {
        if (currentSelectedItem == "brass_key") {
            turnKey({.item = "brass_key", .flag = "mainDeck2HatchLockCompleted", .picture = "key", .to = "scene_main_deck_2"});
            return;
        }
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
            return;
        }
        message.show(core.getLangText("rustyLock"), 5000);
        core.playSoundFX("placeObject7", 0, 0.5);
    }
};

WH_REGISTER_SCENE(SceneMainDeck2Hatch, "scene_main_deck_2_hatch");

}  // namespace wh
