#include "tables/table_picture_sizes.h"

#include <string_view>
#include <unordered_map>

namespace wh {

namespace {

struct Size {
    double w, h;
};

// Pictures whose size the game's layout relies on.
const std::unordered_map<std::string_view, Size>& exactSizes() {
    static const std::unordered_map<std::string_view, Size> sizes = {
        // The overlay.
        {"images/hud/hud_items_holder.png", {1024, 110}},
        {"images/hud/hud_btn_left.png", {44, 64}},
        {"images/hud/hud_btn_right.png", {44, 64}},
        {"images/hud/hud_item_border.png", {92, 92}},
        {"images/hud/hud_item_added_flash.png", {120, 120}},
        {"images/hud/hud_btn_camera.png", {80, 70}},
        {"images/hud/hud_camera_count_bubble.png", {34, 34}},
        {"images/hud/hud_btn_hints.png", {80, 70}},
        {"images/hud/hud_bg_shadow_right.png", {110, 110}},
        {"images/hud/hud_map.png", {80, 80}},
        {"images/hud/hud_bg_shadow_left.png", {120, 120}},
        {"images/hud/hud_satchel_closed.png", {110, 110}},
        {"images/hud/hud_satchel_open.png", {110, 110}},
        {"images/hud/hud_btn_settings.png", {80, 80}},
        {"images/hud/hud_btn_close.png", {70, 70}},
        {"images/hud/hud_btn_back.png", {110, 110}},
        {"images/hud/hud_btn_reset.png", {90, 90}},
        {"images/hud/hud_back_message.png", {600, 70}},
        // The camera.
        {"images/camera/obj_camera.png", {260, 180}},
        // Tips.
        {"images/objects_core/obj_tooltip_map_button.png", {680, 250}},
        {"images/objects/obj_tooltip_left.png", {300, 80}},
        {"images/buttons/btn_okay.png", {200, 70}},
        // Sky.
        {"images/objects_core/obj_clouds_blue_bg.jpg", {1024, 350}},
        {"images/objects_core/obj_clouds_blue.jpg", {2048, 350}},
        {"images/objects_core/obj_bird_1.png", {60, 50}},
        {"images/objects_core/obj_bird_2.png", {60, 50}},
        {"images/objects_core/obj_bird_3.png", {60, 50}},
        {"images/animations/bird_flying_right.png", {138, 102}},
        {"images/animations/bird_flying_left.png", {138, 102}},
        // Items.
        {"images/items/item_hatchet.png", {220, 160}},
        {"images/items/item_flint.png", {120, 100}},
        {"images/items/item_clue_chest_tablet.png", {170, 130}},
        // Jungle: the fork and trail 2.
        {"images/objects/obj_vines.png", {280, 300}},
        {"images/objects/obj_trail_1_bucket_empty.jpg", {24, 28}},
        {"images/objects/obj_trail_1_bucket_water.jpg", {24, 28}},
        {"images/objects/obj_trail_1_stone_puzzle_open.jpg", {40, 40}},
        {"images/objects/obj_trail_2_chest_1_closed.jpg", {250, 190}},
        {"images/objects/obj_trail_2_chest_2_closed.jpg", {210, 170}},
        {"images/objects/obj_trail_2_chest_1_puzzle_completed.jpg", {150, 60}},
        {"images/objects/obj_trail_2_lock_moved.jpg", {50, 60}},
        {"images/puzzles/chest_1/tile_glow.png", {110, 110}},
        // Jungle: the well and trail 4.
        // Jungle: the mountain door, the caves, the junction and ship trail 1.
        // Jungle: the mill and the treehouse.
        // Jungle: the stream, the stone head, the trap door and the hole.
        // Front-end screens.
    };
    return sizes;
}

struct FolderRule {
    std::string_view prefix;
    Size size;
};

// Whole folders whose pictures share one size.
constexpr FolderRule kFolderRules[] = {
    {"images/scenes/", {1024, 768}},
    {"images/camera/viewfinder/", {1024, 768}},
    {"images/camera/slideshow/", {800, 600}},
    {"images/item_thumbs/", {90, 90}},
    {"images/clues/", {800, 600}},
};

}  // namespace

bool intendedPictureSize(const std::string& path, double& w, double& h) {
    if (auto it = exactSizes().find(path); it != exactSizes().end()) {
        w = it->second.w;
        h = it->second.h;
        return true;
    }
    for (const FolderRule& rule : kFolderRules) {
        if (std::string_view(path).substr(0, rule.prefix.size()) == rule.prefix) {
            w = rule.size.w;
            h = rule.size.h;
            return true;
        }
    }
    return false;
}

}  // namespace wh
