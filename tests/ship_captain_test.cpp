// The captain's cabin, its skull and sword-and-shield close-ups and the
// captain's safe, played headless.
#include "ship_fixture.h"

#include "config.h"
#include "library/library_device.h"
#include "library/puzzle_mechanics.h"

using namespace ship_tests;
using engine::TouchPhase;

namespace {

class ShipCaptain : public ShipTest {
protected:
    double rotationOf(const std::string& name) { return inScene(name)->rotation; }
    // The safe's rings turn about (507, 383); ring 2 is gripped at radius 130,
    // ring 3 at 200, ring 4 at 270.
    void turnRing(int ring, double by) {
        static const double radius[5] = {0, 60, 130, 200, 270};
        dragArc(507, 383, radius[ring], 0, by);
    }
    void tapRing(int ring) {
        static const double radius[5] = {0, 60, 130, 200, 270};
        tap(507 + radius[ring], 383);
    }
    json safeLayout() { return savedSettings()["captainsRoomSafePuzzle"]; }
};

// ---------------------------------------------------------------- the cabin

TEST_F(ShipCaptain, TheMirrorMovesOnlyByADragOverItsSpanAndFreesTheMedallionOnceAside) {
    seedSave("{}");
    start();
    enter("scene_captains_room");
    wait(300);
    auto* mirror = inScene("mirror");
    // A plain tap nudges it 10 to the right and back.
    tap(472, 216);
    wait(200);
    EXPECT_NEAR(mirror->x, 482, 1e-9);
    wait(200);
    EXPECT_EQ(mirror->x, 472);
    // A drag that stays left of 472 leaves it where it is.
    engine::injectTouch(TouchPhase::Began, 420, 216);
    engine::injectTouch(TouchPhase::Moved, 440, 216);
    engine::injectTouch(TouchPhase::Moved, 471, 216);
    engine::injectTouch(TouchPhase::Cancelled, 471, 216);
    wait(300);
    EXPECT_EQ(mirror->x, 472);
    EXPECT_FALSE(savedFlag("captainsRoomMirrorMoved"));
    EXPECT_FALSE(savedHolds("medallion"));
    // Over 472 it slides aside in 300 ms; meanwhile the medallion does not answer.
    engine::injectTouch(TouchPhase::Began, 440, 216);
    engine::injectTouch(TouchPhase::Moved, 480, 216);
    engine::injectTouch(TouchPhase::Ended, 480, 216);
    EXPECT_TRUE(savedFlag("captainsRoomMirrorMoved"));
    EXPECT_GT(plays("captainsRoomMirror"), 0);
    wait(150);
    tap(430, 216);
    EXPECT_FALSE(savedHolds("medallion"));
    wait(200);
    EXPECT_EQ(mirror->x, 570);
    // Aside, the mirror lets the touch through to the medallion it still half covers.
    tap(500, 216);
    EXPECT_TRUE(savedHolds("medallion"));
    EXPECT_EQ(banner(), "You take the gold medallion");
    EXPECT_TRUE(savedFlag("itemMedallionTaken"));
    // Later visits show the mirror aside and no medallion.
    enter("scene_captains_room_skull");
    enter("scene_captains_room");
    EXPECT_EQ(inScene("mirror")->x, 570);
    EXPECT_FALSE(itemShown("medallion"));
}

TEST_F(ShipCaptain, TheCabinLeadsToItsCloseUpsAndBackToTheDeck) {
    seedSave("{}");
    start();
    for (auto [x, y, to] : {std::tuple{360.0, 300.0, "scene_captains_room_skull"},
                            {860.0, 250.0, "scene_captains_room_swords"}, {1004.0, 384.0, "scene_main_deck_1"}}) {
        enter("scene_captains_room");
        wait(300);
        EXPECT_EQ(sceneAfterTap(x, y, 2200), to);
    }
    EXPECT_TRUE(saved("table_map.json").value("captainsRoom", false));
}

// ---------------------------------------------------------------- the skull

TEST_F(ShipCaptain, TheRubyOpensTheJawAt2400AndShowsTheCylinderAt2800) {
    seedSave("{}", R"(["crowbar","ruby"])");
    start();
    enter("scene_captains_room_skull");
    wait(300);
    tap(500, 302);
    EXPECT_EQ(banner(), "The captain seemed to collect strange things");
    tap(300, 500);
    EXPECT_EQ(banner(), "The captain seemed to collect strange things");
    select("crowbar");
    tap(500, 302);
    EXPECT_TRUE(wrongItemShown());
    EXPECT_FALSE(savedFlag("captainsRoomSkullOpen"));

    select("ruby");
    long long t0 = now();
    tap(500, 302);
    EXPECT_TRUE(savedFlag("captainsRoomSkullOpen"));
    EXPECT_FALSE(savedHolds("ruby"));
    EXPECT_EQ(alphaOf("ruby"), 1);
    EXPECT_GT(plays("trail10PuzzleNotch"), 0);
    EXPECT_FALSE(armedSpot("eyeSocket"));
    EXPECT_FALSE(armedSpot("skull"));
    wait(t0 + 520 - now());
    EXPECT_GT(plays("trail4PuzzleAmuletFlash"), 0);
    wait(t0 + 2380 - now());
    EXPECT_EQ(alphaOf("jawOpen"), 0);
    EXPECT_EQ(plays("trail3LidOpen"), 0);
    wait(40);
    EXPECT_GT(plays("trail3LidOpen"), 0);
    EXPECT_GT(alphaOf("jawOpen"), 0);
    wait(t0 + 2790 - now());
    EXPECT_FALSE(itemShown("cylinder"));
    wait(30);
    // Takeable as soon as it begins to show.
    ASSERT_TRUE(itemShown("cylinder"));
    closeSatchel();
    tapItem("cylinder");
    EXPECT_TRUE(savedHolds("cylinder"));
    EXPECT_EQ(banner(), "You take the small cylinder");
    EXPECT_TRUE(savedFlag("itemCylinderTaken"));
    // Taken while fading in, it never shows again.
    wait(600);
    EXPECT_FALSE(itemShown("cylinder"));
    EXPECT_EQ(game()->itemPicture("cylinder")->alpha, 0);
}

TEST_F(ShipCaptain, LeavingTheSkullEarlyShowsItOpenNextTimeSilently) {
    seedSave("{}", R"(["ruby"])");
    start();
    enter("scene_captains_room_skull");
    wait(300);
    select("ruby");
    tap(500, 302);
    wait(1000);
    closeSatchel();
    tapBack();
    wait(2500);
    ASSERT_EQ(scene(), "scene_captains_room");
    EXPECT_EQ(plays("trail3LidOpen"), 0);
    EXPECT_EQ(alphaOf("skullOpen"), 1);
    enter("scene_captains_room_skull");
    EXPECT_EQ(alphaOf("jawOpen"), 1);
    EXPECT_EQ(alphaOf("ruby"), 1);
    EXPECT_TRUE(itemShown("cylinder"));
    EXPECT_FALSE(armedSpot("eyeSocket"));
    wait(3000);
    EXPECT_EQ(plays("trail3LidOpen"), 0);
    EXPECT_EQ(plays("trail4PuzzleAmuletFlash"), 0);
}

// ---------------------------------------------------------------- the mount

// The hot-spot point: the shield holds (515, 360).
TEST_F(ShipCaptain, TheSwordLowersTheMountAndTheSafeOpensFromItsSolve) {
    seedSave("{}", R"(["crowbar","sword"])");
    start();
    enter("scene_captains_room_swords");
    wait(300);
    EXPECT_FALSE(armedSpot("safe"));
    tap(515, 360);
    EXPECT_EQ(banner(), "The old sword and shield is mounted securely on the wall");
    EXPECT_GT(plays("captainsRoomShieldWontMove"), 0);
    wait(4500);
    EXPECT_NE(banner(), "") << "the banner stays 5000 ms";
    wait(1600);
    select("crowbar");
    tap(515, 360);
    EXPECT_TRUE(wrongItemShown());
    select("sword");
    long long t0 = now();
    tap(515, 360);
    EXPECT_TRUE(savedFlag("captainsRoomSwordPlaced"));
    EXPECT_FALSE(savedHolds("sword"));
    EXPECT_EQ(alphaOf("sword"), 1);
    // The safe takes touches at once, before the mount has moved.
    EXPECT_TRUE(armedSpot("safe"));
    EXPECT_EQ(inScene("mount")->y, 0);
    wait(t0 + 820 - now());
    EXPECT_GT(plays("captainsRoomShieldSlide"), 0);
    wait(2000);
    EXPECT_EQ(inScene("mount")->y, 480);
    // With the sword placed, an empty-handed tap on the shield where the safe
    // does not cover it does nothing; with an item, a wrong-item text.
    wait(5000);
    closeSatchel();
    tap(515, 700);
    EXPECT_EQ(banner(), "");
    ASSERT_EQ(sceneAfterTap(515, 360, 2200), "scene_captains_room_safe");

    // The safe solved (as its puzzle leaves it), the close-up opens it once.
    wh::steps.set("captainsRoomSafePuzzleCompleted");
    wh::saveSteps();
    ASSERT_TRUE(engine::scenes().gotoScene("scene_captains_room_swords"));
    wait(20);
    EXPECT_TRUE(savedFlag("captainsRoomSafeOpened"));
    EXPECT_FALSE(armedSpot("safe"));
    // The crank handle can be taken at once, beneath the door still standing.
    EXPECT_EQ(alphaOf("safeClosed"), 1);
    tapItem("crank_handle");
    EXPECT_TRUE(savedHolds("crank_handle"));
    EXPECT_EQ(banner(), "You take the crank handle");
    EXPECT_TRUE(savedFlag("itemCrankHandleTaken"));
    wait(700);
    EXPECT_GT(plays("metalDoorOpen"), 0);
    wait(500);
    EXPECT_EQ(alphaOf("safeClosed"), 0);
    EXPECT_EQ(alphaOf("miniature"), 0);
    // Later visits: the open safe at once, no sound, no handle.
    enter("scene_captains_room");
    EXPECT_EQ(alphaOf("safeOpen"), 1);
    EXPECT_EQ(alphaOf("crankHandle"), 0);
    EXPECT_EQ(alphaOf("swordsDown"), 1);
    enter("scene_captains_room_swords");
    EXPECT_EQ(alphaOf("safeClosed"), 0);
    EXPECT_FALSE(itemShown("crank_handle"));
    wait(1500);
    EXPECT_EQ(plays("metalDoorOpen"), 0);
}

TEST_F(ShipCaptain, TheMiniatureOnTheSafeDoorFollowsTheSavedRings) {
    seedSave(R"({"captainsRoomSwordPlaced":true})", "[]", R"({"captainsRoomSafePuzzle":[200,10,20,30]})");
    start();
    enter("scene_captains_room_swords");
    auto* mini = dynamic_cast<engine::Group*>(inScene("miniature"));
    ASSERT_NE(mini, nullptr);
    ASSERT_EQ(mini->children.size(), 4u);
    EXPECT_EQ(mini->children[0]->rotation, 30);  // ring 4
    EXPECT_EQ(mini->children[1]->rotation, 20);  // ring 3
    EXPECT_EQ(mini->children[2]->rotation, 10);  // ring 2
    EXPECT_EQ(mini->children[3]->rotation, 0);   // ring 1, unturned
    auto b = mini->children[0]->canvasBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 583, 1);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 363, 1);
}

