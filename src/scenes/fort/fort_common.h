// Values the fort's open-air scenes share.
#pragma once

#include "engine/scheduler.h"

namespace wh {

// The sky strip behind the ramparts and the lookout, at the common height
// (the tower's stands lower).
inline constexpr double kFortCloudsY = 175;

// The step of the ramparts' moving water.
inline engine::TimeMs fortWaterStep() { return 450; }

}  // namespace wh
