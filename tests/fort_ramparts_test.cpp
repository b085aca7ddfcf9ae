// The fort's ramparts played headless: the cannon with its close-up, the shot
// through the cut scene and the village gate, the middle rampart, the third
// rampart and its dial lock.
#include "fort_upper_fixture.h"

#include "library/puzzle_mechanics.h"

using json = nlohmann::json;
using testing_support::inScene;

namespace {

// The cannon's progress is a chain of saved flags: powder and ball placed, ball shown, lit, fired.
// The tests enter that chain at chosen points by seeding flags, then check which step the next
// scene plays and that a finished step is not played again. The cannon group is looked up at each
// call, because the rampart is shown more than once in a test.
class FortRamparts : public FortUpper {
protected:
    engine::DisplayObject* cannonGroup() { return inScene("cannonGroup"); }
    void tapCannon() { tap(248, 335); }
    void tapTouchHole() { tap(512, 384); }
};

}  // namespace

// ---------------------------------------------------------------- the cannon close-up

TEST_F(FortRamparts, TheTouchHoleAnswersPowderBallAndFlintInEitherOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        const char* item;
        const char* banner;  // "" for a wrong-item text
    };
    // Powder is asked for first: flint without it gives the general hint, with the ball in or not.
    // The missing ball is named once the powder is there. The crowbar gets the wrong-item text in
    // either state.
    const std::vector<Case> cases = {
        {"nothing, no powder", {}, "", "A touch-hole with an empty priming dish"},
        {"nothing, ball in, no powder", {"fortTop1CannonCannonballPlaced"}, "", "A touch-hole with an empty priming dish"},
        {"nothing, powder in", {"fortTop1CannonGunpowderPlaced"}, "", "The priming dish is full of gunpowder"},
        {"nothing, powder and ball in", {"fortTop1CannonGunpowderPlaced", "fortTop1CannonCannonballPlaced"}, "",
         "The priming dish is full of gunpowder"},
        {"flint, no powder", {}, "flint", "Something is missing"},
        {"flint, ball in, no powder", {"fortTop1CannonCannonballPlaced"}, "flint", "Something is missing"},
        {"flint, powder and no ball", {"fortTop1CannonGunpowderPlaced"}, "flint", "There is no cannonball in the cannon"},
        {"another item, no powder", {}, "crowbar", ""},
        {"another item, powder in", {"fortTop1CannonGunpowderPlaced"}, "crowbar", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (started) wh::shutdownGame();
        started = false;
        seedFlags(c.flags);
        seedItems({"flint", "crowbar"});
        start();
        enter("scene_fort_top_1_cannon");
        // With an empty name nothing is selected, which stands for a bare tap on the touch-hole.
        if (*c.item) select(c.item);
        tapTouchHole();
        if (*c.banner) EXPECT_EQ(banner(), c.banner);
        else EXPECT_TRUE(wrongItemShown()) << banner();
        // A refused item stays selected, and a bare tap selects nothing.
        EXPECT_EQ(wh::currentSelectedItem, c.item);
        EXPECT_EQ(scene(), "scene_fort_top_1_cannon");
        EXPECT_FALSE(savedFlag("fortTop1CannonLit"));
    }
}

TEST_F(FortRamparts, PowderThenBallThenFlintLightsTheCannonAndKeepsTheFlint) {
    seedItems({"gunpowder", "cannonball", "flint"});
    start();
    wh::core.playAudioShip();
    enter("scene_fort_top_1_cannon");
    select("gunpowder");
    tapTouchHole();
    EXPECT_TRUE(savedFlag("fortTop1CannonGunpowderPlaced"));
    EXPECT_FALSE(savedHolds("gunpowder"));
    EXPECT_EQ(game()->picture("gunpowder")->alpha, 1);
    EXPECT_EQ(plays("powderInDish"), 1);
    // The powder goes in without any banner; the picture and the sound are the whole answer.
    EXPECT_EQ(banner(), "");

    // The ball goes in here too: the close-up closes itself after 200 ms.
    select("cannonball");
    tapTouchHole();
    EXPECT_TRUE(savedFlag("fortTop1CannonCannonballPlaced"));
    // The ball is saved as placed but not as shown. That difference is what makes the rampart play
    // the roll on the return.
    EXPECT_FALSE(savedFlag("fortTop1CannonCannonballPlacedShown"));
    EXPECT_FALSE(savedHolds("cannonball"));
    EXPECT_FALSE(game()->backButton->isVisible);
    // The curtain is still open at 190 ms and down at 220 ms, around the 200 ms delay.
    wait(190);
    EXPECT_FALSE(curtainUp());
    wait(30);
    EXPECT_TRUE(curtainUp());
    waitForScene("scene_fort_top_1");
    wait(2500);  // the roll after the close-up
    // The second half needs the roll to be over, so the test stops here if it is not.
    ASSERT_TRUE(savedFlag("fortTop1CannonCannonballPlacedShown"));

    enter("scene_fort_top_1_cannon");
    select("flint");
    tapTouchHole();
    EXPECT_TRUE(savedFlag("fortTop1CannonLit"));
    // Unlike the powder and the ball, the flint is not used up; it is merely deselected.
    EXPECT_TRUE(savedHolds("flint"));
    EXPECT_EQ(wh::currentSelectedItem, "");
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_FALSE(game()->spotOn("touchHole"));
    EXPECT_EQ(plays("trail7BombFuse"), 1);
    // The fuse burns for 1500 ms: at 1490 the close-up still shows with both flames glowing, and
    // at 1510 the curtain is down.
    wait(1490);
    EXPECT_EQ(scene(), "scene_fort_top_1_cannon");
    EXPECT_GT(game()->picture("flame1")->alpha, 0);
    EXPECT_GT(game()->picture("flame2")->alpha, 0);
    wait(20);
    EXPECT_TRUE(curtainUp());
    EXPECT_TRUE(reachScene("scene_fort_top_1", 6000));
}

