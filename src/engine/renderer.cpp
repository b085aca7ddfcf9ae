#include "engine/renderer.h"

#include "engine/picture_header.h"
#include "engine/render_context.h"
#include "engine/text_layout.h"
#include "engine/viewport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- assets

static fs::path& rootPath() {
    static fs::path root = "assets";
    return root;
}

void forgetPictures();

// A new asset folder: pictures found (or missed) in the old one are forgotten.
void setAssetRoot(const fs::path& root) {
    if (root != rootPath()) forgetPictures();
    rootPath() = root;
}
const fs::path& assetRoot() { return rootPath(); }

namespace {

// A picture of the asset folder. Its size (read from the file's header) and
// whether it was found stay known for the whole run; its pixels (a texture of
// the renderer, or a decoded surface while there is no renderer) are loaded
// when it is first drawn and released once no object of the tree shows it any
// more.
struct Picture {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Renderer* owner = nullptr;
    bool found = false;
    int w = 0, h = 0;
    unsigned long drawnFrame = 0;
    void release() {
        if (texture) SDL_DestroyTexture(texture);
        if (surface) SDL_FreeSurface(surface);
        texture = nullptr;
        surface = nullptr;
        owner = nullptr;
    }
    bool loaded() const { return texture || surface; }
    size_t bytes() const { return loaded() ? static_cast<size_t>(w) * static_cast<size_t>(h) * 4 : 0; }
    ~Picture() { release(); }
};

std::unordered_map<std::string, std::unique_ptr<Picture>>& pictures() {
    static std::unordered_map<std::string, std::unique_ptr<Picture>> cache;
    return cache;
}

// ---------------------------------------------------------------- picture memory

// The large blocks SDL allocates while a picture loads (the decoded surface,
// its copy converted for the texture, the software renderer's texture) are
// mapped from the system one by one and unmapped when freed. Left to the
// allocator they would leave holes of a picture's size between the blocks
// that outlive them, and its threshold for mapping blocks directly rises with
// every large block freed, so each map opening would grow the heap again.
// Everything else SDL allocates (the scratch of a frame's scaled copies
// among it) stays with the default allocator.
#if defined(__unix__) && defined(MAP_ANONYMOUS)
constexpr size_t kOwnMappingBytes = size_t{1} << 20;

thread_local bool loadingPicture = false;

struct SdlAllocator {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
};

SdlAllocator& defaultAllocator() {
    static SdlAllocator a;
    return a;
}

// The blocks mapped apart, by address, with their mapped length.
struct OwnMappings {
    std::mutex lock;
    std::unordered_map<void*, size_t> lengths;
};

OwnMappings& ownMappings() {
    static OwnMappings* m = new OwnMappings;  // outlives every static that frees through SDL
    return *m;
}

void* mapApart(size_t n) {
    long page = sysconf(_SC_PAGESIZE);
    size_t length = (n + static_cast<size_t>(page) - 1) / static_cast<size_t>(page) * static_cast<size_t>(page);
    void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    OwnMappings& m = ownMappings();
    std::lock_guard<std::mutex> guard(m.lock);
    m.lengths[p] = length;
    return p;
}

// The mapped length of a block mapped apart, 0 for any other; `forget`
// drops it from the table.
size_t mappedLength(void* p, bool forget) {
    OwnMappings& m = ownMappings();
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.lengths.find(p);
    if (it == m.lengths.end()) return 0;
    size_t length = it->second;
    if (forget) m.lengths.erase(it);
    return length;
}

void* SDLCALL pictureMalloc(size_t n) {
    if (loadingPicture && n >= kOwnMappingBytes)
        if (void* p = mapApart(n)) return p;
    return defaultAllocator().malloc(n);
}

void* SDLCALL pictureCalloc(size_t count, size_t size) {
    if (loadingPicture && size && count >= kOwnMappingBytes / size && count <= SIZE_MAX / size)
        if (void* p = mapApart(count * size)) return p;  // fresh pages read as zero
    return defaultAllocator().calloc(count, size);
}

void SDLCALL pictureFree(void* p) {
    if (!p) return;
    if (size_t length = mappedLength(p, true)) munmap(p, length);
    else defaultAllocator().free(p);
}

void* SDLCALL pictureRealloc(void* p, size_t n) {
    size_t length = p ? mappedLength(p, false) : 0;
    if (!length) return defaultAllocator().realloc(p, n);
    if (n <= length) return p;
    void* grown = pictureMalloc(n);
    if (!grown) return nullptr;
    std::memcpy(grown, p, length);
    pictureFree(p);
    return grown;
}

// While it lives, the large blocks SDL allocates on this thread are mapped apart.
struct PictureLoad {
    PictureLoad() {
        static std::once_flag installed;
        std::call_once(installed, [] {
            SdlAllocator& d = defaultAllocator();
            SDL_GetMemoryFunctions(&d.malloc, &d.calloc, &d.realloc, &d.free);
            SDL_SetMemoryFunctions(pictureMalloc, pictureCalloc, pictureRealloc, pictureFree);
        });
        loadingPicture = true;
    }
    ~PictureLoad() { loadingPicture = false; }
    PictureLoad(const PictureLoad&) = delete;
    PictureLoad& operator=(const PictureLoad&) = delete;
};
#else
struct PictureLoad {};
#endif

bool safeRelative(const std::string& path) {
    // Asset paths are fixed in the code, but never let one climb out of the folder.
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) return false;
    return true;
}

