// The island's last beach: three carved stone heads, each with a side lever
// that tilts its brows and a bottom lever that opens its mouth. Every tap
// moves a lever on to its next position; with the six right, the heads are
// solved and the game fades to beach 3, where the buried wall rises.
#include "engine/random.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_scene.h"

#include <algorithm>
#include <array>

namespace wh {

using engine::scheduler;

class SceneIslandBeach5 : public GameScene {
public:
    SceneIslandBeach5() : GameScene("scene_island_beach_5") {}

    // Each head's side lever at a place of its cycle, its bottom lever at one of its own.
    static bool validLevers(const json& v) {
        if (!isNumberList(v, 6)) return false;
        for (size_t n = 0; n < 6; ++n) {
            const auto& cycle = n % 2 == 0 ? kSideCycle : kBottomCycle;
            if (!isOneOf(v[n], {cycle.begin(), cycle.end()})) return false;
        }
        return true;
    }

    SceneDef define() override {
        SceneDef d{
            .backdrop = "images/scenes/scene_island_beach_5.png",
            .waterUnderPictures = true,
            .clouds = 175,
            .birdChirp = true,
            .ambience = {{.sound = "ambienceWaterSplashing", .factor = 0.5, .fromChannel = 13, .fadeOut = 400}},
            .water = {{.prefix = "images/objects/obj_island_beach_5_water_"}},
            .hotspots = {{.name = "exit", .area = {75, 440, 150, 440},
                          .move = slideRight("scene_island_beach_4", Footsteps::None)}},
        };
        for (int n = 0; n < 6; ++n)
            d.hotspots.push_back({.name = kSpots[n].name, .area = {kSpots[n].x, kSpots[n].y, 0, 0},
                                  .radius = kSpots[n].radius, .onTap = [this, n] { leverTap(n); }});
        return d;
    }

    void onCreate(const Params&) override {
        busy_ = false;
        auto levers = settings.getNumbers(kKey, 6);
        for (int h = 0; h < 3; ++h) {
            Head& head = heads_[h];
            head.group = engine::newGroup(&view());
            head.group->name = "head" + std::to_string(h + 1);
            head.group->x = kHeadPlace[h].x;
            head.group->y = kHeadPlace[h].y;
            head.group->xScale = head.group->yScale = kHeadPlace[h].scale;
            const std::string dir = "images/puzzles/island_beach_5_stone_heads/";
            head.side = engine::newImage(head.group.get(), dir + "handle_left_1.png", 279, 466);
            head.side->anchorX = 1;  // about its inner end
            head.side->rotation = levers[2 * h];
            head.bottom = engine::newImage(head.group.get(), dir + "handle_bottom_1.png", 253, 421);
            head.bottom->anchorY = 0;  // about its upper end
            head.bottom->rotation = levers[2 * h + 1];
            engine::newImage(head.group.get(), dir + "handle_mask_1.png", 252 + (h == 2 ? 1 : 0), h == 2 ? 460 : 462);
            head.mouth = engine::newImage(head.group.get(), dir + "mouth_1.png", 280, kMouthRest);
            head.browLeft = engine::newImage(head.group.get(), dir + "eyebrow_left_1.png", 205, h == 2 ? 213 : 205);
            head.browLeft->anchorX = 0.2;
            head.browLeft->anchorY = 0.3;
            head.browRight = engine::newImage(head.group.get(), dir + "eyebrow_right_1.png", 300, h == 2 ? 215 : 209);
            head.browRight->anchorX = 0.8;
            head.browRight->anchorY = 0.45;
        }
        // The hot spots lie over the heads.
        for (int n = 0; n < 6; ++n) spot(kSpots[n].name)->toFront();
    }

    void beforeShow(const Params&) override {
        busy_ = false;
        auto levers = settings.getNumbers(kKey, 6);
        for (int h = 0; h < 3; ++h) {
            Pose p = pose(levers[2 * h], levers[2 * h + 1]);
            heads_[h].browLeft->rotation = p.browLeft;
            heads_[h].browRight->rotation = p.browRight;
            heads_[h].mouth->y = p.mouthY;
        }
    }

