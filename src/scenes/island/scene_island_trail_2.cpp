// The island's second trail, with the stone altar for the six gold objects.
// Each object laid on the altar in its close-up shows here too; once all six
// lie there, the altar rises on the return, its door sinks and the large
// crystal can be taken.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

using engine::scheduler;

class SceneIslandTrail2 : public GameScene {
public:
    SceneIslandTrail2() : GameScene("scene_island_trail_2") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_island_trail_2.png",
            .clouds = 210,
            .cloudsStretch = 1.2,
            .ambience = {{.sound = "ambienceWindBlowing", .factor = 0.8, .fromChannel = 13, .fadeOut = 400}},
            .pictures = {
                {.name = "altarMask", .path = "images/objects/obj_island_trail_2_altar_mask.png", .x = kAltarX, .y = 470},
            },
            .items = {
                {.item = "large_crystal", .path = "images/items/item_large_crystal.jpg", .x = kAltarX, .y = kDoorY,
                 .takenFlag = "itemLargeCrystalTaken", .revealedBy = "islandTrail2AltarMoved",
                 .takeText = "takeLargeCrystal"},
            },
            .hotspots = {
                {.name = "pathBack", .area = {512, 658, 510, 220}, .move = fadeTo("scene_island_trail_1", Footsteps::Gravel)},
                {.name = "altar", .area = {442, 331, 250, 150}, .offIf = "islandTrail2AltarPuzzleSolved",
                 .move = zoomInto("scene_island_trail_2_altar_puzzle", {442, 331}, 2.5)},
                {.name = "wayOn", .area = {924, 384, 200, 400},
                 .move = slideLeft("scene_island_temple_outside", Footsteps::None)},
            },
            .rewards = {{.cause = "islandTrail2AltarPuzzleSolved", .effect = "islandTrail2AltarMoved", .delay = 600,
                         .animate = [this] { rise(); }}},
        };
    }

    void onCreate(const Params&) override {
        bool moved = steps.isSet("islandTrail2AltarMoved");
        altar_ = engine::newGroup(&view());
        altar_->name = "altar";
        altar_->y = moved ? -kRise : 0;
        engine::newImage(altar_.get(), "images/objects/obj_island_trail_2_altar.png", kAltarX, kDoorY);
        crystal_ = itemPicture("large_crystal");
        altar_->insert(crystal_);  // it rises with the altar, behind the door
        door_ = engine::newImage(altar_.get(), "images/objects/obj_island_trail_2_altar_door.png", kAltarX, kDoorY);
        door_->name = "altarDoor";
        door_->isVisible = !moved;
        for (int n = 1; n <= 6; ++n) {
            auto o = engine::newImage(altar_.get(), "images/objects/obj_island_trail_2_object_" + std::to_string(n) + ".png",
                                      kAltarX, kDoorY);
            o->name = "altarObject" + std::to_string(n);
            o->isVisible = steps.isSet("islandTrail2AltarObject" + std::to_string(n) + "Placed");
        }
        picture("altarMask")->toFront();
        for (const char* s : {"pathBack", "altar", "wayOn"}) spot(s)->toFront();
    }

private:
    static constexpr double kAltarX = 442, kDoorY = 387, kRise = 50;
    std::shared_ptr<engine::Group> altar_;
    std::shared_ptr<engine::Image> crystal_, door_;

    // The altar comes up out of the ground, then its door sinks behind the
    // mask, uncovering the crystal, which can be taken from then on.
    void rise() {
        core.shakeScreen(view(), 60, 7);  // with the grinding stone alone, no rumble
        core.playSoundFX("stoneSlide2");
        scheduler().to(altar_, {.y = -kRise}, {.time = 2000, .onComplete = [this] {
            revealItem("large_crystal");
            core.playSoundFX("stoneSlide1");
            scheduler().to(door_, {.y = 490.0}, {.time = 2000});
        }});
    }
};

WH_REGISTER_SCENE(SceneIslandTrail2, "scene_island_trail_2");

}  // namespace wh
