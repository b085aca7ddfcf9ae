// Sequences the player watches out: the overlay takes no touch from their
// first step, also when it was shown on arrival; a take during one shows its
// banner; a solve tested while the player is already leaving makes no second
// return; and the steps that run on after leaving keep their sounds. On the
// whole game headless.
#include "game_fixture.h"

#include "config.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_message.h"
#include "library/state.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::inScene;

class UnleavableSequences : public testing_support::SceneTest {
protected:
    void begin(const json& steps, const json& items, const json& settings = json()) {
        freshFolder();
        seedSteps(steps);
        seedItems(items);
        if (!settings.is_null()) seedSettings(settings);
        start();
    }
};

// Each sequence, started with the overlay shown, and the map tapped 0, 60
// and 180 ms into it (the overlay's fade-out lasts 200 ms): the map never
// opens, the sequence plays its mark and ends where it ends by itself.
TEST_F(UnleavableSequences, TheMapTappedEarlyInASequenceLeavesNothing) {
    struct Sequence {
        const char* label;
        json steps, items, settings;
        const char* scene;  // where it plays
        const char* from;   // an arrival from there; nothing: a tap starts it
        std::function<void()> start;
        const char* mark;    // a sound of the sequence, heard after the map's tap
        const char* endsIn;  // where the player is once it has run
        long long lasts;     // from its start until the player has the overlay back there
    };
    auto use = [this](const char* item, double x, double y) {
        return [this, item, x, y] {
            select(item);
            tap(x, y);
        };
    };
    auto useOnSpot = [this](const char* item, const char* spot) {
        return [this, item, spot] {
            auto r = spotRect(spot);
            ASSERT_TRUE(r.is_object()) << spot;
            select(item);
            tapCentreOf(r);
        };
    };
    const std::vector<Sequence> sequences = {
        {"the waterfall's blast", {{"waterfallBombPlaced", true}}, {"flint"}, nullptr, "scene_waterfall", nullptr,
         useOnSpot("flint", "boulders"), "trail7BombExplode", "scene_waterfall", 7000},
        {"trail 7's blast", {{"boulderBombPlaced", true}, {"trail7FastTravelClosed", true}}, {"flint"}, nullptr,
         "scene_trail_7", nullptr, use("flint", 720, 170), "trail7BombExplode", "scene_trail_7", 7000},
        {"beach 2's blast", {{"islandBeach2DynamitePlaced", true}}, {"flint"}, nullptr, "scene_island_beach_2", nullptr,
         use("flint", 860, 400), "explosion1", "scene_island_beach_2", 7000},
        {"hanging the carving", json::object(), {"metal_object_village_trail_wall"}, nullptr,
         "scene_village_trail_wall_clue", nullptr, use("metal_object_village_trail_wall", 512, 300), "cameraPhoto",
         "scene_village_trail_wall_clue", 6000},
        {"beach 3's rise", {{"islandBeach5StoneHeadPuzzleSolved", true}}, json::array(), nullptr, "scene_island_beach_3",
         "scene_island_beach_4", nullptr, "stoneSlide2", "scene_island_beach_5", 5000},
        {"the lookout wall's key", {{"itemTriangleShapedKeyTaken", true}}, {"triangle_shaped_key"}, nullptr,
         "scene_fort_lookout_wall_puzzle", nullptr, use("triangle_shaped_key", 512, 384), "unlock1",
         "scene_fort_lookout_wall_puzzle", 2000},
        {"the canoe's departure", {{"canoePaddlePlaced", true}, {"itemPaddleTaken", true}}, json::array(), nullptr,
         "scene_beach", nullptr, [this] { tap(300, 420); }, "digging1", "scene_island_beach_1", 6500},
        {"the boulder", {{"itemCrowbarTaken", true}}, {"crowbar"}, nullptr, "scene_island_trail_1", nullptr,
         use("crowbar", 316, 311), "stoneSlide1", "scene_island_trail_1", 3500},
        {"the burn", {{"itemFlintTaken", true}}, {"flint"}, nullptr, "scene_island_trail_4", nullptr,
         use("flint", 420, 540), "flash1", "scene_island_trail_4", 3500},
        {"the lens", {{"itemLargeGlassLensTaken", true}, {"islandTrail3FastTravelClosed", true}}, {"large_glass_lens"},
         nullptr, "scene_island_sun_altar", nullptr, use("large_glass_lens", 512, 243), "flash1",
         "scene_island_sun_altar", 12000},
        {"the clock", json::object(), json::array(), {{"islandBeach3HutClockMinute", 60}, {"islandBeach3HutClockHour", 0}},
         "scene_island_beach_3_hut_clock_puzzle", nullptr,
         [this] { dragArc(516, 450, 80, -30, -30); },  // a release on twelve and ten past
         "cuckcooClock", "scene_island_beach_3_hut_clock_puzzle", 7000},
        {"a strike", {{"islandTempleTopDoorMalletPlaced", true}}, json::array(), nullptr,
         "scene_island_temple_top_door_puzzle", nullptr, [this] { tap(512, 384); }, "chime2",
         "scene_island_temple_top_door_puzzle", 3500},
        {"the beam at trail 3", {{"islandTrail3LightBeamCutScene", true}, {"islandTrail3FastTravelClosed", true}},
         json::array(), nullptr, "scene_island_trail_3", "scene_island_trail_4", nullptr, "flash1",
         "scene_island_trail_3", 4000},
        {"the beam at the temple front", {{"islandTempleOutsideLightBeamCutScene", true}}, json::array(), nullptr,
         "scene_island_temple_outside", "scene_island_trail_2", nullptr, "flash1", "scene_island_temple_outside", 4500},
        {"the beam in the upper room", {{"islandTempleRoomTopLightBeamCutScene", true}}, json::array(), nullptr,
         "scene_island_temple_room_top", "scene_island_temple_outside", nullptr, "flash1",
         "scene_island_temple_room_top", 3000},
        {"the beam in the lower room",
         {{"islandTempleRoomBottomLightRefractionCutScene", true}, {"islandTempleRoomBottomCrystalPlaced", true}},
         json::array(), nullptr, "scene_island_temple_room_bottom", "scene_island_temple_room_top", nullptr,
         "stoneSlide6", "scene_island_temple_room_bottom", 6000},
        {"the obelisk's full rise",
         {{"islandObeliskLeftPuzzleSolved", true}, {"islandObeliskRightPuzzleSolved", true},
          {"islandTrail3FastTravelClosed", true}},
         json::array(), nullptr, "scene_island_obelisk", "scene_island_trail_3", nullptr, "stoneSlide5",
         "scene_island_obelisk", 7000},
    };
    for (const Sequence& s : sequences) {
        for (long long at : {0LL, 60LL, 180LL}) {
            SCOPED_TRACE(std::string(s.label) + ", the map at " + std::to_string(at) + " ms");
            begin(s.steps, s.items, s.settings);
            enter(s.from ? s.from : s.scene);
            wait(600);
            ASSERT_TRUE(hudShown());
            if (s.from) ASSERT_TRUE(engine::scenes().gotoScene(s.scene));  // arrives with the overlay up
            else s.start();
            wait(at);
            tapMap();
            bool heard = false, left = false;
            for (long long t = 0; t < 1000 && !left; t += 10) {
                wait(10);
                left = scene() == "scene_map";
                heard = heard || plays(s.mark) > 0;
            }
            EXPECT_FALSE(left) << "the map opened";
            if (left) continue;
            EXPECT_EQ(scene(), s.scene);
            const long long started = now() - at - 1000;
            EXPECT_TRUE(heard || hear(s.mark, started + s.lasts - now())) << s.mark;
            wait(started + s.lasts - now());
            EXPECT_EQ(scene(), s.endsIn);
            EXPECT_FALSE(wh::core.changing());
            EXPECT_TRUE(hudShown());
            EXPECT_TRUE(wh::hud.group->takesTouches);
        }
    }
}

