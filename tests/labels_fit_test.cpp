// Every label, button text, tip and item label of every language lies inside
// its control or box, and inside the window: a text that would run past it
// is set smaller until it fits.
#include "game_fixture.h"

#include "config.h"
#include "engine/display.h"
#include "engine/platform.h"
#include "engine/scenes.h"
#include "engine/text_layout.h"
#include "engine/controls.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/state.h"
#include "scenes/front/front_common.h"
#include "tables/table_languages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using testing_support::inScene;

namespace {

using Bounds = engine::DisplayObject::Bounds;

// The window shapes a label must fit in: 4:3, 16:10, 16:9, 2:1 and tall.
const std::pair<int, int> kWindows[] = {{1024, 768}, {1280, 800}, {1920, 1080}, {2048, 1024}, {768, 1024}};

// The tests set the window size and language first and then enter a screen, so that the texts they
// measure belong to that pair. Measuring compares the drawn ink of a text with the canvas bounds
// of its control.
class LabelsFit : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        start();
        wh::introAnimationCompleted = true;  // every control in its final place
    }

    // Changes the setting alone; each caller then enters a screen, reloads the satchel or opens a
    // dialog before it measures.
    void language(const char* id) { wh::settings.set("language", id); }

    // Built from the current screen edges at each call rather than kept, because the tests resize
    // the window between checks.
    Bounds window() const { return {wh::screenLeft, wh::screenTop, wh::screenRight, wh::screenBottom}; }

    // The text as drawn lies inside the box (half a unit of slack for the
    // rounding of shaped widths).
    void expectWithin(const engine::Text& text, const Bounds& box, const std::string& where) {
        const Bounds ink = text.inkBounds();
        // For a box from x 100 to 300, ink from 99.6 to 300.4 passes, while ink that reaches 300.6
        // fails.
        const bool inside = ink.xMin >= box.xMin - 0.5 && ink.xMax <= box.xMax + 0.5 && ink.yMin >= box.yMin - 0.5 &&
                            ink.yMax <= box.yMax + 0.5;
        // A failed expectation lets the loops run on, so one run reports every text that sticks
        // out, with the numbers needed to see by how much.
        EXPECT_TRUE(inside) << where << ": \"" << text.text() << "\" at size " << text.drawnSize() << " spans ("
                            << ink.xMin << ", " << ink.yMin << ")-(" << ink.xMax << ", " << ink.yMax << "), its box ("
                            << box.xMin << ", " << box.yMin << ")-(" << box.xMax << ", " << box.yMax << ")";
    }

    // Lays the text out again at the size it is drawn at, not the size asked for, so that a text
    // shrunk to fit is counted with the lines the player sees.
    static size_t lines(const engine::Text& t) {
        return engine::layoutText(t.font(), t.drawnSize(), t.text(), t.wrapWidth()).lines.size();
    }

    // A missing name, or an object that is no Text, fails the test and yields a shared empty Text,
    // so callers can use the reference without a null check. ASSERT_NE cannot stand here, since it
    // returns void from the function.
    engine::Text& text(const std::string& name) {
        auto* t = dynamic_cast<engine::Text*>(inScene(name));
        EXPECT_NE(t, nullptr) << name;
        static engine::Text none;
        return t ? *t : none;
    }
    // Works like text(), but accepts an object of any kind and falls back to an empty group.
    engine::DisplayObject& object(const std::string& name) {
        auto* o = inScene(name);
        EXPECT_NE(o, nullptr) << name;
        static engine::Group none;
        return o ? *o : none;
    }

    // Every push button of the current screen: its label inside its shape.
    void expectPushButtonsFit(const std::string& where) {
        int found = 0;
        engine::forEachObject([&](engine::DisplayObject& o) {
            if (!o.isGroup()) return;
            engine::DisplayObject *background = nullptr, *label = nullptr;
            // Only direct children count: a group is taken for a push button when it holds both a
            // "background" and a "label". The cast below relies on such a label being a Text.
            for (auto& c : static_cast<engine::Group&>(o).children) {
                if (c->name == "background") background = c.get();
                if (c->name == "label") label = c.get();
            }
            if (!background || !label) return;
            ++found;
            expectWithin(static_cast<engine::Text&>(*label), background->canvasBounds(), where + " " + o.name);
        }, engine::scenes().currentView());
        // Without this, a screen where no group matches would pass with nothing checked.
        EXPECT_GT(found, 0) << where;
    }

    void enterFront(const std::string& screen) {
        // On failure ASSERT_TRUE leaves only this helper, and the calling test continues with
        // whatever screen is current.
        ASSERT_TRUE(engine::scenes().gotoScene(screen));
        wh::hud.hide();
        wait(50);
    }
};

