/*
 * Builds one JSON object that maps each setting name to its starting value, for the preferences as
 * well as the puzzle boards. Small helpers turn coordinate pairs, repeated values and tile grids
 * into JSON arrays, and the main function assigns their results under fixed keys. Nothing is
 * cached, so a caller may change its result without touching a later one. Array order is part of
 * the data: an entry is identified by its index alone.
 */
#include "tables/table_settings.h"

#include <utility>
#include <vector>

namespace wh {

namespace {

using json = nlohmann::json;

// Keeps the order of the list and writes each pair as a two-number array, so {562, 427} becomes
// [562, 427]. An empty list gives [], not null.
json points(const std::vector<std::pair<int, int>>& list) {
    json out = json::array();
    for (const auto& [x, y] : list) out.push_back(json::array({x, y}));
    return out;
}

// The argument's type decides the JSON type: repeated(16, false) holds booleans, while repeated(4,
// 0) holds integers.
template <typename T>
json repeated(size_t n, T value) {
    json out = json::array();
    for (size_t i = 0; i < n; ++i) out.push_back(value);
    return out;
}

// The start layout of the chest 1 tiles; the closet door in the fort uses the
// same layout drawn 7 units lower.
const std::vector<std::pair<int, int>> kChest1Tiles = {
    {562, 427}, {662, 527}, {362, 427}, {562, 527}, {462, 527}, {662, 427}, {362, 327}, {562, 227},
    {462, 227}, {562, 327}, {462, 427}, {662, 227}, {362, 227}, {462, 327}, {662, 327}, {362, 527},
};

// The treehouse pipes: a 5 x 5 grid without its top-left and bottom-right
// cells, row by row. Cell (column, row) is at (351 + 80 column, 216 + 80 row).
json treehouseTiles() {
    struct Cell {
        const char* tile;  // nullptr: no tile in this cell
        int rotation;
    };
    // Indexed by row, then column, matching the picture of the board.
    static const Cell grid[5][5] = {
        {{nullptr, 0}, {"elbow", 90}, {"elbow", 90}, {"coupling", 0}, {"elbow", 180}},
        {{"elbow", 270}, {"3way", 90}, {"elbow", 180}, {"coupling", 90}, {"elbow", 90}},
        {{"coupling", 0}, {"elbow", 180}, {"3way", 180}, {"elbow", 270}, {"3way", 90}},
        {{"elbow", 90}, {"coupling", 0}, {"elbow", 180}, {"3way", 270}, {"elbow", 90}},
        {{"elbow", 180}, {"3way", 90}, {"coupling", 90}, {"elbow", 270}, {nullptr, 0}},
    };
    json out = json::array();
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const Cell& cell = grid[row][column];
            // Empty cells add no entry, so the array has 23 elements and an index is not row * 5 +
            // column: the first tile of the second row has index 4.
            if (!cell.tile) continue;
            // A braced list of pairs that each begin with a string becomes a JSON object. The
            // first one stored is row 0, column 1, at x 431 and y 216.
            out.push_back({{"tile", cell.tile},
                           {"rotation", cell.rotation},
                           {"x", 351 + 80 * column},
                           {"y", 216 + 80 * row}});
        }
    }
    return out;
}

json coinTiles() {
    json out = json::array();
    // Rotation, x and y: the four places lie 160 units above, right of, below and left of (511,
    // 377), turning 90 degrees from one to the next.
    const int tiles[4][3] = {{0, 511, 217}, {90, 671, 377}, {180, 511, 537}, {270, 351, 377}};
    for (const auto& t : tiles) out.push_back({{"rotation", t[0]}, {"x", t[1]}, {"y", t[2]}});
    return out;
}

}  // namespace

