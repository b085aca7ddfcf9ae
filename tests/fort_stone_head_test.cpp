// Ship trail 3 and the stone head's two puzzles, played headless.
#include "fort_fixture.h"

#include "library/library_message.h"
#include "library/puzzle_mechanics.h"

using fort_test::FortTest;
using json = nlohmann::json;

namespace {

// Shared drivers for the tests below. Both puzzles are played through screen coordinates, with the
// ring and disc turning about 512, 384, and results are read back from the drawn sprites and from
// the saved files.
class StoneHead : public FortTest {
protected:
    // The ring puzzle with the carving set and these saved angles.
    void ringPuzzle(json angles, json flags = json::object()) {
        // The flags are taken by value, so a caller can add its own steps, such as the ring's
        // lock, on top of this one. Seeding comes before start(), and the puzzle scene is entered
        // last.
        flags["shipTrail3Puzzle1CarvingPlaced"] = true;
        seedSteps(flags);
        // The saved pair is the ring's angle first and the disc's second, in degrees.
        seedFile("table_settings.json", json{{"shipTrail3Head1", angles}}.dump());
        start();
        enter("scene_ship_trail_3_head_1_puzzle");
    }
    // A touch on the board that ends where it began: a release at the piece's angle.
    void release() { tap(512 + 150, 384); }
    double ring() { return testing_support::inScene("ring")->rotation; }
    // The disc's angle is relative to the ring: with the ring at 45 and the disc at 60, the disc
    // stands at 105 on screen.
    double disc() { return testing_support::inScene("disc")->rotation; }

