// The treehouse with its pipe panel and tree door, and the water mill of
// trail 6 with its hidden recess, played headless.
#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/puzzle_scene.h"
#include "library/scene_frame.h"
#include "tables/table_settings.h"

#include <utility>
#include <vector>

using nlohmann::json;
using testing_support::GameTest;
using testing_support::writeFile;

namespace {

// Pipe tile t (1 to 23) on the panel: the 5 x 5 grid without its top-left cell.
std::pair<double, double> pipeCell(int t) { return {351.0 + 80 * (t % 5), 216.0 + 80 * (t / 5)}; }

// The fewest taps that join the pipes from the start layout: (tile, taps).
const std::vector<std::pair<int, int>> kPipeSolution = {
    {1, 1}, {5, 2}, {6, 1}, {7, 3}, {9, 1}, {11, 2}, {13, 2}, {14, 1}, {15, 3}, {16, 1}, {17, 1}, {18, 1}, {19, 2}, {23, 1},
};

// The joined rotations of the tiles that matter (the others stay as they start).
json joinedPipes() {
    json tiles = wh::tableSettingsDefaults()["puzzleTreehouseTiles"];
    const std::vector<std::pair<int, int>> right = {{1, 180}, {5, 90}, {6, 180}, {7, 90}, {8, 90}, {9, 180},
                                                    {10, 0}, {11, 0}, {12, 180}, {13, 90}, {14, 180}, {15, 0},
                                                    {16, 90}, {17, 270}, {18, 0}, {19, 270}, {23, 0}};
    for (auto& [t, r] : right) tiles[t - 1]["rotation"] = r;
    return tiles;
}

// Cell n (1 to 9) of the tree door.
std::pair<double, double> treeCell(int n) { return {382.0 + 130 * ((n - 1) % 3), 254.0 + 130 * ((n - 1) / 3)}; }

// Seven swaps from the start layout, as pairs of cells tapped.
const std::vector<std::pair<int, int>> kTreeSolution = {{1, 4}, {2, 6}, {3, 6}, {4, 6}, {5, 7}, {6, 8}, {7, 9}};

class JungleMillTreehouse : public testing_support::SceneTest {
protected:
    json savedRotation(int tile) { return savedSettings()["puzzleTreehouseTiles"][tile - 1]["rotation"]; }
    void tapPipe(int tile) {
        auto [x, y] = pipeCell(tile);
        tap(x, y);
    }
    void tapTree(int cell) {
        auto [x, y] = treeCell(cell);
        tap(x, y);
    }
    std::shared_ptr<engine::Group> childGroup(const std::string& name) {
        for (auto& c : engine::scenes().currentView()->children)
            if (c->isGroup() && c->name == name) return std::static_pointer_cast<engine::Group>(c);
        return nullptr;
    }
};

}  // namespace

// ---------------------------------------------------------------- the pipe panel

