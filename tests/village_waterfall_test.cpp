// The waterfall with its boulders, bomb and five-frame water, and the first
// cave behind it with its tip and wall clue, played headless.
#include "game_fixture.h"

#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"

using nlohmann::json;
using testing_support::inScene;

namespace {

// Each test starts the game, enters a scene, then taps canvas points and waits on the game's own
// clock. What happened is read back from the banner, the sound counts, the opacities and the save.
// A test that needs items or flags seeds the save before start().
class Waterfall : public testing_support::SceneTest {
protected:
    bool inSlideshow(const std::string& photo) {
        return std::find(wh::slideshow.begin(), wh::slideshow.end(), photo) != wh::slideshow.end();
    }
    // The water frames of the scene in building order.
    std::vector<engine::DisplayObject*> waterFrames() {
        std::vector<engine::DisplayObject*> frames;
        // The search from position 0 makes this a prefix test. waterBase shares the prefix but
        // stays opaque under the fading frames, so counting it would shift the indices. The
        // pointers belong to the scene and are used only while it stays open.
        engine::forEachObject([&](engine::DisplayObject& o) {
            if (o.name.rfind("water", 0) == 0 && o.name != "waterBase") frames.push_back(&o);
        });
        return frames;
    }
};

TEST_F(Waterfall, TheHotSpotsHoldTheirPoints) {
    struct Case {
        const char* scene;
        const char* spot;
        double x, y;
    };
    const Case cases[] = {
        {"scene_waterfall", "boulders", 512, 420},     {"scene_waterfall", "pathLeft", 20, 384},
        {"scene_waterfall_cave_1", "opening", 90, 384}, {"scene_waterfall_cave_1", "wall", 512, 250},
        {"scene_waterfall_cave_1", "floor", 512, 600},  {"scene_waterfall_cave_1", "cave2", 1004, 384},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.spot);
        enter(c.scene);
        wait(300);
        EXPECT_TRUE(spotHolds(c.spot, c.x, c.y));
    }
}

TEST_F(Waterfall, TheBombLitWithTheFlintClearsTheBouldersAndTheFlintStays) {
    seedSave("{}", R"(["bomb_2", "flint"])");
    start();
    enter("scene_waterfall");
    wait(300);
    tap(512, 420);
    EXPECT_EQ(banner(), wh::core.getLangText("waterfallBoulderBlocksPath"));
    EXPECT_EQ(plays("stoneTouch"), 1);
    select("flint");
    tap(512, 420);
    // The flint is the right tool too early: before the bomb is placed it counts as a wrong item,
    // stays selected and leaves the boulders as they were.
    EXPECT_TRUE(isWrongItemText(banner()));
    EXPECT_EQ(selected(), "flint");
    EXPECT_EQ(alphaOf("boulders"), 1);
    select("bomb_2");
    tap(512, 420);
    EXPECT_TRUE(savedFlag("waterfallBombPlaced"));
    EXPECT_FALSE(savedHolds("bomb_2"));
    EXPECT_EQ(alphaOf("bomb"), 1);
    EXPECT_EQ(alphaOf("fuse"), 1);
    EXPECT_EQ(banner(), wh::core.getLangText("placeBomb"));
    wait(5000);
    tap(512, 420);
    // The tap that first said the way is blocked now gets the text for a bomb lying in place.
    EXPECT_EQ(banner(), wh::core.getLangText("bombNextToBoulder"));

    // Left and come back: the bomb still lies there, the flint still needed.
    enter("scene_village_trail");
    enter("scene_waterfall");
    wait(300);
    EXPECT_EQ(alphaOf("bomb"), 1);
    EXPECT_EQ(alphaOf("fuse"), 1);
    select("flint");
    long long t0 = now();
    tap(512, 420);
    // The flag is saved at the tap, more than four seconds before the blast, while the boulders
    // are still standing.
    EXPECT_TRUE(savedFlag("waterfallBouldersCleared"));
    EXPECT_TRUE(savedHolds("flint"));
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(plays("strikeMatch"), 1);
    wait(300);
    // While the fuse burns the overlay is hidden and no hot spot is listed, so nothing can be
    // tapped until the blast is over.
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(state()["hotspots"].empty());
    while (now() - t0 < 4590) wait(10);
    // The loop stops at the first 10 ms step at or past 4590, so the blast must fall in the next
    // 20 ms, at about 4600 after the tap. The 300 ms waited above is part of that time, as t0 was
    // read before the tap.
    EXPECT_EQ(plays("trail7BombExplode"), 0);
    wait(20);
    EXPECT_EQ(plays("trail7BombExplode"), 1);
    EXPECT_EQ(alphaOf("bomb"), 0);
    while (now() - t0 < 6090) wait(10);
    EXPECT_FALSE(armedSpot("boulders"));
    wait(20);
    EXPECT_TRUE(armedSpot("boulders"));
    EXPECT_EQ(alphaOf("boulders"), 0);
    wait(500);
    EXPECT_TRUE(hudShown());
    // With the boulders gone their spot is the way into the cave, and a selected flint no longer
    // counts as a wrong item there.
    select("flint");
    tap(512, 420);
    wait(2200);
    EXPECT_EQ(scene(), "scene_waterfall_cave_1");
    EXPECT_TRUE(savedHolds("flint"));

    // A game closed after the blast shows the way open.
    restart();
    enter("scene_waterfall");
    EXPECT_EQ(alphaOf("boulders"), 0);
    EXPECT_EQ(alphaOf("bomb"), 0);
    EXPECT_EQ(alphaOf("fuse"), 0);
}

