#include "engine/viewport.h"

#include <algorithm>

namespace engine {

Viewport computeViewport(double windowWidth, double windowHeight) {
    Viewport v;
    if (windowWidth <= 0 || windowHeight <= 0) return v;
    v.scale = std::max(windowWidth / kCanvasWidth, windowHeight / kCanvasHeight);
    v.visibleWidth = std::min(kCanvasWidth, windowWidth / v.scale);
    v.visibleHeight = std::min(kCanvasHeight, windowHeight / v.scale);
    v.originX = (kCanvasWidth - v.visibleWidth) / 2;
    v.originY = (kCanvasHeight - v.visibleHeight) / 2;
    return v;
}

}  // namespace engine
