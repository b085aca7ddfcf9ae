// The dial lock in the wall of the third rampart. A green and a blue gemstone,
// one in each socket, free the dial; then each time the dial comes to rest on
// one of its twelve notches it enters that number. The last five numbers
// 12, 2, 9, 4, 1 open the lock. The freeing enters 12.
#include "config.h"
#include "engine/display.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_mechanics.h"

#include <cmath>

namespace wh {

namespace {

// Turns a freed dial into a number lock, with these three marker heights as part of its state. Gem
// taps are saved as steps, and the second gem swaps the sockets for the drag area and starts the
// number history. While the dial turns, the marker drops in as soon as the angle leaves a notch;
// on release over a notch it springs out and the number is added. The marker stands at kShut until
// the dial is free, at kIn between notches and at kOut on one, and the turning code compares its
// height with these values exactly.
constexpr double kShut = -71, kIn = -100, kOut = -121;

// The notch whose band holds the angle (both ends included), or 0.
int notchOf(double angle) {
    // Each band reaches 6 to either side of a multiple of 30. An angle of 63 lies in 54 to 66 and
    // gives 2, while 70 lies in none and gives 0. Both 0 and 360 are tried, so 3 and 357 both give
    // 12.
    for (int n = 0; n <= 12; ++n) {
        double centre = 30.0 * n;
        if (angle >= centre - 6 && angle <= centre + 6) return n == 0 ? 12 : n;
    }
    return 0;
}

}  // namespace

class SceneFortTop3WallPuzzle : public PuzzleScene {
public:
    SceneFortTop3WallPuzzle() : PuzzleScene("scene_fort_top_3_wall_puzzle") {}

    SceneDef define() override { return {}; }

    PuzzleDef puzzle() override {
        // The solved flag is set by the code, not by the frame: a game continued
        // in the puzzle after the solve still takes entries.
        return {.layoutKey = "fortTop3Wall",
                .companionKeys = {"fortTop3WallRotation"},
                .pause = 600,
                .returnFade = 400,
                .cardUsed = "clue_fort_top_3_wall_board_both"};
    }

    void onCreate(const Params&) override {
        dropping_ = false;  // a drop cut short by leaving never blocks the next one
        auto& v = view();
        dial_ = engine::newGroup(&v);
        dial_->name = "dial";
        dial_->x = 512;
        dial_->y = 384;
        dial_->rotation = settings.getNumber("fortTop3WallRotation");
        marker_ = engine::newImage(dial_.get(), "images/puzzles/fort_top_3_wall/marker.png", 0, kShut);
        marker_->name = "marker";
        engine::newImage(dial_.get(), "images/puzzles/fort_top_3_wall/center.png", 0, 0)->name = "centre";
        blue_ = engine::newImage(dial_.get(), "images/puzzles/fort_top_3_wall/blue_gemstone.png", -51, 0);
        blue_->name = "blueGemstone";
        blue_->alpha = 0;
        green_ = engine::newImage(dial_.get(), "images/puzzles/fort_top_3_wall/green_gemstone.png", -51, 0);
        green_->name = "greenGemstone";
        green_->alpha = 0;
        for (int s = 1; s <= 2; ++s) {
            // The sockets lie inside the drag circle of radius 180, so the two are used in turn:
            // the sockets until both gems are in, the circle afterwards.
            auto socket = engine::newRect(dial_.get(), s == 1 ? -51 : 51, 0, 80, 120);
            // Number 1 is the left socket and 2 the right. The number becomes the end of the saved
            // flag's name, so it must not change.
            socket->name = "socket" + std::to_string(s);
            socket->alpha = 0;
            socket->isHitTestable = true;
            listTouchTarget(socket);
            socket->addTouchListener([this, s](const engine::TouchEvent& e) {
                if (!e.began() || !shown()) return false;
                tapSocket(s);
                return true;
            });
            sockets_[s - 1] = socket;
        }
        dragArea_ = engine::newCircle(&v, 512, 384, 180);
        dragArea_->name = "dragArea";
        dragArea_->alpha = 0;
        dragArea_->isHitTestable = true;
        dragArea_->isVisible = false;
        // Angles are reduced on release but not on every move. That is why turning() reduces its
        // angle itself while released() uses it as it comes.
        turner_.build(*this, {.touched = dragArea_,
                              .turned = dial_,
                              .centre = {512, 384},
                              .tickSound = "tick3",
                              .tickFactor = 0.3,
                              .tickChannelFrom = 9,
                              .normaliseEveryMove = false,
                              .normaliseOnRelease = true,
                              .onMove = [this](double angle) { turning(angle); },
                              .onRelease = [this](double angle) { released(angle); }});
        if (backButton) backButton->toFront();
    }

    void beforeShow(const Params&) override {
        placeGem(green_, "fortTop3GreenGemstonePlacedAt");
        placeGem(blue_, "fortTop3BlueGemstonePlacedAt");
        if (free()) {
            for (auto& s : sockets_) s->isVisible = false;
            dragArea_->isVisible = true;
            // Restores the marker from the saved angle: 61 is on notch 2 and gives kOut, 45 is
            // between notches and gives kIn. A dial left on a notch therefore doesn't enter its
            // number again until it has been turned away.
            marker_->y = notchOf(dial_->rotation) ? kOut : kIn;
        }
    }

private:
    std::shared_ptr<engine::Group> dial_;
    std::shared_ptr<engine::Image> marker_, blue_, green_;
    std::shared_ptr<engine::RectShape> sockets_[2];
    std::shared_ptr<engine::DisplayObject> dragArea_;
    Dial turner_;
    // True while the marker is on its way in. Moves arrive in quick succession, and without this a
    // second one could start the sound and the tween again before the marker has left kOut.
    bool dropping_ = false;

