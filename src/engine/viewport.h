// The canvas on the window: one uniform scale, the canvas centred.
//
// From 4:3 to 2:1 the scale covers the whole window and what overflows is
// cut off evenly at the top and bottom. A window narrower than 4:3 would lose
// the sides of the canvas that way, out of the player's reach; there the
// canvas is shown whole, as wide as the window, with black bars above and
// below it. A window wider than 2:1 would lose so much of the top and bottom
// that the ways along them fell off; there the cropping stops at 2:1 (the
// canvas from y 128 to 640, as high as the window) with black bars left and
// right.
#pragma once

#include "engine/geometry.h"

namespace engine {

inline constexpr double kCanvasWidth = 1024;
inline constexpr double kCanvasHeight = 768;
// The least of the canvas height a window shows: 2:1.
inline constexpr double kWidestVisibleHeight = 512;

struct Viewport {
    double scale = 1;              // window pixels per canvas unit
    double visibleWidth = 1024;    // canvas units on screen
    double visibleHeight = 768;
    double originX = 0;            // canvas point at the top-left corner of the drawn area
    double originY = 0;
    double offsetX = 0;            // window pixels of the bars before the drawn area
    double offsetY = 0;

    Vec2 windowToCanvas(double px, double py) const {
        return {originX + (px - offsetX) / scale, originY + (py - offsetY) / scale};
    }
    Vec2 canvasToWindow(double cx, double cy) const {
        return {(cx - originX) * scale + offsetX, (cy - originY) * scale + offsetY};
    }
};

Viewport computeViewport(double windowWidth, double windowHeight);

}  // namespace engine
