// The opening beach and the first fork, played headless.
#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/scene_frame.h"

using testing_support::GameTest;

namespace {

class JungleStart : public testing_support::SceneTest {
protected:
    // The item put into the satchel, then half a second waited.
    void give(const std::string& item) {
        wh::inventory.addItemToInventory(item);
        wait(500);
    }
};

}  // namespace

TEST_F(JungleStart, TheBeachWalksToTheForkWhereTheTipShows) {
    start();
    enter("scene_beach_1");
    auto s = state();
    EXPECT_FALSE(s["hudShown"].get<bool>());
    EXPECT_EQ(savedSettings()["currentScene"], "scene_beach_1");
    EXPECT_EQ(savedSettings()["currentSceneMusicType"], "island");
    // The beach marks no map key.
    EXPECT_FALSE(savedExists("table_map.json"));

    tap(460, 448);
    // A zoom x3 toward the path: the view grows about (460, 448).
    wait(600);
    auto& view = *engine::scenes().currentView();
    EXPECT_EQ(scene(), "scene_beach_1");
    EXPECT_GT(view.xScale, 1.5);
    wait(250);
    EXPECT_EQ(scene(), "scene_trail_1");
    EXPECT_TRUE((plays("flash1") > 0));
    wait(1000);
    s = state();
    EXPECT_TRUE(s["hudShown"].get<bool>());
    EXPECT_EQ(saved("table_map.json")["trail1"], true);
    EXPECT_EQ(savedSettings()["currentScene"], "scene_trail_1");

    // Okay closes the tip for good, also after a restart.
    tap(512, 528);
    EXPECT_TRUE(savedFlag("trail1FastTravelClosed"));
    restart();
    enter("scene_trail_1");
    wait(1000);
    EXPECT_FALSE((plays("flash1") > 0));
}

TEST_F(JungleStart, TheMapButtonAtTheForkClosesTheTip) {
    start();
    enter("scene_trail_1");
    wait(500);
    auto b = wh::hud.btnMap->canvasBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    EXPECT_TRUE(savedFlag("trail1FastTravelClosed"));
    wait(900);
    EXPECT_EQ(scene(), "scene_map");
}

TEST_F(JungleStart, VinesShakeOnceHoweverFastTheTaps) {
    start();
    enter("scene_trail_1");
    wait(500);
    auto vines = game()->picture("vines");
    int shakes = 0;
    for (int i = 0; i < 5; ++i) {
        tap(838, 215);
        if (vines->x != 838) ++shakes;
        wait(20);
    }
    EXPECT_EQ(banner(), "Thick vines block the pathway");
    size_t woodSounds = 0;
    for (auto& c : engine::audio().playingChannels())
        if (c.label == "cave1PlaceWood") ++woodSounds;
    EXPECT_EQ(woodSounds, 1u);
    wait(300);
    EXPECT_EQ(vines->x, 838);
    EXPECT_EQ(vines->rotation, 0);
}

TEST_F(JungleStart, TheHatchetCutsTheVinesAndOpensTheRightPath) {
    start();
    enter("scene_trail_1");
    wait(500);
    give("flint");
    expectRefused("flint", 838, 215);  // another item before the chest is solved
    give("hatchet");
    select("hatchet");
    tap(838, 215);
    EXPECT_TRUE(savedFlag("vinesCut"));
    EXPECT_EQ(savedItems(), nlohmann::json::array({"flint"}));
    EXPECT_EQ(banner(), "The hatchet works! The vines fall away");
    wait(300);
    // Where the vines were, the right path walks on.
    EXPECT_EQ(sceneAfterTap(838, 215, 900), "scene_trail_4");
    // They never show again.
    enter("scene_trail_1");
    EXPECT_EQ(game()->picture("vines")->alpha, 0);
    EXPECT_FALSE(game()->spotOn("vines"));
}

TEST_F(JungleStart, AfterTheChestIsSolvedTheVinesGiveAHint) {
    seedFile("table_steps.json", R"({"chest1PuzzleCompleted":true})");
    start();
    enter("scene_trail_1");
    wait(500);
    give("flint");
    select("flint");
    tap(838, 215);
    EXPECT_EQ(banner(), "Something from the chests might help here");
}

TEST_F(JungleStart, TouchesDuringAChangeDoNothing) {
    start();
    enter("scene_trail_1");
    wait(500);
    tap(70, 400);  // the left path slides to trail 2
    wait(100);
    tap(405, 330);  // the path ahead, mid-slide
    wait(1500);
    EXPECT_EQ(scene(), "scene_trail_2");
    enter("scene_trail_1");
    wait(500);
    tap(405, 330);
    wait(300);
    tap(70, 400);  // under the curtain
    wait(1500);
    EXPECT_EQ(scene(), "scene_trail_3");
}

TEST_F(JungleStart, ASwitchedOffHotSpotPassesTouchesThrough) {
    start();
    enter("scene_trail_1");
    wait(500);
    // The right path is off while the vines stand: its lower part does nothing.
    EXPECT_EQ(sceneAfterTap(862, 550, 1000), "scene_trail_1");
}

TEST_F(JungleStart, ExactlyOneSceneResizeListenerAfterManyVisits) {
    start();
    size_t base = 0;
    enter("scene_launch");
    base = engine::resizeListenerCount();
    for (int i = 0; i < 5; ++i) {
        enter("scene_trail_1");
        ASSERT_EQ(script({"resize 1200 700"}).exitCode, 0);
        enter("scene_beach_1");
        ASSERT_EQ(script({"resize 1024 768"}).exitCode, 0);
    }
    EXPECT_EQ(engine::resizeListenerCount(), base + 1);
    enter("scene_launch");
    EXPECT_EQ(engine::resizeListenerCount(), base);
}

TEST_F(JungleStart, TheStateDumpListsArmedHotSpots) {
    start();
    enter("scene_trail_1");
    wait(100);
    auto spots = state()["hotspots"];
    std::vector<std::string> names;
    for (auto& s : spots) names.push_back(s["name"]);
    // The hot spots, then the hub tip's Okay.
    EXPECT_EQ(names, (std::vector<std::string>{"pathAhead", "pathLeft", "vines", "tipOkay"}));
}
