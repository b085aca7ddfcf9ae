// Benchmarks of the headless game: a frame of a busy scene, a scene change,
// a save of the settings table, and start-up to the first scene shown.
// Run by hand: ./build/wrackholm_bench (the runs with stand-in art are in art_bench.cpp)
#include "engine/platform.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "game.h"
#include "library/state.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// A fresh documents folder, removed when the object goes.
struct TempDocuments {
    fs::path path;
    TempDocuments() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("wrackholm-bench-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path / "documents");
    }
    ~TempDocuments() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

wh::GameOptions headless(const TempDocuments& dir) {
    wh::GameOptions o;
    o.headless = true;
    o.documents = dir.path / "documents";
    o.assets = dir.path / "no-assets";
    o.locale = "en-us";
    o.seed = 7;
    return o;
}

// The game running for the length of one benchmark.
struct RunningGame {
    TempDocuments dir;
    bool ok = false;
    RunningGame() { ok = wh::startGame(headless(dir)); }
    ~RunningGame() {
        if (ok) wh::shutdownGame();
    }
};

// One frame: timers, tweens and sprites moved on by a frame, then the whole
// stage drawn into the software canvas.
void frameOf(benchmark::State& state, const std::string& scene) {
    RunningGame game;
    if (!game.ok) return state.SkipWithError("the game did not start");
    if (!engine::scenes().gotoScene(scene)) return state.SkipWithError(("no scene " + scene).c_str());
    wh::advanceGameTime(2000);  // past the first tweens; birds perched, water running
    for (auto _ : state) {
        engine::stepTo(engine::scheduler().now() + engine::kFrameMs);
        engine::renderFrame();
    }
}

void BM_FrameTrail2WithBirds(benchmark::State& state) { frameOf(state, "scene_trail_2"); }
BENCHMARK(BM_FrameTrail2WithBirds)->Unit(benchmark::kMicrosecond);

void BM_FrameTrail8WithWater(benchmark::State& state) { frameOf(state, "scene_trail_8"); }
BENCHMARK(BM_FrameTrail8WithWater)->Unit(benchmark::kMicrosecond);

// One change at once between two locations: the new scene created and shown,
// the old one hidden and its view discarded.
void BM_SceneChange(benchmark::State& state) {
    RunningGame game;
    if (!game.ok) return state.SkipWithError("the game did not start");
    const std::string scenes[2] = {"scene_trail_1", "scene_trail_2"};
    int next = 0;
    for (auto _ : state) {
        if (!engine::scenes().gotoScene(scenes[next])) return state.SkipWithError("the change was refused");
        next ^= 1;
    }
}
BENCHMARK(BM_SceneChange)->Unit(benchmark::kMicrosecond);

// One save of the whole settings table, every puzzle layout in it, as after a move.
void BM_SaveSettings(benchmark::State& state) {
    RunningGame game;
    if (!game.ok) return state.SkipWithError("the game did not start");
    for (auto _ : state) {
        if (!wh::saveSettings()) return state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(wh::settings.data.dump().size()));
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

// Start-up on a fresh documents folder until the first scene is shown.
void BM_StartUpToFirstScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<TempDocuments>();
        auto options = headless(*dir);
        state.ResumeTiming();
        bool ok = wh::startGame(options);
        state.PauseTiming();
        if (!ok) return state.SkipWithError("the game did not start");
        bool shown = !engine::scenes().currentName().empty();
        wh::shutdownGame();
        dir.reset();
        if (!shown) return state.SkipWithError("no first scene");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstScene)->Unit(benchmark::kMillisecond);

}  // namespace

// main() is in art_bench.cpp.
