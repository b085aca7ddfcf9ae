// The ring carved into the deck of gun deck 1, photographed on the first
// visit: the clue of the captain's door rings, which use the photo up.
#include "library/scene_frame.h"

namespace wh {

class SceneGunDeck1RingClue : public GameScene {
public:
    SceneGunDeck1RingClue() : GameScene("scene_gun_deck_1_ring_clue") {}

    SceneDef define() override { return {}; }
};

WH_REGISTER_SCENE(SceneGunDeck1RingClue, "scene_gun_deck_1_ring_clue");

}  // namespace wh