TEST_F(FortRamparts, BallBeforePowderAlsoWorks) {
    seedItems({"gunpowder", "cannonball", "flint"});
    start();
    enter("scene_fort_top_1_cannon");
    select("cannonball");
    tapTouchHole();
    waitForScene("scene_fort_top_1");
    // The rampart rolls the ball in first, and the wait lets that finish before the close-up is
    // opened again.
    wait(2000);
    enter("scene_fort_top_1_cannon");
    select("flint");
    tapTouchHole();
    // The ball is in but the dish is empty, so the flint gets the same hint as with nothing
    // loaded.
    EXPECT_EQ(banner(), "Something is missing");
    select("gunpowder");
    tapTouchHole();
    select("flint");
    tapTouchHole();
    EXPECT_TRUE(savedFlag("fortTop1CannonLit"));
}

// ---------------------------------------------------------------- loading the ball

TEST_F(FortRamparts, TheBallLoadedOnTheRampartRollsInAtOnceWithItsBanner) {
    seedItems({"cannonball"});
    start();
    enter("scene_fort_top_1");
    wait(500);
    select("cannonball");
    tapCannon();
    EXPECT_TRUE(savedFlag("fortTop1CannonCannonballPlaced"));
    // Both flags are set by the one tap, because here the player watches the roll at once and no
    // later visit has to play it.
    EXPECT_TRUE(savedFlag("fortTop1CannonCannonballPlacedShown"));
    EXPECT_FALSE(savedHolds("cannonball"));
    EXPECT_EQ(scene(), "scene_fort_top_1");
    // The three spots are dead during the roll, so the player cannot leave or tap the cannon
    // halfway.
    for (const char* s : {"cannon", "rightEdge", "foot"}) EXPECT_FALSE(game()->spotOn(s)) << s;
    auto* ball = inScene("cannonball");
    // The ball appears 200 ms after the tap at x 260, then rolls 37 to the right to 297 while
    // turning half a circle.
    wait(190);
    EXPECT_EQ(ball->alpha, 0);
    wait(20);
    EXPECT_EQ(ball->alpha, 1);
    EXPECT_EQ(ball->x, 260);
    wait(1300);
    EXPECT_EQ(ball->x, 297);
    EXPECT_EQ(ball->rotation, 180);
    EXPECT_EQ(plays("ballRollAndDrop"), 1);
    EXPECT_EQ(banner(), "The cannonball rolls into the cannon");
    EXPECT_TRUE(wh::hud.isShown());
    for (const char* s : {"cannon", "rightEdge", "foot"}) EXPECT_TRUE(game()->spotOn(s)) << s;

    // Later visits show no ball and roll nothing.
    enter("scene_fort_top_2");
    enter("scene_fort_top_1");
    wait(3000);
    EXPECT_EQ(inScene("cannonball")->alpha, 0);
    // This is the count of the later visit, not of the roll above, and stays at 0.
    EXPECT_EQ(plays("ballRollAndDrop"), 0);
}

TEST_F(FortRamparts, TheBallLoadedInTheCloseUpRollsInOnTheRampartWithoutABanner) {
    // Placed without shown is the state in which the close-up leaves the save.
    seedFlags({"fortTop1CannonCannonballPlaced"});
    start();
    enter("scene_fort_top_1");
    // The flag is saved on arrival, before the ball is visible, so leaving during the roll does
    // not bring it back.
    EXPECT_TRUE(savedFlag("fortTop1CannonCannonballPlacedShown"));
    for (const char* s : {"cannon", "rightEdge", "foot"}) EXPECT_FALSE(game()->spotOn(s)) << s;
    auto* ball = inScene("cannonball");
    // enter() itself lets a little time pass, so waiting 540 here is still just short of the 600
    // ms and 560 is just past it.
    wait(540);  // 600 ms after the showing
    EXPECT_EQ(ball->alpha, 0);
    wait(20);
    EXPECT_EQ(ball->alpha, 1);
    wait(1400);
    EXPECT_EQ(ball->x, 297);
    EXPECT_EQ(plays("ballRollAndDrop"), 1);
    // The ball loaded on the rampart itself ends with a banner; this one ends without.
    EXPECT_EQ(banner(), "");
    EXPECT_TRUE(game()->spotOn("cannon"));

    // The restart reads the save back, which shows that the roll was recorded on disk and not just
    // in memory.
    restart();
    enter("scene_fort_top_1");
    wait(2500);
    EXPECT_EQ(inScene("cannonball")->alpha, 0);
}

TEST_F(FortRamparts, AnotherItemOnTheRampartsCannonLeadsIntoTheCloseUp) {
    seedItems({"crowbar"});
    start();
    enter("scene_fort_top_1");
    wait(500);
    select("crowbar");
    tapCannon();
    // The rampart does not judge the crowbar. It passes the player on to the close-up, where the
    // touch-hole gives the answer.
    EXPECT_FALSE(wrongItemShown()) << banner();
    waitForScene("scene_fort_top_1_cannon");
    EXPECT_TRUE(savedHolds("crowbar"));
}

TEST_F(FortRamparts, TheWaysOffTheRampart) {
    start();
    enter("scene_fort_top_1");
    wait(500);
    auto hs = state()["hotspots"];
    std::map<std::string, json> spots;
    // The spots are filed by name so that the checks do not depend on their order in the state.
    for (auto& h : hs) spots[h["name"]] = h;
    // x and y are the top left corner. The cannon's middle is 80 + 168 = 248 across and 193 + 142
    // = 335 down, exactly where tapCannon() taps; the taps at (960, 370) and (410, 630) below are
    // the middles of the other two.
    EXPECT_EQ(spots["cannon"], (json{{"name", "cannon"}, {"x", 80}, {"y", 193}, {"w", 336}, {"h", 284}}));
    EXPECT_EQ(spots["rightEdge"], (json{{"name", "rightEdge"}, {"x", 880}, {"y", 155}, {"w", 160}, {"h", 430}}));
    EXPECT_EQ(spots["foot"], (json{{"name", "foot"}, {"x", 180}, {"y", 490}, {"w", 460}, {"h", 280}}));
    tap(960, 370);
    waitForScene("scene_fort_top_2");
    tap(80, 370);
    waitForScene("scene_fort_top_1");
    tap(410, 630);
    EXPECT_EQ(plays("footstepsStonePath"), 1);
    waitForScene("scene_fort_courtyard_1");
}

