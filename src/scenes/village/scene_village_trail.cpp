// The village trail between the courtyard and the waterfall: the stone head
// with a miniature of its three rings, which tips aside once the rings are
// solved and uncovers the second stone-wall disc, and the wall hook that the
// metal carving of hut 1 hangs on.
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

class SceneVillageTrail : public GameScene {
public:
    SceneVillageTrail() : GameScene("scene_village_trail") {}

    SceneDef define() override {
        // Taken while disc 1 is held (taken and not yet placed), it joins it.
        bool joins = steps.isSet("itemVillageHut2StoneWallDisc1Taken") && !steps.isSet("villageHut2WallPuzzlePlateLeftPlaced");
        return {
            .pictures = {
                {.name = "carving", .path = "images/objects/obj_village_trail_metal_object.jpg", .x = 670, .y = 255,
                 .shownIf = "villageTrailStoneWallClueObjectPlaced"},
            },
            .items = {{.item = "item_village_hut_2_stone_wall_disc_2",
                       .path = "images/items/item_village_hut_2_stone_wall_disc_2.jpg",
                       .x = 250, .y = 450,
                       .takenFlag = "itemVillageHut2StoneWallDisc2Taken",
                       .revealedBy = "villageTrailStoneHeadMoved",
                       .takeText = "takeMetalCarving",
                       .joinedIf = joins ? "itemVillageHut2StoneWallDisc1Taken" : "",
                       .otherHalf = "item_village_hut_2_stone_wall_disc_1",
                       .joinedItem = "item_village_hut_2_stone_wall_disc_both"}},
            .hotspots = {
                {.name = "rings", .area = {276, 401, 90, 90}, .offIf = "villageTrailStoneHeadPuzzleSolved",
                 .move = zoomInto("scene_village_trail_stone_head_puzzle", {276, 401}, 4)},
                {.name = "wallHook", .area = {670, 255, 140, 160},
                 .move = zoomInto("scene_village_trail_wall_clue", {670, 255}, 4)},
                {.name = "waterfall", .area = {974, 384, 100, 560},
                 .move = Move{.to = "scene_waterfall", .kind = MoveKind::SlideLeft}},
                {.name = "back", .area = {260, 718, 520, 100}, .edge = Edge::Bottom,
                 .move = fadeTo("scene_village_courtyard", Footsteps::Stone)},
            },
        };
    }

    void onCreate(const Params&) override {
        // The head stands in front of the disc; the rings' miniature lies
        // below both, just above the scene's picture.
        auto front = newLayer();
        head_ = engine::newImage(front.get(), "images/objects/obj_village_trail_head.png", kUpright.x, kUpright.y);
        head_->name = "stoneHead";
        head_->anchorX = 0.16;
        head_->anchorY = 0.8;
        auto angles = settings.getNumbers("villageTrailStoneHead", 3);
        auto mini = miniatureGroup(*newLayer("carving"), 207, 349, 0.135, 0.135);
        mini->name = "ringsMiniature";
        const std::string dir = "images/puzzles/village_trail_stone_head/";
        struct Ring { int n; double x, y; };
        for (Ring r : {Ring{3, 507, 384}, Ring{2, 507, 384}, Ring{1, 510, 383}}) {
            auto img = engine::newImage(mini.get(), dir + std::to_string(r.n) + ".png", r.x, r.y);
            img->name = "ring" + std::to_string(r.n);
            img->rotation = angles[r.n - 1];
        }
        if (steps.isSet("villageTrailStoneHeadMoved")) {
            head_->rotation = kTipped;
            head_->x = kDown.x;
            head_->y = kDown.y;
        }
    }

    void onShown(const Params&) override {
        if (!steps.isSet("villageTrailStoneHeadPuzzleSolved") || steps.isSet("villageTrailStoneHeadMoved")) return;
        steps.set("villageTrailStoneHeadMoved");
        saveSteps();
        // The tipping runs on if the player leaves; the next arrival shows it done.
        auto head = head_;
        afterEvenIfLeft(600, [this, head] {
            revealItem("item_village_hut_2_stone_wall_disc_2");
            core.playSoundFX("stoneSlide2", 0, 0.5);
            engine::scheduler().to(head, {.x = kDown.x, .rotation = kTipped}, {.time = 2000, .onComplete = [head] {
                core.playSoundFX("stoneBreakOpen");
                engine::scheduler().to(head, {.y = kDown.y, .rotation = kTipped + 3}, {.time = 100, .onComplete = [head] {
                    engine::scheduler().to(head, {.rotation = kTipped}, {.time = 100});
                }});
            }});
        });
    }

private:
    static constexpr Point kUpright{296, 317}, kDown{246, 327};
    static constexpr double kTipped = -60;
    std::shared_ptr<engine::Image> head_;
};

WH_REGISTER_SCENE(SceneVillageTrail, "scene_village_trail");

}  // namespace wh
