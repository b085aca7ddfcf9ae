// The helm, its dial puzzle, the deck room, its wall and the desk's code
// wheels, played headless.
#include "ship_fixture.h"

#include "config.h"

using namespace ship_tests;
using engine::TouchPhase;

namespace {

// Plays the helm, its dial puzzle, the deck room with its wall, and the desk's code wheels by
// drags and taps. The helpers turn a dial or wheel number, counted from 1, into a screen position,
// and read results from the drawn pictures or the saved settings. A scene takes its layout from
// the settings when it is built, so tests that change a layout enter a neighbouring scene and come
// back. Solving follows one chain: the last move saves a flag and locks the puzzle, a timed return
// follows, and the room then opens its lid or desk.
class ShipHelm : public ShipTest {
protected:
    static constexpr double kDialX[4] = {223, 415, 608, 799};
    // A drag on dial n, gripped 50 right of its centre.
    void dragDial(int n, double from, double to, const std::function<void()>& afterMove = {}) {
        dragArc(kDialX[n - 1], 359, 50, from, to, afterMove);
    }
    // Touches the grip point without turning, for cases where the layout must stay as set.
    void tapDial(int n) { tap(kDialX[n - 1] + 50, 359); }
    // Works in the puzzle and at the helm alike, since both name their pictures dial1 to dial4.
    double dial(int n) { return inScene("dial" + std::to_string(n))->rotation; }
    json dialLayout() { return savedSettings()["wheel1DialPuzzle"]; }
    // Desk wheel w's button, up or down.
    void press(int w, bool up, int times = 1) {
        static const double xs[3] = {315, 513, 711};
        for (int i = 0; i < times; ++i) tap(xs[w - 1], up ? 300 : 500);
    }
    json deskLayout() { return savedSettings()["deckRoomDeskPuzzle"]; }
};

// ---------------------------------------------------------------- the helm

TEST_F(ShipHelm, TheWheelIsRustedWhateverIsHeldAndTheCabinetOpensThePuzzle) {
    seedSave("{}", R"(["crowbar"])");
    start();
    enter("scene_wheel_1");
    wait(300);
    select("crowbar");
    tap(280, 220);
    EXPECT_EQ(banner(), "The ship's wheel has rusted solid");
    // The helm gives no wrong-item answer and leaves the selection alone, so the item is not
    // treated as tried on the wheel.
    EXPECT_EQ(wh::currentSelectedItem, "crowbar");
    // Started by hand so that there is a ship sound whose fade-out the next tap can show.
    wh::core.playAudioShip();
    tap(280, 395);
    EXPECT_TRUE(channel(wh::kChannelShip).fadingOut);
    wait(2200);
    EXPECT_EQ(scene(), "scene_wheel_1_puzzle");
    // Channel 4 carries the puzzle music; the solving test starts it with playAudioPuzzle and
    // watches the same channel fade.
    EXPECT_TRUE(engine::audio().isPlaying(4));
}

TEST_F(ShipHelm, TheWaterShimmersOncePerVisit) {
    seedSave("{}");
    start();
    enter("scene_wheel_1");
    wait(900);  // frames 1 and 2 in
    EXPECT_EQ(alphaOf("water1"), 1);
    EXPECT_EQ(alphaOf("water2"), 1);
    wait(1800 + 1800);
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(alphaOf("water" + std::to_string(f)), 0) << f;
    // Another five seconds would catch a shimmer that starts over.
    wait(5000);
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(alphaOf("water" + std::to_string(f)), 0) << f;
}

TEST_F(ShipHelm, TheMiniatureFollowsTheSavedDialsAndShowsDialThreeOnlyOnceFitted) {
    // Each angle is 10 times its dial's number, so a mixed-up index shows.
    seedSave("{}", "[]", R"({"wheel1DialPuzzle":[10,20,30,40]})");
    start();
    enter("scene_wheel_1");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(dial(n), 10.0 * n);
    EXPECT_EQ(alphaOf("dial3"), 0);
    EXPECT_EQ(alphaOf("dial1"), 1);
    // Set before the puzzle is built, so that dial 3 is there to be turned: 30 saved plus a drag
    // of 15 gives the 45 read back at the helm.
    wh::steps.set("wheel1PuzzleDialAdded");
    enter("scene_wheel_1_puzzle");
    dragDial(3, 0, 15);
    tapBack();
    wait(1000);
    ASSERT_EQ(scene(), "scene_wheel_1");
    EXPECT_EQ(alphaOf("dial3"), 1);
    EXPECT_NEAR(dial(3), 45, 1e-6);
}

// ---------------------------------------------------------------- the dial puzzle

TEST_F(ShipHelm, TheBrassDialFitsTheSocket) {
    seedSave("{}", R"(["crowbar","brass_dial"])");
    start();
    enter("scene_wheel_1_puzzle");
    wait(300);
    EXPECT_EQ(alphaOf("dial3"), 0);
    // The same point is tried empty-handed, with a wrong item and with the right one, and each has
    // its own answer.
    tap(608, 359);
    EXPECT_EQ(banner(), "One of the dials is missing");
    select("crowbar");
    tap(608, 359);
    EXPECT_TRUE(wrongItemShown());
    select("brass_dial");
    tap(608, 359);
    EXPECT_EQ(banner(), "The brass dial fits perfectly");
    EXPECT_GT(plays("trail10PuzzleNotch"), 0);
    EXPECT_TRUE(savedFlag("wheel1PuzzleDialAdded"));
    EXPECT_FALSE(savedHolds("brass_dial"));
    EXPECT_EQ(alphaOf("dial3"), 1);
    // The socket lies at the dial's own centre, so once filled it must stop answering and leave
    // touches there to the dial.
    EXPECT_FALSE(armedSpot("socket"));
}

// The hot-spot points: dials 1, 3 and 4 gripped 50 right of their centres.
TEST_F(ShipHelm, EachDialTurnsFromItsGripPoint) {
    seedSave(R"({"wheel1PuzzleDialAdded":true})");
    start();
    enter("scene_wheel_1_puzzle");
    wait(300);
    for (int n : {1, 3, 4}) {
        dragDial(n, 0, 30);
        EXPECT_NEAR(dial(n), 30, 1e-6) << n;
    }
    // Dial 2 is left alone to show that turning its neighbours, a little over 190 to either side,
    // does not move it.
    EXPECT_EQ(dial(2), 0);
}

TEST_F(ShipHelm, ADialTurnsPastZeroEitherWayAndAcrossTheLeftWithoutAJump) {
    struct Case {
        const char* label;
        double start, from, to, end;
    };
    // Angles wrap at 360: 350 + 20 = 370 reads 10, and 10 - 20 = -10 reads 350. In the third case
    // the finger crosses 180, where a signed angle flips from 180 to -180; taken raw, that step
    // would turn the dial by nearly a full circle.
    const std::vector<Case> cases = {
        {"clockwise past 0", 350, 0, 20, 10},
        {"anticlockwise past 0", 10, 0, -20, 350},
        {"the finger passing left of the centre", 100, 170, 190, 120},
    };
    seedSave("{}");
    start();
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        wh::settings.set("wheel1DialPuzzle", json::array({0, c.start, 0, 0}));
        // The detour through the helm makes the puzzle be built again with the layout just set.
        enter("scene_wheel_1");
        enter("scene_wheel_1_puzzle");
        // The angle is watched during the drag as well, since a leap there and back would still
        // end on the right value.
        dragDial(2, c.from, c.to, noJump([&] { return dial(2); }));
        EXPECT_NEAR(dial(2), c.end, 1e-6);
        EXPECT_NEAR(dialLayout()[1].get<double>(), c.end, 1e-6);
    }
}

