// The dials of the helm's cabinet: four in a row, the third missing until the
// brass dial is fitted. Turned by dragging until they stand as the picture
// under gun deck 2's loose board shows, they open the cabinet's lid.
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_mechanics.h"

namespace wh {

// Each release of a dial saves all four angles and then tests them, and solve() runs once every
// dial is within its range and the brass dial is fitted. Saved angles are put back on the pictures
// before the scene shows. The socket hotspot covers the third dial's place until fit() accepts the
// brass dial.
class SceneWheel1Puzzle : public PuzzleScene {
public:
    SceneWheel1Puzzle() : PuzzleScene("scene_wheel_1_puzzle") {}

    SceneDef define() override {
        SceneDef d{
            .hotspots = {{.name = "socket", .area = {608, 359, 150, 150}, .offIf = "wheel1PuzzleDialAdded",
                          .onTap = [this] { fit(); }}},
        };
        // Names count from 1, kCentres from 0: dial3 takes kCentres[2], which is (608, 359), the
        // centre of the socket.
        for (int n = 1; n <= 4; ++n)
            d.pictures.push_back({.name = "dial" + std::to_string(n), .path = "images/puzzles/wheel_1/dial.png",
                                  .x = kCentres[n - 1].x, .y = kCentres[n - 1].y,
                                  .shownIf = n == 3 ? "wheel1PuzzleDialAdded" : ""});
        return d;
    }

    // The helm scene waits for this same returnParam to play the opening of its lid, so both
    // strings must change together.
    PuzzleDef puzzle() override {
        return {.layoutKey = "wheel1DialPuzzle",
                .solvedFlag = "wheel1PuzzleCompleted",
                .solveSound = "unlock1",
                .pause = 600,
                .returnFade = 650,
                .returnParam = "showTrapDoorAnimation",
                .photoUsed = "gun_deck_2_loose_board"};
    }

    void onCreate(const Params&) override {
        for (int n = 1; n <= 4; ++n) {
            auto dial = picture("dial" + std::to_string(n));
            dials_[n - 1].build(*this, {.touched = dial,
                                        .turned = dial,
                                        .centre = kCentres[n - 1],
                                        .tickSound = "wheelDialTurn",
                                        .tickFactor = 0.1,
                                        .normaliseEveryMove = false,
                                        .normaliseOnRelease = false,
                                        .wholeTurns = true,
                                        .onRelease = [this](double) { released(); }});
        }
    }

    // The helm scene reads the same key for its miniature dials, so both views show the same
    // angles.
    void beforeShow(const Params&) override {
        auto angles = settings.getNumbers("wheel1DialPuzzle", 4);
        for (int n = 1; n <= 4; ++n) picture("dial" + std::to_string(n))->rotation = angles[n - 1];
    }

private:
    static constexpr Point kCentres[4] = {{223, 359}, {415, 359}, {608, 359}, {799, 359}};
    Dial dials_[4];

    // The flag is saved before the item leaves the inventory, so a quit in between can't lose the
    // dial. Fitting doesn't test the angles; a dial must still be turned and released afterwards.
    void fit() {
        if (currentSelectedItem == "brass_dial") {
            message.show(core.getLangText("dialFits"));
            core.playSoundFX("trail10PuzzleNotch", 0, 0.3);
            showPicture("dial3");
            setSpot("socket", false);
            steps.set("wheel1PuzzleDialAdded");
            saveSteps();
            inventory.removeItemFromInventory("brass_dial");
            return;
        }
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
            return;
        }
        message.show(core.getLangText("dialMissing"));
    }

    static bool inside(double a, double low, double high) { return a > low && a < high; }

    void released() {
        double a[4];
        json layout = json::array();
        for (int n = 0; n < 4; ++n) {
            a[n] = picture("dial" + std::to_string(n + 1))->rotation;
            layout.push_back(a[n]);
        }
        // Saved even while the third dial is missing, and with its angle included, so the list
        // keeps the four entries that the layout check and beforeShow() ask for.
        saveLayout(layout);
        // Without the brass dial fitted there is no third dial to stand right.
        if (!steps.isSet("wheel1PuzzleDialAdded")) return;
        // The targets are 90, 0, 270 and 180 degrees, each with less than 10 to spare: 81 passes
        // for the first dial, 80 doesn't. The second stands where the angle wraps, so 355 and 5
        // must both pass and one range can't cover them.
        if (inside(a[0], 80, 100) && (a[1] > 350 || a[1] < 10) && inside(a[2], 260, 280) && inside(a[3], 170, 190)) solve();
    }
};

WH_REGISTER_SCENE(SceneWheel1Puzzle, "scene_wheel_1_puzzle");
WH_LAYOUT_CHECK("wheel1DialPuzzle", [](const json& v) { return isAngleList(v, 4); });

}  // namespace wh
