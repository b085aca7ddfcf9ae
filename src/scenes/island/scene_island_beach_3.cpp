// The island's third beach: the hut, and on the left a stone wall sunk in the
// sand. The first showing after the stone heads of beach 5 are solved raises
// the wall while the screen shakes, then fades back to beach 5; from then on
// the wall leads into its puzzle. Its shut door carries a small copy of the
// puzzle's saved dials and bars.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/puzzle_mechanics.h"

namespace wh {

using engine::scheduler;

class SceneIslandBeach3 : public GameScene {
public:
    SceneIslandBeach3() : GameScene("scene_island_beach_3") {}

    SceneDef define() override {
        rising_ = steps.isSet("islandBeach5StoneHeadPuzzleSolved") && !steps.isSet("islandBeach3StonePuzzleLifted");
        return {
            .backdrop = "images/scenes/scene_island_beach_3.png",
            .waterUnderPictures = true,
            .showOverlay = !rising_,
            .clouds = 175,
            .birdChirp = true,
            .ambience = {{.sound = "ambienceWaterSplashing", .factor = 0.5, .fromChannel = 12, .fadeOut = 400}},
            .water = {{.prefix = "images/objects/obj_island_beach_3_water_", .x = 512, .y = 648}},
            .pictures = {
                {.name = "hutPotLifted", .path = "images/objects/obj_island_beach_3_tree_up.jpg", .x = 728, .y = 300,
                 .shownIf = "islandBeach3HutTablePotLifted"},
                {.name = "sandMask", .path = "images/objects/obj_island_beach_3_wall_puzzle_mask.png", .x = 238,
                 .y = 380},
            },
            .hotspots = {
                {.name = "pathLeft", .area = {45, 384, 90, 768}, .move = slideRight("scene_island_beach_2", Footsteps::None)},
                {.name = "hut", .area = {728, 300, 280, 300},
                 .move = Move{.to = "scene_island_beach_3_hut", .kind = MoveKind::Zoom, .point = {728, 297}, .scale = 4,
                              .footsteps = Footsteps::Ladder, .footstepsFactor = 0.6}},
                {.name = "pathRight", .area = {979, 384, 90, 768}, .move = slideLeft("scene_island_beach_4", Footsteps::None)},
                {.name = "wall", .area = {238, 275, 220, 230}, .onTap = [this] {
                     if (steps.isSet("islandBeach3StonePuzzleLifted"))
                         move(zoomInto("scene_island_beach_3_stone_wall_puzzle", {238, 275}));
                 }},
            },
            .rewards = {{.cause = "islandBeach5StoneHeadPuzzleSolved", .effect = "islandBeach3StonePuzzleLifted",
                         .delay = 600, .animate = [this] { raiseWall(); }}},
        };
    }

    void onCreate(const Params&) override {
        wall_ = engine::newGroup(&view());
        wall_->name = "wall";
        wall_->y = steps.isSet("islandBeach3StonePuzzleLifted") ? 0 : kSunk;
        engine::newImage(wall_.get(), "images/objects/obj_island_beach_3_puzzle.png", kWallX, kWallY);
        auto gold = engine::newImage(wall_.get(), "images/objects/obj_island_beach_3_gold_object.png", kWallX, kWallY);
        gold->isVisible = !steps.isSet("itemIslandTrail2AltarGoldObject5Taken");
        auto tablet = engine::newImage(wall_.get(), "images/objects/obj_island_beach_3_tablet.png", kWallX, kWallY);
        tablet->isVisible = !steps.isSet("itemClueIslandTempleRoomTopWallTablet1Taken");
        bool solved = steps.isSet("islandBeach3StonePuzzleSolved");
        auto door = engine::newImage(wall_.get(), "images/objects/obj_island_beach_3_puzzle_door.png", kWallX, kWallY);
        door->name = "wallDoor";
        door->isVisible = !solved;
        buildMiniature(solved);
        picture("sandMask")->toFront();
    }

    void beforeShow(const Params&) override {
        // Nothing on the beach answers during the rise.
        if (rising_)
            for (const char* s : {"pathLeft", "hut", "pathRight", "wall"}) setSpot(s, false);
    }

    void onShown(const Params&) override {
        // A resumed game may arrive with the overlay up: the rise hides it,
        // so that nothing leaves the beach before the fade to beach 5.
        if (rising_) hud.hideUntouchable();
    }

private:
    static constexpr double kSunk = 98, kWallX = 238, kWallY = 275;
    bool rising_ = false;
    std::shared_ptr<engine::Group> wall_;

    void buildMiniature(bool solved) {
        auto mini = miniatureGroup(*wall_, 175, 223, 0.12, 0.12);
        mini->name = "wallMiniature";
        mini->isVisible = !solved;
        static constexpr Point kDials[] = {{342, 299}, {512, 299}, {682, 299}, {342, 469}, {512, 469}, {682, 469}};
        const std::string dir = "images/puzzles/island_beach_3_stone_wall/";
        auto angles = settings.getNumbers("islandBeach3StoneWallRotations", 6);
        for (int i = 0; i < 6; ++i) {
            auto dial = engine::newImage(mini.get(), dir + "dial_" + std::to_string(i + 1) + ".png", kDials[i].x, kDials[i].y);
            dial->rotation = angles[i];
        }
        engine::newImage(mini.get(), dir + "bevels.png", 512, 384);
        for (int i = 0; i < 6; ++i) {
            auto notch = engine::newImage(mini.get(), dir + "notch.png", kDials[i].x, kDials[i].y);
            notch->rotation = angles[i];
        }
        auto bars = settings.getPoints("islandBeach3StoneWallDraggable", 4);
        const char* names[] = {"plus_1.png", "horiz.png", "vert.png", "plus_2.png"};
        for (int i = 0; i < 4; ++i) engine::newImage(mini.get(), dir + names[i], bars[i].x, bars[i].y);
    }

    // The rise: a shake, the grinding stone, the wall up out of the sand over
    // 2000 ms; 2600 ms after it began, back to beach 5.
    void raiseWall() {
        core.shakeScreen(view(), 60, 7);  // with the grinding stone alone, no rumble
        core.playSoundFX("stoneSlide2");
        scheduler().to(wall_, {.y = 0.0}, {.time = 2000});
        after(2600, [] { core.fadeToScene("scene_island_beach_5"); });
    }
};

WH_REGISTER_SCENE(SceneIslandBeach3, "scene_island_beach_3");

}  // namespace wh
