// Benchmarks with stand-in art of the intended sizes (made by
// wrackholm_standin_art into a temporary folder at the start of the run):
//
// - a frame of trail 2, trail 8, the main menu and the zoomed-out map in a
//   window (update, draw into the canvas, scale to the window), next to a bare
//   SDL program that draws the same pictures at the same places into a
//   1024 x 768 target and scales it once; per renderer (software, and the
//   accelerated one where there is one), with the ratio game / baseline;
// - entering a scene again, its pictures loaded again;
// - peak memory after visiting 30 scenes twice, against a process that shows
//   only the heaviest of them, and the bytes of pictures the last frame drew;
// - time to the first frame in a window against a bare SDL window's.
//
// Memory and first frames are measured in fresh processes (this program
// started again with --probe). Without a display an Xvfb server is started
// for the run. Run by hand: ./build/wrackholm_bench
#include "engine/display.h"
#include "engine/platform.h"
#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "game.h"
#include "library/library_inventory.h"
#include "library/state.h"
#include "tables/table_scenes.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path& artDir() {
    static fs::path p;
    return p;
}

fs::path freshFolder(const std::string& what, const fs::path& in = fs::temp_directory_path()) {
    std::random_device rd;
    fs::path p = in / ("wrackholm-bench-" + what + "-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

// The game in a window with the stand-in art, on a fresh documents folder.
struct WindowGame {
    fs::path docs;
    bool ok = false;
    explicit WindowGame(const std::string& driver) {
        docs = freshFolder("docs");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        wh::GameOptions o;
        o.headless = false;
        o.windowWidth = 1024;
        o.windowHeight = 768;
        o.documents = docs;
        o.assets = artDir();
        o.locale = "en-us";
        o.seed = 7;
        ok = wh::startGame(o);
    }
    ~WindowGame() {
        if (ok) wh::shutdownGame();
        std::error_code ec;
        fs::remove_all(docs, ec);
    }
};

// The four scenes measured, each made ready as a player would see it.
bool prepareScene(const std::string& scene) {
    if (scene == "map_zoomed_out") {
        wh::settings.set("mapScale", 0.2);
        if (!engine::scenes().gotoScene("scene_map")) return false;
    } else if (!engine::scenes().gotoScene(scene)) {
        return false;
    }
    wh::advanceGameTime(2000);  // past the first tweens; birds perched, water running
    return true;
}

// ---------------------------------------------------------------- the bare baseline

// One drawing of the frame as a plain SDL program would make it.
struct Op {
    enum Kind { Picture, Fill, Label } kind = Picture;
    std::string path;  // picture file, or the label's font file
    std::string text;
    int fontSize = 0;
    int frame = -1;  // a sprite's frame, cut from its sheet as the game does
    double frameW = 0, frameH = 0;
    SDL_FRect dst{0, 0, 0, 0};
    double angle = 0;
    Uint8 alpha = 255;
    SDL_Color color{255, 255, 255, 255};
};

// The game's frames of a scene as drawn in its benchmark, one list per frame:
// animated scenes (the menu's surf, the birds) draw something else each frame.
using FrameOps = std::vector<Op>;
std::map<std::string, std::vector<FrameOps>>& drawLists() {
    static std::map<std::string, std::vector<FrameOps>> lists;
    return lists;
}

Uint8 byteOf(double f) { return static_cast<Uint8>(std::clamp(f, 0.0, 1.0) * 255.0 + 0.5); }

bool visibleOnCanvas(const engine::DisplayObject& o, double alpha) {
    if (byteOf(alpha) == 0) return false;
    auto b = o.canvasBounds();
    return b.xMax > 0 && b.yMax > 0 && b.xMin < 1024 && b.yMin < 768;
}

void recordTree(engine::Group& g, const engine::Affine& parent, double parentAlpha, std::vector<Op>& out) {
    for (auto& child : g.children) {
        engine::DisplayObject* c = child.get();
        if (!c->isVisible || c->alpha <= 0) continue;
        engine::Affine m = parent * c->localTransform();
        double a = parentAlpha * c->alpha;
        if (c->isGroup()) {
            recordTree(*static_cast<engine::Group*>(c), m, a, out);
            continue;
        }
        if (!visibleOnCanvas(*c, a)) continue;
        Op op;
        op.alpha = byteOf(a);
        double w = c->width(), h = c->height();
        double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        engine::Vec2 centre = m.apply({-c->anchorX * w + w / 2, -c->anchorY * h + h / 2});
        op.dst = SDL_FRect{static_cast<float>(centre.x - w * sx / 2), static_cast<float>(centre.y - h * sy / 2),
                           static_cast<float>(w * sx), static_cast<float>(h * sy)};
        op.angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
        if (auto* img = dynamic_cast<engine::Image*>(c)) {
            op.path = img->path;
        } else if (auto* sp = dynamic_cast<engine::Sprite*>(c)) {
            op.path = sp->path;
            op.frame = sp->currentFrame();
            op.frameW = sp->frameW;
            op.frameH = sp->frameH;
        } else if (auto* rect = dynamic_cast<engine::RectShape*>(c)) {
            op.kind = Op::Fill;
            op.color = SDL_Color{byteOf(rect->fill.r), byteOf(rect->fill.g), byteOf(rect->fill.b),
                                 byteOf(rect->fill.a * a)};
        } else if (auto* text = dynamic_cast<engine::Text*>(c)) {
            if (text->text().empty()) continue;
            op.kind = Op::Label;
            op.path = engine::fontFileFor(text->font(), text->text());
            op.text = text->text();
            op.fontSize = static_cast<int>(std::lround(text->fontSize()));
            op.color = SDL_Color{byteOf(text->color.r), byteOf(text->color.g), byteOf(text->color.b), 255};
        } else {
            continue;  // circles and polygons: the measured scenes show none
        }
        out.push_back(op);
    }
}

std::vector<Op> recordFrame() {
    std::vector<Op> ops;
    recordTree(engine::stage(), engine::stage().localTransform(), engine::stage().alpha, ops);
    return ops;
}

// A bare SDL window with the same pictures as textures, drawing the game's
// recorded frames in turn.
struct Baseline {
    struct Draw {
        SDL_Texture* tex = nullptr;
        const Op* op = nullptr;
        SDL_Rect src{0, 0, 0, 0};
    };
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvas = nullptr;
    std::map<std::string, SDL_Texture*> textures;
    std::vector<std::vector<Draw>> frames;
    size_t next = 0;
    double pictureBytes = 0;  // over all frames
    bool ok = false;

    Baseline(const std::string& driver, const std::vector<FrameOps>& recorded) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // As the game does: a software renderer draws into the window's own
        // framebuffer (SDL's default puts an OpenGL texture behind it).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
        if (!renderer) return;
        canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1024, 768);
        TTF_Init();
        for (const FrameOps& ops : recorded) {
            std::vector<Draw> draws;
            for (const Op& op : ops) {
                Draw d;
                d.op = &op;
                if (op.kind == Op::Picture) {
                    auto& slot = textures[op.path];
                    if (!slot) slot = IMG_LoadTexture(renderer, (artDir() / op.path).string().c_str());
                    d.tex = slot;
                    int tw = 0, th = 0;
                    if (d.tex && op.frame >= 0 && SDL_QueryTexture(d.tex, nullptr, nullptr, &tw, &th) == 0) {
                        int fw = static_cast<int>(op.frameW), fh = static_cast<int>(op.frameH);
                        int perRow = std::max(1, tw / std::max(1, fw));
                        d.src = SDL_Rect{(op.frame % perRow) * fw, (op.frame / perRow) * fh, fw, fh};
                    }
                } else if (op.kind == Op::Label) {
                    std::string key = op.path + "|" + std::to_string(op.fontSize) + "|" + op.text;
                    auto& slot = textures[key];
                    if (!slot) {
                        if (TTF_Font* f = TTF_OpenFont(op.path.c_str(), op.fontSize)) {
                            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, op.text.c_str(), op.color)) {
                                slot = SDL_CreateTextureFromSurface(renderer, s);
                                SDL_FreeSurface(s);
                            }
                            TTF_CloseFont(f);
                        }
                    }
                    d.tex = slot;
                }
                draws.push_back(d);
            }
            std::map<SDL_Texture*, bool> seen;
            for (const Draw& d : draws) {
                int tw = 0, th = 0;
                if (d.op->kind != Op::Picture || !d.tex || seen[d.tex]) continue;
                seen[d.tex] = true;
                if (SDL_QueryTexture(d.tex, nullptr, nullptr, &tw, &th) == 0) pictureBytes += 4.0 * tw * th;
            }
            frames.push_back(std::move(draws));
        }
        ok = canvas != nullptr && !frames.empty();
    }
    ~Baseline() {
        for (auto& [k, t] : textures)
            if (t) SDL_DestroyTexture(t);
        if (canvas) SDL_DestroyTexture(canvas);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }
    void frame() {
        const std::vector<Draw>& draws = frames[next];
        next = (next + 1) % frames.size();
        SDL_SetRenderTarget(renderer, canvas);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Draw& d : draws) {
            const Op* op = d.op;
            if (op->kind == Op::Fill) {
                SDL_SetRenderDrawBlendMode(renderer, op->color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, op->color.r, op->color.g, op->color.b, op->color.a);
                SDL_RenderFillRectF(renderer, &op->dst);
                continue;
            }
            if (!d.tex) continue;
            SDL_SetTextureAlphaMod(d.tex, op->alpha);
            if (op->alpha < 255) SDL_SetTextureBlendMode(d.tex, SDL_BLENDMODE_BLEND);
            const SDL_Rect* src = op->frame >= 0 ? &d.src : nullptr;
            if (std::fabs(op->angle) > 1e-6) SDL_RenderCopyExF(renderer, d.tex, src, &op->dst, op->angle, nullptr, SDL_FLIP_NONE);
            else SDL_RenderCopyF(renderer, d.tex, src, &op->dst);
        }
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    size_t drawsPerFrame() const {
        size_t all = 0;
        for (auto& f : frames) all += f.size();
        return frames.empty() ? 0 : all / frames.size();
    }
};