// ---------------------------------------------------------------- the safe

TEST_F(ShipCaptain, TheGearedRingsFromTheDefaultSolveAsTheCardSays) {
    seedSave(R"({"captainsRoomSwordPlaced":true})");
    start();
    wh::core.playAudioPuzzle();
    enter("scene_captains_room_safe");
    wait(300);
    EXPECT_EQ(inScene("bolt")->x, 984);
    // Ring 3 back by 100: ring 2 goes on 300 (to 100), ring 4 back 300 (to 180).
    turnRing(3, -100);
    // Stored unsnapped, within a hair of 0 (or of 360).
    EXPECT_NEAR(angleGap(safeLayout()[2].get<double>(), 0), 0, 1e-6);
    EXPECT_NEAR(angleGap(safeLayout()[1].get<double>(), 100), 0, 1e-6);
    EXPECT_NEAR(angleGap(safeLayout()[3].get<double>(), 180), 0, 1e-6);
    EXPECT_EQ(safeLayout()[0], 0);
    EXPECT_FALSE(savedFlag("captainsRoomSafePuzzleCompleted"));
    // Ring 2 back by 100 turns ring 4 back 300, to 240.
    turnRing(2, -100);
    EXPECT_NEAR(angleGap(safeLayout()[3].get<double>(), 240), 0, 1e-6);
    EXPECT_FALSE(savedFlag("captainsRoomSafePuzzleCompleted"));
    // Ring 4 on by 120: the bolt slides fully in and the safe is solved.
    long long t0 = now();
    turnRing(4, 120);
    EXPECT_TRUE(savedFlag("captainsRoomSafePuzzleCompleted"));
    EXPECT_EQ(safeLayout(), json::array({0, 0, 0, 0}));
    EXPECT_GT(plays("captainsRoomPuzzlePinSlideIn"), 0);
    EXPECT_GT(plays("mainDeck1Key"), 0);
    EXPECT_FALSE(game()->backButton->isVisible);
    EXPECT_FALSE(hudShown());
    wait(250);
    EXPECT_EQ(inScene("bolt")->x, 711);
    // No more turns.
    turnRing(3, 40);
    EXPECT_EQ(rotationOf("ring3"), 0);
    EXPECT_EQ(safeLayout(), json::array({0, 0, 0, 0}));
    wait(t0 + 780 - now());
    EXPECT_EQ(scene(), "scene_captains_room_safe");
    wait(100);
    EXPECT_TRUE(channel(4).fadingOut);
    wait(1000);
    ASSERT_EQ(scene(), "scene_captains_room_swords");
    EXPECT_TRUE(savedFlag("captainsRoomSafeOpened"));
}