TEST_F(JungleMillTreehouse, ThePipesJoinAfterTheFewestTapsSavingEveryTurnAndTheJarDrainsOnce) {
    seedSteps({{"treehouseJarFilled", true}});
    start();
    enter("scene_treehouse_1");
    wait(500);
    tap(385, 370);  // the pipe panel, with water in the jar
    wait(2100);
    ASSERT_EQ(scene(), "scene_treehouse_puzzle");
    EXPECT_EQ(savedSettings()["currentSceneMusicType"], "puzzle");

    int taps = 0;
    for (size_t k = 0; k < kPipeSolution.size(); ++k) {
        auto [tile, n] = kPipeSolution[k];
        int start = savedRotation(tile).get<int>();
        for (int i = 1; i <= n; ++i) {
            EXPECT_FALSE(savedFlag("treehousePuzzleCompleted")) << "after " << taps << " taps";
            tapPipe(tile);
            ++taps;
            wait(320);
            // Each turn is saved when it ends, a full turn as 0.
            EXPECT_EQ(savedRotation(tile), (start + 90 * i) % 360) << "tile " << tile;
        }
    }
    EXPECT_EQ(taps, 22);
    EXPECT_TRUE(savedFlag("treehousePuzzleCompleted"));
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_EQ(plays("treehouseWaterDownPipe"), 1);
    // The joined board takes no more taps.
    json layout = savedSettings()["puzzleTreehouseTiles"];
    tapPipe(2);
    wait(320);
    EXPECT_EQ(savedSettings()["puzzleTreehouseTiles"], layout);

    wait(700 + 450);  // 1000 ms after the solve, a 400 ms fade
    ASSERT_EQ(scene(), "scene_treehouse_1");
    wait(50);
    EXPECT_EQ(banner(), "The water runs down through the pipes");
    EXPECT_TRUE(savedFlag("treehouseWaterDrained"));
    wait(1700);
    EXPECT_EQ(game()->picture("jarFull")->alpha, 0);
    EXPECT_EQ(game()->picture("jarHalf")->alpha, 0);
    EXPECT_EQ(game()->picture("pipesSolved")->alpha, 1);

    // Later visits show the empty jar at once and drain nothing.
    enter("scene_trail_5");
    enter("scene_treehouse_1");
    wait(500);
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(game()->picture("jarFull")->alpha, 0);
    tap(385, 230);
    EXPECT_EQ(banner(), "The water runs down through the pipes");
    tap(385, 370);
    EXPECT_EQ(banner(), "The water has already run down the pipes");
    wait(2000);
    EXPECT_EQ(scene(), "scene_treehouse_1");
}

