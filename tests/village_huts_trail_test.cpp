// The village's two huts with their cabinets and clue cards, the stone door
// puzzle, the village trail with its wall clue, and the stone head's rings,
// played headless.
#include "game_fixture.h"

#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"

#include <cmath>

using nlohmann::json;
using testing_support::inScene;
using testing_support::writeFile;

namespace {

// Plays the huts, the stone door, the trail and the ring puzzle from seeded saves. Flags and items
// are seeded, and angles or photos written straight into their tables, before the start or restart
// that reads them; a write after it would come too late. Turning puzzles are driven along circles
// about the centre of the screen, and the result is checked in the picture and in the saved
// settings. Close-ups and the scenes around them share flags and angles, so many tests act in one
// and then look in the other. Timed steps are bracketed by a check just before and one just after.
class VillageHuts : public testing_support::SceneTest {
protected:
    // Looks in the game's live list, not in the saved table, so it shows a change as soon as the
    // game makes it.
    bool inSlideshow(const std::string& photo) {
        return std::find(wh::slideshow.begin(), wh::slideshow.end(), photo) != wh::slideshow.end();
    }
    // Drags about (512, 384) on a circle of `r`, from `from` degrees by `by`
    // degrees (clockwise on screen from the right), in steps of at most 10.
    void turn(double r, double from, double by) {
        std::vector<std::pair<double, double>> pts;
        // At least one step, which also keeps the division below from being by zero when `by` is
        // 0. A turn by 82.5 gives ceil(8.25) = 9 steps of about 9.2 degrees. The points in between
        // matter: 210 and 570 degrees end on the same spot, and only the path tells them apart.
        int n = std::max(1, static_cast<int>(std::ceil(std::fabs(by) / 10)));
        for (int i = 0; i <= n; ++i) {
            // `i` runs from 0 to n inclusive, so the last point lies at exactly `from + by`.
            // Screen y grows downwards, which makes a positive turn clockwise.
            double a = (from + by * i / n) * M_PI / 180;
            pts.push_back({512 + r * std::cos(a), 384 + r * std::sin(a)});
        }
        dragThrough(pts);
    }
    // Fetched anew at each call, so a check never compares against settings from before the last
    // drag.
    json settingsFile() { return saved("table_settings.json"); }
};

// ---------------------------------------------------------------- hut 1

TEST_F(VillageHuts, HutOnesCabinetOpensOnlyWithTheWoodPieceOnTheGoldObject) {
    seedSave("{}", R"(["curved_wood_piece", "flint"])");
    start();
    enter("scene_village_hut_1");
    EXPECT_EQ(alphaOf("cabinetShut"), 1);
    enter("scene_village_hut_1_wall_cabinet");
    wait(300);
    // Three answers from one spot, in turn: nothing selected says what is lacking, a wrong item is
    // refused and stays selected, and the right one is used up.
    tap(512, 384);
    EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
    select("flint");
    tap(512, 384);
    EXPECT_TRUE(isWrongItemText(banner()));
    EXPECT_EQ(selected(), "flint");
    select("curved_wood_piece");
    tap(512, 384);
    EXPECT_TRUE(savedFlag("villageHut1WallCabinetBoardPlaced"));
    EXPECT_FALSE(savedHolds("curved_wood_piece"));
    EXPECT_EQ(alphaOf("wood"), 1);
    EXPECT_EQ(plays("woodPlace1"), 1);
    // Fetched while still hidden, to watch it appear: alpha 0 at 590 ms after the wood is placed
    // and 1 at 610.
    auto* gold = inScene("item:island_trail_2_altar_gold_object_4");
    wait(590);
    EXPECT_EQ(gold->alpha, 0);
    wait(20);
    EXPECT_EQ(gold->alpha, 1);
    EXPECT_EQ(plays("openLid3"), 1);
    EXPECT_EQ(alphaOf("cabinetShut"), 0);
    // With the spot disarmed, the tap near the middle below reaches the gold object and not the
    // cabinet again.
    EXPECT_FALSE(armedSpot("cabinet"));
    wait(600);
    EXPECT_EQ(alphaOf("wood"), 0);
    tap(512, 400);
    EXPECT_TRUE(savedHolds("island_trail_2_altar_gold_object_4"));
    EXPECT_EQ(banner(), wh::core.getLangText("takeGoldObject"));

    // Afterwards neither the hut nor the close-up shows the cabinet or the gold.
    enter("scene_village_hut_1");
    EXPECT_EQ(alphaOf("cabinetShut"), 0);
    EXPECT_EQ(alphaOf("goldObject"), 0);
    enter("scene_village_hut_1_wall_cabinet");
    // Coming back builds the picture from the saved flags alone, without replaying the opening.
    EXPECT_EQ(alphaOf("cabinetShut"), 0);
    EXPECT_EQ(alphaOf("item:island_trail_2_altar_gold_object_4"), 0);
}

TEST_F(VillageHuts, TheCarvingIsTakenAtAnyTimeAndLeavesTheHutAndTheCourtyard) {
    // No flag and no item is seeded: the carving does not depend on the cabinet.
    start();
    enter("scene_village_hut_1");
    wait(300);
    auto* carving = inScene("item:metal_object_village_trail_wall");
    tap(carving->x, carving->y);
    EXPECT_TRUE(savedHolds("metal_object_village_trail_wall"));
    EXPECT_TRUE(savedFlag("itemMetalObjectVillageTrailWallClueTaken"));
    EXPECT_EQ(banner(), wh::core.getLangText("takeMetalCarving"));
    enter("scene_village_courtyard");
    // The courtyard's small picture of the carving follows the same taken flag.
    EXPECT_EQ(alphaOf("hut1Carving"), 0);
    enter("scene_village_hut_1");
    EXPECT_EQ(alphaOf("item:metal_object_village_trail_wall"), 0);
}

// ---------------------------------------------------------------- hut 2

TEST_F(VillageHuts, HutTwosCabinetOpensAtTheFirstTapAndTheCardsAreTakenOneByOne) {
    seedSave("{}", R"(["flint"])");
    start();
    enter("scene_village_hut_2");
    wait(300);
    EXPECT_EQ(alphaOf("item:clue_waterfall_cave_2_machine_brass_object"), 0);
    // Selected to show that the cabinet needs no item and does not refuse one either.
    select("flint");
    tap(300, 330);
    EXPECT_TRUE(savedFlag("villageHut2CabinetOpen"));
    EXPECT_EQ(plays("metalDoorOpen"), 1);
    EXPECT_EQ(alphaOf("item:clue_waterfall_cave_2_machine_brass_object"), 1);
    EXPECT_FALSE(armedSpot("cabinet"));
    wait(600);
    // The metal card goes first, and the brass one must stay: one tap takes one card.
    auto* metal = inScene("item:clue_island_beach_3_hut_clock_metal_object");
    tap(metal->x, metal->y);
    EXPECT_TRUE(savedHolds("clue_island_beach_3_hut_clock_metal_object"));
    EXPECT_FALSE(savedHolds("clue_waterfall_cave_2_machine_brass_object"));
    EXPECT_EQ(alphaOf("item:clue_waterfall_cave_2_machine_brass_object"), 1);
    // The point that opened the cabinet now takes the brass card, because the cabinet's spot is no
    // longer armed.
    tap(300, 330);
    EXPECT_TRUE(savedHolds("clue_waterfall_cave_2_machine_brass_object"));
    EXPECT_TRUE(savedFlag("itemClueWaterfallCave2MachineBrassObjectTaken"));
    EXPECT_EQ(banner(), wh::core.getLangText("takeBrassObject"));
}

TEST_F(VillageHuts, HutTwosMiniatureFollowsThePlatesTheAngleAndTheSolve) {
    auto mini = [this](const std::string& n) { return inScene("mini:" + n); };
    // With one half placed, that half alone is drawn; the full plate waits for both.
    seedSave(R"({"villageHut2WallPuzzlePlateLeftPlaced": true})");
    start();
    enter("scene_village_hut_2");
    EXPECT_EQ(mini("plate_left")->alpha, 1);
    EXPECT_EQ(mini("plate_right")->alpha, 0);
    EXPECT_EQ(mini("plate_full")->alpha, 0);
    EXPECT_EQ(mini("door")->rotation, 0);

    seedSave(R"({"villageHut2WallPuzzlePlateLeftPlaced": true, "villageHut2WallPuzzlePlateRightPlaced": true})");
    // An angle on no round step, so the miniature must show the saved value itself and not a
    // rounded one.
    writeFile(docs() / "table_settings.json", R"({"villageHut2Wall": 123.5})");
    restart();
    enter("scene_village_hut_2");
    EXPECT_EQ(mini("plate_left")->alpha, 0);
    EXPECT_EQ(mini("plate_full")->alpha, 1);
    EXPECT_EQ(mini("plate_full")->rotation, 123.5);
    EXPECT_EQ(mini("door")->rotation, 123.5);
    // The door group stands at x = 561 until the solve and at 655 after it; the angle alone does
    // not move it.
    EXPECT_EQ(inScene("doorMiniature")->x, 561);

    seedSave(R"({"villageHut2WallPuzzlePlateLeftPlaced": true, "villageHut2WallPuzzlePlateRightPlaced": true,
                 "villageHut2WallPuzzleSolved": true})");
    restart();
    enter("scene_village_hut_2");
    EXPECT_EQ(inScene("doorMiniature")->x, 655);
    EXPECT_EQ(inScene("doorMiniature")->xScale, 0.19);
    EXPECT_EQ(mini("door_shadow")->alpha, 1);
    EXPECT_EQ(mini("arm")->x, 220);
    EXPECT_EQ(alphaOf("grappling"), 1);
    // The grappling in the picture hangs on its own taken flag and not on the solve, so it can be
    // gone while the door stays open.
    seedSave(R"({"villageHut2WallPuzzleSolved": true, "itemGrapplingRopeTaken": true})");
    restart();
    enter("scene_village_hut_2");
    EXPECT_EQ(alphaOf("grappling"), 0);
    wait(300);
    tap(649, 392);  // the door still leads into its puzzle
    wait(2200);
    EXPECT_EQ(scene(), "scene_village_hut_2_wall_puzzle");
}