// ---------------------------------------------------------------- the shot

TEST_F(FortRamparts, TheShotPlaysThroughTheCutSceneAndTheVillageGateBackToTheRampart) {
    // Lit without fired is what starts the shot when the rampart shows. The shown flag is included
    // so that the ball does not roll in as well.
    seedFlags({"fortTop1CannonGunpowderPlaced", "fortTop1CannonCannonballPlaced", "fortTop1CannonCannonballPlacedShown",
               "fortTop1CannonLit"});
    seedItems({"flint"});
    start();
    wh::core.playAudioShip();
    wait(1500);
    // The later checks on the ship's music would mean nothing if it were not playing now.
    ASSERT_TRUE(engine::audio().isPlaying(wh::kChannelShip));
    // Playing on means more than being audible: the channel must not be fading, and neither the
    // island nor the puzzle music may have started beside it.
    auto shipPlaysOn = [] {
        return engine::audio().isPlaying(wh::kChannelShip) && !channel(wh::kChannelShip).fadingOut &&
               !engine::audio().isPlaying(wh::kChannelIsland) && !engine::audio().isPlaying(wh::kChannelPuzzle);
    };
    // The scene is shown directly and not through enter(), so that the waits below count from the
    // showing itself.
    ASSERT_TRUE(engine::scenes().gotoScene("scene_fort_top_1"));
    // Saved as the rampart shows, before anything moves.
    EXPECT_TRUE(savedFlag("fortTop1CannonFired"));
    // The cannon starts at -160 and ends at -80, 30 lower, after the recoil. Later visits must
    // draw it at the end position.
    EXPECT_EQ(cannonGroup()->x, -160);
    EXPECT_FALSE(wh::hud.isShown());
    for (const char* s : {"cannon", "rightEdge", "foot"}) EXPECT_FALSE(game()->spotOn(s)) << s;
    wait(500);
    EXPECT_GT(inScene("flame1")->alpha, 0);  // both glowing from alpha 0
    EXPECT_GT(inScene("flame2")->alpha, 0);
    EXPECT_GT(inScene("flame2")->xScale, 0.3);
    // With the 500 before it this makes 2990 ms, just short of the explosion at 3 seconds; the
    // next 20 ms step past it.
    wait(2490);
    EXPECT_EQ(plays("trail7BombExplode"), 0);
    wait(20);
    EXPECT_EQ(plays("trail7BombExplode"), 1);
    wait(300);
    EXPECT_EQ(cannonGroup()->x, -80);
    EXPECT_EQ(cannonGroup()->y, 30);
    wait(470);  // 3790
    EXPECT_FALSE(curtainUp());
    wait(30);
    EXPECT_TRUE(curtainUp());
    EXPECT_TRUE(reachScene("scene_fort_top_1_cannon_cut_scene", 6000));
    EXPECT_TRUE(shipPlaysOn());
    // The cut scene does not save itself as the current scene, so a game left during it continues
    // on the rampart.
    EXPECT_EQ(wh::settings.getString("currentScene"), "scene_fort_top_1");

    // The cut scene's own fade, 2700 ms from its showing.
    wait(1800);
    EXPECT_EQ(plays("metalHandle3"), 1);
    wait(890);
    EXPECT_FALSE(curtainUp());
    wait(30);
    EXPECT_TRUE(curtainUp());
    EXPECT_TRUE(reachScene("scene_village_gate", 6000));
    // The gate is saved as lifted on arrival, before the rope is heard, so an interrupted lift is
    // not repeated.
    EXPECT_TRUE(savedFlag("villageGateDoorLifted"));
    EXPECT_EQ(wh::settings.getString("currentScene"), "scene_village_gate");
    EXPECT_TRUE(wh::mapScenes.isVisited("villageGate"));
    EXPECT_FALSE(wh::hud.isShown());
    wait(620);
    EXPECT_EQ(plays("ropeRetracting"), 1);
    EXPECT_TRUE(shipPlaysOn());
    wait(2960);  // 3580 after the showing
    EXPECT_FALSE(curtainUp());
    wait(40);
    EXPECT_TRUE(curtainUp());
    waitForScene("scene_fort_top_1");
    EXPECT_TRUE(shipPlaysOn());
    EXPECT_EQ(cannonGroup()->x, -80);
    EXPECT_EQ(cannonGroup()->y, 30);
    EXPECT_TRUE(wh::hud.isShown());
    // The wait is longer than the 3 seconds from showing to explosion, so a shot started a second
    // time would be heard by now.
    wait(4000);
    EXPECT_EQ(plays("trail7BombExplode"), 0);
    EXPECT_EQ(scene(), "scene_fort_top_1");

    // Afterwards the cannon only describes itself, whatever is selected.
    tapCannon();
    EXPECT_EQ(banner(), "The old cannon has fired its last shot");
    select("flint");
    tapCannon();
    EXPECT_EQ(banner(), "The old cannon has fired its last shot");
    // A tap that led into the close-up would have changed the scene within this wait.
    wait(2000);
    EXPECT_EQ(scene(), "scene_fort_top_1");

    // The village gate stands open from now on and lifts nothing more.
    enter("scene_village_gate");
    EXPECT_TRUE(game()->spotOn("gateway"));
    EXPECT_TRUE(wh::hud.isShown());
}

