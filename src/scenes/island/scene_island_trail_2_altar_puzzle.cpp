// The gold altar of the island's second trail, close by. Each of the six gold
// objects, laid anywhere within its circle, goes to its own place; with the
// sixth the altar flashes and the scene returns to the trail, where it rises.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/puzzle_scene.h"

namespace wh {

using engine::scheduler;

class SceneIslandTrail2AltarPuzzle : public PuzzleScene {
public:
    SceneIslandTrail2AltarPuzzle() : PuzzleScene("scene_island_trail_2_altar_puzzle") {}

    SceneDef define() override {
        SceneDef d{
            .pictures = {{.name = "glow", .path = "images/puzzles/island_trail_2_altar/glow.jpg", .hidden = true}},
            .hotspots = {{.name = "taCircle", .area = {512, 384, 0, 0}, .radius = 280, .onTap = [this] { lay(); }}},
        };
        for (int n = 1; n <= 6; ++n)
            d.pictures.push_back({.name = "object" + std::to_string(n),
                                  .path = "images/puzzles/island_trail_2_altar/" + std::to_string(n) + ".png",
                                  .shownIf = placedFlag(n)});
        return d;
    }

    PuzzleDef puzzle() override {
        return {.solvedFlag = "islandTrail2AltarPuzzleSolved", .solveSound = "unlock2", .pause = 0, .returnFade = 400};
    }

private:
    static std::string placedFlag(int n) { return "islandTrail2AltarObject" + std::to_string(n) + "Placed"; }

    void lay() {
        for (int n = 1; n <= 6; ++n) {
            if (currentSelectedItem != "island_trail_2_altar_gold_object_" + std::to_string(n)) continue;
            steps.set(placedFlag(n));
            saveSteps();
            inventory.removeItemFromInventory(currentSelectedItem);
            core.playSoundFX("placeObject3", 0, 0.5);
            showPicture("object" + std::to_string(n));
            for (int k = 1; k <= 6; ++k)
                if (!steps.isSet(placedFlag(k))) return;
            flashAndSolve();
            return;
        }
        if (!currentSelectedItem.empty()) message.wrongItem();
        else message.show(core.getLangText("somethingIsMissing"));
    }

    // The solve saves at once; the altar glows, and the return follows the
    // glow's fade, about 1500 ms later.
    void flashAndSolve() {
        steps.set("islandTrail2AltarPuzzleSolved");
        saveSteps();
        if (backButton) backButton->isVisible = false;
        hud.hideAndBlock();
        core.playSoundFX("unlock2");
        after(500, [this] {
            core.playSoundFX("flash1");
            auto glow = picture("glow");
            scheduler().to(glow, {.alpha = 1.0}, {.time = 500, .onComplete = [this, glow] {
                scheduler().to(glow, {.alpha = 0.0}, {.time = 500, .onComplete = [this] {
                    core.fadeOutAudioPuzzle();
                    core.playAudioForMusicTypeDelay("island");
                    core.fadeToScene("scene_island_trail_2");
                }});
            }});
        });
    }
};

WH_REGISTER_SCENE(SceneIslandTrail2AltarPuzzle, "scene_island_trail_2_altar_puzzle");

}  // namespace wh