TEST_F(ShipCaptain, AReleaseStoresEachAngleWithinOneTurn) {
    struct Case {
        double angle, stored;
    };
    // Ring 2 here, with ring 4 away from 0 so that nothing snaps; exactly 360 stays.
    const std::vector<Case> cases = {{-90, 270}, {450, 90}, {720, 0}, {-360, 0}, {360, 360}, {123.5, 123.5}};
    seedSave("{}");
    start();
    for (auto& c : cases) {
        SCOPED_TRACE(c.angle);
        enter("scene_captains_room_swords");
        enter("scene_captains_room_safe");
        // The ring turned to the angle (a save holds none outside 0 to 360).
        inScene("ring2")->rotation = c.angle;
        tapRing(4);
        EXPECT_EQ(safeLayout()[1].get<double>(), c.stored);
        EXPECT_EQ(safeLayout()[0], 0) << "the inner ring's entry is always written as 0";
    }
}

TEST_F(ShipCaptain, TheBoltFollowsTheRingsFromTheOutsideIn) {
    seedSave("{}");
    start();
    struct Case {
        std::vector<double> layout;
        double bolt;
    };
    // Built from a save: the bolt slides silently to its place.
    const std::vector<Case> cases = {
        {{200, 40, 100, 240}, 984}, {{200, 40, 100, 358}, 917}, {{200, 40, 2.5, 1}, 851},
        {{200, 40, 0, 100}, 984},   {{200, 0, 100, 0}, 917},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(json(c.layout).dump());
        wh::settings.set("captainsRoomSafePuzzle", c.layout);
        enter("scene_captains_room_swords");
        enter("scene_captains_room_safe");
        wait(250);
        EXPECT_EQ(inScene("bolt")->x, c.bolt);
        EXPECT_EQ(plays("captainsRoomPuzzlePinSlideIn"), 0);
    }
    // A tap on a ring with ring 4 at 0 plays the slide-in again; losing ring 4
    // slides the bolt out with its sound; a release with the bolt out is silent.
    wait(1000);
    tapRing(2);
    EXPECT_GT(plays("captainsRoomPuzzlePinSlideIn"), 0);
    turnRing(4, 30);
    EXPECT_GT(plays("captainsRoomPuzzlePinSlideOut"), 0);
    wait(1000);
    EXPECT_EQ(inScene("bolt")->x, 984);
    tapRing(3);
    EXPECT_EQ(plays("captainsRoomPuzzlePinSlideOut"), 0);
    // The inner ring and a drag from outside the dial turn nothing.
    json before = safeLayout();
    dragArc(507, 383, 60, 0, 90);
    dragArc(507, 383, 330, 0, 40);
    EXPECT_EQ(safeLayout(), before);
}

