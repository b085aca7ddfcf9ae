// The obelisk's right stone panel: buttons pressed in or out until the
// pattern of its tablet shows; solved, the scene returns to the obelisk.
#include "scenes/island/obelisk_panel.h"

namespace wh {

class SceneIslandObeliskRightPuzzle : public ObeliskPanelScene {
public:
    SceneIslandObeliskRightPuzzle()
        : ObeliskPanelScene({.scene = "scene_island_obelisk_right_puzzle",
                             .key = "islandObeliskRight",
                             .target = {0,1,1,1,0, 0,1,0,1,0, 0,1,1,1,0, 1,0,0,0,1, 1,1,1,1,1},
                             .solvedFlag = "islandObeliskRightPuzzleSolved",
                             .tablet = "clue_island_obelisk_right_tablet",
                             .dir = "images/puzzles/island_obelisk_right/"}) {}
};

WH_REGISTER_SCENE(SceneIslandObeliskRightPuzzle, "scene_island_obelisk_right_puzzle");
WH_LAYOUT_CHECK("islandObeliskRight", isPanelLayout);

}  // namespace wh