// ---------------------------------------------------------------- frames side by side

// Times by round: each round runs the game's frame and then the baseline's,
// back to back, so that the ratio of a round sees the same load on a shared
// machine.
struct Result {
    std::map<int, double> game, baseline;
};
std::map<std::string, Result>& results() {
    static std::map<std::string, Result> r;
    return r;
}

void gameFrame(benchmark::State& state, std::string driver, std::string scene) {
    WindowGame game(driver);
    if (!game.ok) return state.SkipWithError("the game did not start");
    if (!prepareScene(scene)) return state.SkipWithError("no such scene");
    // Each frame's tree is recorded for the baseline, outside the timed part,
    // so that the baseline draws what the game drew frame by frame.
    std::vector<FrameOps> frames;
    double bytes = 0;
    for (auto _ : state) {
        engine::stepTo(engine::scheduler().now() + engine::kFrameMs);
        state.PauseTiming();
        frames.push_back(recordFrame());
        state.ResumeTiming();
        engine::renderFrame();
        state.PauseTiming();
        bytes += static_cast<double>(engine::pictureStats().lastFrameBytes);
        state.ResumeTiming();
    }
    state.counters["pictureMB"] = frames.empty() ? 0 : bytes / frames.size() / 1e6;
    drawLists()[scene] = std::move(frames);
}

