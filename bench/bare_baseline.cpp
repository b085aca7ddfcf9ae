// The bare baseline of the bench: a plain SDL program of its own, sharing
// none of the game's set-up (no allocator settings, no fonts, no tables; it
// links SDL and SDL_image alone). The bench runs it in a process of its own,
// side by side with the game.
//
//   wrackholm_baseline replay FILE WIDTH HEIGHT
//       Opens a window as the game does and replays the draw calls the game
//       made (recorded into FILE by the bench, see draw_calls.h): the
//       pictures read from the same files, the same copies, fills, blend
//       modes and targets. The frames before the recording's timing mark
//       are drawn untimed; prints "frames N ms M renderer NAME", M the
//       median time of a timed frame (events polled, frame drawn and
//       presented).
//   wrackholm_baseline first-frame PICTURE|-
//       A window of 1024 x 768 whose first frame shows PICTURE, read from
//       its file and drawn over the window (with -, a black frame). Writes
//       one line to standard output once the frame is presented, so that the
//       time from exec can be taken from outside.
#include "draw_calls.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using drawcalls::Op;
using drawcalls::Record;

// The window and renderer made as the game makes them.
bool openWindow(int w, int h, SDL_Window*& window, SDL_Renderer*& renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer != nullptr;
}

// The renderer's name, and for OpenGL the driver behind it.
std::string rendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return "?";
    std::string name = info.name;
    if (name.rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned);
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* gl = get(0x1F01 /* GL_RENDERER */)) name += " (" + std::string(reinterpret_cast<const char*>(gl)) + ")";
    }
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

struct Call {
    Record r;
    std::vector<unsigned char> payload;
};

bool readCalls(const char* file, std::vector<Call>& calls) {
    FILE* in = std::fopen(file, "rb");
    if (!in) return false;
    Call c;
    bool ok = true;
    while (std::fread(&c.r, sizeof c.r, 1, in) == 1) {
        c.payload.resize(c.r.payload);
        if (c.r.payload && std::fread(c.payload.data(), 1, c.r.payload, in) != c.r.payload) { ok = false; break; }
        calls.push_back(c);
    }
    std::fclose(in);
    return ok && !calls.empty();
}

SDL_Rect intRect(const int32_t* v) { return SDL_Rect{v[0], v[1], v[2], v[3]}; }
SDL_FRect floatRect(const float* v) { return SDL_FRect{v[0], v[1], v[2], v[3]}; }

class Replay {
public:
    explicit Replay(SDL_Renderer* r) : r_(r) {}
    ~Replay() {
        for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
    }

