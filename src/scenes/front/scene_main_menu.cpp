// The main menu: Start (no game in progress) or Continue, the settings, the
// instructions, the maker's other games and social pages, quitting and, on
// Windows, the window mode. The first entry of a run plays the intro that
// brings the controls in; every later entry shows them in place at once.
#include "config.h"
#include "engine/audio.h"
#include "engine/controls.h"
#include "engine/display.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "engine/system.h"
#include "library/build_switches.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_localization.h"
#include "library/state.h"
#include "scenes/front/front_common.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace wh {

namespace {

using engine::Easing;

constexpr double kStartY = 410;
constexpr double kPanelTop = 300, kPanelBottom = 660;  // the panel behind the buttons
constexpr double kExitLabelDx = 30;  // the exit label's place right of its banner's centre
// One run of surfCycle takes 4700 ms, so this period leaves 800 ms of still water before the next.
constexpr engine::TimeMs kSurfPeriod = 5500;

// The controls have two sets of positions, the ones the intro brings them from and their final
// ones, and place() picks the set from introAnimationCompleted and introRunning_. create builds
// every part and places it, willShow settles what is visible, and didShow starts the moving parts,
// the intro if it is due, and the touch handlers.
class SceneMainMenu : public engine::Scene {
public:
    void create(engine::Group& view, const engine::Params& params) override {
        // Runs before anything is built, because the choice of pictures and the label texts below
        // depend on the language.
        if (params.is_object() && params.value("gameReset", false) == true) afterGameReset(params);

        // Channel 0 is treated as no channel: willShow and hide then leave the surf sound alone.
        surfChannel_ = engine::audio().findFreeChannel();
        introRunning_ = false;
        introSteps_.clear();

        // The picture with its sky and surf.
        clouds_.build(&view, 175);
        menu_ = front::picture(&view, "images/scenes/scene_main_menu.png", centerX, centerY);
        menu_->name = "menuPicture";
        surf1_ = front::picture(&view, "images/objects/obj_main_menu_surf_1.jpg", centerX, 590);
        surf2_ = front::picture(&view, "images/objects/obj_main_menu_surf_2.jpg", centerX, 590);
        surf1_->name = "surf1";
        surf2_->name = "surf2";
        // An alpha of 0 on the second overlay is also what surfCycle takes as the sign that no run
        // is under way.
        surf1_->alpha = surf2_->alpha = 0;

        // Height and y are only placeholders; place() works out both from the window. The panel
        // stays transparent until the intro's step at 8000 ms or finalLayout brings it to 0.5.
        panel_ = engine::newRoundedRect(&view, centerX, 0, 380, 0, 15);
        panel_->name = "menuPanel";
        panel_->fill = {0, 0, 0, 1};
        panel_->stroke = {1, 1, 1, 1};
        panel_->strokeWidth = 2;
        panel_->alpha = 0;

        title_ = front::picture(&view, "images/objects/obj_main_menu_title.png", centerX, 1100);
        title_->name = "menuTitle";

        // The four menu buttons: pictures with words, and their labels.
        auto button = [&](Btn& b, const char* path, const char* key, double size, double y, const char* name) {
            b.picture = front::picture(&view, path, centerX, y);
            b.picture->name = name;
            b.label = front::menuLabel(&view, key, size, centerX, y);
            b.label->name = std::string(name) + "Label";
            b.label->isVisible = false;
            engine::fitLabelOnto(*b.label, *b.picture);
        };
        button(start_, "images/buttons/btn_menu_start.png", "btnStart", 50, 0, "btnStart");
        button(continue_, "images/buttons/btn_menu_continue.png", "btnContinue", 50, 0, "btnContinue");
        // Start and Continue share one place, so only one may be seen. Start is the default, and
        // willShow swaps them when there is a game to continue.
        continue_.picture->isVisible = false;
        button(settingsBtn_, "images/buttons/btn_menu_settings.png", "btnSettings", 50, 0, "btnMenuSettings");
        button(howToPlay_, "images/buttons/btn_menu_how_to_play.png", "btnHowToPlay", 40, 0, "btnHowToPlay");

        // The exit banner.
        exitBanner_ = front::picture(&view,
                                     core.langNotEnglish() ? "images/buttons/btn_banner_exit_game_no_text.png"
                                                           : "images/buttons/btn_banner_exit_game.png",
                                     0, 0);
        exitBanner_->name = "btnExitGame";
        exitBanner_->isVisible = false;
        // The label stands right of the banner's emblem, centred on its
        // place, and keeps to the banner: one line, set smaller where needed.
        exitLabel_ = engine::newEmbossedText(&view, {.text = core.getLangText("btnExitGame"), .x = 0, .y = 0,
                                                     .font = "Georgia.ttf", .fontSize = 20});
        exitLabel_->name = "btnExitGameLabel";
        // The label's centre lies kExitLabelDx right of the banner's, so the room to the right
        // edge is half the banner less that offset and the margin; twice that is the widest
        // centred line. A banner 200 wide gives 140 less two margins.
        exitLabel_->fitInto(exitBanner_->width() - 2 * (kExitLabelDx + engine::kLabelMarginX),
                            exitBanner_->height() - 2 * engine::kLabelMarginY);
        exitLabel_->color = {1, 1, 1, 1};
        exitLabel_->embossHighlight = {0.25, 0.25, 0.25, 1};
        exitLabel_->embossShadow = {0.25, 0.25, 0.25, 1};
        exitLabel_->isVisible = false;

        // The social column, Facebook at the bottom.
        for (size_t i = 0; i < 5; ++i) {
            // The index i also picks the page in openSocial(i), so pictures and pages have to keep
            // the order of this one table.
            const auto& net = front::socialNetworks()[i];
            social_[i] = front::picture(&view, net.picture, 0, 0);
            social_[i]->name = net.name;
        }

        // The other-games banner.
        const char* otherPath = core.langNotEnglish()   ? "images/buttons/btn_banner_other_games_no_text.png"
                                : publishOnDesktop ? "images/buttons/btn_banner_other_games_click.png"
                                                   : "images/buttons/btn_banner_other_games.png";
        otherGames_ = front::picture(&view, otherPath, 0, 0);
        otherGames_->name = "btnOtherGames";
        otherGames_->isVisible = false;
        otherGames_->alpha = 0;
        // The small, transparent start of the banner's entry. The intro tweens both values to 1,
        // and finalLayout sets them at once when there is no intro to wait for.
        otherGames_->xScale = otherGames_->yScale = 0.25;
        otherLabel_ = front::menuLabel(&view, "btnOtherGames", 40, 0, 0);
        otherLabel_->name = "btnOtherGamesLabel";
        otherLabel_->rotation = 10;
        // Turned by 10 degrees, the label's box stays on the banner (and so
        // inside the window, whose corner the banner fills).
        otherLabel_->fitInto(otherGames_->width() * 0.8, otherGames_->height() * 0.3);
        otherLabel_->isVisible = false;

        // The window-mode buttons (Windows target).
        minimize_ = front::picture(&view, "images/buttons/btn_minimize.png", 0, 0);
        maximize_ = front::picture(&view, "images/buttons/btn_maximize.png", 0, 0);
        minimize_->name = "btnMinimize";
        maximize_->name = "btnMaximize";
        for (auto* b : {&minimize_, &maximize_}) {
            (*b)->xScale = (*b)->yScale = 0.8;
            (*b)->isVisible = false;
        }
        // Comes last because place() reaches into every part made above without checking for null.
        place();
    }

