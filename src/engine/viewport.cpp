#include "engine/viewport.h"

#include <algorithm>

namespace engine {

Viewport computeViewport(double windowWidth, double windowHeight) {
    Viewport v;
    if (windowWidth <= 0 || windowHeight <= 0) return v;
    if (windowWidth * kCanvasHeight < windowHeight * kCanvasWidth) {
        // Narrower than 4:3: the whole canvas, as wide as the window, with bars.
        v.scale = windowWidth / kCanvasWidth;
        v.offsetY = (windowHeight - kCanvasHeight * v.scale) / 2;
        return v;
    }
    if (windowWidth * kWidestVisibleHeight > windowHeight * kCanvasWidth) {
        // Wider than 2:1: the 2:1 band of the canvas, as high as the window, with bars.
        v.scale = windowHeight / kWidestVisibleHeight;
        v.visibleHeight = kWidestVisibleHeight;
        v.originY = (kCanvasHeight - kWidestVisibleHeight) / 2;
        v.offsetX = (windowWidth - kCanvasWidth * v.scale) / 2;
        return v;
    }
    v.scale = std::max(windowWidth / kCanvasWidth, windowHeight / kCanvasHeight);
    v.visibleWidth = std::min(kCanvasWidth, windowWidth / v.scale);
    v.visibleHeight = std::min(kCanvasHeight, windowHeight / v.scale);
    v.originX = (kCanvasWidth - v.visibleWidth) / 2;
    v.originY = (kCanvasHeight - v.visibleHeight) / 2;
    return v;
}

}  // namespace engine
