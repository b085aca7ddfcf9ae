// What the world map, fast travel, the photo album and the clue viewer share:
// the map's tile grid and location table, the hubs, the way back to the last
// game scene and the checks that keep saved ids out of picture paths.
#pragma once

#include "engine/display.h"
#include "library/state.h"

#include <string>
#include <string_view>
#include <vector>

namespace wh {

// The painted map, in map units, and its grid of 18 x 14 tiles.
inline constexpr double kMapWidth = 5184;
inline constexpr double kMapHeight = 3332;
inline constexpr double kTileWidth = 288;
inline constexpr double kTileHeight = 238;
inline constexpr int kTileColumns = 18;
inline constexpr int kTileRows = 14;
inline constexpr int kTileCount = kTileColumns * kTileRows;  // 252
// The part of a hub tile that takes a tap: 110 units to each side, 84 up and down.
inline constexpr double kHubHalfWidth = 110;
inline constexpr double kHubHalfHeight = 84;
inline constexpr double kDefaultMapScale = 0.6;

// The map point that the view is meant to have at the screen centre; set on
// every opening of the map, moved by drags and used by the zoom.
inline double centerPointX = 0;
inline double centerPointY = 0;

// The centre of tile n (1 to 252, row by row from the top left), in map units.
Point tileCentre(int tile);

// One location tile: the map key that clears it, the plain tiles the same key
// clears, and the scenes whose marker sits on it.
struct MapLocation {
    int tile;
    const char* key;
    std::vector<int> furtherTiles;
    std::vector<const char*> scenes;
};
const std::vector<MapLocation>& mapLocations();
// The row that places the marker for a scene; nullptr when no row lists it.
const MapLocation* locationOfScene(std::string_view scene);
// The row of a map key; nullptr for a key that clears nothing.
const MapLocation* locationOfKey(std::string_view key);
// Every tile cleared by the visited keys, in ascending order.
std::vector<int> clearedTiles(const MapTable& map);

// A fast-travel hub: its tile, its key, its scene and the soundtrack started.
struct Hub {
    int tile;
    std::string key;
    std::string scene;
    std::string musicType;
};
// The eleven hubs, from the scene table.
const std::vector<Hub>& hubs();

// The map scale from the settings: a saved value that is no number, or lies
// outside the nine zoom levels 0.2 to 1.0 (zero, negative, huge), reads as 0.6.
double savedMapScale();

// Where the map, the album and the viewer lead back to: the saved current
// scene; a saved name that is no scene of the game (or one of these three
// screens) leads to the main menu instead, so that the player is never stuck.
std::string returnScene();

// Saved ids only reach a picture path when they are safe: a photo id must be
// one of the eleven clue photos, a clue id only lower-case letters, digits
// and "_".
bool isKnownPhotoId(std::string_view id);
bool isSafeClueId(std::string_view id);

// The close button of the album and the clue viewer, anchored to the top
// right edge: (screenRight - 70, screenTop + 70) at scale 0.8, on wide screens
// (screenRight - 85, screenTop + 70) at scale 0.7.
void placeCloseButton(engine::DisplayObject& button);

}  // namespace wh