json tableSettingsDefaults() {
    json s = json::object();

    // Preferences and play state.
    s["currentScene"] = "";
    s["currentSceneMusicType"] = "story";
    s["language"] = "english";
    s["checkDeviceLanguage"] = true;
    s["soundVolume"] = 0.75;
    s["musicVolume"] = 0.25;
    s["showHelpTouchItem"] = true;
    s["showHelpBackButton"] = true;
    s["mapScale"] = 0.6;
    s["cameraSlideNumber"] = "";
    s["lightBeamCutSceneRedirectScene"] = "";

    // Puzzle layouts, one key per board.
    s["puzzleChest1Tiles"] = points(kChest1Tiles);
    s["puzzleTrail3CoinTiles"] = coinTiles();
    s["puzzleTreehouseTiles"] = treehouseTiles();
    s["puzzleTrapFloorHandles"] = repeated(4, 486);
    s["puzzleTrail8Discs"] = repeated(4, 0);
    s["mainDeck1DoorPuzzle"] = repeated(4, 0);
    s["wheel1DialPuzzle"] = repeated(4, 0);
    s["deckRoomDeskPuzzle"] = repeated(3, 0);
    // The same sixteen grid positions as the chest 1 tiles, in another order.
    s["trail4TotemPuzzle"] = points({
        {562, 327}, {362, 227}, {662, 227}, {362, 427}, {562, 227}, {662, 527}, {362, 527}, {462, 227},
        {462, 527}, {562, 427}, {362, 327}, {462, 427}, {562, 527}, {462, 327}, {662, 427}, {662, 327},
    });
    s["mountainDoorPuzzle"] = repeated(16, false);
    s["shipTrailTotemPuzzle"] = repeated(25, false);
    s["holdPuzzle"] = points({
        {330, 206}, {266, 325}, {268, 458}, {337, 573}, {710, 205}, {774, 325}, {772, 458}, {702, 573},
    });
    s["captainsRoomSafePuzzle"] = json::array({200, 40, 100, 240});
    s["fortLookoutCrate"] = json::array({1, 2, 3, 4, 5, 6, 7, 8, 0, 0});
    // As long as fortLookoutCrate, ten entries each.
    s["fortLookoutCrateReversed"] = repeated(10, 0);
    s["shipTrail3Head1"] = json::array({45, 60});
    s["shipTrail3Head2"] = json::array({0, 0, 0, 0, 0, 0, 1});
    // Nine places on a 3 x 3 grid, 130 units apart.
    s["treehouseTree"] = points({
        {382, 384}, {642, 384}, {512, 254}, {642, 254}, {382, 514}, {512, 514}, {642, 514}, {382, 254},
        {512, 384},
    });
    s["fortTowerCabinet1"] = json::array({0, 0});
    s["islandTempleTopDoor"] = json::array({310, 400, 490, 310, 400, 490, 310, 400, 490});
    // An explicit array keeps this key an empty list rather than null.
    s["fortTop3Wall"] = json::array();
    s["fortTop3WallRotation"] = 0;
    {
        // Works on a copy, since shifting the shared list would also move the chest 1 tiles on the
        // next call. Its first tile goes from (562, 427) to (562, 434).
        std::vector<std::pair<int, int>> closet = kChest1Tiles;
        for (auto& p : closet) p.second += 7;
        s["fortCourtyard2RoomClosetDoor"] = points(closet);
    }
    s["fortHallRoomLeftWall"] = 0;
    s["islandBeach3HutTablePot"] = points({
        {512, 232}, {360, 383}, {663, 534}, {512, 383}, {512, 534}, {360, 232}, {663, 383}, {360, 534},
        {663, 232},
    });
    s["fortTowerCabinet2"] = repeated(4, 0);
    s["islandBeach5Heads"] = json::array({2, 8, 2, 8, 2, 8});
    s["fortHallRoomLeftPedestalSequence"] = json::array();
    s["islandBeach3StoneWallRotations"] = repeated(6, 0);
    s["islandBeach3StoneWallDraggable"] = points({{198, 298}, {826, 298}, {198, 469}, {826, 469}});
    s["islandBeach3HutClockMinute"] = 90;
    s["islandBeach3HutClockHour"] = 30;
    s["fortHallDoorRight"] = repeated(4, 384);
    s["fortHallRoomRightMachine"] = repeated(4, 512);
    s["waterfallCave2Machine"] = json::array({350, 350});
    s["islandTempleRoomTopWall"] = repeated(12, 0);
    s["islandObeliskLeft"] = repeated(25, 0);
    s["islandObeliskRight"] = repeated(25, 0);
    s["villageHut2Wall"] = 0;
    s["villageTrailStoneHead"] = json::array({0, 0, 0});

    return s;
}

}  // namespace wh