TEST_F(FortRamparts, LeftBetweenTheLightingAndTheReturnTheGameContinuesInTheCloseUp) {
    seedItems({"gunpowder", "cannonball", "flint"});
    seedFlags({"fortTop1CannonGunpowderPlaced", "fortTop1CannonCannonballPlaced", "fortTop1CannonCannonballPlacedShown"});
    start();
    enter("scene_fort_top_1_cannon");
    select("flint");
    tapTouchHole();
    // Half a second is a third of the fuse's time: the cannon is saved as lit, but the close-up
    // has not yet handed over to the rampart.
    wait(500);
    EXPECT_EQ(wh::settings.getString("currentScene"), "scene_fort_top_1_cannon");
    restart();
    ASSERT_EQ(wh::settings.getString("currentScene"), "scene_fort_top_1_cannon");
    enter("scene_fort_top_1_cannon");
    EXPECT_EQ(game()->picture("gunpowder")->alpha, 1);
    // The lit flag does not bring the flames back. The close-up is drawn at rest, and a bare tap
    // describes the dish as before.
    EXPECT_EQ(game()->picture("flame1")->alpha, 0);
    EXPECT_EQ(game()->picture("flame2")->alpha, 0);
    tapTouchHole();
    EXPECT_EQ(banner(), "The priming dish is full of gunpowder");
    // Going back is what resumes the sequence: the rampart finds the cannon lit and not fired, and
    // plays the shot.
    tapBack();
    waitForScene("scene_fort_top_1");
    EXPECT_TRUE(savedFlag("fortTop1CannonFired"));
    EXPECT_TRUE(reachScene("scene_fort_top_1_cannon_cut_scene", 6000));
}

TEST_F(FortRamparts, LeftAfterTheShotsFlagTheGameContinuesOnTheRampartAndTheGateLiftsLater) {
    seedFlags({"fortTop1CannonGunpowderPlaced", "fortTop1CannonCannonballPlaced", "fortTop1CannonCannonballPlacedShown",
               "fortTop1CannonLit"});
    start();
    enter("scene_fort_top_1");
    // One second is well before the explosion, but the fired flag has been saved since the
    // showing.
    wait(1000);
    ASSERT_TRUE(savedFlag("fortTop1CannonFired"));
    restart();
    EXPECT_EQ(wh::settings.getString("currentScene"), "scene_fort_top_1");
    enter("scene_fort_top_1");
    // With the fired flag set the cannon is drawn at its end position at once, and the shot that
    // was cut off is not played again.
    EXPECT_EQ(cannonGroup()->x, -80);
    // The first showing would have left for the cut scene in under 4 seconds, so 5 are enough to
    // show that this one stays.
    wait(5000);
    EXPECT_EQ(scene(), "scene_fort_top_1");
    EXPECT_TRUE(game()->spotOn("cannon"));

    // The first visit to the gate lifts it, however the player arrives.
    enter("scene_village_gate");
    EXPECT_TRUE(savedFlag("villageGateDoorLifted"));
    // The gate sends the player back to the rampart even though this visit did not come from the
    // cut scene.
    EXPECT_TRUE(reachScene("scene_fort_top_1", 6000));
}

// ---------------------------------------------------------------- the middle rampart

TEST_F(FortRamparts, TheMiddleRampartsSlidesAndTheLookoutZoom) {
    start();
    enter("scene_fort_top_2");
    wait(300);
    EXPECT_TRUE(wh::mapScenes.isVisited("fortTop2"));
    EXPECT_EQ(wh::settings.getString("currentSceneMusicType"), "ship");
    tap(80, 370);
    // The check comes right after the tap, with no wait, so the slide must begin at once.
    EXPECT_TRUE(engine::scenes().transitioning());
    waitForScene("scene_fort_top_1");
    tap(960, 370);
    EXPECT_TRUE(engine::scenes().transitioning());
    waitForScene("scene_fort_top_2");
    tap(960, 370);
    waitForScene("scene_fort_top_3");
    enter("scene_fort_top_2");
    wait(300);
    auto* view = engine::scenes().currentView();
    tap(515, 300);
    EXPECT_EQ(plays("footstepsStonePath"), 1);
    wait(600);  // half of the 1200 ms zoom to scale 4 about (513, 277)
    // Halfway, the scale is the mean of 1 and 4. The view's offset is half of its end value: 512 -
    // 513 * 4 = -1540 gives -770, and 384 - 277 * 4 = -724 gives -362. At the full offset the
    // chosen point lies in the middle of the screen.
    EXPECT_NEAR(view->xScale, 2.5, 1e-9);
    EXPECT_NEAR(view->x, (512 - 513 * 4) / 2.0, 1e-6);
    EXPECT_NEAR(view->y, (384 - 277 * 4) / 2.0, 1e-6);
    waitForScene("scene_fort_lookout");
}

// ---------------------------------------------------------------- the dial lock