// ---------------------------------------------------------------- the stone door

TEST_F(VillageHuts, EveryOrderOfTheDiscsEndsWithTheFullPlateOneNudgeAndTheDoorReadyToTurn) {
    // The discs in the order in which they are used; the joined disc makes a row of one.
    struct Case {
        std::vector<std::string> discs;
    };
    const Case cases[] = {
        {{"item_village_hut_2_stone_wall_disc_1", "item_village_hut_2_stone_wall_disc_2"}},
        {{"item_village_hut_2_stone_wall_disc_2", "item_village_hut_2_stone_wall_disc_1"}},
        {{"item_village_hut_2_stone_wall_disc_both"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discs.front());
        // Turns the row's names into the JSON list of held items, so just the discs of this row
        // are held.
        json items = c.discs;
        seedSave("{}", items.dump());
        restart();
        enter("scene_village_hut_2_wall_puzzle");
        wait(300);
        tap(512, 384);
        EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
        for (size_t i = 0; i < c.discs.size(); ++i) {
            select(c.discs[i]);
            tap(512, 384);
            EXPECT_FALSE(savedHolds(c.discs[i]));
            EXPECT_GE(plays("placeObject3"), 1);
            wait(500);
            // Checks the half-filled state, so it runs after the first of two discs and is skipped
            // for the joined one, where 0 + 1 is not below 1.
            if (i + 1 < c.discs.size()) {
                // The last character of the name tells the side: "..._1" fills the left half,
                // "..._2" the right.
                bool left = c.discs[i].back() == '1';
                EXPECT_EQ(alphaOf("plate_left"), left ? 1 : 0);
                EXPECT_EQ(alphaOf("plate_right"), left ? 0 : 1);
                EXPECT_EQ(alphaOf("plate_full"), 0);
                EXPECT_FALSE(savedFlag("villageHut2WallPuzzleSolved"));
            }
        }
        EXPECT_TRUE(savedFlag("villageHut2WallPuzzlePlateLeftPlaced"));
        EXPECT_TRUE(savedFlag("villageHut2WallPuzzlePlateRightPlaced"));
        EXPECT_EQ(alphaOf("plate_left"), 0);
        EXPECT_EQ(alphaOf("plate_right"), 0);
        EXPECT_EQ(alphaOf("plate_full"), 1);
        EXPECT_EQ(inScene("door")->rotation, 0);
        // The two spots change places once the nudge is over; which one is visible decides whether
        // a touch asks for a disc or turns the door.
        EXPECT_FALSE(inScene("spot:plates")->isVisible);
        EXPECT_TRUE(inScene("spot:door")->isVisible);
    }
}

// Until the full plate is back at 0 the plates still answer a tap and the door
// takes no drag; from then on only the door answers.
TEST_F(VillageHuts, TheNudgeTurnsTheDoorOnceBeforeItCanBeTurned) {
    seedSave("{}", R"(["item_village_hut_2_stone_wall_disc_both"])");
    start();
    enter("scene_village_hut_2_wall_puzzle");
    wait(300);
    select("item_village_hut_2_stone_wall_disc_both");
    tap(512, 384);
    // The plate is placed at once, but the spots change only after the nudge.
    EXPECT_TRUE(inScene("spot:plates")->isVisible);
    EXPECT_FALSE(inScene("spot:door")->isVisible);
    wait(100);
    EXPECT_NEAR(inScene("door")->rotation, 1.5, 0.2);
    wait(50);  // the return
    // Makes sure the text is not already up, so that its showing next can only come from the new
    // tap.
    ASSERT_NE(banner(), wh::core.getLangText("somethingIsMissing"));
    tap(512, 384);
    EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
    turn(260, 0, 30);  // 15 ms
    // The drag came during the nudge and must leave the saved angle at 0.
    EXPECT_EQ(settingsFile()["villageHut2Wall"], 0);
    // 100 + 50 + 15 + 45 = 210 ms since the disc was used: the nudge is over and the door back at
    // exactly 0.
    wait(45);
    EXPECT_EQ(inScene("door")->rotation, 0);
    EXPECT_FALSE(inScene("spot:plates")->isVisible);
    EXPECT_TRUE(inScene("spot:door")->isVisible);
    // The same drag as before, now accepted, so the difference lies in the timing alone.
    turn(260, 0, 30);
    EXPECT_NEAR(settingsFile()["villageHut2Wall"].get<double>(), 30, 1e-6);
}

TEST_F(VillageHuts, TheDoorSolvesOnReleaseWithinTwoHundredToTwoHundredEighteen) {
    // `by` is the turn in degrees, `stored` the angle expected in the settings and on the door
    // after the release.
    struct Case {
        double by;
        double stored;
        bool solves;
    };
    // Both limits count as solved: 200 and 218 do, 199.9 and 218.1 do not. Angles are kept within
    // one turn, so -150 becomes -150 + 360 = 210 and 570 becomes 570 - 360 = 210, and both solve;
    // a full turn either way is stored as 0.
    const Case cases[] = {
        {200, 200, true},   {218, 218, true},   {199.9, 199.9, false}, {218.1, 218.1, false},
        {-150, 210, true},  {570, 210, true},   {360, 0, false},       {-360, 0, false},
        {90, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        seedSave(R"({"villageHut2WallPuzzlePlateLeftPlaced": true, "villageHut2WallPuzzlePlateRightPlaced": true})");
        // The door starts at 0, so the angle stored after the drag is the turn itself, brought
        // into one circle.
        writeFile(docs() / "table_settings.json", R"({"villageHut2Wall": 0, "slideshow": []})");
        // A photo already in the slideshow, to see that a solve removes it and a miss keeps it.
        writeFile(docs() / "table_slideshow.json", R"(["island_obelisk_wall"])");
        restart();
        enter("scene_village_hut_2_wall_puzzle");
        wait(300);
        turn(260, 0, c.by);
        EXPECT_NEAR(settingsFile()["villageHut2Wall"].get<double>(), c.stored, 1e-6);
        EXPECT_NEAR(inScene("door")->rotation, c.stored, 1e-6);
        EXPECT_EQ(savedFlag("villageHut2WallPuzzleSolved"), c.solves);
        EXPECT_EQ(inSlideshow("island_obelisk_wall"), !c.solves);
        if (!c.solves) {
            // The angle is kept for the next visit.
            enter("scene_village_hut_2");
            // The hut's miniature reads the kept angle, so an unfinished turn shows there as well.
            EXPECT_NEAR(inScene("mini:door")->rotation, c.stored, 1e-6);
        }
    }
}

TEST_F(VillageHuts, TheSolvedDoorComesOutSlidesAsideAndGivesTheGrapplingFrom600Ms) {
    seedSave(R"({"villageHut2WallPuzzlePlateLeftPlaced": true, "villageHut2WallPuzzlePlateRightPlaced": true})");
    writeFile(docs() / "table_slideshow.json", R"(["island_obelisk_wall"])");
    start();
    enter("scene_village_hut_2_wall_puzzle");
    wait(300);
    turn(260, 0, 210);
    EXPECT_TRUE(savedFlag("villageHut2WallPuzzleSolved"));
    EXPECT_EQ(plays("unlock1"), 1);
    // Unlike the ring puzzle's solve, this one leaves the overlay and the Back button to the
    // player while the door moves.
    EXPECT_TRUE(hudShown());
    EXPECT_TRUE(game()->backButton->isVisible);
    EXPECT_FALSE(inScene("spot:door")->isVisible);
    auto* grappling = inScene("item:grappling");
    // Too early: the grappling can be taken from 600 ms after the solve, when it appears.
    tap(512, 384);
    EXPECT_FALSE(savedHolds("grappling"));
    wait(600);
    EXPECT_EQ(grappling->alpha, 1);
    EXPECT_EQ(plays("stoneSlide1"), 1);
    // Taken while the door is still on its way; the slide must go on regardless, as the later
    // sound and end position show.
    tap(grappling->x, grappling->y);
    EXPECT_TRUE(savedHolds("grappling"));
    EXPECT_TRUE(savedFlag("itemGrapplingRopeTaken"));
    EXPECT_EQ(banner(), wh::core.getLangText("takeGrappling"));
    wait(1600);
    EXPECT_EQ(plays("stoneSlide6"), 1);
    // 600 + 1600 + 2100 = 4300 ms after the solve, by which time the door has come to rest.
    wait(2100);
    auto* group = inScene("doorGroup");
    EXPECT_EQ(group->x, 550);
    EXPECT_EQ(group->xScale, 1);
    EXPECT_EQ(inScene("arm")->x, 220);
    EXPECT_EQ(scene(), "scene_village_hut_2_wall_puzzle");

    // Every later visit: the end layout, nothing to turn, the grappling gone.
    enter("scene_village_hut_2");
    enter("scene_village_hut_2_wall_puzzle");
    // Laid out from the saved flag at once, with no wait: the same x the slide ended on.
    EXPECT_EQ(inScene("doorGroup")->x, 550);
    EXPECT_EQ(inScene("shadow") ? 1 : inScene("door_shadow")->alpha, 1);
    EXPECT_FALSE(inScene("spot:door")->isVisible);
    EXPECT_FALSE(inScene("spot:plates")->isVisible);
    EXPECT_EQ(alphaOf("item:grappling"), 0);
}

// ---------------------------------------------------------------- the wall clue

TEST_F(VillageHuts, TheHungCarvingIsPhotographedOnceAndLaterOnlyRattles) {
    // The flint is there for the refusal before the carving is hung and for the indifferent swing
    // after the photo.
    seedSave("{}", R"(["metal_object_village_trail_wall", "flint"])");
    start();
    enter("scene_village_trail_wall_clue");
    wait(300);
    EXPECT_FALSE(inSlideshow("village_trail_wall"));
    tap(512, 300);
    EXPECT_EQ(banner(), wh::core.getLangText("somethingIsMissing"));
    select("flint");
    tap(512, 300);
    EXPECT_TRUE(isWrongItemText(banner()));
    select("metal_object_village_trail_wall");
    // Read before the tap, so the limits below count from the hanging itself.
    long long t0 = now();
    tap(512, 300);
    EXPECT_TRUE(savedFlag("villageTrailStoneWallClueObjectPlaced"));
    EXPECT_FALSE(savedHolds("metal_object_village_trail_wall"));
    EXPECT_EQ(alphaOf("carving"), 1);
    EXPECT_EQ(plays("metalRattle3"), 1);
    // Back is gone at once and the overlay within 300 ms, so the player cannot leave before the
    // photo is taken.
    EXPECT_FALSE(game()->backButton->isVisible);
    wait(300);
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(armedSpot("hook"));
    wait(480);  // 780
    EXPECT_FALSE(savedFlag("villageTrailWallClueFound"));
    wait(40);   // 820
    // Flag and slideshow entry come together near 800 ms, before the camera is seen to run, so a
    // quit during the camera loses nothing.
    EXPECT_TRUE(savedFlag("villageTrailWallClueFound"));
    EXPECT_TRUE(inSlideshow("village_trail_wall"));
    EXPECT_FALSE(wh::core.cameraRunning());
    wait(200);  // 1020
    EXPECT_TRUE(wh::core.cameraRunning());
    while (now() - t0 < 3590) wait(10);
    EXPECT_FALSE(game()->backButton->isVisible);
    // From 3590 to 3610 ms: the brackets show Back and the overlay returning at the end of the
    // sequence, not earlier.
    wait(20);
    EXPECT_TRUE(game()->backButton->isVisible);
    EXPECT_TRUE(hudShown());
    // A long pause, so that the checks of the later taps meet nothing left over from the photo.
    wait(6000);

    // Later taps swing it, whatever is selected, with no text and no photo.
    wh::slideshow.clear();
    select("flint");
    tap(512, 300);
    EXPECT_EQ(plays("metalRattle3"), 1);
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(selected(), "flint");
    wait(100);
    tap(512, 300);  // still swinging: nothing
    // Longer than the roughly 1000 ms after which the camera ran the first time, so a second photo
    // would have been noticed.
    wait(1500);
    EXPECT_FALSE(wh::core.cameraRunning());
    enter("scene_village_trail");
    EXPECT_EQ(alphaOf("carving"), 1);
    enter("scene_village_trail_wall_clue");
    wait(1000);
    EXPECT_FALSE(wh::core.cameraRunning());
    // The slideshow was emptied above, so an entry here could only come from a second photo.
    EXPECT_FALSE(inSlideshow("village_trail_wall"));
}

TEST_F(VillageHuts, AQuitBeforeThePhotosFlagTakesThePhotoAtTheNextShowing) {
    seedSave("{}", R"(["metal_object_village_trail_wall"])");
    start();
    enter("scene_village_trail_wall_clue");
    wait(300);
    select("metal_object_village_trail_wall");
    tap(512, 300);
    // After the carving's own flag, which is saved with the tap, but before the photo's flag near
    // 800 ms. The next visit thus finds it hung and not yet photographed.
    wait(700);
    restart();
    EXPECT_FALSE(savedFlag("villageTrailWallClueFound"));
    enter("scene_village_trail_wall_clue");
    // No tap is needed: entering with the carving hung and the photo lacking makes up for it at
    // once.
    EXPECT_TRUE(savedFlag("villageTrailWallClueFound"));
    EXPECT_TRUE(inSlideshow("village_trail_wall"));
    wait(200);
    EXPECT_TRUE(wh::core.cameraRunning());
}

// ---------------------------------------------------------------- the rings

TEST_F(VillageHuts, AReleasedRingRestsOnItsFifteenDegreeStepAndIsSavedAtOnce) {
    // `by` is the turn of the outer ring from 0 in degrees, `rest` the step it must settle on.
    struct Case {
        double by;
        double rest;
    };
    // The nearest multiple of 15 within one turn: 97 / 15 = 6.47 gives 6 x 15 = 90, and 98 / 15 =
    // 6.53 gives 105. The halfway value 82.5 is expected on the lower step, 75. 355 rounds to 360,
    // which is kept as 0, and -90 is kept as 270.
    const Case cases[] = {{97, 90}, {98, 105}, {83, 90}, {82.5, 75}, {355, 0}, {450, 90}, {-90, 270}, {720, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        seedSave("{}");
        writeFile(docs() / "table_settings.json", "{}");
        restart();
        enter("scene_village_trail_stone_head_puzzle");
        wait(300);
        turn(200, 0, c.by);  // the outer ring
        // Read right after the release, before the ring has finished snapping: the saved value is
        // already the step it will rest on. The outer ring is the third entry.
        EXPECT_EQ(settingsFile()["villageTrailStoneHead"], json::array({0, 0, c.rest}));
        wait(310);
        // Compared within one turn, so a ring that comes to rest at 360 still matches 0; on the
        // next visit the saved value itself is shown.
        EXPECT_NEAR(std::fmod(inScene("ring3")->rotation, 360.0), c.rest, 1e-9);
        enter("scene_village_trail_stone_head_puzzle");
        EXPECT_EQ(inScene("ring3")->rotation, c.rest);
    }
}

TEST_F(VillageHuts, ATapWithoutAMoveSnapsSavesAndTestsAndOnlyTheRightRingsSolve) {
    // The right angles on the wrong rings do not solve.
    writeFile(docs() / "table_settings.json", R"({"villageTrailStoneHead": [225, 315, 90]})");
    start();
    enter("scene_village_trail_stone_head_puzzle");
    wait(300);
    tap(512, 384);
    // Longer than the 300 ms or so that pass before a solve counts, so the missing flag means a
    // refusal and not a test still to come.
    wait(400);
    EXPECT_FALSE(savedFlag("villageTrailStoneHeadPuzzleSolved"));

    // A ring left off its step snaps and saves at a mere tap; the last ring solves.
    writeFile(docs() / "table_settings.json", R"({"villageTrailStoneHead": [90, 310, 225]})");
    writeFile(docs() / "table_slideshow.json", R"(["island_temple_room_bottom_pedestal"])");
    restart();
    enter("scene_village_trail_stone_head_puzzle");
    wait(300);
    // Loading does not snap: 310 stays as it was saved until the ring is touched.
    EXPECT_EQ(inScene("ring2")->rotation, 310);
    // 140 from the centre lies on the middle ring. 310 / 15 = 20.67, so the tap alone brings it to
    // 21 x 15 = 315, the last angle that was lacking.
    tap(512 + 140, 384);  // the middle ring
    EXPECT_EQ(settingsFile()["villageTrailStoneHead"], json::array({90, 315, 225}));
    // The angle is saved with the tap, but the solve is tested after the snap, between 290 and 310
    // ms.
    wait(290);
    EXPECT_FALSE(savedFlag("villageTrailStoneHeadPuzzleSolved"));
    wait(20);
    EXPECT_TRUE(savedFlag("villageTrailStoneHeadPuzzleSolved"));
    EXPECT_FALSE(inSlideshow("island_temple_room_bottom_pedestal"));
    EXPECT_EQ(plays("unlock2"), 1);
    EXPECT_FALSE(game()->backButton->isVisible);
    // The puzzle returns to the trail by itself; Back is hidden meanwhile, so no second way out is
    // offered.
    wait(1600);
    EXPECT_EQ(scene(), "scene_village_trail");
    EXPECT_FALSE(armedSpot("rings"));
}

// ---------------------------------------------------------------- the head and its disc

TEST_F(VillageHuts, TheHeadTipsOnceAfterTheRingsAndItsDiscJoinsAHeldFirstDisc) {
    struct Case {
        const char* steps;
        const char* items;
        const char* gives;
        bool firstGone;
    };
    // The discs join only if the first is held at that moment. In the second row it was taken but
    // already sits in the wall as the left plate, so the trail gives the second disc alone, as it
    // does when the first was never found.
    const Case cases[] = {
        {R"({"itemVillageHut2StoneWallDisc1Taken": true})", R"(["item_village_hut_2_stone_wall_disc_1"])",
         "item_village_hut_2_stone_wall_disc_both", true},
        {R"({"itemVillageHut2StoneWallDisc1Taken": true, "villageHut2WallPuzzlePlateLeftPlaced": true})", "[]",
         "item_village_hut_2_stone_wall_disc_2", false},
        {"{}", "[]", "item_village_hut_2_stone_wall_disc_2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        json steps = json::parse(c.steps);
        // Each row gets the rings' solve on top of its own flags, since that is what sets the head
        // moving.
        steps["villageTrailStoneHeadPuzzleSolved"] = true;
        seedSave(steps.dump(), c.items);
        restart();
        enter("scene_village_trail");
        // Saved on arrival, before the head moves, so the tipping plays on this visit and not on
        // the next.
        EXPECT_TRUE(savedFlag("villageTrailStoneHeadMoved"));
        auto* head = inScene("stoneHead");
        auto* disc = inScene("item:item_village_hut_2_stone_wall_disc_2");
        // The head still stands upright and the disc is hidden; both change near 600 ms after the
        // showing.
        EXPECT_EQ(head->rotation, 0);
        EXPECT_EQ(disc->alpha, 0);
        wait(500);  // 550 after the showing
        EXPECT_EQ(head->rotation, 0);
        wait(60);
        EXPECT_EQ(disc->alpha, 1);
        EXPECT_EQ(plays("stoneSlide2"), 1);
        wait(1000);
        // Aims at the disc's present position; it can be taken before the head has come to rest.
        tap(disc->x, disc->y);  // while the head still moves
        EXPECT_TRUE(savedHolds(c.gives));
        // Not held in any row: in the first it went into the joined disc, in the others it was not
        // held to begin with.
        EXPECT_EQ(savedHolds("item_village_hut_2_stone_wall_disc_1"), false);
        EXPECT_TRUE(savedFlag("itemVillageHut2StoneWallDisc2Taken"));
        EXPECT_EQ(banner(), wh::core.getLangText("takeMetalCarving"));
        // The break is heard although the disc was taken during the fall, so the take does not cut
        // the chain short.
        wait(1100);
        EXPECT_EQ(plays("stoneBreakOpen"), 1);
        wait(300);
        // The end position, which a later arrival takes up without moving.
        EXPECT_EQ(head->rotation, -60);
        EXPECT_EQ(head->x, 246);
        EXPECT_EQ(head->y, 327);
        (void)c.firstGone;
    }
    // Later arrivals: tipped at once, in silence.
    enter("scene_village_courtyard");
    enter("scene_village_trail");
    EXPECT_EQ(inScene("stoneHead")->rotation, -60);
    // Longer than the whole tipping, so a late start of the slide would be heard here.
    wait(3000);
    EXPECT_EQ(plays("stoneSlide2"), 0);
}

TEST_F(VillageHuts, TheTrailsMiniatureShowsTheSavedRings) {
    // Three different angles, so a mix-up of the rings would show: the first entry belongs to ring
    // 1, the last to ring 3.
    writeFile(docs() / "table_settings.json", R"({"villageTrailStoneHead": [90, 30, 345]})");
    start();
    enter("scene_village_trail");
    EXPECT_EQ(inScene("ring1")->rotation, 90);
    EXPECT_EQ(inScene("ring2")->rotation, 30);
    EXPECT_EQ(inScene("ring3")->rotation, 345);
    wait(300);
    tap(276, 401);
    wait(2200);
    EXPECT_EQ(scene(), "scene_village_trail_stone_head_puzzle");
}

}  // namespace
