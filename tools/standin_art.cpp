// Stand-in art for measuring: writes, for every picture the game names, a
// picture of its intended size into a folder, so that drawing and memory can
// be measured as with the real art in place. Names ending in .jpg become
// opaque JPEGs, .png names transparent PNGs.
//
//   wrackholm_standin_art OUTDIR [SCENE...]
//
// Without scenes, every registered scene is visited (headless, no art) and
// every picture its view shows is written, together with the size table's
// pictures, the item thumbnails, clue cards and photos. With scenes given,
// only those scenes' pictures and the overlay's are written.
#include "engine/display.h"
#include "engine/scenes.h"
#include "game.h"
#include "library/library_inventory.h"
#include "tables/table_item_ids.h"
#include "tables/table_picture_sizes.h"
#include "tables/table_scenes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Wanted {
    int w = 0, h = 0;
};

uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A painted-looking picture: two-colour gradient, soft bands and a few
// blotches, different for every name; PNGs fade out towards their edges.
SDL_Surface* paint(const std::string& path, int w, int h, bool transparent) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    uint32_t seed = hashOf(path);
    std::mt19937 rng(seed);
    auto channel = [&] { return 40 + static_cast<int>(rng() % 180); };
    int a[3] = {channel(), channel(), channel()};
    int b[3] = {channel(), channel(), channel()};
    double bandX = 0.01 + (rng() % 100) / 4000.0, bandY = 0.01 + (rng() % 100) / 4000.0;
    struct Blot { double x, y, r; int d; };
    std::vector<Blot> blots;
    for (int i = 0; i < 6; ++i)
        blots.push_back({(rng() % 1000) / 1000.0 * w, (rng() % 1000) / 1000.0 * h,
                         (20 + rng() % 200) * std::max(w, h) / 1000.0 + 4, static_cast<int>(rng() % 60) - 30});
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            double t = (static_cast<double>(x) / std::max(1, w) + static_cast<double>(y) / std::max(1, h)) / 2;
            double band = 18 * std::sin(x * bandX * 6.283) * std::cos(y * bandY * 6.283);
            int extra = 0;
            for (auto& bl : blots) {
                double dx = x - bl.x, dy = y - bl.y;
                if (dx * dx + dy * dy < bl.r * bl.r) extra += bl.d;
            }
            int c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = std::clamp(static_cast<int>(a[k] + (b[k] - a[k]) * t + band) + extra, 0, 255);
            int alpha = 255;
            if (transparent) {
                // Opaque in an ellipse, soft rim, clear corners.
                double ex = (x + 0.5 - w / 2.0) / (w / 2.0), ey = (y + 0.5 - h / 2.0) / (h / 2.0);
                double d = std::sqrt(ex * ex + ey * ey);
                alpha = std::clamp(static_cast<int>((1.0 - d) * 6 * 255), 0, 255);
            }
            row[x] = (uint32_t(alpha) << 24) | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | uint32_t(c[2]);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

bool write(const fs::path& root, const std::string& path, Wanted size) {
    bool png = endsWith(path, ".png");
    SDL_Surface* s = paint(path, size.w, size.h, png);
    if (!s) return false;
    fs::path file = root / path;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    bool ok;
    if (png) {
        ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    } else {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        ok = rgb && IMG_SaveJPG(rgb, file.string().c_str(), 90) == 0;
        if (rgb) SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(s);
    return ok;
}

bool safe(const std::string& path) {
    return !path.empty() && path[0] != '/' && path.find("..") == std::string::npos &&
           (endsWith(path, ".png") || endsWith(path, ".jpg"));
}

// Every picture and sprite sheet in the tree, with the size it is drawn at
// when the size table has none (sprite sheets: one row of frames).
void collectTree(std::map<std::string, Wanted>& out) {
    engine::forEachObject([&](engine::DisplayObject& o) {
        std::string path;
        double w = 0, h = 0;
        if (auto* img = dynamic_cast<engine::Image*>(&o)) {
            path = img->path;
            if (!wh::intendedPictureSize(path, w, h)) { w = img->w; h = img->h; }
        } else if (auto* sp = dynamic_cast<engine::Sprite*>(&o)) {
            path = sp->path;
            w = sp->frameW * std::max(1, sp->frameCount);
            h = sp->frameH;
        }
        if (!safe(path) || w < 1 || h < 1) return;
        auto& slot = out[path];
        slot.w = std::max(slot.w, static_cast<int>(std::lround(w)));
        slot.h = std::max(slot.h, static_cast<int>(std::lround(h)));
    });
}

void addSized(std::map<std::string, Wanted>& out, const std::string& path) {
    double w = 0, h = 0;
    if (!safe(path) || out.count(path) || !wh::intendedPictureSize(path, w, h)) return;
    out[path] = Wanted{static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: wrackholm_standin_art OUTDIR [SCENE...]\n");
        return 2;
    }
    fs::path out = argv[1];
    std::vector<std::string> only(argv + 2, argv + argc);

    std::error_code ec;
    fs::path work = fs::temp_directory_path() / ("wrackholm-standin-" + std::to_string(std::random_device{}()));
    fs::create_directories(work / "documents", ec);
    wh::GameOptions o;
    o.headless = true;
    o.documents = work / "documents";
    o.assets = work / "no-assets";
    o.locale = "en-us";
    o.seed = 1;
    if (!wh::startGame(o)) {
        std::fprintf(stderr, "wrackholm_standin_art: the game did not start\n");
        return 1;
    }

    std::map<std::string, Wanted> wanted;
    std::vector<std::string> visit = only.empty() ? engine::scenes().registeredNames() : only;
    for (const std::string& name : visit) {
        if (!engine::scenes().gotoScene(name)) {
            std::fprintf(stderr, "wrackholm_standin_art: no scene %s\n", name.c_str());
            continue;
        }
        wh::advanceGameTime(500);
        collectTree(wanted);
        // The satchel open, for its bar and its arrows.
        wh::inventory.showItemsHolder();
        wh::advanceGameTime(500);
        collectTree(wanted);
    }
    wh::shutdownGame();
    fs::remove_all(work, ec);

    if (only.empty()) {
        wh::forEachIntendedPictureSize([&](const std::string& path, double w, double h) {
            if (safe(path) && !wanted.count(path))
                wanted[path] = Wanted{static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
        });
        for (const std::string& id : wh::knownItemIds()) {
            addSized(wanted, "images/item_thumbs/" + id + ".jpg");
            if (id.find("clue") != std::string::npos) addSized(wanted, "images/clues/" + id + ".jpg");
        }
        addSized(wanted, "images/camera/viewfinder/unknown.jpg");
        for (const wh::SceneInfo& info : wh::sceneTable()) {
            addSized(wanted, std::string("images/scenes/") + info.name + ".jpg");
            if (*info.photoId) {
                addSized(wanted, std::string("images/camera/viewfinder/") + info.photoId + ".jpg");
                addSized(wanted, std::string("images/camera/slideshow/") + info.photoId + ".jpg");
            }
        }
    }

    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int failed = 0;
    for (auto& [path, size] : wanted)
        if (!write(out, path, size)) {
            std::fprintf(stderr, "wrackholm_standin_art: cannot write %s\n", path.c_str());
            ++failed;
        }
    std::printf("%zu pictures written to %s\n", wanted.size(), out.string().c_str());
    return failed ? 1 : 0;
}
