// The well with its coin puzzle, trail 4 with the totem and its tile puzzle,
// played headless.
#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/puzzle_scene.h"
#include "library/scene_frame.h"
#include "library/state.h"
#include "tables/table_settings.h"


using testing_support::GameTest;
using testing_support::inScene;
using json = nlohmann::json;

namespace {

// The coin gears as column and row counted from 1 at the top left.
double gearX(int column) { return 351 + 80 * (column - 1); }
// Five rows and five columns spaced 80 apart, so gear (5, 3) is at x 671, y 377. These centres are
// also the x and y a coin's saved entry carries; its rotation says where on the rim it sits, with
// 0 at the top, 90 on the right, 180 at the bottom and 270 on the left.
double gearY(int row) { return 217 + 80 * (row - 1); }

// The fewest taps that solve the coin board from its start layout.
const std::vector<std::pair<int, int>> kCoinSolution = {
    {3, 1}, {3, 1}, {3, 1}, {2, 1}, {1, 3}, {1, 3}, {1, 3}, {5, 3}, {5, 3},
    {5, 3}, {5, 2}, {1, 4}, {1, 4}, {3, 5}, {3, 5}, {3, 4}, {3, 4},
};

// Both puzzles share this fixture because their checks work alike: tap at a computed point, then
// compare the saved layout, which is written at the tap and not when the movement ends.
class WellTotem : public testing_support::SceneTest {
protected:
    // Element i belongs to coin i + 1, so index 0 is coin 1.
    json coinLayout() { return savedSettings()["puzzleTrail3CoinTiles"]; }
    void tapGear(int column, int row) { tap(gearX(column), gearY(row)); }

    // Swaps every totem tile onto its home cell, one swap at a time, checking
    // that each swap is saved.
    void solveTotem() {
        // Tile i + 1 belongs at column i % 4 and row i / 4 of cells 100 apart: i = 6 gives (562,
        // 327). Going in index order keeps finished tiles in place, since the cell a tile swaps
        // into can only hold a later one.
        for (int i = 0; i < 16; ++i) {
            // Read again on each pass, because the swap before may have moved this tile.
            auto pos = wh::settings.getPoints("trail4TotemPuzzle", 16);
            wh::Point home{362.0 + 100 * (i % 4), 227.0 + 100 * (i / 4)};
            // A tile already home must be skipped: both taps would hit the same tile, and the
            // second would undo the selection and save nothing.
            if (pos[i] == home) continue;
            wait(300);                // as a player taps, one sound at a time
            tap(pos[i].x, pos[i].y);  // tile i + 1 selected
            wait(300);
            tap(home.x, home.y);      // swapped with the tile on its home cell
            auto after = savedSettings()["trail4TotemPuzzle"];
            // A failed ASSERT leaves only this helper, so the calling test runs on with the board
            // unsolved. There is no wait after the last swap, so callers' waits count from the tap
            // that solved the board.
            ASSERT_EQ(after[i], json::array({home.x, home.y}));
        }
    }
};

}  // namespace

// ---------------------------------------------------------------- the well

TEST_F(WellTotem, TheHookTakesOnlyTheBucketAndKeepsAWrongSelection) {
    // Save files are seeded before start() so that the game loads them. The flint is there as the
    // wrong item to try on the hook.
    seedFile("table_items.json", R"(["bucket","flint"])");
    start();
    enter("scene_trail_3");
    wait(500);
    tap(300, 380);
    EXPECT_EQ(banner(), "You peer into the deep, dark well");

    expectRefused("flint", 300, 380);
    EXPECT_FALSE(savedFlag("bucketPlaced"));

    select("bucket");
    tap(300, 380);
    EXPECT_TRUE(savedFlag("bucketPlaced"));
    // Placing uses up the bucket and clears the selection, while the flint refused just before
    // stays in the inventory.
    EXPECT_EQ(savedItems(), json::array({"flint"}));
    EXPECT_EQ(wh::currentSelectedItem, "");
    EXPECT_EQ(game()->picture("bucketEmpty")->alpha, 1);  // at once
    EXPECT_EQ(plays("cave1PlaceWood"), 1);

    // With the empty bucket hanging the hook still describes the well.
    wait(5100);
    tap(300, 380);
    EXPECT_EQ(banner(), "You peer into the deep, dark well");
    expectRefused("flint", 300, 380);

    // The restart shows that the hanging bucket is restored from the saved flag and not from state
    // left in memory.
    restart();
    enter("scene_trail_3");
    EXPECT_EQ(game()->picture("bucketEmpty")->alpha, 1);
}

