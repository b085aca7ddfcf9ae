#include "engine/renderer.h"

#include "engine/render_context.h"
#include "engine/text_layout.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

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

struct Picture {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Renderer* owner = nullptr;
    bool found = false;
    ~Picture() {
        if (texture) SDL_DestroyTexture(texture);
        if (surface) SDL_FreeSurface(surface);
    }
};

std::unordered_map<std::string, std::unique_ptr<Picture>>& pictures() {
    static std::unordered_map<std::string, std::unique_ptr<Picture>> cache;
    return cache;
}

bool safeRelative(const std::string& path) {
    // Asset paths are fixed in the code, but never let one climb out of the folder.
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) return false;
    return true;
}

Picture& picture(const std::string& path) {
    auto& slot = pictures()[path];
    if (!slot) {
        slot = std::make_unique<Picture>();
        if (safeRelative(path)) {
            fs::path full = rootPath() / path;
            std::error_code ec;
            if (fs::is_regular_file(full, ec)) {
                slot->surface = IMG_Load(full.string().c_str());
                slot->found = slot->surface != nullptr;
            }
        }
    }
    return *slot;
}

}  // namespace

void forgetPictures() { pictures().clear(); }

namespace {

SDL_Texture* textureOf(Picture& p) {
    SDL_Renderer* r = renderContext().renderer;
    if (!p.surface || !r) return nullptr;
    if (p.texture && p.owner == r) return p.texture;
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = SDL_CreateTextureFromSurface(r, p.surface);
    p.owner = r;
    if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    return p.texture;
}

}  // namespace

// ---------------------------------------------------------------- texts

bool isRightToLeft(const std::string& text) { return layoutText("Georgia.ttf", 20, text, 0).rightToLeft; }

std::string fontFileFor(const std::string& font, const std::string& text) {
    for (auto& line : layoutText(font, 20, text, 0).lines)
        if (!line.runs.empty()) return line.runs.front().face.file;
    return primaryFace(font).file;
}

void measureText(const std::string& font, double size, const std::string& text, double wrapWidth,
                 double& w, double& h) {
    TextLayout layout = layoutText(font, size, text, wrapWidth);
    w = layout.width;
    h = layout.height;
}

bool imageSize(const std::string& path, double& w, double& h) {
    Picture& p = picture(path);
    if (!p.found) return false;
    w = p.surface->w;
    h = p.surface->h;
    return true;
}

// ---------------------------------------------------------------- drawing

struct Renderer::Impl {};

namespace {

SDL_Vertex vertex(const Affine& m, double x, double y, const Color& c, double alpha, float u = 0, float v = 0) {
    Vec2 p = m.apply({x, y});
    SDL_Vertex out;
    out.position = SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)};
    auto byte = [](double f) { return static_cast<Uint8>(std::clamp(f, 0.0, 1.0) * 255.0 + 0.5); };
    out.color = SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
    out.tex_coord = SDL_FPoint{u, v};
    return out;
}

void texturedQuad(SDL_Texture* tex, const Affine& m, double l, double t, double w, double h, double alpha,
                  Color tint = {1, 1, 1, 1}, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    SDL_Renderer* r = renderContext().renderer;
    if (!r || !tex) return;
    SDL_Vertex v[4] = {vertex(m, l, t, tint, alpha, u0, v0), vertex(m, l + w, t, tint, alpha, u1, v0),
                       vertex(m, l + w, t + h, tint, alpha, u1, v1), vertex(m, l, t + h, tint, alpha, u0, v1)};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, tex, v, 4, idx, 6);
}

void fillPolygon(const std::vector<Vec2>& pts, const Affine& m, const Color& c, double alpha,
                 const std::optional<Gradient>& gradient = std::nullopt) {
    SDL_Renderer* r = renderContext().renderer;
    if (!r || pts.size() < 3) return;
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
    std::vector<Vec2> box = {{l, t}, {l + w, t}, {l + w, t + h}, {l, t + h}};
    fillPolygon(box, m, Color{0.36, 0.34, 0.31, 0.55}, alpha);
    strokePolygon(box, m, Color{0.62, 0.58, 0.50, 0.8}, 2, alpha);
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

void Renderer::drawImage(const Image& image, const Affine& m, double alpha) {
    double l = -image.anchorX * image.w, t = -image.anchorY * image.h;
    Picture& p = picture(image.path);
    SDL_Texture* tex = p.found ? textureOf(p) : nullptr;
    if (tex) texturedQuad(tex, m, l, t, image.w, image.h, alpha);
    else drawPlaceholder(image.path, m, l, t, image.w, image.h, alpha);
}

void Renderer::drawSprite(const Sprite& sprite, const Affine& m, double alpha) {
    double l = -sprite.anchorX * sprite.frameW, t = -sprite.anchorY * sprite.frameH;
    Picture& p = picture(sprite.path);
    SDL_Texture* tex = p.found ? textureOf(p) : nullptr;
    if (!tex) { drawPlaceholder(sprite.path, m, l, t, sprite.frameW, sprite.frameH, alpha); return; }
    int perRow = std::max(1, static_cast<int>(p.surface->w / std::max(1.0, sprite.frameW)));
    int frame = sprite.currentFrame();
    double fx = (frame % perRow) * sprite.frameW, fy = (frame / perRow) * sprite.frameH;
    float u0 = static_cast<float>(fx / p.surface->w), v0 = static_cast<float>(fy / p.surface->h);
    float u1 = static_cast<float>((fx + sprite.frameW) / p.surface->w);
    float v1 = static_cast<float>((fy + sprite.frameH) / p.surface->h);
    texturedQuad(tex, m, l, t, sprite.frameW, sprite.frameH, alpha, {1, 1, 1, 1}, u0, v0, u1, v1);
}

void Renderer::drawRect(const RectShape& rect, const Affine& m, double alpha) {
    double l = -rect.anchorX * rect.w, t = -rect.anchorY * rect.h;
    auto pts = roundedRectPoints(l, t, rect.w, rect.h, rect.cornerRadius);
    fillPolygon(pts, m, rect.fill, alpha, rect.gradient);
    if (rect.strokeWidth > 0) strokePolygon(pts, m, rect.stroke, rect.strokeWidth, alpha);
}

void Renderer::drawCircle(const CircleShape& circle, const Affine& m, double alpha) {
    double cx = -circle.anchorX * circle.radius * 2 + circle.radius;
    double cy = -circle.anchorY * circle.radius * 2 + circle.radius;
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
        slot->texture = renderTextTexture(text.font(), text.fontSize(), text.text(), text.wrapWidth(), text.align(),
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
