// The stone door in the raised wall of the island's third beach: six dials in
// two rows, each turned a quarter at a tap, and four loose stone bars. A bar
// goes onto a joint between two dials only when both notches point at it, and
// a bar on a joint locks both dials. With the horizontal bar between dials 1
// and 2, the vertical bar between 3 and 6 and a plus-shaped bar between 4 and
// 5 the door sinks, uncovering gold object 5 and half of a stone tablet.
#include "engine/input.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/puzzle_mechanics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wh {

using engine::scheduler;
using engine::TouchEvent;
using engine::TouchPhase;

// Two arrays hold the rules' view of the board: angle_ for the dials and bar_ for where each bar
// rests. The images may lag behind them during a turn, a drag or a slide, so every test of
// locking, fit and solution reads the arrays. An accepted move updates them and calls saveBoth.
class SceneIslandBeach3StoneWallPuzzle : public PuzzleScene {
public:
    SceneIslandBeach3StoneWallPuzzle() : PuzzleScene("scene_island_beach_3_stone_wall_puzzle") {}

    // Four bars, each parked or on a joint, no two on one place.
    static bool validBars(const json& v) {
        // The shape is checked first, since the lines below read e[0] and e[1] as numbers. Points
        // are compared exactly, so a change to kParking or kJoints makes layouts saved with the
        // old coordinates fail.
        if (!isPointList(v, 4) || !noTwoAlike(v)) return false;
        return std::all_of(v.begin(), v.end(), [](const json& e) {
            const Point p{e[0].get<double>(), e[1].get<double>()};
            return std::find(std::begin(kParking), std::end(kParking), p) != std::end(kParking) ||
                   std::any_of(std::begin(kJoints), std::end(kJoints), [&](const Joint& j) { return j.at == p; });
        });
    }

    SceneDef define() override {
        return {
            .items = {
                {.item = "island_trail_2_altar_gold_object_5",
                 .path = "images/items/item_island_trail_2_altar_gold_object_5.jpg", .x = 430, .y = 380,
                 .takenFlag = "itemIslandTrail2AltarGoldObject5Taken", .revealedBy = "islandBeach3StonePuzzleSolved",
                 .takeText = "takeGoldObject"},
                // Joined with cave 2's half when that one was taken first.
                {.item = kTablet, .path = "images/items/item_clue_island_temple_room_top_wall_tablet_1.jpg", .x = 600,
                 .y = 390, .takenFlag = "itemClueIslandTempleRoomTopWallTablet1Taken",
                 .revealedBy = "islandBeach3StonePuzzleSolved", .takeText = "takeStoneTablet", .itemType = "clue",
                 .joinedIf = "itemClueIslandTempleRoomTopWallTablet2Taken",
                 .otherHalf = "clue_island_temple_room_top_wall_tablet_2",
                 .joinedItem = "clue_island_temple_room_top_wall_tablet_both"},
            },
        };
    }

    // The board is saved under two keys: the dials as the layout itself and the bars as its
    // companion. saveBoth writes the same pair.
    PuzzleDef puzzle() override {
        return {.layoutKey = kDialsKey,
                .companionKeys = {kBarsKey},
                .solvedFlag = "islandBeach3StonePuzzleSolved",
                .returning = false,
                .cardUsed = "clue_island_beach_3_stone_wall_gold_object",
                .hasReset = true};
    }

