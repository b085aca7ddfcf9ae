#include "engine/platform.h"

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/system.h"
#include "engine/window_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

RenderContext& renderContext() {
    static RenderContext c;
    return c;
}

namespace {

struct PlatformState {
    bool initialised = false;
    bool headless = true;
    int winW = 1024, winH = 768;      // pixels
    int pointW = 1024, pointH = 768;  // the same in the window's own points (mouse events)
    Viewport view = computeViewport(1024, 768);
    Uint64 startTicks = 0;
    bool folderInUse = false;
    bool audioDecided = false;
    bool frameShown = false;
    std::vector<std::function<void()>> afterFirstFrame;
};

PlatformState& state() {
    static PlatformState s;
    return s;
}

// The window's size as it really is, in pixels and in points: the X
// server's own figures where no window manager runs, else SDL's (the
// renderer's output and the window's size), which follow the window
// manager. Never a size that a mode change asked for but did not get.
bool actualWindowSize(int& w, int& h, int& pw, int& ph) {
    RenderContext& rc = renderContext();
    if (unmanagedWindowSize(rc.window, w, h)) {
        pw = w;
        ph = h;
        return true;
    }
    w = h = pw = ph = 0;
    SDL_GetRendererOutputSize(rc.renderer, &w, &h);
    SDL_GetWindowSize(rc.window, &pw, &ph);
    return w > 0 && h > 0 && pw > 0 && ph > 0;
}

// Takes the window's actual size; true when it changed.
bool takeActualWindowSize() {
    PlatformState& s = state();
    int w = 0, h = 0, pw = 0, ph = 0;
    if (s.headless || !actualWindowSize(w, h, pw, ph)) return false;
    s.pointW = pw;
    s.pointH = ph;
    if (w == s.winW && h == s.winH) return false;
    s.winW = w;
    s.winH = h;
    s.view = computeViewport(w, h);
    return true;
}

fs::path defaultAssets() {
    std::error_code ec;
    if (char* base = SDL_GetBasePath()) {
        fs::path p = fs::path(base) / "assets";
        SDL_free(base);
        if (fs::is_directory(p, ec)) return p;
    }
    return fs::current_path(ec) / "assets";
}

}  // namespace

DocumentsFolder userDocumentsFolder() {
    DocumentsFolder found;
#if defined(_WIN32) || defined(__APPLE__)
    if (char* pref = SDL_GetPrefPath("Wrackholm", "Wrackholm")) {
        found.path = pref;
        SDL_free(pref);
    } else {
        found.problem = std::string("no folder for the saves: ") + SDL_GetError();
    }
#else
    // The base-directory rules: a variable that is empty or not an absolute
    // path counts as unset (a relative one would put the saves under the
    // current directory).
    auto absoluteVariable = [](const char* name) -> fs::path {
        const char* value = std::getenv(name);
        if (!value || !*value || !fs::path(value).is_absolute()) return {};
        return value;
    };
    fs::path base = absoluteVariable("XDG_DATA_HOME");
    if (base.empty()) {
        base = absoluteVariable("HOME");
        if (base.empty()) {
            found.problem = "no folder for the saves: HOME and XDG_DATA_HOME are unset";
            return found;
        }
        base /= ".local/share";
    }
    const fs::path folder = base / "Wrackholm" / "Wrackholm";
    // Made as the rules ask, readable by its user alone, each missing level.
    fs::path made;
    int error = 0;
    for (const fs::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            error = errno;
            break;
        }
    }
    std::error_code ec;
    if (!error && !fs::is_directory(folder, ec)) error = ENOTDIR;
    if (error) {
        found.problem = "cannot make the folder for the saves " + folder.string() + ": " + std::strerror(error);
        return found;
    }
    found.path = folder;
#endif
    return found;
}