    void show(engine::Phase phase, engine::Group& view, const engine::Params&) override {
        if (phase == engine::Phase::Will) willShow();
        else didShow();
    }

    // The work is done in the Will phase, before the scene is gone, so the handlers are already
    // disarmed while it fades out and a second tap cannot start another change of scene.
    void hide(engine::Phase phase, engine::Group&) override {
        if (phase != engine::Phase::Will) return;
        clouds_.stop();
        if (surfChannel_) core.fadeOutAudioChannel(surfChannel_, 500);
        engine::scheduler().cancel(surfTimer_);
        surfTimer_ = {};
        arms_.disarm();
    }

private:
    // One button in two forms, of which one is shown at a time. Both are moved, tweened and armed
    // alike, so code that handles one has to handle the other.
    struct Btn {
        std::shared_ptr<engine::Image> picture;
        std::shared_ptr<engine::Text> label;
    };
    Btn start_, continue_, settingsBtn_, howToPlay_;
    std::shared_ptr<engine::Image> menu_, title_, exitBanner_, otherGames_, minimize_, maximize_, surf1_, surf2_;
    std::shared_ptr<engine::Text> exitLabel_, otherLabel_;
    std::array<std::shared_ptr<engine::Image>, 5> social_;
    std::shared_ptr<engine::RectShape> panel_;
    front::CloudDrift clouds_;
    front::Arms arms_;
    engine::Handle surfTimer_;
    int surfChannel_ = 0;
    // Set only by place(); the final positions, the title scale and the intro steps read it, so
    // they are right only after place() has run for the present window.
    bool wide_ = false;
    bool introRunning_ = false;  // from the first showing until the intro's last movement ends
    // Kept so that finishIntro can cancel the steps that have not started yet.
    std::vector<engine::Handle> introSteps_;

