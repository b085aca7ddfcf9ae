/*
 * Keeps the satchel ids in one shared list and answers whether a given string is among them. The
 * answer comes from a binary search, so it is right only while the list stays sorted; nothing
 * sorts it or checks the order at run time.
 */
#include "tables/table_item_ids.h"

#include <algorithm>
#include <functional>

namespace wh {

// The list is built on the first call and kept, so the reference stays valid. A new id goes in at
// its place in byte order: digits before small letters, and a shorter id before a longer one that
// starts with it, as "bomb" before "bomb_2".
const std::vector<std::string>& knownItemIds() {
    // In alphabetical order; clue cards are the ids that contain "clue_".
    static const std::vector<std::string> ids = {
        "amulet", "barrel", "blue_gemstone", "bomb", "bomb_2", "brass_dial", "brass_handle", "brass_key",
        "brass_lever", "brass_shaped_key", "bronze_key", "bucket", "bucket_water", "cannonball",
        "clue_board_both", "clue_board_left", "clue_board_right", "clue_brass_plate", "clue_brass_tablet",
        "clue_fort_hall_room_2_machine_parchment", "clue_fort_top_3_wall_board_1",
        "clue_fort_top_3_wall_board_2", "clue_fort_top_3_wall_board_both",
        "clue_island_beach_3_hut_clock_metal_object", "clue_island_beach_3_stone_wall_gold_object",
        "clue_island_beach_5_stone_head_board", "clue_island_obelisk_left_tablet",
        "clue_island_obelisk_right_tablet", "clue_island_temple_room_top_wall_tablet_1",
        "clue_island_temple_room_top_wall_tablet_2", "clue_island_temple_room_top_wall_tablet_both",
        "clue_stone_glyphs", "clue_stone_tablet", "clue_waterfall_cave_2_machine_brass_object", "crank",
        "crank_handle", "crowbar", "curved_wood_piece", "cylinder", "door_handle", "dynamite", "face_carving",
        "flint", "fort_tower_cabinet_2_object_1", "fort_tower_cabinet_2_object_2",
        "fort_tower_cabinet_2_object_3", "fort_tower_cabinet_2_object_4", "gold_key", "gold_mallet",
        "gold_ring_1", "gold_ring_2", "gold_ring_3", "gold_ring_4", "grappling", "green_gemstone",
        "gunpowder", "hatchet", "iron_key", "island_trail_2_altar_gold_object_1",
        "island_trail_2_altar_gold_object_2", "island_trail_2_altar_gold_object_3",
        "island_trail_2_altar_gold_object_4", "island_trail_2_altar_gold_object_5",
        "island_trail_2_altar_gold_object_6", "item_village_hut_2_stone_wall_disc_1",
        "item_village_hut_2_stone_wall_disc_2", "item_village_hut_2_stone_wall_disc_both", "ladder",
        "large_crystal", "large_glass_lens", "lock_pick", "log", "medallion", "metal_dial", "metal_gear",
        "metal_object_village_trail_wall", "paddle", "pewter_key", "pump_handle", "rope", "ruby", "rusty_key",
        "steel_gear", "steel_key", "stone_carving", "sword", "triangle_shaped_key", "weight", "wood_peg",
    };
    return ids;
}

bool isKnownItemId(std::string_view id) {
    const auto& ids = knownItemIds();
    // std::less<> compares the view with the strings directly, so no temporary std::string is
    // made. The whole id must match, case included: "gold_ring_1" is found, "gold_ring" and an
    // empty id are not.
    return std::binary_search(ids.begin(), ids.end(), id, std::less<>());
}

}  // namespace wh