TEST_F(ShipHelm, TheBandsSolveOnlyInsideTheirEdgesAndNeverWithoutTheBrassDial) {
    // The seeded photo is the one that goes with this puzzle's clue; solving must remove it from
    // the list.
    seedSave("{}", "[]", "", R"(["gun_deck_2_loose_board"])");
    start();
    // The socket empty: the right angles never solve.
    wh::settings.set("wheel1DialPuzzle", json::array({90, 0, 270, 180}));
    enter("scene_wheel_1_puzzle");
    // The tap gives the puzzle a touch on which to judge the layout while leaving the angles as
    // they were set.
    tapDial(1);
    EXPECT_FALSE(savedFlag("wheel1PuzzleCompleted"));
    wh::steps.set("wheel1PuzzleDialAdded");
    // Around the solution 90, 0, 270, 180 each row moves one dial by 10, once each way, so being
    // exactly 10 off is already wrong. On the low side of dial 2 that is 350, not -10.
    const std::vector<std::vector<double>> unsolved = {
        {80, 0, 270, 180},   {100, 0, 270, 180},  {90, 350, 270, 180}, {90, 10, 270, 180},
        {90, 0, 260, 180},   {90, 0, 280, 180},   {90, 0, 270, 170},   {90, 0, 270, 190},
    };
    for (auto& layout : unsolved) {
        wh::settings.set("wheel1DialPuzzle", layout);
        enter("scene_wheel_1");
        enter("scene_wheel_1_puzzle");
        tapDial(1);
        EXPECT_FALSE(savedFlag("wheel1PuzzleCompleted")) << json(layout).dump();
    }
    // Dial 2 untouched at 0, the others set: solved.
    wh::settings.set("wheel1DialPuzzle", json::array({90, 0, 270, 150}));
    enter("scene_wheel_1");
    enter("scene_wheel_1_puzzle");
    wh::core.playAudioPuzzle();
    // Later waits are counted from here, taking off the time the drags have used. The music must
    // not be fading at 590 ms but must be by 620, which brackets a start near 600.
    long long t0 = now();
    dragDial(4, 0, 30);
    EXPECT_TRUE(savedFlag("wheel1PuzzleCompleted"));
    EXPECT_EQ(savedPhotos(), json::array());
    EXPECT_GT(plays("unlock1"), 0);
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_FALSE(hudShown());
    // The dials ignore touches meanwhile.
    dragDial(1, 0, 40);
    EXPECT_EQ(dial(1), 90);
    wait(t0 + 590 - now());
    EXPECT_FALSE(channel(4).fadingOut);
    wait(30);
    EXPECT_TRUE(channel(4).fadingOut);
    // The helm shows the lid shut, and opens it 600 ms after it is shown.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 && !(scene() == "scene_wheel_1" && game()->shown()); ++i) wait(20);
        return scene() == "scene_wheel_1";
    }());
    long long shownAt = now();
    EXPECT_EQ(alphaOf("lidClosed"), 1);
    EXPECT_EQ(alphaOf("lidOpen"), 0);
    EXPECT_FALSE(itemShown("rusty_key"));
    EXPECT_FALSE(armedSpot("clickareaCabinet"));
    wait(shownAt + 620 - now());
    EXPECT_GT(plays("openLid2"), 0);
    EXPECT_TRUE(itemShown("rusty_key"));
    // Taken during the lid's fade (once the curtain of the return has gone),
    // the key never shows again.
    wait(100);
    tapItem("rusty_key");
    EXPECT_TRUE(savedHolds("rusty_key"));
    EXPECT_EQ(banner(), "You take the rusty key");
    wait(700);
    EXPECT_FALSE(itemShown("rusty_key"));
    EXPECT_EQ(alphaOf("lidOpen"), 1);
    // Any other visit: the lid open at once, no sound.
    enter("scene_main_deck_1");
    enter("scene_wheel_1");
    EXPECT_EQ(alphaOf("lidOpen"), 1);
    EXPECT_EQ(alphaOf("lidClosed"), 0);
    wait(1000);
    // The lid was heard earlier in this test, so plays() does not count from the test's start; 0
    // here means that this visit was silent.
    EXPECT_EQ(plays("openLid2"), 0);
}

