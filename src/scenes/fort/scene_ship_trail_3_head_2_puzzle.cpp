// The compartment the stone head bares: a stone door of seven buttons. A
// press flips its button and sets its two partners to the state the pressed
// one had. With buttons 1 to 6 in and 7 out, the door slides up and shows the
// steel gear and one half of a carved wall board. The puzzle opens in place.
#include "config.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/puzzle_mechanics.h"

namespace wh {

using engine::scheduler;

namespace {

// Centres of the buttons, in the order shared by kPartners, kSolved and the saved layout.
constexpr Point kButtons[7] = {{513, 204}, {670, 470}, {354, 470}, {513, 294}, {595, 428}, {431, 424}, {513, 384}};
// Partners are numbered from 1 while the rows are indexed from 0, so row 0 says that button 1 sets
// buttons 2 and 3. No row names button 7, so only its own press changes it.
constexpr int kPartners[7][2] = {{2, 3}, {1, 3}, {1, 2}, {5, 6}, {4, 6}, {4, 5}, {1, 4}};
const std::vector<int> kSolved = {1, 1, 1, 1, 1, 1, 0};

}  // namespace

// layout_ is the working copy of the button states, and the pictures follow it. press() changes
// both, saves the layout and compares it with kSolved; drawLayout() brings the pictures back in
// line whenever layout_ is loaded afresh. The door and its buttons form one group, so opening
// moves them as a single piece.
class SceneShipTrail3Head2Puzzle : public PuzzleScene {
public:
    SceneShipTrail3Head2Puzzle() : PuzzleScene("scene_ship_trail_3_head_2_puzzle") {}

    // Settles boardId_ before the item table uses it; openInPlace() later finds the board's
    // picture by the same id.
    SceneDef define() override {
        // The half found second comes as the joined board.
        boardId_ = steps.isSet("itemClueFortTop3WallBoard2Taken") ? "clue_fort_top_3_wall_board_both"
                                                                   : "clue_fort_top_3_wall_board_1";
        return {
            .items = {
                {.item = "steel_gear", .path = "images/items/item_steel_gear.jpg", .x = 382, .y = 394,
                 .takenFlag = "itemSteelGearTaken", .revealedBy = kSolvedFlag, .takeText = "takeSteelGear"},
                {.item = boardId_, .path = "images/items/item_clue_fort_top_3_wall_board_1.jpg", .x = 622, .y = 398,
                 .takenFlag = "itemClueFortTop3WallBoard1Taken", .revealedBy = kSolvedFlag,
                 .takeText = "takeWoodBoardCarvings", .itemType = "clue",
                 .afterTake = [] {
                     // The joined board replaces the half already held, so that half leaves the
                     // satchel. If this is the first half found, there is nothing to remove.
                     if (steps.isSet("itemClueFortTop3WallBoard2Taken"))
                         inventory.removeItemFromInventory("clue_fort_top_3_wall_board_2");
                 }},
            },
        };
    }

    PuzzleDef puzzle() override {
        return {.layoutKey = kKey, .solvedFlag = kSolvedFlag, .returning = false, .hasReset = true};
    }

    void onCreate(const Params&) override {
        door_ = engine::newGroup(&view());
        door_->name = "door";
        engine::newImage(door_.get(), "images/puzzles/ship_trail_3_head_2/door.png", 512, 384);
        // The loop below appends, so pictures left from an earlier creation would keep the first
        // seven places.
        buttons_.clear();
        for (int i = 0; i < 7; ++i) {
            auto b = engine::newImage(door_.get(), "images/puzzles/ship_trail_3_head_2/btn_down.png", kButtons[i].x,
                                      kButtons[i].y);
            b->name = "button" + std::to_string(i + 1);
            // A button that is out has alpha 0 and must still take a press.
            b->isHitTestable = true;
            listTouchTarget(b);
            b->addTouchListener([this, i](const engine::TouchEvent& e) {
                if (!e.began() || !shown()) return false;
                press(i);
                return true;
            });
            buttons_.push_back(b);
        }
        // Placed in the view and not in the door's group, so it stays put and in front while the
        // door slides behind it.
        engine::newImage(&view(), "images/puzzles/ship_trail_3_head_2/front.png", centerX, centerY);
        if (backButton) backButton->toFront();
        layout_ = settings.getNumbers(kKey, 7);
        drawLayout();
        if (solved()) door_->isVisible = false;
    }

