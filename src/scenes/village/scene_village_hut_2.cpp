// Village hut 2, climbed into by the ladder: a cabinet that opens at a tap on
// the machine's clue card, the clock's clue card lying in the open, and the
// stone door in the wall, drawn as a miniature of its puzzle.
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

// Builds the hut from saved state: flags choose the pictures, items and hotspots, and onCreate
// redraws the stone door from the plate flags and the angle that the wall puzzle saves. A tap on
// the cabinet is handled here by openCabinet, while a tap on the door leads to the puzzle. The
// miniature just reads that state, so a change to how the puzzle shows its plates, arm or shadow
// has to be repeated in onCreate.
class SceneVillageHut2 : public GameScene {
public:
    SceneVillageHut2() : GameScene("scene_village_hut_2") {}

    SceneDef define() override {
        return {
            .backdrop = "images/scenes/scene_village_hut_2.png",
            .clouds = 175,
            .pictures = {
                {.name = "cabinetShut", .path = "images/objects/obj_village_hut_2_cabinet_closed.jpg", .x = 300, .y = 330,
                 .hiddenIf = "villageHut2CabinetOpen"},
                {.name = "grappling", .path = "images/objects/obj_village_hut_2_grappling.jpg", .x = 649, .y = 392,
                 .shownIf = "villageHut2WallPuzzleSolved", .hiddenIf = "itemGrapplingRopeTaken"},
            },
            .items = {
                {.item = "clue_waterfall_cave_2_machine_brass_object",
                 .path = "images/items/item_clue_waterfall_cave_2_machine_brass_object.jpg",
                 .x = 300, .y = 330,
                 .takenFlag = "itemClueWaterfallCave2MachineBrassObjectTaken",
                 .revealedBy = "villageHut2CabinetOpen",
                 .takeText = "takeBrassObject",
                 .itemType = "clue",
                 .below = "cabinetShut"},
                {.item = "clue_island_beach_3_hut_clock_metal_object",
                 .path = "images/items/item_clue_island_beach_3_hut_clock_metal_object.jpg",
                 .x = 830, .y = 560,
                 .takenFlag = "itemClueIslandBeach3HutClockMetalObjectTaken",
                 .takeText = "takeMetalCarving",
                 .itemType = "clue"},
            },
            .hotspots = {
                {.name = "cabinet", .area = {300, 330, 220, 240}, .offIf = "villageHut2CabinetOpen",
                 .onTap = [this] { openCabinet(); }},
                {.name = "stoneDoor", .area = {645, 390, 190, 190},
                 .move = zoomInto("scene_village_hut_2_wall_puzzle", {649, 392}, 4)},
                {.name = "back", .area = {512, 728, 1024, 80}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_village_courtyard", Footsteps::Ladder)},
            },
        };
    }

    void onCreate(const Params&) override {
        // The miniature lies between the grappling hook and the clock's card.
        double angle = settings.getNumber("villageHut2Wall");
        bool solved = steps.isSet("villageHut2WallPuzzleSolved");
        // Unsolved, the door's centre falls at 561 + 512 * 0.16 = 643 across and 326 + 384 * 0.16
        // = 387 down, inside the stoneDoor hotspot. Solved, the door is larger and stands aside,
        // at 655 + 512 * 0.19 = 752.
        auto mini = miniatureGroup(*newLayer(), solved ? 655 : 561, solved ? 315 : 326, solved ? 0.19 : 0.16,
                                   solved ? 0.19 : 0.16);
        mini->name = "doorMiniature";
        const std::string dir = "images/puzzles/village_hut_2_wall/";
        // Positions are the puzzle's own, around 512, 384, and the group scales them down. Later
        // pictures lie over earlier ones, so the arm is added first and the plates last.
        auto add = [&](const std::string& file, double x, bool visible, double rotation = 0) {
            auto img = engine::newImage(mini.get(), dir + file + ".png", x, 384);
            img->name = "mini:" + file;
            img->alpha = visible ? 1 : 0;
            img->rotation = rotation;
            return img;
        };
        bool left = steps.isSet("villageHut2WallPuzzlePlateLeftPlaced");
        bool right = steps.isSet("villageHut2WallPuzzlePlateRightPlaced");
        add("arm", solved ? 220 : 300, true);
        add("door_shadow", 512, solved);
        add("door", 512, true, angle);
        add("door_bevel", 512, true);
        // A single plate shows its own half; with both placed the halves give way to the full
        // plate, which carries the door's angle.
        add("plate_right", 512, right && !left);
        add("plate_left", 512, left && !right);
        add("plate_full", 512, left && right, angle);
    }

private:
    // The flag is saved before anything moves, so leaving during the fade still finds the cabinet
    // open next time. The card lies below the shut picture: it is revealed first and the 500 ms
    // fade uncovers it.
    void openCabinet() {
        steps.set("villageHut2CabinetOpen");
        saveSteps();
        setSpot("cabinet", false);
        core.playSoundFX("metalDoorOpen");
        revealItem("clue_waterfall_cave_2_machine_brass_object");
        hidePicture("cabinetShut", 500);
    }
};

WH_REGISTER_SCENE(SceneVillageHut2, "scene_village_hut_2");

}  // namespace wh