// A board seeded joined but for one tile, which is then tapped `taps` times:
// the panel is joined at the last tap and not before.
TEST_F(JungleMillTreehouse, EachTileCountsInEveryOneOfItsRightTurns) {
    struct Case {
        int tile, start, taps;
        bool joins;
    };
    const Case cases[] = {
        {10, 90, 1, true},    // a coupling, at 180
        {10, 270, 1, true},   // at 0
        {8, 180, 1, true},    // at 270
        {8, 0, 1, true},      // at 90
        {16, 180, 1, true},   // at 270
        {12, 180, 4, true},   // turned away and back: four taps
        {2, 90, 1, true},     // a tile the water never passes
        {20, 180, 1, true},
        {1, 270, 1, false},   // an elbow has one right turn only
        {18, 90, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tile " + std::to_string(c.tile) + " from " + std::to_string(c.start));
        json tiles = joinedPipes();
        tiles[c.tile - 1]["rotation"] = c.start;
        seedSettings({{"puzzleTreehouseTiles", tiles}});
        seedSteps({{"treehouseJarFilled", true}});
        if (started) restart();
        else start();
        enter("scene_treehouse_puzzle");
        for (int i = 1; i <= c.taps; ++i) {
            EXPECT_FALSE(wh::steps.isSet("treehousePuzzleCompleted")) << "before tap " << i;
            tapPipe(c.tile);
            wait(320);
        }
        EXPECT_EQ(wh::steps.isSet("treehousePuzzleCompleted"), c.joins);
        EXPECT_EQ(savedFlag("treehousePuzzleCompleted"), c.joins);
        wait(1500);
        EXPECT_EQ(scene(), c.joins ? "scene_treehouse_1" : "scene_treehouse_puzzle");
    }
}

TEST_F(JungleMillTreehouse, ATileInItsTurnTakesNoTapAndOtherTilesTurnMeanwhile) {
    json tiles = wh::tableSettingsDefaults()["puzzleTreehouseTiles"];
    tiles[2]["rotation"] = 360;  // a saved full turn counts as 0
    seedSettings({{"puzzleTreehouseTiles", tiles}});
    seedSteps({{"treehouseJarFilled", true}});
    start();
    enter("scene_treehouse_puzzle");
    tapPipe(1);
    wait(100);
    tapPipe(1);  // still turning
    tapPipe(3);
    EXPECT_EQ(plays("treehousePuzzleTurnPipe"), 2);
    wait(400);
    EXPECT_EQ(savedRotation(1), 180);
    EXPECT_EQ(savedRotation(3), 90);

    // Leaving keeps the turns; the board and the treehouse show them.
    tapBack();
    EXPECT_EQ(plays("menuButtonClick"), 0);  // the pipe panel's back plays no click
    wait(900);
    ASSERT_EQ(scene(), "scene_treehouse_1");
    auto pipes = childGroup("miniature");
    ASSERT_TRUE(pipes);
    EXPECT_EQ(pipes->children[0]->rotation, 180);
    EXPECT_EQ(pipes->children[2]->rotation, 90);
    enter("scene_treehouse_puzzle");
    auto tile1 = game()->view().children;
    bool found = false;
    for (auto& c : tile1)
        if (c->name == "pipe1") {
            EXPECT_EQ(c->rotation, 180);
            found = true;
        }
    EXPECT_TRUE(found);
}

// The winning turn ends while another tile is still turning away: the board
// is tested once all tiles are at rest, so the solve never follows a layout
// that the last turn has already broken.
TEST_F(JungleMillTreehouse, ATurnUnderWayWhenTheWinningTurnEndsIsCountedFirst) {
    json tiles = joinedPipes();
    tiles[0]["rotation"] = 90;  // tile 1 wants one tap
    seedSettings({{"puzzleTreehouseTiles", tiles}});
    seedSteps({{"treehouseJarFilled", true}});
    start();
    enter("scene_treehouse_puzzle");
    tapPipe(1);
    wait(100);
    tapPipe(5);  // turns tile 5 away from its right turn
    wait(250);   // tile 1 has ended; tile 5 not yet
    EXPECT_FALSE(wh::steps.isSet("treehousePuzzleCompleted"));
    wait(200);
    EXPECT_FALSE(wh::steps.isSet("treehousePuzzleCompleted"));
    EXPECT_EQ(savedRotation(1), 180);
    EXPECT_EQ(savedRotation(5), 180);
    // Three more taps bring tile 5 round; the last turn joins the board.
    for (int i = 0; i < 3; ++i) {
        tapPipe(5);
        wait(320);
    }
    EXPECT_TRUE(wh::steps.isSet("treehousePuzzleCompleted"));
    EXPECT_EQ(savedRotation(5), 90);
}

TEST_F(JungleMillTreehouse, TheSolvedPipePanelEnteredAgainTakesNoTapAndDoesNotSolveAgain) {
    seedSettings({{"puzzleTreehouseTiles", joinedPipes()}});
    seedSteps({{"treehouseJarFilled", true}, {"treehousePuzzleCompleted", true}, {"treehouseWaterDrained", true}});
    start();
    enter("scene_treehouse_puzzle");  // as Continue does after a quit during the return
    wait(500);
    json before = savedSettings()["puzzleTreehouseTiles"];
    for (int t : {1, 2, 12}) tapPipe(t);
    EXPECT_EQ(plays("treehousePuzzleTurnPipe"), 0);
    wait(2500);
    EXPECT_EQ(scene(), "scene_treehouse_puzzle");
    EXPECT_EQ(savedSettings()["puzzleTreehouseTiles"], before);
    EXPECT_TRUE(hudShown());
    ASSERT_TRUE(game()->backButton);
    EXPECT_TRUE(game()->backButton->isVisible);
    tapBack();
    wait(900);
    EXPECT_EQ(scene(), "scene_treehouse_1");
}

// ---------------------------------------------------------------- the tree door

TEST_F(JungleMillTreehouse, TheTreeDoorOpensAfterSevenSwapsUsesThePhotoAndGivesItsTwoItems) {
    seedFile("table_slideshow.json", R"(["trail_10_tree","fort_hall_room_left_wall"])");
    start();
    enter("scene_treehouse_1");
    wait(500);
    ASSERT_EQ(sceneAfterTap(712, 289, 2100), "scene_treehouse_tree_puzzle");
    EXPECT_TRUE(state()["items"].empty());  // the gemstone and the key lie behind the door

    // Tapping the selected tile again only clears the selection.
    tapTree(1);
    tapTree(1);
    EXPECT_EQ(plays("chest1PuzzlePieceSelect"), 2);
    EXPECT_FALSE(savedExists("table_settings.json") &&
                 savedSettings()["treehouseTree"] != wh::tableSettingsDefaults()["treehouseTree"]);

    // Tile n of the door (from 1) at cell positions, as the start layout has them.
    std::vector<int> tileAt = {8, 3, 4, 1, 9, 2, 5, 6, 7};  // cell -> tile
    json expect = wh::tableSettingsDefaults()["treehouseTree"];
    for (size_t k = 0; k < kTreeSolution.size(); ++k) {
        auto [a, b] = kTreeSolution[k];
        EXPECT_FALSE(wh::steps.isSet("treehouseTreePuzzleSolved"));
        tapTree(a);
        tapTree(b);
        int ta = tileAt[a - 1], tb = tileAt[b - 1];
        std::swap(tileAt[a - 1], tileAt[b - 1]);
        std::swap(expect[ta - 1], expect[tb - 1]);
        EXPECT_EQ(savedSettings()["treehouseTree"], expect) << "swap " << k + 1;
    }
    EXPECT_TRUE(savedFlag("treehouseTreePuzzleSolved"));
    EXPECT_EQ(savedPhotos(), json::array({"trail_10_tree"}));
    // In place: the overlay and the back button stay.
    EXPECT_TRUE(hudShown());
    EXPECT_TRUE(game()->backButton->isVisible);
    EXPECT_EQ(state()["items"].size(), 2u);

    // The gemstone can be taken at once, through the door still in place.
    ASSERT_EQ(script({"tapitem blue_gemstone"}).exitCode, 0);
    EXPECT_EQ(banner(), "You take the blue gemstone");
    wait(120);
    EXPECT_EQ(plays("unlock2"), 1);
    wait(550);
    EXPECT_EQ(plays("woodSlide1"), 1);
    wait(1600);
    EXPECT_EQ(childGroup("doorGroup")->y, -400);
    ASSERT_EQ(script({"tapitem brass_shaped_key"}).exitCode, 0);
    EXPECT_EQ(banner(), "You take the triangle-shaped brass key");
    auto steps = saved("table_steps.json");
    EXPECT_EQ(steps["itemBlueGemstoneTaken"], true);
    EXPECT_EQ(steps["itemBrassShapedKeyTaken"], true);
    EXPECT_EQ(savedItems(), json::array({"blue_gemstone", "brass_shaped_key"}));

    tapBack();
    EXPECT_EQ(plays("menuButtonClick"), 1);
    wait(900);
    ASSERT_EQ(scene(), "scene_treehouse_1");
    EXPECT_FALSE(childGroup("groupTreePuzzle")->isVisible);
    EXPECT_EQ(game()->picture("treeDoor")->alpha, 0);
    EXPECT_EQ(game()->picture("treeShadow")->alpha, 0);
    EXPECT_EQ(game()->picture("gemstone")->alpha, 0);
    EXPECT_EQ(game()->picture("key")->alpha, 0);
}

TEST_F(JungleMillTreehouse, TheOpenTrunkEnteredAgainShowsWhatIsLeftAndNeverSolvesAgain) {
    seedSteps({{"treehouseTreePuzzleSolved", true}, {"itemBlueGemstoneTaken", true}});
    seedFile("table_slideshow.json", R"(["fort_hall_room_left_wall"])");
    start();
    enter("scene_treehouse_1");
    wait(500);
    EXPECT_EQ(game()->picture("key")->alpha, 1);
    EXPECT_EQ(game()->picture("gemstone")->alpha, 0);
    tap(712, 289);  // the door spot still leads in
    wait(2100);
    ASSERT_EQ(scene(), "scene_treehouse_tree_puzzle");
    EXPECT_EQ(savedSettings()["currentSceneMusicType"], "puzzle");
    EXPECT_FALSE(childGroup("doorGroup")->isVisible);
    auto items = state()["items"];
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["item"], "brass_shaped_key");
    // No tile takes a tap, nothing is saved, the photo stays, nothing plays.
    json before = savedSettings()["treehouseTree"];
    for (int c : {1, 2, 3, 5, 7, 8, 9}) tapTree(c);  // not over the key
    wait(2000);
    EXPECT_EQ(plays("unlock2"), 0);
    EXPECT_EQ(plays("chest1PuzzlePieceSelect"), 0);
    EXPECT_EQ(savedSettings()["treehouseTree"], before);
    EXPECT_EQ(savedPhotos(), json::array({"fort_hall_room_left_wall"}));
}

