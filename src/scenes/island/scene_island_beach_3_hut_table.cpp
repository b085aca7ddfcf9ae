// The table in the hut of the island's third beach: gold object 3, and the
// pot carrying the pot puzzle, drawn from its saved tiles. On the first visit
// after the puzzle is solved the inner pot rises with the bronze key.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

using engine::scheduler;

class SceneIslandBeach3HutTable : public GameScene {
public:
    SceneIslandBeach3HutTable() : GameScene("scene_island_beach_3_hut_table") {}

    SceneDef define() override {
        bool lifted = steps.isSet("islandBeach3HutTablePotLifted");
        return {
            .pictures = {
                {.name = "innerPot", .path = "images/objects/obj_island_beach_3_hut_table_inner_pot.png", .x = 671,
                 .y = lifted ? kPotUp : kPotDown},
            },
            .items = {
                {.item = "island_trail_2_altar_gold_object_3",
                 .path = "images/items/item_island_trail_2_altar_gold_object_3.jpg", .x = 262, .y = 448,
                 .takenFlag = "itemIslandTrail2AltarGoldObject3Taken", .takeText = "takeGoldObject"},
                {.item = "bronze_key", .path = "images/items/item_bronze_key.jpg", .x = 623,
                 .y = lifted ? kKeyUp : kKeyDown, .takenFlag = "itemBronzeKeyTaken",
                 .revealedBy = "islandBeach3HutTablePotPuzzleSolved", .takeText = "takeBronzeKey"},
            },
            .hotspots = {
                {.name = "pot", .area = {624, 420, 260, 260}, .offIf = "islandBeach3HutTablePotPuzzleSolved",
                 .move = zoomInto("scene_island_beach_3_hut_table_pot_puzzle", {624, 448})},
            },
            .rewards = {{.cause = "islandBeach3HutTablePotPuzzleSolved", .effect = "islandBeach3HutTablePotLifted",
                         .delay = 600, .animate = [this] {
                             core.playSoundFX("stoneSlide1");
                             scheduler().to(picture("innerPot"), {.y = kPotUp}, {.time = 1500});
                             scheduler().to(itemPicture("bronze_key"), {.y = kKeyUp}, {.time = 1500});
                         }}},
        };
    }

    void onCreate(const Params&) override {
        // The pot's front over the lower parts of the inner pot and the key,
        // then the copy of the pot puzzle and its frame.
        engine::newImage(&view(), "images/objects/obj_island_beach_3_hut_table_pot_mask.png", 640, 470);
        auto pot = miniatureGroup(view(), 521, 371, 0.2, 0.2);
        pot->name = "potMiniature";
        auto tiles = settings.getPoints("islandBeach3HutTablePot", 9);
        for (size_t i = 0; i < tiles.size(); ++i)
            engine::newImage(pot.get(), "images/puzzles/island_beach_3_hut_table_pot/" + std::to_string(i + 1) + ".jpg",
                             tiles[i].x, tiles[i].y);
        engine::newImage(&view(), "images/objects/obj_island_beach_3_hut_table_puzzle_mask.png", 624, 448);
        if (backButton) backButton->toFront();
    }

private:
    static constexpr double kPotDown = 289, kPotUp = 189, kKeyDown = 425, kKeyUp = 325;
};

WH_REGISTER_SCENE(SceneIslandBeach3HutTable, "scene_island_beach_3_hut_table");

}  // namespace wh
