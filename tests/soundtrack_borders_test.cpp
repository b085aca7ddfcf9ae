// The soundtrack follows the scene that is shown: a change across a music
// border switches it, and a change overtaken by an overlay button (the map,
// the menu, the album, a clue card) leaves the soundtrack of the scene the
// player comes back to, and only that one. On the whole game headless.
#include "game_fixture.h"

#include "config.h"
#include "engine/audio.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/state.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::inScene;
using testing_support::shown;
using wh::core;

class SoundtrackBorders : public testing_support::SceneTest {
protected:
    // The soundtrack channels (1 to 4) playing and not fading out, with the
    // birds (5) as a fifth.
    static std::vector<int> musicPlaying() {
        std::vector<int> out;
        for (int c = 1; c <= 5; ++c) {
            auto i = engine::audio().info(c);
            if (i.playing && !i.fadingOut) out.push_back(c);
        }
        return out;
    }
    static std::vector<int> musicOf(const std::string& type) {
        if (type == "island") return {wh::kChannelIsland, wh::kChannelBirds};
        if (type == "puzzle") return {wh::kChannelPuzzle};
        return {wh::kChannelShip};  // "ship" and "story"
    }
    // Stands in the scene with its soundtrack playing and the overlay up.
    void standIn(const std::string& scene, const std::string& type) {
        wh::settings.set("currentScene", scene);
        wh::settings.set("currentSceneMusicType", type);
        wh::saveSettings();
        core.fadeOutAudioMenu(0);
        core.fadeOutAudioIsland(0);
        core.fadeOutAudioShip(0);
        core.fadeOutAudioPuzzle(0);
        engine::audio().stopAll();
        enter(scene);
        core.playAudioForMusicTypeDelay(type, 0);
        wait(600);
        ASSERT_EQ(musicPlaying(), musicOf(type));
        ASSERT_TRUE(hudShown());
    }
    void tapMenuButton() { tapCentreOf(*wh::hud.btnSettings); }
    // Leaves a tool screen the way the player does.
    void closeTool(const std::string& screen) {
        if (screen == "scene_main_menu") {
            for (int t = 0; t < 15000 && !shown("btnContinue"); t += 50) wait(50);
            ASSERT_TRUE(shown("btnContinue"));
            tapCentreOf(*inScene("btnContinue"));
            return;
        }
        const char* close = screen == "scene_map" ? "mapBtnClose" : screen == "scene_camera_slideshow" ? "albumClose" : "cluesClose";
        wait(500);
        ASSERT_TRUE(shown(close)) << screen;
        tapCentreOf(*inScene(close));
    }
};

// Every kind of move across every music border, each overtaken 100 ms in by
// each overlay button. Back from the tool screen, only the soundtrack of the
// scene left behind plays.
TEST_F(SoundtrackBorders, AChangeOvertakenByAnOverlayButtonLeavesTheShownScenesSoundtrack) {
    seedItems({"clue_brass_tablet"});
    start();
    struct Row {
        const char* label;
        const char* from;
        const char* type;
        std::function<wh::Move()> move;  // nothing: the back button
    };
    const std::vector<Row> rows = {
        {"walk island to ship", "scene_outside_ship_1", "island",
         [] { return wh::walk("scene_main_deck_1", {512, 400}, wh::Footsteps::Gravel); }},
        {"zoom ship to island", "scene_main_deck_1", "ship", [] { return wh::zoomInto("scene_outside_ship_1", {512, 400}); }},
        {"fade island to story", "scene_outside_ship_1", "island", [] { return wh::fadeTo("scene_story_exit"); }},
        {"slide ship to island", "scene_main_deck_1", "ship", [] { return wh::slideLeft("scene_outside_ship_1"); }},
        {"ladder island to ship", "scene_outside_ship_1", "island", [] { return wh::ladderUp("scene_main_deck_1"); }},
        {"puzzle zoom from ship", "scene_main_deck_1", "ship",
         [] { return wh::zoomInto("scene_main_deck_1_door_puzzle", {395, 340}); }},
        {"puzzle zoom from island", "scene_island_beach_3", "island",
         [] { return wh::zoomInto("scene_island_beach_3_stone_wall_puzzle", {238, 275}); }},
        {"puzzle back to ship", "scene_main_deck_1_door_puzzle", "puzzle", nullptr},
        {"puzzle back to island", "scene_island_beach_3_stone_wall_puzzle", "puzzle", nullptr},
    };
    auto barTap = [this](double x, double y) { tap(x, wh::hud.groupItemsHolder->y + y); };
    struct Button {
        const char* screen;
        bool viaBar;  // in the satchel bar, opened before the move
        std::function<void()> press;
    };
    const std::vector<Button> buttons = {
        {"scene_map", false, [this] { tapMap(); }},
        {"scene_main_menu", false, [this] { tapMenuButton(); }},
        {"scene_camera_slideshow", true, [barTap] { barTap(160, 66); }},
        {"scene_clues", true, [this] {
             double x = 0, y = 0;
             ASSERT_TRUE(wh::inventory.thumbnailCentre("clue_brass_tablet", x, y));
             tap(x, y);
         }},
    };
    for (const Row& row : rows) {
        for (const Button& b : buttons) {
            SCOPED_TRACE(std::string(row.label) + ", " + b.screen);
            standIn(row.from, row.type);
            if (b.viaBar) {
                tap(wh::screenLeft + 50, wh::screenBottom - 55);  // the satchel
                wait(900);
            }
            if (row.move) game()->move(row.move());
            else game()->back();
            wait(100);
            b.press();
            ASSERT_TRUE(reachScene(b.screen, 13000));
            closeTool(b.screen);
            waitForScene(row.from);
            wait(3000);
            EXPECT_EQ(musicPlaying(), musicOf(row.type));
        }
    }
}

