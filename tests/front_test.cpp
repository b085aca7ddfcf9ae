// The front end played through the running game: the splash and the main
// menu, Start and Continue with their music, the story letters and the
// thank-you screen, the settings screen (volumes, language, game reset), the
// credits and the instructions; and the engine's scrolling view.
#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/controls.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/scenes.h"
#include "engine/scroll_view.h"
#include "engine/system.h"
#include "config.h"
#include "library/library_core.h"
#include "library/library_localization.h"
#include "library/state.h"
#include "scenes/front/front_common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using nlohmann::json;
using testing_support::GameTest;
using testing_support::inScene;
using testing_support::shown;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

const char* kAllFiles[] = {wh::kSettingsFile, wh::kStepsFile, wh::kItemsFile, wh::kSlideshowFile, wh::kMapFile};

class Front : public GameTest {
protected:
    void seed(const std::string& file, const json& content) { writeFile(docs() / file, content.dump()); }

    // A game in progress: all five save files.
    void seedGame(json settings) {
        settings["currentScene"] = settings.value("currentScene", "scene_trail_4");
        settings["currentSceneMusicType"] = settings.value("currentSceneMusicType", "island");
        settings["checkDeviceLanguage"] = false;
        seed(wh::kSettingsFile, settings);
        seed(wh::kStepsFile, {{"itemHatchetTaken", true}, {"trail1FastTravelClosed", true}});
        seed(wh::kItemsFile, json::array({"hatchet", "rope"}));
        seed(wh::kSlideshowFile, json::array());
        seed(wh::kMapFile, {{"trail1", true}, {"trail4", true}});
    }

    // Starts and waits for the main menu, its intro skipped.
    void startAtMenu() {
        start();
        wh::introAnimationCompleted = true;
        wait(3400);  // the curtain has opened
        ASSERT_EQ(scene(), "scene_main_menu");
    }

    void tapObject(const std::string& name) {
        auto* o = inScene(name);
        ASSERT_NE(o, nullptr) << name;
        auto b = o->canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }

    void go(const std::string& button, const std::string& target, long long ms = 900) {
        tapObject(button);
        wait(ms);
        ASSERT_EQ(scene(), target);
    }

    void drag(double y, const std::vector<double>& xs, bool end = true) {
        engine::injectTouch(engine::TouchPhase::Began, xs.front(), y);
        for (size_t i = 1; i < xs.size(); ++i) engine::injectTouch(engine::TouchPhase::Moved, xs[i], y);
        if (end) engine::injectTouch(engine::TouchPhase::Ended, xs.back(), y);
    }

    double knob(const std::string& name) { return inScene(name)->x; }

    // The volume a click was played at, or -1 when none plays.
    double clickVolume() {
        double v = -1;
        for (auto& c : engine::audio().playingChannels())
            if (c.label == "menuButtonClick") v = c.volume;
        return v;
    }
};

// ------------------------------------------------------------ splash, menu, Start and the opening letter