TEST_F(ShipHelm, ThePuzzleRebuiltSolvedShowsItsBackButtonAndTheHelmTheOpenLid) {
    seedSave(R"({"wheel1PuzzleDialAdded":true,"wheel1PuzzleCompleted":true})", "[]",
         R"({"wheel1DialPuzzle":[90,0,270,180]})");
    start();
    enter("scene_wheel_1_puzzle");
    wait(300);
    dragDial(1, 0, 40);
    EXPECT_EQ(dial(1), 90);
    // While solving, the button is hidden because the game returns by itself. A puzzle built
    // already solved has no such return under way, so without the button the player would be
    // stuck.
    ASSERT_TRUE(game()->backButton->isVisible);
    tapBack();
    wait(1000);
    ASSERT_EQ(scene(), "scene_wheel_1");
    EXPECT_EQ(alphaOf("lidOpen"), 1);
    EXPECT_TRUE(itemShown("rusty_key"));
}

TEST_F(ShipHelm, AMissingOrMalformedDialLayoutReadsAsTheDefault) {
    // The cases are a missing layout, one that is too short, one that is no array, and one with an
    // entry that is no number. One bad entry discards the whole layout: dials 1, 2 and 4 read 0 as
    // well.
    for (const char* bad : {R"({})", R"({"wheel1DialPuzzle":[1,2,3]})", R"({"wheel1DialPuzzle":"x"})",
                            R"({"wheel1DialPuzzle":[1,2,null,4]})"}) {
        SCOPED_TRACE(bad);
        if (started) wh::shutdownGame();
        started = false;
        seedSave(R"({"wheel1PuzzleDialAdded":true})", "[]", bad);
        start();
        // value() gives null for a missing key, so the comparison below also covers the save that
        // has no layout.
        json before = savedSettings().value("wheel1DialPuzzle", json());
        enter("scene_wheel_1");
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(dial(n), 0) << "miniature " << n;
        enter("scene_wheel_1_puzzle");
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(dial(n), 0) << "dial " << n;
        EXPECT_EQ(savedSettings().value("wheel1DialPuzzle", json()), before) << "written before any move";
        dragDial(2, 0, 30);
        // The first move stores a full layout of four in place of the bad one.
        EXPECT_EQ(dialLayout().size(), 4u);
    }
}

