// Values the fort's open-air scenes share.
#pragma once

#include "engine/scheduler.h"

namespace wh {

// The sky strip behind the ramparts, the lookout and the tower.
inline constexpr double kFortCloudsY = 275;

// The step of the ramparts' moving water.
inline engine::TimeMs fortWaterStep() { return 450; }

}  // namespace wh