    // Layers matter here. Dials, bevels and notches belong to the door group and move with it; the
    // hedge is added to the view afterwards, so the door sinks behind it; the unsolved bars come
    // after the hedge and lie above it.
    void onCreate(const Params&) override {
        const std::string dir = "images/puzzles/island_beach_3_stone_wall/";
        bool solved = this->solved();
        door_ = engine::newGroup(&view());
        door_->name = "door";
        door_->y = solved ? kSink : 0;
        engine::newImage(door_.get(), dir + "door.png", 512, 384);
        auto angles = settings.getNumbers(kDialsKey, 6);
        for (int i = 0; i < 6; ++i) {
            dials_[i] = engine::newImage(door_.get(), dir + "dial_" + std::to_string(i + 1) + ".png", kDial[i].x, kDial[i].y);
            dials_[i]->rotation = angle_[i] = angles[i];
        }
        engine::newImage(door_.get(), dir + "bevels.png", 512, 384);
        for (int i = 0; i < 6; ++i) {
            notches_[i] = engine::newImage(door_.get(), dir + "notch.png", kDial[i].x, kDial[i].y);
            notches_[i]->name = "notch" + std::to_string(i + 1);
            notches_[i]->rotation = angle_[i];
            notches_[i]->isHitTestable = true;  // the dial's taps land on its notch
            listTouchTarget(notches_[i]);
            notches_[i]->addTouchListener([this, i](const TouchEvent& e) {
                if (this->solved()) return false;  // the sinking door lets taps through to what it uncovers
                if (e.began() && shown() && acceptsMoves()) tapDial(i);
                return true;
            });
            turning_[i] = false;
        }
        engine::newImage(&view(), dir + "hedge.png", 512, 700);
        auto saved = settings.getPoints(kBarsKey, 4);
        const char* pictures[] = {"plus_1.png", "horiz.png", "vert.png", "plus_2.png"};
        for (int b = 0; b < 4; ++b) {
            bar_[b] = saved[b];
            // On a solved board the bars join the sunken door and are not shown.
            bars_[b] = engine::newImage(solved ? door_.get() : &view(), dir + pictures[b], bar_[b].x, bar_[b].y);
            bars_[b]->name = "bar" + std::to_string(b + 1);
            bars_[b]->isVisible = !solved;
            listTouchTarget(bars_[b]);
            bars_[b]->addTouchListener([this, b](const TouchEvent& e) { return dragBar(b, e); });
        }
        if (backButton) backButton->toFront();
        if (resetButton) resetButton->toFront();
    }

    // The framework has saved the start layouts; the pieces follow at once.
    void resetBoard() override {
        // Running tweens are cancelled before the values are set, or a turn under way would go on
        // writing its rotation over the reset. The scales are restored because a locked dial's
        // press may be cut short at 0.98, and turning_ is cleared by hand since the turn's
        // onComplete no longer does it.
        for (int i = 0; i < 6; ++i) {
            scheduler().cancelTweensOf(dials_[i].get());
            scheduler().cancelTweensOf(notches_[i].get());
            dials_[i]->rotation = notches_[i]->rotation = angle_[i] = 0;
            dials_[i]->xScale = dials_[i]->yScale = notches_[i]->xScale = notches_[i]->yScale = 1;
            turning_[i] = false;
        }
        for (int b = 0; b < 4; ++b) {
            scheduler().cancelTweensOf(bars_[b].get());
            // Both the resting place and the image must go back: locked and drop look at bar_, not
            // at the pictures.
            bar_[b] = kParking[b];
            bars_[b]->x = bar_[b].x;
            bars_[b]->y = bar_[b].y;
        }
    }

    void openInPlace() override {
        // The door still stands at y 0 here, so the bars' coordinates mean the same inside the
        // group as in the view. A bar at y 298 ends at 828, below the 768 high screen.
        for (auto& b : bars_) door_->insert(b);  // they sink with the door
        after(200, [] { core.playSoundFX("unlock2"); });
        after(800, [this] {
            revealItem("island_trail_2_altar_gold_object_5");
            revealItem(kTablet);
            core.playSoundFX("stoneSlide1");
            scheduler().to(door_, {.y = kSink}, {.time = 2000});
        });
    }

private:
    static constexpr const char* kDialsKey = "islandBeach3StoneWallRotations";
    static constexpr const char* kBarsKey = "islandBeach3StoneWallDraggable";
    static constexpr double kSink = 530;
    // The beach scene repeats these centres for its miniature of the door; move them in both
    // places.
    static constexpr Point kDial[6] = {{342, 299}, {512, 299}, {682, 299}, {342, 469}, {512, 469}, {682, 469}};
    static constexpr Point kParking[4] = {{198, 298}, {826, 298}, {198, 469}, {826, 469}};
    enum Kind { Horizontal, Vertical };
    struct Joint {
        Point at;
        Kind kind;
        int a, b;              // its dials (from 0)
        double faceA, faceB;   // their angles when they face it
    };
    // The first dial of a pair is the left or upper one. Angles run clockwise from 0 pointing up,
    // so a horizontal joint needs its left dial at 90 (right) and its right dial at 270 (left).
    // Each point lies about midway between its dials: 342 and 512 give 427.
    static constexpr Joint kJoints[7] = {
        {{427, 298}, Horizontal, 0, 1, 90, 270}, {{597, 298}, Horizontal, 1, 2, 90, 270},
        {{427, 469}, Horizontal, 3, 4, 90, 270}, {{597, 469}, Horizontal, 4, 5, 90, 270},
        {{342, 384}, Vertical, 0, 3, 180, 0},    {{512, 384}, Vertical, 1, 4, 180, 0},
        {{682, 384}, Vertical, 2, 5, 180, 0},
    };

