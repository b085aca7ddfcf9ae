// The tile puzzle on the lid of the hold's box: eight wooden tiles on the
// start slots down both sides, dragged onto the inner ring of six until tiles
// 8, 5, 1, 3, 2 and 7 lie there clockwise from the top, as the brass plate
// shows. Tiles 4 and 6 belong nowhere. The board returns to the hold, which
// opens the box.
#include "config.h"
#include "library/library_inventory.h"
#include "library/puzzle_mechanics.h"

#include <algorithm>

namespace wh {

namespace {

const std::vector<Point> kSlots = {
    {330, 206}, {266, 325}, {268, 458}, {337, 573},  // start slots, left side from the top
    {710, 205}, {774, 325}, {772, 458}, {702, 573},  // start slots, right side from the top
    {520, 267}, {627, 328}, {626, 449}, {521, 508}, {412, 452}, {411, 330},  // the inner ring clockwise from the top
};

// Tile number and the inner slot it must lie on (from 1).
constexpr std::pair<int, int> kSolved[] = {{8, 9}, {5, 10}, {1, 11}, {3, 12}, {2, 13}, {7, 14}};

}  // namespace

class SceneHoldPuzzle : public PuzzleScene {
public:
    SceneHoldPuzzle() : PuzzleScene("scene_hold_puzzle") {}

    SceneDef define() override { return {.backButtonXResized = 65}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = "holdPuzzle",
                .solvedFlag = "holdPuzzleCompleted",
                .solveSound = "unlock2",
                .pause = 100,
                .returnFade = 650,
                .cardUsed = "clue_brass_plate",
                .hasReset = true,
                .resetWhenSolved = true};
    }

    void onCreate(const Params&) override {
        tiles_.build(*this, view(),
                     {.layoutKey = "holdPuzzle",
                      .slots = kSlots,
                      .tiles = 8,
                      .picture = [](int i) { return "images/puzzles/hold/tile_" + std::to_string(i) + ".png"; },
                      .afterDrop = [this] {
                          if (solvedLayout()) solve();
                      }});
        // The buttons lie above the tiles until a tile is dragged.
        if (backButton) backButton->toFront();
    }

    void resetBoard() override { tiles_.resetToStart(); }

private:
    LooseTiles tiles_;

    static bool solvedLayout() {
        auto saved = settings.getPoints("holdPuzzle", 8);
        for (auto [tile, slot] : kSolved)
            if (!(saved[tile - 1] == kSlots[slot - 1])) return false;
        return true;
    }
};

WH_REGISTER_SCENE(SceneHoldPuzzle, "scene_hold_puzzle");
// Eight tiles, each on a point of the board of its own (older saves hold
// start slots that lay elsewhere, moved by the hold once).
WH_LAYOUT_CHECK("holdPuzzle", [](const json& v) {
    if (!isPointList(v, 8) || !noTwoAlike(v)) return false;
    return std::all_of(v.begin(), v.end(), [](const json& p) {
        const double x = p[0].get<double>(), y = p[1].get<double>();
        return x >= 0 && x <= kCanvasWidth && y >= 0 && y <= kCanvasHeight;
    });
});

}  // namespace wh
