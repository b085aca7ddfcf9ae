// Waterfall cave 3 with its lens and the grappling rope, played headless.
#include "game_fixture.h"

#include "library/library_core.h"

using testing_support::inScene;

namespace {

// Plays cave 3 through taps and waits, then checks the save, the banners, the sounds and the scene
// reached. The rope's state lives in the save, so a test that needs it in place either throws it
// or seeds its flag, and calls restart() before entering. After entering, each visit waits 300 ms
// before its first tap.
class WaterfallCave3 : public testing_support::SceneTest {
protected:
};

TEST_F(WaterfallCave3, TheHotSpotsHoldTheirPoints) {
    start();
    enter("scene_waterfall_cave_3");
    wait(300);
    struct Case {
        const char* spot;
        double x, y;
    };
    for (Case c : {Case{"topLeft", 256, 40}, Case{"post", 600, 420}}) {
        SCOPED_TRACE(c.spot);
        EXPECT_TRUE(spotHolds(c.spot, c.x, c.y));
    }
}

TEST_F(WaterfallCave3, TheRopeThrownAtEitherSpotLetsBothClimbToCaveFour) {
    for (auto [x, y] : {std::pair{600.0, 420.0}, std::pair{900.0, 330.0}}) {
        SCOPED_TRACE(x);
        seedSave("{}", R"(["grappling", "flint"])");
        restart();
        enter("scene_waterfall_cave_3");
        wait(300);
        tap(600, 420);
        EXPECT_EQ(banner(), wh::core.getLangText("postSecure"));
        tap(900, 330);
        EXPECT_EQ(banner(), wh::core.getLangText("platformTooFar"));
        // The wrong item is tried at the same spot as the throw below: it is refused, it stays
        // selected, and the throw must still work afterwards.
        select("flint");
        tap(x, y);
        EXPECT_TRUE(isWrongItemText(banner()));
        EXPECT_EQ(selected(), "flint");
        select("grappling");
        tap(x, y);
        EXPECT_TRUE(savedFlag("waterfallCave3GrapplingPlaced"));
        EXPECT_FALSE(savedHolds("grappling"));
        EXPECT_EQ(plays("grapplingThrow"), 1);
        // The throw only hangs the rope. After 400 ms it is fully drawn and the scene is still
        // cave 3, so climbing takes a tap of its own.
        wait(400);
        EXPECT_EQ(alphaOf("rope"), 1);
        EXPECT_EQ(scene(), "scene_waterfall_cave_3");
        // A rope thrown at one spot must serve both, which makes four pairs of throw and climb.
        // The expected count of one on the second pass also relies on plays() starting afresh
        // between visits.
        for (auto [cx, cy] : {std::pair{600.0, 420.0}, std::pair{900.0, 330.0}}) {
            enter("scene_waterfall_cave_3");
            wait(300);
            tap(cx, cy);
            EXPECT_EQ(plays("ropeUp1"), 1);
            wait(2200);
            EXPECT_EQ(scene(), "scene_waterfall_cave_4");
        }
    }
}

// Each way out zooms toward a point of the spot tapped: up the rope from
// either spot, and back along the top strip, also where a 2:1 window has
// moved the strip down with its edge.
TEST_F(WaterfallCave3, EachWayOutZoomsTowardAPointOfTheSpotTapped) {
    struct Case {
        const char* spot;
        int w, h;
        const char* to;
    };
    const Case cases[] = {{"post", 1024, 768, "scene_waterfall_cave_4"},
                          {"platform", 1024, 768, "scene_waterfall_cave_4"},
                          {"topLeft", 1024, 768, "scene_waterfall_cave_1"},
                          {"topLeft", 2048, 1024, "scene_waterfall_cave_1"}};
    seedSave(R"({"waterfallCave3GrapplingPlaced":true})");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spot) + " at " + std::to_string(c.w) + "x" + std::to_string(c.h));
        options.windowWidth = c.w;
        options.windowHeight = c.h;
        restart();
        enter("scene_waterfall_cave_3");
        wait(300);
        tapCentreOf(spotRect(c.spot));
        wait(300);  // a linear zoom by 3 under way: the view's point p goes to the centre
        const engine::Group& view = game()->view();
        double f = (view.xScale - 1) / 2;
        // The zoom must have begun, as the next line divides by f.
        ASSERT_GT(f, 0);
        // At the end the scale is 3 and the view's x is 512 - 3p; a fraction f of the way it is f
        // times that, which is solved here for p. For p = 256 the end is -256, so at f = 0.5 x is
        // -128 and (512 + 256) / 3 gives 256 again.
        double x = (512 - view.x / f) / 3, y = (384 - view.y / f) / 3;
        EXPECT_TRUE(spotHolds(c.spot, x, y)) << x << ", " << y;
        wait(2200);
        EXPECT_EQ(scene(), c.to);
    }
}

TEST_F(WaterfallCave3, TheLensIsTakenOnceAndTheTopLeadsBack) {
    start();
    enter("scene_waterfall_cave_3");
    wait(300);
    tap(330, 600);
    EXPECT_TRUE(savedHolds("large_glass_lens"));
    EXPECT_TRUE(savedFlag("itemLargeGlassLensTaken"));
    EXPECT_EQ(banner(), wh::core.getLangText("takeLargeGlassLens"));
    // The new run knows the lens is gone only from the save, and must hide it as soon as the cave
    // shows.
    restart();
    enter("scene_waterfall_cave_3");
    EXPECT_EQ(alphaOf("item:large_glass_lens"), 0);
    EXPECT_EQ(alphaOf("map"), 1);
    wait(300);
    tap(256, 40);
    wait(2200);
    EXPECT_EQ(scene(), "scene_waterfall_cave_1");
}

}  // namespace
