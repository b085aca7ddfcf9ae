// The puzzle frame and the board mechanics, and trail 2 with its two chests,
// played headless. The mechanics run on small probe puzzles of this file,
// each standing in for a puzzle of the scene table.
#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/puzzle_mechanics.h"
#include "library/state.h"
#include "tables/table_settings.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using nlohmann::json;
using testing_support::GameTest;
using testing_support::readFile;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

using engine::TouchPhase;

// ------------------------------------------------------------------ helpers

std::shared_ptr<engine::DisplayObject> findNamed(const engine::Group& g, const std::string& name) {
    // Depth-first search: a child's own name is tested before its subtree, so the first match in
    // drawing-tree order wins. The result is null when no descendant has the name, and the group
    // passed in is itself never a match.
    for (auto& c : g.children) {
        if (c->name == name) return c;
        if (c->isGroup())
            if (auto found = findNamed(static_cast<const engine::Group&>(*c), name)) return found;
    }
    return nullptr;
}

// Home cell i (from 1) of the chest 1 lid, as saved.
json chestHome(int i) { return json::array({362 + 100 * ((i - 1) % 4), 227 + 100 * ((i - 1) / 4)}); }

// Inverse of chestHome for a position saved as [x, y]. The point (562, 327) gives column 200 / 100
// = 2 and row 100 / 100 = 1, so cell 1 * 4 + 2 + 1 = 7. It expects a point of the grid, since the
// integer division would round anything in between to a cell.
int chestCellAt(const json& p) {
    int col = (p[0].get<int>() - 362) / 100, row = (p[1].get<int>() - 227) / 100;
    return row * 4 + col + 1;
}

// Cycles of the permutation tile -> cell of a chest 1 layout.
int cyclesOf(const json& layout) {
    // Seventeen entries, so that tiles 1 to 16 index it directly; entry 0 is unused.
    std::vector<bool> seen(17, false);
    int cycles = 0;
    for (int t = 1; t <= 16; ++t) {
        if (seen[t]) continue;
        ++cycles;
        // Walks from a tile to the cell it lies on, then takes that cell's number as the next
        // tile, until the walk closes. A tile at home is a cycle of length one, so a solved layout
        // counts 16 cycles.
        for (int u = t; !seen[u]; u = chestCellAt(layout[u - 1])) seen[u] = true;
    }
    return cycles;
}

// The shortest solution: repeatedly swap the tile on a wrong cell with the
// tile that belongs there (each swap brings one tile home, the last two).
std::vector<std::pair<int, int>> chestSolution(json layout) {
    // The layout is taken by value because the swaps are played out on it here; the caller's copy
    // and the board stay as they are. For tile 1 on cell 3, tile 3 on cell 2 and tile 2 on cell 1
    // the result is {1, 3}, {1, 2}.
    std::vector<std::pair<int, int>> swaps;
    for (;;) {
        int wrong = 0, cell = 0;
        // Stops at the lowest tile that is away from home. Tile numbers start at 1, so 0 can mean
        // that none was found.
        for (int t = 1; t <= 16 && !wrong; ++t)
            if (chestCellAt(layout[t - 1]) != t) {
                wrong = t;
                cell = chestCellAt(layout[t - 1]);
            }
        if (!wrong) return swaps;
        swaps.push_back({wrong, cell});
        // Tile `cell` takes over the position of tile `wrong`, which is its home. Tile `wrong`
        // goes where the other one lay, so the same tile is usually picked again in the next round
        // until its cycle is used up.
        std::swap(layout[wrong - 1], layout[cell - 1]);
    }
}

// ------------------------------------------------------------------ the fixture