    // Touch points for buttons 1 to 7 in order; button 7 sits in the middle of the board. press()
    // takes the button's number, so it subtracts one for the index.
    static constexpr double kButtons[7][2] = {{513, 204}, {670, 470}, {354, 470}, {513, 294},
                                              {595, 428}, {431, 424}, {513, 384}};
    void press(int b) { tap(kButtons[b - 1][0], kButtons[b - 1][1]); }
    std::vector<double> buttonAlphas() {
        std::vector<double> a;
        for (int i = 1; i <= 7; ++i) a.push_back(testing_support::inScene("button" + std::to_string(i))->alpha);
        return a;
    }
};

// Lets layouts be written as whole numbers and compared with the drawn alphas. The braces pick the
// iterator-range constructor, because a pointer to int cannot become a double element.
std::vector<double> asDoubles(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

}  // namespace

// ---------------------------------------------------------------- the wrap of angles

TEST(AngleWrap, AFlooredModuloIntoZeroTo360) {
    // Whole turns are added or removed until the angle lies from 0 up to but not including 360:
    // -720.25 plus three turns gives 359.75, and both -360 and 720 give 0.
    const std::pair<double, double> cases[] = {{-2, 358}, {-30 + 10, 340}, {-360, 0}, {720, 0}, {361, 1},
                                               {359.5, 359.5}, {0, 0}, {-0.5, 359.5}, {-720.25, 359.75}};
    for (auto [in, out] : cases) {
        EXPECT_DOUBLE_EQ(wh::wrapAngle(in), out) << in;
        // Negative zero compares equal to zero, so the check above would let it through; the sign
        // bit has to be tested on its own.
        EXPECT_FALSE(std::signbit(wh::wrapAngle(in))) << in;
    }
    // A dial keeps an angle of exactly 360 (in range), and wraps the rest.
    EXPECT_EQ(wh::Dial::normalise(360), 360);
    EXPECT_EQ(wh::Dial::normalise(-2), 358);
    EXPECT_FALSE(std::signbit(wh::Dial::normalise(-360)));
}

// ---------------------------------------------------------------- the trail

TEST_F(StoneHead, TheMiniatureShowsTheSavedBoards) {
    start();
    enter("scene_ship_trail_3");
    // In the start layout only button 7 is lit.
    EXPECT_EQ(buttonAlphas(), asDoubles({0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(alphaOf("carvingBottom"), 0);
    EXPECT_EQ(alphaOf("carvingTop"), 0);
    tap(640, 385);
    EXPECT_EQ(banner(), "A colossal stone head watches over the stream");

    wh::steps.set("shipTrail3Puzzle1CarvingPlaced");
    wh::saveSteps();
    // The step was set while the trail was already on show, so the test leaves and enters again to
    // see the scene drawn from the new state.
    enter("scene_ship_trail_2");
    enter("scene_ship_trail_3");
    EXPECT_EQ(alphaOf("carvingBottom"), 1);
    EXPECT_EQ(game()->picture("carvingBottom")->rotation, 45);
    // No angles were seeded, so the starting ones apply: ring 45 and disc 60, which the miniature
    // adds up to 105 for the top piece.
    EXPECT_EQ(game()->picture("carvingTop")->rotation, 105);
    wh::steps.set("shipTrail3Puzzle1CarvingBottomLocked");
    wh::saveSteps();
    enter("scene_ship_trail_2");
    enter("scene_ship_trail_3");
    EXPECT_EQ(game()->picture("carvingBottom")->rotation, 0);
    EXPECT_EQ(alphaOf("carvingBottom"), 0.5);
    // The lock draws the bottom piece upright but leaves the saved ring angle alone, so the top
    // piece still shows 45 + 60.
    EXPECT_EQ(game()->picture("carvingTop")->rotation, 105);
}

TEST_F(StoneHead, TheSocketTakesOnlyTheCarving) {
    seedItems({"flint", "stone_carving"});
    start();
    enter("scene_ship_trail_3");
    tap(790, 454);
    waitForScene("scene_ship_trail_3_head_1_puzzle");
    tap(512, 384);
    EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
    // A wrong item must be refused before the right one is tried, since placing the carving
    // changes what the socket does.
    expectRefused("flint", 512, 384);
    select("stone_carving");
    tap(512, 384);
    EXPECT_TRUE(savedFlag("shipTrail3Puzzle1CarvingPlaced"));
    EXPECT_FALSE(savedHolds("stone_carving"));
    EXPECT_EQ(testing_support::inScene("ring")->alpha, 1);
    EXPECT_EQ(ring(), 45);
    EXPECT_EQ(disc(), 60);
}

// ---------------------------------------------------------------- the ring puzzle

TEST_F(StoneHead, TheRingLocksWhenReleasedWithinThreeDegreesOfUpright) {
    // The limit is inclusive on both sides of upright: 3 and 357 lock, 3.5 and 356.5 do not. 360
    // is listed beside 0 because a dial may hold either.
    const std::pair<double, bool> cases[] = {{3, true},    {357, true},  {360, true}, {0, true},
                                             {3.5, false}, {356.5, false}, {45, false}};
    for (auto [angle, locks] : cases) {
        SCOPED_TRACE(angle);
        // Each case needs its own seeded start, and ringPuzzle() calls start() itself, so a game
        // left running by the previous case is shut down first. The first case has none to stop.
        if (started) wh::shutdownGame();
        started = false;
        ringPuzzle({angle, 60});
        release();
        EXPECT_EQ(savedFlag("shipTrail3Puzzle1CarvingBottomLocked"), locks);
        // Locking snaps only the drawn ring to 0; the saved angle keeps the value at release, as
        // the next check shows.
        EXPECT_EQ(ring(), locks ? 0 : angle);
        EXPECT_EQ(savedSetting("shipTrail3Head1")[0], angle);  // the released value
        EXPECT_FALSE(savedFlag("shipTrail3Puzzle1Solved"));
    }
}

TEST_F(StoneHead, TheRingCarriesTheDiscAndWrapsAcrossUpright) {
    ringPuzzle({45, 60});
    // The drag runs from 0 to 30 degrees around the centre at radius 150, so the ring gains 30.
    // The disc's own angle stays at 60 although it moves with the ring on screen.
    dragArc(512, 384, 150, 0, 30);
    EXPECT_NEAR(ring(), 75, 0.01);
    EXPECT_EQ(disc(), 60);
    EXPECT_NEAR(savedSetting("shipTrail3Head1")[0].get<double>(), 75, 0.01);
    EXPECT_EQ(savedSetting("shipTrail3Head1")[1], 60);

    // The ring at 1 turned back 2 saves 359.
    wh::shutdownGame();
    started = false;
    ringPuzzle({1, 60});
    dragArc(512, 384, 150, 90, 88);
    EXPECT_NEAR(savedSetting("shipTrail3Head1")[0].get<double>(), 359, 0.01);
    EXPECT_EQ(ring(), 0);  // and 359 lies within 3 degrees of upright: it locks
    EXPECT_TRUE(savedFlag("shipTrail3Puzzle1CarvingBottomLocked"));
    wh::shutdownGame();
    started = false;
    ringPuzzle({5, 60});
    // Ten degrees back from 5 gives -5, saved as 355. That is 5 degrees from upright, outside the
    // limit, so the ring stays where it was let go.
    dragArc(512, 384, 150, 90, 80);
    EXPECT_NEAR(savedSetting("shipTrail3Head1")[0].get<double>(), 355, 0.01);
    EXPECT_NEAR(ring(), 355, 0.01);
}

TEST_F(StoneHead, TheDiscCountsOnlyOnceTheRingIsLocked) {
    // 45 + 315 makes 360, so the disc looks right while the ring is still 45 degrees off; that
    // must neither lock nor solve.
    ringPuzzle({45, 315});  // the disc upright on screen, the ring not
    release();
    EXPECT_FALSE(savedFlag("shipTrail3Puzzle1Solved"));
    EXPECT_FALSE(savedFlag("shipTrail3Puzzle1CarvingBottomLocked"));

    // Locked, the ring stays upright and drags turn the disc alone.
    wh::shutdownGame();
    started = false;
    // The saved ring angle of 2 is overridden by the lock when drawing, and the drag must leave it
    // untouched in the file. Only the disc moves, from 40 to 60.
    ringPuzzle({2, 40}, {{"shipTrail3Puzzle1CarvingBottomLocked", true}});
    EXPECT_EQ(ring(), 0);
    dragArc(512, 384, 150, 0, 20);
    EXPECT_EQ(ring(), 0);
    EXPECT_NEAR(disc(), 60, 0.01);
    EXPECT_EQ(savedSetting("shipTrail3Head1")[0], 2);
    EXPECT_NEAR(savedSetting("shipTrail3Head1")[1].get<double>(), 60, 0.01);
}

TEST_F(StoneHead, WithoutAFreeChannelTheRingTurnsSilently) {
    ringPuzzle({45, 60});
    for (int c = 6; c <= engine::kChannelCount; ++c) wh::core.playSoundOnChannel("rumble", c, 0.5, -1);
    // The first entry, inside ringPuzzle(), came while these channels were still free, so the
    // scene is entered again now that they are occupied.
    enter("scene_ship_trail_3");
    enter("scene_ship_trail_3_head_1_puzzle");
    dragArc(512, 384, 150, 0, 30);
    EXPECT_NEAR(ring(), 75, 0.01);
    EXPECT_EQ(plays("tick3"), 0);
}

TEST_F(StoneHead, TheSolveReturnsToTheTrailWhereTheHeadRisesOnce) {
    // The ring is already locked and the disc is 1 degree off, so a release without any turning is
    // enough to solve the board.
    ringPuzzle({2, 1}, {{"shipTrail3Puzzle1CarvingBottomLocked", true}});
    release();
    EXPECT_TRUE(savedFlag("shipTrail3Puzzle1Solved"));
    EXPECT_EQ(disc(), 0);
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_EQ(plays("trail9PuzzleMedallionLock"), 1);
    wait(350);
    EXPECT_EQ(plays("rumble"), 1);
    // Nothing on the board answers any more.
    dragArc(512, 384, 150, 0, 30);
    EXPECT_EQ(disc(), 0);
    while (scene() != "scene_ship_trail_3") wait(10);
    long long shownAt = now();  // shown at the change, under the curtain
    // The flag is saved as the trail appears, before the head has moved, so a later visit finds it
    // raised instead of playing the rise again.
    EXPECT_TRUE(savedFlag("shipTrail3HeadMoved"));
    EXPECT_EQ(alphaOf("socketSolved"), 1);
    while (now() - shownAt < 580) wait(10);
    EXPECT_EQ(game()->picture("headFace")->y, 329);
    // About 1180 ms after the trail was shown the head must be partway, strictly between its
    // resting y of 329 and its raised y of 195.
    wait(600);
    EXPECT_LT(game()->picture("headFace")->y, 329);
    EXPECT_GT(game()->picture("headFace")->y, 195);
    while (now() - shownAt < 2620) wait(10);
    EXPECT_EQ(game()->picture("headFace")->y, 195);
    EXPECT_EQ(game()->picture("headTop")->y, 195);
    // The head leads into the button puzzle (during the rise already, as the flag is saved first).
    tap(640, 385);
    waitForScene("scene_ship_trail_3_head_2_puzzle");
    // Back on the trail the head stands raised at once; the socket is dead.
    tapBack();
    waitForScene("scene_ship_trail_3");
    EXPECT_EQ(game()->picture("headFace")->y, 195);
    EXPECT_EQ(game()->picture("headTop")->y, 195);
    EXPECT_FALSE(armedSpot("socket"));
    wait(700);
    EXPECT_EQ(plays("stoneSlide2"), 0);
}

// ---------------------------------------------------------------- the button puzzle

TEST_F(StoneHead, OneOneFourFourSevenSolvesThroughItsLayouts) {
    seedSteps({{"shipTrail3HeadMoved", true}, {"shipTrail3Puzzle1Solved", true}});
    start();
    enter("scene_ship_trail_3_head_2_puzzle");
    EXPECT_EQ(buttonAlphas(), asDoubles({0, 0, 0, 0, 0, 0, 1}));
    // Each entry is a button and the layout saved after it. A first press on 1 or 4 lights that
    // button; a second puts it out and lights its pair, 2 and 3 for button 1, 5 and 6 for button
    // 4. Button 7 then goes out, and 1 and 4 come back on.
    const std::pair<int, std::vector<int>> presses[] = {
        {1, {1, 0, 0, 0, 0, 0, 1}}, {1, {0, 1, 1, 0, 0, 0, 1}}, {4, {0, 1, 1, 1, 0, 0, 1}},
        {4, {0, 1, 1, 0, 1, 1, 1}}, {7, {1, 1, 1, 1, 1, 1, 0}},
    };
    for (auto& [b, expected] : presses) {
        SCOPED_TRACE(b);
        press(b);
        EXPECT_EQ(savedSetting("shipTrail3Head2"), json(expected));
        // The layout is saved at once but drawn through a fade, so the alphas are read later. The
        // wait also clears the 200 ms during which another press would be ignored.
        wait(250);
        std::vector<double> alphas(expected.begin(), expected.end());
        if (b != 7) {
            EXPECT_EQ(buttonAlphas(), alphas);
        }
    }
    EXPECT_TRUE(savedFlag("shipTrail3Puzzle2Solved"));
    EXPECT_FALSE(game()->spotOn("unused"));
    auto* puzzle = dynamic_cast<wh::PuzzleScene*>(game());
    EXPECT_FALSE(puzzle->resetButton->isVisible);
    // Unlike the ring puzzle, the solved board does not send the player away: there are items to
    // take here, so the back button stays.
    EXPECT_TRUE(game()->backButton->isVisible);
    wait(3000);
    EXPECT_EQ(testing_support::inScene("door")->y, -550);
    // Solved, no button answers.
    auto before = savedSetting("shipTrail3Head2");
    // The five solving presses have already been counted, so the check compares with this figure
    // rather than with zero.
    int sounds = plays("button2");
    press(4);
    EXPECT_EQ(savedSetting("shipTrail3Head2"), before);
    EXPECT_EQ(plays("button2"), sounds);
    // The gear and the board half are there to take.
    tapItem("steel_gear");
    EXPECT_TRUE(savedFlag("itemSteelGearTaken"));
    EXPECT_EQ(banner(), "You take the steel gear");
    tapItem("clue_fort_top_3_wall_board_1");
    EXPECT_TRUE(savedFlag("itemClueFortTop3WallBoard1Taken"));
    EXPECT_EQ(savedItems(), json::array({"steel_gear", "clue_fort_top_3_wall_board_1"}));
}

TEST_F(StoneHead, APressWithin200MsIsIgnoredSilently) {
    seedSteps({{"shipTrail3HeadMoved", true}});
    start();
    enter("scene_ship_trail_3_head_2_puzzle");
    press(1);
    wait(100);
    press(4);
    EXPECT_EQ(plays("button2"), 1);
    EXPECT_EQ(savedSetting("shipTrail3Head2"), json::array({1, 0, 0, 0, 0, 0, 1}));
    // This brings the time since the accepted press to 220 ms, but only 120 ms since the ignored
    // one. The next press counts, so an ignored press does not restart the delay.
    wait(120);
    press(4);
    EXPECT_EQ(savedSetting("shipTrail3Head2"), json::array({1, 0, 0, 1, 0, 0, 1}));
}

TEST_F(StoneHead, AResetDuringAFadeLeavesTheStartLayoutDrawn) {
    seedSteps({{"shipTrail3HeadMoved", true}});
    start();
    enter("scene_ship_trail_3_head_2_puzzle");
    press(7);
    wait(80);
    auto* puzzle = dynamic_cast<wh::PuzzleScene*>(game());
    tapCentreOf(*puzzle->resetButton);
    EXPECT_EQ(savedSetting("shipTrail3Head2"), json::array({0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(buttonAlphas(), asDoubles({0, 0, 0, 0, 0, 0, 1}));
    // Long enough for the fade begun by button 7 to have ended, so a fade that survived the reset
    // would show up in the alphas.
    wait(300);
    EXPECT_EQ(buttonAlphas(), asDoubles({0, 0, 0, 0, 0, 0, 1}));
    press(1);  // taken at once
    EXPECT_EQ(savedSetting("shipTrail3Head2"), json::array({1, 0, 0, 0, 0, 0, 1}));
}

TEST_F(StoneHead, TheBoardHalfComesJoinedWhenTheIslandHalfIsHeld) {
    struct Case {
        bool islandHalf;
        const char* given;
    };
    for (const Case& c : {Case{false, "clue_fort_top_3_wall_board_1"}, Case{true, "clue_fort_top_3_wall_board_both"}}) {
        SCOPED_TRACE(c.given);
        if (started) wh::shutdownGame();
        started = false;
        json flags = {{"shipTrail3Puzzle2Solved", true}, {"itemClueFortTop3WallBoard2Taken", c.islandHalf}};
        seedSteps(flags);
        seedItems(c.islandHalf ? json::array({"flint", "clue_fort_top_3_wall_board_2"}) : json::array({"flint"}));
        start();
        enter("scene_ship_trail_3_head_2_puzzle");
        // Entering an already solved board hides the door outright, whereas solving it live slides
        // the door up to -550.
        EXPECT_FALSE(testing_support::inScene("door")->isVisible);
        tapItem(c.given);
        EXPECT_EQ(banner(), wh::core.getLangText("takeWoodBoardCarvings"));
        // The joined board takes the place of the island half, so that one leaves the inventory,
        // while the unrelated flint stays.
        EXPECT_EQ(savedItems(), json::array({"flint", c.given}));
    }
}
