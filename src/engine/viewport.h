// The canvas on the window: one uniform scale that covers the whole window,
// centred, cutting off what overflows evenly on both sides.
#pragma once

#include "engine/geometry.h"

namespace engine {

inline constexpr double kCanvasWidth = 1024;
inline constexpr double kCanvasHeight = 768;

struct Viewport {
    double scale = 1;              // window pixels per canvas unit
    double visibleWidth = 1024;    // canvas units on screen
    double visibleHeight = 768;
    double originX = 0;            // canvas point at the window's top-left corner
    double originY = 0;

    Vec2 windowToCanvas(double px, double py) const { return {originX + px / scale, originY + py / scale}; }
    Vec2 canvasToWindow(double cx, double cy) const { return {(cx - originX) * scale, (cy - originY) * scale}; }
};

Viewport computeViewport(double windowWidth, double windowHeight);

}  // namespace engine
