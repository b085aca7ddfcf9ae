// The wooden target of the island's fourth beach, close by. Standing, it is
// too heavy to move and only wobbles; the fort's cannon shot knocks it down.
// The curved piece of wood beside it can be taken at any time.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

using engine::scheduler;

class SceneIslandBeach4Target : public GameScene {
public:
    SceneIslandBeach4Target() : GameScene("scene_island_beach_4_target") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_island_beach_4_target.png",
            .clouds = 175,
            .pictures = {
                {.name = "target", .path = "images/objects/obj_island_beach_4_target_target.png", .x = 512, .y = kRestY},
                {.name = "targetDown", .path = "images/objects/obj_island_beach_4_target_target_down.jpg", .x = 512,
                 .y = 420, .shownIf = "fortTop1CannonFired"},
            },
            .items = {
                {.item = "curved_wood_piece", .path = "images/items/item_curved_wood_piece.jpg", .x = 760, .y = 560,
                 .takenFlag = "itemCurvedWoodPieceTaken", .takeText = "takeWoodBoard"},
            },
            .hotspots = {
                {.name = "target", .area = {512, 300, 360, 400}, .onTap = [this] { wobble(); }},
                {.name = "backLeft", .area = {40, 340, 80, 600}, .move = fadeTo("scene_island_beach_4", Footsteps::Gravel)},
                {.name = "backRight", .area = {984, 340, 80, 600}, .move = fadeTo("scene_island_beach_4", Footsteps::Gravel)},
                {.name = "backBottom", .area = {512, 720, 1024, 96}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_island_beach_4", Footsteps::Gravel)},
            },
            .backButton = false,
        };
    }

    void onCreate(const Params&) override {
        // The wood piece lies on top of both targets.
        if (auto wood = itemPicture("curved_wood_piece")) wood->toFront();
    }

private:
    static constexpr double kRestY = 280;

    // Too heavy: one nudge at a time, and none once the cannon has knocked it down.
    void wobble() {
        if (steps.isSet("fortTop1CannonFired")) return;
        auto t = picture("target");
        if (!t || t->y != kRestY) return;
        message.show(core.getLangText("targetTooHeavy"));
        core.playSoundFX("placeObject2");
        scheduler().to(t, {.y = kRestY + 2}, {.time = 100, .onComplete = [t] {
            scheduler().to(t, {.y = kRestY}, {.time = 100});
        }});
    }
};

WH_REGISTER_SCENE(SceneIslandBeach4Target, "scene_island_beach_4_target");

}  // namespace wh