TEST_F(Front, FreshSaveSplashIntroStartLetterAndBeach) {
    start();
    EXPECT_EQ(scene(), "scene_launch");
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelMenu));
    wait(2600);
    EXPECT_EQ(scene(), "scene_launch");
    EXPECT_NEAR(inScene("splash")->xScale, 1 + 0.3 * 2100 / 2150, 0.01);
    wait(100);  // the curtain closed at 2650
    ASSERT_EQ(scene(), "scene_main_menu");

    // The intro: Start rises from 6500 ms after the showing.
    wait(6000);
    EXPECT_FALSE(wh::introAnimationCompleted);
    EXPECT_GT(inScene("btnStart")->y, 700);
    wait(2600);
    EXPECT_TRUE(wh::introAnimationCompleted);
    EXPECT_TRUE(shown("btnStart"));
    EXPECT_FALSE(shown("btnContinue"));
    EXPECT_FALSE(shown("btnStartLabel"));
    EXPECT_DOUBLE_EQ(inScene("btnStart")->y, 410);

    // Back from the settings: the final layout at once.
    go("btnMenuSettings", "scene_settings");
    go("btnBack", "scene_main_menu");
    EXPECT_DOUBLE_EQ(inScene("btnStart")->y, 410);
    EXPECT_DOUBLE_EQ(inScene("menuPanel")->alpha, 0.5);

    // Start: the menu music fades, the ship soundtrack follows 1200 ms later.
    tapObject("btnStart");
    EXPECT_TRUE(engine::audio().info(wh::kChannelMenu).fadingOut);
    wait(450);
    EXPECT_EQ(scene(), "scene_story_intro");
    EXPECT_EQ(saved(wh::kSettingsFile)["currentScene"], "scene_story_intro");
    EXPECT_EQ(saved(wh::kSettingsFile)["currentSceneMusicType"], "story");
    wait(700);
    EXPECT_FALSE(engine::audio().isPlaying(wh::kChannelShip));
    wait(100);
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelShip));
    EXPECT_FALSE(engine::audio().isPlaying(wh::kChannelMenu));

    // English: the painted Continue; both up by 7000 ms. No art ships, so
    // the painted letter is missing and its words come from the text table.
    wait(7000 - 850);
    EXPECT_TRUE(shown("btnContinueStory"));
    EXPECT_FALSE(shown("btnContinueStoryLabel"));
    EXPECT_DOUBLE_EQ(inScene("translationBox")->alpha, 1);
    EXPECT_DOUBLE_EQ(inScene("btnContinueStory")->y, wh::screenBottom - 70);
    EXPECT_DOUBLE_EQ(inScene("storyPhoto")->alpha, 1);

    // Continue, tapped twice: one sequence, the beach after 2600 + 1000 ms.
    tapObject("btnContinueStory");
    wait(300);
    tapObject("btnContinueStory");
    wait(2300);
    EXPECT_EQ(scene(), "scene_story_intro");
    EXPECT_TRUE(engine::audio().info(wh::kChannelShip).fadingOut);
    wait(900);
    EXPECT_EQ(scene(), "scene_story_intro");
    EXPECT_DOUBLE_EQ(inScene("storyPhoto")->xScale, 4);
    EXPECT_DOUBLE_EQ(inScene("storyPhoto")->x, wh::centerX + 180);
    EXPECT_DOUBLE_EQ(inScene("storyPhoto")->rotation, 2);
    wait(150);
    EXPECT_EQ(scene(), "scene_beach_1");
    EXPECT_FALSE(engine::audio().isPlaying(wh::kChannelIsland));
    wait(200);  // 3800 ms after the tap
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelIsland));
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelBirds));
    EXPECT_FALSE(engine::audio().isPlaying(wh::kChannelShip));
}

TEST_F(Front, OtherLanguageLetterUsesTextContinueAndTranslationBox) {
    seed(wh::kSettingsFile, {{"language", "arabic"}, {"checkDeviceLanguage", false}, {"currentScene", ""}});
    startAtMenu();
    EXPECT_FALSE(shown("btnStart"));
    EXPECT_TRUE(shown("btnStartLabel"));
    go("btnStartLabel", "scene_story_intro", 450);
    EXPECT_FALSE(shown("btnContinueStory"));
    EXPECT_TRUE(shown("btnContinueStoryLabel"));
    auto* text = static_cast<engine::Text*>(inScene("translationText"));
    EXPECT_EQ(text->align(), engine::TextAlign::Right);
    EXPECT_FALSE(text->text().empty());
    wait(5950);
    EXPECT_DOUBLE_EQ(inScene("translationBox")->alpha, 0);
    wait(1100);
    EXPECT_DOUBLE_EQ(inScene("translationBox")->alpha, 1);
}

// ------------------------------------------------------------ Continue and its soundtrack

TEST_F(Front, ContinueReturnsToTheSavedSceneWithItsSoundtrack) {
    struct Case {
        const char* musicType;
        int channel;
    };
    const Case cases[] = {{"island", wh::kChannelIsland}, {"story", wh::kChannelShip},
                          {"ship", wh::kChannelShip},     {"puzzle", wh::kChannelPuzzle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.musicType);
        if (started) {
            wh::shutdownGame();
            started = false;
        }
        seed(wh::kSettingsFile, {{"currentScene", "scene_trail_4"}, {"currentSceneMusicType", c.musicType},
                                 {"checkDeviceLanguage", false}});
        startAtMenu();
        EXPECT_TRUE(shown("btnContinue"));
        EXPECT_FALSE(shown("btnStart"));
        tapObject("btnContinue");
        EXPECT_TRUE(engine::audio().info(wh::kChannelMenu).fadingOut);
        wait(450);
        EXPECT_EQ(scene(), "scene_trail_4");
        wait(650);
        EXPECT_FALSE(engine::audio().isPlaying(c.channel));
        wait(150);
        EXPECT_TRUE(engine::audio().isPlaying(c.channel));
        EXPECT_EQ(engine::audio().isPlaying(wh::kChannelBirds), c.channel == wh::kChannelIsland);
        EXPECT_FALSE(engine::audio().isPlaying(wh::kChannelMenu));
    }
}