class Puzzles : public GameTest {
protected:
    // Goes straight to a scene without a tap. The 50 ms spent here count towards delays that start
    // on entry, which is why some tests wait an odd amount afterwards, such as 549 ms for
    // something due at 600.
    void enter(const std::string& s) {
        ASSERT_TRUE(engine::scenes().gotoScene(s)) << s;
        wait(50);
    }
    // Null when the current scene is not a GameScene. The pointer belongs to the scene manager, so
    // the tests ask again after each change of scene instead of keeping it.
    wh::GameScene* game() { return dynamic_cast<wh::GameScene*>(engine::scenes().currentScene()); }
    // Searches the view of the current scene only. The shared pointer keeps the object readable,
    // but after a restart or a new visit it has to be fetched again to get the object now on
    // screen.
    std::shared_ptr<engine::DisplayObject> object(const std::string& name) {
        auto* v = engine::scenes().currentView();
        return v ? findNamed(*v, name) : nullptr;
    }
    static engine::ChannelInfo ch(int c) { return engine::audio().info(c); }
    // Counts channels by their label, so two overlapping plays of one sound give 2. A sound that
    // has ended no longer counts, so tests let old sounds run out before they expect 0 or 1.
    static int playing(const std::string& sound) {
        int n = 0;
        for (auto& c : engine::audio().playingChannels())
            if (c.label == sound) ++n;
        return n;
    }
    std::string banner() { return state()["banner"]; }
    void tapCentre(const engine::DisplayObject& o) {
        auto b = o.canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    void tapAt(const json& p) { tap(p[0].get<double>(), p[1].get<double>()); }
    // Sends a single phase, for drags and cancelled touches that a plain tap cannot express. The
    // caller has to finish each touch with Ended or Cancelled.
    void touch(TouchPhase phase, double x, double y) { engine::injectTouch(phase, x, y); }
    std::string file(const std::string& f) { return readFile(docs() / f); }
    // Reads the file on disk rather than the settings in memory, so a comparison with it also
    // proves that the save has been written.
    json savedTiles() { return saved("table_settings.json")["puzzleChest1Tiles"]; }
    // A missing flag, or a steps file that does not hold an object, counts as false, so this can
    // be asked before anything has been saved.
    bool savedFlag(const std::string& flag) {
        auto s = saved("table_steps.json");
        return s.is_object() && s.value(flag, false);
    }
    // Quits, lets `seed` change the save files, and starts again.
    void restartWith(const std::function<void()>& seed) {
        // The order matters: the old run is shut down before the files change, and the new one
        // starts after them, so that start-up sees the seeded contents and nothing of the previous
        // run.
        if (started) wh::shutdownGame();
        started = false;
        seed();
        start();
    }
    // Puts the item in the inventory directly, which spares a test the scenes where a player would
    // find it.
    void give(const std::string& item) { wh::inventory.addItemToInventory(item); }
    void select(const std::string& item) { ASSERT_EQ(script({"select " + item}).exitCode, 0); }

    // Swaps two tiles of the chest 1 lid by tapping them where `layout` says they lie.
    void swapTiles(json& layout, int a, int b) {
        // Both taps use the positions from before the swap, and `layout` is brought up to date
        // afterwards. It must match the board on entry with no tile selected: otherwise the first
        // tap would hit another tile or complete an earlier selection.
        tapAt(layout[a - 1]);
        tapAt(layout[b - 1]);
        std::swap(layout[a - 1], layout[b - 1]);
    }
    // From trail 2 into the lid puzzle, the way a player gets there.
    void openChestPuzzle() {
        // The waits cover the entry to trail 2 and the zoom into chest 1 with its change of scene.
        // The assertion ends just this helper, so the tests that follow depend on the puzzle
        // really being open.
        enter("scene_trail_2");
        wait(500);
        tap(303, 521);
        wait(1700);
        ASSERT_EQ(scene(), "scene_chest_1_puzzle");
    }
    // All but the winning swap; returns the layout left.
    json solveAllButOne() {
        // Starts from the default layout, so it works on a board nobody has touched yet.
        json layout = wh::tableSettingsDefaults()["puzzleChest1Tiles"];
        auto swaps = chestSolution(layout);
        // Written as k + 1 < size() because size() - 1 would wrap round to a huge number for an
        // empty list. With the 15 swaps of the start layout it plays 14.
        for (size_t k = 0; k + 1 < swaps.size(); ++k) swapTiles(layout, swaps[k].first, swaps[k].second);
        return layout;
    }
    void winningSwap(json& layout) {
        // Works out the remaining pair from the layout instead of passing it along. With one swap
        // left, two tiles lie on each other's cells, so this swap brings both home.
        auto swaps = chestSolution(layout);
        EXPECT_EQ(swaps.size(), 1u);
        swapTiles(layout, swaps[0].first, swaps[0].second);
    }
};

// ================================================================== chest 1 and its lid puzzle

TEST_F(Puzzles, EnteringThePuzzleSwitchesToItsSoundtrackAndContinueReopensItAsLeft) {
    // Follows one board through a first visit, a Continue and a development run. The same `layout`
    // is carried all the way and compared with the tiles after each start, so a lost or extra swap
    // at any stage would show.
    start();
    enter("scene_trail_2");
    // The island soundtrack has to be running first, or there would be nothing to fade out when
    // the puzzle is entered.
    wh::core.playAudioIsland();
    wait(1500);
    ASSERT_TRUE(ch(wh::kChannelIsland).playing);
    tap(303, 521);
    // Steps through the change one millisecond at a time, to pin its limits exactly: the old track
    // fades for 500 ms, then there is silence, and the puzzle track starts at 1200.
    for (long long t = 1; t <= 1300; ++t) {
        wait(1);
        if (t < 500) {
            ASSERT_TRUE(ch(wh::kChannelIsland).fadingOut) << t;
        } else {
            ASSERT_FALSE(ch(wh::kChannelIsland).playing) << t;
        }
        ASSERT_EQ(ch(wh::kChannelPuzzle).playing, t >= 1200) << t;
    }
    EXPECT_EQ(ch(wh::kChannelPuzzle).label, "soundtrackPuzzle");
    ASSERT_EQ(scene(), "scene_chest_1_puzzle");
    EXPECT_EQ(saved("table_settings.json")["currentScene"], "scene_chest_1_puzzle");
    EXPECT_EQ(saved("table_settings.json")["currentSceneMusicType"], "puzzle");
    wait(400);  // the curtain opens

    // A tile tapped twice: selected, then not, with the select sound both times.
    json layout = wh::tableSettingsDefaults()["puzzleChest1Tiles"];
    // One glow object serves the whole board: it is moved onto the selected tile and hidden when
    // nothing is selected.
    auto glow = object("tileGlow");
    ASSERT_TRUE(glow);
    tapAt(layout[0]);
    EXPECT_TRUE(glow->isVisible);
    EXPECT_EQ(glow->x, layout[0][0].get<double>());
    tapAt(layout[0]);
    EXPECT_FALSE(glow->isVisible);
    // The two plays overlap, so a count of 2 shows that deselecting makes the sound as well.
    EXPECT_EQ(playing("chest1PuzzlePieceSelect"), 2);
    EXPECT_EQ(savedTiles(), layout);  // selecting saves nothing

    // Two tiles far apart swap as neighbours do; each swap is on disk at once.
    swapTiles(layout, 1, 16);
    EXPECT_EQ(savedTiles(), layout);
    EXPECT_EQ(playing("chest1PuzzlePieceSwap"), 1);
    EXPECT_FALSE(glow->isVisible);
    swapTiles(layout, 5, 6);
    EXPECT_EQ(savedTiles(), layout);
    // Tile 3 stays selected across the quit, to show below that a selection is not part of what is
    // saved.
    tapAt(layout[2]);  // left selected
    ASSERT_TRUE(glow->isVisible);

    // Quit and Continue: the puzzle again, as it was left, nothing selected.
    restart();
    // From here the test does by hand what a Continue needs: it reads the scene and the music type
    // from the settings file, starts that music and enters that scene.
    auto settings = saved("table_settings.json");
    ASSERT_EQ(settings["currentScene"], "scene_chest_1_puzzle");
    wh::core.playAudioForMusicTypeDelay(settings["currentSceneMusicType"].get<std::string>());
    enter(settings["currentScene"].get<std::string>());
    wait(1200);
    EXPECT_TRUE(ch(wh::kChannelPuzzle).playing);
    // Tile names count from 1 and the saved array from 0, so tile t belongs to entry t - 1.
    for (int t = 1; t <= 16; ++t) {
        auto tile = object("tile" + std::to_string(t));
        ASSERT_TRUE(tile) << t;
        EXPECT_EQ(tile->x, layout[t - 1][0].get<double>()) << t;
        EXPECT_EQ(tile->y, layout[t - 1][1].get<double>()) << t;
    }
    EXPECT_FALSE(object("tileGlow")->isVisible);
    // The next tap selects afresh rather than swapping with the old selection.
    tapAt(layout[3]);
    EXPECT_TRUE(object("tileGlow")->isVisible);
    EXPECT_EQ(savedTiles(), layout);

    // A development run starts in the saved scene itself.
    options.dev = true;
    restart();
    EXPECT_EQ(scene(), "scene_chest_1_puzzle");
    // Tile 1 was swapped in the first run, so its saved position differs from the default one and
    // proves that the saved layout was used.
    EXPECT_EQ(object("tile1")->x, layout[0][0].get<double>());
    EXPECT_EQ(object("tile1")->y, layout[0][1].get<double>());
}

// Plays the shortest solution and then follows the return to trail 2 by the millisecond. The
// solved flag is saved with the winning swap, while the flag for the open lid is saved when trail
// 2 shows; later visits rely on the second one.
TEST_F(Puzzles, FifteenSwapsSolveTheLidAndTheLidOpensOnTheReturn) {
    start();
    openChestPuzzle();
    json layout = wh::tableSettingsDefaults()["puzzleChest1Tiles"];
    // A single cycle through all sixteen cells: every swap adds at most one
    // cycle, so no fewer than 15 swaps reach sixteen home cells.
    ASSERT_EQ(cyclesOf(layout), 1);
    // Sixteen home cells are sixteen cycles, so a layout of one cycle needs 16 - 1 = 15 swaps.
    auto swaps = chestSolution(layout);
    ASSERT_EQ(swaps.size(), 15u);
    for (size_t k = 0; k + 1 < swaps.size(); ++k) {
        swapTiles(layout, swaps[k].first, swaps[k].second);
        // Each swap of the shortest solution splits one cycle in two. The board starts with one,
        // so after swap k, counted from 0, there are k + 2: two after the first swap and fifteen
        // after the fourteenth.
        ASSERT_EQ(cyclesOf(layout), static_cast<int>(k) + 2);
        ASSERT_EQ(savedTiles(), layout) << k;
        ASSERT_FALSE(savedFlag("chest1PuzzleCompleted")) << k;
    }
    // Time for a change of scene to run, if the fourteenth swap had wrongly started one.
    wait(1000);
    ASSERT_EQ(scene(), "scene_chest_1_puzzle");
    EXPECT_TRUE(game()->backButton->isVisible);

    // The winning swap: flag, layout and the change, all in the same event.
    winningSwap(layout);
    // Checks the test's own layout against the home cells first, so that the comparison with the
    // saved tiles below proves a solved board and not just agreement between the two.
    for (int t = 1; t <= 16; ++t) EXPECT_EQ(layout[t - 1], chestHome(t)) << t;
    EXPECT_EQ(savedTiles(), layout);
    EXPECT_TRUE(savedFlag("chest1PuzzleCompleted"));
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_EQ(playing("unlock1"), 1);
    EXPECT_TRUE(ch(wh::kChannelPuzzle).fadingOut);
    // All times below are measured from the winning swap, not from the end of the taps that follow
    // it.
    const long long solvedAt = now();

    // Until trail 2 shows, taps anywhere change and save nothing; the
    // overlay takes none (the satchel stays shut).
    const std::string settingsBefore = file("table_settings.json"), stepsBefore = file("table_steps.json");
    tapCentre(*wh::hud.satchelClosed);
    tapAt(layout[0]);
    tapAt(layout[1]);
    tap(60, 593);  // where the back button was
    tap(512, 384);
    // The same taps are tried a second time in the middle of the fade, since a block that held
    // just for the moment of solving would pass the first round.
    wait(300);
    tapCentre(*wh::hud.satchelClosed);
    tapAt(layout[5]);
    tapAt(layout[9]);
    EXPECT_FALSE(wh::itemsHolderOpen);
    EXPECT_FALSE(object("tileGlow")->isVisible);
    EXPECT_EQ(file("table_settings.json"), settingsBefore);
    EXPECT_EQ(file("table_steps.json"), stepsBefore);

    // 650 ms fade each way; the island soundtrack 1200 ms after the solve;
    // the lid 600 ms after trail 2 shows.
    auto* chest1Closed = static_cast<engine::DisplayObject*>(nullptr);
    // The taps above have already used part of the time, so the count goes on from there. If 300
    // ms have passed, t starts at 301, and after the wait below it is again the exact time since
    // the solve.
    for (long long t = now() - solvedAt + 1; t <= 2400; ++t) {
        wait(1);
        ASSERT_EQ(scene(), t < 650 ? "scene_chest_1_puzzle" : "scene_trail_2") << t;
        ASSERT_EQ(ch(wh::kChannelIsland).playing, t >= 1200) << t;
        // The midpoints of the two fades: 650 / 2 = 325 while the curtain closes, and 650 + 325 =
        // 975 while it opens.
        if (t == 325 || t == 975) {
            EXPECT_NEAR(wh::core.fadeRect->alpha, 0.5, 0.01) << t;
        }
        // Both fades are over at 2 * 650 = 1300.
        if (t == 1300) {
            EXPECT_EQ(wh::core.fadeRect->alpha, 0);
        }
        if (t == 650) {
            // The flag is saved on arrival, well before the lid moves, so quitting during the
            // animation cannot bring it back on a later visit. The picture still shows the lid
            // closed at this point.
            EXPECT_TRUE(savedFlag("chest1LidOpen"));
            chest1Closed = game()->picture("chest1Closed").get();
            EXPECT_EQ(chest1Closed->alpha, 1);
            EXPECT_EQ(game()->picture("chest1Solved")->alpha, 1);
        }
        if (t > 650) {
            // The lid is due 600 ms after trail 2 shows at 650, so its sound begins at 1250, and
            // it lasts 1000 ms. Exactly one play is allowed in that span and none outside it.
            ASSERT_EQ(playing("chestOpen") == 1, t >= 1250 && t < 2250) << t;
        }
    }
    EXPECT_EQ(chest1Closed->alpha, 0);
    EXPECT_TRUE(wh::hud.isShown());
    tapCentre(*wh::hud.satchelClosed);
    EXPECT_TRUE(wh::itemsHolderOpen);  // the overlay takes touches again

    // Later visits show it open at once; chest 1 leads inside.
    enter("scene_trail_1");
    // Leaving and coming back builds the scene anew from the saved flags. The lid must be open
    // straight after entry and stay silent through the time in which the first return opened it.
    enter("scene_trail_2");
    EXPECT_EQ(game()->picture("chest1Closed")->alpha, 0);
    wait(1000);
    EXPECT_EQ(playing("chestOpen"), 0);
    tap(303, 521);
    wait(1700);
    EXPECT_EQ(scene(), "scene_inside_chest_1");
}

// Covers the gap between the two flags: the puzzle is saved as completed, but the game ends before
// trail 2 could save the lid as open. The next visit to trail 2 has to make up for it from the
// saved flags alone.
TEST_F(Puzzles, AQuitDuringTheReturnFadeStillOpensTheLidOnce) {
    start();
    openChestPuzzle();
    json layout = solveAllButOne();
    winningSwap(layout);
    // Less than the 650 ms of the closing fade, so trail 2 has not been entered yet.
    wait(300);  // the game ends while the curtain closes
    restart();
    ASSERT_TRUE(savedFlag("chest1PuzzleCompleted"));
    ASSERT_FALSE(savedFlag("chest1LidOpen"));

    enter("scene_trail_2");  // without the parameter
    EXPECT_TRUE(savedFlag("chest1LidOpen"));
    EXPECT_EQ(game()->picture("chest1Closed")->alpha, 1);
    // With the 50 ms inside enter this makes 599 ms, one short of the lid's delay of 600; the
    // single millisecond below completes it.
    wait(549);
    EXPECT_EQ(playing("chestOpen"), 0);
    wait(1);
    EXPECT_EQ(playing("chestOpen"), 1);
    wait(400);
    EXPECT_EQ(game()->picture("chest1Closed")->alpha, 0);

    // Once only.
    wait(1000);
    // The first visit has saved the lid as open, so this one must skip the animation.
    enter("scene_trail_1");
    enter("scene_trail_2");
    wait(1000);
    EXPECT_EQ(playing("chestOpen"), 0);
    EXPECT_EQ(game()->picture("chest1Closed")->alpha, 0);
}

// The same early quit as in the test before, but the player continues into the puzzle, because
// that is still the saved scene. With the board already solved there is no winning swap left to
// lead out, so the back button has to.
TEST_F(Puzzles, ContinuingIntoTheSolvedLidLeavesByTheBackButton) {
    start();
    openChestPuzzle();
    json layout = solveAllButOne();
    winningSwap(layout);
    wait(300);
    restart();
    auto settings = saved("table_settings.json");
    ASSERT_EQ(settings["currentScene"], "scene_chest_1_puzzle");
    enter(settings["currentScene"].get<std::string>());
    // The solved board, inert; the back button still leads out.
    const std::string before = file("table_settings.json");
    tapAt(layout[0]);
    tapAt(layout[1]);
    EXPECT_FALSE(object("tileGlow")->isVisible);
    EXPECT_EQ(file("table_settings.json"), before);
    ASSERT_TRUE(game()->backButton->isVisible);
    tapCentre(*game()->backButton);
    // The back button changes the scene after 400 ms, so this is just past the change.
    wait(450);
    EXPECT_EQ(scene(), "scene_trail_2");
    // Arriving by the back button counts like the automatic return: trail 2 sees the completed
    // puzzle and marks the lid as open.
    EXPECT_TRUE(savedFlag("chest1LidOpen"));
}

// The counterpart of the solved return: leaving early keeps the swaps made so far but sets no
// flag. Trail 2 must therefore show the lid closed and offer the puzzle again.
TEST_F(Puzzles, BackFromTheUnsolvedLidSwitchesTheMusicAndOpensNothing) {
    start();
    openChestPuzzle();
    json layout = wh::tableSettingsDefaults()["puzzleChest1Tiles"];
    swapTiles(layout, 2, 9);
    tapAt(layout[4]);  // a tile left selected
    wait(1000);
    ASSERT_TRUE(ch(wh::kChannelPuzzle).playing);
    tapCentre(*game()->backButton);
    EXPECT_EQ(playing("menuButtonClick"), 1);
    // The music changes with the same timing as on the way in, with the roles reversed: 500 ms of
    // fading, then the new track at 1200. The scene itself changes at 400, before the old track is
    // silent.
    for (long long t = 1; t <= 1300; ++t) {
        wait(1);
        if (t < 500) {
            ASSERT_TRUE(ch(wh::kChannelPuzzle).fadingOut) << t;
        } else {
            ASSERT_FALSE(ch(wh::kChannelPuzzle).playing) << t;
        }
        ASSERT_EQ(ch(wh::kChannelIsland).playing, t >= 1200) << t;
        ASSERT_EQ(scene(), t < 400 ? "scene_chest_1_puzzle" : "scene_trail_2") << t;
    }
    EXPECT_FALSE(savedFlag("chest1LidOpen"));
    EXPECT_EQ(game()->picture("chest1Closed")->alpha, 1);
    EXPECT_EQ(game()->picture("chest1Solved")->alpha, 0);
    // Long enough for the lid's delay of 600 ms to pass, so a wrongly started opening would be
    // heard.
    wait(1000);
    EXPECT_EQ(playing("chestOpen"), 0);
    // Back in: the tiles where they were left, none selected.
    tap(303, 521);
    wait(1700);
    ASSERT_EQ(scene(), "scene_chest_1_puzzle");
    EXPECT_EQ(savedTiles(), layout);
    EXPECT_FALSE(object("tileGlow")->isVisible);
    // Tile 2 took part in the swap, so its place shows that the board was rebuilt from the saved
    // layout and not from the defaults.
    EXPECT_EQ(object("tile2")->x, layout[1][0].get<double>());
    EXPECT_EQ(object("tile2")->y, layout[1][1].get<double>());
}

// ================================================================== chest 2

TEST_F(Puzzles, LockedChestTwoRattlesOncePerFlashAndTheBrassKeyOpensIt) {
    // Takes chest 2 through its states in order: locked, tried with the wrong item, opened with
    // the key, then entered. Each step relies on the state the one before it left.
    start();
    enter("scene_trail_2");
    wait(500);
    auto lock = game()->picture("lockMoved");
    ASSERT_EQ(lock->alpha, 0);
    // Rapid taps: the text every time, one rattle and one flash.
    for (int i = 0; i < 5; ++i) {
        tap(564, 390);
        EXPECT_EQ(banner(), "This chest is locked") << i;
        wait(40);
    }
    EXPECT_EQ(playing("chestLocked"), 1);
    EXPECT_GT(lock->alpha, 0);
    wait(300);
    EXPECT_EQ(lock->alpha, 0);
    // With the flash over, the next tap rattles again.
    tap(564, 390);
    // The first rattle is still sounding, so the second makes two. The long wait after it lets
    // both end, so that the later check for 0 says something about the wrong item.
    EXPECT_EQ(playing("chestLocked"), 2);
    wait(1500);

    // Another item: a wrong-item text, the chest stays locked.
    give("brass_key");
    give("flint");
    wait(500);
    select("flint");
    tap(564, 390);
    // Checks just that some other text appears; its exact words are not pinned here.
    EXPECT_NE(banner(), "This chest is locked");
    EXPECT_NE(banner(), "");
    EXPECT_FALSE(savedFlag("chest2LidOpen"));
    EXPECT_EQ(playing("chestLocked"), 0);

    select("brass_key");
    tap(564, 390);
    EXPECT_EQ(banner(), "The brass key turns and the chest opens");
    EXPECT_EQ(playing("chestOpen"), 1);
    EXPECT_TRUE(savedFlag("chest2LidOpen"));
    // The key is used up and its selection cleared, while the flint stays.
    EXPECT_EQ(saved("table_items.json"), json::array({"flint"}));
    EXPECT_EQ(wh::currentSelectedItem, "");
    wait(400);
    EXPECT_EQ(game()->picture("chest2Closed")->alpha, 0);
    // The next tap zooms inside.
    tap(564, 390);
    wait(1700);
    EXPECT_EQ(scene(), "scene_inside_chest_2");
    // Later visits show it open.
    enter("scene_trail_2");
    EXPECT_EQ(game()->picture("chest2Closed")->alpha, 0);
}

// Each item has a flag of its own, so taking one must leave the other in place, whichever comes
// first. Every order is played in a new game with a visit to trail 2 in between.
TEST_F(Puzzles, InsideChestTwoTheItemsAreTakenInEitherOrder) {
    const std::vector<std::vector<std::string>> orders = {{"flint", "clue_brass_tablet"},
                                                          {"clue_brass_tablet", "flint"}};
    const std::map<std::string, std::pair<std::string, std::string>> facts = {
        {"flint", {"itemFlintTaken", "You take the flint"}},
        {"clue_brass_tablet", {"itemBrassTabletTaken", "You take the brass tablet"}},
    };
    for (auto& order : orders) {
        SCOPED_TRACE(order[0]);
        restartWith([&] {
            // Without this, the second order would start with both items already taken in the
            // first. Removing a file that does not exist is no error.
            for (auto& f : {"table_items.json", "table_steps.json", "table_settings.json"}) fs::remove(docs() / f);
            // With the lid already open, the tap on chest 2 further down leads inside without a
            // key.
            writeFile(docs() / "table_steps.json", R"({"chest2LidOpen":true})");
        });
        enter("scene_inside_chest_2");
        wait(500);
        ASSERT_EQ(state()["items"].size(), 2u);
        ASSERT_EQ(script({"tapitem " + order[0]}).exitCode, 0);
        EXPECT_EQ(banner(), facts.at(order[0]).second);
        EXPECT_TRUE(savedFlag(facts.at(order[0]).first));
        EXPECT_FALSE(savedFlag(facts.at(order[1]).first));
        // The other stays, also on the next visit.
        auto items = state()["items"];
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]["item"], order[1]);
        // Leaves and returns, so that the scene is built again from the saved flags and not just
        // kept as it was.
        tapCentre(*game()->backButton);
        wait(900);
        ASSERT_EQ(scene(), "scene_trail_2");
        tap(564, 390);
        wait(1700);
        ASSERT_EQ(scene(), "scene_inside_chest_2");
        items = state()["items"];
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]["item"], order[1]);
        ASSERT_EQ(script({"tapitem " + order[1]}).exitCode, 0);
        EXPECT_TRUE(savedFlag(facts.at(order[1]).first));
        // The inventory keeps the order in which items were taken, so it equals `order` itself.
        EXPECT_EQ(saved("table_items.json"), json(order));
        EXPECT_TRUE(state()["items"].empty());
    }
}

