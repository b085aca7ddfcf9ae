// The cave behind the opened mountain door: the stone tablet card and a
// barrel to take, and the cave mouth back out to trail 4.
#include "library/scene_frame.h"

namespace wh {

class SceneCave2 : public GameScene {
public:
    SceneCave2() : GameScene("scene_cave_2") {}

    SceneDef define() override {
        return {
            .ambience = {{.sound = "caveDripping", .factor = 0.02, .onceShown = true, .fadeOut = 500}},
            .items = {
                {.item = "clue_stone_tablet", .path = "images/items/item_clue_stone_tablet.jpg", .x = 420, .y = 540,
                 .takenFlag = "itemStoneTabletTaken", .takeText = "takeStoneTablet", .itemType = "clue"},
                {.item = "barrel", .path = "images/items/item_barrel.jpg", .x = 690, .y = 480, .takenFlag = "itemBarrelTaken",
                 .takeText = "takeBarrel"},
            },
            .hotspots = {
                {.name = "caveMouth", .area = {80, 400, 160, 640}, .move = slideRight("scene_trail_4")},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneCave2, "scene_cave_2");

}  // namespace wh
