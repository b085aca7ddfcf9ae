// The upper cave, up the grappling rope from cave 3: the map lies on its
// floor, and finding it ends the game. The map's painting grows over a
// turning shine and a white glow, the banner says the map is found, the
// island soundtrack gives way to the ship's, and the closing letter follows.
// The map lies here on every visit, so the ending can be played again.
#include "config.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneWaterfallCave4 : public GameScene {
public:
    SceneWaterfallCave4() : GameScene("scene_waterfall_cave_4") {}

    SceneDef define() override {
        return {
            .ambience = {{.sound = "caveDripping", .factor = 0.2, .fromChannel = 9, .fadeOut = 400}},
            .pictures = {
                {.name = "map", .path = "images/objects/obj_waterfall_cave_4_map.jpg", .x = 512, .y = 600},
                {.name = "shine", .path = "images/objects/obj_swords_map_shine.png", .hidden = true, .scale = 0.05},
                {.name = "painting", .path = "images/objects/obj_swords_map.png", .hidden = true, .scale = 0.05},
            },
            .hotspots = {
                {.name = "map", .area = {512, 600, 240, 140}, .onTap = [this] { ending(); }},
                {.name = "down", .area = {150, 384, 300, 768},
                 .move = Move{.to = "scene_waterfall_cave_3", .kind = MoveKind::Fade, .sound = "ropeUp1"}},
            },
        };
    }

    void onCreate(const Params&) override {
        // The white glow over the whole canvas, beneath the shine.
        glow_ = engine::newRect(nullptr, centerX, centerY, 1024, 768);
        glow_->name = "glow";
        glow_->fill = {1, 1, 1, 1};
        glow_->alpha = 0;
        auto& v = view();
        for (size_t i = 0; i < v.numChildren(); ++i)
            if (v.children[i] == picture("shine")) {
                v.insertAt(i, glow_);
                break;
            }
    }

private:
    std::shared_ptr<engine::RectShape> glow_;

    // Timed from the tap. The overlay stays hidden and both spots dead from
    // the tap on, so the player sees the ending out; its steps are not tied
    // to the visit.
    void ending() {
        core.playSoundFX("takeItem", 0, 0.3);
        hidePicture("map");
        hud.hideUntouchable();  // not even while it fades
        setSpot("map", false);
        setSpot("down", false);
        auto shine = picture("shine"), painting = picture("painting");
        auto glow = glow_;
        using engine::scheduler;
        afterEvenIfLeft(500, [painting] {
            scheduler().to(painting, {.alpha = 1.0}, {.time = 100});
            scheduler().to(painting, {.xScale = 1.0, .yScale = 1.0}, {.time = 3000, .easing = engine::Easing::OutBack});
        });
        // Each later step is timed from the one before, so that it follows
        // the end of that step's changes.
        afterEvenIfLeft(600, [this, shine, glow] {
            core.playSoundFX("captainsRoomMapVictory");
            scheduler().to(shine, {.xScale = 1.5, .yScale = 1.5, .alpha = 0.5}, {.time = 2000});
            scheduler().to(glow, {.alpha = 0.2}, {.time = 2000});
            scheduler().to(shine, {.rotation = 180.0}, {.time = 5000});
            afterEvenIfLeft(2000, [this, shine, glow] {
                // The overlay is hidden: the banner shows without it.
                message.showWithoutOverlay(core.getLangText("foundMap"));
                scheduler().to(glow, {.alpha = 0.0}, {.time = 3000});
                scheduler().to(shine, {.xScale = 0.75, .yScale = 0.75, .alpha = 0.0}, {.time = 3000});
                afterEvenIfLeft(3000, [] {
                    core.fadeOutAudioIsland();
                    core.playAudioShipDelay();
                    core.fadeToScene("scene_story_exit", 400);
                });
            });
        });
    }
};

WH_REGISTER_SCENE(SceneWaterfallCave4, "scene_waterfall_cave_4");

}  // namespace wh