TEST_F(Front, ClosingLetterThankYouAndBackToTheFirstFork) {
    seed(wh::kSettingsFile, {{"currentScene", "scene_story_exit"}, {"currentSceneMusicType", "story"},
                             {"checkDeviceLanguage", false}});
    startAtMenu();
    go("btnContinue", "scene_story_exit", 450);
    wait(7000);
    tapObject("btnContinueStory");
    wait(450);
    ASSERT_EQ(scene(), "scene_thank_you");
    EXPECT_EQ(saved(wh::kSettingsFile)["currentScene"], "scene_thank_you");
    EXPECT_EQ(saved(wh::kSettingsFile)["currentSceneMusicType"], "island");
    wait(1000);
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelIsland));

    go("btnMainMenu", "scene_main_menu", 450);
    EXPECT_EQ(saved(wh::kSettingsFile)["currentScene"], "scene_trail_1");
    EXPECT_EQ(saved(wh::kSettingsFile)["currentSceneMusicType"], "story");
    EXPECT_TRUE(shown("btnContinue"));
    wait(700);
    EXPECT_TRUE(engine::audio().isPlaying(wh::kChannelMenu));
    EXPECT_FALSE(engine::audio().isPlaying(wh::kChannelIsland));
}

// ------------------------------------------------------------ menu by build

