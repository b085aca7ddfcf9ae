// Village hut 1: the metal carving lying in the open, and the wall cabinet
// that the curved wood piece opens.
#include "library/scene_frame.h"

namespace wh {

// Draws the hut from a table of saved flags and has no handlers of its own. The close-up that the
// cabinet hotspot zooms into names the same two flags: fitting the wood piece there hides the shut
// cabinet here, and taking the gold object there hides the gold picture. Between those two moments
// just the gold object shows at that spot.
class SceneVillageHut1 : public GameScene {
public:
    SceneVillageHut1() : GameScene("scene_village_hut_1") {}

    // The zoom aims at {511, 223}, the point where both pictures stand.
    SceneDef define() override {
        return {
            .pictures = {
                {.name = "goldObject", .path = "images/objects/obj_village_hut_1_gold_object.jpg", .x = 511, .y = 223,
                 .hiddenIf = "itemIslandTrail2AltarGoldObject4Taken"},
                {.name = "cabinetShut", .path = "images/objects/obj_village_hut_1_cabinet_closed.jpg", .x = 511, .y = 223,
                 .hiddenIf = "villageHut1WallCabinetBoardPlaced"},
            },
            .items = {{.item = "metal_object_village_trail_wall",
                       .path = "images/items/item_metal_object_village_trail_wall.jpg",
                       .x = 380, .y = 600,
                       .takenFlag = "itemMetalObjectVillageTrailWallClueTaken",
                       .takeText = "takeMetalCarving"}},
            .hotspots = {
                {.name = "cabinet", .area = {511, 223, 220, 200},
                 .move = zoomInto("scene_village_hut_1_wall_cabinet", {511, 223}, 4)},
                {.name = "back", .area = {974, 384, 100, 768}, .move = fadeTo("scene_village_courtyard", Footsteps::Gravel)},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneVillageHut1, "scene_village_hut_1");

}  // namespace wh