// ================================================================== inside chest 1

TEST_F(Puzzles, InsideChestOneTheTouchTipShowsOnceAGameAndTheBackTipFollowsTheHatchet) {
    // Seeds the solved puzzle and open lid together, the state a player has on reaching the inside
    // of chest 1.
    writeFile(docs() / "table_steps.json", R"({"chest1PuzzleCompleted":true,"chest1LidOpen":true})");
    start();
    // Goes to the scene directly, because the 50 ms inside enter would shift the exact times
    // checked below.
    ASSERT_TRUE(engine::scenes().gotoScene("scene_inside_chest_1"));
    // The setting is saved on entry, before the tip can be seen. That is what keeps the tip away
    // on later visits, even if the player leaves at once.
    EXPECT_EQ(saved("table_settings.json")["showHelpTouchItem"], false);
    auto touchTip = object("tip:touchHatchet");
    auto backTip = object("tip:touchBackButton");
    ASSERT_TRUE(touchTip);
    ASSERT_TRUE(backTip);
    // The tip waits 500 ms, so it is still invisible at 499 and fully shown at 700.
    wait(499);
    EXPECT_EQ(touchTip->alpha, 0);
    wait(201);
    EXPECT_EQ(touchTip->alpha, 1);
    wait(1000);
    EXPECT_NEAR(touchTip->x, 810, 1e-9);

    // Leaving without the hatchet: no tip on the next visit, not even after a restart.
    tapCentre(*game()->backButton);
    // Read through the pointer kept from above: the tip is hidden with the tap itself, before the
    // scene has changed.
    EXPECT_EQ(touchTip->isVisible, false);
    wait(900);
    ASSERT_EQ(scene(), "scene_trail_2");
    restart();
    enter("scene_inside_chest_1");
    // The restart made new objects, so both tips have to be looked up again; the old pointers
    // would show the previous run.
    touchTip = object("tip:touchHatchet");
    backTip = object("tip:touchBackButton");
    // Well past the time at which the first visit showed the tip. The back tip stays hidden too,
    // since it waits for the hatchet and not for the entry.
    wait(2000);
    EXPECT_EQ(touchTip->alpha, 0);
    EXPECT_EQ(backTip->alpha, 0);

    ASSERT_EQ(script({"tapitem hatchet"}).exitCode, 0);
    EXPECT_EQ(banner(), "You take the hatchet");
    EXPECT_TRUE(savedFlag("itemHatchetTaken"));
    EXPECT_EQ(saved("table_items.json"), json::array({"hatchet"}));
    EXPECT_TRUE(state()["items"].empty());
    // The back tip starts 1000 ms after the hatchet is taken: nothing at 999, fully shown at 1100.
    wait(999);
    EXPECT_EQ(backTip->alpha, 0);
    wait(101);
    EXPECT_EQ(backTip->alpha, 1);
    wait(1000);
    EXPECT_NEAR(backTip->x, 452, 1e-9);
    wait(3000);
    EXPECT_EQ(backTip->alpha, 1);  // it stays until the scene is left
    tapCentre(*game()->backButton);
    EXPECT_FALSE(backTip->isVisible);
    EXPECT_EQ(playing("menuButtonClick"), 1);
    wait(900);
    EXPECT_EQ(scene(), "scene_trail_2");
}