TEST_F(Front, ExitBannerByStoreTargetAndWindowModeOnWindows) {
    struct Case {
        int store;
        bool desktop;
        bool exit;
    };
    const Case cases[] = {{1, false, false}, {2, false, true}, {4, false, true}, {1, true, true}, {5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        if (started) {
            wh::shutdownGame();
            started = false;
        }
        options.store = c.store;
        options.desktop = c.desktop;
        startAtMenu();
        EXPECT_EQ(shown("btnExitGame"), c.exit);
        EXPECT_EQ(shown("btnMinimize") || shown("btnMaximize"), c.store == 5);
    }

    // Windows, full screen: minimise; a tap maximises, the next returns to full screen.
    wh::shutdownGame();
    started = false;
    engine::setFullscreen(true);
    startAtMenu();
    EXPECT_TRUE(shown("btnMinimize"));
    EXPECT_FALSE(shown("btnMaximize"));
    tapObject("btnMinimize");
    EXPECT_FALSE(engine::isFullscreen());
    EXPECT_TRUE(shown("btnMaximize"));
    EXPECT_FALSE(shown("btnMinimize"));
    tapObject("btnMaximize");
    EXPECT_TRUE(engine::isFullscreen());
    EXPECT_TRUE(shown("btnMinimize"));
    // Escape leaves full screen; the window's change of size brings the
    // maximise button.
    engine::injectKey("escape", true);
    EXPECT_FALSE(engine::isFullscreen());
    engine::resizeWindow(1280, 800);
    EXPECT_TRUE(shown("btnMaximize"));
    EXPECT_FALSE(shown("btnMinimize"));
    engine::setFullscreen(false);
}

// The desktop computer's build (Windows, desktop): F11 switches the window
// mode as the menu's control does, on the menu and on every other screen,
// and the control shows the mode F11 left; Escape leaves full screen.
TEST_F(Front, F11SwitchesTheWindowModeAsTheMenusControlDoes) {
    options.store = 5;
    options.desktop = true;
    startAtMenu();
    auto press = [this](const char* key) { ASSERT_EQ(script({std::string("key ") + key}).exitCode, 0); };
    auto expectMode = [](bool full) {
        EXPECT_EQ(engine::isFullscreen(), full);
        EXPECT_EQ(shown("btnMinimize"), full);
        EXPECT_EQ(shown("btnMaximize"), !full);
    };
    expectMode(false);
    press("f11");
    expectMode(true);
    press("f11");
    expectMode(false);
    press("f11");
    press("esc");
    expectMode(false);
    tapObject("btnMaximize");
    press("f11");
    expectMode(false);
    EXPECT_EQ(scene(), "scene_main_menu");
    EXPECT_FALSE(engine::quitRequested());

    // On a game scene too; Escape there leaves full screen and stays.
    ASSERT_TRUE(engine::scenes().gotoScene("scene_inside_chest_2"));
    wait(800);
    press("f11");
    EXPECT_TRUE(engine::isFullscreen());
    press("esc");
    EXPECT_FALSE(engine::isFullscreen());
    wait(1500);
    EXPECT_EQ(scene(), "scene_inside_chest_2");
}

// ------------------------------------------------------------ settings: volumes

TEST_F(Front, VolumeSlidersSaveAndSetTheChannelsAtOnce) {
    startAtMenu();
    go("btnMenuSettings", "scene_settings");
    EXPECT_DOUBLE_EQ(knob("knobSound"), 563.75);
    EXPECT_DOUBLE_EQ(knob("knobMusic"), 343.25);

    struct Case {
        double y;
        std::vector<double> xs;
        const char* key;
        double duringDrag;  // saved before the touch ends
        double afterEnd;
        double knobAfter;
    };
    const Case cases[] = {
        {200, {400, 453.5}, "musicVolume", 0.5, 0.5, 453.5},
        {200, {400, 300, 250}, "musicVolume", 0, 0, 250},
        {290, {400, 257}, "soundVolume", 0.05, 0.05, 257},
        {290, {400, 673}, "soundVolume", 1, 1, 673},
        {290, {400, 600, 700}, "soundVolume", 0.83, 0.83, 674},
        {290, {400, 130}, "soundVolume", 0.83, 0, 233},  // pinned at the start: 0 at the end
        {245, {400, 453.5}, "soundVolume", 0.5, 0.5, 453.5},  // the overlap belongs to the sound band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " to " + std::to_string(c.xs.back()));
        wait(1100);  // earlier clicks have ended
        drag(c.y, c.xs, false);
        EXPECT_DOUBLE_EQ(saved(wh::kSettingsFile)[c.key].get<double>(), c.duringDrag);
        if (std::string(c.key) == "musicVolume") {
            EXPECT_DOUBLE_EQ(engine::audio().volume(wh::kChannelMenu), c.duringDrag);
        }
        engine::injectTouch(engine::TouchPhase::Ended, c.xs.back(), c.y);
        EXPECT_DOUBLE_EQ(saved(wh::kSettingsFile)[c.key].get<double>(), c.afterEnd);
        EXPECT_DOUBLE_EQ(wh::settings.getNumber(c.key), c.afterEnd);
        EXPECT_DOUBLE_EQ(knob(std::string(c.key) == "musicVolume" ? "knobMusic" : "knobSound"), c.knobAfter);
        if (std::string(c.key) == "soundVolume") {
            EXPECT_DOUBLE_EQ(clickVolume(), c.afterEnd);
        } else {
            EXPECT_DOUBLE_EQ(engine::audio().volume(wh::kChannelMenu), c.afterEnd);
        }
    }
    EXPECT_DOUBLE_EQ(saved(wh::kSettingsFile)["musicVolume"].get<double>(), 0);

    // A tap on the sound band saves the unchanged volume and clicks.
    wait(1100);
    tap(500, 300);
    EXPECT_DOUBLE_EQ(clickVolume(), 0.5);

    // While the reset confirmation is open, a drag across a slider changes nothing.
    tapObject("btnResetGame");
    wait(600);
    wait(1100);
    std::string before = readFile(docs() / wh::kSettingsFile);
    drag(290, {300, 600});
    drag(200, {300, 600});
    EXPECT_EQ(readFile(docs() / wh::kSettingsFile), before);
    EXPECT_DOUBLE_EQ(knob("knobSound"), 453.5);
}

// ------------------------------------------------------------ settings: language

TEST_F(Front, ChoosingALanguageSavesItAndRelabelsAtOnce) {
    startAtMenu();
    go("btnMenuSettings", "scene_settings");
    auto label = [](const std::string& button) {
        return engine::pushButtonLabel(*static_cast<engine::Group*>(inScene(button)))->text();
    };
    EXPECT_EQ(label("btnRateApp"), "Rate This Game");

    tapObject("languageRow:german");
    EXPECT_EQ(saved(wh::kSettingsFile)["language"], "german");
    EXPECT_EQ(label("btnRateApp"), "Spiel bewerten");
    EXPECT_EQ(label("btnResetGame"), "Spiel zurücksetzen");
    EXPECT_DOUBLE_EQ(inScene("languageMarker")->y, 26 + 31 * 7);

    tapObject("languageRow:brazil");
    EXPECT_EQ(saved(wh::kSettingsFile)["language"], "brazil");
    EXPECT_EQ(label("btnCredits"), "Créditos");
    EXPECT_EQ(static_cast<engine::Text*>(inScene("languageName:brazil"))->text(), "Português (BR)");

    // The main menu shows its text labels when next entered.
    tapObject("languageRow:french");
    go("btnBack", "scene_main_menu");
    EXPECT_FALSE(shown("btnStart"));
    EXPECT_TRUE(shown("btnStartLabel"));
    EXPECT_EQ(static_cast<engine::Text*>(inScene("btnStartLabel"))->text(), "Jouer");
    EXPECT_TRUE(shown("btnOtherGamesLabel"));
}

// ------------------------------------------------------------ settings: game reset

TEST_F(Front, ConfirmedResetDeletesTheFilesAndKeepsTheLanguage) {
    options.locale = "de-de";  // the device language is taken again after the reset
    seedGame({{"language", "french"}, {"musicVolume", 0.9}, {"soundVolume", 0.1}});
    startAtMenu();
    EXPECT_TRUE(shown("btnContinueLabel"));
    go("btnMenuSettingsLabel", "scene_settings");
    tapObject("btnResetGame");
    wait(600);
    EXPECT_TRUE(shown("resetQuestion"));
    EXPECT_FALSE(shown("resetProgress"));
    tapObject("btnResetConfirmYes");

    for (const char* f : kAllFiles) EXPECT_FALSE(savedExists(f)) << f;
    EXPECT_EQ(wh::settings.getString("currentScene"), "");
    EXPECT_FALSE(wh::steps.isSet("itemHatchetTaken"));
    EXPECT_TRUE(wh::items.empty());
    EXPECT_FALSE(wh::mapScenes.isVisited("trail4"));
    EXPECT_FALSE(shown("resetQuestion"));
    wait(300);
    EXPECT_TRUE(shown("resetProgress"));

    // The screen stays, touches blocked, until 4000 ms, then fades to the menu.
    tapObject("btnBack");
    wait(3500);
    EXPECT_EQ(scene(), "scene_settings");
    wait(700);
    ASSERT_EQ(scene(), "scene_main_menu");
    EXPECT_EQ(wh::settings.getString("language"), "french");
    EXPECT_EQ(saved(wh::kSettingsFile)["language"], "french");
    EXPECT_EQ(saved(wh::kSettingsFile)["checkDeviceLanguage"], false);
    for (const char* f : {wh::kStepsFile, wh::kItemsFile, wh::kSlideshowFile, wh::kMapFile})
        EXPECT_FALSE(savedExists(f)) << f;
    EXPECT_TRUE(shown("btnStartLabel"));
    EXPECT_FALSE(shown("btnContinueLabel"));
    EXPECT_DOUBLE_EQ(inScene("btnStartLabel")->y, 410);  // the final layout at once

    wait(500);  // the curtain has opened
    go("btnMenuSettingsLabel", "scene_settings");
    EXPECT_DOUBLE_EQ(knob("knobMusic"), 343.25);
    EXPECT_DOUBLE_EQ(knob("knobSound"), 563.75);
}

TEST_F(Front, CancelledResetChangesNoFile) {
    seedGame({{"language", "english"}});
    startAtMenu();
    std::vector<std::string> before;
    for (const char* f : kAllFiles) before.push_back(readFile(docs() / f));
    go("btnMenuSettings", "scene_settings");
    tapObject("btnResetGame");
    wait(600);
    tapObject("btnResetCancel");
    EXPECT_FALSE(shown("resetQuestion"));
    wait(300);
    EXPECT_FALSE(inScene("resetConfirmation")->isVisible);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(readFile(docs() / kAllFiles[i]), before[i]) << kAllFiles[i];
    EXPECT_TRUE(wh::steps.isSet("itemHatchetTaken"));
    // The sliders work again.
    drag(290, {400, 453.5});
    EXPECT_DOUBLE_EQ(wh::settings.getNumber("soundVolume"), 0.5);
}

TEST_F(Front, AFileTheResetCouldNotDeleteGetsTheDefaults) {
    seedGame({{"language", "english"}});
    startAtMenu();
    // The progress file refuses to go.
    auto original = wh::front::deleteSaveFile;
    wh::front::deleteSaveFile = [original](const std::string& file) {
        return file == wh::kStepsFile ? false : original(file);
    };
    go("btnMenuSettings", "scene_settings");
    tapObject("btnResetGame");
    wait(600);
    tapObject("btnResetConfirmYes");
    wh::front::deleteSaveFile = original;
    ASSERT_TRUE(savedExists(wh::kStepsFile));
    EXPECT_EQ(saved(wh::kStepsFile), wh::steps.data);
    wait(4500);
    ASSERT_EQ(scene(), "scene_main_menu");

    // The old game does not come back at the next start.
    wh::shutdownGame();
    started = false;
    startAtMenu();
    EXPECT_FALSE(wh::steps.isSet("itemHatchetTaken"));
    EXPECT_TRUE(shown("btnStart"));
}

// A reset made while the folder cannot be written: its defaults wait and are
// written once the fault clears, the backup set's with them, so that a file
// damaged later brings back the reset game, never the one before it (before,
// the old game stayed in the backups).
TEST_F(Front, AResetWhileTheFolderCannotBeWrittenNeverComesBackFromTheBackup) {
    seedGame({{"language", "english"}});
    startAtMenu();
    go("btnMenuSettings", "scene_settings");
    tapObject("btnResetGame");
    wait(600);
    testing::internal::CaptureStderr();
    {
        testing_support::ReadOnlyFolder readOnly(docs());
        tapObject("btnResetConfirmYes");
        wait(100);
        EXPECT_TRUE(wh::steps.data == wh::tableStepsDefaults());
        EXPECT_GT(wh::unsavedFileCount(), 0u);
    }
    wait(4500);  // the fault gone, the way to the menu writes what waited
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(scene(), "scene_main_menu");
    EXPECT_EQ(wh::unsavedFileCount(), 0u);
    wh::shutdownGame();
    started = false;

    std::filesystem::resize_file(docs() / wh::kStepsFile, std::filesystem::file_size(docs() / wh::kStepsFile) - 1);
    testing::internal::CaptureStderr();
    startAtMenu();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(wh::steps.isSet("itemHatchetTaken"));
    EXPECT_TRUE(wh::items.empty());
    EXPECT_EQ(wh::settings.getString("currentScene"), "");
    EXPECT_TRUE(shown("btnStart"));
}

// ------------------------------------------------------------ credits and how to play

TEST_F(Front, TextPagesLeadBackAndAlignTheirTexts) {
    startAtMenu();
    const size_t menuListeners = engine::resizeListenerCount();
    for (int i = 0; i < 3; ++i) {
        go("btnHowToPlay", "scene_settings_how_to_play");
        EXPECT_EQ(static_cast<engine::Text*>(inScene("pageText"))->align(), engine::TextAlign::Left);
        go("btnBack", "scene_main_menu");
    }
    EXPECT_EQ(engine::resizeListenerCount(), menuListeners);

    go("btnMenuSettings", "scene_settings");
    go("btnCredits", "scene_settings_credits");
    auto* credits = static_cast<engine::Text*>(inScene("pageText"));
    EXPECT_EQ(credits->align(), engine::TextAlign::Center);
    EXPECT_NE(credits->text().find("WRACKHOLM"), std::string::npos);
    tapObject("btnYouTube");
    EXPECT_EQ(engine::lastOpenedURL(), wh::front::socialNetworks()[4].link);
    engine::openURL("");  // headless: only forgets the address, which later tests expect empty
    go("btnBack", "scene_settings");

    // Arabic: the instructions right-aligned, the credits still centred.
    tapObject("languageRow:arabic");
    go("btnCredits", "scene_settings_credits");
    EXPECT_EQ(static_cast<engine::Text*>(inScene("pageText"))->align(), engine::TextAlign::Center);
    go("btnBack", "scene_settings");
    go("btnBack", "scene_main_menu");
    go("btnHowToPlayLabel", "scene_settings_how_to_play");
    auto* howTo = static_cast<engine::Text*>(inScene("pageText"));
    EXPECT_EQ(howTo->align(), engine::TextAlign::Right);
    EXPECT_EQ(howTo->text(), wh::getLangText("howToPlayText"));
    EXPECT_EQ(howTo->text().find("{tap"), std::string::npos);
}

// ------------------------------------------------------------ the scrolling view

TEST(FrontScrollView, DragsScrollWithinBoundsAndHiddenContentTakesNoTouch) {
    engine::resetStage();
    engine::resetInput();
    auto view = engine::newScrollView(&engine::stage(), {.left = 100, .top = 100, .width = 200, .height = 200,
                                                         .contentWidth = 200, .contentHeight = 600});
    int tapsA = 0, tapsB = 0;
    auto rowA = engine::newRect(&view->content(), 100, 50, 200, 30);   // canvas y 150
    auto rowB = engine::newRect(&view->content(), 100, 350, 200, 30);  // canvas y 450, out of sight
    view->addContentTouchListener(*rowA, [&](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) ++tapsA;
        return true;
    });
    view->addContentTouchListener(*rowB, [&](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) ++tapsB;
        return true;
    });
    auto tapAt = [](double x, double y) {
        engine::injectTouch(engine::TouchPhase::Began, x, y);
        engine::injectTouch(engine::TouchPhase::Ended, x, y);
    };

    tapAt(200, 450);
    EXPECT_EQ(tapsB, 0);
    // A drag that begins on a row does not scroll.
    engine::injectTouch(engine::TouchPhase::Began, 200, 150);
    engine::injectTouch(engine::TouchPhase::Moved, 200, 100);
    engine::injectTouch(engine::TouchPhase::Ended, 200, 100);
    EXPECT_EQ(tapsA, 1);
    EXPECT_DOUBLE_EQ(view->scrollY(), 0);
    // A drag on the background scrolls, also when the finger leaves the view.
    engine::injectTouch(engine::TouchPhase::Began, 200, 280);
    engine::injectTouch(engine::TouchPhase::Moved, 200, 180);
    EXPECT_DOUBLE_EQ(view->scrollY(), 100);
    engine::injectTouch(engine::TouchPhase::Moved, 200, 80);
    engine::injectTouch(engine::TouchPhase::Ended, 200, 80);
    EXPECT_DOUBLE_EQ(view->scrollY(), 200);
    tapAt(200, 250);  // row B is in sight now
    EXPECT_EQ(tapsB, 1);
    tapAt(200, 150);  // row A has scrolled out of sight above
    EXPECT_EQ(tapsA, 1);
    // Never past the bottom or the top.
    engine::injectTouch(engine::TouchPhase::Began, 200, 280);
    engine::injectTouch(engine::TouchPhase::Moved, 200, -900);
    engine::injectTouch(engine::TouchPhase::Ended, 200, -900);
    EXPECT_DOUBLE_EQ(view->scrollY(), 400);
    engine::injectTouch(engine::TouchPhase::Began, 200, 120);
    engine::injectTouch(engine::TouchPhase::Moved, 200, 2000);
    engine::injectTouch(engine::TouchPhase::Ended, 200, 2000);
    EXPECT_DOUBLE_EQ(view->scrollY(), 0);
    // Content no taller than the view does not scroll.
    view->setContentHeight(150);
    engine::injectTouch(engine::TouchPhase::Began, 200, 280);
    engine::injectTouch(engine::TouchPhase::Moved, 200, 100);
    engine::injectTouch(engine::TouchPhase::Ended, 200, 100);
    EXPECT_DOUBLE_EQ(view->scrollY(), 0);
    engine::resetStage();
    engine::resetInput();
}