TEST_F(WellTotem, TheCrankWithoutTheBucketTurnsButBringsNothingUp) {
    start();
    enter("scene_trail_3");
    wait(500);
    tap(560, 280);
    EXPECT_EQ(banner(), "The crank still works, but the rope has no bucket");
    EXPECT_EQ(plays("gearsLifting2"), 1);
    wait(1000);
    // Partway through the turn the rope and the first two crank pictures are showing; by 4100
    // after the tap the rope and all four crank pictures must be hidden again.
    EXPECT_GT(game()->picture("rope")->alpha, 0);
    EXPECT_EQ(game()->picture("crank1")->alpha, 1);
    EXPECT_GT(game()->picture("crank2")->alpha, 0);
    wait(3100);
    EXPECT_FALSE(itemShown("bucket_water"));
    for (const char* p : {"rope", "crank1", "crank2", "crank3", "crank4"}) EXPECT_EQ(game()->picture(p)->alpha, 0) << p;
    // An empty turn must leave no trace: with the flag unset and the hook still on, the bucket can
    // be hung and cranked up later.
    EXPECT_FALSE(savedFlag("bucketWaterAdded"));
    EXPECT_TRUE(game()->spotOn("hook"));
}

TEST_F(WellTotem, TheCrankBringsTheHangingBucketUpFull) {
    // Seeding the flag hangs the bucket without playing the placing step, so the crank's other
    // branch is reached directly.
    seedFile("table_steps.json", R"({"bucketPlaced":true})");
    start();
    enter("scene_trail_3");
    wait(500);
    tap(560, 280);
    // The water counts from the tap, while the full bucket only appears between 1550 and 1650
    // later. The two checks around the short wait pin down that window.
    EXPECT_TRUE(savedFlag("bucketWaterAdded"));  // saved at the tap
    EXPECT_NE(banner(), "The crank still works, but the rope has no bucket");
    wait(1550);
    EXPECT_FALSE(itemShown("bucket_water"));
    EXPECT_TRUE(game()->spotOn("hook"));
    wait(100);
    EXPECT_TRUE(itemShown("bucket_water"));
    EXPECT_EQ(plays("trail3WellBucket"), 1);
    // Hook and full bucket lie on the same point (300, 380), so the hook has to go off as the item
    // appears, or the two would compete for the tap.
    EXPECT_FALSE(game()->spotOn("hook"));
    EXPECT_EQ(game()->picture("bucketEmpty")->alpha, 0);

    // The crank is idle now.
    wait(2500);
    tap(560, 280);
    // This sound belongs to the turn without a bucket. Zero here means that neither the successful
    // turn nor the idle tap played it.
    EXPECT_EQ(plays("gearsLifting2"), 0);
    EXPECT_EQ(game()->picture("crank1")->alpha, 0);

    // Where the hook was, the full bucket takes the tap.
    tap(300, 380);
    EXPECT_EQ(banner(), "You take the bucket of water");
    EXPECT_EQ(savedItems(), json::array({"bucket_water"}));
    EXPECT_TRUE(savedFlag("itemBucketWaterTaken"));
    enter("scene_trail_1");
    enter("scene_trail_3");
    // After the bucket is taken, a new visit must bring back neither the item nor the hook; either
    // one would let the well be played twice.
    EXPECT_FALSE(itemShown("bucket_water"));
    EXPECT_FALSE(game()->spotOn("hook"));
}

// ---------------------------------------------------------------- the coin puzzle

