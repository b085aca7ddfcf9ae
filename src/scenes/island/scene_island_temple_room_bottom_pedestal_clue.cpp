// The risen pedestal of the temple's lower room, the clue of the village's
// stone head rings. Photographed on the first visit; the rings use the photo up.
#include "library/scene_frame.h"

namespace wh {

class SceneIslandTempleRoomBottomPedestalClue : public GameScene {
public:
    SceneIslandTempleRoomBottomPedestalClue() : GameScene("scene_island_temple_room_bottom_pedestal_clue") {}

    SceneDef define() override { return {}; }
};

WH_REGISTER_SCENE(SceneIslandTempleRoomBottomPedestalClue, "scene_island_temple_room_bottom_pedestal_clue");

}  // namespace wh