namespace {

// The dial lock is driven by touch scripts that circle the centre at (512, 384). A number is
// entered when the dial is let go on a notch while the marker is in. The marker's y tells its
// state: -71 before the dial is free, -121 when out on a notch, -100 when in. Both the history and
// the angle are saved and must survive a new visit.
class DialLock : public FortUpper {
protected:
    // The finger's distance from the centre: straight up is y 384 - 150 = 234, the point used in
    // the scripts written out by hand.
    static constexpr double kR = 150;
    engine::DisplayObject* marker() { return inScene("marker"); }
    engine::DisplayObject* dial() { return inScene("dial"); }
    json history() { return savedSetting("fortTop3Wall"); }
    // Enters the puzzle with both gemstones set (the dial free, 12 entered).
    void enterFreed(const std::vector<std::string>& items = {"clue_fort_top_3_wall_board_both"}) {
        // One stone of each colour in different sockets frees the dial; which stone sits where
        // does not matter.
        seedFlags({"fortTop3GreenGemstonePlacedAt1", "fortTop3BlueGemstonePlacedAt2"});
        seedFile("table_settings.json", R"({"fortTop3Wall": [12], "fortTop3WallRotation": 0})");
        seedItems(items);
        start();
        enter("scene_fort_top_3_wall_puzzle");
    }
    // The finger starts where the dial points and turns it through the angles,
    // then rests (so that a drop ends) and lets go.
    void turn(const std::vector<double>& angles, long long rest = 350) {
        // The moves, the rest and the release are joined into one script. The rest comes before
        // the release because the marker needs 300 ms to drop: 350 lets it arrive, and a rest of 0
        // lets go too early.
        auto lines = dragLines(512, 384, kR, angles);
        lines.push_back("wait " + std::to_string(rest));
        lines.push_back(upAt(512, 384, kR, angles.back()));
        run(lines);
    }
    // Turns from notch to notch, leaving each band on the way.
    void enterNumbers(const std::vector<int>& numbers) {
        // The dial may hold an angle beyond 360 after earlier turns, so the start is brought back
        // below one full turn.
        double at = std::fmod(dial()->rotation, 360);
        for (int n : numbers) {
            // Notches are 30 degrees apart, and the remainder puts 12 at 0: 9 lies at 270, 1 at
            // 30.
            double target = 30.0 * (n % 12);
            // The turn is clockwise and never empty. From 4 at 120 to 4 again the target becomes
            // 480, a full circle; without this the dial would not leave its band and nothing would
            // be entered.
            if (target <= at) target += 360;
            // The point halfway lies off the starting notch, which makes the marker drop: from 2
            // to 9 it is (60 + 270) / 2 = 165.
            turn({at, (at + target) / 2, target});
            // After an entry the marker needs time to rise before the next turn begins.
            wait(350);
            at = std::fmod(target, 360);
        }
    }
};

}  // namespace

TEST_F(DialLock, EitherGemstoneGoesInEitherSocketAndOneOfEachFreesTheDial) {
    seedItems({"blue_gemstone", "green_gemstone", "crowbar"});
    start();
    enter("scene_fort_top_3_wall_puzzle");
    EXPECT_EQ(marker()->y, -71);
    // The sockets lie 51 to either side of the centre, socket 2 on the right and socket 1 on the
    // left.
    tap(512 + 51, 384);
    EXPECT_EQ(banner(), "Something is missing");
    select("crowbar");
    tap(512 + 51, 384);
    EXPECT_TRUE(wrongItemShown());
    EXPECT_EQ(wh::currentSelectedItem, "crowbar");

    select("blue_gemstone");
    tap(512 + 51, 384);  // socket 2
    EXPECT_TRUE(savedFlag("fortTop3BlueGemstonePlacedAt2"));
    EXPECT_FALSE(savedHolds("blue_gemstone"));
    EXPECT_EQ(plays("placeObject11"), 1);
    EXPECT_EQ(inScene("blueGemstone")->x, 51);
    EXPECT_EQ(inScene("blueGemstone")->alpha, 1);

    // The occupied socket ignores the green one; the other takes it.
    select("green_gemstone");
    tap(512 + 51, 384);
    EXPECT_TRUE(savedHolds("green_gemstone"));
    // An occupied socket neither takes the stone nor calls it wrong: it stays held and selected.
    EXPECT_EQ(wh::currentSelectedItem, "green_gemstone");
    EXPECT_FALSE(savedFlag("fortTop3GreenGemstonePlacedAt2"));
    tap(512 - 51, 384);
    EXPECT_TRUE(savedFlag("fortTop3GreenGemstonePlacedAt1"));
    EXPECT_EQ(inScene("greenGemstone")->x, -51);
    EXPECT_EQ(plays("unlock2"), 1);
    // Freeing the dial enters 12 by itself, so the history starts with one number before the
    // player has turned anything.
    EXPECT_EQ(history(), json::array({12}));
    EXPECT_FALSE(inScene("socket1")->isVisible);
    EXPECT_TRUE(inScene("dragArea")->isVisible);
    // The marker waits about half a second after the second stone before it moves: still at -71
    // after 490 ms, out at -121 by 840.
    wait(490);
    EXPECT_EQ(marker()->y, -71);
    wait(350);
    EXPECT_EQ(marker()->y, -121);

    // Both orders of the sockets give the same free dial on the next visit.
    restart();
    enter("scene_fort_top_3_wall_puzzle");
    // On a later visit the marker is already out, without the delay or the movement.
    EXPECT_EQ(marker()->y, -121);
    EXPECT_TRUE(inScene("dragArea")->isVisible);
    EXPECT_FALSE(inScene("socket2")->isVisible);
}

TEST_F(DialLock, GemstonesInTheOtherSocketsFreeTheDialToo) {
    seedItems({"blue_gemstone", "green_gemstone"});
    start();
    enter("scene_fort_top_3_wall_puzzle");
    select("green_gemstone");
    tap(512 + 51, 384);
    select("blue_gemstone");
    tap(512 - 51, 384);
    EXPECT_TRUE(savedFlag("fortTop3GreenGemstonePlacedAt2"));
    EXPECT_TRUE(savedFlag("fortTop3BlueGemstonePlacedAt1"));
    // The history beginning with 12 is the sign that the dial was freed.
    EXPECT_EQ(history(), json::array({12}));
}

TEST_F(DialLock, TheMarkerDropsOffANotchAndARestOnTheNextEntersItsNumber) {
    enterFreed();
    // Released on 12 without leaving its band: nothing.
    turn({0, 4, 2});
    EXPECT_EQ(history(), json::array({12}));
    EXPECT_EQ(marker()->y, -121);
    // The angle is saved as it was let go, at 2, and is not pulled onto the notch.
    EXPECT_NEAR(savedSetting("fortTop3WallRotation").get<double>(), 2, 0.01);

    // Off the notch the marker drops; released within its 300 ms, nothing.
    turn({2, 15, 30}, 0);
    EXPECT_EQ(history(), json::array({12}));
    wait(400);
    EXPECT_EQ(marker()->y, -100);
    // Released on a notch with the marker in: 1 is entered and the marker rises.
    turn({30, 31}, 0);
    EXPECT_EQ(history(), json::array({12, 1}));
    wait(350);
    EXPECT_EQ(marker()->y, -121);
    EXPECT_NEAR(savedSetting("fortTop3WallRotation").get<double>(), 31, 0.01);

    // The history and the angle survive a new visit.
    restart();
    enter("scene_fort_top_3_wall_puzzle");
    EXPECT_NEAR(dial()->rotation, 31, 0.01);
    EXPECT_EQ(marker()->y, -121);
    EXPECT_EQ(history(), json::array({12, 1}));
}