TEST_F(WellTotem, ACoinRidesItsGearAndIsCaughtOnlyWhereANeighbourMeetsIt) {
    start();
    enter("scene_trail_3_puzzle");
    // From here on the name start means the default layout and hides the fixture's start(), which
    // can't be called again below in this test.
    auto start = wh::tableSettingsDefaults()["puzzleTrail3CoinTiles"];
    // Coin 1 lies on the top rim of gear (3, 1), facing off the board: the
    // gears left of it and below it do not catch it.
    tapGear(2, 1);
    wait(350);
    tapGear(3, 2);
    wait(1000);  // the turn sounds have ended
    auto layout = coinLayout();
    // Gear (2, 1) meets gear (3, 1) at rotation 270 and gear (3, 2) meets it at 180. Coin 1 is at
    // 0, so both turns must pass it by.
    EXPECT_EQ(layout[0], start[0]);
    EXPECT_EQ(layout[1], start[1]);

    tapGear(3, 1);
    // A tap is a quarter turn clockwise: 0 becomes 90 and the centre stays that of gear (3, 1).
    EXPECT_EQ(coinLayout()[0], (json{{"rotation", 90}, {"x", 511}, {"y", 217}}));  // written as the turn begins
    wait(350);
    EXPECT_EQ(plays("trail3PuzzleGearTurn"), 1);
    // Gear (4, 1) catches it at their meeting point and carries it to its top rim.
    tapGear(4, 1);
    // The coin at 90 on gear (3, 1) sits at x 551, which is rotation 270 on gear (4, 1). The entry
    // changes to the new gear's centre 591 and then gains 90, giving 360, which is stored as such
    // and not folded back to 0.
    EXPECT_EQ(coinLayout()[0], (json{{"rotation", 360}, {"x", 591}, {"y", 217}}));
    wait(350);
    auto coin = inScene("coin1");
    ASSERT_TRUE(coin);
    // The drawn coin also has its gear's centre as position and reaches the rim by rotation alone,
    // so x equals the gear's and not the rim point's.
    EXPECT_EQ(coin->x, 591);
    EXPECT_EQ(coin->rotation, 360);
    // A coin that takes no part in a turn keeps its entry as saved.
    tapGear(1, 3);
    EXPECT_EQ(coinLayout()[0], (json{{"rotation", 360}, {"x", 591}, {"y", 217}}));
    // Coin 4 started on the left rim of gear (1, 3) at 270, so this turn takes it to 360.
    EXPECT_EQ(coinLayout()[3], (json{{"rotation", 360}, {"x", 351}, {"y", 377}}));
    // The others never moved.
    EXPECT_EQ(coinLayout()[1], start[1]);
    EXPECT_EQ(coinLayout()[2], start[2]);
}

TEST_F(WellTotem, TheGearsTakeNoTapsWhileAGearTurns) {
    start();
    enter("scene_trail_3_puzzle");
    tapGear(3, 1);
    // The layout is already final here although the gear has barely begun to move, so it serves as
    // the reference for the taps that must be ignored.
    auto afterFirst = coinLayout();
    // Mid-turn: neither the turning gear nor its neighbour does anything.
    wait(100);
    tapGear(3, 1);
    tapGear(4, 1);
    wait(100);
    // Had either tap been taken, coin 1 would read rotation 180 on gear (3, 1), or x 591 on gear
    // (4, 1).
    EXPECT_EQ(coinLayout(), afterFirst);
    EXPECT_EQ(plays("trail3PuzzleGearTurn"), 1);
    auto gear = inScene("gear4");
    // Gear 4 is the fourth in the top row. Its picture is checked too, since a gear could turn
    // without the layout changing.
    EXPECT_EQ(gear->rotation, 0);
    // Once the turn has ended the board takes taps again.
    wait(150);
    tapGear(4, 1);
    EXPECT_EQ(coinLayout()[0], (json{{"rotation", 360}, {"x", 591}, {"y", 217}}));
}

TEST_F(WellTotem, LeavingMidTurnShowsTheCoinsAtTheEndsOfTheirTurns) {
    start();
    enter("scene_trail_3");
    enter("scene_trail_3_puzzle");
    wait(300);
    tapGear(3, 1);
    // The turn is still running at 100, as the gears refuse taps at that age.
    wait(100);
    tapBack();
    EXPECT_EQ(plays("menuButtonClick"), 1);
    waitForScene("scene_trail_3");
    tap(763, 468);
    waitForScene("scene_trail_3_puzzle");
    auto coin = inScene("coin1");
    // The new visit draws from the saved layout, which has held the end of the turn since the tap.
    EXPECT_EQ(coin->x, 511);
    EXPECT_EQ(coin->rotation, 90);
    // A gear's own angle is not carried over, only the coins' places are, so gears start each
    // visit upright.
    EXPECT_EQ(inScene("gear3")->rotation, 0);
    // Nothing of the last visit's turn holds the board.
    tapGear(3, 1);
    // 90 plus 90. A turn still marked as running from the last visit would swallow this tap and
    // leave 90.
    EXPECT_EQ(coinLayout()[0]["rotation"], 180);
}

