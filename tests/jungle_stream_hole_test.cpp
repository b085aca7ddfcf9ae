// The stream of trail 8 and its discs, the stone head of trail 9 and its
// medallion, the trap door and carved tree of trail 10, and the hole below,
// played headless.
#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/scene_frame.h"

#include <cmath>

using testing_support::GameTest;
using testing_support::writeFile;
using nlohmann::json;

namespace {

// Plays one stretch of the game through simulated touches and clock, then compares the saved
// files, pictures, sounds and current scene with what a player should get. A test first seeds its
// save, if it needs one, then starts the game, enters a scene, and alternates taps or drags with
// waits in milliseconds. The waits are part of the checks: some let a turn or scene change finish,
// others stop in the middle to look at a half-done state. The helpers turn the medallion, pull the
// trap door handles and look up children of the view on screen. The last test chains the whole
// route by taps alone.
class StreamHole : public testing_support::SceneTest {
protected:
    // Turns the medallion by `degrees` clockwise, in steps of at most 10, on a circle of 150 about its centre.
    void turnMedallion(double degrees) { dragArc(515, 378, 150, 0, degrees); }
    // Presses at y 470, makes a small first move to 465, then goes straight to toY and lets go.
    // The press is at 470 wherever the handle stands. n counts from 1 and must be 1 to 4, since it
    // indexes xs directly.
    void dragHandle(int n, double toY) {
        // The x of each handle's track, handle 1 on the left.
        static const double xs[4] = {230, 418, 606, 795};
        dragThrough({{xs[n - 1], 470}, {xs[n - 1], 465}, {xs[n - 1], toY}});
        wait(50);
    }
    // Searches only the direct children of the view on screen at the time of the call, so after a
    // scene change the same name is looked up in the new scene.
    double rotation(const std::string& name) {
        for (auto& c : engine::scenes().currentView()->children)
            if (c->name == name) return c->rotation;
        // No test expects -1, so a misspelt or absent name fails the comparison instead of passing
        // as an unturned 0.
        return -1;
    }
    // Gives null when no direct child has the name. The result belongs to the view shown at the
    // call, so ask again after entering another scene.
    std::shared_ptr<engine::DisplayObject> child(const std::string& name) {
        for (auto& c : engine::scenes().currentView()->children)
            if (c->name == name) return c;
        return nullptr;
    }
};

// ---------------------------------------------------------------- trail 8 and its discs

TEST_F(StreamHole, DiscsTurnAQuarterAtATimeAndKeepTheirRotations) {
    start();
    enter("scene_trail_8_puzzle");
    wait(500);
    tap(502, 246);
    // Only 100 ms in, so the next tap meets a disc that is still turning.
    wait(100);
    tap(502, 246);  // mid-turn: no second turn
    wait(500);
    // Two taps gave one quarter turn. The array holds discs 1 to 4 in order, in degrees.
    EXPECT_EQ(savedSettings()["puzzleTrail8Discs"], json({90, 0, 0, 0}));
    // Disc 1 stands at 90, so three more turns take it through 180 and 270 to 0. The 600 ms
    // between taps let each turn end, or the next tap would be lost.
    for (int i = 0; i < 3; ++i) {
        tap(502, 246);
        wait(600);
    }
    // Four turns come back to 0, never 360.
    EXPECT_EQ(savedSettings()["puzzleTrail8Discs"], json({0, 0, 0, 0}));
    EXPECT_EQ(rotation("disc1"), 0);
    tap(728, 386);
    wait(600);
    tap(278, 386);
    wait(600);
    // Leaving keeps the turned discs for the next visit.
    enter("scene_trail_8");
    // The angles 0, 90, 0, 90 have to come back from the save. They differ from the solution only
    // in disc 1, which would need 180, so the puzzle must stay unsolved.
    enter("scene_trail_8_puzzle");
    EXPECT_EQ(rotation("disc2"), 90);
    EXPECT_EQ(rotation("disc4"), 90);
    EXPECT_EQ(rotation("disc3"), 0);
    EXPECT_FALSE(savedFlag("trail8PuzzleCompleted"));
}

TEST_F(StreamHole, TheSolvedDiscsLiftTheMaskOverTheRing) {
    // The tablet is in the satchel so that its removal by the solved puzzle can be seen.
    seedSave("{}", R"(["clue_stone_tablet"])");
    start();
    enter("scene_trail_8");
    wait(500);
    tap(508, 368);  // the disc panel
    wait(2100);
    ASSERT_EQ(scene(), "scene_trail_8_puzzle");
    // Disc 1 is tapped twice for 180, discs 2 and 4 once each for 90, and disc 3 is left at 0,
    // which gives the solution 180, 90, 0, 90.
    for (auto [x, y] : {std::pair{502, 246}, {502, 246}, {728, 386}, {278, 386}}) {
        tap(x, y);
        wait(600);
    }
    EXPECT_TRUE(savedFlag("trail8PuzzleCompleted"));
    EXPECT_FALSE(savedHolds("clue_stone_tablet"));
    // The HUD and the back button are both gone during the pause before the automatic return.
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(game()->backButton->isVisible);
    // The board is inert once solved: a tap in the pause turns nothing.
    tap(502, 527);
    wait(600);
    EXPECT_EQ(rotation("disc3"), 0);
    EXPECT_EQ(savedSettings()["puzzleTrail8Discs"], json({180, 90, 0, 90}));
    wait(1400);
    ASSERT_EQ(scene(), "scene_trail_8");
    // The flag is saved on arrival, while the ring is still invisible, and does not wait for the
    // animation to end.
    EXPECT_TRUE(savedFlag("trail8StoneAnimationCompleted"));
    EXPECT_FALSE(armedSpot("discPanel"));
    auto ring = game()->itemPicture("gold_ring_1");
    EXPECT_EQ(ring->alpha, 0);
    wait(700);
    EXPECT_GT(plays("trail4PuzzleAmuletFlash"), 0);
    EXPECT_GT(ring->alpha, 0);
    // Smaller y is higher on the canvas: the ring is already rising while the mask is still fully
    // shown.
    EXPECT_LT(ring->y, 270);
    EXPECT_EQ(game()->picture("mask")->alpha, 1);
    // Taken during its rise, it is gone at once and for good.
    tapItem("gold_ring_1");
    EXPECT_TRUE(savedHolds("gold_ring_1"));
    EXPECT_TRUE(savedFlag("itemTrail8RingTaken"));
    EXPECT_EQ(banner(), "You take the large gold ring");
    // Lets the rest of the animation run out. It must not bring the taken ring back into view,
    // though the mask still fades and the stone still ends at 250.
    wait(3000);
    EXPECT_EQ(ring->alpha, 0);
    EXPECT_EQ(game()->picture("mask")->alpha, 0);
    EXPECT_EQ(game()->picture("stone")->y, 250);
    // A later visit shows the raised stone at once, without the ring.
    enter("scene_trail_9");
    enter("scene_trail_8");
    EXPECT_EQ(game()->picture("stone")->alpha, 1);
    EXPECT_EQ(game()->picture("stone")->y, 250);
    EXPECT_EQ(game()->picture("mask")->alpha, 0);
    EXPECT_EQ(game()->itemPicture("gold_ring_1")->alpha, 0);
}

TEST_F(StreamHole, ASolvedDiscPuzzleEnteredAgainTakesNoTurnAndDoesNotSolveAgain) {
    // A normal solve removes the tablet. Seeding it beside the solved flags makes a second solve
    // visible, because the tablet would vanish again.
    seedSave(R"({"trail8PuzzleCompleted":true,"trail8StoneAnimationCompleted":true})", R"(["clue_stone_tablet"])");
    seedFile("table_settings.json", R"({"puzzleTrail8Discs":[180,90,0,90]})");
    start();
    enter("scene_trail_8_puzzle");
    wait(500);
    for (auto [x, y] : {std::pair{502, 246}, {728, 386}, {502, 527}, {278, 386}}) tap(x, y);
    // Longer than the solved puzzle needs for its pause and return to trail 8, so a second solve
    // would have left this scene by now.
    wait(3000);
    EXPECT_EQ(scene(), "scene_trail_8_puzzle");
    EXPECT_EQ(savedSettings()["puzzleTrail8Discs"], json({180, 90, 0, 90}));
    EXPECT_TRUE(savedHolds("clue_stone_tablet"));
    EXPECT_EQ(plays("rumble"), 0);
    EXPECT_TRUE(hudShown());
}

TEST_F(StreamHole, TheStreamsPathsWaterAndAmbience) {
    start();
    // The first element is spelt out as a tuple of doubles and text, which fixes the type for the
    // bare braces after it.
    for (auto [x, y, target] : {std::tuple{20.0, 520.0, "scene_trail_9"}, {1004.0, 384.0, "scene_trail_10"},
                                {512.0, 740.0, "scene_trail_7"}}) {
        enter("scene_trail_8");
        wait(300);
        EXPECT_EQ(sceneAfterTap(x, y, 1300), target) << x << "," << y;
    }
    enter("scene_trail_8");
    // Frame 1 starts shown and is held for a step; then frame 2 fades in.
    auto w1 = child("water1"), w2 = child("water2");
    ASSERT_TRUE(w1 && w2);
    EXPECT_EQ(w1->alpha, 1);
    EXPECT_EQ(w2->alpha, 0);
    wait(700);
    EXPECT_GT(w2->alpha, 0);
    bool splashing = false;
    auto dump = state();
    for (auto& c : dump["channels"])
        if (c["sound"] == "ambienceWaterSplashing") {
            splashing = true;
            // The expected volume is 0.375, compared with a tolerance because it is a
            // floating-point product.
            EXPECT_NEAR(c["volume"].get<double>(), 0.75 * 0.5, 1e-9);
            EXPECT_EQ(c["loops"], -1);
        }
    // Without this check a missing ambience channel would pass unnoticed, since the expectations
    // inside the loop would not run.
    EXPECT_TRUE(splashing);
}

// ---------------------------------------------------------------- trail 9, the medallion and the mouth

TEST_F(StreamHole, TheRecessTakesOnlyTheMedallion) {
    seedSave("{}", R"(["log","medallion"])");
    start();
    enter("scene_trail_9_puzzle");
    wait(500);
    // With nothing selected the recess only describes itself. The wrong item and then the right
    // one follow, so all three answers are seen on the same spot.
    tap(518, 380);
    EXPECT_EQ(banner(), "Ancient carvings surround a round recess in the stone");
    expectRefused("log", 518, 380);
    EXPECT_FALSE(savedFlag("trail9StonePuzzleDialPlaced"));
    select("medallion");
    tap(518, 380);
    EXPECT_TRUE(savedFlag("trail9StonePuzzleDialPlaced"));
    EXPECT_FALSE(savedHolds("medallion"));
    EXPECT_GT(plays("trail10PuzzleNotch"), 0);
    EXPECT_EQ(game()->picture("medallion")->alpha, 1);
    // The recess is switched off once filled, so later touches there no longer ask for an item.
    EXPECT_FALSE(game()->spotOn("recess"));
    wait(1100);
    // The placing animation ends at 240, the same angle at which the puzzle begins on later
    // visits.
    EXPECT_EQ(game()->picture("medallion")->rotation, 240);
}

// One turn of the medallion and whether letting go there solves it. The release angle is 240 plus
// turn, less 360 when past a full circle: 117 gives 357, 123 gives 3 and 119 gives 359.
struct ReleaseCase {
    double turn;  // from 240
    bool solves;
};

TEST_F(StreamHole, TheMedallionStartsAt240AndSolvesOnlyWithinTwoDegreesOfUpright) {
    seedSave(R"({"trail9StonePuzzleDialPlaced":true})");
    start();
    // Released at 1, 359, 3 and 357 degrees; each visit begins at 240 again.
    for (ReleaseCase c : {ReleaseCase{117, false}, {123, false}, {119, true}}) {
        // The solving turn has to come last in the list, because a solved board takes no more
        // turns and leaves the scene by itself.
        enter("scene_trail_9_puzzle");
        wait(300);
        EXPECT_EQ(game()->picture("medallion")->rotation, 240);
        turnMedallion(c.turn);
        wait(50);
        // Checked on both sides: 357 and 3 are three degrees off and must not save the flag, 359
        // is one degree off and must.
        EXPECT_EQ(savedFlag("trail9StonePuzzleCompleted"), c.solves) << c.turn;
        if (!c.solves) {
            // Past 360 the angle goes on from the angle minus 360.
            EXPECT_NEAR(game()->picture("medallion")->rotation, std::fmod(240 + c.turn, 360.0), 1e-6);
            // Leaves the puzzle so that the next round enters afresh and finds the medallion at
            // 240, not where this round dropped it.
            enter("scene_trail_9");
        }
    }
    // Released at 359, the medallion is set to exactly 0 by the solve.
    EXPECT_EQ(game()->picture("medallion")->rotation, 0);
    EXPECT_FALSE(hudShown());
    EXPECT_GT(plays("trail9PuzzleMedallionLock"), 0);
    // Inert: another turn changes nothing.
    turnMedallion(40);
    EXPECT_EQ(game()->picture("medallion")->rotation, 0);
    wait(600 + 700);
    ASSERT_EQ(scene(), "scene_trail_9");
    // The mouth opens once: the flag at once, the sound and the picture a second later.
    EXPECT_TRUE(savedFlag("trail9StoneMouthOpen"));
    EXPECT_TRUE(armedSpot("mouth"));
    // The open mouth takes over: the recess and the head no longer answer touches.
    EXPECT_FALSE(armedSpot("recess"));
    EXPECT_FALSE(armedSpot("head"));
    wait(1100);
    EXPECT_GT(plays("trail9StoneMouth"), 0);
    EXPECT_GT(game()->picture("mouthOpen")->alpha, 0);
}

// The near side past upright needs its own test, since the puzzle can be solved only once per
// save.
TEST_F(StreamHole, AReleaseAtOneDegreeSolvesToo) {
    seedSave(R"({"trail9StonePuzzleDialPlaced":true})");
    start();
    enter("scene_trail_9_puzzle");
    wait(300);
    // 240 plus 121 is 361, which counts as 1 degree.
    turnMedallion(121);
    wait(50);
    EXPECT_TRUE(savedFlag("trail9StonePuzzleCompleted"));
}

TEST_F(StreamHole, TheMouthGivesThePewterKeyAndTheRubyOnce) {
    // With the open flag already saved, the mouth is shown fully open soon after entry, without
    // the one-second delay of the first opening.
    seedSave(R"({"trail9StonePuzzleDialPlaced":true,"trail9StonePuzzleCompleted":true,"trail9StoneMouthOpen":true})");
    start();
    enter("scene_trail_9");
    wait(300);
    EXPECT_EQ(game()->picture("mouthOpen")->alpha, 1);
    EXPECT_EQ(game()->picture("medallionPlaced")->alpha, 1);
    ASSERT_EQ(sceneAfterTap(250, 420, 2100), "scene_trail_9_mouth");
    tapItem("pewter_key");
    EXPECT_EQ(banner(), "You take the pewter key");
    tapItem("ruby");
    EXPECT_EQ(banner(), "You take the ruby");
    EXPECT_TRUE(savedFlag("itemPewterKeyTaken"));
    EXPECT_TRUE(savedFlag("itemRubyTaken"));
    EXPECT_EQ(savedItems(), json({"pewter_key", "ruby"}));
    wait(500);
    // The back button is silent.
    tapBack();
    EXPECT_EQ(plays("menuButtonClick"), 0);
    wait(1000);
    EXPECT_EQ(scene(), "scene_trail_9");
    // The scene is built again from the taken flags, so neither item may be offered a second time.
    enter("scene_trail_9_mouth");
    EXPECT_TRUE(state()["items"].empty());
}

TEST_F(StreamHole, TheHeadSpeaksAndTheFirewoodIsTakenOnce) {
    start();
    enter("scene_trail_9");
    wait(300);
    tap(200, 300);
    EXPECT_EQ(banner(), "A colossal stone head watches over the stream");
    EXPECT_GT(plays("stoneTouch"), 0);
    tap(780, 640);
    EXPECT_EQ(banner(), "You take the firewood");
    EXPECT_TRUE(savedFlag("itemLogTaken"));
    EXPECT_EQ(savedItems(), json({"log"}));
    tap(780, 640);  // swallowed
    // A path from this scene changes the scene within 1200 ms, as the tap on the right edge below
    // shows, so staying here proves the touch was swallowed.
    wait(1200);
    EXPECT_EQ(scene(), "scene_trail_9");
    EXPECT_EQ(savedItems(), json({"log"}));
    EXPECT_EQ(sceneAfterTap(1004, 384, 1200), "scene_trail_8");
}

// ---------------------------------------------------------------- trail 10 and the trap door puzzle

struct NotchCase {
    // fingerY is where the drag ends, notch the y at which the handle must then rest.
    double fingerY, notch;
};

// The notches are 253, 312, 370, 429 and 486, and the cases probe both sides of each border
// between bands. The rule is not simply the nearest notch: 399.9 lies closer to 429 but must still
// give 370, and 400 is the first to give 429.
TEST_F(StreamHole, HandlesSnapToTheNotchOfTheFingersBand) {
    start();
    enter("scene_trap_door_puzzle");
    wait(300);
    EXPECT_EQ(child("handle1")->y, 486);
    for (NotchCase c : {NotchCase{282, 253}, {282.5, 253}, {283, 312}, {341, 312}, {342, 370}, {399.9, 370}, {400, 429},
                        {457, 429}, {458, 486}, {486, 486}, {253, 253}}) {
        dragHandle(1, c.fingerY);
        EXPECT_EQ(child("handle1")->y, c.notch) << c.fingerY;
        // The save holds the notch's y itself, not its number, and the miniature's position is
        // computed from that.
        EXPECT_EQ(savedSettings()["puzzleTrapFloorHandles"][0], c.notch) << c.fingerY;
    }
    EXPECT_GT(plays("trail10PuzzleNotch"), 0);
    // Dragged beyond the track, a handle keeps the last notch reached.
    dragThrough({{418, 470}, {418, 410}, {418, 100}});
    wait(50);
    // The finger passed 410, in the band of 429, before it left the track at 100, so 429 stays and
    // the handle does not jump to the top notch.
    EXPECT_EQ(child("handle2")->y, 429);
    EXPECT_EQ(savedSettings()["puzzleTrapFloorHandles"][1], 429);
    // A touch without a move plays nothing and saves nothing.
    wait(1000);
    auto before = savedSettings()["puzzleTrapFloorHandles"];
    tap(606, 470);
    // This sound was counted above 0 earlier in the test. After the second waited it must read 0,
    // so a new one caused by the tap would show.
    EXPECT_EQ(plays("trail10PuzzleNotch"), 0);
    EXPECT_EQ(savedSettings()["puzzleTrapFloorHandles"], before);
    // The miniature by the door follows on the next visit.
    enter("scene_trail_10");
    // Each miniature has its own base height and follows its handle at 0.145 of the height: 391 +
    // 0.145 * 253 is 427.685 for handle 1.
    EXPECT_NEAR(child("miniatureHandle1")->y, 391 + 0.145 * 253, 1e-9);
    EXPECT_NEAR(child("miniatureHandle2")->y, 387 + 0.145 * 429, 1e-9);
    EXPECT_NEAR(child("miniatureHandle3")->y, 382 + 0.145 * 486, 1e-9);
}

TEST_F(StreamHole, TheTabletsHeightsOpenTheTrapDoorOnTheReturn) {
    seedSave("{}", R"(["clue_brass_tablet"])");
    start();
    enter("scene_trail_10");
    wait(300);
    EXPECT_EQ(game()->picture("trapDoorClosed")->alpha, 1);
    tap(540, 580);
    EXPECT_EQ(banner(), "The wooden panel is locked tight");
    EXPECT_GT(plays("outsideShipPlaceBarrel"), 0);
    ASSERT_EQ(sceneAfterTap(422, 438, 2100), "scene_trap_door_puzzle");
    // The drags end off the notches and snap: 260 to 253, 420 to 429, 300 to 312 and 380 to 370.
    dragHandle(1, 260);
    dragHandle(2, 420);
    dragHandle(3, 300);
    // Three correct handles are not enough, and the puzzle is judged again at each release, so the
    // fourth one solves it.
    EXPECT_FALSE(savedFlag("trapFloorPuzzleCompleted"));
    dragHandle(4, 380);
    EXPECT_TRUE(savedFlag("trapFloorPuzzleCompleted"));
    EXPECT_EQ(savedSettings()["puzzleTrapFloorHandles"], json({253, 429, 312, 370}));
    EXPECT_FALSE(savedHolds("clue_brass_tablet"));
    EXPECT_GT(plays("unlock2"), 0);
    EXPECT_FALSE(game()->backButton->isVisible);
    // Inert once solved.
    dragHandle(1, 486);
    EXPECT_EQ(child("handle1")->y, 253);
    wait(600 + 700);
    ASSERT_EQ(scene(), "scene_trail_10");
    EXPECT_GT(plays("trail10TrapdoorOpen"), 0);
    // The flag is saved on arrival, while the closed door is still fully drawn. Its fade is over
    // 1700 ms later.
    EXPECT_TRUE(savedFlag("trail10TrapDoorOpen"));
    auto door = game()->picture("trapDoorClosed");
    EXPECT_EQ(door->alpha, 1);
    wait(1700);
    EXPECT_EQ(door->alpha, 0);
    // The handles only swallow the touch now.
    EXPECT_EQ(sceneAfterTap(422, 438, 2100), "scene_trail_10");
    // Walking away and back: open at once, no sound.
    enter("scene_trail_8");
    // Gives the opening sound time to drop out of the count, so the zero below speaks only for the
    // second visit.
    wait(2000);
    enter("scene_trail_10");
    EXPECT_EQ(game()->picture("trapDoorClosed")->alpha, 0);
    wait(1000);
    EXPECT_EQ(plays("trail10TrapdoorOpen"), 0);
    EXPECT_NEAR(child("miniatureHandle1")->y, 391 + 0.145 * 253, 1e-9);
    EXPECT_EQ(sceneAfterTap(540, 580, 1200), "scene_hole_1");
}

TEST_F(StreamHole, AMissedReturnStillOpensTheTrapDoorOnce) {
    // A quit during the return fade: the solved flag without the opening.
    seedSave(R"({"trapFloorPuzzleCompleted":true})");
    start();
    enter("scene_trail_10");
    // The opening hangs on the solved flag without the opened flag, not on having come from the
    // puzzle, so entering the scene any way makes up for it.
    EXPECT_TRUE(savedFlag("trail10TrapDoorOpen"));
    EXPECT_EQ(game()->picture("trapDoorClosed")->alpha, 1);
    wait(1700);
    EXPECT_EQ(game()->picture("trapDoorClosed")->alpha, 0);
    enter("scene_trail_8");
    enter("scene_trail_10");
    EXPECT_EQ(game()->picture("trapDoorClosed")->alpha, 0);
}

TEST_F(StreamHole, TheTrapDoorAnswersAnyItemWithAWrongItemText) {
    // Runs once with the door shut and once with it open, since the open door could otherwise let
    // the player down with an item in hand.
    for (const char* steps : {"{}", R"({"trapFloorPuzzleCompleted":true,"trail10TrapDoorOpen":true})"}) {
        SCOPED_TRACE(steps);
        seedSave(steps, R"(["crowbar"])");
        // The second round needs a restart so that the running game reads the newly seeded files.
        if (started) restart();
        else start();
        enter("scene_trail_10");
        wait(300);
        expectRefused("crowbar", 540, 580);
        // Long enough for the open door to lead into the hole, so still being on trail 10 shows
        // that the item blocked the way.
        wait(1200);
        EXPECT_EQ(scene(), "scene_trail_10");
    }
}

// ---------------------------------------------------------------- the tree clue

TEST_F(StreamHole, TheTreeClueTipShowsWhenTheTreeIsStillOnScreen) {
    start();
    enter("scene_trail_10_tree_clue");
    EXPECT_TRUE(savedFlag("trail10TreeClueFound"));
    // Brackets the moment: the satchel is still shut 7800 ms after entry and open at 8100.
    wait(7800);
    EXPECT_FALSE(wh::itemsHolderOpen);
    wait(300);
    EXPECT_TRUE(wh::itemsHolderOpen);
    EXPECT_EQ(wh::startItemNumber, 1);
    auto tip = child("tip:touchCameraImage");
    ASSERT_TRUE(tip);
    EXPECT_GT(tip->alpha, 0);
    wait(1300);
    // The tip comes to rest at y 575.
    EXPECT_NEAR(tip->y, 768 - 223 + 30, 1e-9);
    EXPECT_EQ(savedPhotos(), json({"trail_10_tree"}));
    // The second visit: no photo and no tip again.
    enter("scene_trail_10");
    // Closed by hand, because a satchel left open from the first visit would hide whether the
    // second one opens it.
    wh::inventory.hideItemsHolder();
    enter("scene_trail_10_tree_clue");
    wait(8500);
    EXPECT_FALSE(wh::itemsHolderOpen);
    EXPECT_EQ(child("tip:touchCameraImage")->alpha, 0);
}

TEST_F(StreamHole, LeavingTheTreeClueEarlyOpensTheSatchelWhereThePlayerIs) {
    start();
    enter("scene_trail_10_tree_clue");
    // Once the camera animation lets go of the touches.
    wait(6500);
    tapBack();
    wait(1000);
    ASSERT_EQ(scene(), "scene_trail_10");
    EXPECT_FALSE(wh::itemsHolderOpen);
    // 6500, 1000 and 600 add up to the same 8100 ms as when the player stays: leaving neither
    // cancels the opening nor starts its delay again.
    wait(600);
    EXPECT_TRUE(wh::itemsHolderOpen);
    EXPECT_EQ(wh::startItemNumber, 1);
}

TEST_F(StreamHole, TheTreeCluesSatchelStaysShutOverTheMap) {
    start();
    enter("scene_trail_10_tree_clue");
    wait(6500);
    auto b = wh::hud.btnMap->canvasBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    wait(1000);
    ASSERT_EQ(scene(), "scene_map");
    // Again 8100 ms after entry, the moment at which the satchel opens elsewhere. Here it must
    // neither open nor pull the player off the map.
    wait(600);
    EXPECT_EQ(scene(), "scene_map");
    EXPECT_FALSE(wh::itemsHolderOpen);
    EXPECT_FALSE(hudShown());
}

// ---------------------------------------------------------------- the hole

TEST_F(StreamHole, TheCrateRattlesRefusesAndOpensWithTheCrowbarWhichStays) {
    seedSave(R"({"trapFloorPuzzleCompleted":true})", R"(["crowbar","log"])");
    start();
    enter("scene_hole_1");
    wait(300);
    auto jolt = game()->picture("crateMoved");
    tap(230, 420);
    EXPECT_EQ(banner(), "The large crate is nailed shut");
    wait(50);
    tap(230, 420);  // mid-flash: the sound again, no second flash
    EXPECT_EQ(plays("hole1CrateShut"), 2);
    wait(60);
    // 110 ms after the first tap the picture is already fading. The second tap at 50 ms added a
    // sound but did not start the flash over.
    EXPECT_LT(jolt->alpha, 1);
    wait(200);
    EXPECT_EQ(jolt->alpha, 0);
    expectRefused("log", 230, 420);
    select("crowbar");
    tap(230, 420);
    EXPECT_EQ(banner(), "The crowbar works! The heavy lid falls open");
    EXPECT_TRUE(savedFlag("crate1LidOpened"));
    EXPECT_TRUE(savedHolds("crowbar"));
    // The crowbar stays in the satchel but is no longer selected, so the next tap on the crate is
    // a plain one and leads inside.
    EXPECT_EQ(wh::currentSelectedItem, "");
    EXPECT_GT(plays("hole1PryOpenCrate"), 0);
    wait(500);
    EXPECT_EQ(game()->picture("crateClosed")->alpha, 0);
    ASSERT_EQ(sceneAfterTap(230, 420, 2100), "scene_inside_crate_1");
    tapItem("amulet");
    EXPECT_EQ(banner(), "You take the amulet");
    EXPECT_TRUE(savedFlag("itemCrate1AmuletTaken"));
    EXPECT_EQ(savedItems(), json({"crowbar", "log", "amulet"}));
}

TEST_F(StreamHole, TheChestLockTakesTheBrassShapedKeyAndTheChestOpensOnce) {
    seedSave(R"({"trapFloorPuzzleCompleted":true})", R"(["brass_shaped_key","log"])");
    start();
    enter("scene_hole_1");
    wait(300);
    // Before the unlock the chest leads to its lock, whatever is selected.
    select("log");
    // The closed chest does not refuse the log, it just leads on. The refusal comes at the
    // keyhole.
    ASSERT_EQ(sceneAfterTap(474, 393, 2100), "scene_hole_chest_lock");
    tap(512, 384);
    EXPECT_EQ(banner(), "The chest is locked. The keyhole has a strange shape");
    expectRefused("log", 512, 384);
    select("brass_shaped_key");
    tap(512, 384);
    EXPECT_TRUE(savedFlag("holeChestUnlocked"));
    EXPECT_FALSE(savedHolds("brass_shaped_key"));
    EXPECT_GT(plays("unlock1"), 0);
    // No way back by hand while the key turns: the scene returns to the hole by itself.
    EXPECT_FALSE(game()->backButton->isVisible);
    auto key = game()->picture("key");
    EXPECT_EQ(key->alpha, 1);
    wait(700);
    EXPECT_EQ(key->rotation, 45);
    wait(1000);
    ASSERT_EQ(scene(), "scene_hole_1");
    // As with the trap door, the flag is saved on arrival and the lid's picture fades afterwards.
    EXPECT_TRUE(savedFlag("holeChestOpened"));
    EXPECT_EQ(game()->picture("chestClosed")->alpha, 1);
    wait(1200);
    EXPECT_EQ(game()->picture("chestClosed")->alpha, 0);
    ASSERT_EQ(sceneAfterTap(474, 393, 2100), "scene_hole_chest_inside");
    tapItem("paddle");
    EXPECT_EQ(banner(), "You take the paddle");
    tapItem("fort_tower_cabinet_2_object_1");
    EXPECT_EQ(banner(), "You take the brass object");
    EXPECT_TRUE(savedFlag("itemPaddleTaken"));
    EXPECT_TRUE(savedFlag("itemFortTowerCabinet2BrassObject1Taken"));
    // Back and in again: no second opening, an empty chest.
    enter("scene_hole_1");
    EXPECT_EQ(game()->picture("chestClosed")->alpha, 0);
    wait(1000);
    // The lid is already open on this visit, so the opening sound must not be heard again.
    EXPECT_EQ(plays("chestOpen"), 0);
    enter("scene_hole_chest_inside");
    EXPECT_TRUE(state()["items"].empty());
    // The ladder climbs back to trail 10.
    enter("scene_hole_1");
    wait(300);
    tap(900, 384);
    EXPECT_GT(plays("ladderFootsteps"), 0);
    wait(1200);
    EXPECT_EQ(scene(), "scene_trail_10");
}

// ---------------------------------------------------------------- the whole area, by taps

TEST_F(StreamHole, PlayedThroughFromTheStreamToTheHole) {
    // From the ship, the treehouse and the chests and caves before.
    seedSave("{}", R"(["medallion","brass_shaped_key","crowbar","clue_stone_tablet","clue_brass_tablet"])");
    start();
    enter("scene_trail_8");
    wait(300);
    // The discs.
    tap(508, 368);
    wait(2100);
    for (auto [x, y] : {std::pair{502, 246}, {502, 246}, {728, 386}, {278, 386}}) {
        tap(x, y);
        wait(600);
    }
    wait(2000);
    ASSERT_EQ(scene(), "scene_trail_8");
    wait(800);
    tapItem("gold_ring_1");
    wait(3000);
    // The stone head.
    ASSERT_EQ(sceneAfterTap(20, 520, 1200), "scene_trail_9");
    tap(780, 640);
    ASSERT_EQ(sceneAfterTap(398, 405, 2100), "scene_trail_9_puzzle");
    select("medallion");
    tap(518, 380);
    wait(1100);
    // 240 plus 120 is exactly a full circle, so the medallion is released upright.
    turnMedallion(120);
    wait(1400);
    ASSERT_EQ(scene(), "scene_trail_9");
    wait(2100);
    ASSERT_EQ(sceneAfterTap(250, 420, 2100), "scene_trail_9_mouth");
    tapItem("pewter_key");
    tapItem("ruby");
    tapBack();
    wait(1000);
    ASSERT_EQ(sceneAfterTap(1004, 384, 1200), "scene_trail_8");
    // The trap door and the tree.
    ASSERT_EQ(sceneAfterTap(1004, 384, 1200), "scene_trail_10");
    ASSERT_EQ(sceneAfterTap(258, 174, 2100), "scene_trail_10_tree_clue");
    // Past the satchel's opening at about 8100 ms and the 1300 ms the tip takes to settle, so the
    // back button is pressed with everything at rest.
    wait(9500);
    tapBack();
    wait(1000);
    ASSERT_EQ(scene(), "scene_trail_10");
    ASSERT_EQ(sceneAfterTap(422, 438, 2100), "scene_trap_door_puzzle");
    dragHandle(1, 260);
    dragHandle(2, 420);
    dragHandle(3, 300);
    dragHandle(4, 380);
    wait(3000);
    ASSERT_EQ(scene(), "scene_trail_10");
    ASSERT_EQ(sceneAfterTap(540, 580, 1200), "scene_hole_1");
    // The hole.
    select("crowbar");
    // The first tap uses the crowbar and opens the lid, the second goes into the crate.
    tap(230, 420);
    wait(500);
    tap(230, 420);
    wait(2100);
    tapItem("amulet");
    tapBack();
    wait(1000);
    ASSERT_EQ(sceneAfterTap(474, 393, 2100), "scene_hole_chest_lock");
    select("brass_shaped_key");
    // One tap with the key unlocks the chest, and the wait covers both the turning key and the
    // automatic return to the hole.
    ASSERT_EQ(sceneAfterTap(512, 384, 2500), "scene_hole_1");
    ASSERT_EQ(sceneAfterTap(474, 393, 2100), "scene_hole_chest_inside");
    tapItem("paddle");
    tapItem("fort_tower_cabinet_2_object_1");
    tapBack();
    wait(1000);
    EXPECT_EQ(sceneAfterTap(900, 384, 1200), "scene_trail_10");

    for (const char* f : {"trail8PuzzleCompleted", "trail8StoneAnimationCompleted", "itemTrail8RingTaken", "itemLogTaken",
                          "trail9StonePuzzleDialPlaced", "trail9StonePuzzleCompleted", "trail9StoneMouthOpen",
                          "itemPewterKeyTaken", "itemRubyTaken", "trail10TreeClueFound", "trapFloorPuzzleCompleted",
                          "trail10TrapDoorOpen", "crate1LidOpened", "itemCrate1AmuletTaken", "holeChestUnlocked",
                          "holeChestOpened", "itemPaddleTaken", "itemFortTowerCabinet2BrassObject1Taken"})
        EXPECT_TRUE(savedFlag(f)) << f;
    // Of the five seeded items only the crowbar is left, as the other four were used up. The rest
    // follow in the order they were picked up.
    EXPECT_EQ(savedItems(), json({"crowbar", "gold_ring_1", "log", "pewter_key", "ruby", "amulet", "paddle",
                                  "fort_tower_cabinet_2_object_1"}));
    EXPECT_EQ(savedPhotos(), json({"trail_10_tree"}));
    auto map = saved("table_map.json");
    // The default of false turns a key that was not marked into a failed check naming that key,
    // instead of an exception.
    for (const char* key : {"trail8", "trail9", "trail10", "hole1"}) EXPECT_EQ(map.value(key, false), true) << key;
    EXPECT_EQ(savedSettings()["currentScene"], "scene_trail_10");
}

}  // namespace
