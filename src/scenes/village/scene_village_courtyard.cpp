// The village courtyard, the village's hub: two huts raised above the
// ground, the way on to the village trail and back to the gate. Hut 2 is out
// of reach until the ladder stands against it. The picture mirrors what has
// been done inside the huts.
#include "library/library_core.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

// The courtyard is drawn from saved flags: those of the huts decide which cabinets and objects are
// seen from outside, and the ladder's decides whether hut 2 can be entered. The ladder's flag is
// the one this scene sets, through an ItemUse that two hotspots share. The other hotspots simply
// lead to neighbouring scenes.
class SceneVillageCourtyard : public GameScene {
public:
    SceneVillageCourtyard() : GameScene("scene_village_courtyard") {}

    SceneDef define() override {
        // Both hut2 and hut2Ladder get a copy, so tapping the hut or the ground below it does the
        // same. Until the flag is set they expect the ladder and otherwise describe the hut as too
        // high; afterwards whenDone climbs into hut 2. A change made here reaches both.
        ItemUse ladder{
            .flag = "villageCourtyardLadderPlaced",
            .whenDone = [this] { move(zoomInto("scene_village_hut_2", {474, 208}, 4, Footsteps::Ladder)); },
            .expects = "ladder",
            .sound = "placeObject9",
            .showPictures = {"ladder"},
            .fadeTime = 0,
            .describe = "hutTooHigh",
        };
        // Areas are given by centre and size: hut2 covers y 110 to 310 and hut2Ladder 310 to 490,
        // so they meet without a gap. Hut 2's cabinet has three looks at (440, 200):
        // hut2CabinetShut until villageHut2CabinetOpen is set, then hut2Brass, then neither once
        // the brass object is taken. The first two test that flag in opposite ways, so they don't
        // show together.
        return {
            .backdrop = "images/scenes/scene_village_courtyard.png",
            .clouds = 175,
            .pictures = {
                {.name = "hut1Carving", .path = "images/objects/obj_village_courtyard_hut_1_metal_object.jpg", .x = 150, .y = 360,
                 .hiddenIf = "itemMetalObjectVillageTrailWallClueTaken"},
                {.name = "hut1CabinetOpen", .path = "images/objects/obj_village_courtyard_hut_1_cabinet_open.jpg", .x = 120, .y = 330,
                 .shownIf = "villageHut1WallCabinetBoardPlaced"},
                {.name = "hut2CabinetShut", .path = "images/objects/obj_village_courtyard_hut_2_cabinet_open.jpg", .x = 440, .y = 200,
                 .hiddenIf = "villageHut2CabinetOpen"},
                {.name = "hut2Brass", .path = "images/objects/obj_village_courtyard_hut_2_metal_object.jpg", .x = 440, .y = 200,
                 .shownIf = "villageHut2CabinetOpen", .hiddenIf = "itemClueWaterfallCave2MachineBrassObjectTaken"},
                {.name = "hut2Metal", .path = "images/objects/obj_village_courtyard_hut_2_metal_object_2.jpg", .x = 500, .y = 215,
                 .hiddenIf = "itemClueIslandBeach3HutClockMetalObjectTaken"},
                {.name = "ladder", .path = "images/objects/obj_village_courtyard_ladder.jpg", .x = 474, .y = 380,
                 .shownIf = "villageCourtyardLadderPlaced"},
            },
            .hotspots = {
                {.name = "hut1", .area = {140, 380, 240, 300},
                 .move = zoomInto("scene_village_hut_1", {131, 379}, 4, Footsteps::Ladder)},
                {.name = "hut2", .area = {474, 210, 260, 200}, .use = ladder},
                {.name = "hut2Ladder", .area = {474, 400, 160, 180}, .use = ladder},
                {.name = "villageTrail", .area = {947, 330, 154, 560},  // wide enough to hold its zoom point
                 .move = zoomInto("scene_village_trail", {890, 170}, 4, Footsteps::Stone)},
                {.name = "back", .area = {512, 718, 1024, 100}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_village_gate", Footsteps::Gravel)},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneVillageCourtyard, "scene_village_courtyard");

}  // namespace wh