TEST_F(Waterfall, TheWaterCrossFadesItsFiveFramesIn225MsSteps) {
    start();
    enter("scene_waterfall");
    auto frames = waterFrames();
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(alphaOf("waterBase"), 1);
    // The first step brings upper frame 2 in; then 3, 4, 5, 1, 2 ...
    long long t0 = now() - 50;
    auto at = [&](long long t) { while (now() - t0 < t) wait(5); };
    at(220);  // just before each step ends
    // Index 1 is upper frame 2. Five ms before the end of a 225 ms step a linear fade would stand
    // at 220/225, about 0.98, which the tolerance of 0.05 admits.
    EXPECT_NEAR(frames[1]->alpha, 1, 0.05);
    for (int step = 1; step <= 6; ++step) {
        // Step 1 gives shown 2 and prev 1, checked at 445 ms. Step 4 wraps round to shown 0 and
        // prev 4 at 1120 ms, and step 6 is back at shown 2 at 1570 ms, so the loop covers a full
        // round and one step more.
        int shown = (1 + step) % 5;
        int prev = (shown + 4) % 5;
        at(225 * (step + 1) - 5);
        EXPECT_NEAR(frames[shown]->alpha, 1, 0.05) << "step " << step;
        EXPECT_NEAR(frames[prev]->alpha, 0, 0.05) << "step " << step;
    }
}

TEST_F(Waterfall, CaveOnesTipShowsUntilOkayAndItsWallClueIsPhotographedOnce) {
    start();
    enter("scene_waterfall_cave_1");
    EXPECT_EQ(plays("flash1"), 1);
    wait(700);
    EXPECT_GT(alphaOf("fastTravelTip"), 0.9);
    // Coming back without pressing Okay must show the tip again: only the press saves the flag
    // that keeps it away.
    enter("scene_waterfall_cave_1");
    wait(700);
    EXPECT_GT(alphaOf("fastTravelTip"), 0.9);
    tap(512, 528);
    wait(300);
    EXPECT_TRUE(savedFlag("waterfallCave1FastTravelClosed"));
    enter("scene_waterfall_cave_1");
    wait(700);
    EXPECT_EQ(alphaOf("fastTravelTip"), 0);
    EXPECT_TRUE(wh::mapScenes.isVisited("waterfallCave1"));

    tap(512, 250);
    wait(2200);
    ASSERT_EQ(scene(), "scene_waterfall_cave_1_wall_clue");
    EXPECT_TRUE(savedFlag("waterfallCave1WallClueFound"));
    EXPECT_TRUE(inSlideshow("waterfall_cave_1_wall"));
    wait(8000);
    // The fort's door puzzle used the photo up; a later visit takes none.
    wh::core.removeCameraPhoto("waterfall_cave_1_wall");
    enter("scene_waterfall_cave_1");
    enter("scene_waterfall_cave_1_wall_clue");
    wait(1000);
    // The saved found flag has to hold back the second photo, since the photo itself is no longer
    // in the list to tell that it was taken.
    EXPECT_FALSE(inSlideshow("waterfall_cave_1_wall"));
    EXPECT_FALSE(wh::core.cameraRunning());
}

TEST_F(Waterfall, CaveOnesWaysLeadOutSidewaysAndOnWhateverIsSelected) {
    // With the tip already closed in the save, its panel cannot take the taps meant for the ways.
    seedSave(R"({"waterfallCave1FastTravelClosed": true})", R"(["flint"])");
    start();
    struct Case {
        double x, y;
        const char* to;
    };
    for (Case c : {Case{90, 384, "scene_waterfall"}, Case{1004, 384, "scene_waterfall_cave_2"},
                   Case{512, 600, "scene_waterfall_cave_3"}}) {
        SCOPED_TRACE(c.to);
        enter("scene_waterfall_cave_1");
        wait(300);
        select("flint");
        tap(c.x, c.y);
        wait(1500);
        EXPECT_EQ(scene(), c.to);
    }
}

}  // namespace