    // A saved scene the game does not know (a save of another version) is no
    // game to continue: the menu offers a new game instead.
    bool gameInProgress() const {
        std::string saved = settings.getString("currentScene");
        return !saved.empty() && engine::scenes().isRegistered(saved);
    }
    // Asks anew on every call. The intro brings in only this button; the hidden one stays at its
    // start below the screen until place() next runs.
    Btn& firstButton() { return gameInProgress() ? continue_ : start_; }
    bool exitOffered() const {
        return publishForAppStore == kGoogle || publishForAppStore == kAmazon || publishForAppStore == kNook ||
               publishOnDesktop;
    }

    // The hand-over of the settings screen's game reset.
    void afterGameReset(const engine::Params& params) {
        engine::scenes().discardAllButCurrent();
        localization.loadLanguage();
        if (params.contains("language") && params["language"].is_string()) {
            std::string language = params["language"];
            // An empty or missing language leaves the setting as it is.
            if (!language.empty()) {
                settings.set("language", language);
                saveSettings();
            }
        }
    }

    // Final places of every moving part.
    double settingsY() const { return wide_ ? 495 : 505; }
    double howToPlayY() const { return wide_ ? 580 : 600; }
    double socialX() const { return wide_ ? screenLeft + 75 : screenLeft + 50; }

    void setY(Btn& b, double y) {
        b.picture->y = y;
        b.label->y = y;
    }

    // Every control at its place for the window as it is now: where the
    // intro brings it from until the intro has run, its final place after.
    void place() {
        // Has to come first: settingsY, howToPlayY and socialX below all read wide_.
        wide_ = front::wideLayout();
        const double shift = wide_ ? 60 : 0;
        // Sky, picture and surf move down by the same amount, so that they keep fitting together;
        // 175 and 590 are the heights they were built at.
        clouds_.sky->y = clouds_.strip->y = 175 + shift;
        menu_->y = centerY + shift;
        surf1_->y = surf2_->y = 590 + shift;

        // The panel behind the buttons, from y 300 to 660 where the window
        // shows it; it ends above the visible bottom where that lies higher.
        const double panelBottom = std::min(kPanelBottom, screenBottom - front::kEdgeRoom);
        panel_->y = (kPanelTop + panelBottom) / 2;
        panel_->h = panelBottom - kPanelTop;

        // Both flags are needed: introAnimationCompleted turns true at 6500 ms, while the buttons
        // are only starting to move, and introRunning_ stays true until 10000 ms.
        const bool done = introAnimationCompleted && !introRunning_;
        // The starting places lie 40, 135 and 230 below the visible bottom, the same 95 apart as
        // the rows on a normal window.
        setY(start_, done ? kStartY : screenBottom + 40);
        setY(continue_, done ? kStartY : screenBottom + 40);
        setY(settingsBtn_, done ? settingsY() : screenBottom + 135);
        setY(howToPlay_, done ? howToPlayY() : screenBottom + 230);
        const double titleScale = done ? (wide_ ? 0.5 : 0.6) : 1;
        title_->y = done ? (wide_ ? 245 : 230) : 1100;
        title_->xScale = title_->yScale = titleScale;

        exitBanner_->x = screenLeft + 100;
        exitLabel_->x = exitBanner_->x + kExitLabelDx;
        exitBanner_->y = exitLabel_->y = screenTop + (done ? 38 : -38);
        // Distances up from the visible bottom, first entry lowest. The rows are 80 apart at scale
        // 0.6 and 75 apart at the wide scale of 0.5.
        const double normalRise[5] = {50, 130, 210, 290, 370};
        const double wideRise[5] = {45, 120, 195, 270, 345};
        for (size_t i = 0; i < 5; ++i) {
            social_[i]->x = done ? socialX() : screenLeft - 50;
            social_[i]->y = screenBottom - (wide_ ? wideRise[i] : normalRise[i]);
            social_[i]->xScale = social_[i]->yScale = wide_ ? 0.5 : 0.6;
        }
        // Only the position is set here. Scale, alpha and visibility of the banner and its label
        // belong to the intro and to finalLayout.
        otherGames_->x = otherLabel_->x = wide_ ? screenRight - 176 : screenRight - 151;
        otherGames_->y = otherLabel_->y = screenBottom - 98;
        minimize_->x = maximize_->x = screenRight - 38;
        minimize_->y = maximize_->y = screenTop + 38;
    }

