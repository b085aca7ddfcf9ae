/*
 * Tells what width and height a picture is meant to have from its path alone, without opening the
 * file. A request first looks for the full path in a hash table; if it is not there, a short list
 * of folder prefixes is tried, each standing for one size shared by the folder. The first hit ends
 * the search, so an entry in the table overrides its folder. A path known to neither gets no size.
 * Both tables are constant, so the calls need no set-up and the same path gives the same answer
 * each time.
 */
#include "tables/table_picture_sizes.h"

#include <string_view>
#include <unordered_map>

namespace wh {

namespace {

// The tables fill this by position, width first. Swapping the two fields would still compile but
// turn the sizes round: {1024, 110} would become 110 wide and 1024 high. It has to stay a plain
// struct that can be built at compile time, because the constexpr folder rules contain it.
struct Size {
    // Doubles, like the out parameters of intendedPictureSize(), so a size is handed over without
    // conversion. The values in both tables are whole numbers.
    double w, h;
};

// Pictures whose size the game's layout relies on.
const std::unordered_map<std::string_view, Size>& exactSizes() {
    // Built on the first call and kept for the rest of the run. The keys are views, which own no
    // characters; that works because they point to string literals, which live as long as the
    // program. A key made from a temporary std::string would dangle. List a path once only: the
    // map keeps a single entry for a key, so a second line with another size would not give a
    // dependable result. The key is the whole path with its extension, so a picture that changes
    // from .jpg to .png needs its line changed too.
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
        {"images/objects/obj_trail_3_well_rope_down.jpg", {40, 220}},
        {"images/objects/obj_trail_3_well_handle_moving_1.jpg", {130, 120}},
        {"images/objects/obj_trail_3_well_handle_moving_2.jpg", {130, 120}},
        {"images/objects/obj_trail_3_well_handle_moving_3.jpg", {130, 120}},
        {"images/objects/obj_trail_3_well_handle_moving_4.jpg", {130, 120}},
        {"images/objects/obj_trail_3_well_bucket_empty.jpg", {90, 100}},
        {"images/items/item_bucket_water.jpg", {90, 100}},
        {"images/objects/obj_trail_3_puzzle_open.jpg", {170, 190}},
        {"images/items/item_brass_key.jpg", {100, 60}},
        {"images/puzzles/trail_3/gear.png", {80, 80}},
        {"images/puzzles/trail_3/coin.png", {80, 80}},
        {"images/objects/obj_mountain_door_open.png", {170, 270}},
        {"images/objects/obj_mountain_door_flash.png", {260, 360}},
        {"images/objects/obj_trail_4_totem_door_closed.jpg", {44, 70}},
        {"images/objects/obj_trail_4_totem_puzzle_open.jpg", {44, 70}},
        {"images/objects/obj_trail_4_dial.jpg", {26, 26}},
        {"images/objects/obj_trail_4_totem_door_open.jpg", {22, 70}},
        {"images/objects/obj_trail_4_totem_face_added.jpg", {50, 40}},
        {"images/objects/obj_trail_4_totem_totem_puzzle_open.jpg", {200, 240}},
        {"images/objects/obj_trail_4_totem_dial.jpg", {110, 110}},
        {"images/objects/obj_trail_4_totem_totem_face_added.jpg", {170, 120}},
        {"images/objects/obj_trail_4_totem_totem_door.png", {200, 240}},
        {"images/puzzles/trail_4_totem/tile_1.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_2.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_3.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_4.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_5.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_6.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_7.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_8.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_9.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_10.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_11.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_12.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_13.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_14.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_15.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_16.jpg", {100, 100}},
        {"images/puzzles/trail_4_totem/tile_glow.png", {110, 110}},
        {"images/items/item_brass_dial.jpg", {220, 220}},
        // Jungle: the mountain door, the caves, the junction and ship trail 1.
        {"images/puzzles/mountain_door/tile_shadow.png", {100, 100}},
        {"images/puzzles/mountain_door/obj_runes_glow.png", {420, 420}},
        {"images/puzzles/mountain_door/obj_amulet.png", {130, 130}},
        {"images/items/item_clue_stone_tablet.jpg", {150, 190}},
        {"images/items/item_barrel.jpg", {160, 200}},
        {"images/items/item_cave_1_bomb.jpg", {90, 80}},
        {"images/objects/obj_cave_1_shadow.jpg", {1024, 768}},
        {"images/objects/obj_cave_1_logs.png", {180, 70}},
        {"images/objects/obj_boulder.png", {300, 260}},
        {"images/objects/obj_boulder_bomb.png", {80, 70}},
        {"images/objects/obj_ship_trail_1_totem_puzzle_solved.jpg", {70, 250}},
        {"images/objects/obj_ship_trail_1_water_1.jpg", {520, 200}},
        {"images/objects/obj_ship_trail_1_water_2.jpg", {520, 200}},
        {"images/objects/obj_ship_trail_1_water_3.jpg", {520, 200}},
        {"images/objects/obj_ship_trail_1_water_4.jpg", {520, 200}},
        {"images/scenes/scene_ship_trail_1_totem_bottom.jpg", {1024, 638}},
        {"images/scenes/scene_ship_trail_1_totem_top.jpg", {1024, 130}},
        {"images/puzzles/ship_trail_1_totem/carvings.jpg", {520, 520}},
        {"images/puzzles/ship_trail_1_totem/tile_shadow.png", {100, 100}},
        {"images/items/item_gold_key.jpg", {140, 90}},
        // Jungle: the mill and the treehouse.
        {"images/objects/obj_mill_trough_water.jpg", {300, 60}},
        {"images/objects/obj_mill_splash_water_1.jpg", {180, 90}},
        {"images/objects/obj_mill_splash_water_2.jpg", {180, 90}},
        {"images/objects/obj_mill_wheel.png", {320, 320}},
        {"images/objects/obj_mill_front.png", {360, 420}},
        {"images/objects/obj_mill_pulley_belt.png", {60, 260}},
        {"images/objects/obj_mill_pulley_top.png", {70, 70}},
        {"images/objects/obj_mill_pulley_bottom.png", {100, 100}},
        {"images/objects/obj_trail_6_brass_plate.jpg", {60, 40}},
        {"images/objects/obj_mill_door.png", {110, 130}},
        {"images/objects/obj_mill_handle.png", {160, 50}},
        {"images/objects/obj_mill_water_1.png", {70, 90}},
        {"images/objects/obj_mill_water_2.png", {70, 90}},
        {"images/items/item_brass_plate.jpg", {300, 200}},
        {"images/animations/treehouse_waterfall.jpg", {1200, 68}},
        {"images/objects/obj_treehouse_puzzle_completed.jpg", {110, 104}},
        {"images/items/item_crowbar.png", {260, 60}},
        {"images/objects/obj_treehouse_jar_water_1.jpg", {70, 90}},
        {"images/objects/obj_treehouse_jar_water_2.jpg", {70, 90}},
        {"images/objects/obj_treehouse_gemstone.jpg", {22, 22}},
        {"images/objects/obj_treehouse_key.jpg", {18, 26}},
        {"images/objects/obj_treehouse_tree_puzzle_door.jpg", {80, 80}},
        {"images/objects/obj_treehouse_tree_puzzle_shadow.png", {96, 96}},
        {"images/puzzles/treehouse/tile_elbow.png", {80, 80}},
        {"images/puzzles/treehouse/tile_coupling.png", {80, 80}},
        {"images/puzzles/treehouse/tile_3way.png", {80, 80}},
        {"images/items/item_blue_gemstone.jpg", {120, 100}},
        {"images/items/item_brass_shaped_key.jpg", {140, 120}},
        {"images/puzzles/treehouse_tree/door.jpg", {420, 420}},
        {"images/puzzles/treehouse_tree/1.jpg", {130, 130}},
        {"images/puzzles/treehouse_tree/2.jpg", {130, 130}},
        {"images/puzzles/treehouse_tree/3.jpg", {130, 130}},
        {"images/puzzles/treehouse_tree/4.jpg", {130, 130}},
        {"images/puzzles/treehouse_tree/5.jpg", {130, 130}},
        {"images/puzzles/treehouse_tree/6.jpg", {130, 130}},
        {"images/puzzles/treehouse_tree/7.jpg", {130, 130}},
        {"images/puzzles/treehouse_tree/8.jpg", {130, 130}},
        {"images/puzzles/treehouse_tree/9.jpg", {130, 130}},
        {"images/puzzles/treehouse_tree/tile_glow.png", {140, 140}},
        {"images/puzzles/treehouse_tree/front.png", {560, 560}},
        // Jungle: the stream, the stone head, the trap door and the hole.
        {"images/objects/obj_trail_8_water_1.jpg", {420, 150}},
        {"images/objects/obj_trail_8_water_2.jpg", {420, 150}},
        {"images/objects/obj_trail_8_water_3.jpg", {420, 150}},
        {"images/objects/obj_trail_8_water_4.jpg", {420, 150}},
        {"images/objects/obj_trail_8_stone.png", {150, 160}},
        {"images/objects/obj_trail_8_stone_mask.png", {220, 300}},
        {"images/items/item_trail_8_ring.png", {90, 90}},
        {"images/puzzles/trail_8/disc.png", {200, 200}},
        {"images/objects/obj_trail_9_medallion_placed.jpg", {60, 60}},
        {"images/objects/obj_trail_9_stone_mouth_open.jpg", {170, 110}},
        {"images/items/item_log.jpg", {150, 80}},
        {"images/items/item_pewter_key.jpg", {180, 90}},
        {"images/items/item_ruby.jpg", {110, 100}},
        {"images/puzzles/trail_9/medallion.png", {420, 420}},
        {"images/puzzles/trail_9/medallion_down.png", {420, 420}},
        {"images/objects/obj_trail_10_handle.png", {14, 30}},
        {"images/objects/obj_trap_door_closed.png", {300, 160}},
        {"images/objects/obj_tooltip_down.png", {300, 110}},
        {"images/puzzles/trap_floor/obj_handle.png", {90, 120}},
        {"images/objects/obj_hole_chest_closed.jpg", {230, 180}},
        {"images/objects/obj_hole_crate_closed.jpg", {270, 250}},
        {"images/objects/obj_hole_crate_moved.jpg", {270, 250}},
        {"images/objects/obj_hole_chest_lock_key.png", {220, 80}},
        {"images/items/item_amulet.jpg", {200, 200}},
        {"images/items/item_paddle.jpg", {380, 120}},
        {"images/items/item_fort_tower_cabinet_2_object_1.jpg", {150, 150}},
        // Front-end screens: main menu.
        {"images/scenes/scene_main_menu.png", {1024, 768}},
        {"images/scenes/scene_launch.png", {1024, 768}},
        {"images/objects/obj_main_menu_surf_1.jpg", {1024, 240}},
        {"images/objects/obj_main_menu_surf_2.jpg", {1024, 240}},
        {"images/objects/obj_main_menu_title.png", {760, 300}},
        {"images/buttons/btn_menu_start.png", {300, 80}},
        {"images/buttons/btn_menu_continue.png", {300, 80}},
        {"images/buttons/btn_menu_settings.png", {300, 80}},
        {"images/buttons/btn_menu_how_to_play.png", {300, 80}},
        {"images/buttons/btn_banner_exit_game.png", {200, 76}},
        {"images/buttons/btn_banner_exit_game_no_text.png", {200, 76}},
        {"images/buttons/btn_banner_other_games.png", {302, 196}},
        {"images/buttons/btn_banner_other_games_click.png", {302, 196}},
        {"images/buttons/btn_banner_other_games_no_text.png", {302, 196}},
        {"images/buttons/btn_facebook.png", {120, 120}},
        {"images/buttons/btn_twitter.png", {120, 120}},
        {"images/buttons/btn_instagram.png", {120, 120}},
        {"images/buttons/btn_google_plus.png", {120, 120}},
        {"images/buttons/btn_youtube.png", {120, 120}},
        {"images/buttons/btn_minimize.png", {76, 76}},
        {"images/buttons/btn_maximize.png", {76, 76}},
        // Front-end screens: settings.
        {"images/scenes_core/scene_settings.jpg", {1024, 768}},
        {"images/buttons/slider_slot.png", {480, 40}},
        {"images/buttons/btn_slider_music.png", {60, 60}},
        {"images/buttons/btn_slider_sound.png", {60, 60}},
        {"images/buttons/radio_button.png", {26, 26}},
        {"images/buttons/radio_button_active.png", {26, 26}},
        // Front-end screens: story letters and the thank-you screen.
        {"images/scenes_story/scene_story_intro.jpg", {1024, 768}},
        {"images/scenes_story/scene_story_exit.jpg", {1024, 768}},
        {"images/objects_story/obj_story_intro_items_inside.jpg", {1024, 768}},
        {"images/objects_story/obj_story_intro_items_above.jpg", {1024, 768}},
        {"images/objects_story/obj_story_exit_items_inside.jpg", {1024, 768}},
        {"images/objects_story/obj_story_exit_items_above.jpg", {1024, 768}},
        {"images/objects_story/obj_story_intro_photo.jpg", {640, 480}},
        {"images/objects_story/obj_story_intro_letter.jpg", {640, 740}},
        {"images/objects_story/obj_story_intro_letter_widescreen.jpg", {760, 560}},
        {"images/objects_story/obj_story_exit_letter.jpg", {640, 560}},
        {"images/buttons/btn_continue_story.png", {280, 80}},
        {"images/scenes_core/scene_thank_you.jpg", {1024, 768}},
        {"images/objects_core/obj_thank_you_title.png", {600, 110}},
        // The world map.
        {"images/map/btn_zoom_in.png", {80, 80}},
        {"images/map/btn_zoom_out.png", {80, 80}},
        {"images/map/glow.png", {60, 60}},
        {"images/map/glow2.png", {60, 60}},
    };
    // Returned by reference so that each call gives the same map. The lookup depends on this: it
    // compares an iterator from one call with the end() of another, which is valid only within one
    // container.
    return sizes;
}

// One size for the pictures whose path starts with `prefix`. A picture in such a folder needs a
// line in the exact table only when its size differs: the top part of the ship trail totem scene
// is 1024 by 130 there, where its folder alone would give 1024 by 768.
struct FolderRule {
    // Ends with a slash, so that only the folder itself matches and not one whose name merely
    // begins alike. "images/scenes/" does not cover "images/scenes_core/scene_settings.jpg", which
    // therefore has its own line in the exact table. Folders below the prefix are covered as well.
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

// True with `w` and `h` set, or false with both left as they were, so the caller must look at the
// result before using them. The path is compared byte for byte: another case, a leading "./" or
// backslashes make it a different path. For example, "images/items/item_flint.png" gives 120 by
// 100 from the exact table, and a picture in "images/item_thumbs/" gives 90 by 90 from its folder.
bool intendedPictureSize(const std::string& path, double& w, double& h) {
    // This has to come before the folder rules, or the pictures listed with a size of their own
    // would get the size of their folder. The bottom part of the ship trail totem scene, for one,
    // would come out 768 high instead of 638. The std::string turns into a view for the search, so
    // the path is not copied.
    if (auto it = exactSizes().find(path); it != exactSizes().end()) {
        w = it->second.w;
        h = it->second.h;
        return true;
    }
    // The first rule that matches wins. None of the present prefixes begins with another, so their
    // order makes no difference now; a rule for a folder inside a listed one would have to stand
    // before it, or it would not be reached. "images/camera/obj_camera.png" matches no rule, since
    // the camera rules name only the viewfinder and slideshow folders; its 260 by 180 comes from
    // the exact table.
    for (const FolderRule& rule : kFolderRules) {
        // substr() on a view cuts without copying, and it stops at the end of a path shorter than
        // the prefix. So "images/" against the 14 characters of "images/scenes/" compares 7
        // characters with 14 and is simply unequal, and an empty path falls through in the same
        // way.
        if (std::string_view(path).substr(0, rule.prefix.size()) == rule.prefix) {
            w = rule.size.w;
            h = rule.size.h;
            return true;
        }
    }
    // Reached, for example, by an unlisted picture in "images/items/". That folder has no rule
    // because its pictures differ in size, such as 120 by 100 for the flint and 220 by 160 for the
    // hatchet, so a new item picture has no intended size until it gets a line in the exact table.
    return false;
}

}  // namespace wh
