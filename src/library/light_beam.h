// The sun's beam, carried from scene to scene into the temple. Each scene on
// its way plays a stage when its hand-over flag is set and its own shown flag
// is not; the stage saves every flag it sets in its first step, so that a
// game closed mid-stage never loses the chain, and the player watches with
// the overlay hidden and the scene's spots dead. A run ends back where it
// began: the scene named by `lightBeamCutSceneRedirectScene`, or, with none
// named, control comes back in the stage's own scene.
#pragma once

#include "library/scene_frame.h"

#include <string>
#include <vector>

namespace wh {

// The stage of a scene is due.
bool beamStagePending(const std::string& handOver, const std::string& shown);

// The end of a run: a black fade back to where it began, or, when no scene
// is named, the overlay and the given spots come back here.
void beamReturn(GameScene& scene, const std::vector<std::string>& spots);

}  // namespace wh
