// The carving on the crank room's wall, photographed on the first visit.
#include "library/scene_frame.h"

namespace wh {

class SceneFortHallRoomLeftWallClue : public GameScene {
public:
    SceneFortHallRoomLeftWallClue() : GameScene("scene_fort_hall_room_left_wall_clue") {}

    SceneDef define() override { return {}; }
};

WH_REGISTER_SCENE(SceneFortHallRoomLeftWallClue, "scene_fort_hall_room_left_wall_clue");

}  // namespace wh