TEST_F(ShipCaptain, AWholeTurnOfTheDrivingRingsLeavesTheGearedOnesWhereTheyWere) {
    seedSave("{}", "[]", R"({"captainsRoomSafePuzzle":[200,40,100,240]})");
    start();
    enter("scene_captains_room_safe");
    turnRing(3, 360);
    EXPECT_NEAR(angleGap(safeLayout()[1].get<double>(), 40), 0, 1e-6);
    EXPECT_NEAR(angleGap(safeLayout()[2].get<double>(), 100), 0, 1e-6);
    EXPECT_NEAR(angleGap(safeLayout()[3].get<double>(), 240), 0, 1e-6);
    turnRing(2, -360);
    EXPECT_NEAR(angleGap(safeLayout()[3].get<double>(), 240), 0, 1e-6);
    for (auto& a : safeLayout()) {
        EXPECT_GE(a.get<double>(), 0);
        EXPECT_LE(a.get<double>(), 360);
    }
}

TEST_F(ShipCaptain, TheSafeRebuiltSolvedShowsItOpenWithItsBackButton) {
    seedSave(R"({"captainsRoomSwordPlaced":true,"captainsRoomSafePuzzleCompleted":true})", "[]",
         R"({"currentScene":"scene_captains_room_safe","captainsRoomSafePuzzle":[0,0,0,0]})");
    start();
    enter("scene_captains_room_safe");
    wait(300);
    for (int ring = 2; ring <= 4; ++ring) EXPECT_EQ(rotationOf("ring" + std::to_string(ring)), 0);
    EXPECT_EQ(inScene("bolt")->x, 711);
    turnRing(4, 60);
    EXPECT_EQ(rotationOf("ring4"), 0);
    EXPECT_EQ(safeLayout(), json::array({0, 0, 0, 0}));
    ASSERT_TRUE(game()->backButton->isVisible);
    tapBack();
    wait(1000);
    EXPECT_EQ(scene(), "scene_captains_room_swords");
}