// Taking the hatchet makes the touch tip pointless. The second check, after 1500 ms, makes sure
// that no animation still running brings it back.
TEST_F(Puzzles, TakingTheHatchetAtOnceHidesTheTouchTip) {
    writeFile(docs() / "table_steps.json", R"({"chest1PuzzleCompleted":true,"chest1LidOpen":true})");
    start();
    enter("scene_inside_chest_1");
    auto touchTip = object("tip:touchHatchet");
    wait(700);  // fading in
    ASSERT_EQ(script({"tapitem hatchet"}).exitCode, 0);
    EXPECT_EQ(touchTip->alpha, 0);
    wait(1500);
    EXPECT_EQ(touchTip->alpha, 0);
}

// ================================================================== the whole of trail 2

TEST_F(Puzzles, TrailTwoPlayedFromStartToEnd) {
    // Plays both chests in one run, with each item and flag carried over from step to step. The
    // tests above look at single moments; this one shows that the steps fit together and that the
    // final save files agree.
    start();
    enter("scene_trail_1");
    wait(500);
    tap(20, 384);  // the left path of the fork
    wait(1000);
    ASSERT_EQ(scene(), "scene_trail_2");
    give("brass_key");  // from the well
    wait(500);

    tap(303, 521);  // chest 1: the lid puzzle
    wait(1700);
    ASSERT_EQ(scene(), "scene_chest_1_puzzle");
    json layout = solveAllButOne();
    winningSwap(layout);
    // Past both fades of 650 ms. Together with the next wait this is 2500 ms, by which time the
    // lid has opened as well.
    wait(1400);
    ASSERT_EQ(scene(), "scene_trail_2");
    wait(1100);
    EXPECT_EQ(game()->picture("chest1Closed")->alpha, 0);

    tap(303, 521);  // chest 1 again: inside
    wait(1700);
    ASSERT_EQ(scene(), "scene_inside_chest_1");
    ASSERT_EQ(script({"tapitem hatchet"}).exitCode, 0);
    tapCentre(*game()->backButton);
    wait(900);
    ASSERT_EQ(scene(), "scene_trail_2");

    select("brass_key");
    tap(564, 390);  // chest 2 opens with the key
    wait(500);
    tap(564, 390);
    wait(1700);
    ASSERT_EQ(scene(), "scene_inside_chest_2");
    // One script takes both items, so the second is picked up while the scene still reacts to the
    // first.
    ASSERT_EQ(script({"tapitem flint", "tapitem clue_brass_tablet"}).exitCode, 0);
    tapCentre(*game()->backButton);
    wait(900);
    ASSERT_EQ(scene(), "scene_trail_2");

    tap(1004, 384);  // the right path back to the fork
    wait(1000);
    EXPECT_EQ(scene(), "scene_trail_1");
    auto steps = saved("table_steps.json");
    for (auto flag : {"chest1PuzzleCompleted", "chest1LidOpen", "chest2LidOpen", "itemHatchetTaken", "itemFlintTaken",
                      "itemBrassTabletTaken"})
        EXPECT_EQ(steps.value(flag, false), true) << flag;
    // The brass key was used up by chest 2, so just the three items taken from the chests remain,
    // in the order they were taken.
    EXPECT_EQ(saved("table_items.json"), json::array({"hatchet", "flint", "clue_brass_tablet"}));
    EXPECT_EQ(saved("table_map.json")["trail2"], true);
    EXPECT_EQ(saved("table_settings.json")["showHelpTouchItem"], false);
}