TEST_F(WellTotem, TheCoinPuzzleSolvesFromItsStartLayoutAndThePanelOpensOnce) {
    // The photo is seeded so that its removal by the solving tap can be seen below.
    seedFile("table_slideshow.json", R"(["trail_10_tree"])");
    start();
    enter("scene_trail_3");
    wait(300);
    tap(763, 468);
    waitForScene("scene_trail_3_puzzle");
    json last = wh::tableSettingsDefaults()["puzzleTrail3CoinTiles"];
    for (size_t i = 0; i < kCoinSolution.size(); ++i) {
        // Checked before each of the 17 taps, so a board that counted as solved too early would
        // fail here with the tap's number.
        EXPECT_FALSE(savedFlag("trail3PuzzleCompleted")) << "tap " << i;
        tapGear(kCoinSolution[i].first, kCoinSolution[i].second);
        auto now = coinLayout();
        // Differing from the last layout also proves that the tap moved a coin, so the solution
        // holds no wasted taps.
        EXPECT_NE(now, last) << "tap " << i << " was not saved";
        last = now;
        // No wait follows the last tap, because the checks after the loop look at the very moment
        // of solving.
        if (i + 1 < kCoinSolution.size()) wait(350);
    }
    EXPECT_TRUE(savedFlag("trail3PuzzleCompleted"));
    EXPECT_EQ(savedPhotos(), json::array());
    // From the solving tap on, the HUD and back button are hidden, and the scene returns to the
    // well by itself.
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_EQ(plays("unlock1"), 0);
    wait(320);
    EXPECT_EQ(plays("unlock1"), 1);
    // The solved board ignores the gears.
    tapGear(3, 4);
    wait(10);
    // Coin 3 ends on the top rim of gear (3, 4), so a tap that still worked would change the
    // layout.
    EXPECT_EQ(coinLayout(), last);
    EXPECT_EQ(scene(), "scene_trail_3_puzzle");

    waitForScene("scene_trail_3");
    // The opening's flag is saved on arrival, and from then on the panel no
    // longer leads into the puzzle.
    EXPECT_TRUE(savedFlag("trail3PuzzleOpen"));
    EXPECT_FALSE(game()->spotOn("panel"));
    // The flag runs ahead of the picture: it is saved while the open panel is still invisible, and
    // the key appears only once the opening has played.
    EXPECT_EQ(game()->picture("panelOpen")->alpha, 0);
    EXPECT_FALSE(itemShown("brass_key"));
    EXPECT_EQ(sceneAfterTap(763, 468, 300), "scene_trail_3");
    wait(1400);
    EXPECT_EQ(game()->picture("panelOpen")->alpha, 1);
    EXPECT_TRUE(itemShown("brass_key"));

    // A later visit shows it open at once, without the sound.
    enter("scene_trail_1");
    wait(1000);
    enter("scene_trail_3");
    // No wait comes before this check, so an opening that played again would fail it.
    EXPECT_EQ(game()->picture("panelOpen")->alpha, 1);
    EXPECT_TRUE(itemShown("brass_key"));
    wait(1000);
    EXPECT_EQ(plays("trail6HandleUp"), 0);
    tapItem("brass_key");
    EXPECT_EQ(banner(), "You take the brass key");
    EXPECT_TRUE(savedFlag("itemBrassKeyTaken"));
    EXPECT_EQ(savedItems(), json::array({"brass_key"}));
}