// The mouse wheel scrolls a view by the rules of a drag: over the view or
// its rows, never past the ends, not through what lies above the view, not
// while a touch holds the focus, and only while the wheel is on.
TEST(FrontScrollView, TheWheelScrollsByTheRulesOfADrag) {
    engine::resetStage();
    engine::resetInput();
    auto view = engine::newScrollView(&engine::stage(), {.left = 100, .top = 100, .width = 200, .height = 200,
                                                         .contentWidth = 200, .contentHeight = 600});
    auto row = engine::newRect(&view->content(), 100, 50, 200, 30);  // canvas y 150
    view->addContentTouchListener(*row, [](const engine::TouchEvent&) { return true; });
    // Something that takes touches over the view's lower part.
    auto cover = engine::newRect(&engine::stage(), 200, 280, 200, 40);
    cover->addTouchListener([](const engine::TouchEvent&) { return true; });

    engine::setWheelScrolling(true);
    struct Case {
        const char* label;
        double x, y, steps;
        double scrollAfter;
    };
    const Case cases[] = {
        {"a notch down over the view", 200, 200, 1, engine::kWheelStep},
        {"over a row", 200, 150, 1, 2 * engine::kWheelStep},
        {"a touchpad's half notch", 200, 200, 0.5, 2.5 * engine::kWheelStep},
        {"back up", 200, 200, -1, 1.5 * engine::kWheelStep},
        {"outside the view", 50, 200, 1, 1.5 * engine::kWheelStep},
        {"under what lies above it", 200, 280, 1, 1.5 * engine::kWheelStep},
        {"never past the bottom", 200, 200, 100, 400},
        {"never past the top", 200, 200, -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::injectWheel(c.x, c.y, c.steps);
        EXPECT_DOUBLE_EQ(view->scrollY(), c.scrollAfter);
    }
    // Not while a drag holds the focus; not when the content fits; not with the wheel off.
    engine::injectTouch(engine::TouchPhase::Began, 200, 200);
    EXPECT_FALSE(engine::injectWheel(200, 200, 1));
    engine::injectTouch(engine::TouchPhase::Ended, 200, 200);
    EXPECT_TRUE(engine::injectWheel(200, 200, 1));
    EXPECT_DOUBLE_EQ(view->scrollY(), engine::kWheelStep);
    engine::setWheelScrolling(false);
    EXPECT_FALSE(engine::injectWheel(200, 200, 1));
    engine::setWheelScrolling(true);
    view->setContentHeight(150);
    engine::injectWheel(200, 200, 1);
    EXPECT_DOUBLE_EQ(view->scrollY(), 0);
    engine::setWheelScrolling(false);
    engine::resetStage();
    engine::resetInput();
}

}  // namespace