// ================================================================== the mechanics on probe puzzles

// A puzzle of this file: it stands in for a puzzle of the scene table (its
// name gives the parent and music type) and builds its board from a setup.
class ProbePuzzle;
// A probe is described by data alone: the scene name handed to the base class, the puzzle
// definition and a function that fills the board. ProbePuzzle is declared above because the two
// types refer to each other.
struct ProbeSetup {
    std::string stands;  // the scene table entry
    wh::PuzzleDef def;
    std::function<void(ProbePuzzle&)> build;
};

// One class serves all the mechanics. It owns one of each, and `build` sets up the one under test;
// the tests then read the mechanics and the counters directly.
class ProbePuzzle : public wh::PuzzleScene {
public:
    // The base class is constructed before the member, so the name is read while `setup` is still
    // whole; only then is it moved into setup_.
    explicit ProbePuzzle(ProbeSetup setup) : PuzzleScene(setup.stands), setup_(std::move(setup)) {}
    wh::SceneDef define() override { return {}; }
    wh::PuzzleDef puzzle() override { return setup_.def; }
    void onCreate(const engine::Params&) override {
        if (setup_.build) setup_.build(*this);
    }
    // Only the swap grid is reset, as the tree door is the one probe that asks for a reset button.
    void resetBoard() override { swap.resetToStart(); }
    // Counts the in-place openings instead of showing anything, so that tests can tell one opening
    // from none or two.
    void openInPlace() override { ++openings; }

    wh::SwapTileGrid swap;
    wh::ToggleGrid toggle;
    wh::Dial dial;
    wh::NotchedSlider slider;
    // `touched` takes the finger and `turned` is the picture that moves. They are separate
    // objects, since the touch area is an invisible shape of its own.
    std::shared_ptr<engine::DisplayObject> touched, turned;
    std::vector<double> releases;  // angles or notches handed to the release work
    // Raised by the dial's move callback, so 0 means that a touch caused no turn.
    int moves = 0;
    int openings = 0;

private:
    ProbeSetup setup_;
};

class Mechanics : public Puzzles {
protected:
    int probes_ = 0;
    // Null when the current scene is not a probe. It is looked up anew on each call, because every
    // enterProbe makes another scene.
    ProbePuzzle* probe() { return dynamic_cast<ProbePuzzle*>(engine::scenes().currentScene()); }
    // Each entry registers a scene of its own, so that its module is loaded afresh.
    void enterProbe(const ProbeSetup& setup) {
        std::string name = "probe_puzzle_" + std::to_string(++probes_);
        // The setup is captured by value, since the factory stays registered after this call and
        // callers pass a temporary.
        engine::scenes().registerScene(name, [setup] { return std::make_unique<ProbePuzzle>(setup); });
        enter(name);
        ASSERT_TRUE(probe());
    }
};

// ------------------------------------------------------------------ swap grid: reset and guard

std::vector<wh::Point> treeHomes() {
    // Cells run row by row, the same order as the tile numbers: tile 6 belongs in the second row,
    // third column, at (642, 384).
    std::vector<wh::Point> homes;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) homes.push_back({382.0 + 130 * col, 254.0 + 130 * row});
    return homes;
}

// A three by three swap grid that stays in its scene when solved and has a reset button. Its
// solved callback goes through the puzzle frame, which sets the flag, hides the button and then
// opens in place.
ProbeSetup treeDoor() {
    return {.stands = "scene_treehouse_tree_puzzle",
            .def = {.layoutKey = "treehouseTree", .solvedFlag = "treehouseTreePuzzleSolved", .returning = false,
                    .hasReset = true},
            .build = [](ProbePuzzle& p) {
                // The callback keeps a reference to the puzzle, which holds as long as the grid
                // does because the grid is a member of it.
                p.swap.build(p, p.view(), {.layoutKey = "treehouseTree",
                                           .homes = treeHomes(),
                                           .picture = [](int i) { return "images/puzzles/probe/door_" + std::to_string(i) + ".jpg"; },
                                           .glowPicture = "images/puzzles/probe/door_glow.png",
                                           .onSolved = [&p] { p.solve(); }});
            }};
}