bool platformInit(const PlatformOptions& o) {
    PlatformState& s = state();
    s.headless = o.headless;
    s.winW = o.windowWidth > 0 ? o.windowWidth : 1024;
    s.winH = o.windowHeight > 0 ? o.windowHeight : 768;
    s.view = computeViewport(s.winW, s.winH);

    std::error_code ec;
    fs::path docs = o.documents.empty() ? fs::path() : fs::absolute(o.documents, ec);
    if (o.documents.empty()) {
        // No shared fallback: without its own folder the game keeps nothing
        // on disk this run, and says so once.
        const DocumentsFolder found = userDocumentsFolder();
        docs = found.path;
        if (docs.empty()) {
            std::fprintf(stderr, "wrackholm: %s; progress cannot be kept this run\n", found.problem.c_str());
            std::fflush(stderr);
        }
    }
    Folders folders{docs, {}, {}};
    if (!docs.empty()) {
        const fs::path tmp = fs::temp_directory_path(ec) / "wrackholm";
        folders.caches = tmp / "caches";
        folders.temporary = tmp / "temporary";
    }
    setFolders(folders);
    // One game at a time on a documents folder: a second one ends here, before
    // it opens anything or touches a file.
    if (lockDocumentsFolder() == FolderLock::InUse) {
        std::fprintf(stderr,
                     "wrackholm: another Wrackholm is already running on the documents folder %s; this one ends "
                     "without touching it\n",
                     docs.string().c_str());
        s.folderInUse = true;
        return false;
    }
    s.folderInUse = false;
    setAssetRoot(o.assets.empty() ? defaultAssets() : o.assets);
    overrideLocale(o.locale);
    seedRandom(o.seedGiven ? o.seed
                           : (o.headless ? 1 : static_cast<uint64_t>(
                                                   std::chrono::steady_clock::now().time_since_epoch().count())));
    resetQuitRequest();

    RenderContext& rc = renderContext();
    if (o.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!rc.surface) {
            rc.surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth),
                                                        static_cast<int>(kCanvasHeight), 32, SDL_PIXELFORMAT_ARGB8888);
            if (rc.surface) rc.renderer = SDL_CreateSoftwareRenderer(rc.surface);
        }
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            std::fprintf(stderr, "wrackholm: cannot start the display: %s\n", SDL_GetError());
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // The software renderer (where there is no accelerated one) draws into
        // the window's own framebuffer; without this SDL would first open an
        // OpenGL context only to ask whether to use that instead.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        rc.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.winW, s.winH,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!rc.window) {
            std::fprintf(stderr, "wrackholm: cannot open a window: %s\n", SDL_GetError());
            return false;
        }
        rc.renderer = SDL_CreateRenderer(rc.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                            SDL_RENDERER_TARGETTEXTURE);
        if (!rc.renderer) rc.renderer = SDL_CreateRenderer(rc.window, -1, SDL_RENDERER_SOFTWARE);
        if (!rc.renderer) {
            std::fprintf(stderr, "wrackholm: cannot draw: %s\n", SDL_GetError());
            return false;
        }
        // The window shows black at once, not whatever lay beneath it, while the game loads.
        SDL_SetRenderDrawColor(rc.renderer, 0, 0, 0, 255);
        SDL_RenderClear(rc.renderer);
        SDL_RenderPresent(rc.renderer);
        rc.canvas = SDL_CreateTexture(rc.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
        s.pointW = s.winW;
        s.pointH = s.winH;
        takeActualWindowSize();
        s.view = computeViewport(s.winW, s.winH);
        // Audio opens once the first frame is shown (see renderFrame).
        s.audioDecided = false;
        s.frameShown = false;
        s.afterFirstFrame.clear();
        s.startTicks = SDL_GetTicks64();
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    s.initialised = true;
    return true;
}

void platformShutdown() {
    resetSystemState();
    unlockDocumentsFolder();
    audio().closeDevice();
    RenderContext& rc = renderContext();
    if (rc.canvas) SDL_DestroyTexture(rc.canvas);
    if (rc.window) {
        if (rc.renderer) SDL_DestroyRenderer(rc.renderer);
        SDL_DestroyWindow(rc.window);
        rc = RenderContext{};
        SDL_Quit();
    }
    // Fonts close before the font library shuts down.
    closeAllFonts();
    state().afterFirstFrame.clear();
    state().initialised = false;
}

bool isHeadless() { return state().headless; }
bool documentsFolderInUse() { return state().folderInUse; }
int windowWidth() { return state().winW; }
int windowHeight() { return state().winH; }
const Viewport& viewport() { return state().view; }

void resizeWindow(int w, int h) {
    if (w <= 0 || h <= 0) return;
    PlatformState& s = state();
    if (!s.headless && renderContext().window) {
        SDL_SetWindowSize(renderContext().window, w, h);
        takeActualWindowSize();
    } else {
        s.winW = w;
        s.winH = h;
        s.view = computeViewport(w, h);
    }
    notifyResize();
}

void windowModeChanged() {
    takeActualWindowSize();
    notifyResize();
}

static void drawStage() {
    SDL_Renderer* r = renderContext().renderer;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    beginFrameStats();
    Renderer renderer(nullptr);
    Group& root = stage();
    if (root.isVisible && root.alpha > 0) root.draw(renderer, root.localTransform(), root.alpha);
}

