// Drawing with the art in place: the plain-copy path draws what the geometry
// path drew, the picture cache lets go of what a scene left behind, and the
// memory behind both goes back to the system when a scene is left but is
// not taken from it afresh frame after frame.
#include "engine/platform.h"
#include "engine/renderer.h"
#include "game_fixture.h"
#include "library/library_inventory.h"
#include "library/state.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

using namespace testing_support;

namespace {

const char* const kArtScenes[] = {"scene_trail_2", "scene_trail_8", "scene_trail_8_puzzle", "scene_main_menu",
                                  "scene_map", "scene_trail_6", "scene_treehouse_1", "scene_settings"};

// Stand-in art for the scenes above, made once for the whole suite.
class DrawingTest : public GameTest {
public:
    static void SetUpTestSuite() {
        art_ = new TempDir();
        std::string command = std::string("\"") + WRACKHOLM_STANDIN_ART + "\" \"" + art_->path.string() + "\"";
        for (const char* scene : kArtScenes) command += std::string(" ") + scene;
        command += " > /dev/null";
        artMade_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete art_;
        art_ = nullptr;
    }

protected:
    static TempDir* art_;
    static bool artMade_;

    void withArt() {
        ASSERT_TRUE(artMade_);
        options.assets = art_->path;
    }

    // Share of pixels of two shots that differ by more than `levels` in a channel.
    double differing(const fs::path& a, const fs::path& b, int levels) {
        SDL_Surface* sa = IMG_Load(a.string().c_str());
        SDL_Surface* sb = IMG_Load(b.string().c_str());
        double share = 1;
        if (sa && sb) {
            SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ARGB8888, 0);
            if (ca && cb && ca->w == cb->w && ca->h == cb->h) {
                long bad = 0;
                SDL_Surface* mask = std::getenv("WRACKHOLM_KEEP_SHOTS") ? SDL_ConvertSurfaceFormat(ca, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
                for (int y = 0; y < ca->h; ++y) {
                    auto* ra = reinterpret_cast<Uint32*>(static_cast<Uint8*>(ca->pixels) + y * ca->pitch);
                    auto* rb = reinterpret_cast<Uint32*>(static_cast<Uint8*>(cb->pixels) + y * cb->pitch);
                    for (int x = 0; x < ca->w; ++x)
                        for (int shift : {0, 8, 16})
                            if (std::abs(int((ra[x] >> shift) & 255) - int((rb[x] >> shift) & 255)) > levels) {
                                ++bad;
                                if (mask) reinterpret_cast<Uint32*>(static_cast<Uint8*>(mask->pixels) + y * mask->pitch)[x] = 0xFFFF00FF;
                                break;
                            }
                }
                if (mask) { IMG_SavePNG(mask, (a.string() + "-diff.png").c_str()); SDL_FreeSurface(mask); }
                share = static_cast<double>(bad) / (static_cast<double>(ca->w) * ca->h);
            }
            if (ca) SDL_FreeSurface(ca);
            if (cb) SDL_FreeSurface(cb);
        }
        if (sa) SDL_FreeSurface(sa);
        if (sb) SDL_FreeSurface(sb);
        return share;
    }