// A save whose layout has the wrong length, type or values draws and saves
// the start layout; a half-played layout is kept.
TEST_F(WellTotem, ABrokenLayoutIsReplacedByTheStartLayout) {
    // key names the layout, scene the puzzle that loads it, value is the JSON text put in the
    // save, and kept tells whether that value must survive entering the scene.
    struct Case {
        const char* key;
        const char* scene;
        const char* value;
        bool kept;
    };
    // Each rejected row breaks one rule. In the row with two coins on one point the entries
    // differ, yet rotation 180 on the gear at y 217 and rotation 0 on the one at y 297 both mean
    // the rim point (431, 257), so comparing entries alone would miss it.
    const Case cases[] = {
        {"puzzleTrail3CoinTiles", "scene_trail_3_puzzle", R"([{"rotation":0,"x":511,"y":217}])", false},
        {"puzzleTrail3CoinTiles", "scene_trail_3_puzzle", R"("coins")", false},
        {"puzzleTrail3CoinTiles", "scene_trail_3_puzzle",
         R"([{"rotation":0,"x":511,"y":217},{"rotation":90,"x":671,"y":377},{"rotation":180,"x":511,"y":537},{"rotation":"left","x":351,"y":377}])",
         false},
        {"puzzleTrail3CoinTiles", "scene_trail_3_puzzle",  // off the board
         R"([{"rotation":0,"x":511,"y":217},{"rotation":90,"x":671,"y":377},{"rotation":180,"x":511,"y":537},{"rotation":270,"x":350,"y":377}])",
         false},
        {"puzzleTrail3CoinTiles", "scene_trail_3_puzzle",  // two coins on one point
         R"([{"rotation":180,"x":431,"y":217},{"rotation":0,"x":431,"y":297},{"rotation":180,"x":511,"y":537},{"rotation":270,"x":351,"y":377}])",
         false},
        {"puzzleTrail3CoinTiles", "scene_trail_3_puzzle",
         R"([{"rotation":360,"x":591,"y":217},{"rotation":90,"x":671,"y":377},{"rotation":180,"x":511,"y":537},{"rotation":270,"x":351,"y":377}])",
         true},
        {"trail4TotemPuzzle", "scene_trail_4_totem_puzzle", R"([[562,327],[362,227]])", false},
        {"trail4TotemPuzzle", "scene_trail_4_totem_puzzle", R"({"tiles":1})", false},
        {"trail4TotemPuzzle", "scene_trail_4_totem_puzzle",  // every tile on one cell
         R"([[362,227],[362,227],[362,227],[362,227],[362,227],[362,227],[362,227],[362,227],[362,227],[362,227],[362,227],[362,227],[362,227],[362,227],[362,227],[362,227]])",
         false},
        {"trail4TotemPuzzle", "scene_trail_4_totem_puzzle",
         R"([[362,227],[562,327],[662,227],[362,427],[562,227],[662,527],[362,527],[462,227],[462,527],[562,427],[362,327],[462,427],[562,527],[462,327],[662,427],[662,327]])",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        json value = json::parse(c.value);
        seedFile("table_settings.json", json{{c.key, value}}.dump());
        // Later cases need a restart so that the newly seeded file is loaded in place of the
        // settings held in memory.
        if (started) restart();
        else start();
        enter(c.scene);
        json expected = c.kept ? value : wh::tableSettingsDefaults()[c.key];
        // The settings in memory are checked for each case, the save only where a replacement had
        // to be written.
        EXPECT_EQ(*wh::settings.raw(c.key), expected);
        if (!c.kept) { EXPECT_EQ(savedSettings()[c.key], expected); }
    }
}

// ---------------------------------------------------------------- trail 4 and the totem

TEST_F(WellTotem, TheWaysOfTrail4) {
    struct Case {
        double x, y;
        const char* to;
    };
    for (const Case& c : {Case{511, 293, "scene_trail_5"}, Case{512, 740, "scene_trail_1"},
                          Case{638, 377, "scene_mountain_door_1"}, Case{174, 281, "scene_trail_4_totem"}}) {
        SCOPED_TRACE(c.to);
        // The game starts once; later rounds enter trail 4 again from wherever the last way led.
        if (!started) start();
        enter("scene_trail_4");
        wait(300);
        tap(c.x, c.y);
        waitForScene(c.to);
    }
    EXPECT_EQ(saved("table_map.json")["trail4"], true);
}

TEST_F(WellTotem, TheMountainDoorOpensOnceAndThenLeadsToCave2) {
    // The puzzle is solved but the opening has not been shown, which is the state that makes the
    // door open on this visit.
    seedFile("table_steps.json", R"({"mountainDoorPuzzleCompleted":true})");
    start();
    enter("scene_trail_4");
    // Saved on entry, before the flash, so the opening is not owed again even if the player leaves
    // during it.
    EXPECT_TRUE(savedFlag("mountainDoorOpen"));
    wait(100);
    EXPECT_EQ(plays("trail4PuzzleAmuletFlash"), 1);
    EXPECT_GT(game()->picture("mountainDoorFlash")->alpha, 0);
    // The flash comes first: the open door is still invisible at 100 and fully shown by 1100.
    EXPECT_EQ(game()->picture("mountainDoorOpen")->alpha, 0);
    wait(1000);
    EXPECT_EQ(game()->picture("mountainDoorOpen")->alpha, 1);
    // While the opening still plays, the door leads to cave 2.
    tap(638, 377);
    waitForScene("scene_cave_2");

    enter("scene_trail_4");
    EXPECT_EQ(game()->picture("mountainDoorOpen")->alpha, 1);
    wait(1500);
    // This count was 1 on the first visit, so plays() is not a total over the whole test and the 0
    // speaks for this visit.
    EXPECT_EQ(plays("trail4PuzzleAmuletFlash"), 0);
    EXPECT_EQ(game()->picture("mountainDoorFlash")->alpha, 0);
}

TEST_F(WellTotem, TheFaceCarvingOpensTheTotem) {
    seedFile("table_items.json", R"(["face_carving","flint"])");
    start();
    enter("scene_trail_4_totem");
    wait(300);
    // Recess and door are never both on: the carving switches the first off and the second on, at
    // the tap and before the stone has moved.
    EXPECT_FALSE(game()->spotOn("door"));
    tap(506, 170);
    EXPECT_EQ(banner(), "A stone carving seems to be missing from this recess");
    expectRefused("flint", 506, 170);
    EXPECT_FALSE(savedFlag("trail4FaceCarvingPlaced"));

    select("face_carving");
    tap(506, 170);
    EXPECT_TRUE(savedFlag("trail4FaceCarvingPlaced"));
    EXPECT_EQ(savedItems(), json::array({"flint"}));
    EXPECT_EQ(game()->picture("face")->alpha, 1);
    EXPECT_FALSE(game()->spotOn("recess"));
    EXPECT_TRUE(game()->spotOn("door"));
    EXPECT_EQ(plays("trail4TotemMaskPlace"), 1);
    auto door = game()->picture("stoneDoor");
    wait(450);
    // The stone rests for the first 450, starts sliding by 550 and ends 110 to the right, at 611.
    EXPECT_EQ(door->x, 501);
    wait(100);
    EXPECT_EQ(plays("trail4TotemSlideRight"), 1);
    wait(1000);
    EXPECT_EQ(door->x, 611);

    enter("scene_trail_4");
    // Trail 4 shows the totem from afar and must follow the same saved flag.
    EXPECT_EQ(game()->picture("totemFace")->alpha, 1);
    EXPECT_EQ(game()->picture("totemDoorClosed")->alpha, 0);
    enter("scene_trail_4_totem");
    // On a later visit the stone stands at its end position from the start, with no slide.
    EXPECT_EQ(game()->picture("stoneDoor")->x, 611);
    tap(506, 400);
    waitForScene("scene_trail_4_totem_puzzle");
}

TEST_F(WellTotem, ATileSelectionLastsOneVisit) {
    seedFile("table_steps.json", R"({"trail4FaceCarvingPlaced":true})");
    start();
    enter("scene_trail_4_totem");
    enter("scene_trail_4_totem_puzzle");
    wait(300);
    auto before = wh::settings.getPoints("trail4TotemPuzzle", 16);
    tap(before[0].x, before[0].y);
    tap(before[0].x, before[0].y);  // the same tile: the selection is undone, nothing saved
    // Two taps on one tile must leave the layout exactly as the default, so the undo can't pass
    // for a swap.
    EXPECT_EQ(savedSettings()["trail4TotemPuzzle"], wh::tableSettingsDefaults()["trail4TotemPuzzle"]);
    EXPECT_FALSE(inScene("tileGlow")->isVisible);
    tap(before[0].x, before[0].y);  // selected again, then left
    tapBack();
    waitForScene("scene_trail_4_totem");
    tap(506, 400);
    waitForScene("scene_trail_4_totem_puzzle");
    auto glow = inScene("tileGlow");
    EXPECT_FALSE(glow->isVisible);
    // The first tap selects, the second swaps.
    tap(before[1].x, before[1].y);
    // Had tile 1 stayed selected from the last visit, the tap on tile 2 would have swapped those
    // two, and this one would only have selected tile 3.
    tap(before[2].x, before[2].y);
    auto now = savedSettings()["trail4TotemPuzzle"];
    EXPECT_EQ(now[1], json::array({before[2].x, before[2].y}));
    EXPECT_EQ(now[2], json::array({before[1].x, before[1].y}));
    EXPECT_EQ(now[0], json::array({before[0].x, before[0].y}));
}

TEST_F(WellTotem, TheTotemSolvesInPlaceAndTheDialLiesBehindTheBoard) {
    seedFile("table_steps.json", R"({"trail4FaceCarvingPlaced":true})");
    start();
    enter("scene_trail_4_totem_puzzle");
    wait(300);
    solveTotem();
    EXPECT_TRUE(savedFlag("trail4totemPuzzleCompleted"));
    EXPECT_EQ(plays("rumble"), 1);
    EXPECT_EQ(plays("rumble2"), 1);
    // Unlike the coin board, the solved totem keeps the HUD and back button, since the dial is
    // picked up in this same scene.
    EXPECT_TRUE(hudShown());
    EXPECT_TRUE(game()->backButton->isVisible);
    auto solvedLayout = savedSettings()["trail4TotemPuzzle"];
    // The tiles no longer swap.
    tap(362, 227);
    // On a live board these two taps would swap tiles 1 and 2, which now lie on their home cells.
    tap(462, 227);
    EXPECT_EQ(savedSettings()["trail4TotemPuzzle"], solvedLayout);
    wait(700);
    // The dial appears between 700 and 850 after the solving swap, together with the explosion
    // sound.
    EXPECT_FALSE(itemShown("brass_dial"));
    wait(150);
    EXPECT_TRUE(itemShown("brass_dial"));
    EXPECT_EQ(plays("trail7BombExplode"), 1);
    wait(1000);
    auto view = engine::scenes().currentView();
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(inScene("tile" + std::to_string(i))->alpha, 0) << i;
    // The faint shake goes on while the dial is taken.
    double x0 = view->x, y0 = view->y;
    bool shook = false;
    for (int i = 0; i < 10 && !shook; ++i) {
        wait(30);
        // A single sample could catch the shake at rest, so up to ten are taken 30 apart, and any
        // offset from the origin or from the first sample counts.
        shook = view->x != x0 || view->y != y0 || view->x != 0 || view->y != 0;
    }
    EXPECT_TRUE(shook);
    tapItem("brass_dial");
    EXPECT_EQ(banner(), "You take the brass dial");
    EXPECT_TRUE(savedFlag("itemBrassDialTaken"));
    EXPECT_EQ(savedItems(), json::array({"brass_dial"}));
    EXPECT_EQ(scene(), "scene_trail_4_totem_puzzle");

    // Entered again: only the backdrop and the back button.
    tapBack();
    waitForScene("scene_trail_4_totem");
    // The shake moves the whole view, so the next scene must start with its view back at 0.
    EXPECT_EQ(engine::scenes().currentView()->x, 0);
    EXPECT_EQ(game()->picture("boardOpen")->alpha, 1);
    EXPECT_EQ(game()->picture("dial")->alpha, 0);
    tap(506, 400);
    waitForScene("scene_trail_4_totem_puzzle");
    EXPECT_FALSE(inScene("board")->isVisible);
    EXPECT_FALSE(itemShown("brass_dial"));
    EXPECT_TRUE(game()->backButton->isVisible);
}

TEST_F(WellTotem, LeavingBeforeTheDialShowsFindsItLyingThere) {
    seedFile("table_steps.json", R"({"trail4FaceCarvingPlaced":true})");
    start();
    enter("scene_trail_4_totem_puzzle");
    wait(300);
    solveTotem();
    // Leaves at 200, well before the dial would show.
    wait(200);
    tapBack();
    waitForScene("scene_trail_4_totem");
    // Leaving cancels the explosion, yet the dial must still be there: its presence follows from
    // the saved solved flag and not from the animation having finished.
    EXPECT_EQ(plays("trail7BombExplode"), 0);
    EXPECT_EQ(game()->picture("dial")->alpha, 1);
    enter("scene_trail_4");
    EXPECT_EQ(game()->picture("totemBoardOpen")->alpha, 1);
    EXPECT_EQ(game()->picture("totemDial")->alpha, 1);
    enter("scene_trail_4_totem_puzzle");
    EXPECT_FALSE(inScene("board")->isVisible);
    EXPECT_TRUE(itemShown("brass_dial"));
}

// ---------------------------------------------------------------- whole areas, by taps

TEST_F(WellTotem, PlayTheWellFromTheForkToChest2) {
    seedFile("table_items.json", R"(["bucket"])");
    seedFile("table_slideshow.json", R"(["trail_10_tree"])");
    seedFile("table_steps.json", R"({"trail10TreeClueFound":true,"trail1FastTravelClosed":true})");
    start();
    enter("scene_trail_1");
    wait(300);
    tap(405, 330);
    waitForScene("scene_trail_3");
    EXPECT_EQ(saved("table_map.json")["trail3"], true);
    select("bucket");
    tap(300, 380);
    tap(560, 280);
    // Longer than the 1650 by which the full bucket is up; a shorter wait would send the next tap
    // to the hook.
    wait(1700);
    tap(300, 380);
    EXPECT_EQ(savedItems(), json::array({"bucket_water"}));

    tap(763, 468);
    waitForScene("scene_trail_3_puzzle");
    for (auto [column, row] : kCoinSolution) {
        tapGear(column, row);
        wait(350);
    }
    waitForScene("scene_trail_3");
    // The key shows only after the panel has opened, which takes up to 1700 from arrival.
    wait(1700);
    tapItem("brass_key");
    for (const char* f : {"bucketPlaced", "bucketWaterAdded", "itemBucketWaterTaken", "trail3PuzzleCompleted",
                          "trail3PuzzleOpen", "itemBrassKeyTaken"})
        EXPECT_TRUE(savedFlag(f)) << f;
    // The key comes after the water because items are listed in the order they were picked up.
    EXPECT_EQ(savedItems(), json::array({"bucket_water", "brass_key"}));
    EXPECT_EQ(savedPhotos(), json::array());

    tap(512, 740);
    waitForScene("scene_trail_1");
    tap(70, 400);
    waitForScene("scene_trail_2");
    select("brass_key");
    tap(564, 390);
    EXPECT_TRUE(savedFlag("chest2LidOpen"));
    // The chest uses up the key, and the water is carried on.
    EXPECT_EQ(savedItems(), json::array({"bucket_water"}));
}

TEST_F(WellTotem, PlayTheTotemFromTheForkToTheDial) {
    seedFile("table_items.json", R"(["face_carving"])");
    seedFile("table_steps.json", R"({"vinesCut":true,"trail1FastTravelClosed":true})");
    start();
    enter("scene_trail_1");
    wait(300);
    tap(862, 400);
    waitForScene("scene_trail_4");
    EXPECT_EQ(saved("table_map.json")["trail4"], true);
    tap(174, 281);
    waitForScene("scene_trail_4_totem");
    select("face_carving");
    tap(506, 170);
    // The stone door needs up to 1550 to finish sliding.
    wait(1600);
    tap(506, 400);
    waitForScene("scene_trail_4_totem_puzzle");
    solveTotem();
    // Past the 850 by which the dial is shown, so the tap on it can land.
    wait(900);
    tapItem("brass_dial");
    for (const char* f : {"trail4FaceCarvingPlaced", "trail4totemPuzzleCompleted", "itemBrassDialTaken"})
        EXPECT_TRUE(savedFlag(f)) << f;
    EXPECT_EQ(savedItems(), json::array({"brass_dial"}));
    tapBack();
    waitForScene("scene_trail_4_totem");
    tapBack();
    waitForScene("scene_trail_4");
    // With the dial taken, trail 4 shows the open board without it.
    EXPECT_EQ(game()->picture("totemDial")->alpha, 0);
    EXPECT_EQ(game()->picture("totemBoardOpen")->alpha, 1);
}
