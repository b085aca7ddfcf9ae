// The small door in the treehouse trunk: a 3 x 3 picture of swapped tiles.
// Whole, the door steps back into the trunk and slides up out of sight,
// uncovering the blue gemstone and the brass-shaped key, which the player
// takes here.
#include "config.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

class SceneTreehouseTreePuzzle : public PuzzleScene {
public:
    SceneTreehouseTreePuzzle() : PuzzleScene("scene_treehouse_tree_puzzle") {}

    SceneDef define() override {
        return {
            .items = {
                {.item = "blue_gemstone", .path = "images/items/item_blue_gemstone.jpg", .x = 440, .y = 400,
                 .takenFlag = "itemBlueGemstoneTaken", .revealedBy = "treehouseTreePuzzleSolved",
                 .takeText = "takeBlueGemstone"},
                {.item = "brass_shaped_key", .path = "images/items/item_brass_shaped_key.jpg", .x = 590, .y = 400,
                 .takenFlag = "itemBrassShapedKeyTaken", .revealedBy = "treehouseTreePuzzleSolved",
                 .takeText = "takeTriangleShapedKey"},
            },
        };
    }

    PuzzleDef puzzle() override {
        return {.layoutKey = "treehouseTree",
                .solvedFlag = "treehouseTreePuzzleSolved",
                .returning = false,
                .photoUsed = "fort_hall_room_left_wall"};
    }

    void onCreate(const Params&) override {
        door_ = engine::newGroup(&view());
        door_->name = "doorGroup";
        engine::newImage(door_.get(), "images/puzzles/treehouse_tree/door.jpg", centerX, centerY);
        grid_.build(*this, *door_, {.layoutKey = "treehouseTree",
                                    .homes = gridCells(3, 3, {382, 254}, 130),
                                    .picture = [](int i) { return "images/puzzles/treehouse_tree/" + std::to_string(i) + ".jpg"; },
                                    .glowPicture = "images/puzzles/treehouse_tree/tile_glow.png",
                                    .onSolved = [this] { solve(); }});
        auto front = engine::newImage(&view(), "images/puzzles/treehouse_tree/front.png", centerX, centerY);
        front->name = "objFront";
        // Open: the trunk shows what is left in it.
        door_->isVisible = !solved();
        if (backButton) backButton->toFront();
    }

    // The door steps back into the trunk, then slides up out of the frame.
    void openInPlace() override {
        // The tiles let taps through to the gemstone and the key beneath.
        for (auto& t : grid_.tiles) t->removeAllTouchListeners();
        for (const char* item : {"blue_gemstone", "brass_shaped_key"}) revealItem(item);
        auto door = door_;
        after(100, [door] {
            core.playSoundFX("unlock2", 0, 1);
            engine::scheduler().to(door, {.x = 15.0, .y = 15.0, .xScale = 0.97, .yScale = 0.97}, {.time = 500, .onComplete = [door] {
                core.playSoundFX("woodSlide1", 0, 1);
                engine::scheduler().to(door, {.y = -400.0}, {.time = 1500});
            }});
        });
    }

private:
    SwapTileGrid grid_;
    std::shared_ptr<engine::Group> door_;
};

WH_REGISTER_SCENE(SceneTreehouseTreePuzzle, "scene_treehouse_tree_puzzle");
WH_LAYOUT_CHECK("treehouseTree", [](const json& v) { return rearrangesStart(v, "treehouseTree"); });

}  // namespace wh