// Reads the file; with a renderer the pixels go straight into a texture, so
// that only one copy of a picture is ever held.
bool loadPixels(const std::string& path, Picture& p) {
    p.release();
    PictureLoad placedApart;
    if (!safeRelative(path)) return false;
    fs::path full = rootPath() / path;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) return false;
    SDL_Surface* s = IMG_Load(full.string().c_str());
    if (!s) return false;
    p.w = s->w;
    p.h = s->h;
    SDL_Renderer* r = renderContext().renderer;
    if (!r) {
        p.surface = s;
        return true;
    }
    p.texture = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (!p.texture) return false;
    p.owner = r;
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    return true;
}

// Whether the picture is there, and its size: from the file's header, or,
// when the header tells none, by decoding the file (whose pixels are kept).
bool findPicture(const std::string& path, Picture& p) {
    if (!safeRelative(path)) return false;
    fs::path full = rootPath() / path;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) return false;
    if (readPictureHeaderSize(full, p.w, p.h)) return true;
    return loadPixels(path, p);
}

Picture& picture(const std::string& path) {
    auto& slot = pictures()[path];
    if (!slot) {
        slot = std::make_unique<Picture>();
        slot->found = findPicture(path, *slot);
    }
    return *slot;
}

}  // namespace

void forgetPictures() { pictures().clear(); }

void releaseUnusedPictures() {
    std::unordered_map<std::string, bool> shown;
    forEachObject([&](DisplayObject& o) {
        if (auto* img = dynamic_cast<Image*>(&o)) shown[img->path] = true;
        else if (auto* sprite = dynamic_cast<Sprite*>(&o)) shown[sprite->path] = true;
    });
    bool released = false;
    for (auto& [path, p] : pictures())
        if (p->loaded() && !shown.count(path)) {
            p->release();
            released = true;
        }
#if defined(__GLIBC__)
    // The allocator keeps freed blocks for reuse (so that the scratch
    // pictures a frame's scaled copies take come from memory already
    // mapped); the pixels a scene leaves behind go back to the system here.
    if (released) malloc_trim(0);
#endif
}

