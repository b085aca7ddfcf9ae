// The registry of every scene of the game with its fixed facts: its kind, the
// music type it records, its map key, its fast-travel tip flag, the clue photo
// it takes, the scene its back button leads to and its area.
#pragma once

#include <string_view>
#include <vector>

namespace wh {

enum class SceneKind { Front, Story, Location, CloseUp, ClueCloseUp, Puzzle, CutScene };

struct SceneInfo {
    const char* name;       // "scene_trail_1"
    SceneKind kind;
    const char* musicType;  // "island", "ship", "puzzle", "story", or "" for screens that record none
    const char* mapKey;     // "" when the scene marks none
    const char* hubFlag;    // the fast-travel tip flag at the eleven hubs, else ""
    const char* photoId;    // clue close-ups: the photo they take, else ""
    const char* photoFlag;  // clue close-ups: the flag set when taken, else ""
    const char* parent;     // where a close-up or puzzle leads back to, "" otherwise
    const char* area;       // "front", "jungle", "ship", "fort", "island", "village"
};

// Every scene of the game.
const std::vector<SceneInfo>& sceneTable();
// nullptr for a name that is no scene.
const SceneInfo* findSceneInfo(std::string_view name);

}  // namespace wh