void baselineFrame(benchmark::State& state, std::string driver, std::string scene) {
    if (!drawLists().count(scene)) return state.SkipWithError("the game's frame was not recorded");
    Baseline bare(driver, drawLists()[scene]);
    if (!bare.ok) return state.SkipWithError("no bare window");
    for (auto _ : state) bare.frame();
    state.counters["draws"] = static_cast<double>(bare.drawsPerFrame());
    state.counters["frames"] = static_cast<double>(bare.frames.size());
    state.counters["pictureMB"] = bare.pictureBytes / bare.frames.size() / 1e6;
}

// Collects the times of the frame benchmarks for the table of ratios.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            std::string name = run.benchmark_name();
            double t = run.GetAdjustedRealTime();
            auto pos = name.find('/'), cut = name.find("/round:");
            if (pos == std::string::npos || cut == std::string::npos) continue;
            std::string kind = name.substr(0, pos), key = name.substr(pos + 1, cut - pos - 1);
            int round = std::atoi(name.c_str() + cut + 7);
            if (kind == "BM_GameFrame") results()[key].game[round] = t;
            else if (kind == "BM_BaselineFrame") results()[key].baseline[round] = t;
        }
    }
};

// ---------------------------------------------------------------- entering again

// A change to a scene whose pictures were released when it was left, and
// its first frame (where they load again), alternating between two scenes.
void BM_EnterAgainWithArt(benchmark::State& state) {
    fs::path docs = freshFolder("docs");
    wh::GameOptions o;
    o.headless = true;
    o.documents = docs;
    o.assets = artDir();
    o.locale = "en-us";
    o.seed = 7;
    if (!wh::startGame(o)) return state.SkipWithError("the game did not start");
    const std::string scenes[2] = {"scene_trail_2", "scene_trail_8"};
    int next = 0;
    for (auto _ : state) {
        engine::scenes().gotoScene(scenes[next]);
        engine::renderFrame();
        next ^= 1;
    }
    state.counters["heldMB"] = engine::pictureStats().heldBytes / 1e6;
    wh::shutdownGame();
    std::error_code ec;
    fs::remove_all(docs, ec);
}
BENCHMARK(BM_EnterAgainWithArt)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- probes in fresh processes

