// The scene registry: every scene of the game by name. Scenes not built yet
// stand in with a blank scene of their name.
#pragma once

#include "engine/scenes.h"

#include <memory>

namespace wh {

struct SceneInfo;

void registerStandInScenes();

// The stand-in of a scene not built yet (a partly built stand-in delegates to it).
std::unique_ptr<engine::Scene> makeStandInScene(const SceneInfo& info);

}  // namespace wh
