// The wall cabinet of village hut 1: the curved wood piece fitted to it opens
// it, and a gold object of the island's altar lies inside.
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

class SceneVillageHut1WallCabinet : public GameScene {
public:
    SceneVillageHut1WallCabinet() : GameScene("scene_village_hut_1_wall_cabinet") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "cabinetShut", .path = "images/objects/obj_village_hut_1_wall_cabinet_closed.jpg", .x = 512, .y = 384,
                 .hiddenIf = "villageHut1WallCabinetBoardPlaced"},
                {.name = "wood", .path = "images/objects/obj_village_hut_1_wall_cabinet_wood.jpg", .x = 512, .y = 384,
                 .hidden = true},
            },
            .items = {{.item = "island_trail_2_altar_gold_object_4",
                       .path = "images/items/item_island_trail_2_altar_gold_object_4.jpg",
                       .x = 512, .y = 400,
                       .takenFlag = "itemIslandTrail2AltarGoldObject4Taken",
                       .revealedBy = "villageHut1WallCabinetBoardPlaced",
                       .takeText = "takeGoldObject",
                       .below = "cabinetShut"}},
            .hotspots = {
                {.name = "cabinet", .area = {512, 384, 420, 440}, .offIf = "villageHut1WallCabinetBoardPlaced",
                 .use = ItemUse{.flag = "villageHut1WallCabinetBoardPlaced",
                                .expects = "curved_wood_piece",
                                .sound = "woodPlace1",
                                .showPictures = {"wood"},
                                .fadeTime = 0,
                                .afterUse = [this] { open(); },
                                .describe = "somethingIsMissing"}},
            },
        };
    }

private:
    // 600 ms after the wood piece is in, the cabinet opens on the gold object;
    // the sound comes even if the player has backed out.
    void open() {
        afterEvenIfLeft(600, [this] {
            core.playSoundFX("openLid3");
            if (!shown()) return;
            setSpot("cabinet", false);
            revealItem("island_trail_2_altar_gold_object_4");
            hidePicture("cabinetShut");
            hidePicture("wood", 500);
        });
    }
};

WH_REGISTER_SCENE(SceneVillageHut1WallCabinet, "scene_village_hut_1_wall_cabinet");

}  // namespace wh
