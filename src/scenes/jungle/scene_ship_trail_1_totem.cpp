// The totem of ship trail 1: a panel of 5x5 glyph stones, each pressed in or
// let out by a tap. The four stones of the stone glyph carving make the panel
// shake and slide up into the totem, uncovering the gold key. It opens in
// place: the player takes the key and leaves by the back button.
#include "config.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/puzzle_mechanics.h"

namespace wh {

class SceneShipTrail1Totem : public PuzzleScene {
public:
    SceneShipTrail1Totem() : PuzzleScene("scene_ship_trail_1_totem") {}

    SceneDef define() override {
        return {
            .backdrop = kBottom,
            // Lies behind the panel until it slides away.
            .items = {{.item = "gold_key", .path = "images/items/item_gold_key.jpg", .x = 512, .y = 400,
                       .takenFlag = "itemGoldKeytaken", .revealedBy = "shipTrail1PuzzleCompleted", .takeText = "takeGoldKey"}},
            .backClick = false,
        };
    }

    PuzzleDef puzzle() override {
        return {.layoutKey = "shipTrailTotemPuzzle",
                .solvedFlag = "shipTrail1PuzzleCompleted",
                .returning = false,
                .cardUsed = "clue_stone_glyphs"};
    }

    void onCreate(const Params&) override {
        // The totem's lower part stands lower than the canvas centre.
        for (auto& child : view().children)
            if (child->name == "backdrop") child->y = 449;

        panel_ = engine::newGroup(&view());
        panel_->name = "panel";
        engine::newImage(panel_.get(), "images/puzzles/ship_trail_1_totem/carvings.jpg", centerX, 384);
        std::vector<Point> cells;
        for (int i = 0; i < 25; ++i) cells.push_back({313.0 + 100 * (i % 5), 184.0 + 100 * (i / 5)});
        // Stones 7, 12, 20 and 23 in, the other 21 out.
        std::vector<bool> pattern(25, false);
        for (int stone : {7, 12, 20, 23}) pattern[stone - 1] = true;
        grid_.build(*this, *panel_, {.layoutKey = "shipTrailTotemPuzzle",
                                     .cells = cells,
                                     .picture = [](int) { return std::string("images/puzzles/ship_trail_1_totem/tile_shadow.png"); },
                                     .pattern = pattern,
                                     .onSolved = [this] { solve(); }});
        panel_->isVisible = !solved();

        // The upper part covers the panel as it slides up beneath it.
        engine::newImage(&view(), "images/scenes/scene_ship_trail_1_totem_top.jpg", centerX, 65);
        if (backButton) backButton->toFront();
    }

    void openInPlace() override {
        core.shakeScreen(*panel_, 10, 2);  // the panel alone; it comes to rest in its place
        core.playSoundFX("rumble", 0, 0.5);
        core.playSoundFX("rumble2", 0, 2);
        revealItem("gold_key");
        after(500, [this] {
            core.playSoundFX("trail4TotemSlideUp", 0, 0.7);
            engine::scheduler().to(panel_, {.y = -500.0}, {.time = 1500});
        });
    }

private:
    static constexpr const char* kBottom = "images/scenes/scene_ship_trail_1_totem_bottom.jpg";
    std::shared_ptr<engine::Group> panel_;
    ToggleGrid grid_;
};

WH_REGISTER_SCENE(SceneShipTrail1Totem, "scene_ship_trail_1_totem");
WH_LAYOUT_CHECK("shipTrailTotemPuzzle", [](const json& v) { return isBoolList(v, 25); });

}  // namespace wh
