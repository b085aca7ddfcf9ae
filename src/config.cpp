/*
 * Lays half the visible size off each side of the canvas centre: a visible width of 800 puts the
 * left edge at 112 and the right at 912.
 */
#include "config.h"

#include "engine/platform.h"

namespace wh {

void computeScreenEdges(bool startUp) {
    const engine::Viewport& v = engine::viewport();
    centerX = kCanvasWidth / 2;
    centerY = kCanvasHeight / 2;
    screenTop = centerY - v.visibleHeight / 2;
    screenBottom = centerY + v.visibleHeight / 2;
    screenLeft = centerX - v.visibleWidth / 2;
    screenRight = centerX + v.visibleWidth / 2;
    if (startUp) screenHeight = v.visibleHeight;
}

}  // namespace wh