    // A resize during the intro ends it: every part goes to its final place
    // for the new window at once.
    void finishIntro() {
        // The waiting steps go first, then the running tweens. A step left alive would start a new
        // movement after the parts have reached their final places.
        for (auto& h : introSteps_) engine::scheduler().cancel(h);
        introSteps_.clear();
        engine::scheduler().cancel(titleRise_);
        for (Btn* b : {&start_, &continue_, &settingsBtn_, &howToPlay_}) {
            engine::scheduler().cancelTweensOf(b->picture.get());
            engine::scheduler().cancelTweensOf(b->label.get());
        }
        const std::array<engine::DisplayObject*, 6> moving = {title_.get(),      exitBanner_.get(), exitLabel_.get(),
                                                              otherGames_.get(), otherLabel_.get(), panel_.get()};
        for (auto* o : moving) engine::scheduler().cancelTweensOf(o);
        for (auto& s : social_) engine::scheduler().cancelTweensOf(s.get());
        // Both flags have to change before finalLayout, because place() reads them; otherwise it
        // would put the parts back at their starting positions.
        introAnimationCompleted = true;
        introRunning_ = false;
        finalLayout();
        // The step at 7500 ms that shows this label may have been among those cancelled.
        if (core.langNotEnglish()) otherLabel_->isVisible = true;
    }

    // The state in which the intro would end, without any movement. It needs
    // introAnimationCompleted true and introRunning_ false, or place() chooses the starting
    // positions.
    void finalLayout() {
        place();
        otherGames_->isVisible = true;
        otherGames_->alpha = 1;
        otherGames_->xScale = otherGames_->yScale = 1;
        otherLabel_->xScale = otherLabel_->yScale = 1;
        panel_->alpha = 0.5;
    }

    // The window-mode button for the window's present mode (Windows target).
    void showWindowModeButton() {
        // On other targets both buttons stay hidden, as create left them.
        if (publishForAppStore != kWindows) return;
        bool full = engine::isFullscreen();
        minimize_->isVisible = full;
        maximize_->isVisible = !full;
    }

    void willShow() {
        showWindowModeButton();
        if (surfChannel_) {
            // The surf plays at 15 percent of the player's sound volume: a setting of 0.8 gives
            // 0.12.
            core.playSoundOnChannel("menuWaves", surfChannel_, settings.getNumber("soundVolume") * 0.15, -1);
        }
        // On the first entry this is skipped, and the parts wait at the starting places that
        // create gave them.
        if (introAnimationCompleted) finalLayout();
        if (exitOffered()) exitBanner_->isVisible = true;
        if (gameInProgress()) {
            start_.picture->isVisible = false;
            continue_.picture->isVisible = true;
        }
        if (core.langNotEnglish()) {
            // Has to follow the choice between Start and Continue above, which may just have made
            // the Continue picture visible. From here the label of firstButton() stands in for it.
            for (Btn* b : {&start_, &continue_, &settingsBtn_, &howToPlay_}) b->picture->isVisible = false;
            firstButton().label->isVisible = true;
            settingsBtn_.label->isVisible = true;
            howToPlay_.label->isVisible = true;
            exitLabel_->isVisible = exitOffered();
            // Before the intro has run, its step at 7500 ms brings this label in together with the
            // banner.
            if (introAnimationCompleted) otherLabel_->isVisible = true;
        }
    }