long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// The 30 scenes visited: the front end's screens, the jungle, then the map,
// which draws the places visited; last in the round, it shows the same places
// in both rounds.
std::vector<std::string> thirtyScenes() {
    std::vector<std::string> out = {"scene_main_menu", "scene_settings"};
    for (const wh::SceneInfo& info : wh::sceneTable())
        if (std::string(info.area) == "jungle" && out.size() < 29) out.push_back(info.name);
    out.push_back("scene_map");
    return out;
}

const char* const kLaunchPicture = "images/scenes/scene_launch.png";

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

int probe(const std::string& what, const std::string& driver, const std::string& arg) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    if (what == "bare-first-frame" || what == "bare-picture-first-frame") {
        // A plain SDL program: a window and its first frame, black, or (the
        // fair match for the game's first screen) with one picture of the
        // launch picture's size loaded and drawn, made as the game makes its
        // window.
        bool withPicture = what == "bare-picture-first-frame";
        auto t0 = Clock::now();
        if (withPicture) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
        SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        if (withPicture) {
            IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
            SDL_Texture* t = IMG_LoadTexture(r, (artDir() / kLaunchPicture).string().c_str());
            if (!t) return 1;
            SDL_RenderCopy(r, t, nullptr, nullptr);
        }
        SDL_RenderPresent(r);
        std::printf("%.3f\n", msSince(t0));
        SDL_Quit();
        return 0;
    }
    // "memory": the documents folder on a memory file system, where the
    // start-up saves' syncs to the disk cost nothing.
    fs::path docs = arg == "memory" ? freshFolder("probe", "/dev/shm") : freshFolder("probe");
    wh::GameOptions o;
    o.headless = false;
    o.documents = docs;
    o.assets = artDir();
    o.locale = "en-us";
    o.seed = 7;
    int code = 0;
    if (what == "game-first-frame") {
        auto t0 = Clock::now();
        Uint64 c0 = SDL_GetPerformanceCounter();
        if (!wh::startGame(o)) return 1;
        engine::renderFrame();
        double scene = msSince(t0);
        double shown = (engine::windowShownCounter() - c0) * 1000.0 / SDL_GetPerformanceFrequency();
        std::printf("%.3f %.3f\n", shown, scene);
    } else {
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (!wh::startGame(o)) return 1;
        auto visit = [&](const std::string& scene) {
            engine::scenes().gotoScene(scene);
            wh::inventory.showItemsHolder();  // the overlay's bar as well
            wh::advanceGameTime(300);
        };
        if (what == "one-scene") {
            // The places of the 30 scenes count as visited, as they were when
            // the scene was shown in the run of 30, without their pictures.
            // So does the game in progress (the map centres on its scene).
            for (const std::string& scene : thirtyScenes())
                if (const wh::SceneInfo* info = wh::findSceneInfo(scene); info && *info->mapKey)
                    wh::mapScenes.setVisited(info->mapKey);
            auto comma = arg.find(',');
            if (comma != std::string::npos) wh::settings.set("currentScene", arg.substr(comma + 1));
            visit(arg.substr(0, comma));
            std::printf("%ld %zu %zu\n", statusKb("VmHWM:"), engine::pictureStats().heldBytes,
                        engine::pictureStats().lastFrameBytes);
        } else if (what == "thirty-scenes") {
            std::string heaviest;
            size_t heaviestBytes = 0;
            long afterFirst = 0;
            for (int round = 0; round < 2; ++round) {
                for (const std::string& scene : thirtyScenes()) {
                    visit(scene);
                    size_t held = engine::pictureStats().heldBytes;
                    if (held > heaviestBytes) {
                        heaviestBytes = held;
                        heaviest = scene + "," + wh::settings.getString("currentScene");
                    }
                }
                if (round == 0) afterFirst = statusKb("VmHWM:");
            }
            std::printf("%ld %ld %ld %zu %s %zu\n", afterFirst, statusKb("VmHWM:"), statusKb("VmRSS:"),
                        engine::pictureStats().lastFrameBytes, heaviest.c_str(), heaviestBytes);
        } else {
            code = 2;
        }
    }
    wh::shutdownGame();
    std::error_code ec;
    fs::remove_all(docs, ec);
    return code;
}

