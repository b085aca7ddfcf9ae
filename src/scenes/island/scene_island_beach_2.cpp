// The island's second beach: boulders block the shore to the right until the
// dynamite, lit with the flint, blows them away; a crate and a chest stand in
// the middle, shown close by in their own close-up.
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

// Runs a blocked path through three states held in two saved flags: boulders alone, dynamite laid,
// path cleared. Each tap on the boulders goes to pathChain(), which picks the step from the flags
// and the selected item. The picture table follows the same flags, while onCreate() adds the fuse
// and explosion sprites that are later handed to blast(). The crate and chest pictures only
// reflect flags that this class reads and does not set.
class SceneIslandBeach2 : public GameScene {
public:
    SceneIslandBeach2() : GameScene("scene_island_beach_2") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_island_beach_2.png",
            .waterUnderPictures = true,
            .clouds = 175,
            .birdChirp = true,
            .ambience = {{.sound = "ambienceWaterSplashing", .factor = 0.5, .fromChannel = 9, .fadeOut = 400}},
            .water = {{.prefix = "images/objects/obj_island_beach_2_water_"}},
            .pictures = {
                {.name = "boulders", .path = "images/objects/obj_island_beach_2_rocks.png", .x = 860, .y = 400,
                 .hiddenIf = "islandBeach2PathRightCleared"},
                {.name = "dynamite", .path = "images/objects/obj_island_beach_2_dynamite.jpg", .x = 820, .y = 470,
                 .shownIf = "islandBeach2DynamitePlaced", .hiddenIf = "islandBeach2PathRightCleared"},
                {.name = "crateClosed", .path = "images/objects/obj_island_beach_2_crate_closed.jpg", .x = 470, .y = 390,
                 .hiddenIf = "islandBeach2CrateOpen"},
                {.name = "chestClosed", .path = "images/objects/obj_island_beach_2_chest_closed.jpg", .x = 630, .y = 400,
                 .hiddenIf = "islandBeach2ChestOpen"},
            },
            .hotspots = {
                {.name = "pathLeft", .area = {50, 400, 100, 560}, .move = slideRight("scene_island_beach_1", Footsteps::None)},
                {.name = "crateAndChest", .area = {560, 380, 360, 220},
                 .move = walk("scene_island_beach_2_items", {560, 350}, Footsteps::Gravel, 4)},
                {.name = "boulders", .area = {880, 400, 288, 460}, .onTap = [this] { pathChain(); }},
            },
        };
    }

    void onCreate(const Params&) override {
        // Shows the fuse again when the scene is rebuilt with the charge laid but not yet blown.
        // Both flags can be set at once after the blast, so the first alone would bring the fuse
        // back on a cleared path.
        bool laid = steps.isSet("islandBeach2DynamitePlaced") && !steps.isSet("islandBeach2PathRightCleared");
        fuse_ = engine::newSprite(&view(), "images/animations/fuse_2.png", 38, 44, 16, 4400);
        fuse_->name = "fuse";
        fuse_->x = 790;
        fuse_->y = 450;
        fuse_->loop = false;
        fuse_->alpha = laid ? 1 : 0;
        explosion_ = engine::newSprite(&view(), "images/animations/explosion_1.png", 500, 500, 16, 1500);
        explosion_->name = "explosion";
        explosion_->x = 840;
        explosion_->y = 400;
        explosion_->xScale = explosion_->yScale = 1.5;
        explosion_->loop = false;
        // Invisible until the blast; it is built here so that pathChain() has it ready to pass on.
        explosion_->alpha = 0;
    }

private:
    std::shared_ptr<engine::Sprite> fuse_, explosion_;

    void pathChain() {
        const std::string& selected = currentSelectedItem;
        // The cleared flag is tested first, since the dynamite flag is not unset here and would
        // otherwise keep the path in its second state. The boulders' hotspot then serves as the
        // way to beach 3.
        if (steps.isSet("islandBeach2PathRightCleared")) {
            move(slideLeft("scene_island_beach_3", Footsteps::None));
        } else if (steps.isSet("islandBeach2DynamitePlaced")) {
            // Only the flint sets off the charge. Another selected item counts as wrong, and an
            // empty hand gets a hint.
            if (selected == "flint")
                blast({.flag = "islandBeach2PathRightCleared",
                       .charge = "dynamite",
                       .obstacle = "boulders",
                       .fuse = fuse_,
                       .explosion = explosion_,
                       .shake = 6,
                       .spots = {"pathLeft", "crateAndChest", "boulders"}});
            else if (!selected.empty()) message.wrongItem();
            else message.show(core.getLangText("path1DynamitePlaced"));
        } else if (selected == "dynamite") {
            // The flag is set before saving, or this save would miss it.
            steps.set("islandBeach2DynamitePlaced");
            saveSteps();
            inventory.removeItemFromInventory("dynamite");
            core.playSoundFX("placeObject2");
            showPicture("dynamite");
            // onCreate() looks at the flags only when the scene is built, so the fuse has to be
            // shown by hand now, together with the dynamite picture.
            fuse_->alpha = 1;
        } else if (!selected.empty()) {
            // This includes the flint while no dynamite is laid.
            message.wrongItem();
        } else {
            message.show(core.getLangText("path1Boulders"));
        }
    }
};

WH_REGISTER_SCENE(SceneIslandBeach2, "scene_island_beach_2");

}  // namespace wh