// The checks as the player sees them: the map 60 ms after the flint at the
// waterfall, after hanging the carving and into beach 3's rise.
TEST_F(UnleavableSequences, TheSceneStaysAndItsSequencePlaysWithTheMapTapped60MsIn) {
    begin({{"waterfallBombPlaced", true}}, {"flint"});
    enter("scene_waterfall");
    wait(600);
    select("flint");
    tapCentreOf(spotRect("boulders"));
    wait(60);
    tapMap();
    wait(4540);  // the explosion, 4600 ms after the flint
    EXPECT_EQ(scene(), "scene_waterfall");
    EXPECT_EQ(plays("trail7BombExplode"), 1);
    wait(2000);
    EXPECT_TRUE(hudShown());
    EXPECT_TRUE(savedFlag("waterfallBouldersCleared"));

    begin(json::object(), {"metal_object_village_trail_wall"});
    enter("scene_village_trail_wall_clue");
    wait(600);
    select("metal_object_village_trail_wall");
    tap(512, 300);
    wait(60);
    tapMap();
    wait(1500);
    EXPECT_EQ(scene(), "scene_village_trail_wall_clue");
    EXPECT_EQ(savedPhotos(), json::array({"village_trail_wall"}));

    begin({{"islandBeach5StoneHeadPuzzleSolved", true}}, json::array());
    enter("scene_island_beach_4");
    wait(600);
    ASSERT_TRUE(engine::scenes().gotoScene("scene_island_beach_3"));
    wait(60);
    tapMap();
    wait(600);
    EXPECT_EQ(scene(), "scene_island_beach_3");
    EXPECT_EQ(plays("stoneSlide2"), 1);
    EXPECT_TRUE(reachScene("scene_island_beach_5", 4000));
}