// ---------------------------------------------------------------- the saved layouts

TEST_F(JungleMillTreehouse, ALayoutOfTheWrongShapeGetsTheStartLayoutAndAGoodOneStays) {
    json halfSolved = wh::tableSettingsDefaults()["treehouseTree"];
    std::swap(halfSolved[0], halfSolved[3]);
    json turned = wh::tableSettingsDefaults()["puzzleTreehouseTiles"];
    turned[6]["rotation"] = 270;
    json shortPipes = turned;
    shortPipes.erase(shortPipes.size() - 1);
    json badRecord = turned;
    badRecord[4]["rotation"] = "90";
    struct Case {
        const char* what;
        json tree;   // null: missing
        json pipes;  // null: missing
        bool treeKept, pipesKept;
    };
    const Case cases[] = {
        {"missing", nullptr, nullptr, false, false},
        {"good, half solved", halfSolved, turned, true, true},
        {"too short", json::array({{382, 384}, {642, 384}}), shortPipes, false, false},
        {"wrong type", "none", json::object(), false, false},
        {"wrong entries", json::array({1, 2, 3, 4, 5, 6, 7, 8, 9}), badRecord, false, false},
    };
    for (const char* first : {"scene_treehouse_1", "scene_treehouse_tree_puzzle", "scene_treehouse_puzzle"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(first) + ", " + c.what);
            json s = json::object();
            if (!c.tree.is_null()) s["treehouseTree"] = c.tree;
            if (!c.pipes.is_null()) s["puzzleTreehouseTiles"] = c.pipes;
            seedSettings(s);
            if (started) restart();
            else start();
            enter(first);
            // Both keys, whichever scene is entered first.
            auto file = savedSettings();
            EXPECT_EQ(file["treehouseTree"], c.treeKept ? c.tree : wh::tableSettingsDefaults()["treehouseTree"]);
            EXPECT_EQ(file["puzzleTreehouseTiles"],
                      c.pipesKept ? c.pipes : wh::tableSettingsDefaults()["puzzleTreehouseTiles"]);
        }
    }
}