// Makes one saved swap and one open selection first, so that the reset has both to undo. The
// board, the settings in memory and the file on disk are then checked one by one, as any of them
// could be left behind.
TEST_F(Mechanics, AResetRestoresTheStartLayoutSavesItAndDropsTheSelection) {
    start();
    enterProbe(treeDoor());
    auto* p = probe();
    const json start = wh::tableSettingsDefaults()["treehouseTree"];
    json layout = start;
    ASSERT_TRUE(p->resetButton);
    ASSERT_TRUE(p->resetButton->isVisible);
    EXPECT_NEAR(p->resetButton->x, 954, 1e-9);
    EXPECT_NEAR(p->resetButton->y, 70, 1e-9);
    tapAt(layout[0]);
    tapAt(layout[4]);
    std::swap(layout[0], layout[4]);
    ASSERT_EQ(saved("table_settings.json")["treehouseTree"], layout);
    tapAt(layout[2]);  // a selection in the middle
    // Selection numbers count from 1, and 0 means none; the tile in entry 2 is number 3.
    ASSERT_EQ(p->swap.selected(), 3);
    const std::string stepsBefore = file("table_steps.json");
    wait(1000);

    tapCentre(*p->resetButton);
    EXPECT_EQ(playing("menuButtonClick"), 1);
    EXPECT_EQ(saved("table_settings.json")["treehouseTree"], start);
    // Checks the value in memory as well. A missing key becomes a null value here, which cannot
    // equal the start layout, so it fails the comparison instead of crashing.
    EXPECT_EQ(wh::settings.raw("treehouseTree") ? *wh::settings.raw("treehouseTree") : json(), start);
    for (int t = 1; t <= 9; ++t) {
        EXPECT_EQ(p->swap.tiles[t - 1]->x, start[t - 1][0].get<double>()) << t;
        EXPECT_EQ(p->swap.tiles[t - 1]->y, start[t - 1][1].get<double>()) << t;
    }
    EXPECT_EQ(p->swap.selected(), 0);
    EXPECT_FALSE(p->swap.glow->isVisible);
    // A reset is a matter for the settings alone; the record of steps must not change.
    EXPECT_FALSE(wh::steps.isSet("treehouseTreePuzzleSolved"));
    EXPECT_EQ(file("table_steps.json"), stepsBefore);
    // The next tap selects; it does not swap with the dropped selection.
    tapAt(start[5]);
    EXPECT_EQ(p->swap.selected(), 6);
    EXPECT_EQ(saved("table_settings.json")["treehouseTree"], start);
}

TEST_F(Mechanics, OnceSolvedTheResetButtonIsGoneAndTheFlagStays) {
    // Solved, with a layout that happens not to be the start layout.
    json layout = wh::tableSettingsDefaults()["treehouseTree"];
    // Differs from the start layout on purpose: if the hidden button still worked, the reset would
    // put these two tiles back and the comparison at the end would fail.
    std::swap(layout[0], layout[1]);
    writeFile(docs() / "table_steps.json", R"({"treehouseTreePuzzleSolved":true})");
    writeFile(docs() / "table_settings.json", json{{"treehouseTree", layout}}.dump());
    start();
    enterProbe(treeDoor());
    ASSERT_TRUE(probe()->resetButton);
    EXPECT_FALSE(probe()->resetButton->isVisible);
    // Taps where the hidden button lies and then two tiles, which would be a swap on an unsolved
    // board.
    tap(954, 70);
    tapAt(layout[3]);
    tapAt(layout[4]);
    EXPECT_EQ(saved("table_settings.json")["treehouseTree"], layout);
    EXPECT_TRUE(savedFlag("treehouseTreePuzzleSolved"));
    EXPECT_EQ(probe()->swap.selected(), 0);
}

TEST_F(Mechanics, TheSolvingSwapOfAnInPlaceGridHidesTheResetButtonAndOpensOnce) {
    auto homes = treeHomes();
    // One swap from solved: tiles 1 and 2 on each other's cells.
    json nearly = json::array();
    // Every tile on its home cell is the solved layout; swapping the first two leaves exactly one
    // move.
    for (auto& h : homes) nearly.push_back({h.x, h.y});
    std::swap(nearly[0], nearly[1]);
    writeFile(docs() / "table_settings.json", json{{"treehouseTree", nearly}}.dump());
    start();
    enterProbe(treeDoor());
    tapAt(nearly[0]);
    tapAt(nearly[1]);
    EXPECT_TRUE(savedFlag("treehouseTreePuzzleSolved"));
    EXPECT_EQ(probe()->openings, 1);
    EXPECT_FALSE(probe()->resetButton->isVisible);
    // In place: the overlay and the back button stay.
    EXPECT_TRUE(game()->backButton->isVisible);
    EXPECT_TRUE(wh::hud.isShown());
    // Two more tile taps would be another swap if the grid were still live. They must neither
    // select anything nor open the puzzle a second time.
    tapAt(nearly[2]);
    tapAt(nearly[3]);
    EXPECT_EQ(probe()->swap.selected(), 0);
    EXPECT_EQ(probe()->openings, 1);
}

// Start-up checks the shape of a saved layout, not its progress: a well-formed one is kept however
// it is arranged, and a broken one is replaced whole. Each case looks at the file first and then
// at the board built from it.
TEST_F(Mechanics, StartUpWritesTheStartLayoutOnlyWhereTheKeyIsMissingOrMisshapen) {
    const json start = wh::tableSettingsDefaults()["treehouseTree"];
    json halfSolved = start;
    // The right shape with two tiles exchanged, so it must survive although it differs from the
    // defaults.
    std::swap(halfSolved[0], halfSolved[8]);
    json eight = start;
    eight.erase(eight.size() - 1);
    struct Case {
        const char* what;
        std::optional<json> seeded;  // nothing: the key is missing
        json expected;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, start},
        {"half solved", halfSolved, halfSolved},
        {"wrong length", eight, start},
        {"wrong type", json("tiles"), start},
        {"numbers, not points", json::array({1, 2, 3, 4, 5, 6, 7, 8, 9}), start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The other settings are ordinary ones, so the puzzle's key is the sole thing that varies
        // between the cases.
        json settings = {{"language", "english"}, {"currentScene", "scene_trail_2"}};
        if (c.seeded) settings["treehouseTree"] = *c.seeded;
        restartWith([&] { writeFile(docs() / "table_settings.json", settings.dump()); });
        // On disk before the board is entered.
        EXPECT_EQ(saved("table_settings.json")["treehouseTree"], c.expected);
        enterProbe(treeDoor());
        for (int t = 1; t <= 9; ++t) {
            EXPECT_EQ(probe()->swap.tiles[t - 1]->x, c.expected[t - 1][0].get<double>()) << t;
            EXPECT_EQ(probe()->swap.tiles[t - 1]->y, c.expected[t - 1][1].get<double>()) << t;
        }
    }
}

// ------------------------------------------------------------------ toggle grid

ProbeSetup stoneGrid() {
    // A four by four grid of stones that are in or out. It is solved in place when exactly the
    // stones of the diagonal are in.
    return {.stands = "scene_mountain_door_1",
            .def = {.layoutKey = "mountainDoorPuzzle", .solvedFlag = "mountainDoorPuzzleCompleted", .returning = false},
            .build = [](ProbePuzzle& p) {
                std::vector<wh::Point> cells;
                for (int row = 0; row < 4; ++row)
                    for (int col = 0; col < 4; ++col) cells.push_back({262.0 + 100 * col, 226.0 + 100 * row});
                std::vector<bool> pattern(16, false);
                // Stones are numbered from 1 and the pattern from 0, hence the subtraction.
                for (int s : {1, 6, 11, 16}) pattern[s - 1] = true;
                p.toggle.build(p, p.view(), {.layoutKey = "mountainDoorPuzzle",
                                             .cells = cells,
                                             .picture = [](int i) { return "images/puzzles/probe/stone_" + std::to_string(i) + ".png"; },
                                             .pattern = pattern,
                                             .onSolved = [&p] { p.solve(); }});
            }};
}