// The main deck's ladder with the map 100 ms into the slide, and a fort
// puzzle's zoom with the map tapped during it: back from the map only the
// ship soundtrack plays, and after the puzzle (the ring puzzle on the deck)
// and back only the ship soundtrack again.
TEST_F(SoundtrackBorders, TheMapDuringALadderOrAPuzzlesZoomLeavesTheShipSoundtrack) {
    struct Case {
        const char* scene;
        const char* hubFlag;
        const char* exit;  // the move the map overtakes
        std::vector<long long> mapAt;
        const char* puzzleSpot;
        const char* puzzle;
    };
    const std::vector<Case> cases = {
        {"scene_main_deck_1", "mainDeck1FastTravelClosed", "ladder", {100}, "captainsDoor",
         "scene_main_deck_1_door_puzzle"},
        {"scene_fort_hall", "fortHallFastTravelClosed", "rightDoor", {100, 500, 790}, "rightDoor",
         "scene_fort_hall_door_right_puzzle"},
    };
    const std::vector<int> ship = {wh::kChannelShip};
    for (const Case& c : cases) {
        freshFolder();
        seedSteps({{c.hubFlag, true}});
        start();
        for (long long at : c.mapAt) {
            SCOPED_TRACE(std::string(c.scene) + ", the map at " + std::to_string(at));
            standIn(c.scene, "ship");
            tapCentreOf(spotRect(c.exit));
            wait(at);
            tapMap();
            ASSERT_TRUE(reachScene("scene_map"));
            closeTool("scene_map");
            waitForScene(c.scene);
            wait(3000);
            EXPECT_EQ(musicPlaying(), ship);
        }
        tapCentreOf(spotRect(c.puzzleSpot));
        waitForScene(c.puzzle);
        wait(2500);
        EXPECT_EQ(musicPlaying(), std::vector<int>{wh::kChannelPuzzle});
        tapBack();
        waitForScene(c.scene);
        wait(2500);
        EXPECT_EQ(musicPlaying(), ship);
    }
}

// A newer move overtaking one across a border: the second one's switch is
// made from the soundtrack of the scene still shown, and one soundtrack plays.
TEST_F(SoundtrackBorders, ANewerMoveOvertakingASwitchLeavesOneSoundtrack) {
    start();
    struct Case {
        const char* label;
        const char* from;
        const char* type;
        wh::Move first, second;
        const char* expected;  // the soundtrack type where the second leads
    };
    const std::vector<Case> cases = {
        {"to the island, then to a puzzle", "scene_main_deck_1", "ship", wh::slideLeft("scene_outside_ship_1"),
         wh::fadeTo("scene_main_deck_1_door_puzzle"), "puzzle"},
        {"to the island, then along the ship", "scene_main_deck_1", "ship", wh::slideLeft("scene_outside_ship_1"),
         wh::fadeTo("scene_main_deck_2"), "ship"},
        {"to a puzzle, then to the island", "scene_main_deck_1", "ship",
         wh::zoomInto("scene_main_deck_1_door_puzzle", {395, 340}), wh::fadeTo("scene_outside_ship_1"), "island"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        standIn(c.from, c.type);
        wh::GameScene* shownScene = game();
        shownScene->move(c.first);
        wait(100);
        shownScene->move(c.second);
        waitForScene(c.second.to);
        wait(3000);
        EXPECT_EQ(musicPlaying(), musicOf(c.expected));
    }
}

}  // namespace
