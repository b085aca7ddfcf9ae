// Ship trail 3: a dead end with a colossal stone head. The socket in its
// front takes the stone carving (the ring puzzle); once that is solved the
// face and crown rise on the next arrival, baring a stone door of seven
// buttons (the button puzzle). Both boards are drawn small on the head.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_message.h"
#include "library/puzzle_mechanics.h"
#include "library/scene_frame.h"

namespace wh {

namespace {

// In the order of the button puzzle's layout: entry i of shipTrail3Head2 belongs to the button at
// index i here.
constexpr Point kButtons[7] = {{629, 363}, {649, 408}, {604, 401}, {628, 377}, {638, 399}, {615, 395}, {627, 391}};

}  // namespace

// Shows in small what the two puzzle scenes have saved, and writes neither layout itself. define()
// lists the pictures with the flags that show or hide them, beforeShow() turns and fades them to
// match the saved layouts, and rise() plays the one change that happens while the player watches.
// shipTrail3HeadMoved separates the two states of the head, both for its position and for what a
// tap on it does.
class SceneShipTrail3 : public GameScene {
public:
    SceneShipTrail3() : GameScene("scene_ship_trail_3") {}

    SceneDef define() override {
        SceneDef d{
            .backdrop = "images/scenes/scene_ship_trail_3.png",
            .waterUnderPictures = true,
            .clouds = 175,
            .birdChirp = true,
            .water = {{.prefix = "images/objects/obj_ship_trail_3_water_", .x = 101, .y = 283, .step = waterTime}},
            .pictures = {
                {.name = "headTop", .path = "images/objects/obj_ship_trail_3_head_top.png", .x = 730, .y = kHeadDown},
                {.name = "headFront", .path = "images/objects/obj_ship_trail_3_head_front.png", .x = 733, .y = 431},
                {.name = "gear", .path = "images/objects/obj_ship_trail_3_gear.jpg", .x = 624, .y = 393,
                 .hiddenIf = "itemSteelGearTaken"},
                {.name = "board", .path = "images/objects/obj_ship_trail_3_board.jpg", .x = 654, .y = 405,
                 .hiddenIf = "itemClueFortTop3WallBoard1Taken"},
                {.name = "buttonDoor", .path = "images/objects/obj_ship_trail_3_puzzle_2.jpg", .x = 630, .y = 391,
                 .hiddenIf = "shipTrail3Puzzle2Solved"},
            },
        };
        // The names run from button1 to button7, and beforeShow() finds the pictures by them.
        for (int i = 0; i < 7; ++i)
            d.pictures.push_back({.name = "button" + std::to_string(i + 1),
                                  .path = "images/objects/obj_ship_trail_3_btn_down.png",
                                  .x = kButtons[i].x, .y = kButtons[i].y,
                                  .hiddenIf = "shipTrail3Puzzle2Solved"});
        d.pictures.push_back({.name = "carvingBottom", .path = "images/objects/obj_ship_trail_3_carving_bottom.png",
                              .x = 787, .y = 456, .shownIf = "shipTrail3Puzzle1CarvingPlaced"});
        d.pictures.push_back({.name = "carvingTop", .path = "images/objects/obj_ship_trail_3_carving_top.png",
                              .x = 787, .y = 456, .shownIf = "shipTrail3Puzzle1CarvingPlaced"});
        d.pictures.push_back({.name = "socketSolved", .path = "images/objects/obj_ship_trail_3_puzzle_1_solved.jpg",
                              .x = 787, .y = 456, .shownIf = "shipTrail3Puzzle1Solved"});
        // Added last so that the face, while down, lies over the door and its buttons. It starts
        // at the same height as headTop, and the two have to stay level.
        d.pictures.push_back({.name = "headFace", .path = "images/objects/obj_ship_trail_3_head_face.png", .x = 730,
                              .y = kHeadDown});
        // An area is a centre followed by a size: leftEdge spans x from 0 to 140, and the socket
        // begins at x 730, where the untilted head area ends.
        d.hotspots = {
            {.name = "leftEdge", .area = {70, 455, 140, 400}, .move = slideRight("scene_ship_trail_2")},
            {.name = "socket", .area = {790, 454, 120, 120}, .offIf = "shipTrail3Puzzle1Solved",
             .move = zoomInto("scene_ship_trail_3_head_1_puzzle", {786, 456})},
            {.name = "head", .area = {640, 385, 180, 300}, .onTap = [this] {
                 // Solving the ring puzzle is not enough to open the second one; the head must
                 // also have moved.
                 if (steps.isSet("shipTrail3HeadMoved")) move(zoomInto("scene_ship_trail_3_head_2_puzzle", {620, 392}));
                 else message.show(core.getLangText("colossalHead"));
             }},
        };
        // The flag set here is the one that beforeShow() and the tap on the head read, so later
        // visits find the head already up.
        d.rewards = {
            {.cause = "shipTrail3Puzzle1Solved", .effect = "shipTrail3HeadMoved", .delay = 0, .animate = [this] { rise(); }},
        };
        return d;
    }

    // The four numbers of an area leave no place for an angle, so the tilt is set once the hotspot
    // exists.
    void onCreate(const Params&) override { spot("head")->rotation = 10; }

    void beforeShow(const Params&) override {
        auto ring = settings.getNumbers("shipTrail3Head1", 2);
        auto bottom = picture("carvingBottom");
        bottom->rotation = ring[0];
        // The disc's saved angle is relative to the ring, but the two small pictures are separate,
        // so the angles are added: a ring at 40 and a disc at 90 draw the top at 130.
        picture("carvingTop")->rotation = ring[0] + ring[1];
        if (steps.isSet("shipTrail3Puzzle1CarvingPlaced") && steps.isSet("shipTrail3Puzzle1CarvingBottomLocked")) {
            // The saved ring angle is the one at release, which may be up to 3 degrees off, such
            // as 358, so the locked ring is set upright here.
            bottom->rotation = 0;
            bottom->alpha = 0.5;
        }
        if (steps.isSet("shipTrail3HeadMoved")) picture("headTop")->y = picture("headFace")->y = kHeadUp;
        // The solved layout still holds six 1s, and drawing from it would work against the
        // hiddenIf of the button pictures.
        if (!steps.isSet("shipTrail3Puzzle2Solved")) {
            auto buttons = settings.getNumbers("shipTrail3Head2", 7);
            for (int i = 0; i < 7; ++i) picture("button" + std::to_string(i + 1))->alpha = buttons[i] == 1 ? 1 : 0;
        }
    }

private:
    // Heights shared by the head's top and face; the rise covers 329 - 195 = 134.
    static constexpr double kHeadDown = 329, kHeadUp = 195;

    // The head shakes at once; 600 ms later face and crown rise together.
    void rise() {
        core.shakeScreen(view(), 60, 7);
        after(600, [this] {
            core.playSoundFX("stoneSlide2");
            for (const char* name : {"headTop", "headFace"})
                engine::scheduler().to(picture(name), {.y = kHeadUp}, {.time = 2000});
        });
    }
};

WH_REGISTER_SCENE(SceneShipTrail3, "scene_ship_trail_3");

}  // namespace wh
