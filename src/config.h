// Display configuration and the screen-edge globals.
//
// The canvas is 1024 x 768 units, scaled uniformly to cover the window and
// centred. The globals below give its centre and the edges of the part that
// is on screen, in canvas units; they are recomputed on every resize, except
// screenHeight, which keeps its start-up value.
#pragma once

namespace wh {

inline constexpr double kCanvasWidth = 1024;
inline constexpr double kCanvasHeight = 768;

inline double centerX = 512;
inline double centerY = 384;
inline double screenTop = 0;
inline double screenBottom = 768;
inline double screenLeft = 0;
inline double screenRight = 1024;
inline double screenHeight = 768;

// Recomputes the edges from the platform's viewport. With `startUp` also
// screenHeight.
void computeScreenEdges(bool startUp);

}  // namespace wh
