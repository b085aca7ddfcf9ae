// The third rampart, the far end of the wall walk. A dial lock in the wall
// (its miniature shows the dial) slides away once solved and uncovers a crank
// socket; the crank handle, fitted and turned there, opens the second
// courtyard's gate and is then taken back. A carving beside it is a clue.
#include "engine/scheduler.h"
#include "library/crank_socket.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_message.h"
#include "library/puzzle_scene.h"
#include "scenes/fort/fort_common.h"

namespace wh {

namespace {

// Shows a wall that passes through stages kept in saved step flags: shut lock, uncovered crank
// socket, crank used up. The pictures and tap areas are declared first, the dial's miniature and
// the crank are then built over them, and before showing every piece is set to what the flags say.
// A tap on the wall is routed by the same flags. This test is true from the solve until the slide
// is recorded; in that time the overlay is left out and the tap areas are off, and the slide
// animation gives both back at its end.
bool slidePending() { return steps.isSet("fortTop3WallPuzzleSolved") && !steps.isSet("fortTop3WallPuzzleMoved"); }

}  // namespace

class SceneFortTop3 : public GameScene {
public:
    SceneFortTop3() : GameScene("scene_fort_top_3") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_fort_top_3.png",
            .waterUnderPictures = true,
            .showOverlay = !slidePending(),
            .clouds = kFortCloudsY,
            .birdChirp = true,
            .water = {{.prefix = "images/objects/obj_fort_top_3_water_", .x = 323, .y = 275, .step = fortWaterStep()}},
            .pictures = {
                {.name = "crankPlate", .path = "images/objects/obj_fort_top_3_crank_plate.png", .x = 828, .y = 306},
                {.name = "crankCentre", .path = "images/objects/obj_fort_top_3_crank_center.jpg", .x = 791, .y = 310,
                 .hidden = true},
                {.name = "handle", .path = "images/objects/obj_fort_top_3_handle.png", .x = 788, .y = 312, .hidden = true,
                 .anchorX = 0.88, .anchorY = 0.87},
                {.name = "crankPlateMask", .path = "images/objects/obj_fort_top_3_crank_plate_mask.png", .x = 850, .y = 306},
                {.name = "lockPlate", .path = "images/objects/obj_fort_top_3_wall_puzzle.png", .x = 807, .y = 307},
            },
            .hotspots = {
                {.name = "leftEdge", .area = {80, 410, 160, 470}, .move = slideRight("scene_fort_top_2", Footsteps::None)},
                {.name = "wall", .area = {770, 300, 180, 200}, .onTap = [this] { tapWall(); }},
                {.name = "carving", .area = {570, 340, 100, 140}, .move = zoomInto("scene_fort_top_3_wall_clue", {570, 341})},
                {.name = "lowerMiddle", .area = {610, 630, 460, 280},
                 .move = fadeTo("scene_fort_courtyard_2", Footsteps::Stone)},
            },
            .rewards = {
                {.cause = "fortTop3WallPuzzleSolved", .effect = "fortTop3WallPuzzleMoved", .animate = [this] { slideAway(); }},
            },
        };
    }

    void onCreate(const Params&) override {
        auto& v = view();
        // The outer group carries the position and the sideways squeeze, the inner one the
        // rotation. Kept apart, the squeeze stays horizontal on the screen whatever the dial's
        // angle.
        mini_ = engine::newGroup(&v);
        mini_->name = "dialMiniature";
        mini_->x = 806;
        mini_->y = 309;
        mini_->xScale = 0.8;
        auto dial = engine::newGroup(mini_.get());
        // The angle that the lock's own scene stores each time the dial is let go, so the
        // miniature agrees with it.
        dial->rotation = settings.getNumber("fortTop3WallRotation");
        miniDial_ = engine::newImage(dial.get(), "images/objects/obj_fort_top_3_wall_puzzle_dial.png", 0, 0);
        miniDial_->name = "miniDial";
        engine::newImage(dial.get(), "images/objects/obj_fort_top_3_wall_puzzle_dial_marker.png", 0, 0);
        green_ = engine::newImage(dial.get(), "images/objects/obj_fort_top_3_green_gemstone.png", 0, 0);
        green_->name = "miniGreen";
        green_->alpha = 0;
        blue_ = engine::newImage(dial.get(), "images/objects/obj_fort_top_3_blue_gemstone.png", 0, 0);
        blue_->name = "miniBlue";
        blue_->alpha = 0;
        // Made after the miniature so that it lies over it, which lets slideAway() lift the
        // miniature out of sight.
        mask_ = engine::newImage(&v, "images/objects/obj_fort_top_3_wall_puzzle_mask.png", 803, 241);
        mask_->name = "lockMask";
        // The hub and arm names refer to the pictures "crankCentre" and "handle" in define();
        // rename them in both places.
        crank_.build(*this, {.placedFlag = "fortTop3HandlePlaced",
                             .turnedFlag = "fortTop3HandleTurned",
                             .takenFlag = "fortTop3HandleTaken",
                             .hub = "crankCentre",
                             .arm = "handle",
                             .turnedAngle = -80,
                             .oneShot = true,
                             .onTurn = [this] { turned(); }});
    }

    void beforeShow(const Params&) override {
        // The flag's name is the prefix plus the socket number. With
        // "fortTop3BlueGemstonePlacedAt2" set, the blue gem goes to x 7.5 and becomes visible; a
        // gem with neither flag keeps alpha 0.
        for (auto [gem, prefix] : {std::pair{green_, "fortTop3GreenGemstonePlacedAt"}, std::pair{blue_, "fortTop3BlueGemstonePlacedAt"}}) {
            for (int s = 1; s <= 2; ++s) {
                if (!steps.isSet(prefix + std::to_string(s))) continue;
                gem->x = s == 1 ? -7.5 : 7.5;
                gem->alpha = 1;
            }
        }
        if (green_->alpha > 0 && blue_->alpha > 0) miniDial_->alpha = 0;
        // The end state of slideAway() without its motion. The crank plate's x of 800 has to match
        // the tween's target there, or the plate would jump between visits.
        if (steps.isSet("fortTop3WallPuzzleMoved")) {
            hidePicture("lockPlate");
            mini_->alpha = 0;
            mask_->alpha = 0;
            picture("crankPlate")->x = 800;
        }
        crank_.applyState();
        // The slide is still to be played, so the tap areas stay off until its last step turns
        // them on again.
        if (slidePending()) spotsOn(false);
    }

