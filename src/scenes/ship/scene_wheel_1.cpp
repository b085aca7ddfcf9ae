// The helm: the ship's wheel, rusted fast, and beside it a small cabinet with
// a lid and four miniature dials. The cabinet opens the dial puzzle; solved,
// the lid opens on the return over the rusty key.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/scene_frame.h"

namespace wh {

class SceneWheel1 : public GameScene {
public:
    SceneWheel1() : GameScene("scene_wheel_1") {}

    SceneDef define() override {
        SceneDef d{
            .ambience = {{.sound = "ambienceWindBlowing", .factor = 0.8, .fadeOut = 400}},
            .water = {{.prefix = "images/objects/obj_wheel_1_water_", .x = 760, .y = 200, .step = 450, .onePass = true}},
            .pictures = {
                {.name = "lidClosed", .path = "images/objects/obj_wheel_1_lid_closed.jpg", .x = 270, .y = 400,
                 .hiddenIf = "wheel1PuzzleCompleted"},
                {.name = "lidOpen", .path = "images/objects/obj_wheel_1_lid_open.jpg", .x = 270, .y = 400,
                 .shownIf = "wheel1PuzzleCompleted"},
            },
            .items = {{.item = "rusty_key", .path = "images/items/item_rusty_key.png", .x = 270, .y = 400,
                       .takenFlag = "itemRustyKeyTaken", .revealedBy = "wheel1PuzzleCompleted", .takeText = "takeRustyKey"}},
            .hotspots = {
                {.name = "back", .area = {830, 450, 380, 260}, .move = walk("scene_main_deck_1", {748, 411}, Footsteps::Ship)},
                {.name = "wheel", .area = {280, 220, 340, 150}, .describe = "captainsWheelRusted"},
                // Off once solved, which leaves the key free to be tapped.
                {.name = "clickareaCabinet", .area = {280, 395, 200, 150}, .offIf = "wheel1PuzzleCompleted",
                 .move = zoomInto("scene_wheel_1_puzzle", {270, 448})},
            },
        };
        // The miniature of the dial puzzle, below the lids: dial 3 once the
        // brass dial is fitted.
        for (int n = 1; n <= 4; ++n)
            d.pictures.insert(d.pictures.begin() + (n - 1), {.name = "dial" + std::to_string(n), .path = "images/objects/obj_wheel_1_dial.png",
                                  .x = 172.0 + 39 * n, .y = 436, .shownIf = n == 3 ? "wheel1PuzzleDialAdded" : ""});
        return d;
    }

    void onCreate(const Params&) override {
        auto angles = settings.getNumbers("wheel1DialPuzzle", 4);
        for (int n = 1; n <= 4; ++n) picture("dial" + std::to_string(n))->rotation = angles[n - 1];
    }

    // The return from the solve shows the lid shut, and opens it 600 ms later.
    void onShown(const Params& params) override {
        if (!(params.is_object() && params.value("showTrapDoorAnimation", false) == true)) return;
        showPicture("lidClosed");
        hidePicture("lidOpen");
        if (auto key = itemPicture("rusty_key")) key->alpha = 0;
        after(600, [this] {
            core.playSoundFX("openLid2");
            hidePicture("lidClosed", 600);
            showPicture("lidOpen", 600);
            revealItem("rusty_key", 600);
        });
    }
};

WH_REGISTER_SCENE(SceneWheel1, "scene_wheel_1");

}  // namespace wh