    void onShown(const Params&) override {
        // A quit inside the solving move saved the faces but not the solve:
        // the heads are solved as they stand.
        auto levers = settings.getNumbers(kKey, 6);
        if (steps.isSet(kSolvedFlag) || !std::equal(levers.begin(), levers.end(), kSolution.begin())) return;
        busy_ = true;
        solveHeads();
        moved(true);
    }

private:
    static constexpr const char* kKey = "islandBeach5Heads";
    static constexpr const char* kSolvedFlag = "islandBeach5StoneHeadPuzzleSolved";
    static constexpr double kMouthRest = 412;
    struct LeverSpot {
        const char* name;
        double x, y, radius;
    };
    // Over each lever's handle, in the order of the saved entries.
    static constexpr LeverSpot kSpots[6] = {{"ta1Left", 190, 466, 60}, {"ta1Bottom", 253, 520, 65},
                                           {"ta2Left", 437, 453, 60}, {"ta2Bottom", 495, 504, 65},
                                           {"ta3Left", 644, 444, 50}, {"ta3Bottom", 700, 505, 55}};
    struct Place {
        double x, y, scale;
    };
    static constexpr Place kHeadPlace[3] = {{0, 0, 1}, {260, 20, 0.93}, {476, 33, 0.882}};
    static constexpr std::array<double, 3> kSideCycle{2, 16, -12};
    static constexpr std::array<double, 3> kBottomCycle{8, -18, -35};
    static constexpr std::array<double, 6> kSolution{2, -35, 16, -18, -12, 8};

    struct Head {
        std::shared_ptr<engine::Group> group;
        std::shared_ptr<engine::Image> side, bottom, mouth, browLeft, browRight;
    };
    std::array<Head, 3> heads_;
    bool busy_ = false;

    struct Pose {
        double browLeft, browRight, mouthY;
    };
    static Pose pose(double side, double bottom) {
        Pose p{0, 0, kMouthRest};
        if (side == 16) p.browLeft = -20, p.browRight = 40;
        if (side == -12) p.browLeft = 20, p.browRight = -40;
        if (bottom == -18) p.mouthY = kMouthRest + 20;
        if (bottom == -35) p.mouthY = kMouthRest + 40;
        return p;
    }
    static double nextValue(const std::array<double, 3>& cycle, double v) {
        auto it = std::find(cycle.begin(), cycle.end(), v);
        return it == cycle.end() ? cycle[0] : cycle[(it - cycle.begin() + 1) % 3];
    }

    void leverTap(int n) {
        if (busy_) return;
        if (steps.isSet(kSolvedFlag)) {
            message.show(core.getLangText("handleLocked"));
            return;
        }
        busy_ = true;
        auto levers = settings.getNumbers(kKey, 6);
        bool isSide = n % 2 == 0;
        levers[n] = nextValue(isSide ? kSideCycle : kBottomCycle, levers[n]);
        settings.set(kKey, json(levers));
        saveSettings();
        core.playSoundFX(engine::randomInt(0, 1) ? "stoneGrindIn" : "stoneGrindOut");
        Head& head = heads_[n / 2];
        Pose p = pose(levers[n / 2 * 2], levers[n / 2 * 2 + 1]);
        auto lever = isSide ? head.side : head.bottom;
        scheduler().to(lever, {.rotation = levers[n]}, {.time = 300});
        if (isSide) {
            scheduler().to(head.browLeft, {.rotation = p.browLeft}, {.time = 300});
            scheduler().to(head.browRight, {.rotation = p.browRight}, {.time = 300});
        } else {
            scheduler().to(head.mouth, {.y = p.mouthY}, {.time = 300});
        }
        // The solve is tested when the move ends. Its flag and the card do
        // not depend on the player still being here; the rest does.
        bool solves = std::equal(levers.begin(), levers.end(), kSolution.begin());
        if (solves) scheduler().after(300, solveHeads);
        after(300, [this, solves] { moved(solves); });
    }

    static void solveHeads() {
        steps.set(kSolvedFlag);
        saveSteps();
        inventory.removeItemFromInventory("clue_island_beach_5_stone_head_board");
    }

    // A left beach drops this step: the solve's fade then never starts from
    // elsewhere, and beach 3 raises its wall on the next arrival.
    void moved(bool solves) {
        if (!solves) {
            busy_ = false;
            return;
        }
        hud.hideUntouchable();
        for (auto& s : kSpots) setSpot(s.name, false);
        setSpot("exit", false);
        core.playSoundFX("unlock2");
        after(600, [] { core.fadeToScene("scene_island_beach_3"); });
    }
};

WH_REGISTER_SCENE(SceneIslandBeach5, "scene_island_beach_5");
WH_LAYOUT_CHECK("islandBeach5Heads", SceneIslandBeach5::validLevers);

}  // namespace wh
