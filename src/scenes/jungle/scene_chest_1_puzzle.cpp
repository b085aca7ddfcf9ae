// The lid of chest 1: sixteen picture tiles swapped two at a time until each
// lies on its home cell. Solved, the scene returns to trail 2 at once, where
// the lid opens.
#include "library/puzzle_mechanics.h"

namespace wh {

class SceneChest1Puzzle : public PuzzleScene {
public:
    SceneChest1Puzzle() : PuzzleScene("scene_chest_1_puzzle") {}

    SceneDef define() override { return {}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = "puzzleChest1Tiles",
                .solvedFlag = "chest1PuzzleCompleted",
                .solveSound = "unlock1",
                .pause = 0,
                .returnFade = 650,
                .returnParam = "chest1PuzzleCompleted"};
    }

    void onCreate(const Params&) override {
        grid_.build(*this, view(), {.layoutKey = "puzzleChest1Tiles",
                                    .homes = gridCells(4, 4, {362, 227}, 100),
                                    .picture = [](int i) { return "images/puzzles/chest_1/tile_" + std::to_string(i) + ".jpg"; },
                                    .glowPicture = "images/puzzles/chest_1/tile_glow.png",
                                    .onSolved = [this] { solve(); }});
        if (backButton) backButton->toFront();
    }

private:
    SwapTileGrid grid_;
};

WH_REGISTER_SCENE(SceneChest1Puzzle, "scene_chest_1_puzzle");
WH_LAYOUT_CHECK("puzzleChest1Tiles", [](const json& v) { return rearrangesStart(v, "puzzleChest1Tiles"); });

}  // namespace wh