private:
    std::shared_ptr<engine::Group> mini_;
    std::shared_ptr<engine::Image> miniDial_, green_, blue_, mask_;
    CrankSocket crank_;

    void spotsOn(bool on) {
        // These are the four hotspots of define(). One added there but not here would stay open to
        // taps during the slide.
        for (const char* s : {"leftEdge", "wall", "carving", "lowerMiddle"}) setSpot(s, on);
    }

    void tapWall() {
        // Tested first because the lock's moved flag is still set at this stage; in the other
        // order the tap would go to the crank.
        if (steps.isSet("fortTop3HandleTaken")) return message.show(core.getLangText("noMoreUseOfThisMachine"));
        if (steps.isSet("fortTop3WallPuzzleMoved")) return crank_.tap();
        // The lock is still shut: the selected item plays no part.
        move(zoomInto("scene_fort_top_3_wall_puzzle", {805, 309}));
    }

    // The turn opens the second courtyard's gate, where the player is taken.
    void turned() {
        hud.hide();
        // Closes the tap areas for the second before the fade, so that no other move can be
        // started from them.
        spotsOn(false);
        after(1000, [] { core.fadeToScene("scene_fort_courtyard_2"); });
    }

    // The lock plate and its miniature slide up behind the mask, then the crank plate aside.
    void slideAway() {
        core.playSoundFX("slideObject1", 0, 0.5);
        // Plate and miniature rise by the same 114, from 307 to 193 and from 309 to 195, in the
        // same 2000 ms. They move as one piece, and a single completion handler serves both.
        engine::scheduler().to(picture("lockPlate"), {.y = 193}, {.time = 2000});
        engine::scheduler().to(mini_, {.y = 195}, {.time = 2000, .onComplete = [this] {
            hidePicture("lockPlate");
            mini_->alpha = 0;
            mask_->alpha = 0;
            core.playSoundFX("slideObject5", 0, 0.5);
            // The second half of the slide, 28 to the left. The overlay and the tap areas come
            // back only after it, about four seconds after the start.
            engine::scheduler().to(picture("crankPlate"), {.x = 800}, {.time = 2000, .onComplete = [this] {
                hud.show();
                spotsOn(true);
            }});
        }});
    }
};

WH_REGISTER_SCENE(SceneFortTop3, "scene_fort_top_3");

}  // namespace wh