    static constexpr const char* kTablet = "clue_island_temple_room_top_wall_tablet_1";
    std::shared_ptr<engine::Group> door_;
    std::array<std::shared_ptr<engine::Image>, 6> dials_, notches_;
    std::array<std::shared_ptr<engine::Image>, 4> bars_;
    // The angle a dial has or is turning to, one of 0, 90, 180 and 270. It changes at the tap, 300
    // ms before the picture arrives.
    std::array<double, 6> angle_{};
    std::array<bool, 6> turning_{};
    // The last accepted place of each bar. It stays unchanged during a drag, so a lifted bar still
    // occupies its place and locks its dials until it is dropped somewhere else.
    std::array<Point, 4> bar_{};
    double grabX_ = 0, grabY_ = 0;

    bool locked(int dial) const {
        for (auto& j : kJoints)
            if (j.a == dial || j.b == dial)
                for (auto& p : bar_)
                    if (p == j.at) return true;
        return false;
    }

    void tapDial(int i) {
        if (locked(i)) {
            core.playSoundFX("placeObject1", 0, 0.5);
            // A locked dial answers with a brief press: dial and notch shrink to 0.98 and come
            // back, 50 ms each way.
            for (auto& o : {dials_[i], notches_[i]})
                scheduler().to(o, {.xScale = 0.98, .yScale = 0.98}, {.time = 50, .onComplete = [o] {
                    scheduler().to(o, {.xScale = 1.0, .yScale = 1.0}, {.time = 50});
                }});
            return;
        }
        // A second tap during a turn is dropped, so a dial never has two turns running at once.
        if (turning_[i]) return;
        core.playSoundFX("pinIn", 0, 0.5);
        turning_[i] = true;
        // The tween aims at the unwrapped angle. From 270 it runs on to 360 while angle_ becomes
        // 0; aiming at 0 would spin the dial backwards. When the turn ends, the pictures are set
        // to the wrapped value.
        double to = angle_[i] + 90;
        angle_[i] = std::fmod(to, 360);
        saveBoth();
        scheduler().to(dials_[i], {.rotation = to}, {.time = 300});
        scheduler().to(notches_[i], {.rotation = to}, {.time = 300, .onComplete = [this, i] {
            dials_[i]->rotation = notches_[i]->rotation = angle_[i];
            turning_[i] = false;
        }});
    }

    // A bar follows the finger, grown, above everything; dropped, it takes a
    // free point it may go to, or slides back.
    bool dragBar(int b, const TouchEvent& e) {
        auto& bar = bars_[b];
        // Once solved, a bar without the focus lets touches pass to what the door uncovers.
        if (solved() && engine::focusObject() != bar.get()) return false;
        if (e.began()) {
            if (!shown() || !acceptsMoves()) return true;
            engine::setFocus(bar.get(), e.id);
            scheduler().cancelTweensOf(bar.get());  // caught while it slides back
            // The offset between finger and bar centre is kept, so the bar does not jump under the
            // finger when grabbed off centre.
            grabX_ = e.x - bar->x;
            grabY_ = e.y - bar->y;
            bar->xScale = bar->yScale = 1.2;
            bar->toFront();
            return true;
        }
        if (engine::focusObject() != bar.get()) return true;
        if (e.phase == TouchPhase::Moved) {
            bar->x = e.x - grabX_;
            bar->y = e.y - grabY_;
            return true;
        }
        // Any phase other than began or moved ends the drag, so a cancelled touch also drops the
        // bar.
        engine::clearFocus();
        bar->xScale = bar->yScale = 1;
        drop(b);
        // The solution is tested after drops and not after taps, because solvedLayout depends on
        // the bars alone.
        if (solvedLayout()) solve();
        return true;
    }

