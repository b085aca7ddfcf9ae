// The treehouse pipe panel: 23 pipe tiles, each turned a quarter clockwise
// per tap, until the water can run from the jar down to the mill. Joined,
// the water runs off and the scene returns to the treehouse.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

#include <array>
#include <vector>

namespace wh {

namespace {

constexpr int kTiles = 23;

// The turns at which each tile carries the water on: none for the tiles the
// water never passes (2, 3, 4, 20, 21, 22), two for a coupling lying either way.
const std::array<std::vector<int>, kTiles> kRight = {{
    {180}, {}, {}, {}, {90}, {180}, {90}, {90, 270}, {180}, {0, 180}, {0}, {180},
    {90}, {180}, {0}, {90, 270}, {270}, {0}, {270}, {}, {}, {}, {0},
}};

// Each tile in its own cell, turned a whole quarter (360 as good as 0); only
// the turns change.
bool validLayout(const json& v) {
    if (!isRecordList(v, kTiles, {"rotation", "x", "y"}, {"tile"})) return false;
    const json& start = startLayout("puzzleTreehouseTiles");
    for (size_t i = 0; i < v.size(); ++i) {
        for (const char* k : {"tile", "x", "y"})
            if (v[i][k] != start[i][k]) return false;
        if (!isOneOf(v[i]["rotation"], {0, 90, 180, 270, 360})) return false;
    }
    return true;
}

}  // namespace

class SceneTreehousePuzzle : public PuzzleScene {
public:
    SceneTreehousePuzzle() : PuzzleScene("scene_treehouse_puzzle") {}

    SceneDef define() override { return {.backClick = false}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = "puzzleTreehouseTiles",
                .solvedFlag = "treehousePuzzleCompleted",
                .solveSound = "treehouseWaterDownPipe",
                .solveFactor = 0.3,
                .pause = 1000,
                .returnFade = 400,
                .musicBackAtOnce = true};
    }

    void onCreate(const Params&) override {
        layout_ = settings.layout("puzzleTreehouseTiles");
        tiles_.clear();
        turning_.assign(kTiles, false);
        for (int i = 0; i < kTiles; ++i) {
            const json& rec = layout_[i];
            auto img = engine::newImage(&view(), "images/puzzles/treehouse/tile_" + rec["tile"].get<std::string>() + ".png",
                                        rec["x"].get<double>(), rec["y"].get<double>());
            img->name = "pipe" + std::to_string(i + 1);
            img->rotation = rec["rotation"].get<double>();
            listTouchTarget(img);
            img->addTouchListener([this, i](const engine::TouchEvent& e) {
                if (e.phase == engine::TouchPhase::Began) turn(i);
                return true;
            });
            tiles_.push_back(img);
        }
        if (backButton) backButton->toFront();
    }

private:
    json layout_;
    std::vector<std::shared_ptr<engine::Image>> tiles_;
    std::vector<bool> turning_;

    // Whether the board as it stands carries the water through.
    static bool joined(const json& layout) {
        for (int i = 0; i < kTiles; ++i) {
            if (kRight[i].empty()) continue;
            int r = static_cast<int>(layout[i]["rotation"].get<double>()) % 360;
            bool right = false;
            for (int v : kRight[i]) right = right || r == v;
            if (!right) return false;
        }
        return true;
    }

    void turn(int i) {
        if (solved() || turning_[i]) return;  // a tile in its turn takes no tap
        auto tile = tiles_[i];
        if (tile->rotation >= 360) tile->rotation = 0;
        double r = tile->rotation;
        if (r != 0 && r != 90 && r != 180 && r != 270) return;
        turning_[i] = true;
        core.playSoundFX("treehousePuzzleTurnPipe", 0, 0.2);
        engine::scheduler().to(tile, {.rotation = r + 90}, {.time = 300, .onComplete = [this, i] { turned(i); }});
    }

    void turned(int i) {
        turning_[i] = false;
        auto tile = tiles_[i];
        if (tile->rotation >= 360) tile->rotation = 0;
        layout_[i]["rotation"] = tile->rotation;
        saveLayout(layout_);
        // Tested only with every tile at rest, so that no turn still under
        // way can move a tile off the joined board after the solve.
        for (bool t : turning_)
            if (t) return;
        if (joined(layout_)) solve();
    }
};

WH_REGISTER_SCENE(SceneTreehousePuzzle, "scene_treehouse_puzzle");
WH_LAYOUT_CHECK("puzzleTreehouseTiles", validLayout);

}  // namespace wh