TEST_F(DialLock, TheCodeAfterTheFreeingSolvesAndUsesUpTheJoinedBoard) {
    enterFreed();
    wh::core.playAudioPuzzle();
    enterNumbers({2, 9, 4});
    // The freeing's 12 is part of the code: 12, 2, 9, 4 is one short, and the next 1 completes it.
    EXPECT_EQ(history(), json::array({12, 2, 9, 4}));
    EXPECT_FALSE(savedFlag("fortTop3WallPuzzleSolved"));
    enterNumbers({1});
    EXPECT_TRUE(savedFlag("fortTop3WallPuzzleSolved"));
    EXPECT_FALSE(savedHolds("clue_fort_top_3_wall_board_both"));
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_FALSE(inScene("dragArea")->isVisible);
    waitForScene("scene_fort_top_3");
}

TEST_F(DialLock, TheSolveAtTheReleaseHidesTheControlsAndLeavesAfter600Ms) {
    enterFreed();
    enterNumbers({2, 9, 4});
    // This turn is counterclockwise, from 4 at 120 down to 1 at 30, and passes 90 so that the
    // marker leaves its notch and drops.
    run(dragLines(512, 384, kR, {120, 90, 30}));
    // The release is the last step of this script, with no wait after it as enterNumbers() has, so
    // that the 600 ms can be measured from here.
    run({"wait 350", upAt(512, 384, kR, 30)});
    EXPECT_TRUE(savedFlag("fortTop3WallPuzzleSolved"));
    EXPECT_EQ(plays("unlock1"), 1);
    wait(590);
    EXPECT_FALSE(curtainUp());
    wait(20);
    EXPECT_TRUE(curtainUp());
}

TEST_F(DialLock, TheLastFiveCountAndALoneBoardHalfStays) {
    enterFreed({"clue_fort_top_3_wall_board_1"});
    enterNumbers({2, 9, 4, 4, 1});
    // Five numbers are kept. With the opening 12 there were six, so the 12 has dropped out and 2,
    // 9, 4, 4, 1 does not match.
    EXPECT_EQ(history(), json::array({2, 9, 4, 4, 1}));
    EXPECT_FALSE(savedFlag("fortTop3WallPuzzleSolved"));
    // Wrong numbers reset nothing: the code entered now solves.
    enterNumbers({12, 2, 9, 4, 1});
    EXPECT_TRUE(savedFlag("fortTop3WallPuzzleSolved"));
    // The solve uses up the joined board; a single half is not taken.
    EXPECT_TRUE(savedHolds("clue_fort_top_3_wall_board_1"));
}

TEST_F(DialLock, ReleasesWrapByAFlooredModulo) {
    // Negative angles come out positive, where a plain remainder would keep the sign: -30 becomes
    // 330, and -400 becomes 320.
    EXPECT_EQ(wh::Dial::normalise(-30), 330);
    EXPECT_EQ(wh::Dial::normalise(725), 5);
    // Exactly 360 is kept and not turned into 0.
    EXPECT_EQ(wh::Dial::normalise(360), 360);
    EXPECT_EQ(wh::Dial::normalise(-400), 320);

    struct Case {
        double saved, stored;
        json entered;
    };
    // 330 lies on notch 11. 725 is two full turns and 5 degrees, near enough to 12 to count, and
    // 360 is 12 itself.
    for (const Case& c : {Case{-30, 330, 11}, Case{725, 5, 12}, Case{360, 360, 12}}) {
        SCOPED_TRACE(c.saved);
        if (started) wh::shutdownGame();
        started = false;
        seedFlags({"fortTop3GreenGemstonePlacedAt1", "fortTop3BlueGemstonePlacedAt2"});
        seedFile("table_settings.json", json{{"fortTop3Wall", {12}}}.dump());
        start();
        enter("scene_fort_top_3_wall_puzzle");
        // The dial turned to the angle (a save holds none outside 0 to 360), the marker in.
        inScene("dial")->rotation = c.saved;
        // The marker is set as if it had dropped, since a release enters nothing while it is out.
        marker()->y = -100;
        // The finger goes down and up on one point straight above the centre, so the angle set
        // above is judged without any turn.
        run({"down 512 234", "up 512 234"});
        EXPECT_EQ(savedSetting("fortTop3WallRotation"), c.stored);
        EXPECT_EQ(history(), json::array({12, c.entered}));
    }
}

TEST_F(DialLock, TurningCounterclockwisePastTwelveEntersEleven) {
    enterFreed();
    // The dial goes below 0 to -30, which is saved as 330 and read as notch 11.
    turn({0, -15, -30});
    EXPECT_NEAR(savedSetting("fortTop3WallRotation").get<double>(), 330, 0.01);
    EXPECT_EQ(history(), json::array({12, 11}));
}

