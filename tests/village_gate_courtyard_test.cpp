// The village gate with its fern and its lifting after the fort's shot, and
// the village courtyard with its tip, the ladder and its mirror pictures,
// played headless.
#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"

using nlohmann::json;
using testing_support::inScene;

namespace {

// Plays the gate and the courtyard from seeded saves: a test writes step flags and held items,
// starts or restarts the game so that they are read, enters a scene, and then alternates taps and
// waits with checks of pictures, sounds, flags and scene. The lifting tests take the time of
// arrival first and measure the sequence from it, so an added wait before that point shifts their
// limits. Flags link the scenes: what is done in the huts and the courtyard is looked for again in
// the pictures of the gateway and the courtyard.
class Village : public testing_support::SceneTest {
protected:
    // Any alpha above 0 counts, so a fade is seen from its first visible step; the null check
    // covers the time before there is a curtain.
    bool curtainUp() { return wh::core.fadeRect && wh::core.fadeRect->alpha > 0; }
    // A channel that is fading out counts as silent, so after a change of soundtrack the old one
    // may still be audible and yet not be playing here.
    bool playing(int channel) {
        return engine::audio().isPlaying(channel) && !engine::audio().info(channel).fadingOut;
    }
    // Aims at the centre of the button's own bounds, so the tap lands there wherever the layout
    // puts it, and also while the overlay is hidden.
    void tapMapButton() {
        auto b = wh::hud.btnMap->canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
};

// ---------------------------------------------------------------- hot-spot points

TEST_F(Village, TheHotSpotsHoldTheirPoints) {
    // `steps` is the JSON text of the saved flags; (x, y) is a point the named spot must hold with
    // those flags set.
    struct Case {
        const char* scene;
        const char* steps;
        const char* spot;
        double x, y;
    };
    // Only the gateway row needs a flag, since that spot is looked for once the gate is up; the
    // other rows start from an empty save.
    const Case cases[] = {
        {"scene_village_gate", "{}", "back", 512, 740},
        {"scene_village_gate", R"({"villageGateDoorLifted": true})", "gateway", 422, 257},
        {"scene_village_courtyard", "{}", "hut1", 131, 379},
        {"scene_village_courtyard", "{}", "hut2", 474, 208},
        {"scene_village_courtyard", "{}", "villageTrail", 1004, 384},
        {"scene_village_courtyard", "{}", "back", 512, 740},
        {"scene_village_hut_1", "{}", "cabinet", 511, 223},
        {"scene_village_hut_1", "{}", "back", 1004, 384},
        {"scene_village_hut_1_wall_cabinet", "{}", "cabinet", 512, 384},
        {"scene_village_hut_2", "{}", "cabinet", 300, 330},
        {"scene_village_hut_2", "{}", "stoneDoor", 649, 392},
        {"scene_village_hut_2", "{}", "back", 512, 740},
        {"scene_village_trail", "{}", "rings", 276, 401},
        {"scene_village_trail", "{}", "wallHook", 670, 255},
        {"scene_village_trail", "{}", "waterfall", 1004, 384},
        {"scene_village_trail", "{}", "back", 300, 740},
        {"scene_village_trail_wall_clue", "{}", "hook", 512, 300},
    };
    // Each row writes its own save and restarts, so no flag of an earlier row, such as the lifted
    // gate, reaches the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.spot);
        seedSave(c.steps);
        restart();
        enter(c.scene);
        wait(300);
        EXPECT_TRUE(spotHolds(c.spot, c.x, c.y));
    }
}

// ---------------------------------------------------------------- the gate before the shot

TEST_F(Village, BeforeTheShotTheGateRattlesTheFernDropsTheBrassObjectAndTheStripLeadsBack) {
    seedSave("{}", R"(["flint"])");
    start();
    enter("scene_village_gate");
    wait(300);
    EXPECT_TRUE(hudShown());
    // An item is selected on purpose: the rattle must neither reject it with a text nor deselect
    // it.
    select("flint");
    tap(420, 257);
    EXPECT_EQ(plays("woodMove"), 1);
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(selected(), "flint");
    wait(200);
    // The rest position is y = 255 and smaller values are higher up, so the gate is caught here in
    // mid-rattle.
    EXPECT_LT(inScene("gate")->y, 255);
    tap(420, 257);  // off its rest: nothing
    wait(800);
    EXPECT_EQ(inScene("gate")->y, 255);
    tap(420, 257);  // at rest again: another rattle
    wait(10);
    EXPECT_LT(inScene("gate")->y, 255);
    // However often it is tapped, the shut gate leads nowhere.
    EXPECT_EQ(scene(), "scene_village_gate");
    wait(1000);

    // The fern drops the brass object once; it is taken only once it has landed.
    tap(740, 450);
    // The flag is saved with the tap, before the object lands; a quit during the fall therefore
    // still finds it on the ground next time.
    EXPECT_TRUE(savedFlag("villageGateFernMoved"));
    EXPECT_EQ(plays("cutBushes1"), 1);
    wait(150);
    auto* brass = inScene("item:fort_tower_cabinet_2_object_3");
    ASSERT_NE(brass, nullptr);
    EXPECT_EQ(brass->alpha, 1);
    // Taps the object where it is at this moment, so the refusal comes from the fall and not from
    // a miss.
    tap(brass->x, brass->y);  // still falling
    EXPECT_FALSE(savedHolds("fort_tower_cabinet_2_object_3"));
    wait(500);
    EXPECT_EQ(brass->x, 574);
    EXPECT_EQ(brass->y, 480);
    EXPECT_EQ(brass->rotation, 0);
    EXPECT_FALSE(armedSpot("fern"));
    tap(574, 480);
    EXPECT_TRUE(savedHolds("fort_tower_cabinet_2_object_3"));
    EXPECT_TRUE(savedFlag("itemFortTowerCabinet2BrassObject3Taken"));
    EXPECT_EQ(banner(), wh::core.getLangText("takeBrassObject"));

    // Taken for good; the back strip fades to beach 4.
    restart();
    enter("scene_village_gate");
    wait(100);
    EXPECT_EQ(alphaOf("item:fort_tower_cabinet_2_object_3"), 0);
    EXPECT_FALSE(armedSpot("fern"));
    tap(512, 740);
    // The step sound has five variants; their sum proves that exactly one was played, whichever it
    // was.
    EXPECT_EQ(plays("footstepsGravel1") + plays("footstepsGravel2") + plays("footstepsGravel3") +
                  plays("footstepsGravel4") + plays("footstepsGravel5"),
              1);
    wait(1000);
    EXPECT_EQ(scene(), "scene_island_beach_4");
}

TEST_F(Village, TheBrassObjectLiesOnTheGroundOnTheNextVisitUntilTaken) {
    // The fern's flag without the object's taken flag: the state a quit between the two taps
    // leaves.
    seedSave(R"({"villageGateFernMoved": true})");
    start();
    enter("scene_village_gate");
    wait(100);
    auto* brass = inScene("item:fort_tower_cabinet_2_object_3");
    EXPECT_EQ(brass->alpha, 1);
    EXPECT_EQ(brass->x, 574);
    tap(574, 480);
    EXPECT_TRUE(savedHolds("fort_tower_cabinet_2_object_3"));
}

// ---------------------------------------------------------------- the lifting

TEST_F(Village, FromTheCutSceneTheGateLiftsWithoutOverlayAndFadesBackToTheRampart) {
    seedSave(R"({"fortTop1CannonFired": true})");
    start();
    // Sets up by hand what the cut scene hands over: overlay hidden and the ship's soundtrack
    // already running.
    wh::hud.hide();
    wh::core.playAudioShip();
    wait(1500);
    wh::core.fadeToScene("scene_village_gate");
    wait(400);
    ASSERT_EQ(scene(), "scene_village_gate");
    // Saved on arrival, before the gate has moved, which is what lets a quit during the rise
    // resume at an open gate.
    EXPECT_TRUE(savedFlag("villageGateDoorLifted"));
    EXPECT_TRUE(wh::mapScenes.isVisited("villageGate"));
    EXPECT_EQ(wh::settings.getString("currentScene"), "scene_village_gate");
    EXPECT_TRUE(state()["hotspots"].empty());
    double gateY = inScene("gate")->y;
    long long shownAt = now();
    bool overlay = false;
    // Samples the overlay each 10 ms and keeps any sighting, so even a short flash fails the check
    // further down.
    while (now() - shownAt < 590) {
        wait(10);
        overlay |= hudShown();
    }
    EXPECT_EQ(inScene("gate")->y, gateY);
    EXPECT_EQ(plays("ropeRetracting"), 0);
    // The loop ends at 590 ms and this adds 20, which pins the start of the rise between 590 and
    // 610 ms after `shownAt`.
    wait(20);
    EXPECT_EQ(plays("ropeRetracting"), 1);
    wait(1500);
    EXPECT_LT(inScene("gate")->y, gateY);
    tapMapButton();  // the overlay takes nothing
    // The same bracket for the way back: no curtain at 590 + 3000 = 3590 ms, but one 20 ms later.
    while (now() - shownAt < 3590) {
        wait(10);
        overlay |= hudShown();
        EXPECT_EQ(scene(), "scene_village_gate");
    }
    EXPECT_FALSE(curtainUp());
    wait(20);
    EXPECT_TRUE(curtainUp());
    EXPECT_FALSE(overlay);
    wait(600);
    EXPECT_EQ(scene(), "scene_fort_top_1");
    wait(1500);
    EXPECT_TRUE(playing(wh::kChannelShip));
    EXPECT_FALSE(playing(wh::kChannelIsland));
}

TEST_F(Village, FromBeach4WithOnlyTheShotSavedTheLiftingPlaysAndTheShipSoundtrackTakesOver) {
    seedSave(R"({"fortTop1CannonFired": true})");
    start();
    enter("scene_island_beach_4");
    wh::core.playAudioIsland();
    wait(1500);
    tap(565, 260);
    // Polls for at most 300 x 10 = 3000 ms and stops at the first step in the gate scene, so
    // `shownAt` is at most about one step late.
    for (int i = 0; i < 300 && scene() != "scene_village_gate"; ++i) wait(10);
    ASSERT_EQ(scene(), "scene_village_gate");
    long long shownAt = now();
    EXPECT_TRUE(savedFlag("villageGateDoorLifted"));
    bool overlay = false;
    while (now() - shownAt < 3590) {
        wait(10);
        overlay |= hudShown();
        EXPECT_EQ(scene(), "scene_village_gate");
    }
    EXPECT_FALSE(overlay);
    wait(20);
    EXPECT_TRUE(curtainUp());
    wait(2500);
    EXPECT_EQ(scene(), "scene_fort_top_1");
    // Here the island's soundtrack was running at the start, so the return to the rampart has to
    // change tracks, not just keep one.
    EXPECT_TRUE(playing(wh::kChannelShip));
    EXPECT_FALSE(playing(wh::kChannelIsland));
}

TEST_F(Village, AQuitDuringTheRiseResumesAtTheOpenGateAndTheGatewayLeadsIntoTheCourtyard) {
    seedSave(R"({"fortTop1CannonFired": true})");
    start();
    enter("scene_village_gate");
    // In the middle of the rise, which begins near 600 ms and ends with the fade near 3600 ms.
    wait(1500);
    ASSERT_TRUE(savedFlag("villageGateDoorLifted"));
    restart();
    EXPECT_EQ(wh::settings.getString("currentScene"), "scene_village_gate");
    enter("scene_village_gate");
    wait(300);
    EXPECT_TRUE(hudShown());
    EXPECT_EQ(alphaOf("gate"), 0);
    EXPECT_EQ(alphaOf("gateShadow"), 0);
    // Longer than the 3600 ms after which the lifting would fade to the rampart; still being here
    // shows that it is not replayed.
    wait(4000);
    EXPECT_EQ(scene(), "scene_village_gate");
    EXPECT_EQ(plays("ropeRetracting"), 0);
    tap(422, 257);
    // Fetched before the scene changes, so the zoom is measured on the gate's view and not on the
    // courtyard's.
    auto* view = engine::scenes().currentView();
    wait(600);
    EXPECT_GT(view->xScale, 1.5);
    wait(1500);
    EXPECT_EQ(scene(), "scene_village_courtyard");
}

TEST_F(Village, TheGateShowsTheLadderAndTheCabinetThroughTheGateway) {
    seedSave(R"({"villageGateDoorLifted": true, "fortTop1CannonFired": true})");
    start();
    enter("scene_village_gate");
    EXPECT_EQ(alphaOf("ladder"), 0);
    EXPECT_EQ(alphaOf("cabinetOpen"), 0);
    seedSave(R"({"villageGateDoorLifted": true, "fortTop1CannonFired": true, "villageCourtyardLadderPlaced": true,
                 "villageHut2CabinetOpen": true})");
    // The new save replaces the first one and takes effect with the restart; the two added flags
    // belong to the courtyard and to hut 2.
    restart();
    enter("scene_village_gate");
    EXPECT_EQ(alphaOf("ladder"), 1);
    EXPECT_EQ(alphaOf("cabinetOpen"), 1);
}