// The water room's drain keeps the overlay hidden for 4600 ms; the rope taken
// meanwhile shows its banner all the same.
TEST_F(UnleavableSequences, ATakeDuringTheDrainShowsItsBannerWithoutTheOverlay) {
    begin({{"fortHallRoomRightMachinePuzzleSolved", true}}, json::array());
    enter("scene_fort_hall");
    wait(600);
    wh::hud.hide();  // as the machine's solve leaves it
    wait(300);
    ASSERT_TRUE(engine::scenes().gotoScene("scene_fort_hall_room_right"));
    wait(1000);
    ASSERT_FALSE(hudShown());
    tapItem("rope");
    EXPECT_TRUE(savedHolds("rope"));
    wait(300);
    EXPECT_EQ(banner(), wh::core.getLangText("takeRope"));
    auto& b = *wh::message.groupUserDisplayMessage;
    EXPECT_GT(b.visibleInTree() ? b.worldAlpha() : 0, 0.99);
    EXPECT_FALSE(hudShown());
}

// The last tap of a panel (or the temple wall) solves it after its fade; Back
// or the map within that fade: one change only, the one tapped, and the solve
// still counts.
TEST_F(UnleavableSequences, ASolveTestedWhileLeavingMakesNoSecondReturn) {
    struct Case {
        const char* label;
        const char* puzzle;
        const char* parent;
        json settings;
        double x, y;  // the last tap
        const char* solvedFlag;
    };
    // The left panel one cell short of its pattern, the temple wall one state short.
    json panel = json::array({0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0});
    panel[2] = 0;
    const std::vector<Case> cases = {
        {"the obelisk's left panel", "scene_island_obelisk_left_puzzle", "scene_island_obelisk",
         {{"islandObeliskLeft", panel}}, 514, 184, "islandObeliskLeftPuzzleSolved"},
        {"the temple wall", "scene_island_temple_room_top_wall_puzzle", "scene_island_temple_room_top",
         {{"islandTempleRoomTopWall", {0, 1, 0, 0, 3, 0, 1, 3, 0, 1, 2, 0}}}, 451, 262,
         "islandTempleRoomTopWallPuzzleSolved"},
    };
    for (const Case& c : cases) {
        for (bool viaMap : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (viaMap ? ", the map" : ", Back"));
            begin(json::object(), json::array(), c.settings);
            enter(c.puzzle);
            wait(600);
            tap(c.x, c.y);
            wait(100);
            if (viaMap) tapMap();
            else tapBack();
            const std::string first = viaMap ? "scene_map" : c.parent;
            ASSERT_TRUE(reachScene(first, 1000));
            engine::Group* entered = engine::scenes().currentView();
            wait(3000);
            EXPECT_EQ(scene(), first);
            EXPECT_EQ(engine::scenes().currentView(), entered) << "entered again";
            EXPECT_TRUE(savedFlag(c.solvedFlag));
            EXPECT_EQ(wh::settings.getString("currentScene"), viaMap ? c.puzzle : c.parent);
        }
    }
}

// Steps that run on after the scene is left keep their whole chain: the
// village trail head's break and the stone door's slide are heard.
TEST_F(UnleavableSequences, AStepThatRunsOnAfterLeavingKeepsTheSoundsAtTheEndOfItsTweens) {
    begin({{"villageTrailStoneHeadPuzzleSolved", true}}, json::array());
    enter("scene_village_trail");
    wait(1000);  // the head tips from 600 ms
    tapMap();
    ASSERT_TRUE(reachScene("scene_map"));
    EXPECT_TRUE(hear("stoneBreakOpen", 2000));

    begin({{"villageHut2WallPuzzlePlateLeftPlaced", true}, {"villageHut2WallPuzzlePlateRightPlaced", true}},
          json::array(), {{"villageHut2Wall", 0}});
    enter("scene_village_hut_2_wall_puzzle");
    wait(300);
    dragArc(512, 384, 260, 0, 210);
    ASSERT_TRUE(savedFlag("villageHut2WallPuzzleSolved"));
    wait(700);  // the door comes out from 600 ms
    tapBack();
    ASSERT_TRUE(reachScene("scene_village_hut_2"));
    EXPECT_TRUE(hear("stoneSlide6", 2000));
}

}  // namespace