TEST_F(DialLock, CrossingTheLeftHorizontalOnANotchKeepsTheMarkerOut) {
    enterFreed();
    // The new angle is written after the first start, so a restart is needed before the game reads
    // it.
    seedFile("table_settings.json", R"({"fortTop3Wall": [12], "fortTop3WallRotation": 268})");
    restart();
    enter("scene_fort_top_3_wall_puzzle");
    ASSERT_EQ(marker()->y, -121);
    // From just above the left horizontal to just below it: the stored angle
    // jumps by 360 while the dial turns 4 degrees, still on notch 9.
    run({"down 362 379", "move 362 384", "move 362 389"});
    // The finger moves from 5 above the centre line to 5 below it at a distance of 150, about 1.9
    // degrees twice. The dial therefore shows 268 - 3.8 + 360 = 624.2, and the release brings it
    // back to 264.2.
    EXPECT_NEAR(dial()->rotation, 268 + 360 - 3.8, 0.2);
    // The wait outlasts a drop of 300 ms, so a marker that had mistaken the jump for leaving the
    // notch would be in by now.
    wait(400);
    EXPECT_EQ(marker()->y, -121);
    EXPECT_EQ(plays("pinIn"), 0);
    run({"up 362 389"});
    EXPECT_NEAR(savedSetting("fortTop3WallRotation").get<double>(), 264.2, 0.2);
    EXPECT_EQ(history(), json::array({12}));
}

TEST_F(DialLock, ADropCutShortByLeavingDoesNotBlockTheNextOne) {
    enterFreed();
    turn({0, 10, 15}, 0);  // the drop starts; the player leaves at once
    tapBack();
    waitForScene("scene_fort_top_3");
    enter("scene_fort_top_3_wall_puzzle");
    // The dial was left at 15, between two notches, so the next visit draws the marker fully in,
    // although its drop was cut off.
    EXPECT_EQ(marker()->y, -100);
    turn({15, 30});
    EXPECT_EQ(history(), json::array({12, 1}));
    wait(350);
    ASSERT_EQ(marker()->y, -121);
    run(dragLines(512, 384, kR, {30, 45}));
    // The finger is still down. The sound shows that a new drop has started, which a leftover mark
    // of the interrupted one would have prevented.
    EXPECT_EQ(plays("pinIn"), 1);
    wait(350);
    EXPECT_EQ(marker()->y, -100);
    run({upAt(512, 384, kR, 45)});
}

TEST_F(DialLock, WithNoFreeTickChannelTheDialTurnsSilently) {
    enterFreed();
    // Channels from 9 up that are still free are given a sound; those already playing are left
    // alone.
    for (int ch = 9; ch <= engine::kChannelCount; ++ch)
        if (!engine::audio().isPlaying(ch)) wh::core.playSoundOnChannel("ambienceWindBlowing", ch, 1, -1);
    // The scene takes its channel when created: enter again with none free.
    enter("scene_fort_top_3");
    enter("scene_fort_top_3_wall_puzzle");
    turn({0, 15, 30});
    EXPECT_EQ(plays("tick3"), 0);
    EXPECT_EQ(history(), json::array({12, 1}));
}

TEST_F(DialLock, TicksPlayOnTheScenesOwnChannelWhileTurning) {
    enterFreed();
    run(dragLines(512, 384, kR, {0, 10}));
    EXPECT_EQ(plays("tick3"), 1);
    int ch = 0;
    // The channel is searched by the sound's label. If no tick is playing, ch stays 0 and the
    // check below fails.
    for (auto& c : engine::audio().playingChannels())
        if (c.label == "tick3") ch = c.channel;
    EXPECT_GE(ch, 9);
    // The finger is lifted at the end so that the drag does not remain open.
    run({upAt(512, 384, kR, 10)});
}

// ---------------------------------------------------------------- the third rampart

namespace {

// The third rampart's wall changes its meaning with the saved flags: first it opens the dial lock,
// then it takes the crank handle, is turned, gives the handle back and at last does nothing more.
// These tests tap the same point throughout and seed the flags for the stage they need.
class ThirdRampart : public FortUpper {
protected:
    void tapWall() { tap(770, 300); }
    // The two helpers are not opposites: one wants all four spots on, the other all four off, so a
    // mixture fails both.
    bool spotsOn() {
        for (const char* s : {"leftEdge", "wall", "carving", "lowerMiddle"})
            if (!game()->spotOn(s)) return false;
        return true;
    }
    bool spotsOff() {
        for (const char* s : {"leftEdge", "wall", "carving", "lowerMiddle"})
            if (game()->spotOn(s)) return false;
        return true;
    }
};

}  // namespace

TEST_F(ThirdRampart, BeforeThePlateHasMovedTheWallOpensTheDialLockWhateverIsSelected) {
    seedItems({"crowbar"});
    start();
    enter("scene_fort_top_3");
    wait(300);
    select("crowbar");
    tapWall();
    EXPECT_FALSE(wrongItemShown());
    waitForScene("scene_fort_top_3_wall_puzzle");
    EXPECT_TRUE(savedHolds("crowbar"));
}

TEST_F(ThirdRampart, ThePlateSlidesAwayOnceWithItsHotSpotsDead) {
    // Solved without moved is the state in which the dial lock leaves the save, and it starts the
    // slide on arrival.
    seedFlags({"fortTop3WallPuzzleSolved"});
    start();
    enter("scene_fort_top_3");
    // The move is saved before it is played, so leaving during the slide still counts as moved.
    EXPECT_TRUE(savedFlag("fortTop3WallPuzzleMoved"));
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_TRUE(spotsOff());
    wait(1000);
    EXPECT_EQ(plays("slideObject1"), 1);
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_TRUE(spotsOff());
    // The slide's end is awaited for up to 6 seconds in steps of 10 ms, with the overlay's return
    // as its sign. The lambda ends early with false if a spot comes alive before that.
    ASSERT_TRUE([&] {
        for (int t = 0; t < 6000 && !wh::hud.isShown(); t += 10) {
            wait(10);
            if (!wh::hud.isShown() && !spotsOff()) return false;  // dead until the crank plate arrives
        }
        return wh::hud.isShown();
    }());
    EXPECT_EQ(game()->picture("lockPlate")->alpha, 0);
    EXPECT_EQ(inScene("dialMiniature")->alpha, 0);
    EXPECT_EQ(game()->picture("crankPlate")->x, 800);
    EXPECT_TRUE(spotsOn());

    // Left during the slide, the next visit draws it moved.
    restart();
    enter("scene_fort_top_3");
    EXPECT_EQ(game()->picture("crankPlate")->x, 800);
    EXPECT_EQ(game()->picture("lockPlate")->alpha, 0);
    EXPECT_EQ(inScene("lockMask")->alpha, 0);
    EXPECT_TRUE(spotsOn());
    // The slide sound was heard within the first second on the earlier visit, so 3 seconds of
    // silence show that nothing is played again.
    wait(3000);
    EXPECT_EQ(plays("slideObject1"), 0);
}

