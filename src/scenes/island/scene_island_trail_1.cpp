// The first trail inland from the island's landing. A boulder lies out of
// place on the path; the crowbar levers it over, and it rolls away with the
// ground shaking, uncovering the second carved board of the fort's wall clue.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

using engine::scheduler;

// One step flag, islandTrail1BoulderMoved, holds the scene's state: define() ties the boulder, its
// shadow, its hotspot and the board to it, so a visit made after the flag is set starts with the
// path cleared. On the visit where the boulder goes, lever() and roll() bring the same state about
// by hand, through fades, tweens and hotspot switches. Control runs from the tap through boulder()
// to lever(), and from the end of the boulder's tilt to roll().
class SceneIslandTrail1 : public GameScene {
public:
    SceneIslandTrail1() : GameScene("scene_island_trail_1") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_island_trail_1.png",
            .waterUnderPictures = true,
            .clouds = 210,
            .cloudsStretch = 1.2,
            .ambience = {{.sound = "abmienceWaterStream", .factor = 0.2, .fromChannel = 9, .fadeOut = 400, .fadeIn = 1000},
                         {.sound = "ambienceWindBlowing", .factor = 0.8, .fromChannel = 11, .fadeOut = 400}},
            .water = {{.prefix = "images/objects/obj_island_trail_1_water_", .x = 805, .y = 588}},
            .pictures = {
                {.name = "crowbar", .path = "images/objects/obj_island_trail_1_crowbar.png", .x = 442, .y = 303,
                 .hidden = true},
                {.name = "shadow", .path = "images/objects/obj_island_trail_1_boulder_shadow.png", .x = 364, .y = 320,
                 .hiddenIf = "islandTrail1BoulderMoved"},
                {.name = "boulder", .path = "images/objects/obj_island_trail_1_boulder.png", .x = 316, .y = 311,
                 .hiddenIf = "islandTrail1BoulderMoved"},
                {.name = "mask", .path = "images/objects/obj_island_trail_1_boulder_mask.png", .x = 237, .y = 558},
            },
            .items = {
                // Joined with the fort's first board when that one was taken.
                {.item = kBoard, .path = "images/items/item_fort_top_3_wall_board_2.jpg", .x = 343, .y = 341,
                 .takenFlag = "itemClueFortTop3WallBoard2Taken", .revealedBy = "islandTrail1BoulderMoved",
                 .takeText = "takeWoodBoardCarvings", .itemType = "clue", .below = "crowbar",
                 .joinedIf = "itemClueFortTop3WallBoard1Taken", .otherHalf = "clue_fort_top_3_wall_board_1",
                 .joinedItem = "clue_fort_top_3_wall_board_both"},
            },
            .hotspots = {
                {.name = "pathAhead", .area = {513, 110, 300, 180},
                 .move = walk("scene_island_trail_2", {513, 100}, Footsteps::Gravel, 4)},
                {.name = "pathBack", .area = {512, 718, 1024, 100}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_island_beach_1", Footsteps::Gravel)},
                {.name = "creek", .area = {820, 560, 360, 240}, .describe = "runningCreek"},
                {.name = "boulder", .area = {316, 311, 240, 220}, .offIf = "islandTrail1BoulderMoved",
                 .onTap = [this] { boulder(); }},
            },
        };
    }

private:
    // Names the board both in define() and in lever()'s picture lookup; the two must agree or the
    // lookup misses the item.
    static constexpr const char* kBoard = "clue_fort_top_3_wall_board_2";

    void boulder() {
        if (currentSelectedItem == "crowbar") {
            lever();
            return;
        }
        if (!currentSelectedItem.empty()) message.wrongItem();
        else message.show(core.getLangText("stoneOutOfPlace"));
    }

    // The crowbar tips the boulder over: saved at the tap; the way out is
    // shut until its first move ends.
    void lever() {
        // Set and saved before anything moves, so a run broken off halfway still counts as done
        // and the next visit shows the boulder gone.
        steps.set("islandTrail1BoulderMoved");
        saveSteps();
        inventory.clearSelectedItem();  // the crowbar stays
        hud.hideUntouchable();
        // With its hotspot off from the first tap, the boulder can't start a second run over the
        // one in progress.
        for (const char* s : {"pathAhead", "pathBack", "creek", "boulder"}) setSpot(s, false);
        core.playSoundFX("placeObject3");
        showPicture("crowbar");
        after(500, [this] {
            core.playSoundFX("stoneSlide1");
            // Shown as the tilt starts, so the board comes into view while the boulder slides 80
            // to the left, from x 316 to 236.
            if (auto b = itemPicture(kBoard)) b->alpha = 1;
            hidePicture("shadow", 2000);
            scheduler().to(picture("crowbar"), {.rotation = 30.0}, {.time = 2000});
            // The shadow's fade and the crowbar's turn last 2000 ms too, so this one callback
            // marks the end of all three; roll() starts about 2500 ms after the tap.
            scheduler().to(picture("boulder"), {.x = 236.0, .y = 322.0, .rotation = -15.0},
                           {.time = 2000, .onComplete = [this] { roll(); }});
        });
    }

    void roll() {
        core.shakeScreen(view(), 60, 6);
        core.playSoundFX("rumble", 0, 0.5);
        core.playSoundFX("rumble2", 0, 2);
        // Nothing waits for this tween: the overlay and the paths come back at once, while the
        // boulder still rolls for a second until its x is past the left edge.
        scheduler().to(picture("boulder"), {.x = -20.0, .y = 650.0, .rotation = -25.0}, {.time = 1000});
        hidePicture("crowbar", 500);
        hud.show();
        // The boulder's hotspot is left out on purpose: it stays off, as offIf keeps it on later
        // visits.
        for (const char* s : {"pathAhead", "pathBack", "creek"}) setSpot(s, true);
    }
};

WH_REGISTER_SCENE(SceneIslandTrail1, "scene_island_trail_1");

}  // namespace wh
