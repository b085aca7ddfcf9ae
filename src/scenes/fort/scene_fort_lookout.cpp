// The lookout on the fort wall. A crate locked by a wheel puzzle, whose
// layout a miniature on its lid shows, opens once the puzzle is solved; a
// lock in the wall opens with the triangle-shaped key onto a niche of three
// things. Its three exits lead back to the middle rampart.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_scene.h"
#include "scenes/fort/fort_common.h"
#include "scenes/fort/fort_crate_layout.h"

namespace wh {

// Draws the lookout from flags and repeats the crate puzzle's saved layout as a small picture on
// the lid. onCreate() builds the miniature once, as a scaled group holding two wheel groups and
// eight tiles; beforeShow() then reads the layout again and seats the tiles, so it relies on those
// groups being there. The niche and the crate are closed by pictures that go away with their
// flags, and the crate's flag also decides where a tap on it leads.
class SceneFortLookout : public GameScene {
public:
    SceneFortLookout() : GameScene("scene_fort_lookout") {}

    SceneDef define() override {
        const Move back = fadeTo("scene_fort_top_2", Footsteps::Stone);
        return {
            .backdrop = "images/scenes/scene_fort_lookout.png",
            .waterUnderPictures = true,
            .clouds = kFortCloudsY,
            .water = {{.prefix = "images/objects/obj_fort_lookout_water_", .x = 511, .y = 282, .step = fortWaterStep()}},
            .pictures = {
                {.name = "parchment", .path = "images/objects/obj_fort_lookout_parchment.png", .x = 706, .y = 247,
                 .hiddenIf = "itemClueFortHallRoom2MachineParchmentTaken"},
                {.name = "tablet", .path = "images/objects/obj_fort_lookout_tablet.png", .x = 706, .y = 247,
                 .hiddenIf = "itemClueIslandObeliskRightTabletTaken"},
                {.name = "gear", .path = "images/objects/obj_fort_lookout_gear.png", .x = 706, .y = 247,
                 .hiddenIf = "itemMetalGearTaken"},
                {.name = "wallClosed", .path = "images/objects/obj_fort_lookout_wall_puzzle.jpg", .x = 706, .y = 247,
                 .hiddenIf = "fortLookoutWallPuzzleSolved"},
                {.name = "crateClosed", .path = "images/objects/obj_fort_lookout_crate_closed.jpg", .x = 330, .y = 386,
                 .hiddenIf = "fortLookoutCrateOpen"},
            },
            .hotspots = {
                {.name = "crate", .area = {348, 458, 240, 180}, .onTap = [this] {
                     if (steps.isSet("fortLookoutCrateOpen")) move(zoomInto("scene_fort_lookout_crate_inside", {328, 420}));
                     else move(zoomInto("scene_fort_lookout_crate_puzzle", {380, 490}));
                 }},
                {.name = "wallLock", .area = {702, 244, 130, 130},
                 .move = zoomInto("scene_fort_lookout_wall_puzzle", {706, 247})},
                {.name = "lowerBand", .area = {515, 665, 680, 190}, .move = back},
                {.name = "leftEdge", .area = {80, 380, 160, 640}, .move = back},
                {.name = "rightEdge", .area = {944, 380, 160, 640}, .move = back},
            },
            // The hot spots stay armed: a tap during the opening leads inside.
            .rewards = {
                {.cause = "fortLookoutCratePuzzleSolved", .effect = "fortLookoutCrateOpen", .animate = [this] {
                     // Sound and fade belong to the one-time opening; on later visits hiddenIf
                     // keeps the closed crate away.
                     core.playSoundFX("chestOpen", 0, 0.5);
                     hidePicture("crateClosed", 500);
                 }},
            },
        };
    }

    void onCreate(const Params&) override {
        mini_ = engine::newGroup(&view());
        mini_->name = "crateMiniature";
        mini_->x = 316;
        mini_->y = 455;
        // Positions inside the group are written in large coordinates and shrunk here: the wheels,
        // 260 apart in x, end up about 28 apart on the lid. The small rotation tilts the whole
        // miniature, tiles included.
        mini_->xScale = mini_->yScale = 0.107;
        mini_->rotation = -4;
        // Ten numbers: the first eight give the slot of each tile, the last two the turn of the
        // left and right wheel.
        auto layout = settings.getNumbers("fortLookoutCrate", 10);
        for (int w = 0; w < 2; ++w) {
            wheels_[w] = engine::newGroup(mini_.get());
            wheels_[w]->x = w == 0 ? 395 : 655;
            wheels_[w]->y = w == 0 ? 384 : 370;
            // The saved turn is one higher than the angle, so a saved 1 means no rotation.
            wheels_[w]->rotation = layout[8 + w] - 1;
        }
        for (int t = 0; t < 8; ++t) {
            // The tiles start at the group's origin; their real places come from beforeShow().
            tiles_[t] = engine::newImage(mini_.get(), "images/puzzles/fort_lookout_crate/" + std::to_string(t + 1) + ".png", 0, 0);
            tiles_[t]->name = "miniTile" + std::to_string(t + 1);
        }
    }

    void beforeShow(const Params&) override {
        auto layout = settings.getNumbers("fortLookoutCrate", 10);
        // A separate list tells which tiles are turned round; just its first eight entries are
        // used, one per tile.
        auto reversed = settings.getNumbers("fortLookoutCrateReversed", 10);
        // Offsets from a wheel's centre, in the order top, right, bottom, left, with y growing
        // downwards.
        static const double wheelPoint[4][2] = {{0, -84}, {84, 0}, {0, 84}, {-84, 0}};
        // Rim places are measured in the miniature itself, not from a wheel. The six rows stand
        // for slots 9 to 14.
        static const double rimPoint[6][2] = {{399, 216}, {654, 200}, {826, 360}, {655, 545}, {392, 552}, {220, 398}};
        for (int t = 0; t < 8; ++t) {
            int slot = static_cast<int>(layout[t]);
            auto& tile = tiles_[t];
            // A slot that is on neither wheel nor on the rim leaves the tile's position as it was.
            if (crate::onLeftWheel(slot) || crate::onRightWheel(slot)) {
                // As a child of the wheel group the tile takes on the wheel's rotation, so its
                // offset can stay one of the four fixed points.
                wheels_[crate::onLeftWheel(slot) ? 0 : 1]->insert(tile);
                // Slots count from 1 and go round in fours: slot 6 gives index 1, the point to the
                // right of the centre.
                int k = (slot - 1) % 4;
                tile->x = wheelPoint[k][0];
                tile->y = wheelPoint[k][1];
            } else if (crate::onRim(slot)) {
                // A tile that sat on a wheel at an earlier show must come back to the outer group,
                // or its rim coordinates would be taken from the wheel's centre.
                mini_->insert(tile);
                tile->x = rimPoint[slot - 9][0];
                tile->y = rimPoint[slot - 9][1];
            }
            // A reversed tile gets half a turn more, kept below 360: 270 plus 180 is 450, which
            // becomes 90. On a wheel this adds to the wheel's own rotation.
            tile->rotation = std::fmod(crate::slotTurn(slot) + (reversed[t] == 1 ? 180 : 0), 360);
        }
    }

private:
    std::shared_ptr<engine::Group> mini_;
    // Index 0 is the left wheel, 1 the right.
    std::shared_ptr<engine::Group> wheels_[2];
    std::shared_ptr<engine::Image> tiles_[8];
};

WH_REGISTER_SCENE(SceneFortLookout, "scene_fort_lookout");

}  // namespace wh