TEST_F(JungleMillTreehouse, TheMiniaturesFollowTheSavedLayouts) {
    json tree = wh::tableSettingsDefaults()["treehouseTree"];
    std::swap(tree[0], tree[7]);
    json pipes = wh::tableSettingsDefaults()["puzzleTreehouseTiles"];
    pipes[0]["rotation"] = 180;
    pipes[22]["rotation"] = 0;
    seedSettings({{"treehouseTree", tree}, {"puzzleTreehouseTiles", pipes}});
    start();
    enter("scene_treehouse_1");
    auto p = childGroup("miniature");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->children.size(), 23u);
    for (int i = 0; i < 23; ++i) {
        auto& t = p->children[i];
        auto b = t->canvasBounds();
        EXPECT_NEAR((b.xMin + b.xMax) / 2, 256 + 0.267 * pipes[i]["x"].get<double>(), 0.01);
        EXPECT_NEAR((b.yMin + b.yMax) / 2, 270 + 0.25 * pipes[i]["y"].get<double>(), 0.01);
        EXPECT_EQ(t->rotation, pipes[i]["rotation"].get<double>());
    }
    auto d = childGroup("groupTreePuzzle");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->children.size(), 9u);
    EXPECT_TRUE(d->isVisible);
    for (int i = 0; i < 9; ++i) {
        auto b = d->children[i]->canvasBounds();
        EXPECT_NEAR((b.xMin + b.xMax) / 2, 614 + 0.187 * tree[i][0].get<double>(), 0.01);
        EXPECT_NEAR((b.yMin + b.yMax) / 2, 216 + 0.187 * tree[i][1].get<double>(), 0.01);
    }
    // The miniatures take no touches: the spots over them open the puzzles.
    EXPECT_EQ(sceneAfterTap(712, 289, 2100), "scene_treehouse_tree_puzzle");
}