TEST_F(LabelsFit, MainMenuLabelsLieInsideTheirControlsAndTheWindow) {
    const std::pair<const char*, const char*> labels[] = {
        {"btnStartLabel", "btnStart"},           {"btnContinueLabel", "btnContinue"},
        {"btnMenuSettingsLabel", "btnMenuSettings"}, {"btnHowToPlayLabel", "btnHowToPlay"},
        {"btnOtherGamesLabel", "btnOtherGames"}, {"btnExitGameLabel", "btnExitGame"},
    };
    for (auto [w, h] : kWindows) {
        engine::resizeWindow(w, h);
        for (const char* id : wh::kLanguageIds) {
            language(id);
            enterFront("scene_main_menu");
            const std::string where = std::string(id) + " " + std::to_string(w) + "x" + std::to_string(h);
            for (auto [label, control] : labels) {
                expectWithin(text(label), object(control).canvasBounds(), where + " " + label);
                // Checked apart from the control, because a label can lie inside a control that
                // itself reaches past the window edge.
                expectWithin(text(label), window(), where + " " + label + " in the window");
            }
        }
    }
}

// The settings screen with its reset confirmation, the credits, How to play
// and the thank-you screen: every button's label inside the button, every
// title and question inside the window, the reset's progress on one line.
TEST_F(LabelsFit, ButtonsAndTitlesOfTheFrontEndFit) {
    // Two shapes stand for the range here: 4:3, and 2:1 as the widest of kWindows.
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{2048, 1024}}) {
        engine::resizeWindow(w, h);
        for (const char* id : wh::kLanguageIds) {
            language(id);
            const std::string where = std::string(id) + " " + std::to_string(w) + "x" + std::to_string(h);
            enterFront("scene_settings");
            expectPushButtonsFit(where + " settings");
            auto& question = text("resetQuestion");
            expectWithin(question, window(), where + " question");
            // Both could lie inside the window and still overlap, so the bottom of the question
            // must be above the top of the Yes button; y grows downwards.
            EXPECT_LT(question.inkBounds().yMax, object("btnResetConfirmYes").canvasBounds().yMin) << where;
            auto& progress = text("resetProgress");
            expectWithin(progress, window(), where + " progress");
            // A wrapped text may still lie inside the window, so the line count needs its own
            // check.
            EXPECT_EQ(lines(progress), 1u) << where;
            for (const char* page : {"scene_settings_credits", "scene_settings_how_to_play"}) {
                enterFront(page);
                expectWithin(text("pageTitle"), window(), where + " " + page + " title");
                EXPECT_EQ(lines(text("pageTitle")), 1u) << where << " " << page;
                // How to play gets the title checks alone; expectPushButtonsFit fails on a screen
                // where it finds no button.
                if (std::string(page) == "scene_settings_credits") {
                    expectPushButtonsFit(where + " credits");
                }
            }
            enterFront("scene_thank_you");
            expectPushButtonsFit(where + " thank you");
            expectWithin(text("thankYouText"), object("thankYouPanel").canvasBounds(), where + " thank-you text");
            // These labels are found by their own names, not as a "background" and "label" pair,
            // so they are compared directly.
            for (const char* letter : {"scene_story_intro", "scene_story_exit"}) {
                enterFront(letter);
                expectWithin(text("btnContinueStoryLabel"), object("btnContinueStory").canvasBounds(),
                             where + " " + letter);
            }
        }
    }
}

