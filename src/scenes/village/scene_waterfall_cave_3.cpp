// The deep cave beyond the first: the large glass lens lies here, and the
// grappling rope thrown up at the post or the platform leads on to cave 4.
#include "library/scene_frame.h"

namespace wh {

// Declares the deep cave entirely in define(), with no state of its own. One flag,
// waterfallCave3GrapplingPlaced, links the rope picture with the two spots where the grappling is
// used, post and platform. Both spots get their behaviour from the same local helper and lead up
// to cave 4, while the top and left edges share one walk back to the first cave.
class SceneWaterfallCave3 : public GameScene {
public:
    SceneWaterfallCave3() : GameScene("scene_waterfall_cave_3") {}

    SceneDef define() override {
        // Up the rope from where it was tapped.
        auto rope = [this](const char* text, engine::Vec2 point) {
            // Post and platform name the same flag, so a rope placed from either one counts for
            // both; only the describing text and the zoom point differ.
            return ItemUse{.flag = "waterfallCave3GrapplingPlaced",
                           .whenDone = [this, point] {
                               // The point is captured by value because this callback runs long
                               // after define() has returned. Tapping the post zooms threefold
                               // into (600, 300), the platform into (760, 300).
                               move(Move{.to = "scene_waterfall_cave_4", .kind = MoveKind::Zoom, .point = point,
                                         .scale = 3, .sound = "ropeUp1"});
                           },
                           .expects = "grappling",
                           .sound = "grapplingThrow",
                           .showPictures = {"rope"},
                           .fadeTime = 300,
                           .describe = text};
        };
        return {
            .ambience = {{.sound = "caveDripping", .factor = 0.2, .fromChannel = 9, .fadeOut = 400}},
            .water = {{.prefix = "images/objects/obj_waterfall_cave_3_water_", .x = 150, .y = 120, .step = 225}},
            .pictures = {
                {.name = "rope", .path = "images/objects/obj_waterfall_cave_3_grappling.jpg", .x = 760, .y = 330,
                 .shownIf = "waterfallCave3GrapplingPlaced"},
                {.name = "map", .path = "images/objects/obj_waterfall_cave_3_map.jpg", .x = 820, .y = 180},
            },
            .items = {{.item = "large_glass_lens", .path = "images/items/item_large_glass_lens.jpg", .x = 330, .y = 600,
                       .takenFlag = "itemLargeGlassLensTaken", .takeText = "takeLargeGlassLens"}},
            .hotspots = {
                {.name = "topLeft", .area = {256, 55, 512, 110}, .edge = Edge::Top,
                 .move = walk("scene_waterfall_cave_1", {120, 100}, Footsteps::Stone, 3)},
                {.name = "left", .area = {80, 340, 160, 490},
                 .move = walk("scene_waterfall_cave_1", {120, 100}, Footsteps::Stone, 3)},
                {.name = "post", .area = {600, 420, 80, 300}, .use = rope("postSecure", {600, 300})},
                {.name = "platform", .area = {840, 330, 300, 500}, .use = rope("platformTooFar", {760, 300})},
            },
        };
    }
};

WH_REGISTER_SCENE(SceneWaterfallCave3, "scene_waterfall_cave_3");

}  // namespace wh
