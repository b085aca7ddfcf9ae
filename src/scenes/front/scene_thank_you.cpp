// The thank-you screen after the closing letter: thanks, the store links,
// the maker's web site and social pages, and the way back to the main menu.
#include "config.h"
#include "engine/controls.h"
#include "engine/display.h"
#include "engine/scenes.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/scene_frame.h"
#include "library/state.h"
#include "scenes/front/front_common.h"
#include "tables/table_links.h"

#include <memory>
#include <vector>

namespace wh {

namespace {

// Lays out a closing page whose parts are created once and then moved as the window changes.
// create() fixes the horizontal positions and place() sets the heights, both at the end of
// create() and on each resize. Input is live from the Did phase of show() to the Will phase of
// hide(): armed_ gates the push buttons, while arms_ holds the touch handlers of the social
// pictures and the resize handler. The main menu button also replaces the recorded scene before
// fading out.
class SceneThankYou : public engine::Scene {
public:
    void create(engine::Group& view, const engine::Params&) override {
        // Starts from empty lists, so a repeated create() does not leave pictures and buttons of
        // an earlier view for place() and show() to work on.
        armed_ = false;
        social_.clear();
        buttons_.clear();
        front::picture(&view, "images/scenes_core/scene_thank_you.jpg", centerX, centerY)->name = "thankYouBackground";

        // The y of 0 here and in the parts below is provisional, as is this height; place() sets
        // both.
        panel_ = engine::newRoundedRect(&view, centerX, 0, 880, 600, 12);
        panel_->name = "thankYouPanel";
        panel_->fill = {0, 0, 0, 0.7};
        panel_->stroke = {1, 1, 1, 0.7};
        panel_->strokeWidth = 1;

        title_ = front::picture(&view, "images/objects_core/obj_thank_you_title.png", centerX, 0);
        title_->name = "thankYouTitle";

        text_ = engine::newText(&view, {.text = core.getLangText("thankYouText"), .x = centerX, .y = 0,
                                        .width = 820, .font = "Georgia.ttf", .fontSize = 24,
                                        .align = front::longTextAlign()});
        text_->name = "thankYouText";

        rate_ = button(view, "btnRateApp", core.getLangText("btnRateApp"), centerX, 400, 70, 24, [] {
            front::click();
            front::openReviewPage();  // Windows builds open none
        });
        button(view, "btnOtherGames", core.getLangText("btnOtherGames"), centerX - 270, 250, 55, 20, [] {
            front::click();
            front::openOtherGames();
        });
        button(view, "btnMainMenu", core.getLangText("btnMainMenu"), centerX, 250, 55, 20, [] { toMainMenu(); });
        button(view, "btnWebSite", kWebSiteLabel, centerX + 270, 250, 55, 18, [] {
            front::click();
            front::openWebSite();
        });

        // The pictures stand 90 apart around the centre: i = 0 gives -180, i = 2 gives 0 and i = 4
        // gives +180. The cast comes before the subtraction because an unsigned 0 - 2 would wrap
        // to a huge number.
        for (size_t i = 0; i < 5; ++i) {
            auto b = front::picture(&view, front::socialNetworks()[i].picture,
                                    centerX + 90 * (static_cast<double>(i) - 2), 0);
            b->name = front::socialNetworks()[i].name;
            b->xScale = b->yScale = 0.6;
            social_.push_back(b);
        }
        // Must come last, since place() dereferences the panel, title, text and rate button made
        // above.
        place();
    }

    void show(engine::Phase phase, engine::Group&, const engine::Params&) override {
        if (phase != engine::Phase::Did) return;
        recordCurrentScene("scene_thank_you", "island");
        armed_ = true;
        if (rate_) arms_.target(rate_);
        for (auto& b : buttons_) arms_.target(b);
        // social_ keeps the order of socialNetworks(), so the same index picks the picture and the
        // page to open. It is captured by value because the loop variable is gone by the time of a
        // tap.
        for (size_t i = 0; i < social_.size(); ++i) {
            arms_.onBegan(social_[i], [i] {
                front::click();
                front::openSocial(i);
            });
        }
        arms_.onResize([this] { place(); });
    }

    void hide(engine::Phase phase, engine::Group&) override {
        // Input ends as the leaving begins, not when it is over, so a tap during the fade opens
        // nothing.
        if (phase != engine::Phase::Will) return;
        armed_ = false;
        arms_.disarm();
    }

private:
    std::vector<std::shared_ptr<engine::Image>> social_;
    std::vector<std::shared_ptr<engine::Group>> buttons_;  // the row under the rate button
    std::shared_ptr<engine::Group> rate_;
    std::shared_ptr<engine::RectShape> panel_;
    std::shared_ptr<engine::Image> title_;
    std::shared_ptr<engine::Text> text_;

    // The tall form where its panel is on screen; else, as on wide windows,
    // everything sits higher and closer together.
    void place() {
        // The test uses the tall form's own numbers, not the panel's present ones, so a window
        // that grows again can return from the wide form to the tall one.
        constexpr double kTallPanelY = 404, kTallPanelH = 600;
        const bool wide = !front::panelOnScreen(kTallPanelY, kTallPanelH, panel_->strokeWidth);
        const double panelY = wide ? 384 : kTallPanelY, panelH = wide ? 470 : kTallPanelH;
        const double titleY = wide ? 190 : 160, textY = wide ? 300 : 320, textH = wide ? 150 : 220;
        const double rateY = wide ? 445 : 500, rowY = wide ? 515 : 580, socialY = wide ? 580 : 655;
        panel_->y = panelY;
        panel_->h = panelH;
        title_->y = titleY;
        title_->xScale = title_->yScale = wide ? 0.8 : 1;
        text_->y = textY;
        // The room for the text drops from 220 to 150 in the wide form, so the text is fitted anew
        // at each placement.
        text_->fitInto(0, textH, 14);
        rate_->y = rateY;
        for (auto& b : buttons_) b->y = rowY;
        for (auto& b : social_) b->y = socialY;
    }
    front::Arms arms_;
    bool armed_ = false;

    // Continue in the main menu then resumes at the first fork.
    static void toMainMenu() {
        // Overwrites the "scene_thank_you" that show() recorded; otherwise Continue would lead
        // back to this page.
        recordCurrentScene("scene_trail_1", "story");
        core.fadeOutAudioIsland();
        core.playAudioMenuDelay(1000);
        front::click();
        core.fadeToScene("scene_main_menu", 400);
    }

    std::shared_ptr<engine::Group> button(engine::Group& view, const std::string& name, const std::string& label,
                                          double x, double w, double h, double size, std::function<void()> action) {
        engine::PushButtonOptions o;
        o.x = x;
        o.width = w;
        o.height = h;
        o.cornerRadius = 3;
        o.label = label;
        o.fontSize = size;
        o.fill = front::lightBlue(0.8);
        o.fillPressed = front::lightBlue(1);
        o.stroke = {1, 1, 1, 0.6};
        o.strokeWidth = 2;
        // armed_ is read at the release, not at the press, so a button pressed before hide() and
        // let go after it does nothing.
        o.onRelease = [this, action] {
            if (armed_ && action) action();
        };
        auto b = engine::newPushButton(&view, o);
        b->name = name;
        // Buttons in this list share one height in place(). The rate button stands on a row of its
        // own and is told apart by its name, so renaming it would drop it into the shared row.
        if (name != "btnRateApp") buttons_.push_back(b);
        return b;
    }
};

}  // namespace

static engine::SceneRegistrar registrar("scene_thank_you", [] { return std::make_unique<SceneThankYou>(); });

}  // namespace wh