namespace {

bool& geometryPath() {
    static bool on = false;
    return on;
}

// The software renderer cuts a rectangle's corner and size to whole pixels
// (as it does quads of two triangles), but a triangle fan's every edge; filled
// boxes snap their edges as the fans they were drawn as before.
bool& softwareTarget() {
    static bool on = true;
    return on;
}

float snapped(double v) { return softwareTarget() ? std::floor(static_cast<float>(v)) : static_cast<float>(v); }

unsigned long& frameNumber() {
    static unsigned long n = 0;
    return n;
}
size_t& frameBytes() {
    static size_t bytes = 0;
    return bytes;
}

// The texture for drawing, loaded again when it was released or belongs to
// another renderer.
SDL_Texture* textureOf(const std::string& path, Picture& p) {
    SDL_Renderer* r = renderContext().renderer;
    if (!p.found || !r) return nullptr;
    if (!p.texture || p.owner != r) {
        // A file whose header reads but whose pixels do not decode draws
        // as missing from now on.
        if (!loadPixels(path, p)) {
            p.found = false;
            return nullptr;
        }
    }
    if (p.texture && p.drawnFrame != frameNumber()) {
        p.drawnFrame = frameNumber();
        frameBytes() += p.bytes();
    }
    return p.texture;
}

}  // namespace

void setGeometryDrawing(bool on) { geometryPath() = on; }