// ---------------------------------------------------------------- the desk wheels

TEST_F(ShipHelm, ANewDeskShowsZerosAndTheWheelsStopAtZeroAndNine) {
    seedSave("{}");
    start();
    enter("scene_deck_room_1_desk_puzzle");
    wait(300);
    // Digit 0 puts a strip at y 786, and each digit more lifts it by 86. A button that can go no
    // further shows its disabled picture.
    for (int w = 1; w <= 3; ++w) {
        EXPECT_EQ(inScene("strip" + std::to_string(w))->y, 786) << w;
        EXPECT_EQ(alphaOf("downDisabled" + std::to_string(w)), 1) << w;
        EXPECT_EQ(alphaOf("upDisabled" + std::to_string(w)), 0) << w;
    }
    json before = savedSettings().value("deckRoomDeskPuzzle", json());
    // Down at 0: no sound, no move, no save.
    press(1, false);
    // Longer than the 300 ms slide, so a strip that had moved would be seen in its new place.
    wait(350);
    EXPECT_EQ(plays("deckRoomPuzzleButton"), 0);
    EXPECT_EQ(inScene("strip1")->y, 786);
    EXPECT_EQ(savedSettings().value("deckRoomDeskPuzzle", json()), before);
    // Up nine times to 9, then once more: nothing.
    for (int i = 0; i < 9; ++i) {
        press(2, true);
        wait(50);
    }
    wait(350);
    EXPECT_EQ(deskLayout(), json::array({0, 9, 0}));
    // 786 - 774 = 12, the highest place of the strip.
    EXPECT_EQ(inScene("strip2")->y, 786 - 86 * 9);
    EXPECT_EQ(alphaOf("upDisabled2"), 1);
    EXPECT_EQ(alphaOf("downDisabled2"), 0);
    wait(1000);
    press(2, true);
    EXPECT_EQ(plays("deckRoomPuzzleButton"), 0);
    wait(350);
    EXPECT_EQ(inScene("strip2")->y, 786 - 86 * 9);
    EXPECT_EQ(deskLayout(), json::array({0, 9, 0}));
    // Down again: the up button is enabled; the strip slides 300 ms.
    press(2, false);
    wait(150);
    // Half of the 300 ms is half a digit on the way from 9 to 8: 786 - 731 = 55.
    EXPECT_NEAR(inScene("strip2")->y, 786 - 86 * 8.5, 1);
    wait(200);
    EXPECT_EQ(alphaOf("upDisabled2"), 0);
    EXPECT_EQ(deskLayout(), json::array({0, 8, 0}));
    // Leaving keeps the digits.
    enter("scene_deck_room_1");
    enter("scene_deck_room_1_desk_puzzle");
    EXPECT_EQ(inScene("strip2")->y, 786 - 86 * 8);
}