    static bool placedAt(const std::string& prefix, int socket) { return steps.isSet(prefix + std::to_string(socket)); }
    static bool holds(int socket) {
        return placedAt("fortTop3GreenGemstonePlacedAt", socket) || placedAt("fortTop3BlueGemstonePlacedAt", socket);
    }
    // True when both gems are placed, whichever socket each is in. As tapSocket() refuses a filled
    // socket, this also means that both sockets are full.
    static bool free() {
        return (placedAt("fortTop3GreenGemstonePlacedAt", 1) || placedAt("fortTop3GreenGemstonePlacedAt", 2)) &&
               (placedAt("fortTop3BlueGemstonePlacedAt", 1) || placedAt("fortTop3BlueGemstonePlacedAt", 2));
    }
    static void placeGem(const std::shared_ptr<engine::Image>& gem, const std::string& prefix) {
        for (int s = 1; s <= 2; ++s) {
            if (!placedAt(prefix, s)) continue;
            gem->x = s == 1 ? -51 : 51;
            gem->alpha = 1;
        }
    }

    void tapSocket(int socket) {
        // A filled socket ignores the tap silently, whatever item is selected, so a gem can't be
        // placed over another.
        if (holds(socket)) return;
        const std::string& item = currentSelectedItem;
        if (item == "green_gemstone" || item == "blue_gemstone") {
            // The colour is read once, before the inventory is changed below, and the flag, the
            // picture and the removal all follow it.
            bool green = item == "green_gemstone";
            steps.set((green ? "fortTop3GreenGemstonePlacedAt" : "fortTop3BlueGemstonePlacedAt") + std::to_string(socket));
            saveSteps();
            inventory.removeItemFromInventory(green ? "green_gemstone" : "blue_gemstone");
            core.playSoundFX("placeObject11");
            auto gem = green ? green_ : blue_;
            gem->x = socket == 1 ? -51 : 51;
            gem->alpha = 1;
            if (free()) freeDial();
        } else if (!item.empty()) {
            message.wrongItem();
        } else {
            message.show(core.getLangText("somethingIsMissing"));
        }
    }

    void freeDial() {
        core.playSoundFX("unlock2");
        for (auto& s : sockets_) s->isVisible = false;
        dragArea_->isVisible = true;
        // The history starts with 12, so a player who then enters 2, 9, 4 and 1 without a mistake
        // has the full row of five.
        saveLayout(json::array({12}));
        // For these 500 ms the marker still stands at kShut, which matches neither kOut nor kIn,
        // so a turn begun at once drops nothing and enters nothing.
        after(500, [this] {
            core.playSoundFX("pinOut", 0, 0.5);
            engine::scheduler().to(marker_, {.y = kOut}, {.time = 300});
        });
    }

    // While turning, the band test uses the angle reduced into [0, 360]: the
    // stored angle jumps by 360 where the finger crosses the left horizontal.
    void turning(double angle) {
        if (notchOf(Dial::normalise(angle)) || marker_->y != kOut || dropping_) return;
        dropping_ = true;
        core.playSoundFX("pinIn", 0, 0.5);
        engine::scheduler().to(marker_, {.y = kIn}, {.time = 300, .onComplete = [this] { dropping_ = false; }});
    }

    void released(double angle) {
        // The angle is saved on every release, also when no number is entered, so the dial and its
        // miniature come back as they were left.
        settings.set("fortTop3WallRotation", angle);
        saveSettings();
        int notch = notchOf(angle);
        // The marker must have dropped in fully since the last entry. Letting go twice on the same
        // notch thus enters its number once, and a release during the 300 ms drop enters nothing.
        if (!notch || marker_->y != kIn) return;
        core.playSoundFX("pinOut", 0, 0.5);
        engine::scheduler().to(marker_, {.y = kOut}, {.time = 300});
        enter(notch);
    }

    void enter(int number) {
        json history = settings.layout("fortTop3Wall");
        // Keeps five numbers at most by dropping the oldest: 12, 2, 9, 4, 7 followed by 12 becomes
        // 2, 9, 4, 7, 12. A wrong number needs no reset; the player simply enters the whole row
        // again.
        if (history.size() >= 5) history.erase(history.begin());
        history.push_back(number);
        saveLayout(history);
        if (history == json::array({12, 2, 9, 4, 1})) {
            // The drag area goes first, so that no further number can be entered while the solve
            // runs.
            dragArea_->isVisible = false;
            steps.set("fortTop3WallPuzzleSolved");
            saveSteps();
            solve();
        }
    }
};

WH_REGISTER_SCENE(SceneFortTop3WallPuzzle, "scene_fort_top_3_wall_puzzle");
// The last five numbers entered, each from 1 to 12 (the dial's angle goes back
// with them); the dial's angle.
WH_LAYOUT_CHECK("fortTop3Wall", [](const json& v) { return isHistory(v, 5, 1, 12); }, {"fortTop3WallRotation"});
WH_LAYOUT_CHECK("fortTop3WallRotation", isAngle);

}  // namespace wh