// ---------------------------------------------------------------- the courtyard

TEST_F(Village, TheCourtyardsTipShowsOnEveryArrivalUntilOkayOrTheMapButton) {
    start();
    enter("scene_village_courtyard");
    EXPECT_EQ(plays("flash1"), 1);
    wait(700);
    EXPECT_GT(alphaOf("fastTravelTip"), 0.9);
    // Leaves by the back strip without closing the tip, so nothing is saved and the tip has to
    // come back.
    tap(512, 740);
    wait(1000);
    enter("scene_village_courtyard");
    wait(700);
    EXPECT_GT(alphaOf("fastTravelTip"), 0.9);
    tap(512, 528);
    wait(300);
    EXPECT_TRUE(savedFlag("villageCourtyardFastTravelClosed"));
    EXPECT_EQ(alphaOf("fastTravelTip"), 0);
    enter("scene_village_hut_1");
    enter("scene_village_courtyard");
    wait(700);
    EXPECT_EQ(alphaOf("fastTravelTip"), 0);

    // The map button ends it as well, and opens the map.
    seedSave("{}");
    // The emptied save drops the closed flag, so the tip is up again for the map button.
    restart();
    enter("scene_village_courtyard");
    wait(700);
    tapMapButton();
    // Checked without a wait after the tap: closing the tip is saved at once, while the map takes
    // its time to open.
    EXPECT_TRUE(savedFlag("villageCourtyardFastTravelClosed"));
    wait(1500);
    EXPECT_EQ(scene(), "scene_map");
}

