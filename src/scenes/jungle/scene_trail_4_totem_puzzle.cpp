// Behind the totem's stone door: a picture of sixteen tiles swapped two at a
// time until each lies on its home cell. Solved, the board shakes, the tiles
// fly apart and the brass dial lies behind it; the player takes it and leaves
// by the back button.
#include "engine/random.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

using engine::randomInt;
using engine::scheduler;

class SceneTrail4TotemPuzzle : public PuzzleScene {
public:
    SceneTrail4TotemPuzzle() : PuzzleScene("scene_trail_4_totem_puzzle") {}

    SceneDef define() override {
        return {
            .items = {{.item = "brass_dial", .path = "images/items/item_brass_dial.jpg", .x = 512, .y = 377,
                       .takenFlag = "itemBrassDialTaken", .revealedBy = "trail4totemPuzzleCompleted",
                       .takeText = "takeBrassDial"}},
        };
    }

    PuzzleDef puzzle() override {
        return {.layoutKey = kLayoutKey, .solvedFlag = "trail4totemPuzzleCompleted", .returning = false};
    }

    void onCreate(const Params&) override {
        board_ = engine::newGroup(&view());
        board_->name = "board";
        grid_.build(*this, *board_, {.layoutKey = kLayoutKey,
                                     .homes = homes(),
                                     .picture = [](int i) {
                                         return "images/puzzles/trail_4_totem/tile_" + std::to_string(i) + ".jpg";
                                     },
                                     .glowPicture = "images/puzzles/trail_4_totem/tile_glow.png",
                                     .onSolved = [this] { solve(); }});
        board_->isVisible = !solved();
        if (backButton) backButton->toFront();
    }

protected:
    void openInPlace() override {
        rumbleShake(1200, 3);
        after(800, [this] { flyApart(); });
    }

private:
    static constexpr const char* kLayoutKey = "trail4TotemPuzzle";
    SwapTileGrid grid_;
    std::shared_ptr<engine::Group> board_;

    static std::vector<Point> homes() { return gridCells(4, 4, {362, 227}, 100); }

    // Each tile flies into its own quarter of the screen, turning and fading.
    void flyApart() {
        revealItem("brass_dial");
        core.playSoundFX("trail7BombExplode");
        for (int i = 0; i < 16; ++i) {
            int col = i % 4, row = i / 4;
            bool left = col < 2, top = row < 2;
            double x = left ? randomInt(-100, 512) : randomInt(512, 1124);
            double y = top ? randomInt(-100, 384) : randomInt(384, 868);
            scheduler().to(grid_.tiles[i], {.x = x, .y = y, .rotation = static_cast<double>(randomInt(90, 360)), .alpha = 0.0},
                           {.time = randomInt(700, 900)});
        }
        grid_.glow->isVisible = false;
    }
};

WH_REGISTER_SCENE(SceneTrail4TotemPuzzle, "scene_trail_4_totem_puzzle");
// Sixteen tiles, one on each cell of the board.
WH_LAYOUT_CHECK("trail4TotemPuzzle", [](const json& v) { return rearrangesStart(v, "trail4TotemPuzzle"); });

}  // namespace wh
