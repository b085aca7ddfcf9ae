/*
 * Links the game's scenes to the numbered tiles of the map and runs the common life of the tool
 * screens. One fixed table joins tiles, location keys and scene names; the lookups, the cleared
 * tiles and the hub list are all drawn from it. Values read from the settings, and ids passed in,
 * are checked against limits or tables before they are used. ToolScreen calls its subclass's steps
 * in a set order, and its close button leads back to the scene saved as current.
 */
#include "scenes/front/map_common.h"

#include "config.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "scenes/front/front_common.h"
#include "script_runner.h"
#include "tables/table_item_ids.h"
#include "tables/table_scenes.h"

#include <algorithm>
#include <cmath>

namespace wh {

// Tiles are numbered from 1, row by row from the top left, hence the - 1 before dividing. Tile 1
// is centred at half a tile from both edges, tile kTileColumns ends the first row and the next
// number starts the second. A tile of 0 would land left of the map.
Point tileCentre(int tile) {
    int c = (tile - 1) % kTileColumns;
    int r = (tile - 1) / kTileColumns;
    return {kTileWidth / 2 + kTileWidth * c, kTileHeight / 2 + kTileHeight * r};
}

// Each row holds the main tile, the location's key, the further tiles it covers and its scenes,
// close-ups included. The table is built on the first call and never changes, so pointers into it
// stay good for the whole run. List a tile in one row only, because clearedTiles() does not drop
// duplicates.
const std::vector<MapLocation>& mapLocations() {
    static const std::vector<MapLocation> table = {
        // Jungle
        {236, "trail1", {}, {"scene_trail_1"}},
        {235, "trail2", {}, {"scene_trail_2", "scene_chest_1_puzzle", "scene_inside_chest_1", "scene_inside_chest_2"}},
        {218, "trail3", {}, {"scene_trail_3", "scene_trail_3_puzzle"}},
        {220, "trail4", {237}, {"scene_trail_4", "scene_mountain_door_1", "scene_trail_4_totem", "scene_trail_4_totem_puzzle"}},
        {221, "cave2", {}, {"scene_cave_2"}},
        {202, "trail5", {}, {"scene_trail_5"}},
        {203, "cave1", {}, {"scene_cave_1", "scene_cave_1_wall_clue"}},
        {183, "treehouse1", {}, {"scene_treehouse_1", "scene_treehouse_puzzle", "scene_treehouse_tree_puzzle"}},
        {201, "trail6", {}, {"scene_trail_6", "scene_trail_6_hidden_panel"}},
        {184, "trail7", {}, {"scene_trail_7"}},
        {185, "shipTrail1", {}, {"scene_ship_trail_1", "scene_ship_trail_1_totem"}},
        {148, "trail8", {166}, {"scene_trail_8", "scene_trail_8_puzzle"}},
        {147, "trail9", {}, {"scene_trail_9", "scene_trail_9_mouth", "scene_trail_9_puzzle"}},
        {149, "trail10", {}, {"scene_trail_10", "scene_trail_10_tree_clue", "scene_trap_door_puzzle"}},
        {167, "hole1", {}, {"scene_hole_1", "scene_inside_crate_1", "scene_hole_chest_inside", "scene_hole_chest_lock"}},
        // The ship
        {168, "outsideShip1", {186}, {"scene_outside_ship_1"}},
        {24, "mainDeck1", {42, 60, 78, 96, 114, 132, 150}, {"scene_main_deck_1", "scene_main_deck_1_door_puzzle"}},
        {23, "captainsRoom", {}, {"scene_captains_room", "scene_captains_room_safe", "scene_captains_room_skull", "scene_captains_room_swords"}},
        {5, "wheel1", {}, {"scene_wheel_1", "scene_wheel_1_puzzle"}},
        {26, "mainDeck2", {25}, {"scene_main_deck_2", "scene_main_deck_2_hatch"}},
        {9, "bow1", {}, {"scene_bow_1", "scene_bow_1_inside_chest"}},
        {27, "deckRoom1", {}, {"scene_deck_room_1", "scene_deck_room_1_desk_puzzle", "scene_deck_room_1_wall"}},
        {44, "gunDeck1", {}, {"scene_gun_deck_1", "scene_gun_deck_1_ring_clue"}},
        {45, "powderRoom", {}, {"scene_powder_room"}},
        {43, "gunDeck2", {}, {"scene_gun_deck_2"}},
        {62, "crewDeck1", {}, {"scene_crew_deck_1"}},
        {63, "crewBunks", {}, {"scene_crew_bunks", "scene_crew_bunks_trap_door", "scene_music_box"}},
        {61, "crewDeck2", {}, {"scene_crew_deck_2"}},
        {79, "hold", {}, {"scene_hold", "scene_hold_puzzle"}},
        // The fort
        {169, "shipTrail2", {}, {"scene_ship_trail_2"}},
        {170, "shipTrail3", {}, {"scene_ship_trail_3", "scene_ship_trail_3_head_1_puzzle", "scene_ship_trail_3_head_2_puzzle"}},
        {151, "fortOutside", {}, {"scene_fort_outside", "scene_fort_outside_door"}},
        {133, "beach", {}, {"scene_beach"}},
        {209, "fortCourtyard1", {152, 153, 154, 172, 190, 208}, {"scene_fort_courtyard_1", "scene_fort_courtyard_1_door"}},
        {192, "fortCourtyard1Room", {}, {"scene_fort_courtyard_1_room", "scene_fort_courtyard_1_room_crate_inside"}},
        {173, "fortTop1", {191}, {"scene_fort_top_1", "scene_fort_top_1_cannon"}},
        {174, "fortTop2", {}, {"scene_fort_top_2"}},
        {156, "fortLookout", {}, {"scene_fort_lookout", "scene_fort_lookout_crate_inside", "scene_fort_lookout_crate_puzzle", "scene_fort_lookout_wall_puzzle"}},
        {176, "fortTop3", {175, 194}, {"scene_fort_top_3", "scene_fort_top_3_wall_clue", "scene_fort_top_3_wall_puzzle"}},
        {212, "fortCourtyard2", {210, 211}, {"scene_fort_courtyard_2"}},
        {193, "fortCourtyard2Room", {}, {"scene_fort_courtyard_2_room", "scene_fort_courtyard_2_room_closet_door_puzzle", "scene_fort_courtyard_2_room_crate_inside"}},
        {214, "fortHall", {213}, {"scene_fort_hall", "scene_fort_hall_door_left", "scene_fort_hall_door_right_puzzle"}},
        {195, "fortHallRoomLeft", {}, {"scene_fort_hall_room_left", "scene_fort_hall_room_left_pedestal_puzzle", "scene_fort_hall_room_left_pedestal_slot", "scene_fort_hall_room_left_wall_clue", "scene_fort_hall_room_left_wall_puzzle"}},
        {215, "fortHallRoomRight", {}, {"scene_fort_hall_room_right", "scene_fort_hall_room_right_machine_puzzle"}},
        {178, "fortTower", {196}, {"scene_fort_tower", "scene_fort_tower_cabinet_1_puzzle", "scene_fort_tower_cabinet_2_puzzle"}},
        // The island
        {119, "islandBeach1", {115, 116, 117, 118}, {"scene_island_beach_1"}},
        {120, "islandBeach2", {}, {"scene_island_beach_2", "scene_island_beach_2_chest_inside", "scene_island_beach_2_crate_inside", "scene_island_beach_2_items"}},
        {121, "islandBeach3", {}, {"scene_island_beach_3", "scene_island_beach_3_stone_wall_puzzle"}},
        {122, "islandBeach4", {}, {"scene_island_beach_4", "scene_island_beach_4_target"}},
        {123, "islandBeach5", {}, {"scene_island_beach_5"}},
        {103, "islandBeach3Hut", {}, {"scene_island_beach_3_hut", "scene_island_beach_3_hut_clock_puzzle", "scene_island_beach_3_hut_table", "scene_island_beach_3_hut_table_pot_puzzle"}},
        // Village and waterfall
        {104, "villageGate", {}, {"scene_village_gate"}},
        {86, "villageCourtyard", {}, {"scene_village_courtyard"}},
        {85, "villageHut1", {}, {"scene_village_hut_1", "scene_village_hut_1_wall_cabinet"}},
        {68, "villageHut2", {}, {"scene_village_hut_2", "scene_village_hut_2_wall_puzzle"}},
        {69, "villageTrail", {}, {"scene_village_trail", "scene_village_trail_stone_head_puzzle", "scene_village_trail_wall_clue"}},
        {70, "waterfall", {}, {"scene_waterfall"}},
        {71, "waterfallCave1", {}, {"scene_waterfall_cave_1", "scene_waterfall_cave_1_wall_clue"}},
        {72, "waterfallCave2", {}, {"scene_waterfall_cave_2", "scene_waterfall_cave_2_machine_puzzle"}},
        {107, "waterfallCave3", {89}, {"scene_waterfall_cave_3"}},
        {90, "waterfallCave4", {}, {"scene_waterfall_cave_4"}},
        // The island's trails, temple, obelisk and altar
        {66, "islandTrail1", {84, 102}, {"scene_island_trail_1"}},
        {48, "islandTrail2", {}, {"scene_island_trail_2", "scene_island_trail_2_altar_puzzle"}},
        {49, "islandTempleOutside", {}, {"scene_island_temple_outside", "scene_island_temple_top", "scene_island_temple_top_door_puzzle"}},
        {14, "islandTempleRoomTop", {31}, {"scene_island_temple_room_top", "scene_island_temple_room_top_wall_puzzle"}},
        {32, "islandTempleRoomBottom", {}, {"scene_island_temple_room_bottom", "scene_island_temple_room_bottom_pedestal_clue"}},
        {51, "islandTrail3", {50}, {"scene_island_trail_3"}},
        {33, "islandObelisk", {}, {"scene_island_obelisk", "scene_island_obelisk_left_puzzle", "scene_island_obelisk_right_puzzle", "scene_island_obelisk_wall_clue"}},
        {34, "islandTrail4", {}, {"scene_island_trail_4", "scene_island_trail_4_firepit"}},
        {17, "islandSunAltar", {}, {"scene_island_sun_altar", "scene_island_sun_altar_wall_clue"}},
    };
    return table;
}

// A close-up leads to the place it belongs to: "scene_trail_4_totem" gives the row of tile 220. A
// scene that is not on the map gives null, so callers must test the result. The pointer belongs to
// the table.
const MapLocation* locationOfScene(std::string_view scene) {
    for (const MapLocation& row : mapLocations())
        for (const char* s : row.scenes)
            if (scene == s) return &row;
    return nullptr;
}

// Takes the location's key, such as "trail4", not a scene name. The match is exact, and null means
// no such location.
const MapLocation* locationOfKey(std::string_view key) {
    for (const MapLocation& row : mapLocations())
        if (key == row.key) return &row;
    return nullptr;
}

// A visited location uncovers all its tiles at once. If only trail4 and trail8 are visited, the
// rows give 220, 237, 148 and 166, and the result is 148, 166, 220, 237.
std::vector<int> clearedTiles(const MapTable& map) {
    std::vector<int> tiles;
    for (const MapLocation& row : mapLocations()) {
        if (!map.isVisited(row.key)) continue;
        tiles.push_back(row.tile);
        tiles.insert(tiles.end(), row.furtherTiles.begin(), row.furtherTiles.end());
    }
    // The rows are grouped by area rather than by number, so the tiles need sorting before they
    // are returned in ascending order.
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

const std::vector<Hub>& hubs() {
    // Built on the first call and then kept, in the order of sceneTable(). Later calls do no
    // searching.
    static const std::vector<Hub> list = [] {
        std::vector<Hub> out;
        for (const SceneInfo& info : sceneTable()) {
            // An empty flag marks a scene that is no hub.
            if (!*info.hubFlag) continue;
            const MapLocation* row = locationOfKey(info.mapKey);
            // Without a row there is no tile to put the hub on, so it is left out.
            if (!row) continue;
            // A hub stands on the main tile only; the further tiles of its location play no part.
            out.push_back({row->tile, info.mapKey, info.name, info.musicType});
        }
        return out;
    }();
    return list;
}

double savedMapScale() {
    // A value outside the limits is replaced by the default, not moved to the nearest limit: 1.5
    // does not become 1. NaN needs the isfinite test, since it would pass both comparisons.
    double s = settings.getNumber("mapScale", kDefaultMapScale);
    // The same limits as the zoom's refusals (0.19 and 1, with a little room
    // for the error that repeated steps of 0.1 leave).
    if (!std::isfinite(s) || s < 0.19 || s > 1.0 + 1e-9) return kDefaultMapScale;
    // Returned as stored, so it can exceed 1 by up to the tolerance.
    return s;
}

// Gives a scene that can be opened, whatever the setting holds; an empty or unknown name leads to
// the main menu.
std::string returnScene() {
    std::string name = settings.getString("currentScene");
    // These names are refused as places to return to, because a tool screen closing to one of them
    // would not lead back into the game.
    if (name == "scene_map" || name == "scene_camera_slideshow" || name == "scene_clues") name.clear();
    // Both tests are needed: a name can be in the scene table without a registered scene to build,
    // or be registered without being in the table.
    if (!name.empty() && findSceneInfo(name) && engine::scenes().isRegistered(name)) return name;
    return "scene_main_menu";
}

bool isKnownPhotoId(std::string_view id) {
    if (id.empty()) return false;
    // Scenes without a photo have an empty photoId and are skipped.
    for (const SceneInfo& info : sceneTable())
        if (*info.photoId && id == info.photoId) return true;
    return false;
}

// Three tests in turn: the characters, the "clue_" part and the item table. An id has to pass them
// all, and an empty one fails at once.
bool isSafeClueId(std::string_view id) {
    if (id.empty()) return false;
    // Only lower-case letters, digits and underscores pass, so an id with a capital, a dot, a
    // slash or a space is refused before the table is searched.
    if (!std::all_of(id.begin(), id.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }))
        return false;
    // Only the clue cards the game gives have a card to show.
    return id.find("clue_") != std::string_view::npos && isKnownItemId(id);
}

// The mirror of the back button, measured from the right edge, except that it stays 70 below the
// top in both forms. With screenRight at 1024 its x is 939 on wide screens and 954 otherwise.
void placeCloseButton(engine::DisplayObject& button) {
    const bool wide = front::wideLayout();
    button.x = screenRight - (wide ? 85 : 70);
    button.y = screenTop + 70;
    button.xScale = button.yScale = wide ? 0.7 : 0.8;
}

// place() follows build() because the close button it positions is made there, if the subclass
// calls closeButton().
void ToolScreen::create(engine::Group& view, const engine::Params& params) {
    armed_ = false;
    leaving_ = false;
    build(view, params);
    place();
}

// The subclass prepares in willShow(), before the screen appears, and gets didShow() once it is
// there. armed_ is set last, when everything else is in place.
void ToolScreen::show(engine::Phase phase, engine::Group& view, const engine::Params& params) {
    if (phase == engine::Phase::Will) {
        willShow(view, params);
        return;
    }
    didShow();
    // The listener holds this, so its id is kept for hide() to remove.
    resizeListener_ = engine::addResizeListener([this] { place(); });
    armed_ = true;
}

// The screen is disarmed before willHide() runs, so the subclass cleans up when taps no longer
// count. Setting the id to 0 keeps a second call from removing the listener twice.
void ToolScreen::hide(engine::Phase phase, engine::Group&) {
    if (phase != engine::Phase::Will) return;
    armed_ = false;
    if (resizeListener_) engine::removeResizeListener(resizeListener_);
    resizeListener_ = 0;
    willHide();
}

void ToolScreen::place() {
    // A subclass that never called closeButton() has no close_, and nothing is placed.
    if (close_) placeCloseButton(*close_);
}

// The result is an array in every case, empty while the screen takes no taps. The close button
// comes first, if it can be touched at the moment, and the subclass adds its own targets after it.
json ToolScreen::touchTargets() const {
    json list = json::array();
    if (!takesTaps()) return list;
    if (close_ && engine::canTakeTouches(*close_)) list.push_back(touchTarget(close_->name, *close_));
    addTouchTargets(list);
    return list;
}

// close() calls this only after a tap has been accepted, so a refused one makes no sound.
void ToolScreen::closing() { core.playSoundFX("menuButtonClick", 0, 1); }

std::shared_ptr<engine::Image> ToolScreen::closeButton(engine::Group* parent, const std::string& path,
                                                       const char* name) {
    close_ = engine::newImage(parent, path, 0, 0);
    close_->name = name;
    // This listener is not removed when the screen hides; close() decides whether a tap counts.
    // Returning true in every phase keeps the rest of the touch from reaching anything else.
    close_->addTouchListener([this](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) close();
        return true;
    });
    return close_;
}

// mayClose() lets the screen refuse for the moment. leaving_ is set before the sound and the fade,
// so the screen is already marked as leaving when they start. The scene to return to is read at
// this point, not when the screen opened.
void ToolScreen::close() {
    if (!takesTaps() || !mayClose()) return;
    leaving_ = true;
    closing();
    core.fadeToScene(returnScene());
}

bool addToolStateKey(const std::string& sceneName, const std::string& key) {
    addSceneStateKey(sceneName, key, [](engine::Scene& scene) {
        // A scene of another type gives a null value instead of failing.
        auto* screen = dynamic_cast<ToolScreen*>(&scene);
        return screen ? screen->describe() : json();
    });
    // The constant result lets a call serve as the initialiser of a static variable.
    return true;
}

}  // namespace wh