namespace {

// A turn of the wheel over How to play scrolls it down in a desktop build (the
// script's wheel command), over the language list too; a mobile build has no
// wheel. Over the reset confirmation the list stays.
TEST_F(Front, TheWheelScrollsHowToPlayAndTheLanguageListOnDesktopBuilds) {
    for (bool desktop : {true, false}) {
        SCOPED_TRACE(desktop ? "desktop" : "mobile");
        if (started) wh::shutdownGame();
        started = false;
        options.desktop = desktop;
        options.windowWidth = 1920;
        options.windowHeight = 1080;
        startAtMenu();
        go("btnHowToPlay", "scene_settings_how_to_play");
        auto* body = static_cast<engine::ScrollView*>(inScene("pageBody"));
        ASSERT_NE(body, nullptr);
        ASSERT_GT(body->maxScroll(), 0);
        ASSERT_EQ(script({"wheel 512 450 2"}).exitCode, 0);
        EXPECT_DOUBLE_EQ(body->scrollY(), desktop ? std::min(body->maxScroll(), 2 * engine::kWheelStep) : 0);
        // The dump tells how far it is scrolled, and lists the view's visible
        // rectangle among the touch targets, since it takes drags.
        {
            wh::json s = state();
            ASSERT_EQ(s["scrollViews"].size(), 1u);
            EXPECT_EQ(s["scrollViews"][0]["name"], "pageBody");
            EXPECT_DOUBLE_EQ(s["scrollViews"][0]["scrollY"].get<double>(), std::round(body->scrollY() * 100) / 100);
            EXPECT_DOUBLE_EQ(s["scrollViews"][0]["maxScroll"].get<double>(), std::round(body->maxScroll() * 100) / 100);
            auto b = body->visibleBounds();
            bool listed = false;
            for (const auto& t : s["hotspots"])
                if (t["name"] == "pageBody") {
                    listed = true;
                    EXPECT_NEAR(t["y"].get<double>(), b.yMin, 0.01);
                    EXPECT_NEAR(t["h"].get<double>(), b.yMax - b.yMin, 0.01);
                }
            EXPECT_TRUE(listed);
        }
        go("btnBack", "scene_main_menu");
        go("btnMenuSettings", "scene_settings");
        auto* list = static_cast<engine::ScrollView*>(inScene("languageList"));
        ASSERT_GT(list->maxScroll(), 0);
        ASSERT_EQ(script({"wheel 860 400 1"}).exitCode, 0);  // over a row
        EXPECT_DOUBLE_EQ(list->scrollY(), desktop ? std::min(list->maxScroll(), engine::kWheelStep) : 0);
        ASSERT_EQ(script({"wheel 860 400 -5"}).exitCode, 0);
        tapObject("btnResetGame");
        wait(600);
        ASSERT_EQ(script({"wheel 860 400 1"}).exitCode, 0);
        EXPECT_DOUBLE_EQ(list->scrollY(), 0);
    }
    // A wheel line needs a point and a number of notches.
    for (const char* bad : {"wheel 512 450", "wheel 512 450 down", "wheel x 450 1"})
        EXPECT_EQ(script({bad}).exitCode, 2) << bad;
    options.desktop = false;
}

// ------------------------------------------------------------ wide screens

TEST_F(Front, WideScreenPlacesAndTheScrollingLanguageList) {
    options.windowWidth = 1280;
    options.windowHeight = 600;  // 480 canvas units of height are visible
    startAtMenu();
    ASSERT_TRUE(state()["isWide"].get<bool>());
    EXPECT_DOUBLE_EQ(inScene("btnMenuSettings")->y, 495);
    EXPECT_DOUBLE_EQ(inScene("btnHowToPlay")->y, 580);

    go("btnHowToPlay", "scene_settings_how_to_play");
    EXPECT_DOUBLE_EQ(static_cast<engine::Text*>(inScene("pageText"))->fontSize(), 22);
    go("btnBack", "scene_main_menu");

    go("btnMenuSettings", "scene_settings");
    auto* list = static_cast<engine::ScrollView*>(inScene("languageList"));
    ASSERT_NE(list, nullptr);
    EXPECT_DOUBLE_EQ(list->viewHeight(), wh::screenBottom - wh::screenTop);
    // The last row lies below the visible list until the list is dragged up.
    const double rowX = 860, lastRowY = wh::screenTop + 26 + 31 * 17;
    EXPECT_GT(lastRowY, wh::screenBottom);
    engine::injectTouch(engine::TouchPhase::Began, 960, wh::screenBottom - 20);
    engine::injectTouch(engine::TouchPhase::Moved, 960, wh::screenBottom - 220);
    engine::injectTouch(engine::TouchPhase::Ended, 960, wh::screenBottom - 220);
    EXPECT_DOUBLE_EQ(list->scrollY(), 610 - list->viewHeight());
    tap(rowX, lastRowY - list->scrollY());
    EXPECT_EQ(saved(wh::kSettingsFile)["language"], "turkish");
    go("btnCredits", "scene_settings_credits");
    EXPECT_DOUBLE_EQ(inScene("btnWebSite")->y, 544);
    EXPECT_DOUBLE_EQ(inScene("btnFacebook")->y, 544);
}

}  // namespace

// With the painted letter there, an English reader needs no text box.
TEST_F(Front, APaintedLetterInEnglishShowsNoTextBox) {
    // The smallest valid PNG: one transparent pixel.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
        0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00, 0x01, 0x7a, 0x5e,
        0xab, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    writeFile(options.assets / "images/objects_story/obj_story_intro_letter.jpg",
              std::string(reinterpret_cast<const char*>(png), sizeof png));
    start();
    ASSERT_TRUE(engine::scenes().gotoScene("scene_story_intro"));
    wait(8000);
    EXPECT_DOUBLE_EQ(inScene("translationBox")->alpha, 0);
}
