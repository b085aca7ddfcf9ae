// The hold, the lowest place of the wreck, reached by the ladder under the
// lower crew deck's hatch. It stands under water until the pump handle is
// fitted to the bilge pump and worked; the drained floor shows a puzzle box
// whose lid carries the tile puzzle in miniature. Solved, the box opens on
// the crank tool.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_scene.h"
#include "library/scene_frame.h"

namespace wh {

namespace {

// Where the tile puzzle's start slots lay in older saves, and where they lie now.
constexpr Point kEarlierStarts[8][2] = {
    {{374, 174}, {330, 206}}, {{271, 307}, {266, 325}}, {{274, 471}, {268, 458}}, {{374, 605}, {337, 573}},
    {{670, 174}, {710, 205}}, {{769, 307}, {774, 325}}, {{768, 471}, {772, 458}}, {{669, 604}, {702, 573}},
};

}  // namespace

class SceneHold : public GameScene {
public:
    SceneHold() : GameScene("scene_hold") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "boxOpen", .path = "images/objects/obj_hold_puzzle_open.jpg", .x = 409, .y = 490,
                 .shownIf = "holdPuzzleOpen"},
                {.name = "water", .path = "images/objects/obj_hold_water.jpg", .x = 512, .y = 467, .hiddenIf = "holdWaterDrained"},
                // Turns about its pivot, a quarter of its width from its left end.
                {.name = "pumpHandle", .path = "images/objects/obj_hold_pump_handle.png", .x = 160, .y = 341,
                 .shownIf = "holdPumpHandlePlaced"},
                {.name = "pumpFront", .path = "images/objects/obj_hold_pump_front.png", .x = 156, .y = 362},
            },
            .items = {
                {.item = "crank", .path = "images/items/item_crank.jpg", .x = 409, .y = 497, .takenFlag = "itemCrankTaken",
                 .revealedBy = "holdPuzzleOpen", .takeText = "takeCrankTool"},
            },
            .hotspots = {
                {.name = "ladder", .area = {645, 230, 120, 460}, .move = ladderUp("scene_crew_deck_2", 0.4)},
                {.name = "pump", .area = {135, 380, 120, 140}, .offIf = "holdPumpHandlePlaced",
                 .use = ItemUse{.expects = "pump_handle",
                                .sound = "trail10PuzzleNotch",
                                .factor = 0.3,
                                .afterUse = [this] { fitHandle(); },
                                .describe = "partBilgePump"}},
                {.name = "water",
                 .offIf = "holdWaterDrained",
                 .describe = "waterSeeped",
                 .polygon = {{230, 350}, {530, 350}, {530, 500}, {830, 500}, {830, 650}, {230, 650}}},
                {.name = "box", .area = {408, 490, 150, 120}, .onlyIf = "holdWaterDrained", .offIf = "holdPuzzleOpen",
                 .move = zoomInto("scene_hold_puzzle", {409, 490})},
            },
            .rewards = {
                // Back from the solved tile puzzle: the box opens once.
                {.cause = "holdPuzzleCompleted", .effect = "holdPuzzleOpen", .delay = 600, .animate = [this] {
                     core.playSoundFX("chestOpen", 0, 0.5);
                     showPicture("boxOpen", 800);
                     after(400, [this] { revealItem("crank", 400); });
                 }},
            },
        };
    }

    void onCreate(const Params&) override {
        rewriteEarlierStarts();
        auto handle = picture("pumpHandle");
        handle->anchorX = 0.25;
        handle->rotation = kRest;
        listTouchTarget(handle);
        handle->addTouchListener([this](const engine::TouchEvent& e) {
            if (!e.began() || !shown()) return false;
            workPump();
            return true;
        });
        // The tile puzzle's saved layout in miniature on the box lid.
        auto lid = newLayer("boxOpen");
        lid->name = "miniature";
        for (const Point& p : settings.getPoints("holdPuzzle", 8))
            engine::newImage(lid.get(), "images/objects/obj_hold_puzzle_tile.png", 305 + 0.2 * p.x, 438 + 0.13 * p.y);
    }

    void onShown(const Params&) override {
        if (steps.isSet("holdPuzzleOpen")) setSpot("box", false);
    }

private:
    static constexpr double kRest = 345;

    // The pump handle: saved before it leaves the satchel.
    void fitHandle() {
        steps.set("holdPumpHandlePlaced");
        saveSteps();
        showPicture("pumpHandle");
        setSpot("pump", false);
    }

    void workPump() {
        auto handle = picture("pumpHandle");
        auto water = picture("water");
        if (handle->rotation == kRest && water->alpha > 0) {
            core.playSoundFX("holdPumpHandle", 0, 0.5);
            engine::scheduler().to(handle, {.rotation = kRest + 30}, {.time = 700, .onComplete = [handle] {
                engine::scheduler().to(handle, {.rotation = kRest}, {.time = 700});
            }});
        }
        if (!steps.isSet("holdWaterDrained")) {
            steps.set("holdWaterDrained");
            saveSteps();
            setSpot("box", true);
            setSpot("water", false);
            after(2000, [this] {
                core.playSoundFX("holdWaterDrain", 0, 0.8);
                hidePicture("water", 2000);
            });
        }
    }

    // Once: layouts saved while the start slots lay elsewhere move onto the
    // current ones. A layout of another shape is left as it is.
    void rewriteEarlierStarts() {
        if (steps.isSet("hasUpdatedHoldPuzzleNumbers")) return;
        const json* saved = settings.raw("holdPuzzle");
        if (saved && isPointList(*saved, 8)) {
            json layout = *saved;
            for (auto& entry : layout) {
                Point p{entry[0].get<double>(), entry[1].get<double>()};
                for (auto& [earlier, current] : kEarlierStarts)
                    if (p == earlier) entry = json::array({current.x, current.y});
            }
            settings.set("holdPuzzle", layout);
        }
        saveSettings();
        steps.set("hasUpdatedHoldPuzzleNumbers");
        saveSteps();
    }
};

WH_REGISTER_SCENE(SceneHold, "scene_hold");

}  // namespace wh