// ---------------------------------------------------------------- the treehouse

TEST_F(JungleMillTreehouse, TheJarTakesOnlyTheBucketOfWaterAndThePanelTakesNoItem) {
    seedFile("table_items.json", R"(["flint","bucket_water"])");
    start();
    enter("scene_treehouse_1");
    wait(500);
    tap(385, 230);
    EXPECT_EQ(banner(), "The glass jar is empty. There is a hole in its bottom");
    EXPECT_EQ(plays("placeObject12"), 1);
    tap(385, 370);
    EXPECT_EQ(banner(), "The pipe panel is locked");
    EXPECT_EQ(plays("chest1PuzzlePieceSelect"), 1);
    wait(2500);
    EXPECT_EQ(scene(), "scene_treehouse_1");

    for (const char* item : {"flint", "bucket_water"}) expectRefused(item, 385, 370);  // the panel turns every item away
    expectRefused("flint", 385, 230);
    EXPECT_FALSE(wh::steps.isSet("treehouseJarFilled"));

    select("bucket_water");
    tap(385, 230);
    EXPECT_EQ(banner(), "You pour the water into the glass jar");
    EXPECT_EQ(plays("treehouseWaterIntoJar"), 1);
    EXPECT_TRUE(savedFlag("treehouseJarFilled"));
    EXPECT_EQ(savedItems(), json::array({"flint"}));
    EXPECT_EQ(wh::currentSelectedItem, "");
    wait(850);
    EXPECT_EQ(game()->picture("jarHalf")->alpha, 1);
    EXPECT_LT(game()->picture("jarFull")->alpha, 1);
    wait(800);
    EXPECT_EQ(game()->picture("jarFull")->alpha, 1);

    wh::inventory.clearSelectedItem();
    tap(385, 230);
    EXPECT_EQ(banner(), "The jar is full, but the water has nowhere to go");
    EXPECT_EQ(sceneAfterTap(385, 370, 2100), "scene_treehouse_puzzle");
}

TEST_F(JungleMillTreehouse, TheCrowbarIsTakenAndTheLadderLeadsDown) {
    start();
    enter("scene_treehouse_1");
    wait(500);
    ASSERT_EQ(script({"tapitem crowbar"}).exitCode, 0);
    EXPECT_EQ(banner(), "You take the crowbar");
    EXPECT_TRUE(savedFlag("itemCrowbarTaken"));
    EXPECT_EQ(savedItems(), json::array({"crowbar"}));
    EXPECT_TRUE(state()["items"].empty());
    EXPECT_EQ(saved("table_map.json")["treehouse1"], true);
    tap(860, 650);
    EXPECT_EQ(plays("ladderFootsteps"), 1);
    wait(900);
    EXPECT_EQ(scene(), "scene_trail_5");
    enter("scene_treehouse_1");
    EXPECT_TRUE(state()["items"].empty());
}

// ---------------------------------------------------------------- the mill

