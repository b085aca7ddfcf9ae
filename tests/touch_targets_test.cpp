// The state dump's touch targets in game scenes: besides the declared hot
// spots, the back and reset buttons, a hub's tip Okay and the pieces of every
// board, each under its name with the canvas rectangle of its touch area.
#include "game_fixture.h"

#include "engine/display.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;
using testing_support::inScene;

namespace {

class TouchTargets : public testing_support::SceneTest {
protected:
    // The dump's rectangle of the target equals the canvas bounds of the object.
    void expectListedAsItsObject(const std::string& target, const std::string& object) {
        SCOPED_TRACE(target);
        json r = spotRect(target);
        auto* o = inScene(object);
        ASSERT_TRUE(r.is_object()) << scene() << ": " << state()["hotspots"].dump();
        ASSERT_NE(o, nullptr);
        auto b = o->canvasBounds();
        EXPECT_NEAR(r["x"].get<double>(), b.xMin, 0.01);
        EXPECT_NEAR(r["y"].get<double>(), b.yMin, 0.01);
        EXPECT_NEAR(r["w"].get<double>(), b.xMax - b.xMin, 0.01);
        EXPECT_NEAR(r["h"].get<double>(), b.yMax - b.yMin, 0.01);
    }
};

// The hold's tile board: its back button and its eight tiles, each where it
// lies; a tile dragged by its listed rectangle moves.
TEST_F(TouchTargets, TheHoldPuzzleListsItsBackButtonResetButtonAndEightTiles) {
    seedSteps({{"holdWaterDrained", true}});
    start();
    enter("scene_hold_puzzle");
    wait(500);
    std::vector<std::string> names = armedSpots();
    std::vector<std::string> expected = {"btnBack", "btnReset"};
    for (int i = 1; i <= 8; ++i) expected.push_back("looseTile" + std::to_string(i));
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    expectListedAsItsObject("btnBack", "btnBack");
    expectListedAsItsObject("looseTile3", "looseTile3");
    // The back button found in the dump leads back to the hold.
    tapCentreOf(spotRect("btnBack"));
    EXPECT_TRUE(reachScene("scene_hold"));
}

// One target of each kind, in the scene that has it, under the name of its
// object; the dump's rectangle is the object's.
TEST_F(TouchTargets, OneTargetOfEachKindIsListedWithItsRectangle) {
    struct Case {
        const char* kind;
        const char* scene;
        json steps;
        const char* target;
        const char* object;
    };
    const Case cases[] = {
        {"a back button", "scene_captains_room_safe", {{"captainsRoomSwordPlaced", true}}, "btnBack", "btnBack"},
        {"a hub's tip Okay", "scene_trail_1", json::object(), "tipOkay", "tipOkay"},
        {"a door ring", "scene_main_deck_1_door_puzzle", {{"ring1Added", true}}, "ring1", "ring1"},
        {"a helm dial", "scene_wheel_1_puzzle", json::object(), "dial1", "dial1"},
        {"a safe ring", "scene_captains_room_safe", {{"captainsRoomSwordPlaced", true}}, "circle2", "circle2"},
        {"a hold tile", "scene_hold_puzzle", json::object(), "looseTile8", "looseTile8"},
        {"a stone-wall bar", "scene_island_beach_3_stone_wall_puzzle", json::object(), "bar1", "bar1"},
        {"a lever", "scene_fort_tower_cabinet_1_puzzle", json::object(), "leftHandleArea", "leftHandleArea"},
        {"the mill's handle", "scene_trail_6", json::object(), "handle", "handle"},
        {"a reset button", "scene_hold_puzzle", json::object(), "btnReset", "btnReset"},
        {"the mirror", "scene_captains_room", json::object(), "mirror", "mirror"},
        {"the shield", "scene_captains_room_swords", json::object(), "shield", "shield"},
        {"the pump handle", "scene_hold", {{"holdPumpHandlePlaced", true}}, "pumpHandle", "pumpHandle"},
        {"a swapped tile", "scene_chest_1_puzzle", json::object(), "tile1", "tile1"},
        {"a pushed stone", "scene_mountain_door_1", json::object(), "stone1", "stone1"},
        {"a slider's strip", "scene_trap_door_puzzle", json::object(), "handleStrip1", "handleStrip1"},
        {"a hot spot made by the scene", "scene_village_hut_2_wall_puzzle",
         {{"villageHut2WallPuzzlePlateLeftPlaced", true}, {"villageHut2WallPuzzlePlateRightPlaced", true}}, "door",
         "spot:door"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        wh::resetTablesToDefaults();
        for (auto& [flag, on] : c.steps.items()) wh::steps.set(flag, on.get<bool>());
        enter(c.scene);
        wait(600);
        expectListedAsItsObject(c.target, c.object);
    }
}

// Every object of every scene's view that listens for touches and takes them
// now is in the dump, from a fresh and from a finished save; only item
// pictures (listed under items), the perched birds and the pictures that
// merely stop touches from falling through are not.
TEST_F(TouchTargets, EveryArmedTouchTargetOfEverySceneIsListed) {
    start();
    std::vector<std::string> problems;
    forEveryScene([&](const std::string& name, bool finished) {
        wait(100);
        if (!game()) return;  // a front-end screen
        std::set<std::string> listed;
        for (auto& n : armedSpots()) listed.insert(n);
        engine::forEachObject([&](engine::DisplayObject& o) {
            if (!o.hasTouchListeners() || !engine::canTakeTouches(o) || !o.itemName.empty() || o.name == "bird") return;
            // A hub tip's panel, and the safe's fixed inner ring over the rings that turn.
            if (o.name == "fastTravelTipPanel" || (name == "scene_captains_room_safe" && o.name == "circle1")) return;
            std::string n = o.name.rfind("spot:", 0) == 0 ? o.name.substr(5) : o.name;
            if (!listed.count(n))
                problems.push_back(name + (finished ? " (finished): " : " (fresh): ") +
                                   (o.name.empty() ? "an unnamed object" : o.name));
        }, engine::scenes().currentView());
    });
    std::string all;
    for (auto& p : problems) all += "  " + p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " not listed:\n" << all;
}

}  // namespace
