// The crate and the chest of the island's second beach, close by. The crowbar
// prises the nailed crate open; the bronze key from the hut unlocks the chest.
// Three strips lead back to the beach; there is no back button.
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

// The crate and the chest are built alike: a closed picture, a second picture of it in its moved
// state that starts hidden, and a hotspot whose ItemUse ties them together by name. The crowbar's
// use sets keepsItem; the bronze key's does not.
class SceneIslandBeach2Items : public GameScene {
public:
    SceneIslandBeach2Items() : GameScene("scene_island_beach_2_items") {}

    // The flag in a hotspot's ItemUse must be the same string as the hiddenIf of its closed
    // picture, or an opened crate would show shut on a later visit. The names in hidePictures and
    // rattlePicture must likewise match the pictures declared here.
    SceneDef define() override {
        // Areas are given as centre and size. The side strips cover x 0 to 80 and 944 to 1024, the
        // bottom one y 672 to 768, the crate x 99 to 419 and the chest x 537 to 857, so no two of
        // them overlap.
        return {
            .pictures = {
                {.name = "crateClosed", .path = "images/objects/obj_island_beach_2_items_crate_closed.jpg", .x = 259,
                 .y = 380, .hiddenIf = "islandBeach2CrateOpen"},
                {.name = "crateMoved", .path = "images/objects/obj_island_beach_2_items_crate_lid_moved.jpg", .x = 259,
                 .y = 380, .hidden = true},
                {.name = "chestClosed", .path = "images/objects/obj_island_beach_2_items_chest_closed.jpg", .x = 697,
                 .y = 390, .hiddenIf = "islandBeach2ChestOpen"},
                {.name = "chestMoved", .path = "images/objects/obj_island_beach_2_items_chest_lock_moved.jpg", .x = 697,
                 .y = 390, .hidden = true},
            },
            .hotspots = {
                {.name = "backLeft", .area = {40, 340, 80, 600}, .move = fadeTo("scene_island_beach_2", Footsteps::Gravel)},
                {.name = "backRight", .area = {984, 340, 80, 600}, .move = fadeTo("scene_island_beach_2", Footsteps::Gravel)},
                {.name = "backBottom", .area = {512, 720, 1024, 96}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_island_beach_2", Footsteps::Gravel)},
                {.name = "crate", .area = {259, 370, 320, 300},
                 .use = ItemUse{.flag = "islandBeach2CrateOpen",
                                .whenDone = [this] { move(zoomInto("scene_island_beach_2_crate_inside", {259, 328})); },
                                .expects = "crowbar",
                                .keepsItem = true,
                                .sound = "hole1PryOpenCrate",
                                .factor = 0.8,
                                .hidePictures = {"crateClosed"},
                                .fadeTime = 400,
                                .rattle = RattleKind::NailedCrate,
                                .rattlePicture = "crateMoved"}},
                {.name = "chest", .area = {697, 370, 320, 300},
                 .use = ItemUse{.flag = "islandBeach2ChestOpen",
                                .whenDone = [this] { move(zoomInto("scene_island_beach_2_chest_inside", {697, 355})); },
                                .expects = "bronze_key",
                                .sound = "chestOpen",
                                .factor = 0.5,
                                .hidePictures = {"chestClosed"},
                                .fadeTime = 400,
                                .rattle = RattleKind::SilentChest,
                                .rattlePicture = "chestMoved"}},
            },
            .backButton = false,
        };
    }
};

// The string must equal the one given to the constructor.
WH_REGISTER_SCENE(SceneIslandBeach2Items, "scene_island_beach_2_items");

}  // namespace wh