void beginFrameStats() {
    SDL_RendererInfo info{};
    softwareTarget() = !renderContext().renderer || SDL_GetRendererInfo(renderContext().renderer, &info) != 0 ||
                       (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    ++frameNumber();
    frameBytes() = 0;
}

bool pictureHeld(const std::string& path) {
    auto it = pictures().find(path);
    return it != pictures().end() && it->second->loaded();
}

PictureStats pictureStats() {
    PictureStats out;
    for (auto& [path, p] : pictures())
        if (p->loaded()) {
            ++out.held;
            out.heldBytes += p->bytes();
        }
    out.lastFrameBytes = frameBytes();
    return out;
}

// ---------------------------------------------------------------- texts

bool isRightToLeft(const std::string& text) { return layoutText("Georgia.ttf", 20, text, 0).rightToLeft; }

void measureText(const std::string& font, double size, const std::string& text, double wrapWidth,
                 double& w, double& h) {
    TextLayout layout = layoutText(font, size, text, wrapWidth);
    w = layout.width;
    h = layout.height;
}

bool imageSize(const std::string& path, double& w, double& h) {
    Picture& p = picture(path);
    if (!p.found) return false;
    w = p.w;
    h = p.h;
    return true;
}

// ---------------------------------------------------------------- drawing

struct Renderer::Impl {};

namespace {

Uint8 byteOf(double f) { return static_cast<Uint8>(std::clamp(f, 0.0, 1.0) * 255.0 + 0.5); }

// True when the transform keeps axes on axes (no rotation, no shear).
bool axisAligned(const Affine& m) { return std::fabs(m.b) < 1e-9 && std::fabs(m.c) < 1e-9; }

// True when the local box lies wholly outside the canvas (with a margin for strokes).
bool offCanvas(const Affine& m, double l, double t, double w, double h, double margin = 0) {
    Vec2 c[4] = {m.apply({l, t}), m.apply({l + w, t}), m.apply({l + w, t + h}), m.apply({l, t + h})};
    double xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (auto& p : c) {
        xMin = std::min(xMin, p.x); xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y); yMax = std::max(yMax, p.y);
    }
    return xMax + margin <= 0 || yMax + margin <= 0 || xMin - margin >= kCanvasWidth || yMin - margin >= kCanvasHeight;
}

// The canvas rectangle of an axis-aligned local box (mirroring reported apart).
SDL_FRect deviceRect(const Affine& m, double l, double t, double w, double h, bool snap, bool* flipX = nullptr,
                     bool* flipY = nullptr) {
    Vec2 p = m.apply({l, t});
    double dw = w * m.a, dh = h * m.d;
    if (flipX) *flipX = dw < 0;
    if (flipY) *flipY = dh < 0;
    if (dw < 0) { p.x += dw; dw = -dw; }
    if (dh < 0) { p.y += dh; dh = -dh; }
    if (!snap) return SDL_FRect{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(dw), static_cast<float>(dh)};
    float x0 = snapped(p.x), y0 = snapped(p.y), x1 = snapped(p.x + dw), y1 = snapped(p.y + dh);
    return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

// The draw colour; opaque colours overwrite, others blend.
void setDrawColor(SDL_Renderer* r, const Color& c, double alpha) {
    Uint8 a = byteOf(c.a * alpha);
    SDL_SetRenderDrawColor(r, byteOf(c.r), byteOf(c.g), byteOf(c.b), a);
    SDL_SetRenderDrawBlendMode(r, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_Vertex vertex(const Affine& m, double x, double y, const Color& c, double alpha, float u = 0, float v = 0) {
    Vec2 p = m.apply({x, y});
    SDL_Vertex out;
    out.position = SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)};
    auto byte = [](double f) { return static_cast<Uint8>(std::clamp(f, 0.0, 1.0) * 255.0 + 0.5); };
    out.color = SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
    out.tex_coord = SDL_FPoint{u, v};
    return out;
}

void geometryQuad(SDL_Texture* tex, const Affine& m, double l, double t, double w, double h, double alpha,
                  Color tint, float u0, float v0, float u1, float v1) {
    SDL_Renderer* r = renderContext().renderer;
    SDL_Vertex v[4] = {vertex(m, l, t, tint, alpha, u0, v0), vertex(m, l + w, t, tint, alpha, u1, v0),
                       vertex(m, l + w, t + h, tint, alpha, u1, v1), vertex(m, l, t + h, tint, alpha, u0, v1)};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, tex, v, 4, idx, 6);
}

// A texture (or the part of it between the texture coordinates) drawn onto
// a local box: a plain copy when the box stays axis aligned, a rotated copy
// when it only turns, geometry only for a sheared box (and a turned one on
// the software renderer). Tint and alpha
// modulate the texture; off the canvas or fully transparent, nothing is drawn.
void texturedQuad(SDL_Texture* tex, const Affine& m, double l, double t, double w, double h, double alpha,
                  Color tint = {1, 1, 1, 1}, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    SDL_Renderer* r = renderContext().renderer;
    if (!r || !tex) return;
    if (geometryPath()) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return geometryQuad(tex, m, l, t, w, h, alpha, tint, u0, v0, u1, v1);
    }
    Uint8 a = byteOf(tint.a * alpha);
    if (a == 0 || offCanvas(m, l, t, w, h)) return;
    Uint32 format = 0;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, &format, nullptr, &tw, &th);
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
    src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
    src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
    const SDL_Rect* srcPart = (u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1) ? nullptr : &src;
    SDL_SetTextureColorMod(tex, byteOf(tint.r), byteOf(tint.g), byteOf(tint.b));
    SDL_SetTextureAlphaMod(tex, a);
    SDL_BlendMode want = (a == 255 && !SDL_ISPIXELFORMAT_ALPHA(format)) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_BlendMode have = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &have);
    if (have != want) SDL_SetTextureBlendMode(tex, want);
    if (axisAligned(m)) {
        bool fx = false, fy = false;
        SDL_FRect dst = deviceRect(m, l, t, w, h, false, &fx, &fy);
        if (!fx && !fy) SDL_RenderCopyF(r, tex, srcPart, &dst);
        else
            SDL_RenderCopyExF(r, tex, srcPart, &dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>((fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0)));
        return;
    }
    // Columns of the transform: where the local x and y axes go.
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx <= 0 || sy <= 0) return;
    // A sheared box needs triangles. So does a turned one on the software
    // renderer, whose turned copy scales into a scratch picture first and then
    // turns it, sampling twice (slower, and blurrier than the triangles).
    if (softwareTarget() || std::fabs(m.a * m.c + m.b * m.d) > 1e-6 * sx * sy) {
        if (have != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return geometryQuad(tex, m, l, t, w, h, alpha, tint, u0, v0, u1, v1);
    }
    bool mirrored = m.a * m.d - m.b * m.c < 0;
    double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
    Vec2 centre = m.apply({l + w / 2, t + h / 2});
    double dw = w * sx, dh = h * sy;
    SDL_FRect dst{static_cast<float>(centre.x - dw / 2), static_cast<float>(centre.y - dh / 2), static_cast<float>(dw),
                  static_cast<float>(dh)};
    SDL_RenderCopyExF(r, tex, srcPart, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void fillPolygon(const std::vector<Vec2>& pts, const Affine& m, const Color& c, double alpha,
                 const std::optional<Gradient>& gradient = std::nullopt) {
    SDL_Renderer* r = renderContext().renderer;
    if (!r || pts.size() < 3) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    double yMin = 1e18, yMax = -1e18;
    for (auto& p : pts) { yMin = std::min(yMin, p.y); yMax = std::max(yMax, p.y); }
    auto colorAt = [&](double y) {
        if (!gradient) return c;
        double t = yMax > yMin ? (y - yMin) / (yMax - yMin) : 0;
        const Color& a = gradient->top;
        const Color& b = gradient->bottom;
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    // Fan from the centroid (the shapes drawn are convex or nearly so).
    Vec2 centre{0, 0};
    for (auto& p : pts) { centre.x += p.x; centre.y += p.y; }
    centre.x /= pts.size();
    centre.y /= pts.size();
    std::vector<SDL_Vertex> v;
    v.push_back(vertex(m, centre.x, centre.y, colorAt(centre.y), alpha));
    for (auto& p : pts) v.push_back(vertex(m, p.x, p.y, colorAt(p.y), alpha));
    std::vector<int> idx;
    for (size_t i = 0; i < pts.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(1 + i));
        idx.push_back(static_cast<int>(1 + (i + 1) % pts.size()));
    }
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void strokePolygon(const std::vector<Vec2>& pts, const Affine& m, const Color& c, double width, double alpha) {
    SDL_Renderer* r = renderContext().renderer;
    if (!r || pts.size() < 2 || width <= 0) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len <= 0) continue;
        double nx = -dy / len * width / 2, ny = dx / len * width / 2;
        int base = static_cast<int>(v.size());
        v.push_back(vertex(m, a.x + nx, a.y + ny, c, alpha));
        v.push_back(vertex(m, b.x + nx, b.y + ny, c, alpha));
        v.push_back(vertex(m, b.x - nx, b.y - ny, c, alpha));
        v.push_back(vertex(m, a.x - nx, a.y - ny, c, alpha));
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    if (!v.empty())
        SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

std::vector<Vec2> roundedRectPoints(double l, double t, double w, double h, double radius) {
    std::vector<Vec2> pts;
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    if (radius <= 0) return {{l, t}, {l + w, t}, {l + w, t + h}, {l, t + h}};
    const int seg = 6;
    struct Corner { double cx, cy, a0; } corners[4] = {
        {l + w - radius, t + radius, -90}, {l + w - radius, t + h - radius, 0},
        {l + radius, t + h - radius, 90}, {l + radius, t + radius, 180}};
    for (auto& c : corners) {
        for (int i = 0; i <= seg; ++i) {
            double a = (c.a0 + 90.0 * i / seg) * M_PI / 180;
            pts.push_back({c.cx + radius * std::cos(a), c.cy + radius * std::sin(a)});
        }
    }
    return pts;
}

// An axis-aligned box filled as rectangles: one, or with rounded corners a
// body and one row per pixel of the corners.
void fillBox(const Affine& m, double l, double t, double w, double h, double radius, const Color& c, double alpha) {
    SDL_Renderer* r = renderContext().renderer;
    SDL_FRect box = deviceRect(m, l, t, w, h, true);
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    setDrawColor(r, c, alpha);
    if (radius <= 0) {
        SDL_RenderFillRectF(r, &box);
        return;
    }
    double rx = radius * std::fabs(m.a), ry = radius * std::fabs(m.d);
    std::vector<SDL_FRect> rows;
    int n = std::min(static_cast<int>(std::lround(ry)), static_cast<int>(box.h / 2));
    for (int k = 0; k < n; ++k) {
        double dy = ry - (k + 0.5);  // from the corner circles' centre line
        double inset = rx - rx * std::sqrt(std::max(0.0, 1 - (dy / ry) * (dy / ry)));
        float x0 = snapped(box.x + inset), x1 = snapped(box.x + box.w - inset);
        rows.push_back({x0, box.y + k, x1 - x0, 1});
        rows.push_back({x0, box.y + box.h - k - 1, x1 - x0, 1});
    }
    rows.push_back({box.x, box.y + n, box.w, box.h - 2 * n});
    SDL_RenderFillRectsF(r, rows.data(), static_cast<int>(rows.size()));
}

// The outline of an axis-aligned box as the four bands the polygon stroke
// draws along its edges.
void strokeBox(const Affine& m, double l, double t, double w, double h, const Color& c, double width, double alpha) {
    SDL_Renderer* r = renderContext().renderer;
    double hw = width / 2;
    SDL_FRect bands[4] = {deviceRect(m, l, t - hw, w, width, false), deviceRect(m, l + w - hw, t, width, h, false),
                          deviceRect(m, l, t + h - hw, w, width, false), deviceRect(m, l - hw, t, width, h, false)};
    setDrawColor(r, c, alpha);
    SDL_RenderFillRectsF(r, bands, 4);
}

// Texts rendered once and kept while they do not change.
struct TextTexture {
    unsigned version = 0;
    SDL_Texture* texture = nullptr;
    SDL_Renderer* owner = nullptr;
    int w = 0, h = 0;
    ~TextTexture() { if (texture) SDL_DestroyTexture(texture); }
};

std::unordered_map<const Text*, std::unique_ptr<TextTexture>>& textCache() {
    static std::unordered_map<const Text*, std::unique_ptr<TextTexture>> cache;
    return cache;
}

SDL_Texture* renderTextTexture(const std::string& font, double size, const std::string& text, double wrap,
                               TextAlign align, const std::optional<Gradient>& gradient, int& w, int& h) {
    SDL_Renderer* r = renderContext().renderer;
    if (!r || text.empty()) return nullptr;
    TextLayout layout = layoutText(font, size, text, wrap);
    SDL_Surface* s = renderTextLayout(layout, align, wrap > 0 ? wrap : layout.width);
    if (!s) return nullptr;
    if (gradient) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = conv;
        if (!s) return nullptr;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            double t = s->h > 1 ? static_cast<double>(y) / (s->h - 1) : 0;
            const Color& a = gradient->top;
            const Color& b = gradient->bottom;
            Uint8 cr = static_cast<Uint8>(255 * (a.r + (b.r - a.r) * t));
            Uint8 cg = static_cast<Uint8>(255 * (a.g + (b.g - a.g) * t));
            Uint8 cb = static_cast<Uint8>(255 * (a.b + (b.b - a.b) * t));
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                Uint32 alpha = row[x] & 0xFF000000u;
                row[x] = alpha | (Uint32(cr) << 16) | (Uint32(cg) << 8) | Uint32(cb);
            }
        }
        SDL_UnlockSurface(s);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string b = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = b.find_last_of('.');
    return dot == std::string::npos ? b : b.substr(0, dot);
}

// The muted rectangle that stands for a missing picture, with its name.
void drawPlaceholder(const std::string& path, const Affine& m, double l, double t, double w, double h, double alpha) {
    const Color fill{0.36, 0.34, 0.31, 0.55}, edge{0.62, 0.58, 0.50, 0.8};
    if (!geometryPath() && axisAligned(m)) {
        fillBox(m, l, t, w, h, 0, fill, alpha);
        strokeBox(m, l, t, w, h, edge, 2, alpha);
    } else {
        std::vector<Vec2> box = {{l, t}, {l + w, t}, {l + w, t + h}, {l, t + h}};
        fillPolygon(box, m, fill, alpha);
        strokePolygon(box, m, edge, 2, alpha);
    }
    static std::unordered_map<std::string, std::unique_ptr<TextTexture>> labels;
    auto& label = labels[path];
    if (!label) label = std::make_unique<TextTexture>();
    if (!label->texture || label->owner != renderContext().renderer) {
        if (label->texture) SDL_DestroyTexture(label->texture);
        label->texture = renderTextTexture("native.systemFont", 14, baseName(path), 0, TextAlign::Center,
                                           std::nullopt, label->w, label->h);
        label->owner = renderContext().renderer;
    }
    if (label->texture && w >= 20 && h >= 12) {
        double scale = std::min(1.0, (w - 8) / std::max(1, label->w));
        double lw = label->w * scale, lh = label->h * scale;
        texturedQuad(label->texture, m, l + (w - lw) / 2, t + (h - lh) / 2, lw, lh, alpha,
                     Color{0.92, 0.88, 0.78, 0.9});
    }
}

}  // namespace