TEST_F(Village, HutTwoIsTooHighUntilTheLadderAndThenClimbedWhateverIsSelected) {
    seedSave(R"({"villageCourtyardFastTravelClosed": true})", R"(["ladder", "flint"])");
    start();
    enter("scene_village_courtyard");
    wait(300);
    tap(474, 208);
    EXPECT_EQ(banner(), wh::core.getLangText("hutTooHigh"));
    select("flint");
    tap(474, 400);
    EXPECT_TRUE(isWrongItemText(banner()));
    EXPECT_EQ(selected(), "flint");
    // Lets the wrong-item text pass; otherwise it could still be up when placing the ladder is
    // expected to show no text.
    wait(5000);
    select("ladder");
    tap(474, 400);
    EXPECT_TRUE(savedFlag("villageCourtyardLadderPlaced"));
    EXPECT_FALSE(savedHolds("ladder"));
    EXPECT_EQ(alphaOf("ladder"), 1);
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(plays("placeObject9"), 1);
    EXPECT_EQ(scene(), "scene_village_courtyard");
    wait(500);
    // Once the ladder stands, the same flint that was refused before no longer matters and the tap
    // climbs.
    select("flint");
    tap(474, 208);
    EXPECT_EQ(plays("ladderFootsteps"), 1);
    wait(2200);
    EXPECT_EQ(scene(), "scene_village_hut_2");
}