    // The current frame shot with the plain-copy path and with the geometry path.
    void expectSameShots(const std::string& what) {
        fs::path now = dir.path / (what + "-copies.png"), before = dir.path / (what + "-geometry.png");
        ASSERT_EQ(script({"shot " + now.string()}).exitCode, 0);
        engine::setGeometryDrawing(true);
        auto r = script({"shot " + before.string()});
        engine::setGeometryDrawing(false);
        ASSERT_EQ(r.exitCode, 0);
        EXPECT_LE(differing(now, before, 2), 0.001) << what;
        if (std::getenv("WRACKHOLM_KEEP_SHOTS")) fs::copy(dir.path, std::getenv("WRACKHOLM_KEEP_SHOTS"), fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }
};

TempDir* DrawingTest::art_ = nullptr;
bool DrawingTest::artMade_ = false;

TEST_F(DrawingTest, PlainCopiesDrawWhatTheGeometryDrewWithArtAndWithPlaceholders) {
    for (bool art : {true, false}) {
        SCOPED_TRACE(art ? "stand-in art" : "placeholders");
        if (art) withArt();
        else options.assets = dir.path / "no-assets";
        restart();
        for (const char* scene : kArtScenes) {
            ASSERT_TRUE(engine::scenes().gotoScene(scene));
            wait(1500);
            expectSameShots(std::string(scene) + (art ? "-art" : "-none"));
        }
        // The overlay's satchel bar open, and a window of another shape.
        ASSERT_TRUE(engine::scenes().gotoScene("scene_trail_2"));
        wh::inventory.showItemsHolder();
        wait(1000);
        expectSameShots(std::string("satchel") + (art ? "-art" : "-none"));
        // Half faded: opaque pictures blend, as in a cross-fade.
        engine::scenes().currentView()->alpha = 0.5;
        expectSameShots(std::string("faded") + (art ? "-art" : "-none"));
        engine::scenes().currentView()->alpha = 1;
        ASSERT_EQ(script({"resize 1280 720"}).exitCode, 0);
        wait(100);
        expectSameShots(std::string("wide") + (art ? "-art" : "-none"));
    }
}

TEST_F(DrawingTest, LeavingASceneReleasesItsPicturesAndEnteringAgainLoadsThem) {
    withArt();
    start();
    const std::string trail2 = "images/scenes/scene_trail_2.jpg", trail8 = "images/scenes/scene_trail_8.jpg",
                      hud = "images/hud/hud_map.png";
    ASSERT_TRUE(engine::scenes().gotoScene("scene_trail_2"));
    wait(1000);  // the overlay faded in: pictures load when first drawn
    script({"shot " + (dir.path / "a.png").string()});
    EXPECT_TRUE(engine::pictureHeld(trail2));
    EXPECT_TRUE(engine::pictureHeld(hud));
    size_t inTrail2 = engine::pictureStats().heldBytes;

    ASSERT_TRUE(engine::scenes().gotoScene("scene_trail_8"));
    wait(1000);  // the overlay faded in: pictures load when first drawn
    script({"shot " + (dir.path / "b.png").string()});
    EXPECT_FALSE(engine::pictureHeld(trail2));
    EXPECT_TRUE(engine::pictureHeld(trail8));
    EXPECT_TRUE(engine::pictureHeld(hud)) << "the overlay's pictures stay";
    EXPECT_GT(engine::pictureStats().lastFrameBytes, 1024u * 768u * 4u);

    // Back again: loaded again, and after the round nothing more is held.
    ASSERT_TRUE(engine::scenes().gotoScene("scene_trail_2"));
    wait(1000);
    script({"shot " + (dir.path / "c.png").string()});
    EXPECT_TRUE(engine::pictureHeld(trail2));
    EXPECT_FALSE(engine::pictureHeld(trail8));
    // (a bird may have flown in meanwhile)
    EXPECT_LE(engine::pictureStats().heldBytes, inTrail2 + 64 * 1024);
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

long residentKb() {
    std::ifstream in("/proc/self/statm");
    long size = 0, resident = 0;
    in >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The process's address space, in kB.
long mappedKb() {
    std::ifstream in("/proc/self/statm");
    long size = 0;
    in >> size;
    return size * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the tests below measure is the system allocator's way with freed
// blocks; AddressSanitizer brings its own, which holds them in quarantine.
#if defined(__SANITIZE_ADDRESS__)
#define WH_SKIP_WITHOUT_SYSTEM_ALLOCATOR() GTEST_SKIP() << "AddressSanitizer's allocator is in use"
#else
#define WH_SKIP_WITHOUT_SYSTEM_ALLOCATOR() (void)0
#endif

void drawFrames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::stepTo(engine::scheduler().now() + engine::kFrameMs);
        engine::renderFrame();
    }
}

// A frame drawn again and again takes the scratch pictures of its scaled
// copies (the software renderer makes one the copy's size for each) from
// memory the allocator already holds: a steady frame faults in no fresh
// pages. Given a fixed mapping threshold, each scratch picture was a mapping
// of its own, faulted in, zeroed and unmapped every frame.
TEST_F(DrawingTest, SteadyFramesTakeNoFreshMemoryFromTheSystem) {
    WH_SKIP_WITHOUT_SYSTEM_ALLOCATOR();
    withArt();
    start();
    struct Case {
        const char* scene;
        double mapScale;  // the map's, 0 for other scenes
    } cases[] = {{"scene_map", 0.2}, {"scene_map", 1}, {"scene_trail_2", 0}, {"scene_trail_8", 0}, {"scene_main_menu", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.mapScale));
        if (c.mapScale > 0) wh::settings.set("mapScale", c.mapScale);
        ASSERT_TRUE(engine::scenes().gotoScene(c.scene));
        wait(1500);
        drawFrames(10);  // pictures loaded, scratch memory taken once
        const int frames = 60;
        long before = minorFaults();
        drawFrames(frames);
        EXPECT_LE(minorFaults() - before, frames) << "pages faulted in over " << frames << " frames";
    }
}

// Leaving a scene hands the memory of the pictures it released back to the
// system, also once the allocator keeps its freed blocks for reuse (after
// the first scenes have come and gone).
TEST_F(DrawingTest, LeavingASceneHandsItsPicturesMemoryBack) {
    WH_SKIP_WITHOUT_SYSTEM_ALLOCATOR();
    withArt();
    start();
    const char* walk[] = {"scene_map", "scene_settings", "scene_trail_2", "scene_main_menu", "scene_settings"};
    for (int round = 0; round < 2; ++round) {
        long residentBefore = 0;
        size_t heldBefore = 0;
        for (const char* scene : walk) {
            SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", " + scene);
            ASSERT_TRUE(engine::scenes().gotoScene(scene));
            wait(500);
            drawFrames(1);
            long resident = residentKb();
            size_t held = engine::pictureStats().heldBytes;
            if (round > 0 && held + (2u << 20) < heldBefore) {
                double releasedKb = static_cast<double>(heldBefore - held) / 1024;
                EXPECT_GE(static_cast<double>(residentBefore - resident), releasedKb / 2)
                    << "resident " << residentBefore << " kB, then " << resident << " kB; released "
                    << releasedKb << " kB of pictures";
            }
            residentBefore = resident;
            heldBefore = held;
        }
    }
}

// A large picture's pixels are a mapping of their own and not the
// allocator's: they leave no hole of a picture's size among the blocks that
// outlive them, and go back to the system the moment the picture is
// released, every time (the zoomed-out map's tiles, 1728 x 1666 each).
// Taken from the allocator, the first ones were mapped apart by it too, but
// each one freed raised its threshold, so the next ones came from its heap.
TEST_F(DrawingTest, LargePicturesAreMappedApartAndGivenBackWhenReleased) {
    WH_SKIP_WITHOUT_SYSTEM_ALLOCATOR();
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the allocator's own figures are read from glibc";
#else
    withArt();
    start();
    wh::settings.set("mapScale", 0.2);
    auto allocatorKb = [] {
        struct mallinfo2 m = mallinfo2();
        return static_cast<double>(m.arena + m.hblkhd) / 1024;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(engine::scenes().gotoScene("scene_settings"));
        wait(500);
        drawFrames(1);
        size_t heldBefore = engine::pictureStats().heldBytes;
        double allocatorBefore = allocatorKb();

        ASSERT_TRUE(engine::scenes().gotoScene("scene_map"));
        wait(1500);
        drawFrames(1);
        double loadedKb = static_cast<double>(engine::pictureStats().heldBytes - heldBefore) / 1024;
        ASSERT_GT(loadedKb, 4.0 * 1728 * 1666 * 4 / 1024) << "the map's tiles were drawn";
        EXPECT_LT(allocatorKb() - allocatorBefore, loadedKb / 4)
            << "the allocator grew by " << allocatorKb() - allocatorBefore << " kB for " << loadedKb
            << " kB of pictures";
        long mappedWithMap = mappedKb();

        ASSERT_TRUE(engine::scenes().gotoScene("scene_settings"));
        wait(500);
        drawFrames(1);
        EXPECT_GE(static_cast<double>(mappedWithMap - mappedKb()), loadedKb * 3 / 4)
            << "address space " << mappedWithMap << " kB with the map, " << mappedKb() << " kB after it";
    }
#endif
}

}  // namespace