TEST_F(ThirdRampart, TheCrankIsFittedTurnedAndTakenBack) {
    seedFlags({"fortTop3WallPuzzleSolved", "fortTop3WallPuzzleMoved"});
    seedItems({"crank_handle", "crowbar"});
    start();
    enter("scene_fort_top_3");
    wait(300);
    EXPECT_EQ(game()->picture("handle")->alpha, 0);
    tapWall();
    EXPECT_EQ(banner(), "Something is missing");
    select("crowbar");
    tapWall();
    EXPECT_TRUE(wrongItemShown());
    EXPECT_EQ(wh::currentSelectedItem, "crowbar");
    select("crank_handle");
    tapWall();
    EXPECT_TRUE(savedFlag("fortTop3HandlePlaced"));
    EXPECT_FALSE(savedHolds("crank_handle"));
    EXPECT_EQ(banner(), "The crank handle fits the socket");
    EXPECT_EQ(plays("crewBunkPuzzleToolInSlot"), 1);
    EXPECT_EQ(game()->picture("handle")->alpha, 1);
    EXPECT_EQ(game()->picture("crankCentre")->alpha, 1);

    tapWall();
    // The turn is saved at the tap, before the handle has moved or the scene has changed.
    EXPECT_TRUE(savedFlag("fortTop3HandleTurned"));
    EXPECT_EQ(plays("metalHandle3"), 1);
    EXPECT_FALSE(wh::hud.isShown());
    EXPECT_TRUE(spotsOff());
    wait(500);
    EXPECT_EQ(game()->picture("handle")->rotation, -80);
    // The curtain falls one second after the tap: still open at 980 ms, down at 1020.
    wait(480);
    EXPECT_FALSE(curtainUp());
    wait(40);
    EXPECT_TRUE(curtainUp());
    waitForScene("scene_fort_courtyard_2");

    enter("scene_fort_top_3");
    wait(300);
    EXPECT_EQ(game()->picture("handle")->rotation, -80);
    // The third use of the same spot gives the handle back, and the socket's centre piece vanishes
    // with it.
    tapWall();
    EXPECT_TRUE(savedFlag("fortTop3HandleTaken"));
    EXPECT_TRUE(savedHolds("crank_handle"));
    EXPECT_EQ(banner(), "You take the crank handle");
    EXPECT_EQ(game()->picture("handle")->alpha, 0);
    EXPECT_EQ(game()->picture("crankCentre")->alpha, 0);
    // The first pass taps with nothing selected, the second with the handle itself, which must not
    // go in again.
    for (const char* item : {"", "crank_handle"}) {
        if (*item) select(item);
        tapWall();
        EXPECT_EQ(banner(), "This machine is of no further use");
    }
    // The handle must be held exactly once, so the taps after taking it have not added another.
    EXPECT_EQ(std::count(wh::items.begin(), wh::items.end(), "crank_handle"), 1);
    restart();
    enter("scene_fort_top_3");
    EXPECT_EQ(game()->picture("handle")->alpha, 0);
}

TEST_F(ThirdRampart, TheMiniatureShowsTheGemstonesAndTheSavedAngle) {
    seedFlags({"fortTop3GreenGemstonePlacedAt2", "fortTop3BlueGemstonePlacedAt1"});
    seedFile("table_settings.json", R"({"fortTop3Wall": [12, 2], "fortTop3WallRotation": 60})");
    start();
    enter("scene_fort_top_3");
    // The stones sit 7.5 to either side, as the sockets do at 51 in the puzzle: green in socket 2
    // on the right, blue in socket 1 on the left.
    EXPECT_EQ(inScene("miniGreen")->x, 7.5);
    EXPECT_EQ(inScene("miniBlue")->x, -7.5);
    EXPECT_EQ(inScene("miniDial")->alpha, 0);
    // The saved angle is carried by the group around the small dial, not by the dial's own
    // picture.
    EXPECT_EQ(inScene("miniDial")->parent()->rotation, 60);
    EXPECT_EQ(inScene("dialMiniature")->xScale, 0.8);
}

TEST_F(ThirdRampart, TheCarvingIsPhotographedOnceEvenIfLeftAtOnce) {
    start();
    enter("scene_fort_top_3");
    wait(300);
    tap(570, 340);
    EXPECT_TRUE(reachScene("scene_fort_top_3_wall_clue", 6000));
    // The flag and the photograph are saved on arrival, without waiting for the camera to finish.
    EXPECT_TRUE(savedFlag("fortTop3WallClueFound"));
    EXPECT_EQ(savedPhotos(), json::array({"fort_top_3_wall"}));
    enter("scene_fort_top_3");  // left while the camera still runs
    // The long wait gives a camera that was left running time to end. The second visit must then
    // neither start it again nor add a second photograph.
    wait(12000);
    enter("scene_fort_top_3_wall_clue");
    wait(500);
    EXPECT_FALSE(wh::core.cameraRunning());
    EXPECT_EQ(savedPhotos(), json::array({"fort_top_3_wall"}));
    tapBack();
    waitForScene("scene_fort_top_3");
    EXPECT_EQ(wh::settings.getString("currentSceneMusicType"), "ship");
    EXPECT_TRUE(wh::mapScenes.isVisited("fortTop3"));
}
