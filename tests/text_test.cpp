// Texts on screen: the fonts they open, how long texts wrap in every
// language, and the fonts that stand in for scripts the chosen font lacks.
#include "game_fixture.h"

#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/renderer.h"
#include "engine/scenes.h"
#include "library/library_core.h"
#include "library/library_localization.h"
#include "library/state.h"
#include "scenes/front/front_common.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

using testing_support::GameTest;
using testing_support::inScene;

namespace {

class Fonts : public GameTest {};

// Menu, How to play and a story letter in three scripts, each text drawn:
// the fonts stay few however many sizes were tried, and all of them close
// with the game.
TEST_F(Fonts, StayFewWhileInUseAndCloseAtShutdown) {
    start();
    for (const char* language : {"english", "arabic", "japanese"}) {
        SCOPED_TRACE(language);
        wh::settings.set("language", language);
        for (const char* s : {"scene_main_menu", "scene_settings_how_to_play", "scene_story_intro"}) {
            ASSERT_TRUE(engine::scenes().gotoScene(s));
            wait(50);
            ASSERT_EQ(script({"shot " + (dir.path / "shot.png").string()}).exitCode, 0);
            EXPECT_LE(engine::openFontCount(), engine::kOpenFontLimit);
        }
    }
    // Shrinking a long text size by size opens no font for good.
    auto text = engine::newText(nullptr, {.text = wh::getLangText("howToPlayText"), .width = 300,
                                          .fontSize = 60});
    wh::front::fitTextHeight(*text, 100, 8);
    EXPECT_LT(text->fontSize(), 30);
    EXPECT_LE(engine::openFontCount(), engine::kOpenFontLimit);

    wh::shutdownGame();
    started = false;
    EXPECT_EQ(engine::openFontCount(), 0);
    EXPECT_EQ(TTF_WasInit(), 0);
    // A later start opens them again.
    start();
    double w = 0, h = 0;
    engine::measureText("Georgia.ttf", 20, "Wrackholm", 0, w, h);
    EXPECT_GT(w, 0);
}

}  // namespace