TEST_F(Village, TheCourtyardsPicturesFollowTheHuts) {
    // `shown` names the pictures expected at alpha 1; those of the six checked below that it
    // leaves out must be at 0.
    struct Case {
        const char* steps;
        std::vector<std::string> shown;
    };
    // Hut 2's metal card shows with the cabinet shut or open until it is taken, the brass one only
    // once it is open. In the last row both are taken, which leaves hut 1's carving and the
    // ladder.
    const Case cases[] = {
        {"{}", {"hut1Carving", "hut2CabinetShut", "hut2Metal"}},
        {R"({"itemMetalObjectVillageTrailWallClueTaken": true, "villageHut1WallCabinetBoardPlaced": true})",
         {"hut1CabinetOpen", "hut2CabinetShut", "hut2Metal"}},
        {R"({"villageHut2CabinetOpen": true})", {"hut1Carving", "hut2Brass", "hut2Metal"}},
        {R"({"villageHut2CabinetOpen": true, "itemClueWaterfallCave2MachineBrassObjectTaken": true,
             "itemClueIslandBeach3HutClockMetalObjectTaken": true, "villageCourtyardLadderPlaced": true})",
         {"hut1Carving", "ladder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        seedSave(c.steps);
        restart();
        enter("scene_village_courtyard");
        for (const char* p : {"hut1Carving", "hut1CabinetOpen", "hut2CabinetShut", "hut2Brass", "hut2Metal", "ladder"}) {
            bool want = std::find(c.shown.begin(), c.shown.end(), p) != c.shown.end();
            EXPECT_EQ(alphaOf(p), want ? 1 : 0) << p;
        }
    }
}

}  // namespace
