// The SDL functions the engine draws with, defined here in the bench: the
// engine's calls link to these, which record the call while a recording runs
// and pass it on to SDL's own function (found with dlsym). Only the game's
// calls pass through here; SDL's calls among its own functions do not.
#include "draw_recorder.h"

#include "draw_calls.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include <dlfcn.h>

namespace {

using drawcalls::Op;
using drawcalls::Record;

// State shared by the wrappers below. Textures and surfaces are known by address, so an entry
// holds only while its object lives; an address SDL hands out again must get a fresh entry.
struct Recording {
    bool on = false;
    std::vector<unsigned char> bytes;
    // Counts from 1, because 0 in a record means the window or no texture.
    uint32_t nextTexture = 1;
    std::unordered_map<const SDL_Texture*, uint32_t> textures;
    std::unordered_map<const SDL_Surface*, std::string> files;  // surfaces read by IMG_Load, by their file
};

// Built on first use, so a wrapper can call it however early SDL is used.
Recording& rec() {
    static Recording r;
    return r;
}

// Gives 0 for null and also for a texture that has no number, such as one made before start().
uint32_t idOf(const SDL_Texture* t) {
    if (!t) return 0;
    auto it = rec().textures.find(t);
    return it == rec().textures.end() ? 0 : it->second;
}

// Appends the record's raw memory, then up to two payload blocks, and sets `payload` to their
// total so that a reader can step to the next record. A record is 80 bytes, so one filled
// rectangle of 16 bytes adds 96. The reader has to share the layout of Record, since nothing is
// converted.
void put(const Record& r, const void* payload = nullptr, size_t n = 0, const void* more = nullptr, size_t m = 0) {
    Record copy = r;
    copy.payload = static_cast<uint32_t>(n + m);
    auto& b = rec().bytes;
    const auto* p = reinterpret_cast<const unsigned char*>(&copy);
    b.insert(b.end(), p, p + sizeof copy);
    if (n) b.insert(b.end(), static_cast<const unsigned char*>(payload), static_cast<const unsigned char*>(payload) + n);
    if (m) b.insert(b.end(), static_cast<const unsigned char*>(more), static_cast<const unsigned char*>(more) + m);
}

// Looks the texture's number up at once, so for a texture being destroyed this has to run before
// its entry is erased.
Record make(Op op, const SDL_Texture* tex = nullptr) {
    Record r;
    r.op = op;
    r.tex = idOf(tex);
    return r;
}

// A call with a few whole numbers: a colour, a mode.
void putValues(Op op, const SDL_Texture* tex, std::initializer_list<int32_t> values) {
    Record r = make(op, tex);
    int k = 0;
    // There is no bound check: the list must fit the eight slots of `i`. The callers here pass at
    // most four values.
    for (int32_t v : values) r.i[k++] = v;
    put(r);
}

// Null leaves the flag clear, which tells "no rectangle given" apart from a rectangle of zeros.
// Takes i[0] to i[3]; i[4] stays free for the flip.
void setSource(Record& r, const SDL_Rect* src) {
    if (!src) return;
    r.flags |= drawcalls::kSource;
    r.i[0] = src->x; r.i[1] = src->y; r.i[2] = src->w; r.i[3] = src->h;
}

// Takes f[0] to f[3]; f[4] stays free for the angle. Callers skip it for a null target, so that
// kTarget stays clear.
void setTarget(Record& r, float x, float y, float w, float h) {
    r.flags |= drawcalls::kTarget;
    r.f[0] = x; r.f[1] = y; r.f[2] = w; r.f[3] = h;
}

// Assigning through [] replaces an entry left at the same address, so the newest texture there
// owns the number.
uint32_t newTexture(const SDL_Texture* t) {
    if (!t) return 0;
    uint32_t id = rec().nextTexture++;
    rec().textures[t] = id;
    return id;
}

template <typename F>
F real(const char* name) {
    // RTLD_NEXT searches the libraries after this one in load order. A plain lookup could find the
    // wrapper itself, which would then call itself without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Declares a static inside the wrapper, so dlsym runs on its first call and later calls cost no
// lookup. The type comes from SDL's own declaration, which keeps the pointer in step with the
// wrapper's signature.
#define WH_REAL(name) static const auto real_##name = real<decltype(&name)>(#name)

}  // namespace

namespace drawrecorder {

// Drops what an earlier recording left, and switches on last, once the state is ready. Numbering
// starts again at 1, so the textures of two recordings are not comparable.
void start() {
    Recording& r = rec();
    r.bytes.clear();
    // Room for the whole run up front: the timed frames should not pay for
    // the recording growing.
    r.bytes.reserve(size_t(256) << 20);
    r.textures.clear();
    r.files.clear();
    r.nextTexture = 1;
    r.on = true;
}

// Puts a marker into the stream between two calls; it does nothing when no recording runs.
void markTiming() {
    if (rec().on) put(make(Op::StartTiming));
}

// Recording stops before the file is opened, so it is off even when this returns false.
bool finish(const std::string& file) {
    Recording& r = rec();
    r.on = false;
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(r.bytes.data(), 1, r.bytes.size(), out) == r.bytes.size();
    // fclose stands first in the condition so that the file is closed even after a short write; it
    // also reports an error that shows up only when buffered bytes are flushed.
    ok = std::fclose(out) == 0 && ok;
    r.bytes = {};
    r.textures.clear();
    r.files.clear();
    return ok;
}

}  // namespace drawrecorder

extern "C" {

// Remembers the path by surface, for SDL_CreateTextureFromSurface to pick up when the surface
// becomes a texture. A failed load leaves no entry.
SDL_Surface* IMG_Load(const char* file) {
    WH_REAL(IMG_Load);
    SDL_Surface* s = real_IMG_Load(file);
    if (s && rec().on) rec().files[s] = file;
    return s;
}

// Calls SDL first, since only a texture that was really made gets a number. The record is then
// either a file path, when IMG_Load read the surface, or a copy of the pixels.
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    WH_REAL(SDL_CreateTextureFromSurface);
    SDL_Texture* t = real_SDL_CreateTextureFromSurface(renderer, surface);
    if (!t || !rec().on) return t;
    Record r = make(Op::TextureFromFile);
    r.tex = newTexture(t);
    auto file = rec().files.find(surface);
    if (file != rec().files.end()) {
        put(r, file->second.data(), file->second.size());
        // The path is used once. Left in place, it could be taken for the source of a later
        // surface at the same address, such as a rendered text.
        rec().files.erase(file);
        return t;
    }
    r.op = Op::TextureFromPixels;
    r.i[0] = surface->w;
    r.i[1] = surface->h;
    r.i[2] = surface->pitch;
    r.i[3] = static_cast<int32_t>(surface->format->format);
    // Copies whole rows with their padding, which is why the pitch is recorded too: a pitch of 400
    // and a height of 20 give 8000 bytes, whatever the width.
    put(r, surface->pixels, static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h));
    return t;
}

