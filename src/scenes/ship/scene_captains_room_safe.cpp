// The captain's safe: a dial of four rings about one centre. The inner ring
// is fixed; rings 2, 3 and 4 turn when dragged, ring 3 driving rings 2 and 4
// and ring 2 driving ring 4 at three times its turn. A bolt slides in as the
// rings come to 0 from the outside in; all three at 0 open the safe.
#include "config.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/puzzle_mechanics.h"

namespace wh {

class SceneCaptainsRoomSafe : public PuzzleScene {
public:
    SceneCaptainsRoomSafe() : PuzzleScene("scene_captains_room_safe") {}

    SceneDef define() override { return {.backButtonX = 65, .backButtonXResized = 60}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = "captainsRoomSafePuzzle",
                .solvedFlag = "captainsRoomSafePuzzleCompleted",
                .solveSound = "mainDeck1Key",
                .solveFactor = 0.7,
                .pause = 800,
                .returnFade = 650};
    }

    void onCreate(const Params&) override {
        auto board = newLayer();
        board->name = "dial";
        engine::newImage(board.get(), "images/scenes/scene_captains_room_safe.jpg", centerX, centerY);
        auto angles = settings.getNumbers("captainsRoomSafePuzzle", 4);
        for (int ring = 4; ring >= 2; --ring) {
            auto p = engine::newImage(board.get(), kFolder + "ring" + std::to_string(ring) + ".png", kCentre.x, 384);
            p->name = "ring" + std::to_string(ring);
            p->rotation = angles[ring - 1];
            rings_[ring] = p;
        }
        bolt_ = engine::newImage(board.get(), kFolder + "pin.png", kBoltOut, 382);
        bolt_->name = "bolt";
        rings_[1] = engine::newImage(board.get(), kFolder + "ring1.png", 510, 383);
        rings_[1]->name = "ring1";
        // The smaller circle lies above the larger: a touch drags the smallest ring that holds it.
        static const double radii[5] = {94, 94, 162, 230, 300};
        for (int ring = 4; ring >= 1; --ring) {
            auto c = engine::newCircle(board.get(), kCentre.x, kCentre.y, radii[ring]);
            c->name = "circle" + std::to_string(ring);
            c->alpha = 0;
            c->isHitTestable = true;
            circles_[ring] = c;
        }
        circles_[1]->addTouchListener([](const engine::TouchEvent&) { return true; });  // the fixed ring
        auto dial = [this](int ring, std::vector<std::pair<std::shared_ptr<engine::DisplayObject>, double>> geared) {
            dials_[ring].build(*this, {.touched = circles_[ring],
                                       .turned = rings_[ring],
                                       .centre = kCentre,
                                       .tickSound = "wheelDialTurn",
                                       .tickFactor = 0.1,
                                       .normaliseEveryMove = false,
                                       .normaliseOnRelease = false,
                                       .coupled = std::move(geared),
                                       .onRelease = [this](double) { released(); }});
        };
        dial(4, {});
        dial(3, {{rings_[2], 3}, {rings_[4], -3}});
        dial(2, {{rings_[4], 3}});
        auto mask = engine::newImage(&view(), "images/scenes/scene_captains_room_safe_mask.png", 951, centerY);
        mask->name = "mask";
        if (device.isWide) {
            board->xScale = board->yScale = 0.9;
            board->x = 51;
            board->y = 38;
            mask->xScale = mask->yScale = 1.4;
            mask->x = 922;
        }
        if (backButton) backButton->toFront();
        for (int ring = 1; ring <= 4; ++ring) circles_[ring]->isVisible = !solved();
        placeBolt(false);
    }

private:
    inline static const std::string kFolder = "images/puzzles/captains_room_safe/";
    static constexpr Point kCentre{507, 383};
    static constexpr double kBoltOut = 984;
    std::shared_ptr<engine::Image> rings_[5];
    std::shared_ptr<engine::DisplayObject> circles_[5];
    std::shared_ptr<engine::Image> bolt_;
    Dial dials_[5];

    static bool atZero(double a) { return (a >= 357 && a <= 360) || (a >= 0 && a <= 3); }

    void store() {
        json layout = json::array();
        for (int ring = 1; ring <= 4; ++ring) layout.push_back(rings_[ring]->rotation);
        saveLayout(layout);
    }

    // The first row of the bolt table that the rings meet: the rings at 0
    // snap to it and the bolt slides there. True when all three are at 0.
    bool placeBolt(bool withSound) {
        static const double stops[4] = {kBoltOut, 917, 851, 711};
        int aligned = 0;  // rings at 0 from the outside in
        for (int ring = 4; ring >= 2 && atZero(rings_[ring]->rotation); --ring) ++aligned;
        for (int k = 0; k < aligned; ++k) rings_[4 - k]->rotation = 0;
        engine::scheduler().cancelTweensOf(bolt_.get());
        if (aligned > 0) {
            engine::scheduler().to(bolt_, {.x = stops[aligned]}, {.time = 200});
            if (withSound) core.playSoundFX("captainsRoomPuzzlePinSlideIn", 0, 0.5);
        } else if (bolt_->x < kBoltOut) {
            engine::scheduler().to(bolt_, {.x = kBoltOut}, {.time = 200});
            if (withSound) core.playSoundFX("captainsRoomPuzzlePinSlideOut", 0, 0.8);
        }
        return aligned == 3;
    }

    void released() {
        rings_[1]->rotation = 0;
        for (int ring = 2; ring <= 4; ++ring) rings_[ring]->rotation = Dial::normalise(rings_[ring]->rotation);
        store();
        // The snapped rings are stored at the next release, or at the solve.
        if (!placeBolt(true)) return;
        store();
        for (int ring = 1; ring <= 4; ++ring) circles_[ring]->isVisible = false;
        solve();
    }
};

WH_REGISTER_SCENE(SceneCaptainsRoomSafe, "scene_captains_room_safe");
WH_LAYOUT_CHECK("captainsRoomSafePuzzle", [](const json& v) { return isAngleList(v, 4); });

}  // namespace wh