    void didShow() {
        clouds_.start(engine::scenes().visitTag());
        // The timer's first call comes only after a full period, so the first run is started by
        // hand.
        surfCycle();
        surfTimer_ = engine::scheduler().every(kSurfPeriod, [this] { surfCycle(); }, 0, engine::scenes().visitTag());
        // The handlers are armed right after the intro starts, not when it ends. The resize
        // handler among them is what lets a change of window cut the intro short.
        if (!introAnimationCompleted) intro();
        arm();
    }

    // One run of the surf: the second overlay fades in, the first takes its
    // place underneath, then both fade out again (4700 ms).
    void surfCycle() {
        // A run still under way is left to finish; a second one would put its own tweens on the
        // same overlays.
        if (!surf2_ || surf2_->alpha != 0) return;
        auto s1 = surf1_, s2 = surf2_;
        engine::scheduler().to(s2, {.alpha = 1.0}, front::visitTween(1500, Easing::Linear, [s1, s2] {
            // The second overlay is fully opaque and lies above, so the first can jump to alpha 1
            // unseen. The second fades out from 1700 to 3200 ms and uncovers it, and the first
            // follows until 4700 ms.
            s1->alpha = 1;
            engine::scheduler().to(s2, {.alpha = 0.0}, {.time = 1500, .delay = 200, .onComplete = [s1] {
                engine::scheduler().to(s1, {.alpha = 0.0}, front::visitTween(1500));
            }, .tag = engine::scenes().visitTag()});
        }));
    }

    void tween(const std::shared_ptr<engine::DisplayObject>& o, engine::TweenProps props, engine::TimeMs time,
               Easing easing) {
        engine::scheduler().to(o, props, front::visitTween(time, easing));
    }

    // Every time below counts from the start of the intro. The steps go through one helper that
    // keeps their handles, so a new step has to use it too, or finishIntro cannot stop it.
    void intro() {
        auto& s = engine::scheduler();
        const std::string tag = engine::scenes().visitTag();
        introRunning_ = true;
        auto step = [&](engine::TimeMs at, std::function<void()> fn) {
            introSteps_.push_back(s.after(at, std::move(fn), tag));
        };
        // The title rises to the middle, then the second movement takes over.
        step(850, [this] {
            // This rise would last until 4350 ms, but the next step takes over at 2850 ms. Its
            // handle is kept so that this one tween can be cancelled.
            titleRise_ = engine::scheduler().to(title_, {.y = centerY}, front::visitTween(3500, Easing::OutCubic));
        });
        step(2850, [this] {
            // Without the cancel both tweens would write the title's y. The new one starts from
            // wherever the rise has got to and ends at 6350 ms, just before the buttons come in.
            engine::scheduler().cancel(titleRise_);
            double scale = wide_ ? 0.5 : 0.6;
            tween(title_, {.y = wide_ ? 245.0 : 230.0, .xScale = scale, .yScale = scale}, 3500, Easing::InOutCubic);
        });
        step(6500, [this] {
            // From here until 10000 ms introRunning_ alone tells place() that parts are still on
            // their way.
            introAnimationCompleted = true;
            Btn& b = firstButton();
            tween(b.picture, {.y = kStartY}, 2000, Easing::OutCubic);
            tween(b.label, {.y = kStartY}, 2000, Easing::OutCubic);
        });
        step(7000, [this] {
            tween(settingsBtn_.picture, {.y = settingsY()}, 2000, Easing::OutCubic);
            tween(settingsBtn_.label, {.y = settingsY()}, 2000, Easing::OutCubic);
            tween(exitBanner_, {.y = screenTop + 38}, 1000, Easing::OutBack);
            tween(exitLabel_, {.y = screenTop + 38}, 1000, Easing::OutBack);
        });
        for (size_t i = 0; i < 5; ++i) {
            // The five pictures start 200 ms apart, at 7000 to 7800 ms, so the last arrives at
            // 8800 ms.
            step(7000 + 200 * static_cast<engine::TimeMs>(i), [this, i] {
                tween(social_[i], {.x = socialX()}, 1000, Easing::OutBack);
            });
        }
        step(7500, [this] {
            tween(howToPlay_.picture, {.y = howToPlayY()}, 2000, Easing::OutCubic);
            tween(howToPlay_.label, {.y = howToPlayY()}, 2000, Easing::OutCubic);
            otherGames_->isVisible = true;
            tween(otherGames_, {.xScale = 1.0, .yScale = 1.0}, 1500, Easing::OutBack);
            tween(otherGames_, {.alpha = 1.0}, 1500, Easing::Linear);
            if (core.langNotEnglish()) {
                // The label starts at the banner's small scale so that the two grow as one.
                otherLabel_->xScale = otherLabel_->yScale = 0.25;
                otherLabel_->isVisible = true;
                tween(otherLabel_, {.xScale = 1.0, .yScale = 1.0}, 1500, Easing::OutBack);
            }
        });
        step(8000, [this] { tween(panel_, {.alpha = 0.5}, 2000, Easing::Linear); });
        // The panel's fade from 8000 ms takes 2000 ms and is the last movement to end; the How To
        // Play button has stopped at 9500 ms. A resize after this only needs place().
        step(10000, [this] { introRunning_ = false; });
    }
    engine::Handle titleRise_;

