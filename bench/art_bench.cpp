// Benchmarks with stand-in art of the intended sizes (made by
// wrackholm_standin_art into a temporary folder at the start of the run),
// each measured against a bare SDL program in a process of its own
// (wrackholm_baseline, bare_baseline.cpp), which shares none of the game's
// set-up:
//
// - a frame of trail 2, trail 8, the main menu, the zoomed-out map and the
//   waterfall, per renderer (software, and the accelerated one where there is
//   one) and per window size (1024 x 768 and 1920 x 1080). The game runs in a
//   fresh process (this program started again with --probe), its draw calls
//   recorded (draw_recorder.cpp); the baseline then replays them in its own
//   process, the same pictures read from the same files. Each round runs the
//   two back to back, so that the ratio of a round sees the same load on a
//   shared machine; the table gives the median of the rounds;
// - time to the first frame, from exec, measured from outside: the game's
//   own binary showing its launch picture against a bare window that loads
//   and draws that picture;
// - peak memory after visiting 30 scenes twice, against a process that shows
//   only the heaviest of them; and the peak as the zoomed-out map is opened
//   from trail 2 and closed 40 times, after the last opening against after
//   the fifth;
// - entering a scene again, its pictures loaded again (in this process).
//
// Without a display an Xvfb server is started for the run. Run by hand:
//   ./build/wrackholm_bench [--rounds N] [--seconds S] [benchmark flags]
#include "draw_recorder.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/renderer.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "game.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/state.h"
#include "tables/table_scenes.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path& artDir() {
    static fs::path p;
    return p;
}