// As with surfaces, a texture that could not be made is neither numbered nor recorded.
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    WH_REAL(SDL_CreateTexture);
    SDL_Texture* t = real_SDL_CreateTexture(renderer, format, access, w, h);
    if (!t || !rec().on) return t;
    Record r = make(Op::TextureTarget);
    r.tex = newTexture(t);
    r.i[0] = w; r.i[1] = h; r.i[2] = static_cast<int32_t>(format); r.i[3] = access;
    put(r);
    return t;
}

// A texture without a number gets no record, as the replay would have nothing to destroy.
void SDL_DestroyTexture(SDL_Texture* texture) {
    WH_REAL(SDL_DestroyTexture);
    if (rec().on && idOf(texture)) {
        put(make(Op::DestroyTexture, texture));
        // SDL may give the same address to a later texture, which must not inherit this number.
        rec().textures.erase(texture);
    }
    real_SDL_DestroyTexture(texture);
}

// A null texture becomes number 0, the window.
int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    WH_REAL(SDL_SetRenderTarget);
    if (rec().on) put(make(Op::SetTarget, texture));
    return real_SDL_SetRenderTarget(renderer, texture);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    WH_REAL(SDL_RenderClear);
    if (rec().on) put(make(Op::Clear));
    return real_SDL_RenderClear(renderer);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    WH_REAL(SDL_SetRenderDrawColor);
    if (rec().on) putValues(Op::DrawColor, nullptr, {r, g, b, a});
    return real_SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    WH_REAL(SDL_SetRenderDrawBlendMode);
    if (rec().on) putValues(Op::DrawBlendMode, nullptr, {static_cast<int32_t>(mode)});
    return real_SDL_SetRenderDrawBlendMode(renderer, mode);
}

