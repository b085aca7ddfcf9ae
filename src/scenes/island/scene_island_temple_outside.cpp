// The clearing before the island's temple, between trails 2 and 3. The door
// leads up to the temple top until it is open, then straight into the upper
// room. The sun's beam, sent on from trail 3, lights up here and, with the
// door open, is carried on into the upper room.
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/light_beam.h"
#include "library/scene_frame.h"

namespace wh {

class SceneIslandTempleOutside : public GameScene {
public:
    SceneIslandTempleOutside() : GameScene("scene_island_temple_outside") {}

    SceneDef define() override {
        stage_ = beamStagePending("islandTempleOutsideLightBeamCutScene", "islandTempleOutsideLightBeamShown");
        return {
            .backdrop = "images/scenes/scene_island_temple_outside.png",
            .showOverlay = !stage_,
            .clouds = 175,
            .birdChirp = true,
            .pictures = {
                {.name = "doorOpen", .path = "images/objects/obj_island_temple_outside_door_open.jpg", .x = 512, .y = 360,
                 .shownIf = "islandTempleDoorOpen"},
                {.name = "beam", .path = "images/objects/obj_island_temple_outside_beam.png", .x = 640, .y = 300,
                 .hidden = true},
            },
            .hotspots = {
                {.name = "pathLeft", .area = {60, 420, 120, 560}, .move = slideRight("scene_island_trail_2", Footsteps::None)},
                {.name = "door", .area = {512, 360, 200, 260}, .onTap = [this] {
                     bool open = steps.isSet("islandTempleDoorOpen");
                     move(zoomInto(open ? "scene_island_temple_room_top" : "scene_island_temple_top", {512, 360}, 4,
                                   Footsteps::Stone));
                 }},
                {.name = "pathRight", .area = {964, 420, 120, 560},
                 .move = slideLeft("scene_island_trail_3", Footsteps::None)},
            },
        };
    }

    void beforeShow(const Params&) override {
        if (steps.isSet("islandTempleOutsideLightBeamShown")) core.glow(*picture("beam"));
        if (stage_)
            for (const char* s : kSpots) setSpot(s, false);
    }

    void onShown(const Params&) override {
        if (stage_) playStage();
    }

private:
    static constexpr const char* kSpots[] = {"pathLeft", "door", "pathRight"};
    bool stage_ = false;

    // The beam lights the clearing; through an open door it goes on into the
    // upper room, else the run returns where it began.
    void playStage() {
        hud.hideUntouchable();  // also when the stage finds it shown
        steps.set("islandTempleOutsideLightBeamShown");
        bool on = steps.isSet("islandTempleDoorOpen");
        if (on) steps.set("islandTempleRoomTopLightBeamCutScene");
        saveSteps();
        after(1200, [this, on] {
            core.playSoundFX("flash1");
            core.glow(*picture("beam"));
            after(2000, [this, on] {
                if (on) core.fadeToScene("scene_island_temple_room_top");
                else beamReturn(*this, {std::begin(kSpots), std::end(kSpots)});
            });
        });
    }
};

WH_REGISTER_SCENE(SceneIslandTempleOutside, "scene_island_temple_outside");

}  // namespace wh