TEST_F(ShipHelm, TheCodeSolvesOnTheCompletingPressAndTheRoomOpensTheDeskOnce) {
    // The two runs differ in the clue board carried: solving uses up the joined board but leaves a
    // single half in the inventory.
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "the joined board held" : "only one half held");
        freshFolder();
        seedSave("{}", held ? R"(["crowbar","clue_board_both"])" : R"(["crowbar","clue_board_left"])");
        start();
        enter("scene_deck_room_1_desk_puzzle");
        wait(300);
        wh::core.playAudioPuzzle();
        press(1, true, 6);
        press(2, true, 9);
        // One press short of the code: 6, 9, 6 must not solve, and the next press completes it.
        press(3, true, 6);
        EXPECT_FALSE(savedFlag("deckRoom1DeskPuzzleCompleted"));
        long long t0 = now();
        press(3, true);
        EXPECT_TRUE(savedFlag("deckRoom1DeskPuzzleCompleted"));
        EXPECT_EQ(deskLayout(), json::array({6, 9, 7}));
        EXPECT_FALSE(game()->backButton->isVisible);
        EXPECT_FALSE(hudShown());
        EXPECT_EQ(savedItems(), held ? json::array({"crowbar"}) : json::array({"crowbar", "clue_board_left"}));
        // Inert now.
        press(1, true);
        EXPECT_EQ(deskLayout(), json::array({6, 9, 7}));
        wait(t0 + 320 - now());
        EXPECT_GT(plays("unlock1"), 0);
        ASSERT_TRUE([&] {
            for (int i = 0; i < 60 && !(scene() == "scene_deck_room_1" && game()->shown()); ++i) wait(20);
            return scene() == "scene_deck_room_1";
        }());
        long long shownAt = now();
        EXPECT_EQ(alphaOf("deskClosed"), 1);
        // With the code solved the desk no longer answers, so it does not lead back into the
        // puzzle.
        EXPECT_FALSE(armedSpot("desk"));
        wait(shownAt + 620 - now());
        EXPECT_GT(plays("deckRoomDeskOpen"), 0);
        // The items take touches under the closed desk, once the return's curtain has gone.
        wait(100);
        // About 720 ms after the room was shown the closed desk is still partly drawn, and the
        // items must answer all the same.
        EXPECT_GT(alphaOf("deskClosed"), 0);
        tapItem("gold_ring_2");
        EXPECT_TRUE(savedHolds("gold_ring_2"));
        EXPECT_EQ(banner(), "You take the large gold ring");
        wait(600);
        EXPECT_EQ(alphaOf("deskClosed"), 0);
        closeSatchel();
        tapItem("clue_stone_glyphs");
        EXPECT_TRUE(savedHolds("clue_stone_glyphs"));
        EXPECT_EQ(banner(), "You take the stone glyph carving");
        // Down the stairs and back: the desk open at once, no sound.
        enter("scene_gun_deck_1");
        enter("scene_deck_room_1");
        EXPECT_EQ(alphaOf("deskClosed"), 0);
        wait(1500);
        EXPECT_EQ(plays("deckRoomDeskOpen"), 0);
    }
}

TEST_F(ShipHelm, AMissingOrMalformedDeskLayoutReadsAsTheDefault) {
    // In order: missing, too short, a string, a fraction, above 9, below 0, and no array. One bad
    // digit rejects them all: after [1,10,3] a press on wheel 3 gives 0, 0, 1 and not a last digit
    // of 4.
    for (const char* bad : {R"({})", R"({"deckRoomDeskPuzzle":[1,2]})", R"({"deckRoomDeskPuzzle":[1,"2",3]})",
                            R"({"deckRoomDeskPuzzle":[1,2.5,3]})", R"({"deckRoomDeskPuzzle":[1,10,3]})",
                            R"({"deckRoomDeskPuzzle":[-1,2,3]})", R"({"deckRoomDeskPuzzle":{"a":1}})"}) {
        SCOPED_TRACE(bad);
        if (started) wh::shutdownGame();
        started = false;
        seedSave("{}", "[]", bad);
        start();
        json before = savedSettings().value("deckRoomDeskPuzzle", json());
        enter("scene_deck_room_1_desk_puzzle");
        for (int w = 1; w <= 3; ++w) EXPECT_EQ(inScene("strip" + std::to_string(w))->y, 786);
        EXPECT_EQ(savedSettings().value("deckRoomDeskPuzzle", json()), before) << "written before any press";
        press(3, true);
        EXPECT_EQ(deskLayout(), json::array({0, 0, 1}));
    }
}

