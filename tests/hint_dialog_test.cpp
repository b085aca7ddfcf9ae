// The hint dialog answers from the walkthrough: the kind's text in the
// current language and the location number, and the video of that row.
#include "game_fixture.h"

#include "engine/controls.h"
#include "engine/system.h"
#include "library/library_hints.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "tables/table_walkthrough.h"

using testing_support::GameTest;
using testing_support::writeFile;

namespace {

// Plays the hint dialog by touch in a started game and compares what it shows with the answer of
// wh::hints.findNext(). start() has to run before openHint, which walks to a trail scene, opens
// the items holder and taps the hint button; the tests then read state() and the last opened URL.
class HintDialog : public GameTest {
protected:
    void centreOf(const engine::DisplayObject& o, double& x, double& y) {
        auto b = o.canvasBounds();
        x = (b.xMin + b.xMax) / 2;
        y = (b.yMin + b.yMax) / 2;
    }
    void openHint() {
        ASSERT_TRUE(engine::scenes().gotoScene("scene_trail_2"));
        wait(500);
        wh::inventory.showItemsHolder();
        wait(1000);
        double x, y;
        centreOf(*wh::hud.btnHUDHints, x, y);
        tap(x, y);
        wait(600);
    }
};

}  // namespace

TEST_F(HintDialog, ANewGameNamesTheFirstStepAndItsVideo) {
    start();
    openHint();
    const auto& first = wh::walkthroughRows().front();
    EXPECT_EQ(state()["hint"], wh::hints.findNext().text);
    EXPECT_NE(state()["hint"].get<std::string>().find("2"), std::string::npos);
    // The video button acts on release and opens the current row's link.
    auto bg = engine::pushButtonLabel(*wh::hud.btnHelpDialogWatchVideo);
    ASSERT_TRUE(bg);
    double x, y;
    centreOf(*wh::hud.btnHelpDialogWatchVideo, x, y);
    engine::injectTouch(engine::TouchPhase::Began, x, y);
    EXPECT_EQ(engine::lastOpenedURL(), "");
    engine::injectTouch(engine::TouchPhase::Ended, x, y);
    EXPECT_EQ(engine::lastOpenedURL(), first.video);
}

TEST_F(HintDialog, TheHintMovesOnWithTheFlagsAndFollowsTheLanguage) {
    // The save and the locale are in place before start(), so the game begins with them. With the
    // lid open and the hatchet not yet taken, the search passes the earlier rows and stops at row
    // 2.
    writeFile(docs() / "table_steps.json", R"({"chest1LidOpen":true,"itemHatchetTaken":false})");
    options.locale = "fr-FR";
    start();
    openHint();
    std::string hint = state()["hint"];
    EXPECT_EQ(hint, wh::hints.findNext().text);
    EXPECT_EQ(wh::hints.findNext().row, 2);
    // Takes the last character of the text, so the French sentence has to end with the location
    // number.
    EXPECT_EQ(hint.substr(hint.size() - 1), "2");
}