fs::path freshFolder(const std::string& what) {
    std::random_device rd;
    fs::path p = fs::temp_directory_path() / ("wrackholm-bench-" + what + "-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// ---------------------------------------------------------------- processes

struct Spawned {
    std::string out;       // standard output
    double firstByteMs = 0;  // from the spawn to the first byte of output
    bool ok = false;       // exited with 0
};

// Runs a program with extra environment variables, reading its standard
// output (its standard error goes to /dev/null).
Spawned spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    Spawned result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& over) {
            return entry.compare(0, over.find('=') + 1, over, 0, over.find('=') + 1) == 0;
        });
        if (!replaced) envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    auto t0 = Clock::now();
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (failed) {
        close(pipeFds[0]);
        return result;
    }
    char buf[4096];
    for (;;) {
        ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (result.out.empty()) result.firstByteMs = msSince(t0);
        result.out.append(buf, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

std::string& selfPath() {
    static std::string p;
    return p;
}

// The environment of every measured process: the renderer asked for, and no
// waiting for the display's refresh.
std::vector<std::string> rendererEnv(const std::string& driver) {
    return {"SDL_RENDER_DRIVER=" + driver, "SDL_RENDER_VSYNC=0"};
}

// This program again, as a probe in a fresh process.
std::string runProbe(const std::string& driver, const std::vector<std::string>& args) {
    std::vector<std::string> all = {selfPath(), "--probe", artDir().string()};
    all.insert(all.end(), args.begin(), args.end());
    return spawn(all, rendererEnv(driver)).out;
}

// ---------------------------------------------------------------- the game in a probe

struct ProbeGame {
    fs::path docs;
    bool ok = false;
    ProbeGame(int w, int h) {
        docs = freshFolder("docs");
        wh::GameOptions o;
        o.headless = false;
        o.windowWidth = w;
        o.windowHeight = h;
        o.documents = docs;
        o.assets = artDir();
        o.locale = "en-us";
        o.seed = 7;
        ok = wh::startGame(o);
    }
    ~ProbeGame() {
        if (ok) wh::shutdownGame();
        std::error_code ec;
        fs::remove_all(docs, ec);
    }
};

// The scenes measured, each made ready as a player would see it.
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

// A scene's frames in a window of w x h for `seconds` (and 100 frames at
// least), the draw calls of the
// whole run written to `file`. Prints "frames N ms M pictureMB P", M the
// median time of a frame (events polled, game time moved on a frame, drawn
// and presented, as the window loop makes it).
int frameProbe(const std::string& scene, int w, int h, const std::string& file, double seconds) {
    drawrecorder::start();
    std::vector<double> times;
    times.reserve(100000);
    double bytes = 0;
    {
        ProbeGame game(w, h);
        if (!game.ok || !prepareScene(scene)) return 1;
        drawrecorder::markTiming();
        auto t0 = Clock::now();
        while (times.size() < 100 || msSince(t0) < seconds * 1000) {
            auto start = Clock::now();
            engine::pumpEvents();
            engine::stepTo(engine::scheduler().now() + engine::kFrameMs);
            engine::renderFrame();
            times.push_back(msSince(start));
            bytes += static_cast<double>(engine::pictureStats().lastFrameBytes);
        }
        // Shutting down is not recorded: the baseline's replay ends with the last frame.
        if (!drawrecorder::finish(file)) return 1;
    }
    std::printf("frames %zu ms %.4f pictureMB %.2f\n", times.size(), median(times), bytes / times.size() / 1e6);
    return 0;
}

// ---------------------------------------------------------------- memory probes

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

void visit(const std::string& scene) {
    engine::scenes().gotoScene(scene);
    wh::inventory.showItemsHolder();  // the overlay's bar as well
    wh::advanceGameTime(300);
}

// "thirty-scenes": prints the peak after one round and after two, the
// resident size now, the last frame's picture bytes, the heaviest scene (as
// "scene,current scene") and its held picture bytes.
int thirtyScenesProbe() {
    ProbeGame game(1024, 768);
    if (!game.ok) return 1;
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
    return 0;
}

// "one-scene SCENE,CURRENT": the scene alone, as the walk showed it; prints its peak.
int oneSceneProbe(const std::string& arg) {
    ProbeGame game(1024, 768);
    if (!game.ok) return 1;
    // The places of the 30 scenes count as visited, as they were when the
    // scene was shown in the walk, without their pictures. So does the game
    // in progress (the map centres on its scene).
    for (const std::string& scene : thirtyScenes())
        if (const wh::SceneInfo* info = wh::findSceneInfo(scene); info && *info->mapKey)
            wh::mapScenes.setVisited(info->mapKey);
    auto comma = arg.find(',');
    if (comma != std::string::npos) wh::settings.set("currentScene", arg.substr(comma + 1));
    visit(arg.substr(0, comma));
    std::printf("%ld\n", statusKb("VmHWM:"));
    return 0;
}

// The centre of an object on the canvas, tapped as a finger would.
void tapObject(const engine::DisplayObject& o) {
    engine::DisplayObject::Bounds b = o.canvasBounds();
    double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    engine::injectTouch(engine::TouchPhase::Began, x, y);
    engine::injectTouch(engine::TouchPhase::Ended, x, y);
}

// The named object of the current scene's view, or none.
engine::DisplayObject* inView(const std::string& name) {
    engine::DisplayObject* found = nullptr;
    engine::forEachObject([&](engine::DisplayObject& o) {
        if (!found && o.name == name && !o.removed()) found = &o;
    }, engine::scenes().currentView());
    return found;
}

const int kMapOpenings = 40;

// "map-loop": from trail 2, the map (zoomed out, as a player may have left
// it: every tile drawn) opened through the overlay's button and closed
// through its own, 40 times, each screen shown until its fade and grow-in
// are over; prints the peak after each opening.
int mapLoopProbe() {
    ProbeGame game(1024, 768);
    if (!game.ok) return 1;
    wh::settings.set("mapScale", 0.2);
    if (!engine::scenes().gotoScene("scene_trail_2")) return 1;
    wh::advanceGameTime(1000);
    for (int i = 0; i < kMapOpenings; ++i) {
        if (!wh::hud.btnMap) return 1;
        tapObject(*wh::hud.btnMap);
        wh::advanceGameTime(1500);
        engine::DisplayObject* close = inView("mapBtnClose");
        if (engine::scenes().currentName() != "scene_map" || !close) return 1;
        std::printf("%ld ", statusKb("VmHWM:"));
        tapObject(*close);
        wh::advanceGameTime(1500);
        if (engine::scenes().currentName() != "scene_trail_2") return 1;
    }
    std::printf("\n");
    return 0;
}

int probe(const std::vector<std::string>& a) {
    if (a.size() == 6 && a[0] == "frames")
        return frameProbe(a[1], std::atoi(a[2].c_str()), std::atoi(a[3].c_str()), a[4], std::atof(a[5].c_str()));
    if (a.size() == 1 && a[0] == "thirty-scenes") return thirtyScenesProbe();
    if (a.size() == 2 && a[0] == "one-scene") return oneSceneProbe(a[1]);
    if (a.size() == 1 && a[0] == "map-loop") return mapLoopProbe();
    return 2;
}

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

// ---------------------------------------------------------------- the measurements

struct Size {
    int w, h;
    std::string name() const { return std::to_string(w) + "x" + std::to_string(h); }
};

struct FrameResult {
    std::vector<double> game, baseline, ratio;
    double pictureMB = 0;
    int frames = 0;
};

struct Checks {
    std::vector<std::string> lines;
    bool allMet = true;
    // A ratio is met when measured (above 0) and at most the target.
    void add(const std::string& what, double value, double target) { add(what, value, target, value > 0); }
    void add(const std::string& what, double value, double target, bool measured) {
        char buf[256];
        bool met = measured && value <= target;
        allMet = allMet && met;
        std::snprintf(buf, sizeof buf, "  %-58s %5.2f  (target <= %.2f) %s", what.c_str(), value, target,
                      met ? "met" : "NOT MET");
        lines.push_back(buf);
    }
};

const std::string& baselinePath() {
    static const std::string p = WRACKHOLM_BASELINE;
    return p;
}

// One round of one scene: the game's frames, then the baseline's replay of them.
bool frameRound(const std::string& driver, const Size& size, const std::string& scene, double seconds,
                FrameResult& result, std::string& rendererName) {
    fs::path dir = freshFolder("calls");
    fs::path file = dir / "calls.bin";
    std::istringstream game(runProbe(driver, {"frames", scene, std::to_string(size.w), std::to_string(size.h),
                                              file.string(), std::to_string(seconds)}));
    std::string word;
    int frames = 0;
    double gameMs = 0, pictureMB = 0;
    game >> word >> frames >> word >> gameMs >> word >> pictureMB;
    Spawned bare = spawn({baselinePath(), "replay", file.string(), std::to_string(size.w), std::to_string(size.h)},
                         rendererEnv(driver));
    std::error_code ec;
    fs::remove_all(dir, ec);
    std::istringstream in(bare.out);
    int bareFrames = 0;
    double bareMs = 0;
    in >> word >> bareFrames >> word >> bareMs >> word >> rendererName;
    if (frames <= 0 || gameMs <= 0 || bareFrames != frames || bareMs <= 0) return false;
    result.game.push_back(gameMs);
    result.baseline.push_back(bareMs);
    result.ratio.push_back(gameMs / bareMs);
    result.pictureMB = pictureMB;
    result.frames = frames;
    return true;
}

const char* const kLaunchPicture = "images/scenes/scene_launch.png";

// Time from exec to the first frame on screen, from outside: the game's own
// binary running a script that draws one frame and then writes the state to
// its standard output, against the bare program that writes a line once its
// frame is presented.
void firstFrames(const std::string& driver, int runs, std::vector<double>& game, std::vector<double>& bare,
                 std::vector<double>& black) {
    fs::path dir = freshFolder("first");
    fs::path script = dir / "first.txt";
    std::ofstream(script) << "wait 1\nstate /dev/stdout\n";
    std::string picture = (artDir() / kLaunchPicture).string();
    for (int i = 0; i < runs; ++i) {
        fs::path docs = dir / ("docs" + std::to_string(i));
        // Each run's three programs in turn, each first in a third of the
        // runs, with a pause before each for the display server to settle
        // after the last window closed (and the disk after the game's saves).
        for (int k = 0; k < 3; ++k) {
            usleep(150 * 1000);
            switch ((i + k) % 3) {
                case 0: {
                    Spawned g = spawn({WRACKHOLM_BINARY, "--window", "1024x768", "--assets", artDir().string(),
                                       "--documents", docs.string(), "--locale", "en-us", "--script", script.string()},
                                      rendererEnv(driver));
                    if (g.ok && g.out.find("scene_launch") != std::string::npos) game.push_back(g.firstByteMs);
                    break;
                }
                case 1: {
                    Spawned b = spawn({baselinePath(), "first-frame", picture}, rendererEnv(driver));
                    if (b.ok) bare.push_back(b.firstByteMs);
                    break;
                }
                default: {
                    Spawned b = spawn({baselinePath(), "first-frame", "-"}, rendererEnv(driver));
                    if (b.ok) black.push_back(b.firstByteMs);
                    break;
                }
            }
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

std::string range(std::vector<double> v, const char* format = "%.2f") {
    if (v.empty()) return "-";
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    char a[32], b[32];
    std::snprintf(a, sizeof a, format, *lo);
    std::snprintf(b, sizeof b, format, *hi);
    return std::string(a) + "-" + b;
}

// Peak memory after the walk over the heaviest scene alone; 0 when a probe failed.
double reportMemory(const std::string& driver) {
    std::istringstream all(runProbe(driver, {"thirty-scenes"}));
    long hwm1 = 0, hwm2 = 0, rss = 0;
    size_t lastFrame = 0, heaviestBytes = 0;
    std::string heaviest;
    if (!(all >> hwm1 >> hwm2 >> rss >> lastFrame >> heaviest >> heaviestBytes)) {
        std::printf("memory (%s): the probe failed\n", driver.c_str());
        return 0;
    }
    std::istringstream one(runProbe(driver, {"one-scene", heaviest}));
    long hwmOne = 0;
    one >> hwmOne;
    // What the heaviest scene needs by its raw bytes: its pictures with the
    // overlay's, the canvas, and the window's target (1024 x 768, 4 bytes a pixel).
    double raw = static_cast<double>(heaviestBytes) + 2.0 * 1024 * 768 * 4;
    std::string shown = heaviest.substr(0, heaviest.find(','));
    if (heaviest.find(',') + 1 < heaviest.size()) shown += " with the game in " + heaviest.substr(heaviest.find(',') + 1);
    double ratio = hwmOne > 0 ? static_cast<double>(hwm2) / hwmOne : 0.0;
    std::printf("memory (%s): peak resident after visiting 30 scenes once %.1f MB, twice %.1f MB (resident now "
                "%.1f MB); the second round added %.1f MB\n"
                "  a process showing only the heaviest scene (%s) with the overlay peaks at %.1f MB; peak after "
                "the walk / that = %.2f\n"
                "  that scene's raw bytes (pictures with the overlay %.1f MB, canvas and window target %.1f MB) are "
                "%.1f MB; peak / raw bytes = %.2f (the rest is the program: code, fonts, texts, the renderer's "
                "own copies); pictures the last frame drew: %.1f MB\n",
                driver.c_str(), hwm1 / 1024.0, hwm2 / 1024.0, rss / 1024.0, (hwm2 - hwm1) / 1024.0, shown.c_str(),
                hwmOne / 1024.0, ratio, heaviestBytes / 1e6, 2.0 * 1024 * 768 * 4 / 1e6, raw / 1e6,
                raw > 0 ? hwm2 * 1024.0 / raw : 0.0, lastFrame / 1e6);
    return ratio;
}

// The peak's growth in MiB from the map's fifth opening to its last; false
// when the probe failed.
bool reportMapLoop(const std::string& driver, double& growth) {
    std::istringstream in(runProbe(driver, {"map-loop"}));
    std::vector<long> peaks;
    for (long kb = 0; in >> kb;) peaks.push_back(kb);
    if (peaks.size() != static_cast<size_t>(kMapOpenings)) {
        std::printf("memory (%s): the map loop failed after %zu openings\n", driver.c_str(), peaks.size());
        return false;
    }
    growth = (peaks.back() - peaks[4]) / 1024.0;
    std::printf("memory (%s): the zoomed-out map opened from trail 2 and closed %d times: peak after the first "
                "opening %.1f MiB, the fifth %.1f MiB, the last %.1f MiB (%+.1f MiB since the fifth)\n",
                driver.c_str(), kMapOpenings, peaks[0] / 1024.0, peaks[4] / 1024.0, peaks.back() / 1024.0, growth);
    return true;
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
        // Room for the largest window measured.
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "2560x1440x24", "-nolisten", "tcp",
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
    if (argc >= 3 && std::string(argv[1]) == "--probe") {
        artDir() = argv[2];
        return probe(std::vector<std::string>(argv + 3, argv + argc));
    }
    int rounds = 5;
    double seconds = 1.0;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--seconds" && i + 1 < argc) seconds = std::max(0.1, std::atof(argv[++i]));
        else rest.push_back(argv[i]);
    }

    pid_t display = startDisplay();
    fs::path art = freshFolder("art");
    artDir() = art;
    std::string make = std::string("\"") + WRACKHOLM_STANDIN_ART + "\" \"" + art.string() + "\" > /dev/null";
    if (std::system(make.c_str()) != 0) std::fprintf(stderr, "wrackholm_bench: the stand-in art was not made\n");

    int benchArgc = static_cast<int>(rest.size());
    benchmark::Initialize(&benchArgc, rest.data());
    benchmark::RunSpecifiedBenchmarks();

    std::vector<std::string> drivers = {"software"};
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        for (const char* accelerated : {"opengl", "opengles2"})
            if (hasDriver(accelerated)) { drivers.push_back(accelerated); break; }
        SDL_Quit();
    }
    const std::vector<std::string> scenes = {"scene_trail_2", "scene_trail_8", "scene_main_menu", "map_zoomed_out",
                                             "scene_waterfall"};
    const std::vector<Size> sizes = {{1024, 768}, {1920, 1080}};
    std::map<std::string, FrameResult> frames;  // by "driver size scene"
    std::map<std::string, std::string> rendererNames;
    for (int round = 1; round <= rounds; ++round)
        for (const std::string& driver : drivers)
            for (const Size& size : sizes)
                for (const std::string& scene : scenes) {
                    std::string key = driver + " " + size.name() + " " + scene;
                    if (!frameRound(driver, size, scene, seconds, frames[key], rendererNames[driver]))
                        std::fprintf(stderr, "wrackholm_bench: round %d of %s failed\n", round, key.c_str());
                }

    Checks checks;
    std::printf("\nframes with the stand-in art, the game against the bare baseline replaying its draw calls in a "
                "process of its own; the median frame of a run, medians of %d rounds of the two back to back:\n",
                rounds);
    for (const std::string& driver : drivers) {
        std::printf("  %s renderer: %s\n", driver.c_str(), rendererNames[driver].c_str());
        for (const Size& size : sizes)
            for (const std::string& scene : scenes) {
                const FrameResult& r = frames[driver + " " + size.name() + " " + scene];
                std::printf("    %-9s %-16s game %7.3f ms  baseline %7.3f ms  ratio %.2f [%s]  (%d frames a run, "
                            "pictures drawn %.1f MB a frame)\n",
                            size.name().c_str(), scene.c_str(), median(r.game), median(r.baseline), median(r.ratio),
                            range(r.ratio).c_str(), r.frames, r.pictureMB);
                checks.add("frame " + driver + " " + size.name() + " " + scene, median(r.ratio), 1.15);
            }
    }
    std::printf("\n");
    for (const std::string& driver : drivers) {
        checks.add("memory " + driver + ": peak after the walk / heaviest scene alone", reportMemory(driver), 2.0);
        double growth = 0;
        bool measured = reportMapLoop(driver, growth);
        checks.add("memory " + driver + ": map loop, MiB from 5th to 40th opening", growth, 2.0, measured);
    }

    const int runs = 21;
    std::printf("\nfirst frame from exec, measured from outside (medians of %d runs, ranges in brackets):\n", runs);
    for (const std::string& driver : drivers) {
        std::vector<double> game, bare, black;
        firstFrames(driver, runs, game, bare, black);
        double g = median(game), b = median(bare), k = median(black);
        std::printf("  %s: the game's launch picture %.1f ms [%s]; a bare window drawing that picture %.1f ms [%s]; "
                    "a bare black window %.1f ms [%s]\n",
                    driver.c_str(), g, range(game, "%.1f").c_str(), b, range(bare, "%.1f").c_str(), k,
                    range(black, "%.1f").c_str());
        checks.add("first frame " + driver + ": game / bare window with the picture", b > 0 ? g / b : 0, 1.2);
    }

    std::printf("\nthe checks:\n");
    for (const std::string& line : checks.lines) std::printf("%s\n", line.c_str());
    std::printf("%s\n", checks.allMet ? "all met" : "some NOT MET");

    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(art, ec);
    if (display > 0) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return 0;
}