// ---------------------------------------------------------------- the deck room and its wall

TEST_F(ShipHelm, TheDeckRoomLeadsOut) {
    seedSave("{}");
    start();
    // Only the first entry needs its type written out; the list takes its element type from it.
    for (auto [x, y, to] : {std::tuple{20.0, 384.0, "scene_main_deck_2"}, {320.0, 370.0, "scene_gun_deck_1"},
                            {155.0, 220.0, "scene_deck_room_1_wall"}, {840.0, 270.0, "scene_deck_room_1_desk_puzzle"}}) {
        enter("scene_deck_room_1");
        wait(300);
        EXPECT_EQ(sceneAfterTap(x, y, 2200), to);
    }
}

TEST_F(ShipHelm, ThePegSlidesThePanelAsideOverRingThree) {
    seedSave("{}", R"(["crowbar","wood_peg"])");
    start();
    enter("scene_deck_room_1_wall");
    wait(300);
    // This pointer serves for the present visit only. After the wall is entered again the panel is
    // looked up by name.
    auto* panel = inScene("panel");
    // The hole's answers: a description empty-handed, a wrong-item text for the crowbar.
    auto holeAnswers = [&] {
        tap(415, 260);
        EXPECT_EQ(banner(), "There is a small hole in the wall here");
        select("crowbar");
        tap(415, 260);
        EXPECT_TRUE(wrongItemShown());
    };
    tap(415, 445);
    EXPECT_EQ(banner(), "The wooden wall is recessed here");
    EXPECT_EQ(plays("gunDeck2MoveBoard"), 1);
    // A tap during the jiggle: the banner again, no second jiggle.
    wait(100);
    tap(415, 445);
    EXPECT_EQ(plays("gunDeck2MoveBoard"), 1);
    // Now 350 ms after the first tap, the panel must be back in place; a jiggle restarted by the
    // second tap could still hold it off 415.
    wait(250);
    EXPECT_EQ(panel->x, 415);
    holeAnswers();
    // The peg during a jiggle: the slide wins and ends at 644.
    closeSatchel();
    tap(415, 445);
    wait(100);
    select("wood_peg");
    // A jiggle ends with the panel at 415 and the slide with it at 644. The slide has to stop the
    // jiggle, or the two would pull the panel to different places.
    tap(415, 260);
    EXPECT_TRUE(savedFlag("deckRoom1PegPlaced"));
    EXPECT_FALSE(savedHolds("wood_peg"));
    EXPECT_GT(plays("deckRoomPuzzleButton"), 0);
    EXPECT_GT(plays("deckRoomWallPanel"), 0);
    EXPECT_EQ(alphaOf("peg"), 1);
    // The panel stops answering as soon as the peg is in, well before it has slid clear, so that
    // it does not take the touch meant for the ring beneath.
    EXPECT_FALSE(armedSpot("panel"));
    // Ring 3 can be taken at once, while the panel slides.
    ASSERT_TRUE(itemShown("gold_ring_3"));
    closeSatchel();
    tapItem("gold_ring_3");
    EXPECT_TRUE(savedHolds("gold_ring_3"));
    wait(1300);
    EXPECT_EQ(panel->x, 644);
    // The hole keeps its answers.
    holeAnswers();
    // Later visits: peg in, no panel, no ring; the room shows the peg.
    enter("scene_deck_room_1");
    EXPECT_EQ(alphaOf("pegPlaced"), 1);
    enter("scene_deck_room_1_wall");
    // Built with the peg already placed, the panel is gone from the start and no slide is played.
    EXPECT_EQ(alphaOf("panel"), 0);
    EXPECT_EQ(alphaOf("peg"), 1);
    EXPECT_FALSE(itemShown("gold_ring_3"));
}

}  // namespace