std::string& selfPath() {
    static std::string p;
    return p;
}

std::string runProbe(const std::string& what, const std::string& driver, const std::string& arg = "-") {
    std::string cmd = "\"" + selfPath() + "\" --probe " + what + " " + driver + " \"" + artDir().string() + "\" " + arg +
                      " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void reportMemory(const std::string& driver) {
    std::istringstream all(runProbe("thirty-scenes", driver));
    long hwm1 = 0, hwm2 = 0, rss = 0;
    size_t lastFrame = 0, heaviestBytes = 0;
    std::string heaviest;
    if (!(all >> hwm1 >> hwm2 >> rss >> lastFrame >> heaviest >> heaviestBytes)) {
        std::printf("memory (%s): the probe failed\n", driver.c_str());
        return;
    }
    std::istringstream one(runProbe("one-scene", driver, heaviest));
    long hwmOne = 0;
    size_t heldOne = 0, frameOne = 0;
    one >> hwmOne >> heldOne >> frameOne;
    // What the heaviest scene needs by its raw bytes: its pictures with the
    // overlay's, the canvas, and the window's target (1024 x 768, 4 bytes a pixel).
    double raw = static_cast<double>(heaviestBytes) + 2.0 * 1024 * 768 * 4;
    std::string shown = heaviest.substr(0, heaviest.find(','));
    if (heaviest.find(',') + 1 < heaviest.size()) shown += " with the game in " + heaviest.substr(heaviest.find(',') + 1);
    std::printf("memory (%s): peak resident after visiting 30 scenes once %.1f MB, twice %.1f MB (resident now %.1f MB); "
                "the second round added %.1f MB (target 0)\n"
                "  the check: a process showing only the heaviest scene (%s) with the overlay peaks at %.1f MB; "
                "peak after 30 scenes / that = %.2f (target <= 2)\n"
                "  for information: that scene's raw bytes (pictures with the overlay %.1f MB, canvas and window "
                "target %.1f MB) are %.1f MB; peak / raw bytes = %.2f (the rest is the program: code, fonts, "
                "texts, the renderer's own copies)\n"
                "  pictures the last frame drew: %.1f MB\n",
                driver.c_str(), hwm1 / 1024.0, hwm2 / 1024.0, rss / 1024.0, (hwm2 - hwm1) / 1024.0, shown.c_str(),
                hwmOne / 1024.0, hwmOne > 0 ? static_cast<double>(hwm2) / hwmOne : 0.0, heaviestBytes / 1e6,
                2.0 * 1024 * 768 * 4 / 1e6, raw / 1e6, raw > 0 ? hwm2 * 1024.0 / raw : 0.0, lastFrame / 1e6);
}

