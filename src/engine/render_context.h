// The SDL objects the renderer draws with (engine-internal).
#pragma once

#include <SDL.h>

namespace engine {

struct RenderContext {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // draws the canvas
    SDL_Texture* canvas = nullptr;     // window mode: the canvas-size target
    SDL_Surface* surface = nullptr;    // headless: the canvas-size surface
};

RenderContext& renderContext();

}  // namespace engine