// The satchel's label of every item, in every language, inside its box.
TEST_F(LabelsFit, EveryItemLabelLiesInsideTheSatchelsLabelBox) {
    wh::core.gotoSceneNow("scene_trail_2");
    wait(600);
    for (const char* id : wh::kLanguageIds) {
        language(id);
        std::vector<std::string> ids;
        // Drops an id with "clue_" anywhere in it, not just at its start.
        for (auto& item : wh::languages.itemIds(id))
            if (item.find("clue_") == std::string::npos) ids.push_back(item);
        ASSERT_FALSE(ids.empty()) << id;
        // As many at a time as the satchel holds, each selected in turn.
        for (size_t first = 0; first < ids.size(); first += 35) {
            wh::items.assign(ids.begin() + static_cast<long>(first),
                             ids.begin() + static_cast<long>(std::min(ids.size(), first + 35)));
            // Must follow the assignment, so that the satchel shows this batch before its
            // thumbnails are tapped.
            wh::inventory.loadItems();
            // Thumbnail positions count from 1 and wh::items from 0, hence pos - 1 below.
            for (int pos = 1; pos <= static_cast<int>(wh::items.size()); ++pos) {
                wh::inventory.tapThumbnail(pos);
                // Proves that the tap selected this item; otherwise the label of an earlier one
                // could be measured and pass.
                ASSERT_EQ(wh::currentSelectedItem, wh::items[pos - 1]);
                expectWithin(*wh::hud.itemLabelText, wh::hud.itemLabelTextBg->canvasBounds(),
                             std::string(id) + " " + wh::items[pos - 1]);
            }
        }
    }
}

// The fast-travel tip, the hint dialog and the scenes' own tips: each text
// inside its panel, picture or button, in every language.
TEST_F(LabelsFit, TipsAndTheHintDialogKeepTheirTextsInside) {
    struct Tip {
        const char* scene;
        const char* group;  // the tip's group, holding its picture and its text
    };
    const Tip tips[] = {{"scene_beach_1", "tip:touchPathContinue"},
                        {"scene_inside_chest_1", "tip:touchHatchet"},
                        {"scene_inside_chest_1", "tip:touchBackButton"},
                        {"scene_trail_10_tree_clue", "tip:touchCameraImage"}};
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{2048, 1024}}) {
        engine::resizeWindow(w, h);
        for (const char* id : wh::kLanguageIds) {
            language(id);
            const std::string where = std::string(id) + " " + std::to_string(w) + "x" + std::to_string(h);
            enter("scene_trail_1");
            expectWithin(text("tipText"), object("fastTravelTipPanel").canvasBounds(), where + " fast-travel tip");
            expectWithin(text("tipOkayText"), object("tipOkay").canvasBounds(), where + " Okay");
            for (const Tip& tip : tips) {
                enter(tip.scene);
                auto* group = dynamic_cast<engine::Group*>(inScene(tip.group));
                ASSERT_NE(group, nullptr) << tip.group;
                engine::DisplayObject *picture = nullptr, *label = nullptr;
                // Each tip's text has the same name, "tipText", so it is looked up within its own
                // group rather than in the whole scene.
                for (auto& c : group->children) {
                    if (c->name == "tipPicture") picture = c.get();
                    if (c->name == "tipText") label = c.get();
                }
                // Both are dereferenced next, so a tip lacking either ends the test here.
                ASSERT_TRUE(picture && label) << tip.group;
                expectWithin(static_cast<engine::Text&>(*label), picture->canvasBounds(), where + " " + tip.group);
            }
            // The hint dialog with each kind of hint, and its button.
            const Bounds panel = wh::hud.helpDialogTextBg->canvasBounds();
            for (auto& kind : wh::languages.hintKinds(id)) {
                // The number stands in for the location that follows a hint, so the text is
                // measured with two digits on its end. The kind comes from the same language's
                // table, which is why the hint is dereferenced directly.
                wh::hud.showHelpDialog(*wh::languages.hint(id, kind) + " 99");
                for (auto* t : {wh::hud.helpDialogHeaderText.get(), wh::hud.helpDialogText.get(),
                                wh::hud.helpDialogNeedMoreHelpText.get()})
                    expectWithin(*t, panel, where + " hint dialog " + kind);
                // Both texts share one panel, so a long hint could fit inside it and still run
                // into the line below.
                EXPECT_LT(wh::hud.helpDialogText->inkBounds().yMax,
                          wh::hud.helpDialogNeedMoreHelpText->inkBounds().yMin) << where << " " << kind;
                auto label = engine::pushButtonLabel(*wh::hud.btnHelpDialogWatchVideo);
                ASSERT_NE(label, nullptr);
                // The button's first child serves as the shape that its label must stay within.
                expectWithin(*label, wh::hud.btnHelpDialogWatchVideo->children.front()->canvasBounds(),
                             where + " video button");
            }
            // The dialog stays open while the kinds change and is closed once per language, with a
            // wait before the next scene is entered.
            wh::hud.closeHelpDialog();
            wait(600);
        }
    }
}

}  // namespace