    void run(const Call& c) {
        const Record& r = c.r;
        SDL_Texture* tex = nullptr;
        if (auto it = textures_.find(r.tex); it != textures_.end()) tex = it->second;
        SDL_Rect src = intRect(r.i);
        SDL_FRect dst = floatRect(r.f);
        const SDL_Rect* srcPart = (r.flags & drawcalls::kSource) ? &src : nullptr;
        const SDL_FRect* dstPart = (r.flags & drawcalls::kTarget) ? &dst : nullptr;
        switch (r.op) {
            case Op::TextureFromFile: {
                std::string path(c.payload.begin(), c.payload.end());
                if (SDL_Surface* s = IMG_Load(path.c_str())) {
                    keep(r.tex, SDL_CreateTextureFromSurface(r_, s));
                    SDL_FreeSurface(s);
                }
                break;
            }
            case Op::TextureFromPixels: {
                auto* pixels = const_cast<unsigned char*>(c.payload.data());
                Uint32 format = static_cast<Uint32>(r.i[3]);
                if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, r.i[0], r.i[1],
                                                                        SDL_BITSPERPIXEL(format), r.i[2], format)) {
                    keep(r.tex, SDL_CreateTextureFromSurface(r_, s));
                    SDL_FreeSurface(s);
                }
                break;
            }
            case Op::TextureTarget:
                keep(r.tex, SDL_CreateTexture(r_, static_cast<Uint32>(r.i[2]), r.i[3], r.i[0], r.i[1]));
                break;
            case Op::DestroyTexture:
                if (tex) SDL_DestroyTexture(tex);
                textures_.erase(r.tex);
                break;
            case Op::SetTarget: SDL_SetRenderTarget(r_, tex); break;
            case Op::Clear: SDL_RenderClear(r_); break;
            case Op::DrawColor:
                SDL_SetRenderDrawColor(r_, static_cast<Uint8>(r.i[0]), static_cast<Uint8>(r.i[1]),
                                       static_cast<Uint8>(r.i[2]), static_cast<Uint8>(r.i[3]));
                break;
            case Op::DrawBlendMode: SDL_SetRenderDrawBlendMode(r_, static_cast<SDL_BlendMode>(r.i[0])); break;
            case Op::FillRects:
                SDL_RenderFillRectsF(r_, reinterpret_cast<const SDL_FRect*>(c.payload.data()),
                                     static_cast<int>(c.payload.size() / sizeof(SDL_FRect)));
                break;
            case Op::Copy: {
                SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                           static_cast<int>(dst.h)};
                if (tex) SDL_RenderCopy(r_, tex, srcPart, dstPart ? &d : nullptr);
                break;
            }
            case Op::CopyF:
                if (tex) SDL_RenderCopyF(r_, tex, srcPart, dstPart);
                break;
            case Op::CopyExF:
                if (tex)
                    SDL_RenderCopyExF(r_, tex, srcPart, dstPart, r.f[4], nullptr,
                                      static_cast<SDL_RendererFlip>(r.i[4]));
                break;
            case Op::Geometry: {
                size_t vertexBytes = static_cast<size_t>(r.i[0]) * sizeof(SDL_Vertex);
                if (vertexBytes > c.payload.size()) break;
                const auto* v = reinterpret_cast<const SDL_Vertex*>(c.payload.data());
                const auto* idx = reinterpret_cast<const int*>(c.payload.data() + vertexBytes);
                int indices = static_cast<int>((c.payload.size() - vertexBytes) / sizeof(int));
                SDL_RenderGeometry(r_, tex, v, r.i[0], indices ? idx : nullptr, indices);
                break;
            }
            case Op::TextureBlendMode:
                if (tex) SDL_SetTextureBlendMode(tex, static_cast<SDL_BlendMode>(r.i[0]));
                break;
            case Op::TextureAlphaMod:
                if (tex) SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(r.i[0]));
                break;
            case Op::TextureColorMod:
                if (tex)
                    SDL_SetTextureColorMod(tex, static_cast<Uint8>(r.i[0]), static_cast<Uint8>(r.i[1]),
                                           static_cast<Uint8>(r.i[2]));
                break;
            case Op::ClipRect: SDL_RenderSetClipRect(r_, srcPart); break;
            case Op::Present: SDL_RenderPresent(r_); break;
            case Op::StartTiming: break;
        }
    }

private:
    // Each texture of a recording has a number of its own, never used again.
    void keep(uint32_t id, SDL_Texture* t) {
        if (t) textures_[id] = t;
    }

    SDL_Renderer* r_;
    std::unordered_map<uint32_t, SDL_Texture*> textures_;
};

int replay(const char* file, int w, int h) {
    std::vector<Call> calls;
    if (!readCalls(file, calls)) {
        std::fprintf(stderr, "wrackholm_baseline: cannot read the draw calls in %s\n", file);
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!openWindow(w, h, window, renderer)) {
        std::fprintf(stderr, "wrackholm_baseline: no window: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<double> times;
    {
        Replay replay(renderer);
        size_t next = 0;
        SDL_Event e;
        // The frames before the mark: the pictures loaded, as the game's
        // scene was made ready.
        for (; next < calls.size() && calls[next].r.op != Op::StartTiming; ++next) replay.run(calls[next]);
        using Clock = std::chrono::steady_clock;
        Clock::time_point start;
        bool frameStart = true;
        for (; next < calls.size(); ++next) {
            if (frameStart) {
                start = Clock::now();
                while (SDL_PollEvent(&e)) {}
                frameStart = false;
            }
            replay.run(calls[next]);
            if (calls[next].r.op == Op::Present) {
                times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                frameStart = true;
            }
        }
    }
    int frames = static_cast<int>(times.size());
    std::sort(times.begin(), times.end());
    double ms = frames == 0 ? 0 : frames % 2 ? times[frames / 2] : (times[frames / 2 - 1] + times[frames / 2]) / 2;
    std::printf("frames %d ms %.4f renderer %s\n", frames, ms, rendererName(renderer).c_str());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return frames > 0 ? 0 : 1;
}

int firstFrame(const char* picture) {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!openWindow(1024, 768, window, renderer)) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (std::strcmp(picture, "-") != 0) {
        SDL_Texture* t = IMG_LoadTexture(renderer, picture);
        if (!t) return 1;
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    std::printf("shown\n");
    std::fflush(stdout);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "replay") == 0) return replay(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 3 && std::strcmp(argv[1], "first-frame") == 0) return firstFrame(argv[2]);
    std::fprintf(stderr, "usage: wrackholm_baseline replay FILE WIDTH HEIGHT | first-frame PICTURE|-\n");
    return 2;
}