    void resetBoard() override {
        layout_ = settings.getNumbers(kKey, 7);
        drawLayout();
    }

    void openInPlace() override {
        core.playSoundFX("unlock1", 0, 0.5);
        after(200, [this] {
            for (auto* id : {"steel_gear", boardId_.c_str()})
                if (auto p = itemPicture(id)) p->alpha = 1;
            // The door first sinks back: at 0.95 its middle moves from 512, 384 to about 511, 390.
            // Only then does it slide up, ending 2700 ms after the start of the opening.
            scheduler().to(door_, {.x = 25.0, .y = 25.0, .xScale = 0.95, .yScale = 0.95}, {.time = 500, .onComplete = [this] {
                core.playSoundFX("stoneSlide2");
                scheduler().to(door_, {.y = -550.0}, {.time = 2000});
            }});
        });
    }

private:
    static constexpr const char* kKey = "shipTrail3Head2";
    static constexpr const char* kSolvedFlag = "shipTrail3Puzzle2Solved";
    std::string boardId_;
    std::shared_ptr<engine::Group> door_;
    std::vector<std::shared_ptr<engine::Image>> buttons_;
    std::vector<double> layout_;

    // Every button picture at once as the layout says, its fades stopped.
    void drawLayout() {
        for (int i = 0; i < 7; ++i) {
            // A fade still running would go on to overwrite the alpha set on the next line.
            scheduler().cancelTweensOf(buttons_[i].get());
            buttons_[i]->alpha = layout_[i] == 1 ? 1 : 0;
        }
    }

    // The state in layout_ changes at once and not when the fade ends, so press() can save and
    // compare straight afterwards.
    void fadeButton(int i, int state, std::function<void()> done = {}) {
        scheduler().cancelTweensOf(buttons_[i].get());
        scheduler().to(buttons_[i], {.alpha = static_cast<double>(state)}, {.time = 200, .onComplete = std::move(done)});
        layout_[i] = state;
    }

    void press(int b) {
        if (!acceptsMoves()) return;
        setBusy(true);
        core.playSoundFX("button2", 0, 0.8);
        // Read before the button flips, because the partners take this earlier state. Pressing
        // button 1 while it is out puts it in and sets 2 and 3 out.
        int old = layout_[b] == 1 ? 1 : 0;
        // Only the pressed button's fade ends the busy state. No button is its own partner, so the
        // fades started next don't cancel this one.
        fadeButton(b, 1 - old, [this] { setBusy(false); });
        for (int partner : kPartners[b]) fadeButton(partner - 1, old);
        json saved = json::array();
        for (double v : layout_) saved.push_back(static_cast<int>(v));
        saveLayout(saved);
        // A press of buttons 1 to 6 leaves that button unlike its partners, so only button 7 can
        // finish the puzzle: with 2, 3, 5, 6 and 7 in, pressing 7 puts it out and sets 1 and 4 in.
        for (int i = 0; i < 7; ++i)
            if (static_cast<int>(layout_[i]) != kSolved[i]) return;
        solve();
    }
};

WH_REGISTER_SCENE(SceneShipTrail3Head2Puzzle, "scene_ship_trail_3_head_2_puzzle");
// Each button in (1) or out (0).
WH_LAYOUT_CHECK("shipTrail3Head2", [](const json& v) { return isListOf(v, 7, {0, 1}); });

}  // namespace wh
