// Trail 7, a fast-travel hub: left to trail 8, back to the junction, and a
// boulder on the upper right that blocks the way to ship trail 1. The old
// bomb set at the boulder and lit with the flint blows it away.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

namespace wh {

class SceneTrail7 : public GameScene {
public:
    SceneTrail7() : GameScene("scene_trail_7") {}

    SceneDef define() override {
        return {
            .pictures = {
                {.name = "boulder", .path = "images/objects/obj_boulder.png", .x = 720, .y = 180,
                 .hiddenIf = "boulderPathCleared"},
                {.name = "bomb", .path = "images/objects/obj_boulder_bomb.png", .x = kBombX, .y = kBombY,
                 .shownIf = "boulderBombPlaced", .hiddenIf = "boulderPathCleared"},
            },
            .hotspots = {
                {.name = "pathLeft", .area = {190, 420, 380, 400}, .move = walk("scene_trail_8", {370, 380})},
                {.name = "pathBottom", .area = {512, 700, 600, 136}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_trail_5", Footsteps::Gravel)},
                // The way below the boulder; its upper part lies under the boulder's spot.
                {.name = "wayBelow", .area = {720, 270, 300, 480}, .onTap = [this] {
                     if (steps.isSet("boulderPathCleared")) move(wayOn());
                     else message.show(core.getLangText("boulderBlocksPath"));
                 }},
                {.name = "boulder", .area = {720, 170, 300, 240}, .onTap = [this] { boulder(); }},
            },
        };
    }

    void onCreate(const Params&) override {
        fuse_ = engine::newSprite(&view(), "images/animations/fuse_2.png", 38, 44, 16, 4400);
        fuse_->name = "fuse";
        fuse_->x = kBombX - 40;
        fuse_->y = kBombY - 20;
        fuse_->loop = false;
        fuse_->alpha = steps.isSet("boulderBombPlaced") && !steps.isSet("boulderPathCleared") ? 1 : 0;
        explosion_ = engine::newSprite(&view(), "images/animations/boulder_bomb_explosion.png", 500, 500, 16, 1500);
        explosion_->name = "explosion";
        explosion_->x = 700;
        explosion_->y = 200;
        explosion_->loop = false;
        explosion_->alpha = 0;
    }

private:
    static constexpr double kBombX = 640, kBombY = 290;
    static constexpr const char* kSpots[] = {"pathLeft", "pathBottom", "wayBelow", "boulder"};
    std::shared_ptr<engine::Sprite> fuse_, explosion_;

    static Move wayOn() {
        return Move{.to = "scene_ship_trail_1", .kind = MoveKind::Walk, .point = {700, 130}, .scale = 3,
                    .footsteps = Footsteps::Ladder, .footstepsFactor = 0.4};
    }

    // The first case that applies is taken. The open way comes first: once
    // the boulder is gone, a tap walks on whatever item is selected.
    void boulder() {
        if (steps.isSet("boulderPathCleared")) {
            move(wayOn());
            return;
        }
        const std::string& selected = currentSelectedItem;
        bool placed = steps.isSet("boulderBombPlaced");
        if (selected == "bomb") {
            message.show(core.getLangText("placeBomb"));
            core.playSoundFX("trail7BombPlace", 0, 2);
            showPicture("bomb");
            fuse_->alpha = 1;
            steps.set("boulderBombPlaced");
            saveSteps();
            inventory.removeItemFromInventory("bomb");
            return;
        }
        if (placed && selected == "flint") {
            blast();
            return;
        }
        if (!selected.empty()) {
            message.wrongItem();
            return;
        }
        message.show(core.getLangText(placed ? "bombNextToBoulder" : "boulderBlocksPath"));
        core.playSoundFX("stoneTouch");
    }

    // Saved at its start: a game quit during the blast finds the way open.
    // The scene takes no touch until the smoke clears.
    void blast() {
        GameScene::blast({.flag = "boulderPathCleared",
                          .charge = "bomb",
                          .obstacle = "boulder",
                          .fuse = fuse_,
                          .explosion = explosion_,
                          .fuseSound = "trail7BombFuse",
                          .bangSound = "trail7BombExplode",
                          .spots = {std::begin(kSpots), std::end(kSpots)}});
    }
};

WH_REGISTER_SCENE(SceneTrail7, "scene_trail_7");

}  // namespace wh