// The centre of stone s, from the same spacing as the grid: stone 7 is in column 2 and row 1, both
// counted from 0, so it lies at (462, 326).
double stoneX(int s) { return 262 + 100 * ((s - 1) % 4); }
double stoneY(int s) { return 226 + 100 * ((s - 1) / 4); }

// A second touch undoes the first in both the picture and the save file. The state is saved at the
// touch, while the picture takes 200 ms to follow.
TEST_F(Mechanics, AStoneTouchedTwiceEndsAsItBeganAndIsSavedEachTime) {
    start();
    enterProbe(stoneGrid());
    auto stone = probe()->toggle.stones[2];
    ASSERT_EQ(stone->alpha, 0);
    tap(stoneX(3), stoneY(3));
    EXPECT_EQ(saved("table_settings.json")["mountainDoorPuzzle"][2], true);
    EXPECT_EQ(playing("trail4PuzzleStoneGrindIn"), 1);
    wait(200);
    EXPECT_EQ(stone->alpha, 1);
    tap(stoneX(3), stoneY(3));  // hidden or shown, a stone takes touches
    EXPECT_EQ(saved("table_settings.json")["mountainDoorPuzzle"], json(std::vector<bool>(16, false)));
    EXPECT_EQ(playing("trail4PuzzleStoneGrindOut"), 1);
    wait(100);
    // Half of the 200 ms fade gives half the opacity.
    EXPECT_NEAR(stone->alpha, 0.5, 1e-9);
    wait(100);
    EXPECT_EQ(stone->alpha, 0);
    EXPECT_FALSE(probe()->toggle.state()[2]);
}

TEST_F(Mechanics, ThePatternWithOneStoneMoreIsNotSolved) {
    start();
    enterProbe(stoneGrid());
    // The extra stone goes in first, so the four right ones are complete while it is still in. A
    // check that merely looked for the pattern's stones would wrongly solve here.
    for (int s : {7, 1, 6, 11, 16}) tap(stoneX(s), stoneY(s));
    EXPECT_FALSE(savedFlag("mountainDoorPuzzleCompleted"));
    EXPECT_EQ(probe()->openings, 0);
    // Taking the extra stone out completes the pattern, so a stone going out can solve the puzzle
    // just as one going in can.
    tap(stoneX(7), stoneY(7));
    EXPECT_TRUE(savedFlag("mountainDoorPuzzleCompleted"));
    EXPECT_EQ(probe()->openings, 1);
    // Solved: the stones take no more moves.
    const json layout = saved("table_settings.json")["mountainDoorPuzzle"];
    // One stone outside the pattern and one inside it, so both directions of a move are tried on
    // the solved grid.
    tap(stoneX(2), stoneY(2));
    tap(stoneX(1), stoneY(1));
    EXPECT_EQ(saved("table_settings.json")["mountainDoorPuzzle"], layout);
    EXPECT_EQ(probe()->openings, 1);
}

// ------------------------------------------------------------------ dial

TEST(DialAngles, ModuloAndWrapForms) {
    // The two forms differ at and above a full turn: modulo keeps the remainder, so 361 becomes 1
    // but 360 itself stays, while wrap sends all of these to 0. Both bring -10 up to 350.
    struct Case {
        double in, modulo, wrap;
    };
    const Case cases[] = {{361, 1, 0}, {-10, 350, 350}, {360, 360, 0}, {0, 0, 0}, {359.5, 359.5, 359.5}, {725, 5, 0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(wh::Dial::normalise(c.in), c.modulo) << c.in;
        EXPECT_DOUBLE_EQ(wh::Dial::wrap(c.in), c.wrap) << c.in;
    }
}

constexpr double kDialX = 512, kDialY = 384, kDialR = 200;

// Builds a dial that can start at any angle and use either form. Turning just counts moves, and
// the angle is recorded and saved on release, which lets tests tell an ended touch from a
// cancelled one.
ProbeSetup dialPuzzle(bool wrapForm, double startAngle) {
    return {.stands = "scene_fort_hall_room_left_wall_puzzle",
            .def = {.layoutKey = "fortHallRoomLeftWall", .solvedFlag = "fortHallRoomLeftWallPuzzleSolved",
                    .returning = false},
            .build = [wrapForm, startAngle](ProbePuzzle& p) {
                p.turned = engine::newImage(&p.view(), "images/puzzles/probe/dial.png", kDialX, kDialY);
                p.turned->rotation = startAngle;
                auto circle = engine::newCircle(&p.view(), kDialX, kDialY, kDialR);
                // The touch area is fully transparent, so it must be made hit-testable explicitly
                // to receive touches.
                circle->alpha = 0;
                circle->isHitTestable = true;
                p.touched = circle;
                p.dial.build(p, {.touched = circle,
                                 .turned = p.turned,
                                 .centre = {kDialX, kDialY},
                                 .tickSound = "tick3",
                                 .tickFactor = 0.3,
                                 .wrapForm = wrapForm,
                                 .onMove = [&p](double) { ++p.moves; },
                                 .onRelease = [&p](double a) {
                                     p.releases.push_back(a);
                                     p.saveLayout(a);
                                 }});
            }};
}

// A point on the dial at `degrees` (clockwise from the ray to the right).
std::pair<double, double> onDial(double degrees) {
    // The y axis points down, so a growing angle runs clockwise: 0 degrees is (612, 384) and 90 is
    // (512, 484). At a distance of 100 the point is well inside the dial's radius of 200.
    double r = degrees * M_PI / 180;
    return {kDialX + 100 * std::cos(r), kDialY + 100 * std::sin(r)};
}

// The dial turns by the angle between two finger positions, not to the finger itself. From 350 a
// turn of 11 gives 361, which becomes 1 in the modulo form and 0 in the wrap form.
TEST_F(Mechanics, ADialDraggedPastTheEndsIsNormalisedInBothForms) {
    struct Case {
        bool wrapForm;
        double start, turn, expected;
    };
    const Case cases[] = {{false, 350, 11, 1}, {false, 0, -10, 350}, {true, 350, 11, 0}, {true, 0, -10, 350},
                          {false, 100, 45, 145}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wrapForm ? "wrap " : "modulo ") + std::to_string(c.start) + " + " + std::to_string(c.turn));
        enterProbe(dialPuzzle(c.wrapForm, c.start));
        auto [x0, y0] = onDial(0);
        auto [x1, y1] = onDial(c.turn);
        touch(TouchPhase::Began, x0, y0);
        touch(TouchPhase::Moved, x1, y1);
        EXPECT_NEAR(probe()->turned->rotation, c.expected, 1e-6);
        EXPECT_EQ(playing("tick3"), 1);
        touch(TouchPhase::Ended, x1, y1);
        ASSERT_EQ(probe()->releases.size(), 1u);
        EXPECT_NEAR(probe()->releases[0], c.expected, 1e-6);
        EXPECT_NEAR(saved("table_settings.json")["fortHallRoomLeftWall"].get<double>(), c.expected, 1e-6);
        EXPECT_EQ(engine::focusObject(), nullptr);
        // Lets the tick end, so that the next case again counts exactly one.
        wait(1100);
    }
}

// The touch begins and ends at one point, so there is no angle to turn by. The release work still
// runs and is handed the unchanged 40.
TEST_F(Mechanics, ADialTouchWithoutAMoveRunsOnlyTheReleaseWork) {
    start();
    enterProbe(dialPuzzle(false, 40));
    tap(612, 384);
    EXPECT_EQ(probe()->moves, 0);
    EXPECT_EQ(probe()->turned->rotation, 40);
    EXPECT_EQ(probe()->releases, std::vector<double>{40});
    EXPECT_EQ(playing("tick3"), 0);
    EXPECT_EQ(engine::focusObject(), nullptr);
}