void reportFirstFrame(const std::string& driver) {
    std::vector<double> game, scene, bare, barePicture, sceneInMemory;
    std::error_code ec;
    bool memoryFolder = fs::is_directory("/dev/shm", ec);
    for (int i = 0; i < 9; ++i) {
        bare.push_back(std::atof(runProbe("bare-first-frame", driver).c_str()));
        barePicture.push_back(std::atof(runProbe("bare-picture-first-frame", driver).c_str()));
        std::istringstream in(runProbe("game-first-frame", driver));
        double shown = 0, drawn = 0;
        in >> shown >> drawn;
        game.push_back(shown);
        scene.push_back(drawn);
        if (memoryFolder) {
            std::istringstream mem(runProbe("game-first-frame", driver, "memory"));
            mem >> shown >> drawn;
            sceneInMemory.push_back(drawn);
        }
    }
    auto range = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f-%.1f", v.empty() ? 0.0 : v.front(), v.empty() ? 0.0 : v.back());
        return std::string(buf);
    };
    double g = median(game), s = median(scene), b = median(bare), bp = median(barePicture);
    std::printf("first frame in a window (%s, medians of 9, ranges in brackets):\n"
                "  bare SDL window, black: %.1f ms [%s]; bare SDL window drawing one %s-sized picture it loads: "
                "%.1f ms [%s]\n"
                "  the game's window shown (black): %.1f ms [%s], ratio %.2f to the bare black window\n"
                "  the game's launch picture drawn: %.1f ms [%s], ratio %.2f to the bare window with the picture "
                "(the check, target <= 1.2); %.2f to the bare black window\n",
                driver.c_str(), b, range(bare).c_str(), kLaunchPicture, bp, range(barePicture).c_str(), g,
                range(game).c_str(), b > 0 ? g / b : 0.0, s, range(scene).c_str(), bp > 0 ? s / bp : 0.0,
                b > 0 ? s / b : 0.0);
    if (!sceneInMemory.empty()) {
        double m = median(sceneInMemory);
        std::printf("  for information, the documents folder in memory (the start-up saves' disk syncs "
                    "free): launch picture drawn %.1f ms [%s], ratio %.2f to the bare window with the picture\n",
                    m, range(sceneInMemory).c_str(), bp > 0 ? m / bp : 0.0);
    }
}

// ---------------------------------------------------------------- a display for the run

pid_t startDisplay() {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return 0;
    std::string display = ":" + std::to_string(90 + getpid() % 500);
    pid_t pid = fork();
    if (pid == 0) {
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) { dup2(quiet, 1); dup2(quiet, 2); }
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return 0;
    setenv("DISPLAY", display.c_str(), 1);
    usleep(700 * 1000);
    return pid;
}

bool hasDriver(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    selfPath() = fs::absolute(argv[0]).string();
    if (argc >= 6 && std::string(argv[1]) == "--probe") {
        artDir() = argv[4];
        return probe(argv[2], argv[3], argv[5]);
    }

    pid_t display = startDisplay();
    fs::path art = freshFolder("art");
    artDir() = art;
    std::string make = std::string("\"") + WRACKHOLM_STANDIN_ART + "\" \"" + art.string() + "\" > /dev/null";
    if (std::system(make.c_str()) != 0) std::fprintf(stderr, "wrackholm_bench: the stand-in art was not made\n");

    std::vector<std::string> drivers = {"software"};
    for (const char* accelerated : {"opengl", "opengles2"})
        if (hasDriver(accelerated)) { drivers.push_back(accelerated); break; }
    const std::vector<std::string> scenes = {"scene_trail_2", "scene_trail_8", "scene_main_menu", "map_zoomed_out"};
    const int rounds = 3;
    for (int round = 1; round <= rounds; ++round)
        for (const std::string& driver : drivers)
            for (const std::string& scene : scenes) {
                std::string key = driver + "/" + scene + "/round:" + std::to_string(round);
                benchmark::RegisterBenchmark(("BM_GameFrame/" + key).c_str(), gameFrame, driver, scene)
                    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
                benchmark::RegisterBenchmark(("BM_BaselineFrame/" + key).c_str(), baselineFrame, driver, scene)
                    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
            }

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    std::printf("\nframe with the stand-in art, game / bare SDL baseline (target <= 1.3), %d rounds of the two "
                "back to back:\n",
                rounds);
    for (auto& [key, r] : results()) {
        std::vector<double> ratios, games, bases;
        for (auto& [round, g] : r.game)
            if (auto b = r.baseline.find(round); b != r.baseline.end() && g > 0 && b->second > 0) {
                ratios.push_back(g / b->second);
                games.push_back(g);
                bases.push_back(b->second);
            }
        if (ratios.empty()) continue;
        auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("  %-28s game %7.3f ms  baseline %7.3f ms (medians)  ratio %.2f (median of rounds; %.2f-%.2f)\n",
                    key.c_str(), median(games), median(bases), median(ratios), *lo, *hi);
    }
    std::printf("\n");
    for (const std::string& driver : drivers) reportMemory(driver);
    for (const std::string& driver : drivers) reportFirstFrame(driver);

    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(art, ec);
    if (display > 0) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return 0;
}