// Skipped before anything is loaded or drawn: a leaf wholly off the canvas or
// fully transparent (hit testing does not depend on drawing).
static bool skipped(const Affine& m, double l, double t, double w, double h, double alpha, double margin = 0) {
    if (geometryPath()) return false;
    return byteOf(alpha) == 0 || offCanvas(m, l, t, w, h, margin);
}

void Renderer::drawImage(const Image& image, const Affine& m, double alpha) {
    double l = -image.anchorX * image.w, t = -image.anchorY * image.h;
    if (skipped(m, l, t, image.w, image.h, alpha, 1)) return;
    Picture& p = picture(image.path);
    SDL_Texture* tex = textureOf(image.path, p);
    if (tex) texturedQuad(tex, m, l, t, image.w, image.h, alpha);
    else drawPlaceholder(image.path, m, l, t, image.w, image.h, alpha);
}

void Renderer::drawSprite(const Sprite& sprite, const Affine& m, double alpha) {
    double l = -sprite.anchorX * sprite.frameW, t = -sprite.anchorY * sprite.frameH;
    if (skipped(m, l, t, sprite.frameW, sprite.frameH, alpha, 1)) return;
    Picture& p = picture(sprite.path);
    SDL_Texture* tex = textureOf(sprite.path, p);
    if (!tex) { drawPlaceholder(sprite.path, m, l, t, sprite.frameW, sprite.frameH, alpha); return; }
    int perRow = std::max(1, static_cast<int>(p.w / std::max(1.0, sprite.frameW)));
    int frame = sprite.currentFrame();
    double fx = (frame % perRow) * sprite.frameW, fy = (frame / perRow) * sprite.frameH;
    float u0 = static_cast<float>(fx / p.w), v0 = static_cast<float>(fy / p.h);
    float u1 = static_cast<float>((fx + sprite.frameW) / p.w);
    float v1 = static_cast<float>((fy + sprite.frameH) / p.h);
    texturedQuad(tex, m, l, t, sprite.frameW, sprite.frameH, alpha, {1, 1, 1, 1}, u0, v0, u1, v1);
}