TEST_F(Mechanics, ACancelledDialTouchGivesTheFocusBack) {
    start();
    enterProbe(dialPuzzle(false, 40));
    const std::string before = file("table_settings.json");
    touch(TouchPhase::Began, 612, 384);
    // The dial takes the focus at the start of the touch, so later phases reach it wherever the
    // finger goes. If it kept the focus afterwards, no other object would get a touch.
    EXPECT_EQ(engine::focusObject(), probe()->touched.get());
    auto [x, y] = onDial(30);
    touch(TouchPhase::Moved, x, y);
    touch(TouchPhase::Cancelled, x, y);
    EXPECT_EQ(engine::focusObject(), nullptr);
    // Cancelling skips the release work, so the turn is not saved even though the dial has already
    // moved on screen.
    EXPECT_TRUE(probe()->releases.empty());
    EXPECT_EQ(file("table_settings.json"), before);
    // The game goes on: the dial turns again, and the back button answers.
    touch(TouchPhase::Began, x, y);
    auto [x2, y2] = onDial(60);
    touch(TouchPhase::Moved, x2, y2);
    touch(TouchPhase::Ended, x2, y2);
    // The cancelled drag had turned the dial from 40 to 70 and that turn stays; this drag runs
    // from 30 to 60 degrees and adds another 30, which makes 100.
    EXPECT_NEAR(probe()->turned->rotation, 100, 1e-6);
    EXPECT_EQ(probe()->releases.size(), 1u);
    wait(1100);
    tapCentre(*game()->backButton);
    EXPECT_EQ(playing("menuButtonClick"), 1);
}

// ------------------------------------------------------------------ notched slider

constexpr double kHandleX = 400;

// A vertical handle with five notches, standing for the first of four saved handles. The finger's
// position picks a band, and each band belongs to one notch: from 283 up to just below 342 it is
// the notch at 312.
ProbeSetup trapDoorHandle() {
    return {.stands = "scene_trap_door_puzzle",
            .def = {.layoutKey = "puzzleTrapFloorHandles", .solvedFlag = "trapDoorPuzzleProbeSolved"},
            .build = [](ProbePuzzle& p) {
                auto handle = engine::newImage(&p.view(), "images/puzzles/probe/handle.png", kHandleX, 486);
                auto strip = engine::newRect(&p.view(), kHandleX, 369.5, 150, 360);
                // Invisible but still touchable, like the circle of the dial, so that the finger
                // can go anywhere along the track and need not start on the handle.
                strip->alpha = 0;
                strip->isHitTestable = true;
                p.turned = handle;
                p.touched = strip;
                double start = wh::settings.getNumbers("puzzleTrapFloorHandles", 4)[0];
                p.slider.build(p,
                               {.vertical = true,
                                .notches = {253, 312, 370, 429, 486},
                                .bandStarts = {253, 283, 342, 400, 458},
                                .trackEnd = 486,
                                .snapTime = 25},
                               handle, strip, start, [&p](double notch) {
                                   p.releases.push_back(notch);
                                   // All four values are read again and one is replaced, because
                                   // the layout is saved as a whole and the other handles must
                                   // keep theirs.
                                   auto layout = wh::settings.getNumbers("puzzleTrapFloorHandles", 4);
                                   layout[0] = notch;
                                   p.saveLayout(json(layout));
                               });
            }};
}

// The cases lie on both sides of the band limits and at both ends of the track. A limit belongs to
// the band it starts: 341.9 still gives 312, while 342 gives 370.
TEST_F(Mechanics, TheTrapDoorHandleSnapsToTheNotchOfTheFingersBand) {
    struct Case {
        double fingerY, notch;
    };
    const Case cases[] = {{282, 253}, {282.5, 253}, {283, 312}, {253, 253}, {341.9, 312}, {342, 370},
                          {457.9, 429}, {458, 486}, {486, 486}};
    start();
    enterProbe(trapDoorHandle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fingerY);
        touch(TouchPhase::Began, kHandleX, 470);
        // The finger is 30 off the axis, which must make no difference to a vertical handle.
        touch(TouchPhase::Moved, kHandleX + 30, c.fingerY);
        // Exactly the snap time, after which the handle has to be on the notch.
        wait(25);
        EXPECT_EQ(probe()->turned->y, c.notch);
        touch(TouchPhase::Ended, kHandleX + 30, c.fingerY);
        EXPECT_EQ(saved("table_settings.json")["puzzleTrapFloorHandles"][0], c.notch);
        // The sound belongs to the release and not to a change of notch: the finger at 282.5 finds
        // the handle already on 253 and it plays all the same.
        EXPECT_EQ(playing("trail10PuzzleNotch"), 1);
        // Lets the sound end before the next case counts it.
        wait(1100);
    }
}

TEST_F(Mechanics, ATrapDoorHandleTouchedWithoutAMovePlaysAndWritesNothing) {
    start();
    enterProbe(trapDoorHandle());
    const std::string before = file("table_settings.json");
    // The finger lies in the band of notch 312, but without a move the handle stays on 486.
    tap(kHandleX, 300);
    wait(100);
    EXPECT_EQ(playing("trail10PuzzleNotch"), 0);
    EXPECT_EQ(file("table_settings.json"), before);
    EXPECT_EQ(probe()->turned->y, 486);
    EXPECT_TRUE(probe()->releases.empty());
    EXPECT_EQ(engine::focusObject(), nullptr);
}

// A fast drag through several notches, then off both ends of the track. The handle follows while
// the finger is between 253 and 486 and otherwise keeps the last notch, which is also the one
// released and saved.
TEST_F(Mechanics, AFingerBeyondTheTrackLeavesTheHandleOnTheLastNotchReached) {
    start();
    enterProbe(trapDoorHandle());
    touch(TouchPhase::Began, kHandleX, 480);
    touch(TouchPhase::Moved, kHandleX, 420);  // 429
    // Shorter than the snap time of 25 ms, so each new notch is set while the handle is still on
    // its way to the one before.
    wait(10);
    touch(TouchPhase::Moved, kHandleX, 360);  // 370
    wait(10);
    touch(TouchPhase::Moved, 900, 300);       // 312: across the axis the finger may be anywhere
    wait(30);
    EXPECT_EQ(probe()->turned->y, 312);
    touch(TouchPhase::Moved, kHandleX, 120);  // above the track
    touch(TouchPhase::Moved, kHandleX, 700);  // below it
    wait(30);
    EXPECT_EQ(probe()->turned->y, 312);
    EXPECT_EQ(playing("trail10PuzzleNotch"), 0);  // the sound waits for the release
    touch(TouchPhase::Ended, kHandleX, 700);
    // The finger is lifted far below the track, yet the handle does not jump to the end at 486.
    EXPECT_EQ(probe()->turned->y, 312);
    EXPECT_EQ(probe()->releases, std::vector<double>{312});
    // Just the first value changes; the other three handles keep their start notch.
    EXPECT_EQ(saved("table_settings.json")["puzzleTrapFloorHandles"], json::array({312, 486, 486, 486}));
    // Once per touch, however many notches were passed.
    EXPECT_EQ(playing("trail10PuzzleNotch"), 1);
    wait(1100);
    // A cancelled touch does the same release work.
    touch(TouchPhase::Began, kHandleX, 300);
    // The first move stays in the band of 312 and the second crosses into that of 253, so the
    // cancelled touch has a new notch to save.
    touch(TouchPhase::Moved, kHandleX, 290);
    touch(TouchPhase::Moved, kHandleX, 260);
    touch(TouchPhase::Cancelled, kHandleX, 260);
    EXPECT_EQ(engine::focusObject(), nullptr);
    EXPECT_EQ(playing("trail10PuzzleNotch"), 1);
    // Unlike the dial, the slider keeps a cancelled move: the notch is saved and heard as after a
    // normal release.
    EXPECT_EQ(saved("table_settings.json")["puzzleTrapFloorHandles"][0], 253);
}

}  // namespace