TEST_F(ShipCaptain, TheSafesBackButtonStandsAt65AndAt60AfterAResize) {
    seedSave("{}");
    start();
    enter("scene_captains_room_safe");
    EXPECT_EQ(game()->backButton->x, wh::screenLeft + 65);
    engine::notifyResize();
    EXPECT_EQ(game()->backButton->x, wh::screenLeft + 60);
    EXPECT_EQ(game()->backButton->y, wh::screenBottom - 175);
}

TEST_F(ShipCaptain, AMissingOrMalformedSafeLayoutReadsAsTheDefault) {
    for (const char* bad : {R"({})", R"({"captainsRoomSafePuzzle":[1,2,3]})", R"({"captainsRoomSafePuzzle":{"a":1}})",
                            R"({"captainsRoomSafePuzzle":[0,true,0,0]})"}) {
        SCOPED_TRACE(bad);
        if (started) wh::shutdownGame();
        started = false;
        seedSave("{}", "[]", bad);
        start();
        json before = savedSettings().value("captainsRoomSafePuzzle", json());
        enter("scene_captains_room_safe");
        EXPECT_EQ(rotationOf("ring2"), 40);
        EXPECT_EQ(rotationOf("ring3"), 100);
        EXPECT_EQ(rotationOf("ring4"), 240);
        EXPECT_EQ(savedSettings().value("captainsRoomSafePuzzle", json()), before) << "written before any move";
        enter("scene_captains_room_swords");
        auto* mini = dynamic_cast<engine::Group*>(inScene("miniature"));
        ASSERT_NE(mini, nullptr);
        EXPECT_EQ(mini->children[0]->rotation, 240);
        enter("scene_captains_room_safe");
        tapRing(4);
        EXPECT_EQ(safeLayout(), json::array({0, 40, 100, 240}));
    }
}

}  // namespace
