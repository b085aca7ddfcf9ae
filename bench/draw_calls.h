// The draw calls of the game's frames as written by the recorder
// (draw_recorder.cpp, in the bench) and replayed by the bare baseline
// (bare_baseline.cpp, a program of its own): one record per SDL call, in the
// order the game made them, each followed by its payload bytes.
//
// Textures are numbered as the game makes them. A picture texture names the
// file it was read from, so that the baseline reads the same file; any other
// texture made from pixels (a text, a placeholder's label) carries those
// pixels; the canvas carries its size and format.
#pragma once

#include <cstdint>

namespace drawcalls {

enum class Op : uint32_t {
    TextureFromFile,    // tex; payload: the file's path
    TextureFromPixels,  // tex, i = {w, h, pitch, format}; payload: the pixels
    TextureTarget,      // tex, i = {w, h, format, access}
    DestroyTexture,     // tex
    SetTarget,          // tex (0: the window)
    Clear,
    DrawColor,          // i = {r, g, b, a}
    DrawBlendMode,      // i[0]
    FillRects,          // payload: SDL_FRect[]
    Copy,               // tex, i = the source rectangle, f = the target one (flags: which are given)
    CopyF,              // as Copy
    CopyExF,            // as Copy, f[4] = the angle, i[4] = the flip
    Geometry,           // tex, i[0] = vertices; payload: SDL_Vertex[], then int indices
    TextureBlendMode,   // tex, i[0]
    TextureAlphaMod,    // tex, i[0]
    TextureColorMod,    // tex, i = {r, g, b}
    ClipRect,           // i = the rectangle (flags: whether one is given)
    Present,            // the end of a frame
    StartTiming,        // the frames after this one are timed
};

inline constexpr uint32_t kSource = 1;  // a source rectangle (a clip rectangle) is given
inline constexpr uint32_t kTarget = 2;  // a target rectangle is given

struct Record {
    Op op = Op::Present;
    uint32_t tex = 0;
    int32_t i[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    float f[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    uint32_t flags = 0;    // kSource, kTarget
    uint32_t payload = 0;  // bytes that follow the record
};

}  // namespace drawcalls
