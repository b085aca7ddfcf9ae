// The waterfall at the end of the village trail: a heap of boulders blocks
// the way into the caves behind it until the second bomb, laid there and lit
// with the flint, blows it away.
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

// Takes the heap through three states with two saved flags: blocked, bomb laid, and cleared. A tap
// on it goes to boulders(), which picks the action from those flags and the selected item. Laying
// the bomb shows its picture and fuse at once, and lighting it hands both sprites to blast.
// define() and onCreate read the same flags, so a later arrival shows the state that was reached.
class SceneWaterfall : public GameScene {
public:
    SceneWaterfall() : GameScene("scene_waterfall") {}

    // The boulders hotspot has no flag that turns it off, because after the blast the same spot
    // leads into the cave.
    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_waterfall.png",
            .clouds = 200,
            .cloudsStretch = 1.15,
            .birdChirp = true,
            .ambience = {{.sound = "ambienceWaterfall", .factor = 0.5, .fromChannel = 9, .fadeOut = 400, .fadeIn = 1000}},
            .water = {{.prefix = "images/objects/obj_waterfall_water_", .extension = ".png", .x = 760, .y = 330,
                       .step = 225, .frames = 5, .crossFade = true}},
            .pictures = {
                {.name = "boulders", .path = "images/objects/obj_waterfall_boulders.jpg", .x = 512, .y = 420,
                 .hiddenIf = "waterfallBouldersCleared"},
                {.name = "bomb", .path = "images/objects/obj_waterfall_bomb.jpg", .x = 470, .y = 500,
                 .shownIf = "waterfallBombPlaced", .hiddenIf = "waterfallBouldersCleared"},
                // The water's base frame, always beneath its moving frames.
                {.name = "waterBase", .path = "images/objects/obj_waterfall_water_1.png", .x = 760, .y = 330},
            },
            .hotspots = {
                {.name = "pathLeft", .area = {50, 384, 100, 560},
                 .move = Move{.to = "scene_village_trail", .kind = MoveKind::SlideRight}},
                {.name = "boulders", .area = {512, 420, 300, 260}, .onTap = [this] { boulders(); }},
            },
        };
    }

    void onCreate(const Params&) override {
        // The second test is needed because nothing here unsets the placed flag after the blast;
        // the bomb's picture follows the same pair of conditions.
        bool laid = steps.isSet("waterfallBombPlaced") && !steps.isSet("waterfallBouldersCleared");
        fuse_ = engine::newSprite(&view(), "images/animations/fuse_2.png", 38, 44, 16, 4400);
        fuse_->name = "fuse";
        fuse_->x = 440;
        fuse_->y = 495;
        fuse_->loop = false;
        // An unlit fuse belongs to the laid bomb, so it shows as soon as the bomb does, 30 to the
        // left of the bomb's centre.
        fuse_->alpha = laid ? 1 : 0;
        explosion_ = engine::newSprite(&view(), "images/animations/boulder_bomb_explosion.png", 500, 500, 16, 1500);
        explosion_->name = "explosion";
        explosion_->x = 470;
        explosion_->y = 500;
        explosion_->loop = false;
        // Stays hidden until the blast; it shares the bomb's centre at 470, 500.
        explosion_->alpha = 0;
    }

private:
    std::shared_ptr<engine::Sprite> fuse_, explosion_;

    // The order of the tests matters. Cleared comes first, so the way in opens whatever is
    // selected. Flint counts just after the bomb is laid; before that it falls through to the
    // wrong-item message, like any other unsuited item.
    void boulders() {
        const std::string& selected = currentSelectedItem;
        if (steps.isSet("waterfallBouldersCleared")) {
            move(zoomInto("scene_waterfall_cave_1", {512, 420}, 4, Footsteps::Gravel));
        } else if (selected == "bomb_2") {
            // The picture and the fuse are switched on by hand for this visit; the flag saved at
            // the end brings them back on the next.
            message.show(core.getLangText("placeBomb"));
            core.playSoundFX("trail7BombPlace", 0, 2);
            showPicture("bomb");
            fuse_->alpha = 1;
            inventory.removeItemFromInventory("bomb_2");
            steps.set("waterfallBombPlaced");
            saveSteps();
        } else if (steps.isSet("waterfallBombPlaced") && selected == "flint") {
            // The flag given here is the one that hides the heap and the bomb in define() and
            // opens the cave branch above. The charge, the obstacle and the spots are names from
            // define(), so a renamed entry has to be changed here as well.
            blast({.flag = "waterfallBouldersCleared",
                   .charge = "bomb",
                   .obstacle = "boulders",
                   .fuse = fuse_,
                   .explosion = explosion_,
                   .fuseSound = "trail7BombFuse",
                   .bangSound = "trail7BombExplode",
                   .spots = {"pathLeft", "boulders"}});
        } else if (!selected.empty()) {
            message.wrongItem();
        } else {
            // With nothing selected the tap just gives a hint, which changes once the bomb lies
            // there.
            message.show(core.getLangText(steps.isSet("waterfallBombPlaced") ? "bombNextToBoulder" : "waterfallBoulderBlocksPath"));
            core.playSoundFX("stoneTouch");
        }
    }
};

WH_REGISTER_SCENE(SceneWaterfall, "scene_waterfall");

}  // namespace wh