void Renderer::drawRect(const RectShape& rect, const Affine& m, double alpha) {
    double l = -rect.anchorX * rect.w, t = -rect.anchorY * rect.h;
    if (skipped(m, l, t, rect.w, rect.h, alpha, rect.strokeWidth / 2 + 1)) return;
    if (!geometryPath() && axisAligned(m)) {
        if (rect.gradient) fillPolygon(roundedRectPoints(l, t, rect.w, rect.h, rect.cornerRadius), m, rect.fill, alpha,
                                       rect.gradient);
        else fillBox(m, l, t, rect.w, rect.h, rect.cornerRadius, rect.fill, alpha);
        if (rect.strokeWidth > 0) {
            if (rect.cornerRadius > 0)
                strokePolygon(roundedRectPoints(l, t, rect.w, rect.h, rect.cornerRadius), m, rect.stroke,
                              rect.strokeWidth, alpha);
            else strokeBox(m, l, t, rect.w, rect.h, rect.stroke, rect.strokeWidth, alpha);
        }
        return;
    }
    auto pts = roundedRectPoints(l, t, rect.w, rect.h, rect.cornerRadius);
    fillPolygon(pts, m, rect.fill, alpha, rect.gradient);
    if (rect.strokeWidth > 0) strokePolygon(pts, m, rect.stroke, rect.strokeWidth, alpha);
}

