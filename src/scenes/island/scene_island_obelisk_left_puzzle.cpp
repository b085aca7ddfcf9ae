// The obelisk's left stone panel: buttons pressed in or out until the
// pattern of its tablet shows; solved, the scene returns to the obelisk.
#include "scenes/island/obelisk_panel.h"

namespace wh {

class SceneIslandObeliskLeftPuzzle : public ObeliskPanelScene {
public:
    SceneIslandObeliskLeftPuzzle()
        : ObeliskPanelScene({.scene = "scene_island_obelisk_left_puzzle",
                             .key = "islandObeliskLeft",
                             .target = {0,0,1,1,0, 0,1,1,1,1, 0,1,1,1,1, 1,0,1,1,0, 1,1,0,0,0},
                             .solvedFlag = "islandObeliskLeftPuzzleSolved",
                             .tablet = "clue_island_obelisk_left_tablet",
                             .dir = "images/puzzles/island_obelisk_left/"}) {}
};

WH_REGISTER_SCENE(SceneIslandObeliskLeftPuzzle, "scene_island_obelisk_left_puzzle");
WH_LAYOUT_CHECK("islandObeliskLeft", isPanelLayout);

}  // namespace wh
