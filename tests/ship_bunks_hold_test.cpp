// The crew bunks with the music box and the trap door, the hold with its
// pump and box, and the hold's tile puzzle, played headless.
#include "ship_lower_fixture.h"

#include "config.h"
#include "engine/input.h"
#include "library/puzzle_scene.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_message.h"

using nlohmann::json;
using ship_lower::ShipLowerTest;
using testing_support::writeFile;

namespace {

// Shared helpers for the bunks, the hold and the tile puzzle. The tests seed a save, start the
// game, enter a scene and then step the time with wait, so the checks can stand just before and
// just after a timed step.
class ShipBunksHold : public ShipLowerTest {
protected:
    // Looks the picture up in the present scene. A pointer kept from before a scene change or
    // restart doesn't show the rebuilt scene, so the tests fetch it again after one.
    std::shared_ptr<engine::Image> pic(const std::string& name) { return game()->picture(name); }
    std::shared_ptr<engine::Image> itemPic(const std::string& item) { return game()->itemPicture(item); }
    // Sends a whole drag with no time passing between the touches. When it returns the drop has
    // been handled, but a slide it started still needs a wait.
    void drag(double x0, double y0, double x1, double y1) {
        engine::injectTouch(engine::TouchPhase::Began, x0, y0);
        engine::injectTouch(engine::TouchPhase::Moved, (x0 + x1) / 2, (y0 + y1) / 2);
        engine::injectTouch(engine::TouchPhase::Moved, x1, y1);
        engine::injectTouch(engine::TouchPhase::Ended, x1, y1);
    }
    // Reads the layout from the saved settings and not from the tiles on screen, so a test can
    // tell a saved move from a merely visible one. Entry i holds the [x, y] of tile i + 1.
    json layout() { return savedSettings()["holdPuzzle"]; }
    static json points(const std::vector<std::pair<double, double>>& ps) {
        json a = json::array();
        for (auto [x, y] : ps) a.push_back({x, y});
        return a;
    }
    // The eight slots around the board where the tiles begin: tiles 1 to 4 down the left side, 5
    // to 8 down the right.
    static json startLayout() {
        return points({{330, 206}, {266, 325}, {268, 458}, {337, 573}, {710, 205}, {774, 325}, {772, 458}, {702, 573}});
    }
};

// ------------------------------------------------------------------ the bunks and the music box

TEST_F(ShipBunksHold, TheBunksLeadToTheirCloseUpsAndBack) {
    seedSave(R"({"crewDeck1DoorOpen":true})", "[]");
    start();
    struct Way {
        double x, y;
        const char* to;
    };
    for (Way w : {Way{749, 280, "scene_music_box"}, Way{950, 350, "scene_crew_bunks_trap_door"},
                  Way{850, 520, "scene_crew_bunks_trap_door"}, Way{100, 310, "scene_crew_deck_1"}}) {
        SCOPED_TRACE(w.to);
        // Entered afresh in each round, since the tap before has led out of the bunks.
        enter("scene_crew_bunks");
        wait(500);
        tap(w.x, w.y);
        EXPECT_TRUE(reachScene(w.to));
        wait(1000);
    }
    // The trap door's outline leaves out its top left corner.
    enter("scene_crew_bunks");
    wait(500);
    EXPECT_EQ(sceneAfterTap(840, 330, 1500), "scene_crew_bunks");
    tapItemPicture("weight");
    EXPECT_EQ(banner(), "You take the heavy weight");
    EXPECT_TRUE(savedFlag("itemWeightTaken"));
    EXPECT_EQ(savedItems(), json::array({"weight"}));
}

TEST_F(ShipBunksHold, TheCylinderOpensTheDrawerOnTheBrassKey) {
    seedSave("{}", R"(["cylinder", "crowbar"])");
    start();
    enter("scene_music_box");
    wait(500);
    // Empty-handed the banner stays 5000 ms before it fades.
    tap(530, 300);
    EXPECT_EQ(banner(), "An old music box, covered in dust");
    // The text is still there 5500 ms after the tap, though the fade has begun, and is gone by
    // 6100 ms: the banner is emptied at the end of the fade, not at its start.
    wait(5500);
    EXPECT_EQ(banner(), "An old music box, covered in dust");
    wait(600);
    EXPECT_EQ(banner(), "");
    select("crowbar");
    tap(530, 300);
    EXPECT_TRUE(wrongItemShown());

    select("cylinder");
    tap(530, 300);
    EXPECT_EQ(banner(), "The cylinder fits!");
    EXPECT_TRUE(savedFlag("musicBoxCylinderPlaced"));
    EXPECT_EQ(savedItems(), json::array({"crowbar"}));
    EXPECT_EQ(pic("cylinder")->alpha, 1);
    EXPECT_EQ(plays("musicBoxCylinder"), 1);
    // The spot goes off with the placing itself, not when the drawer opens, so a second tap in
    // between finds nothing to act on.
    EXPECT_FALSE(armedSpot("box"));
    // The drawer starts at 1000 ms: 990 ms is just before it and 20 ms more just after. Changing
    // the delay means moving these waits.
    wait(990);
    EXPECT_EQ(pic("drawer")->alpha, 0);
    EXPECT_EQ(itemPic("brass_key")->alpha, 0);
    wait(20);
    EXPECT_EQ(plays("musicBoxDrawer"), 1);
    wait(100);
    EXPECT_GT(pic("drawer")->alpha, 0);
    // The key can be taken while it fades in, and it stays gone.
    tapItemPicture("brass_key");
    EXPECT_EQ(banner(), "You take the brass key");
    EXPECT_TRUE(savedFlag("itemBrassKey2Taken"));
    EXPECT_EQ(savedItems(), json::array({"crowbar", "brass_key"}));
    // Long enough for the fade-in to have finished if it were still running; it must not bring
    // back a key already taken.
    wait(1000);
    EXPECT_EQ(itemPic("brass_key")->alpha, 0);
    EXPECT_EQ(pic("drawer")->alpha, 1);
}

TEST_F(ShipBunksHold, AMusicBoxRevisitShowsTheOpenDrawerAtOnceAndSilently) {
    seedSave(R"({"musicBoxCylinderPlaced":true})", "[]");
    start();
    enter("scene_music_box");
    // Checked with no wait after entering: the pictures must be fully visible as the scene is
    // built, not fading in.
    for (const char* p : {"cylinder", "drawer"}) EXPECT_EQ(pic(p)->alpha, 1) << p;
    EXPECT_EQ(itemPic("brass_key")->alpha, 1);
    wait(1500);
    EXPECT_EQ(plays("musicBoxDrawer"), 0);
    EXPECT_FALSE(armedSpot("box"));
    tap(530, 300);
    EXPECT_EQ(banner(), "");
    // Leaving before the drawer opens drops the opening; the next visit shows it open.
    restart();
    // The save is written between two restarts so that the second one starts the game from it.
    seedSave("{}", R"(["cylinder"])");
    restart();
    enter("scene_music_box");
    wait(500);
    select("cylinder");
    tap(530, 300);
    tapBack();
    wait(1500);
    EXPECT_EQ(plays("musicBoxDrawer"), 0);
    ASSERT_EQ(scene(), "scene_crew_bunks");
    // The bunks already show the open box because the flag was saved when the cylinder went in,
    // before the drawer had moved.
    EXPECT_EQ(pic("musicBoxOpen")->alpha, 1);
}

// ------------------------------------------------------------------ the trap door

TEST_F(ShipBunksHold, AnEmptyHandedPressRunsAThreeSecondCycle) {
    seedSave("{}", R"(["cannonball"])");
    start();
    enter("scene_crew_bunks_trap_door");
    wait(500);
    // The panel rests at y 541 and slides down to 645. Counted from the press, it is still at rest
    // at 500 ms, fully open at 1500 ms, has begun closing by 2000 ms and is back by 3000 ms.
    auto panel = pic("panel");
    tap(350, 470);
    EXPECT_EQ(plays("crewBunkPuzzleButtonPress"), 1);
    EXPECT_EQ(plays("crewBunkPuzzleFloorPanelOpen"), 1);
    wait(500);
    EXPECT_EQ(pic("buttonDown")->alpha, 1);
    EXPECT_EQ(panel->y, 541);
    wait(1000);
    EXPECT_EQ(panel->x, 654);
    EXPECT_EQ(panel->y, 645);
    // Taps during the cycle do nothing; the cannonball stays selected.
    select("cannonball");
    tap(350, 470);
    EXPECT_FALSE(savedFlag("crewBunksCannonballPlaced"));
    EXPECT_EQ(wh::currentSelectedItem, "cannonball");
    EXPECT_EQ(banner(), "");
    wait(500);
    EXPECT_EQ(plays("crewBunkPuzzleFloorPanelClose"), 1);
    wait(1000);
    EXPECT_EQ(panel->y, 541);
    EXPECT_EQ(pic("buttonDown")->alpha, 0);
    EXPECT_EQ(wh::currentSelectedItem, "cannonball");

    // At rest the cannonball goes on and keeps the panel open.
    tap(350, 470);
    EXPECT_TRUE(savedFlag("crewBunksCannonballPlaced"));
    EXPECT_EQ(savedItems(), json::array());
    EXPECT_EQ(pic("cannonball")->alpha, 1);
    wait(1600);
    EXPECT_EQ(panel->y, 645);
    // With the 1600 ms before, this runs well past the 3000 ms at which an empty-handed press
    // would have closed the panel again.
    wait(3000);
    EXPECT_EQ(panel->y, 645);
    for (int i = 0; i < 2; ++i) {
        // The old banner is hidden first, so the text checked can come from the new tap alone.
        wh::message.hide();
        wait(300);
        tap(350, 470);
        EXPECT_EQ(banner(), "The cannonball holds the button down");
    }
    // Built again, the panel is gone.
    restart();
    enter("scene_crew_bunks_trap_door");
    // The rebuilt scene hides the panel by its alpha instead of placing it at the end of its
    // slide, so y would be the wrong thing to check here.
    EXPECT_EQ(pic("panel")->alpha, 0);
    EXPECT_EQ(pic("cannonball")->alpha, 1);
}

TEST_F(ShipBunksHold, ACycleLeftBeforeItClosedHarmsNoLaterVisit) {
    seedSave("{}", R"(["cannonball"])");
    start();
    enter("scene_crew_bunks_trap_door");
    wait(500);
    tap(350, 470);
    // Leaves with the panel open and the close, due at about 2000 ms, still to come. The 3000 ms
    // in the bunks then pass that moment, and no closing sound may be heard.
    wait(1000);
    tapBack();
    ASSERT_TRUE(reachScene("scene_crew_bunks"));
    wait(3000);
    EXPECT_EQ(plays("crewBunkPuzzleFloorPanelClose"), 0);
    enter("scene_crew_bunks_trap_door");
    wait(500);
    EXPECT_EQ(pic("panel")->y, 541);
    EXPECT_EQ(pic("buttonDown")->alpha, 0);
    // Placing the cannonball cancels the old handle: its own slide still runs.
    select("cannonball");
    tap(350, 470);
    wait(1600);
    EXPECT_EQ(pic("panel")->y, 645);
}

TEST_F(ShipBunksHold, ThreeTurnsOfTheCrankSlideTheTrapDoorAside) {
    seedSave("{}", R"(["crank", "cannonball", "crowbar"])");
    start();
    enter("scene_crew_bunks_trap_door");
    wait(500);
    tap(630, 500);
    EXPECT_EQ(banner(), "There is a recess in the wood floor here");
    tap(660, 300);
    EXPECT_EQ(banner(), "The wood panel appears to be separated here");
    select("crank");
    // The order is fixed: while the panel is closed the crank counts as the wrong item. It fits
    // once the cannonball holds the panel open.
    tap(630, 500);
    EXPECT_TRUE(wrongItemShown());
    EXPECT_FALSE(savedFlag("crewBunksCrankPlaced"));

    select("cannonball");
    tap(350, 470);
    wait(1600);
    wh::message.hide();
    tap(630, 500);
    EXPECT_EQ(banner(), "There is a recess in the wood floor here");
    select("crank");
    tap(630, 500);
    EXPECT_EQ(banner(), "The tool fits!");
    EXPECT_TRUE(savedFlag("crewBunksCrankPlaced"));
    EXPECT_EQ(pic("crank1")->alpha, 1);
    EXPECT_EQ(savedItems(), json::array({"crowbar"}));

    // The door moves 109 to the right with each full turn: 655, 764, 873, 982.
    auto door = pic("trapDoor");
    EXPECT_EQ(door->x, 655);
    wh::message.hide();
    wait(300);
    select("crowbar");  // a turn whatever is selected
    tap(630, 500);
    EXPECT_EQ(banner(), "");
    // Saved on the first of the three turns. Leaving after one turn therefore counts as open, and
    // the sword can be reached from then on.
    EXPECT_TRUE(savedFlag("crewBunksTrapDoorOpen"));
    EXPECT_FALSE(armedSpot("trapDoor"));
    EXPECT_EQ(plays("crewBunkPuzzleCrankSlide"), 1);
    wait(700);
    EXPECT_EQ(door->x, 764);
    EXPECT_EQ(itemPic("sword")->alpha, 1);
    tap(630, 500);
    wait(700);
    EXPECT_EQ(door->x, 873);
    // The recess takes the turns, so it stays armed after the second and goes off with the third,
    // before that slide has ended.
    EXPECT_TRUE(armedSpot("recess"));
    tap(630, 500);
    EXPECT_FALSE(armedSpot("recess"));
    wait(700);
    EXPECT_EQ(door->x, 982);
    EXPECT_EQ(pic("crank4")->alpha, 1);

    // A revisit: the crank at its first position, no trap door, no more turns.
    restart();
    enter("scene_crew_bunks_trap_door");
    wait(500);
    // The crank stood at its fourth picture before the restart. The position isn't kept: the flags
    // bring back the first picture and leave the trap door hidden.
    EXPECT_EQ(pic("crank1")->alpha, 1);
    for (const char* p : {"crank2", "crank3", "crank4", "trapDoor"}) EXPECT_EQ(pic(p)->alpha, 0) << p;
    EXPECT_FALSE(armedSpot("recess"));
    EXPECT_FALSE(armedSpot("trapDoor"));
    tapItemPicture("sword");
    EXPECT_EQ(banner(), "You take the sword");
    EXPECT_TRUE(savedFlag("itemSwordTaken"));
    // The bunks show the cannonball, the crank and the open trap door.
    enter("scene_crew_bunks");
    for (const char* p : {"cannonball", "crank", "trapDoorOpen"}) EXPECT_EQ(pic(p)->alpha, 1) << p;
}

TEST_F(ShipBunksHold, ATapWhileTheCrankFadesRepeatsThatTurn) {
    // Starts with the cannonball and the crank in place but the trap door unopened, so the first
    // tap on the recess is already a turn.
    seedSave(R"({"crewBunksCannonballPlaced":true,"crewBunksCrankPlaced":true})", "[]");
    start();
    enter("scene_crew_bunks_trap_door");
    wait(500);
    auto door = pic("trapDoor");
    tap(630, 500);
    wait(200);
    // The sword shows from the first turn and can be taken while it fades in.
    tapItemPicture("sword");
    EXPECT_TRUE(savedFlag("itemSwordTaken"));
    tap(630, 500);  // crank 2 still fades in: the first turn again
    wait(700);
    // The second tap comes 200 ms into a 500 ms slide, with the door at 655 + 43.6 = 698.6. The
    // repeated turn starts from there and adds a full 109, which gives 807.6; the tolerance of 2
    // allows for frame steps.
    EXPECT_NEAR(door->x, 655 + 109 * 200.0 / 500 + 109, 2);
    EXPECT_EQ(pic("crank3")->alpha, 0);
    // The sword taken stays gone.
    EXPECT_EQ(itemPic("sword")->alpha, 0);
}

TEST_F(ShipBunksHold, OnAWideScreenTheTrapDoorViewSits50Higher) {
    // The window size has to be set before start for the game to see a wide screen from the
    // beginning.
    options.windowWidth = 1024;
    options.windowHeight = 512;
    seedSave("{}", "[]");
    start();
    ASSERT_TRUE(wh::device.isWide);
    enter("scene_crew_bunks_trap_door");
    wait(500);
    auto r = spotRect("floorButton");
    // The top edge of the button's rectangle: its centre at 470, less half its height of 80, less
    // the raise of 50, so 340.
    EXPECT_EQ(r["y"].get<double>(), 470 - 80 - 50);
    EXPECT_EQ(pic("panel")->y, 491);
    EXPECT_EQ(game()->backButton->x, wh::screenLeft + 85);
    EXPECT_EQ(game()->backButton->y, wh::screenBottom - 175 - 50);
    EXPECT_EQ(game()->backButton->xScale, 0.7);
    // A press cycle runs in the raised view.
    tap(350, 420);
    wait(1500);
    EXPECT_EQ(pic("panel")->y, 595);
    wait(1500);
    EXPECT_EQ(pic("panel")->y, 491);
    // A resize places the back button again, and the raise of 50 must survive it. The expected
    // value uses the screen bottom as it is after the resize.
    ASSERT_EQ(script({"resize 1024 500"}).exitCode, 0);
    EXPECT_EQ(game()->backButton->y, wh::screenBottom - 175 - 50);
}

// ------------------------------------------------------------------ the hold

TEST_F(ShipBunksHold, ThePumpHandleFitsAndTheFirstStrokeDrains) {
    seedSave("{}", R"(["pump_handle", "crowbar"])");
    start();
    enter("scene_hold");
    wait(500);
    // The box can't be entered while the hold is under water; draining arms it and takes the
    // water's own spot away.
    EXPECT_FALSE(armedSpot("box"));
    tap(135, 380);
    EXPECT_EQ(banner(), "Part of a bilge pump sits in the water");
    tap(700, 600);
    EXPECT_EQ(banner(), "Water has seeped into the ship's hold");
    select("crowbar");
    tap(135, 380);
    EXPECT_TRUE(wrongItemShown());

    select("pump_handle");
    tap(135, 380);
    EXPECT_TRUE(savedFlag("holdPumpHandlePlaced"));
    EXPECT_EQ(savedItems(), json::array({"crowbar"}));
    EXPECT_EQ(plays("trail10PuzzleNotch"), 1);
    auto handle = pic("pumpHandle");
    EXPECT_EQ(handle->alpha, 1);
    EXPECT_EQ(handle->rotation, 345);
    // The pump's spot gives way to the handle, which from here on takes the taps.
    EXPECT_FALSE(armedSpot("pump"));

    // The handle answers at its pivot, inside the pump's old area too.
    tap(160, 341);
    // Saved as the stroke begins, long before the water has faded from view.
    EXPECT_TRUE(savedFlag("holdWaterDrained"));
    EXPECT_EQ(plays("holdPumpHandle"), 1);
    EXPECT_TRUE(armedSpot("box"));
    EXPECT_FALSE(armedSpot("water"));
    wait(700);
    // A stroke swings the handle from 345 to 375 in 700 ms and back in another 700. The angle runs
    // past 360 and isn't wrapped to 15, hence the number compared.
    EXPECT_NEAR(handle->rotation, 375, 1e-9);
    wait(700);
    EXPECT_EQ(handle->rotation, 345);
    // Strokes repeat while water shows; none drains again.
    tap(160, 341);
    EXPECT_EQ(plays("holdPumpHandle"), 1);
    wait(700);
    EXPECT_NEAR(handle->rotation, 375, 1e-9);
    wait(500);
    EXPECT_EQ(plays("holdWaterDrain"), 1);
    wait(3000);
    EXPECT_EQ(pic("water")->alpha, 0);
    tap(160, 341);
    wait(300);
    // Checked 300 ms after the tap, when a stroke would have been well under way; an unchanged 345
    // means that none started.
    EXPECT_EQ(handle->rotation, 345);
    // The box can be entered.
    tap(408, 490);
    EXPECT_TRUE(reachScene("scene_hold_puzzle"));
}

TEST_F(ShipBunksHold, LeavingWithin2000MsShowsADrainedHoldAndNoDrainSound) {
    seedSave(R"({"holdPumpHandlePlaced":true})", "[]");
    start();
    enter("scene_hold");
    wait(500);
    tap(160, 341);
    EXPECT_TRUE(savedFlag("holdWaterDrained"));
    // The box is open to enter at once, while the water still shows.
    EXPECT_TRUE(armedSpot("box"));
    tap(645, 230);
    ASSERT_TRUE(reachScene("scene_crew_deck_2"));
    wait(3000);
    // The drain sound is due 2000 ms after the stroke and belongs to the scene, so leaving earlier
    // drops it. The saved flag alone then decides that the water is gone on the next visit.
    EXPECT_EQ(plays("holdWaterDrain"), 0);
    enter("scene_hold");
    wait(500);
    EXPECT_EQ(pic("water")->alpha, 0);
    EXPECT_TRUE(armedSpot("box"));
    // A later visit: the handle does not move.
    tap(160, 341);
    wait(300);
    EXPECT_EQ(pic("pumpHandle")->rotation, 345);
    EXPECT_EQ(plays("holdPumpHandle"), 0);
}

TEST_F(ShipBunksHold, TheSolvedBoxOpensOnceOnTheCrank) {
    seedSave(R"({"holdPumpHandlePlaced":true,"holdWaterDrained":true,"holdPuzzleCompleted":true})", "[]");
    start();
    enter("scene_hold");
    // Saved on entering, before the lid has moved. An opening cut short by leaving is therefore
    // not played a second time.
    EXPECT_TRUE(savedFlag("holdPuzzleOpen"));
    EXPECT_FALSE(armedSpot("box"));
    // The lid opens between 540 and 560 ms after entering, and the crank begins to fade in between
    // 940 and 980 ms. The short waits stand on either side of those moments.
    wait(540);
    EXPECT_EQ(plays("chestOpen"), 0);
    EXPECT_EQ(pic("boxOpen")->alpha, 0);
    wait(20);
    EXPECT_EQ(plays("chestOpen"), 1);
    wait(380);
    EXPECT_EQ(itemPic("crank")->alpha, 0);
    wait(40);
    EXPECT_GT(itemPic("crank")->alpha, 0);
    // Taken while it fades in, it stays gone.
    tapItemPicture("crank");
    EXPECT_EQ(banner(), "You take the crank tool");
    EXPECT_TRUE(savedFlag("itemCrankTaken"));
    wait(1000);
    EXPECT_EQ(itemPic("crank")->alpha, 0);
    restart();
    enter("scene_hold");
    EXPECT_EQ(pic("boxOpen")->alpha, 1);
    wait(1500);
    EXPECT_EQ(plays("chestOpen"), 0);
    EXPECT_EQ(itemPic("crank")->alpha, 0);
}

TEST_F(ShipBunksHold, TheMiniatureAndTheOneTimeRewrite) {
    // Tile 1 on an earlier start point, tile 2 on an inner slot, the rest on current points.
    json mixed = points({{374, 174}, {520, 267}, {274, 471}, {337, 573}, {710, 205}, {774, 325}, {772, 458}, {669, 604}});
    // Tiles 1, 3 and 8 are the ones that change, for example (374, 174) to (330, 206) and (669,
    // 604) to (702, 573). Tile 2 lies on the ring and must stay as the player left it.
    json rewritten = points({{330, 206}, {520, 267}, {268, 458}, {337, 573}, {710, 205}, {774, 325}, {772, 458}, {702, 573}});
    seedFile("table_settings.json", json({{"holdPuzzle", mixed}}).dump());
    seedSave("{}", "[]");
    start();
    enter("scene_hold");
    EXPECT_EQ(layout(), rewritten);
    EXPECT_TRUE(savedFlag("hasUpdatedHoldPuzzleNumbers"));
    // The lid shows the layout: tile i at (305 + 0.2 x, 438 + 0.13 y).
    auto* lid = dynamic_cast<engine::Group*>(testing_support::inScene("miniature"));
    ASSERT_TRUE(lid);
    ASSERT_EQ(lid->children.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        // For tile 1 at (330, 206) this gives 305 + 66 = 371 across and 438 + 26.78 = 464.78 down.
        EXPECT_NEAR(lid->children[i]->x, 305 + 0.2 * rewritten[i][0].get<double>(), 1e-9);
        EXPECT_NEAR(lid->children[i]->y, 438 + 0.13 * rewritten[i][1].get<double>(), 1e-9);
    }
    // Once only: an earlier point saved later stays.
    wh::shutdownGame();
    // The game is shut down by hand so that the settings can be replaced while it isn't running,
    // and the fixture is told so that start runs again. The save isn't seeded anew: its flag is
    // what holds back the second rewrite.
    started = false;
    seedFile("table_settings.json", json({{"holdPuzzle", mixed}}).dump());
    start();
    enter("scene_hold");
    EXPECT_EQ(layout(), mixed);
}

TEST_F(ShipBunksHold, AMalformedLayoutReadsAsTheStartAndIsWrittenBackAsIt) {
    // Three ways to be malformed: not an array, too few tiles, and eight tiles of which one has a
    // coordinate that is no number.
    for (const char* bad : {R"("x")", "[[1,2],[3,4]]", R"([[330,206],[266,325],[268,458],[337,573],[710,205],[774,325],[772,458],["a",573]])"}) {
        SCOPED_TRACE(bad);
        if (started) wh::shutdownGame();
        // Each round needs a game of its own, started after the bad file has been written.
        started = false;
        seedFile("table_settings.json", std::string(R"({"holdPuzzle":)") + bad + "}");
        seedSave("{}", "[]");
        start();
        enter("scene_hold");
        EXPECT_TRUE(savedFlag("hasUpdatedHoldPuzzleNumbers"));
        EXPECT_EQ(layout(), startLayout());
        auto* lid = dynamic_cast<engine::Group*>(testing_support::inScene("miniature"));
        ASSERT_TRUE(lid);
        EXPECT_NEAR(lid->children[0]->x, 305 + 0.2 * 330, 1e-9);
        enter("scene_hold_puzzle");
        wait(100);
        EXPECT_EQ(testing_support::inScene("looseTile8")->x, 702);
    }
}

// ------------------------------------------------------------------ the tile puzzle

TEST_F(ShipBunksHold, ATileSnapsOnlyStrictlyWithin35OfAFreeSlot) {
    seedSave(R"({"holdWaterDrained":true})", "[]");
    start();
    enter("scene_hold_puzzle");
    wait(500);
    auto tile1 = testing_support::inScene("looseTile1");
    // 35 off the inner top slot (520, 267) on one axis: back to its slot in 200 ms, nothing saved.
    auto settingsAt = writtenAt("table_settings.json");
    // Exactly 35 off in x is already too far, although y is just 10 off.
    drag(330, 206, 520 + 35, 267 + 10);
    EXPECT_EQ(plays("holdPuzzleWoodPiece"), 2);
    wait(100);
    EXPECT_GT(tile1->x, 330);
    wait(120);
    EXPECT_EQ(tile1->x, 330);
    EXPECT_EQ(tile1->y, 206);
    // The time of writing is compared, so even saving the same layout again would be noticed.
    EXPECT_EQ(writtenAt("table_settings.json"), settingsAt);
    // 34 off on both axes: it snaps in 100 ms and is saved.
    drag(330, 206, 520 + 34, 267 + 34);
    json after = startLayout();
    after[0] = {520, 267};
    // Saved at the drop, while the tile is still sliding toward its slot.
    EXPECT_EQ(layout(), after);
    wait(110);
    EXPECT_EQ(tile1->x, 520);
    EXPECT_EQ(tile1->y, 267);
    // A slot that holds a tile refuses another.
    drag(266, 325, 525, 270);
    wait(250);
    EXPECT_EQ(testing_support::inScene("looseTile2")->x, 266);
    EXPECT_EQ(layout(), after);
}

TEST_F(ShipBunksHold, ADraggedTileFreezesOnAnAxisOffTheScreenAndComesToTheFront) {
    seedSave("{}", "[]");
    start();
    enter("scene_hold_puzzle");
    wait(500);
    auto tile = testing_support::inScene("looseTile5");
    // The touch begins on the tile's centre, so from here the expected positions of the tile equal
    // those of the finger.
    engine::injectTouch(engine::TouchPhase::Began, 710, 205);
    EXPECT_EQ(tile->xScale, 1.2);
    engine::injectTouch(engine::TouchPhase::Moved, 760, 185);
    EXPECT_EQ(tile->x, 760);
    EXPECT_EQ(tile->y, 185);
    // The finger leaves the top edge: x follows, y stays.
    engine::injectTouch(engine::TouchPhase::Moved, 780, -20);
    EXPECT_EQ(tile->x, 780);
    EXPECT_EQ(tile->y, 185);
    // The tile lies above the reset button (top right) and the back button.
    auto& children = game()->view().children;
    EXPECT_EQ(children.back().get(), tile);
    engine::injectTouch(engine::TouchPhase::Ended, 780, -20);
    EXPECT_EQ(tile->xScale, 1);
    wait(250);
    EXPECT_EQ(tile->x, 710);
    // A touch that began elsewhere and ends on a tile knocks on it and moves nothing.
    wait(1000);
    engine::injectTouch(engine::TouchPhase::Began, 512, 700);
    engine::injectTouch(engine::TouchPhase::Ended, 710, 205);
    EXPECT_EQ(plays("holdPuzzleWoodPiece"), 1);
    EXPECT_EQ(tile->x, 710);
}

TEST_F(ShipBunksHold, EightFiveOneThreeTwoSevenSolveWhereverFourAndSixLie) {
    // Tiles 4 and 6 swapped on their start slots; the rest one drag from the answer.
    json start6 = points({{626, 449}, {412, 452}, {521, 508}, {774, 325}, {710, 205}, {337, 573}, {772, 458}, {520, 267}});
    seedFile("table_settings.json", json({{"holdPuzzle", start6}}).dump());
    seedSave(R"({"holdWaterDrained":true,"holdPumpHandlePlaced":true,"hasUpdatedHoldPuzzleNumbers":true})",
         R"(["clue_brass_plate", "crowbar"])");
    start();
    enter("scene_hold");
    wait(500);
    tap(408, 490);
    ASSERT_TRUE(reachScene("scene_hold_puzzle"));
    wait(1500);
    // Tile 5 to the upper right of the ring; tile 7 to the upper left.
    drag(710, 205, 627, 328);
    // Tile 5 is right but the upper left slot is still empty: the ring has to be full before the
    // puzzle counts as solved.
    EXPECT_FALSE(savedFlag("holdPuzzleCompleted"));
    wait(200);
    drag(772, 458, 411, 330);
    EXPECT_TRUE(savedFlag("holdPuzzleCompleted"));
    // Solving uses up the brass plate clue and leaves the other items alone.
    EXPECT_EQ(savedItems(), json::array({"crowbar"}));
    EXPECT_EQ(plays("unlock2"), 1);
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_FALSE(dynamic_cast<wh::PuzzleScene*>(game())->resetButton->isVisible);
    // The tiles take no more touches.
    auto before = layout();
    // Tries to pull tile 7 off the ring to (330, 206), a slot that is free here, so an unlocked
    // board would have saved the move.
    drag(411, 330, 330, 206);
    EXPECT_EQ(layout(), before);
    wait(100 + 650 + 100);
    // No tap is made: the solved puzzle returns to the hold by itself, and entering the hold marks
    // the box as open.
    EXPECT_TRUE(reachScene("scene_hold"));
    wait(100);
    EXPECT_TRUE(savedFlag("holdPuzzleOpen"));
}

TEST_F(ShipBunksHold, AnInnerSlotHeldByFourOrSixBlocksTheSolve) {
    // Tile 4 lies on the upper right ring slot (627, 328), where tile 5 belongs, and tile 5 is the
    // one missing from the answer.
    json layoutWith4 = points({{626, 449}, {412, 452}, {521, 508}, {627, 328}, {774, 325}, {266, 325}, {411, 330}, {520, 267}});
    seedFile("table_settings.json", json({{"holdPuzzle", layoutWith4}}).dump());
    seedSave("{}", "[]");
    start();
    enter("scene_hold_puzzle");
    wait(500);
    // Tile 5 cannot reach its slot while tile 4 lies there.
    drag(774, 325, 627, 328);
    EXPECT_FALSE(savedFlag("holdPuzzleCompleted"));
    wait(300);
    // Moves tile 4 to its own start slot, which is free. The same drag of tile 5 that was refused
    // before now solves the puzzle.
    drag(627, 328, 337, 573);
    wait(300);
    drag(774, 325, 627, 328);
    EXPECT_TRUE(savedFlag("holdPuzzleCompleted"));
}

TEST_F(ShipBunksHold, TheResetAndTheButtonsPlaces) {
    json moved = points({{520, 267}, {266, 325}, {268, 458}, {337, 573}, {710, 205}, {774, 325}, {772, 458}, {702, 573}});
    seedFile("table_settings.json", json({{"holdPuzzle", moved}}).dump());
    seedSave("{}", "[]");
    start();
    enter("scene_hold_puzzle");
    wait(500);
    auto* puzzle = dynamic_cast<wh::PuzzleScene*>(game());
    EXPECT_EQ(game()->backButton->x, 60);
    EXPECT_EQ(puzzle->resetButton->x, 1024 - 70);
    EXPECT_EQ(puzzle->resetButton->y, 70);
    // Taps the middle of the button's bounds as drawn, so the test doesn't depend on its size.
    auto b = puzzle->resetButton->canvasBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    EXPECT_EQ(layout(), startLayout());
    // Checked straight after the tap, with no wait for a slide; the reset has also saved the
    // layout by then.
    EXPECT_EQ(testing_support::inScene("looseTile1")->x, 330);
    EXPECT_FALSE(savedFlag("holdPuzzleCompleted"));
    ASSERT_EQ(script({"resize 1024 768"}).exitCode, 0);
    // The back button moves from 60 to 65 on a resize, while the reset button keeps its distance
    // of 70 from the right edge.
    EXPECT_EQ(game()->backButton->x, 65);
    EXPECT_EQ(puzzle->resetButton->x, 1024 - 70);
    // Back in the hold the lid shows the start layout.
    tapBack();
    ASSERT_TRUE(reachScene("scene_hold"));
    auto* lid = dynamic_cast<engine::Group*>(testing_support::inScene("miniature"));
    EXPECT_NEAR(lid->children[0]->x, 305 + 0.2 * 330, 1e-9);
}

TEST_F(ShipBunksHold, AResumedSolvedBoardKeepsAWorkingReset) {
    json solvedLayout = points({{626, 449}, {412, 452}, {521, 508}, {337, 573}, {627, 328}, {774, 325}, {411, 330}, {520, 267}});
    seedFile("table_settings.json", json({{"holdPuzzle", solvedLayout}}).dump());
    seedSave(R"({"holdPuzzleCompleted":true,"holdWaterDrained":true})", "[]");
    start();
    enter("scene_hold_puzzle");
    wait(500);
    auto* puzzle = dynamic_cast<wh::PuzzleScene*>(game());
    // A board that starts out solved ignores drags: tile 1 stays on the ring although the slot
    // aimed at is free.
    drag(626, 449, 330, 206);
    EXPECT_EQ(layout(), solvedLayout);
    // Differs from the moment of solving, when both buttons are hidden: on a later visit the reset
    // can be seen and used.
    ASSERT_TRUE(puzzle->resetButton->isVisible);
    auto b = puzzle->resetButton->canvasBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    EXPECT_EQ(layout(), startLayout());
    tapBack();
    ASSERT_TRUE(reachScene("scene_hold"));
    // The reset put the tiles back but left the solved flag standing, so the hold still opens the
    // box on entering.
    EXPECT_TRUE(savedFlag("holdPuzzleOpen"));
}

}  // namespace
