// Functions of a library read in while the game runs (SDL_LoadObject), for
// the libraries the start does not wait for.
#pragma once

#include <SDL_loadso.h>

namespace engine {

// Looks `name` up in `library` into `out`; false when the library or the
// function is not there.
template <typename F>
bool findFunction(void* library, const char* name, F& out) {
    out = library ? reinterpret_cast<F>(SDL_LoadFunction(library, name)) : nullptr;
    return out != nullptr;
}

}  // namespace engine
