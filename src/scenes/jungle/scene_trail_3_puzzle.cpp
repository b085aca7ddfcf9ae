// The coin puzzle of the well's stone panel: 25 gears on a 5 x 5 grid with
// four coins on their rims. A tap turns a gear a quarter turn clockwise; the
// coins on it ride along, and a coin resting where a neighbour meets the
// tapped gear is caught and carried on. Four coins on the four marked meeting
// points open the panel. The clue is the photo of the carved tree at trail 10.
//
// The board takes no taps while a gear turns (300 ms): a tap made during a
// turn could otherwise catch a coin whose turn has not ended and bring two
// coins onto one point, which would count as solved with a point left empty.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_scene.h"

#include <array>
#include <cmath>
#include <set>

namespace wh {

using engine::scheduler;

class SceneTrail3Puzzle : public PuzzleScene {
public:
    SceneTrail3Puzzle() : PuzzleScene("scene_trail_3_puzzle") {}

    SceneDef define() override { return {}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = kLayoutKey,
                .solvedFlag = "trail3PuzzleCompleted",
                .solveSound = "unlock1",
                .solveSoundDelay = kTurnTime,  // as the last turn ends
                .pause = 900,
                .returnFade = 650,
                .photoUsed = "trail_10_tree"};
    }

    void onCreate(const Params&) override {
        for (int i = 0; i < 25; ++i) {
            auto gear = engine::newImage(&view(), "images/puzzles/trail_3/gear.png", gearX(i), gearY(i));
            gear->name = "gear" + std::to_string(i + 1);
            listTouchTarget(gear);
            gear->addTouchListener([this, i](const engine::TouchEvent& e) {
                if (e.phase == engine::TouchPhase::Began && shown() && acceptsMoves()) turnGear(i);
                return true;
            });
            gears_[i] = gear;
        }
        const json saved = settings.layout(kLayoutKey);
        for (int k = 0; k < 4; ++k) {
            const json& e = saved[k];
            coins_[k] = {e["x"].get<double>(), e["y"].get<double>(), e["rotation"].get<double>()};
            auto coin = engine::newImage(&view(), "images/puzzles/trail_3/coin.png", coins_[k].x, coins_[k].y);
            coin->name = "coin" + std::to_string(k + 1);
            coin->rotation = coins_[k].rotation;
            coinPictures_[k] = coin;
        }
        if (backButton) backButton->toFront();
    }

    // A layout the game can draw: four coins, each on a gear's rim, no two on
    // one point.
    static bool validLayout(const json& v) {
        if (!isRecordList(v, 4, {"rotation", "x", "y"})) return false;
        std::set<std::pair<double, double>> points;
        for (auto& e : v) {
            Coin c{e["x"].get<double>(), e["y"].get<double>(), e["rotation"].get<double>()};
            if (gearAt(c.x, c.y) < 0 || !isOneOf(e["rotation"], {0, 90, 180, 270, 360})) return false;
            points.insert(rimPoint(c));
        }
        return points.size() == 4;
    }

private:
    static constexpr const char* kLayoutKey = "puzzleTrail3CoinTiles";
    static constexpr TimeMs kTurnTime = 300;

    struct Coin {
        double x = 0, y = 0, rotation = 0;
    };

    std::array<std::shared_ptr<engine::Image>, 25> gears_;
    std::array<std::shared_ptr<engine::Image>, 4> coinPictures_;
    std::array<Coin, 4> coins_;

    static double gearX(int i) { return 351 + 80 * (i % 5); }
    static double gearY(int i) { return 217 + 80 * (i / 5); }
    static int gearAt(double x, double y) {
        for (int i = 0; i < 25; ++i)
            if (gearX(i) == x && gearY(i) == y) return i;
        return -1;
    }

    // Where a coin lies on the canvas: its gear's rim, 40 units from the centre.
    static std::pair<double, double> rimPoint(const Coin& c) {
        int r = static_cast<int>(c.rotation) % 360;
        switch (r) {
            case 90: return {c.x + 40, c.y};
            case 180: return {c.x, c.y + 40};
            case 270: return {c.x - 40, c.y};
            default: return {c.x, c.y - 40};
        }
    }

    // The marked meeting points.
    static bool onMarkedPoint(const Coin& c) {
        static const std::set<std::pair<double, double>> marked = {
            {431, 257},  // between the gears at (431, 217) and (431, 297)
            {631, 297},  // between (591, 297) and (671, 297)
            {511, 417},  // between (511, 377) and (511, 457)
            {351, 497},  // between (351, 457) and (351, 537)
        };
        return marked.count(rimPoint(c)) > 0;
    }

    void turnGear(int g) {
        setBusy(true);
        double gx = gearX(g), gy = gearY(g);
        auto gear = gears_[g];
        if (gear->rotation >= 360) gear->rotation = 0;
        scheduler().to(gear, {.rotation = gear->rotation + 90}, {.time = kTurnTime});
        core.playSoundFX("trail3PuzzleGearTurn", 0, 0.3);

        for (int k = 0; k < 4; ++k) {
            Coin& c = coins_[k];
            double was = c.rotation;
            bool rides = c.x == gx && c.y == gy;
            // A coin at the point where a neighbour meets this gear is caught:
            // it lies on this gear now, at the same point of the screen.
            double caught = -1;
            if (c.x == gx && c.y == gy - 80 && was == 180) caught = 0;
            else if (c.x == gx + 80 && c.y == gy && was == 270) caught = 90;
            else if (c.x == gx && c.y == gy + 80 && (was == 0 || was == 360)) caught = 180;
            else if (c.x == gx - 80 && c.y == gy && was == 90) caught = 270;
            if (!rides && caught < 0) continue;  // it keeps its saved entry, 360 included
            if (c.rotation >= 360) c.rotation = 0;
            if (caught >= 0) {
                c.x = gx;
                c.y = gy;
                c.rotation = caught;
            }
            auto coin = coinPictures_[k];
            coin->x = c.x;
            coin->y = c.y;
            coin->rotation = c.rotation;
            c.rotation += 90;
            scheduler().to(coin, {.rotation = c.rotation}, {.time = kTurnTime});
        }
        // Each coin is written with the state its turn ends in.
        json layout = json::array();
        for (auto& c : coins_)
            layout.push_back({{"rotation", std::lround(c.rotation)}, {"x", std::lround(c.x)}, {"y", std::lround(c.y)}});
        saveLayout(layout);

        bool solvedNow = true;
        for (auto& c : coins_)
            if (!onMarkedPoint(c)) solvedNow = false;
        if (solvedNow) {
            solve();
            return;
        }
        after(kTurnTime, [this] { setBusy(false); });
    }
};

WH_REGISTER_SCENE(SceneTrail3Puzzle, "scene_trail_3_puzzle");
WH_LAYOUT_CHECK("puzzleTrail3CoinTiles", SceneTrail3Puzzle::validLayout);

}  // namespace wh