// Written as a list of one, so the replay needs no separate operation for a single rectangle.
int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    WH_REAL(SDL_RenderFillRectF);
    if (rec().on && rect) put(make(Op::FillRects), rect, sizeof *rect);
    return real_SDL_RenderFillRectF(renderer, rect);
}

int SDL_RenderFillRectsF(SDL_Renderer* renderer, const SDL_FRect* rects, int count) {
    WH_REAL(SDL_RenderFillRectsF);
    // The number of rectangles is not stored: it is the payload divided by the 16 bytes of an
    // SDL_FRect, so 48 bytes mean three.
    if (rec().on && rects && count > 0) put(make(Op::FillRects), rects, sizeof *rects * static_cast<size_t>(count));
    return real_SDL_RenderFillRectsF(renderer, rects, count);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
    WH_REAL(SDL_RenderCopy);
    if (rec().on) {
        Record c = make(Op::Copy, texture);
        setSource(c, src);
        // The whole-number target is widened to floats so that the three copy operations share one
        // record layout.
        if (dst) setTarget(c, static_cast<float>(dst->x), static_cast<float>(dst->y), static_cast<float>(dst->w),
                           static_cast<float>(dst->h));
        put(c);
    }
    return real_SDL_RenderCopy(renderer, texture, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst) {
    WH_REAL(SDL_RenderCopyF);
    if (rec().on) {
        Record c = make(Op::CopyF, texture);
        setSource(c, src);
        if (dst) setTarget(c, dst->x, dst->y, dst->w, dst->h);
        put(c);
    }
    return real_SDL_RenderCopyF(renderer, texture, src, dst);
}

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst,
                      const double angle, const SDL_FPoint* center, const SDL_RendererFlip flip) {
    WH_REAL(SDL_RenderCopyExF);
    if (rec().on) {
        Record c = make(Op::CopyExF, texture);
        setSource(c, src);
        if (dst) setTarget(c, dst->x, dst->y, dst->w, dst->h);
        // Angle and flip go into the fifth slots, behind the two rectangles, which may both be
        // present.
        c.f[4] = static_cast<float>(angle);
        c.i[4] = flip;
        put(c);  // the engine turns about the centre (no centre given)
    }
    return real_SDL_RenderCopyExF(renderer, texture, src, dst, angle, center, flip);
}

// Vertices and indices are joined into one payload. Without indices the second block is empty and
// the vertices are drawn in order.
int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int numVertices,
                       const int* indices, int numIndices) {
    WH_REAL(SDL_RenderGeometry);
    if (rec().on && vertices && numVertices > 0) {
        Record c = make(Op::Geometry, texture);
        // The vertex count marks where the indices begin. A quad of 4 vertices at 20 bytes and 6
        // indices at 4 bytes gives 104 bytes; taking off 4 * 20 leaves 24, so 6 indices.
        c.i[0] = numVertices;
        put(c, vertices, sizeof *vertices * static_cast<size_t>(numVertices), indices,
            indices ? sizeof *indices * static_cast<size_t>(numIndices) : 0);
    }
    return real_SDL_RenderGeometry(renderer, texture, vertices, numVertices, indices, numIndices);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
    WH_REAL(SDL_SetTextureBlendMode);
    if (rec().on) putValues(Op::TextureBlendMode, texture, {static_cast<int32_t>(mode)});
    return real_SDL_SetTextureBlendMode(texture, mode);
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    WH_REAL(SDL_SetTextureAlphaMod);
    if (rec().on) putValues(Op::TextureAlphaMod, texture, {alpha});
    return real_SDL_SetTextureAlphaMod(texture, alpha);
}

int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    WH_REAL(SDL_SetTextureColorMod);
    if (rec().on) putValues(Op::TextureColorMod, texture, {r, g, b});
    return real_SDL_SetTextureColorMod(texture, r, g, b);
}

// A null rectangle, which turns clipping off, is recorded too, with kSource clear; without that
// record the replay would go on clipping.
int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    WH_REAL(SDL_RenderSetClipRect);
    if (rec().on) {
        Record c = make(Op::ClipRect);
        setSource(c, rect);
        put(c);
    }
    return real_SDL_RenderSetClipRect(renderer, rect);
}

// The record closes the frame, so it is written after the frame's draw calls and before SDL shows
// it.
void SDL_RenderPresent(SDL_Renderer* renderer) {
    WH_REAL(SDL_RenderPresent);
    if (rec().on) put(make(Op::Present));
    real_SDL_RenderPresent(renderer);
}

}  // extern "C"