TEST_F(JungleMillTreehouse, WithoutWaterTheHandleSpringsBackAndNothingIsSaved) {
    start();
    enter("scene_trail_6");
    wait(500);
    auto handle = game()->picture("handle");
    tap(620, 430);
    EXPECT_EQ(banner(), "The handle moves, but nothing happens");
    EXPECT_EQ(plays("trail6HandleDown"), 1);
    wait(710);
    EXPECT_NEAR(handle->rotation, 30, 0.5);
    EXPECT_EQ(plays("trail6HandleUp"), 1);
    wait(710);
    EXPECT_EQ(handle->rotation, 0);
    wait(1500);
    EXPECT_FALSE(savedExists("table_steps.json"));  // nothing saved
    EXPECT_EQ(game()->picture("door")->x, 736);

    // The jar is empty; the wheel wobbles once however fast the taps.
    tap(600, 300);
    EXPECT_EQ(banner(), "The glass jar is empty");
    tap(330, 420);
    EXPECT_EQ(banner(), "A crude old water mill. It will not turn by hand");
    wait(100);
    tap(330, 420);
    EXPECT_EQ(plays("placeObject7"), 1);
    wait(250);
    EXPECT_EQ(game()->picture("wheel")->rotation, 0);
    EXPECT_EQ(game()->picture("pulleyTop")->rotation, 0);
}

TEST_F(JungleMillTreehouse, WaterInTheJarStartsTheMillOnceAndOpensTheRecess) {
    seedSteps({{"treehousePuzzleCompleted", true}});
    seedFile("table_items.json", R"(["bucket_water"])");
    start();
    enter("scene_trail_6");
    wait(500);
    EXPECT_EQ(game()->picture("jarWater1")->alpha, 1);
    EXPECT_EQ(game()->picture("jarWater2")->alpha, 1);
    expectRefused("bucket_water", 600, 300);  // the mill's jar takes no item
    wh::inventory.clearSelectedItem();
    tap(600, 300);
    EXPECT_EQ(banner(), "The glass jar is full of water");

    tap(620, 430);
    wait(700);
    tap(620, 430);  // a second pull before the mill starts does nothing
    wait(810);
    EXPECT_EQ(plays("trail6WaterWheel"), 1);
    EXPECT_TRUE(savedFlag("millDoorOpen"));
    wait(100);
    EXPECT_GT(game()->picture("wheel")->rotation, 0);
    wait(700);
    EXPECT_EQ(plays("trail6WaterWheel"), 1);  // the second pull started nothing
    // The recess can be reached while the door still slides.
    bool recess = false;
    json spots = state()["hotspots"];
    for (auto& s : spots) recess = recess || s["name"] == "recess";
    EXPECT_TRUE(recess) << spots.dump() << " scene " << scene();
    wait(3300);
    EXPECT_EQ(game()->picture("door")->x, 828);
    double wheel = game()->picture("wheel")->rotation;
    wait(500);
    EXPECT_EQ(game()->picture("wheel")->rotation, wheel);  // the turning stopped with the door
    EXPECT_EQ(game()->picture("troughWater")->alpha, 1);
    EXPECT_EQ(game()->picture("jarWater1")->alpha, 0);
    EXPECT_EQ(game()->picture("jarWater2")->alpha, 0);
    EXPECT_EQ(game()->picture("splash1")->alpha, 0);
    EXPECT_EQ(game()->picture("splash2")->alpha, 0);
    EXPECT_NEAR(game()->picture("handle")->rotation, 30, 0.01);

    // Open, the mill ignores the handle, the wheel and the empty-handed jar.
    tap(620, 430);
    tap(330, 420);
    tap(600, 300);
    EXPECT_EQ(plays("trail6HandleDown"), 0);
    EXPECT_EQ(plays("placeObject7"), 0);
    EXPECT_EQ(plays("placeObject12"), 0);
}

