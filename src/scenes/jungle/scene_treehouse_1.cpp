// The treehouse, up the ladder from trail 5: the crowbar on the floor, a
// glass jar with a hole above a panel of pipes, and a small door in the trunk
// locked by a picture puzzle. Water poured into the jar unlocks the pipe
// panel; once the pipes are joined the water runs down to the mill of
// trail 6. Both puzzles are drawn small on the wall from their saved layouts.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_mechanics.h"

#include <algorithm>

namespace wh {

class SceneTreehouse1 : public GameScene {
public:
    SceneTreehouse1() : GameScene("scene_treehouse_1") {}

    SceneDef define() override {
        return {
            .ambience = {{.sound = "ambienceWindBlowing", .factor = 0.8, .fadeOut = 400}},
            .pictures = {
                {.name = "pipesSolved", .path = "images/objects/obj_treehouse_puzzle_completed.jpg", .x = 392, .y = 364,
                 .shownIf = "treehousePuzzleCompleted"},
                // The half level only shows while the jar fills or drains.
                {.name = "jarHalf", .path = "images/objects/obj_treehouse_jar_water_1.jpg", .x = 385, .y = 235,
                 .hidden = true},
                {.name = "jarFull", .path = "images/objects/obj_treehouse_jar_water_2.jpg", .x = 385, .y = 235,
                 .shownIf = "treehouseJarFilled", .hiddenIf = "treehouseWaterDrained"},
                {.name = "gemstone", .path = "images/objects/obj_treehouse_gemstone.jpg", .x = 698, .y = 282,
                 .hiddenIf = "itemBlueGemstoneTaken"},
                {.name = "key", .path = "images/objects/obj_treehouse_key.jpg", .x = 724, .y = 296,
                 .hiddenIf = "itemBrassShapedKeyTaken"},
                {.name = "treeDoor", .path = "images/objects/obj_treehouse_tree_puzzle_door.jpg", .x = 710, .y = 288,
                 .hiddenIf = "treehouseTreePuzzleSolved"},
                {.name = "treeShadow", .path = "images/objects/obj_treehouse_tree_puzzle_shadow.png", .x = 710, .y = 288,
                 .hiddenIf = "treehouseTreePuzzleSolved"},
            },
            .items = {{.item = "crowbar", .path = "images/items/item_crowbar.png", .x = 520, .y = 640,
                       .takenFlag = "itemCrowbarTaken", .takeText = "takeCrowbar"}},
            .hotspots = {
                {.name = "ladder", .area = {870, 660, 220, 200}, .move = ladderDown("scene_trail_5", 0.6)},
                {.name = "jar", .area = {385, 225, 130, 150},
                 .use = ItemUse{.expects = "bucket_water",
                                .sound = "treehouseWaterIntoJar",
                                .factor = 0.3,
                                .text = "glassJarFills",
                                .afterUse = [this] { fillJar(); },
                                .ownBranch = [this] { return describeJar(); }}},
                {.name = "pipePanel", .area = {392, 365, 120, 110}, .onTap = [this] { pipePanel(); }},
                {.name = "treeDoor", .area = {712, 289, 110, 110},
                 .move = zoomInto("scene_treehouse_tree_puzzle", {712, 289})},
            },
            // The water that stood in the jar runs down to the mill, once.
            .rewards = {{.cause = "treehousePuzzleCompleted", .effect = "treehouseWaterDrained", .delay = 0,
                         .animate = [this] { drainJar(); }}},
        };
    }

    void onCreate(const Params&) override {
        auto fall = engine::newSprite(&view(), "images/animations/treehouse_waterfall.jpg", 200, 68, 6, 1800);
        fall->name = "waterfall";
        fall->x = 130;
        fall->y = 600;
        fall->alpha = 0.8;
        view().insertAt(1, fall);  // just above the backdrop
        fall->play();
        buildMiniatures();
    }

private:
    void buildMiniatures() {
        // The pipe panel, with each tile at its saved turn, over the solved-panel picture.
        auto pipes = miniatureGroup(view(), 256, 270, 0.267, 0.25);
        placeAbove(pipes, "jarFull");
        for (auto& t : settings.layout("puzzleTreehouseTiles")) {
            auto img = engine::newImage(pipes.get(), "images/puzzles/treehouse/tile_" + t["tile"].get<std::string>() + ".png",
                                        t["x"].get<double>(), t["y"].get<double>());
            img->rotation = t["rotation"].get<double>();
        }
        // The tree door's tiles, over the door; hidden once the door is open.
        auto door = miniatureGroup(view(), 614, 216, 0.187, 0.187);
        door->name = "groupTreePuzzle";
        placeAbove(door, "treeDoor");
        auto positions = settings.getPoints("treehouseTree", 9);
        for (size_t i = 0; i < positions.size(); ++i)
            engine::newImage(door.get(), "images/puzzles/treehouse_tree/" + std::to_string(i + 1) + ".jpg",
                             positions[i].x, positions[i].y);
        door->isVisible = !steps.isSet("treehouseTreePuzzleSolved");
    }

    void placeAbove(const std::shared_ptr<engine::DisplayObject>& obj, const std::string& pictureName) {
        auto& list = view().children;
        auto p = picture(pictureName);
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == p.get(); });
        view().insertAt(static_cast<size_t>(it - list.begin()) + 1, obj);
    }

    // After the bucket of water is poured in: the jar fills in two steps.
    void fillJar() {
        steps.set("treehouseJarFilled");
        saveSteps();
        auto full = picture("jarFull");
        engine::scheduler().to(picture("jarHalf"), {.alpha = 1.0}, {.time = 800, .onComplete = [full] {
            engine::scheduler().to(full, {.alpha = 1.0}, {.time = 800});
        }});
    }

    // The jar with nothing selected (another item gets the wrong-item text).
    bool describeJar() {
        if (!currentSelectedItem.empty()) return false;
        if (steps.isSet("treehousePuzzleCompleted")) {
            message.show(core.getLangText("waterRunsDown"));
        } else if (steps.isSet("treehouseJarFilled")) {
            message.show(core.getLangText("glassJarFull"));
            core.playSoundFX("placeObject12", 0, 1);
        } else {
            message.show(core.getLangText("glassJarEmptyHasHole"), 6000);
            core.playSoundFX("placeObject12", 0, 1);
        }
        return true;
    }

    void pipePanel() {
        if (!currentSelectedItem.empty()) {
            message.wrongItem();
        } else if (steps.isSet("treehousePuzzleCompleted")) {
            message.show(core.getLangText("waterHasRunDown"));
        } else if (steps.isSet("treehouseJarFilled")) {
            move(zoomInto("scene_treehouse_puzzle", {385, 370}));
        } else {
            message.show(core.getLangText("panelLocked"));
            core.playSoundFX("chest1PuzzlePieceSelect", 0, 1.5);
        }
    }

    void drainJar() {
        message.show(core.getLangText("waterRunsDown"));
        auto half = picture("jarHalf");
        half->alpha = 1;
        engine::scheduler().to(picture("jarFull"), {.alpha = 0.0}, {.time = 800, .onComplete = [half] {
            engine::scheduler().to(half, {.alpha = 0.0}, {.time = 800});
        }});
    }
};

WH_REGISTER_SCENE(SceneTreehouse1, "scene_treehouse_1");

}  // namespace wh
