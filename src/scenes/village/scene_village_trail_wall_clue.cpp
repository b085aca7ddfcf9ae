// The wall hook of the village trail, close up. The metal carving of hut 1
// hangs on it, and the hung carving is the clue that is photographed; later
// taps only make it swing and rattle.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneVillageTrailWallClue : public GameScene {
public:
    SceneVillageTrailWallClue() : GameScene("scene_village_trail_wall_clue") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "carving", .path = "images/objects/obj_village_trail_wall_clue_metal_object.png", .x = 512, .y = 227,
                 .shownIf = "villageTrailStoneWallClueObjectPlaced"},
                {.name = "hookFront", .path = "images/objects/obj_village_trail_wall_clue_hook_front.png", .x = 512, .y = 227},
            },
            .hotspots = {{.name = "hook", .area = {512, 330, 420, 420}, .onTap = [this] { hook(); }}},
            .photoOnFirstVisit = false,
        };
    }

    void onCreate(const Params&) override {
        picture("carving")->anchorY = 0.04;  // it hangs from the hook
        swinging_ = false;
    }

    void onShown(const Params&) override {
        // Hung in a game closed before its photo was taken.
        if (steps.isSet(kPlaced)) clueCloseUp("village_trail_wall", "villageTrailWallClueFound");
    }

private:
    static constexpr const char* kPlaced = "villageTrailStoneWallClueObjectPlaced";
    bool swinging_ = false;

    void hook() {
        if (steps.isSet(kPlaced)) {
            if (!swinging_) swing();  // whatever is selected, no text
            return;
        }
        if (currentSelectedItem != "metal_object_village_trail_wall") {
            if (!currentSelectedItem.empty()) message.wrongItem();
            else message.show(core.getLangText("somethingIsMissing"));
            return;
        }
        steps.set(kPlaced);
        saveSteps();
        inventory.removeItemFromInventory("metal_object_village_trail_wall");
        // The player sees the carving settle and the camera out.
        if (backButton) backButton->isVisible = false;
        hud.hideUntouchable();
        setSpot("hook", false);
        showPicture("carving");
        swing([this] {
            after(200, [] { clueCloseUp("village_trail_wall", "villageTrailWallClueFound"); });
            after(3000, [this] {
                if (backButton) backButton->isVisible = true;
                hud.show();
                setSpot("hook", true);
            });
        });
    }

    void swing(std::function<void()> done = {}) {
        swinging_ = true;
        core.playSoundFX("metalRattle3", 0, 0.5);
        auto carving = picture("carving");
        auto& s = engine::scheduler();
        s.to(carving, {.rotation = -0.5}, {.time = 150, .onComplete = [this, carving, done] {
            engine::scheduler().to(carving, {.rotation = 2.5}, {.time = 300, .onComplete = [this, carving, done] {
                engine::scheduler().to(carving, {.rotation = 0.0}, {.time = 150, .onComplete = [this, done] {
                    swinging_ = false;
                    if (done) done();
                }});
            }});
        }});
    }
};

WH_REGISTER_SCENE(SceneVillageTrailWallClue, "scene_village_trail_wall_clue");

}  // namespace wh