TEST_F(JungleMillTreehouse, LeavingBeforeTheMillStartsCancelsItAndLeavingWhileItRunsShowsItOpen) {
    seedSteps({{"treehousePuzzleCompleted", true}});
    start();
    enter("scene_trail_6");
    wait(500);
    tap(620, 430);
    wait(1000);
    tap(1004, 384);  // back to trail 5 within the 1500 ms
    wait(2000);
    ASSERT_EQ(scene(), "scene_trail_5");
    EXPECT_FALSE(wh::steps.isSet("millDoorOpen"));
    enter("scene_trail_6");
    wait(500);
    EXPECT_EQ(game()->picture("handle")->rotation, 0);
    EXPECT_EQ(game()->picture("jarWater2")->alpha, 1);

    tap(620, 430);
    wait(1500 + 1000);  // the door is sliding
    ASSERT_EQ(sceneAfterTap(700, 480, 2100), "scene_trail_6_hidden_panel");
    tapBack();
    EXPECT_EQ(plays("menuButtonClick"), 0);  // this back button plays no click
    wait(900);
    ASSERT_EQ(scene(), "scene_trail_6");
    EXPECT_EQ(game()->picture("door")->x, 828);
    EXPECT_EQ(game()->picture("troughWater")->alpha, 1);
    EXPECT_EQ(game()->picture("handle")->rotation, 30);
    EXPECT_EQ(game()->picture("jarWater2")->alpha, 0);
    wait(1000);
    EXPECT_EQ(game()->picture("wheel")->rotation, 0);
}

// ---------------------------------------------------------------- the whole area

TEST_F(JungleMillTreehouse, PlayingTheTreehouseAndTheMillByTaps) {
    // From other areas: the bucket of water from the well, the wall photo from the fort.
    seedFile("table_items.json", R"(["bucket_water"])");
    seedFile("table_slideshow.json", R"(["fort_hall_room_left_wall"])");
    start();
    enter("scene_treehouse_1");
    wait(500);
    std::vector<std::string> lines = {
        "tapitem crowbar", "select bucket_water", "tap 385 230", "wait 2000",
        "tap 385 370", "wait 2200",  // into the pipe panel
    };
    ASSERT_EQ(script(lines).exitCode, 0);
    ASSERT_EQ(scene(), "scene_treehouse_puzzle");
    for (auto [tile, n] : kPipeSolution)
        for (int i = 0; i < n; ++i) {
            tapPipe(tile);
            wait(320);
        }
    wait(1500);
    ASSERT_EQ(scene(), "scene_treehouse_1");
    wait(2000);
    EXPECT_EQ(game()->picture("jarFull")->alpha, 0);
    ASSERT_EQ(sceneAfterTap(712, 289, 2100), "scene_treehouse_tree_puzzle");
    for (auto [a, b] : kTreeSolution) {
        tapTree(a);
        tapTree(b);
    }
    wait(2200);
    ASSERT_EQ(script({"tapitem blue_gemstone", "tapitem brass_shaped_key"}).exitCode, 0);
    tapBack();
    wait(900);
    ASSERT_EQ(scene(), "scene_treehouse_1");
    tap(860, 650);  // down the ladder
    wait(900);
    ASSERT_EQ(scene(), "scene_trail_5");

    enter("scene_trail_6");  // trail 5 leads here by its own path
    wait(500);
    tap(620, 430);
    wait(6000);
    ASSERT_EQ(sceneAfterTap(700, 480, 2100), "scene_trail_6_hidden_panel");
    ASSERT_EQ(script({"tapitem clue_brass_plate"}).exitCode, 0);
    EXPECT_EQ(banner(), "You take the brass plate");
    tapBack();
    wait(900);
    ASSERT_EQ(scene(), "scene_trail_6");
    EXPECT_EQ(game()->picture("brassPlate")->alpha, 0);
    tap(700, 480);
    wait(2100);
    EXPECT_TRUE(state()["items"].empty());

    auto steps = saved("table_steps.json");
    for (const char* f : {"itemCrowbarTaken", "treehouseJarFilled", "treehousePuzzleCompleted", "treehouseWaterDrained",
                          "treehouseTreePuzzleSolved", "itemBlueGemstoneTaken", "itemBrassShapedKeyTaken", "millDoorOpen",
                          "holdPuzzleClueFound"})
        EXPECT_EQ(steps[f], true) << f;
    EXPECT_EQ(savedItems(), json::array({"crowbar", "blue_gemstone", "brass_shaped_key", "clue_brass_plate"}));
    EXPECT_EQ(savedPhotos(), json::array());
    auto map = saved("table_map.json");
    EXPECT_EQ(map["treehouse1"], true);
    EXPECT_EQ(map["trail6"], true);
}