// Opens the audio device, once, after the first frame is on screen (when the
// second is drawn): looking
// for a device can take long on a machine without one, and the window should
// not wait for it. The sound libraries' own complaints while they search stay
// off standard error; the game says once that it plays silently.
static void openAudioOnce() {
    if (state().audioDecided) return;
    state().audioDecided = true;
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int quiet = open("/dev/null", O_WRONLY);
    if (saved >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
    bool opened = audio().openDevice();
    std::fflush(stderr);
    if (saved >= 0 && quiet >= 0) dup2(saved, STDERR_FILENO);
    if (quiet >= 0) close(quiet);
    if (saved >= 0) close(saved);
    if (!opened) std::fprintf(stderr, "wrackholm: no audio device found; the game plays silently\n");
}

void afterFirstFrame(std::function<void()> task) {
    if (task) state().afterFirstFrame.push_back(std::move(task));
}

void renderFrame() {
    RenderContext& rc = renderContext();
    if (!rc.renderer) return;
    if (state().headless) {
        drawStage();
        return;
    }
    if (state().frameShown) {
        // Tasks may add tasks; those wait for the next frame.
        std::vector<std::function<void()>> tasks = std::move(state().afterFirstFrame);
        state().afterFirstFrame.clear();
        for (auto& task : tasks) task();
        openAudioOnce();
    }
    SDL_SetRenderTarget(rc.renderer, rc.canvas);
    drawStage();
    SDL_SetRenderTarget(rc.renderer, nullptr);
    SDL_SetRenderDrawColor(rc.renderer, 0, 0, 0, 255);
    SDL_RenderClear(rc.renderer);
    const Viewport& v = state().view;
    SDL_Rect src{static_cast<int>(v.originX), static_cast<int>(v.originY), static_cast<int>(v.visibleWidth + 0.5),
                 static_cast<int>(v.visibleHeight + 0.5)};
    SDL_Rect dst{static_cast<int>(v.offsetX + 0.5), static_cast<int>(v.offsetY + 0.5),
                 state().winW - 2 * static_cast<int>(v.offsetX + 0.5), state().winH - 2 * static_cast<int>(v.offsetY + 0.5)};
    SDL_RenderCopy(rc.renderer, rc.canvas, &src, &dst);
    SDL_RenderPresent(rc.renderer);
    state().frameShown = true;
}

bool saveShot(const fs::path& file) {
    RenderContext& rc = renderContext();
    if (!rc.renderer) return false;
    SDL_Surface* canvas = nullptr;
    bool ownCanvas = false;
    if (state().headless) {
        drawStage();
        canvas = rc.surface;
    } else {
        SDL_SetRenderTarget(rc.renderer, rc.canvas);
        drawStage();
        canvas = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight), 32,
                                                SDL_PIXELFORMAT_ARGB8888);
        ownCanvas = true;
        if (canvas) SDL_RenderReadPixels(rc.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, canvas->pixels, canvas->pitch);
        SDL_SetRenderTarget(rc.renderer, nullptr);
    }
    if (!canvas) return false;
    const Viewport& v = state().view;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, state().winW, state().winH, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = false;
    if (out) {
        SDL_Rect src{static_cast<int>(v.originX), static_cast<int>(v.originY), static_cast<int>(v.visibleWidth + 0.5),
                     static_cast<int>(v.visibleHeight + 0.5)};
        SDL_Rect dst{static_cast<int>(v.offsetX + 0.5), static_cast<int>(v.offsetY + 0.5),
                     state().winW - 2 * static_cast<int>(v.offsetX + 0.5),
                     state().winH - 2 * static_cast<int>(v.offsetY + 0.5)};
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 255));  // the bars, if any
        SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(canvas, &src, out, &dst);
        std::error_code ec;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        ok = IMG_SavePNG(out, file.string().c_str()) == 0;
        SDL_FreeSurface(out);
    }
    if (ownCanvas) SDL_FreeSurface(canvas);
    return ok;
}

namespace {

Vec2 toCanvas(double px, double py) { return state().view.windowToCanvas(px, py); }

// Window points arrive in window coordinates; on high-density screens the
// renderer's output is larger than the window.
Vec2 windowPointToCanvas(int wx, int wy) {
    double sx = static_cast<double>(state().winW) / std::max(1, state().pointW);
    double sy = static_cast<double>(state().winH) / std::max(1, state().pointH);
    return toCanvas(wx * sx, wy * sy);
}

std::string keyName(SDL_Keycode key) {
    if (key == SDLK_ESCAPE) return "escape";
    if (key == SDLK_AC_BACK) return "back";
    std::string n = SDL_GetKeyName(key);
    for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

}  // namespace

bool pumpEvents() {
    SDL_Event e;
    static bool mouseDown = false;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: requestQuit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && takeActualWindowSize()) notifyResize();
                break;
            case SDL_APP_DIDENTERFOREGROUND: injectSystemEvent("applicationResume"); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = true;
                { Vec2 p = windowPointToCanvas(e.button.x, e.button.y); injectTouch(TouchPhase::Began, p.x, p.y, 0); }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                { Vec2 p = windowPointToCanvas(e.motion.x, e.motion.y); injectTouch(TouchPhase::Moved, p.x, p.y, 0); }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
                mouseDown = false;
                { Vec2 p = windowPointToCanvas(e.button.x, e.button.y); injectTouch(TouchPhase::Ended, p.x, p.y, 0); }
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // SDL counts away from the user; a system set to natural
                // scrolling has turned the values already, as the player wants.
                Vec2 p = windowPointToCanvas(e.wheel.mouseX, e.wheel.mouseY);
                injectWheel(p.x, p.y, -static_cast<double>(e.wheel.preciseY));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vec2 p = toCanvas(e.tfinger.x * state().winW, e.tfinger.y * state().winH);
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                injectTouch(phase, p.x, p.y, static_cast<int>(e.tfinger.fingerId % 1000000) + 1);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                injectKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            default: break;
        }
        if (quitRequested()) break;
    }
    return !quitRequested();
}

TimeMs wallClockMs() { return static_cast<TimeMs>(SDL_GetTicks64() - state().startTicks); }

void stepTo(TimeMs t) {
    scheduler().advanceTo(t);
    audio().update(scheduler().now());
}

}  // namespace engine
