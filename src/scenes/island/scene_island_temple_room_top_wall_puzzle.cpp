// The stone wall of the temple's upper room, close by: twelve tiles, each
// pressed through four states by taps, until six of them show the pattern of
// the joined stone tablet. Solved, the scene returns to the room, where the
// wall slides up.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"
#include "scenes/island/temple_wall.h"

#include <array>

namespace wh {

using engine::scheduler;

class SceneIslandTempleRoomTopWallPuzzle : public PuzzleScene {
public:
    SceneIslandTempleRoomTopWallPuzzle() : PuzzleScene("scene_island_temple_room_top_wall_puzzle") {}

    SceneDef define() override { return {}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = kKey,
                .solvedFlag = "islandTempleRoomTopWallPuzzleSolved",
                .solveSound = "unlock2",
                .pause = 600,
                .returnFade = 400,
                .cardUsed = "clue_island_temple_room_top_wall_tablet_both"};
    }

    void onCreate(const Params&) override {
        auto states = settings.getNumbers(kKey, 12);
        const std::string dir = "images/puzzles/island_temple_room_top_wall/";
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 12; ++i) {
                double x = 329 + 122 * (i % 4), y = 262 + 122 * (i / 4);
                int state = static_cast<int>(states[static_cast<size_t>(i)]) & 3;
                auto img = engine::newImage(&view(), dir + std::to_string(i + 1) + (pass == 0 ? "_out.png" : "_in.png"), x, y);
                img->name = "tile" + std::to_string(i + 1) + (pass == 0 ? "Out" : "In");
                img->alpha = pass == 0 ? kTempleWallTileLooks[state].out : kTempleWallTileLooks[state].in;
                (pass == 0 ? out_ : in_)[static_cast<size_t>(i)] = img;
                if (pass > 0) continue;
                listTouchTarget(img);
                img->addTouchListener([this, i](const engine::TouchEvent& e) {
                    if (e.began() && shown()) tapTile(i);
                    return true;
                });
            }
        if (backButton) backButton->toFront();
    }

    void onShown(const Params&) override {
        // A last tap's test dropped by leaving within its fade: solved as it stands.
        if (!solved() && solvedLayout()) solve();
    }

private:
    static constexpr const char* kKey = "islandTempleRoomTopWall";
    // The tile lock outlasts the visit: a tap closes it, its fade's end
    // opens it again, also when the player has left meanwhile.
    std::shared_ptr<bool> tileLockOpen_ = std::make_shared<bool>(true);
    std::array<std::shared_ptr<engine::Image>, 12> out_, in_;

    void tapTile(int i) {
        if (!*tileLockOpen_ || solved()) return;
        *tileLockOpen_ = false;
        auto states = settings.getNumbers(kKey, 12);
        int from = static_cast<int>(states[static_cast<size_t>(i)]) & 3, to = (from + 1) % 4;
        states[static_cast<size_t>(i)] = to;
        saveLayout(json(states));
        core.playSoundFX(from < 2 ? "stoneGrindIn" : "stoneGrindOut");
        // 0 to 1 and 2 to 3 change the in-picture, the others the out-picture.
        auto& faded = (from % 2 == 0) ? in_[static_cast<size_t>(i)] : out_[static_cast<size_t>(i)];
        double alpha = (from % 2 == 0) ? kTempleWallTileLooks[static_cast<size_t>(to)].in
                                       : kTempleWallTileLooks[static_cast<size_t>(to)].out;
        scheduler().to(faded, {.alpha = alpha}, {.time = 300});
        scheduler().after(300, [lock = tileLockOpen_] {
            if (!solvedLayout()) *lock = true;
        });
        after(300, [this] {
            if (solvedLayout()) solve();
        });
    }

    static bool solvedLayout() {
        auto s = settings.getNumbers(kKey, 12);
        return s[1] == 2 && s[4] == 3 && s[6] == 1 && s[7] == 3 && s[9] == 1 && s[10] == 2;
    }
};

WH_REGISTER_SCENE(SceneIslandTempleRoomTopWallPuzzle, "scene_island_temple_room_top_wall_puzzle");
// Each tile in one of its four states.
WH_LAYOUT_CHECK("islandTempleRoomTopWall", [](const json& v) { return isListOf(v, 12, {0, 1, 2, 3}); });

}  // namespace wh
