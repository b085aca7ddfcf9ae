// The top of the temple, before its great double door. Its lock is the door
// puzzle: once the mallet's strikes have opened the pin panel, the panel and
// a copy of the nine pins show on the door; once the pins are solved, the
// next arrival opens the door, and the doorway then leads into the upper room.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

using engine::scheduler;

class SceneIslandTempleTop : public GameScene {
public:
    SceneIslandTempleTop() : GameScene("scene_island_temple_top") {}

    SceneDef define() override {
        bool panel = steps.isSet("islandTempleTopDoorPuzzle1Solved") && !steps.isSet("islandTempleTopDoorPuzzle2Solved");
        return {
            .backdrop = "images/scenes/scene_island_temple_top.png",
            .clouds = 260,
            .cloudsStretch = 1.5,
            .birdChirp = true,
            .ambience = {{.sound = "ambienceWindBlowing", .factor = 0.8, .fromChannel = 9, .fadeOut = 400}},
            .pictures = {
                {.name = "leafLeft", .path = "images/objects/obj_island_temple_top_door_left.jpg", .x = 369, .y = 414,
                 .hiddenIf = "islandTempleDoorOpen"},
                {.name = "leafRight", .path = "images/objects/obj_island_temple_top_door_right.jpg", .x = 645, .y = 414,
                 .hiddenIf = "islandTempleDoorOpen"},
                {.name = "doorFrame", .path = "images/objects/obj_island_temple_top_door_mask.png", .x = 507, .y = 414},
                {.name = "pinPanel", .path = "images/objects/obj_island_temple_top_puzzle.png", .x = 507, .y = 445,
                 .hidden = !panel},
            },
            .hotspots = {
                {.name = "back", .area = {512, 718, 1024, 100}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_island_temple_outside", Footsteps::Stone)},
                {.name = "door", .area = {507, 420, 300, 400}, .onTap = [this] {
                     if (steps.isSet("islandTempleDoorOpen"))
                         move(zoomInto("scene_island_temple_room_top", {512, 437}, 4, Footsteps::Stone));
                     else move(zoomInto("scene_island_temple_top_door_puzzle", {507, 445}));
                 }},
            },
            .rewards = {{.cause = "islandTempleTopDoorPuzzle2Solved", .effect = "islandTempleDoorOpen", .delay = 600,
                         .animate = [this] { openDoor(); }}},
        };
    }

    void onCreate(const Params&) override {
        // The leaves fold away about their outer edges.
        auto l = picture("leafLeft");
        l->anchorX = 0;
        auto r = picture("leafRight");
        r->anchorX = 1;
        bool panel = steps.isSet("islandTempleTopDoorPuzzle1Solved") && !steps.isSet("islandTempleTopDoorPuzzle2Solved");
        auto pins = miniatureGroup(view(), 475, 421, 0.06, 0.06);
        pins->name = "pinMiniature";
        pins->isVisible = panel;
        auto x = settings.getNumbers("islandTempleTopDoor", 9);
        for (int i = 0; i < 9; ++i)
            engine::newImage(pins.get(), "images/puzzles/island_temple_top_door/" + std::to_string(i / 3 + 1) + ".png",
                             x[static_cast<size_t>(i)], kRowY[i / 3]);
        for (const char* s : {"back", "door"}) spot(s)->toFront();
    }

    void beforeShow(const Params&) override {
        opening_ = steps.isSet("islandTempleTopDoorPuzzle2Solved") && !steps.isSet("islandTempleDoorOpen");
    }

    void onShown(const Params&) override {
        // A beam that stopped at the shut door goes on through it now, saved
        // with the door's own flag: the upper room plays its stage on the
        // next arrival and keeps the player there.
        if (opening_ && steps.isSet("islandTempleOutsideLightBeamShown") &&
            !steps.isSet("islandTempleRoomTopLightBeamCutScene")) {
            steps.set("islandTempleRoomTopLightBeamCutScene");
            saveSteps();
            settings.set("lightBeamCutSceneRedirectScene", "");
            saveSettings();
        }
    }

private:
    static constexpr double kRowY[3] = {285, 384, 485};

    bool opening_ = false;

    void openDoor() {
        core.playSoundFX("largeDoorsOpen");
        core.playSoundFX("flash1");
        for (const char* leaf : {"leafLeft", "leafRight"}) scheduler().to(picture(leaf), {.xScale = 0.0}, {.time = 2700});
    }
};

WH_REGISTER_SCENE(SceneIslandTempleTop, "scene_island_temple_top");

}  // namespace wh