void Renderer::drawCircle(const CircleShape& circle, const Affine& m, double alpha) {
    double cx = -circle.anchorX * circle.radius * 2 + circle.radius;
    double cy = -circle.anchorY * circle.radius * 2 + circle.radius;
    double d = circle.radius * 2;
    if (skipped(m, cx - circle.radius, cy - circle.radius, d, d, alpha, circle.strokeWidth / 2 + 1)) return;
    std::vector<Vec2> pts;
    const int seg = 48;
    for (int i = 0; i < seg; ++i) {
        double a = 2 * M_PI * i / seg;
        pts.push_back({cx + circle.radius * std::cos(a), cy + circle.radius * std::sin(a)});
    }
    fillPolygon(pts, m, circle.fill, alpha, circle.gradient);
    if (circle.strokeWidth > 0) strokePolygon(pts, m, circle.stroke, circle.strokeWidth, alpha);
}

void Renderer::drawPolygon(const PolygonShape& poly, const Affine& m, double alpha) {
    double w = poly.width(), h = poly.height();
    double ox = -poly.anchorX * w + w / 2, oy = -poly.anchorY * h + h / 2;
    if (skipped(m, -poly.anchorX * w, -poly.anchorY * h, w, h, alpha, poly.strokeWidth / 2 + 1)) return;
    std::vector<Vec2> pts;
    for (auto& p : poly.points) pts.push_back({p.x + ox, p.y + oy});
    fillPolygon(pts, m, poly.fill, alpha, poly.gradient);
    if (poly.strokeWidth > 0) strokePolygon(pts, m, poly.stroke, poly.strokeWidth, alpha);
}

