// The scene registry: every scene of the game by name. Scenes not built yet
// stand in with a blank scene of their name.
#pragma once

namespace wh {

void registerStandInScenes();

}  // namespace wh