    void arm() {
        auto startGame = [] {
            core.fadeOutAudioMenu();
            core.playAudioShipDelay();
            front::click();
            core.fadeToScene("scene_story_intro");
        };
        // The scene and its music type are read from the settings at the moment of the touch, not
        // when the handler is armed.
        auto continueGame = [] {
            core.fadeOutAudioMenu();
            core.playAudioForMusicTypeDelay(settings.getString("currentSceneMusicType"));
            front::click();
            core.fadeToScene(settings.getString("currentScene"));
        };
        auto openSettings = [] {
            front::click();
            core.fadeToScene("scene_settings");
        };
        auto openHowToPlay = [] {
            front::click();
            core.fadeToScene("scene_settings_how_to_play");
        };
        auto otherGames = [] {
            front::click();
            front::openOtherGames();
        };
        auto exitGame = [] {
            front::click();
            engine::requestQuit();
        };
        // The casts give picture and label one common pointer type, which the braced list needs.
        for (auto& o : {std::static_pointer_cast<engine::DisplayObject>(start_.picture),
                        std::static_pointer_cast<engine::DisplayObject>(start_.label)})
            arms_.onBegan(o, startGame);
        arms_.onBegan(continue_.picture, continueGame);
        arms_.onBegan(continue_.label, continueGame);
        arms_.onBegan(settingsBtn_.picture, openSettings);
        arms_.onBegan(settingsBtn_.label, openSettings);
        arms_.onBegan(howToPlay_.picture, openHowToPlay);
        arms_.onBegan(howToPlay_.label, openHowToPlay);
        arms_.onBegan(otherGames_, otherGames);
        arms_.onBegan(otherLabel_, otherGames);
        arms_.onBegan(exitBanner_, exitGame);
        arms_.onBegan(exitLabel_, exitGame);
        for (size_t i = 0; i < 5; ++i) {
            arms_.onBegan(social_[i], [i] {
                front::click();
                front::openSocial(i);
            });
        }
        auto windowMode = [this] {
            front::click();
            engine::toggleFullscreen();  // told back as a resize, which shows the other button
        };
        arms_.onBegan(minimize_, windowMode);
        arms_.onBegan(maximize_, windowMode);
        // The intro has to end before place() runs: with introRunning_ still true, place() would
        // throw the parts back to their starting positions in the middle of their tweens. After
        // finishIntro the second place() merely sets the same values again.
        arms_.onResize([this] {
            if (introRunning_) finishIntro();
            place();
            // A change of window mode from elsewhere (Escape, F11) tells
            // as a resize does.
            showWindowModeButton();
        });
    }
};

}  // namespace

static engine::SceneRegistrar registrar("scene_main_menu", [] { return std::make_unique<SceneMainMenu>(); });

}  // namespace wh
