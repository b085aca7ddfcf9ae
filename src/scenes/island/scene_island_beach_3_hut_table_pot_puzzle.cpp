// The pot on the hut's table: nine tiles of its painted picture, swapped two
// at a time until each lies on its home cell. Solved, the scene returns to
// the table, where the inner pot rises with the bronze key.
#include "library/puzzle_mechanics.h"

namespace wh {

class SceneIslandBeach3HutTablePotPuzzle : public PuzzleScene {
public:
    SceneIslandBeach3HutTablePotPuzzle() : PuzzleScene("scene_island_beach_3_hut_table_pot_puzzle") {}

    SceneDef define() override { return {}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = kLayoutKey,
                .solvedFlag = "islandBeach3HutTablePotPuzzleSolved",
                .solveSound = "unlock1",
                .pause = 600,
                .returnFade = 400,
                .musicBackAtOnce = true};
    }

    void onCreate(const Params&) override {
        std::vector<Point> homes;
        for (double y : {232.0, 383.0, 534.0})
            for (double x : {360.0, 512.0, 663.0}) homes.push_back({x, y});
        grid_.build(*this, view(), {.layoutKey = kLayoutKey,
                                    .homes = homes,
                                    .picture = [](int i) {
                                        return "images/puzzles/island_beach_3_hut_table_pot/" + std::to_string(i) + ".jpg";
                                    },
                                    .glowPicture = "images/puzzles/island_beach_3_hut_table_pot/glow.png",
                                    .onSolved = [this] { solve(); }});
        if (backButton) backButton->toFront();
    }

private:
    static constexpr const char* kLayoutKey = "islandBeach3HutTablePot";
    SwapTileGrid grid_;
};

WH_REGISTER_SCENE(SceneIslandBeach3HutTablePotPuzzle, "scene_island_beach_3_hut_table_pot_puzzle");
WH_LAYOUT_CHECK("islandBeach3HutTablePot", [](const json& v) { return rearrangesStart(v, "islandBeach3HutTablePot"); });

}  // namespace wh