void Renderer::drawText(const Text& text, const Affine& m, double alpha) {
    auto& slot = textCache()[&text];
    if (!slot) slot = std::make_unique<TextTexture>();
    SDL_Renderer* r = renderContext().renderer;
    if (slot->version != text.version() || slot->owner != r) {
        if (slot->texture) SDL_DestroyTexture(slot->texture);
        slot->texture = renderTextTexture(text.font(), text.drawnSize(), text.text(), text.wrapWidth(), text.align(),
                                          text.gradient, slot->w, slot->h);
        slot->version = text.version();
        slot->owner = r;
    }
    if (!slot->texture) return;
    double boxW = text.width(), boxH = text.height();
    double l = -text.anchorX * boxW, t = -text.anchorY * boxH;
    // A wrapped text is as wide as its wrap width; place the rendered lines in it.
    double tw = slot->w, th = slot->h;
    double ox = l;
    if (text.wrapWidth() > 0) {
        if (text.align() == TextAlign::Center) ox = l + (boxW - tw) / 2;
        else if (text.align() == TextAlign::Right) ox = l + boxW - tw;
    }
    Color fill = text.gradient ? Color{1, 1, 1, text.color.a} : text.color;
    if (text.embossed) {
        texturedQuad(slot->texture, m, ox + 1, t + 1, tw, th, alpha, text.embossHighlight);
        texturedQuad(slot->texture, m, ox - 1, t - 1, tw, th, alpha, text.embossShadow);
    }
    texturedQuad(slot->texture, m, ox, t, tw, th, alpha, fill);
}

void forgetTextTexture(const Text* text) { textCache().erase(text); }

// ---------------------------------------------------------------- clipping (scroll view)

namespace {
std::vector<SDL_Rect>& clipStack() {
    static std::vector<SDL_Rect> stack;
    return stack;
}
}  // namespace

void pushCanvasClip(double x, double y, double w, double h) {
    SDL_Rect rect{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                  static_cast<int>(std::ceil(x + w) - std::floor(x)), static_cast<int>(std::ceil(y + h) - std::floor(y))};
    if (rect.w < 0) rect.w = 0;
    if (rect.h < 0) rect.h = 0;
    auto& stack = clipStack();
    if (!stack.empty()) {
        SDL_Rect both{0, 0, 0, 0};
        if (!SDL_IntersectRect(&rect, &stack.back(), &both)) both = SDL_Rect{0, 0, 0, 0};
        rect = both;
    }
    stack.push_back(rect);
    if (SDL_Renderer* r = renderContext().renderer) SDL_RenderSetClipRect(r, &rect);
}

void popCanvasClip() {
    auto& stack = clipStack();
    if (!stack.empty()) stack.pop_back();
    SDL_Renderer* r = renderContext().renderer;
    if (!r) return;
    SDL_RenderSetClipRect(r, stack.empty() ? nullptr : &stack.back());
}


}  // namespace engine