    void drop(int b) {
        auto& bar = bars_[b];
        bool plus = b == 0 || b == 3;
        // The bar must be less than 35 from the point on both axes. Neighbouring joints are at
        // least 85 apart on one axis, so these zones do not overlap and the first hit is the sole
        // one.
        auto hit = [&](Point p) { return std::fabs(bar->x - p.x) < 35 && std::fabs(bar->y - p.y) < 35; };
        // The dropped bar's own place counts as occupied too. Letting go near it therefore slides
        // the bar back there, with no sound or save.
        auto occupied = [&](Point p) {
            for (auto& q : bar_)
                if (q == p) return true;
            return false;
        };
        auto accept = [&](Point p) {
            bar->x = p.x;
            bar->y = p.y;
            bar_[b] = p;
            core.playSoundFX("placeObject3", 0, 0.5);
            saveBoth();
        };
        for (auto& p : kParking)
            if (hit(p)) {
                if (!occupied(p)) return accept(p);
                return slideBack(b);
            }
        for (auto& j : kJoints) {
            // A plus fits either kind of joint. Bar 1 passes for horizontal joints and bar 2 for
            // vertical ones; other joints are skipped.
            if (!plus && (b == 1) != (j.kind == Horizontal)) continue;
            if (!hit(j.at)) continue;
            // angle_ already holds the new angle while a dial turns, so turning_ is needed to
            // refuse a bar until the notch has arrived. Exact comparison works because the angles
            // are whole quarters.
            bool faced = !turning_[j.a] && !turning_[j.b] && angle_[j.a] == j.faceA && angle_[j.b] == j.faceB;
            if (faced && !occupied(j.at)) return accept(j.at);
            return slideBack(b);
        }
        slideBack(b);
    }
    void slideBack(int b) {
        scheduler().to(bars_[b], {.x = bar_[b].x, .y = bar_[b].y}, {.time = 200});
    }

    bool solvedLayout() const {
        // These points must equal entries 0, 6 and 2 of kJoints. The angles need no test: the
        // three joints touch all six dials once, a bar is accepted only on facing notches, and it
        // then locks them. Either plus will do for the third.
        auto at = [](Point p, double x, double y) { return p.x == x && p.y == y; };
        return at(bar_[1], 427, 298) && at(bar_[2], 682, 384) && (at(bar_[0], 427, 469) || at(bar_[3], 427, 469));
    }

    void saveBoth() {
        json dials = json::array(), bars = json::array();
        for (double a : angle_) dials.push_back(a);
        for (auto& p : bar_) bars.push_back({p.x, p.y});
        // The bars are put into settings before saveLayout takes the dials, so both halves of the
        // board are handed over in one call of this method.
        settings.set(kBarsKey, bars);
        saveLayout(dials);
    }
};

WH_REGISTER_SCENE(SceneIslandBeach3StoneWallPuzzle, "scene_island_beach_3_stone_wall_puzzle");
// Each dial a whole quarter; the bars.
WH_LAYOUT_CHECK("islandBeach3StoneWallRotations", [](const json& v) { return isListOf(v, 6, {0, 90, 180, 270}); });
// validBars is public and static so that it can be named here, outside the class and without a
// scene.
WH_LAYOUT_CHECK("islandBeach3StoneWallDraggable", SceneIslandBeach3StoneWallPuzzle::validBars);

}  // namespace wh
