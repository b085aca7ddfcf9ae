// The window as the window system has it (engine-internal).
//
// SDL reports the size it asked for: on an X server without a window
// manager a request for full screen moves the window to the screen's corner
// and leaves its size, while SDL already gives the whole screen as the
// window's size. There the game asks the X server itself.
#pragma once

#include <SDL.h>

namespace engine {

// On an X server without a window manager: the window's size in pixels as
// the server has it. False elsewhere: there SDL's figures follow what the
// window manager did.
bool unmanagedWindowSize(SDL_Window* window, int& w, int& h);

// On an X server without a window manager: places and sizes the window
// itself, as nothing else would, and returns true. False elsewhere.
bool placeUnmanagedWindow(SDL_Window* window, const SDL_Rect& place);

}  // namespace engine
