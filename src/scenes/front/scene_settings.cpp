// The settings screen: music and sound volumes, the language, the store
// links, the credits and the game reset.
#include "config.h"
#include "engine/audio.h"
#include "engine/controls.h"
#include "engine/display.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "engine/scroll_view.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_inventory.h"
#include "library/state.h"
#include "scenes/front/front_common.h"
#include "tables/table_languages.h"
#include "tables/table_links.h"

#include <array>
#include <cmath>
#include <memory>

namespace wh {

namespace {

// The reset question's room above the confirmation's buttons, and the box
// of the progress text's one line.
constexpr double kQuestionHeight = 220, kProgressWidth = 400, kOneLineHeight = 80;

// The knob's centre runs from x 233 (volume 0) to x 674 (volume 1); at
// x 256 or less the volume is 0.
constexpr double kKnobMin = 233;
constexpr double kKnobMax = 674;
// The length of the track is 441, so one hundredth of volume is 4.41 units of knob travel.
constexpr double kTrack = kKnobMax - kKnobMin;
constexpr double kMuteZone = 256;

// Maps a stored volume to the knob's place: 0.5 gives 233 + 441 * 0.5 = 453.5. It does not clamp,
// so a volume outside 0 to 1 would put the knob off its slot.
double knobX(double volume) { return kKnobMin + kTrack * volume; }

// Turns a finger's x into a volume rounded to hundredths. The mute zone makes the scale jump: x
// 256 gives 0, while x 257 gives 24 / 441 = 0.054, rounded to 0.05. There is no upper clamp, so
// callers pass an x below kKnobMax.
double volumeAt(double x) {
    if (x <= kMuteZone) return 0;
    return std::round((x - kKnobMin) / kTrack * 100) / 100;
}

// The language names, each in its own language, in the order of kLanguageIds.
constexpr std::array<const char*, 18> kLanguageNames = {
    "English", "العربية", "简体中文", "繁體中文", "Dansk",          "Nederlands",     "Français", "Deutsch", "Italiano",
    "日本語",  "한국어",  "Norsk",    "Português (PT)", "Português (BR)", "Русский", "Español", "Svenska", "Türkçe",
};

// The order must match the cases of tableJson(), because confirmReset() uses one index for both
// the file and the table that belongs in it.
constexpr const char* kSaveFiles[5] = {kSettingsFile, kStepsFile, kItemsFile, kSlideshowFile, kMapFile};

// The live table behind kSaveFiles[i], returned by value as it stands at the moment of the call.
// Index 4 falls to the default case, so a sixth save file would need a case of its own here.
json tableJson(size_t i) {
    switch (i) {
        case 0: return settings.data;
        case 1: return steps.data;
        case 2: return json(items);
        case 3: return json(slideshow);
        default: return mapScenes.data;
    }
}

// A scene in which create() builds the objects, the Will phase of show() brings texts and marker
// up to date, and the phase after it connects the touches, which hide() cuts again. Settings are
// written at the moment of each change, so leaving the screen has nothing to save.
class SceneSettings : public engine::Scene {
public:
    void create(engine::Group& view, const engine::Params&) override {
        // button() and confirmButton() both append to this list, so it has to be empty before the
        // first of them runs.
        pushButtons_.clear();
        armed_ = false;
        resetting_ = false;
        front::picture(&view, "images/scenes_core/scene_settings.jpg", centerX, centerY)->name = "settingsBackground";

        buildLanguageList(view);

        // The sliders: music at y 200, sound at y 290. The sound band lies
        // above the music band, so it takes the touches where they overlap.
        music_ = {"musicVolume", 200, true};
        sound_ = {"soundVolume", 290, false};
        // Slots and knobs of both sliders come first and the touch bands in a second loop, so no
        // knob is drawn over a band.
        for (Slider* s : {&music_, &sound_}) {
            front::picture(&view, "images/buttons/slider_slot.png", 455, s->y);
            s->volume = settings.getNumber(s->key);
            s->knob = front::picture(&view, s->music ? "images/buttons/btn_slider_music.png"
                                                     : "images/buttons/btn_slider_sound.png",
                                     knobX(s->volume), s->y);
            s->knob->name = s->music ? "knobMusic" : "knobSound";
        }
        for (Slider* s : {&music_, &sound_}) {
            // Each band is 100 high around its slider: music covers y 150 to 250 and sound 240 to
            // 340, which leaves an overlap of 10. In x it runs from 120 to 800, well past both
            // ends of the track.
            s->band = engine::newRect(&view, 460, s->y, 680, 100);
            s->band->name = s->music ? "bandMusic" : "bandSound";
            // Fully transparent but flagged as hit-testable: the band serves purely as a touch
            // area, larger than the knob it moves.
            s->band->alpha = 0;
            s->band->isHitTestable = true;
        }

        // The push buttons.
        rate_ = button(view, "btnRateApp", core.getLangText("btnRateApp"), 310, 390, true, [] {
            front::click();
            front::openReviewPage();
        });
        otherGames_ = button(view, "btnOtherGames", core.getLangText("btnOtherGames"), 610, 390, true, [] {
            front::click();
            front::openOtherGames();
        });
        credits_ = button(view, "btnCredits", core.getLangText("btnCredits"), 310, 485, false, [] {
            front::click();
            core.fadeToScene("scene_settings_credits");
        });
        reset_ = button(view, "btnResetGame", core.getLangText("btnResetGame"), 610, 485, false,
                        [this] { openConfirmation(); });
        // Not kept in a field, because its label is a constant that relabel() has no need to
        // change; pushButtons_ still holds it for arming.
        button(view, "btnWebSite", kWebSiteLabel, 310, 580, false, [] {
            front::click();
            front::openWebSite();
        });

        back_ = front::backButton(&view);

        // Built after everything else so that its dark sheet and buttons lie on top of the screen.
        // place() comes last because it needs both list_ and back_.
        buildConfirmation(view);
        place();
    }

    void show(engine::Phase phase, engine::Group&, const engine::Params&) override {
        if (phase == engine::Phase::Will) {
            // The language may differ from the one in force when create() made the labels, so
            // marker and texts are read afresh before the screen appears.
            placeMarker();
            relabel();
            // An earlier visit may have ended with the question open, so the confirmation starts
            // hidden and transparent.
            confirmation_->isVisible = false;
            confirmation_->alpha = 0;
            return;
        }
        armed_ = true;
        // openConfirmation() switches the bands off, and that must not carry over into a new
        // visit.
        bandsOn_ = true;
        for (Slider* s : {&music_, &sound_}) {
            // The pointer s is captured by value and points at a member of the scene, not at the
            // loop's own variable, so it stays valid after the loop.
            arms_.listen(s->band, [this, s](const engine::TouchEvent& e) { return onBand(*s, e); });
        }
        for (size_t i = 0; i < rows_.size(); ++i) {
            auto list = list_;
            arms_.listen(rows_[i], [this, list, i](const engine::TouchEvent& e) {
                // The test uses the point where the touch began. Returning false leaves the touch
                // unhandled, so a row lying outside the window does not swallow touches meant for
                // something else.
                if (!list->viewContains(e.xStart, e.yStart)) return false;  // scrolled out of sight
                if (e.phase == engine::TouchPhase::Began) chooseLanguage(i);
                return true;
            });
        }
        // Swallows touches that land on the dark sheet, so they do not reach the controls under it
        // while the question or the progress text is up.
        arms_.listen(blocker_, [](const engine::TouchEvent&) { return true; });
        arms_.onBegan(back_, [] {
            front::click();
            core.fadeToScene("scene_main_menu");
        });
        for (auto& b : pushButtons_) arms_.target(b);
        if (list_) arms_.target(list_);
        arms_.onResize([this] { place(); });
    }

    void hide(engine::Phase phase, engine::Group&) override {
        if (phase != engine::Phase::Will) return;
        // The flag stops the push buttons' own release actions, which check it, while disarm()
        // takes care of what was registered through arms_.
        armed_ = false;
        arms_.disarm();
    }

private:
    struct Slider {
        std::string key;
        double y = 0;
        bool music = false;
        double volume = 0;  // the working volume
        std::shared_ptr<engine::Image> knob;
        std::shared_ptr<engine::RectShape> band;
    };
    // These are reassigned whole in create(), which also drops the knob and band of an earlier
    // build.
    Slider music_, sound_;
    std::shared_ptr<engine::ScrollView> list_;
    std::vector<std::shared_ptr<engine::RectShape>> rows_;
    std::shared_ptr<engine::Image> marker_, back_;
    std::shared_ptr<engine::Group> rate_, otherGames_, credits_, reset_;
    std::shared_ptr<engine::Group> confirmation_, confirmYes_, confirmCancel_;
    std::shared_ptr<engine::RectShape> blocker_;
    std::shared_ptr<engine::Text> question_, progress_;
    std::vector<std::shared_ptr<engine::Group>> pushButtons_;  // they act by themselves while armed
    front::Arms arms_;
    bool armed_ = false;
    bool bandsOn_ = false;
    // Set by the first confirmed reset and cleared in create(), so a second confirmation cannot
    // start the deletion again.
    bool resetting_ = false;

    // What follows the screen's edges: the language list runs from the top
    // of the window to its bottom, and the back button sits in its corner.
    void place() {
        list_->y = screenTop;
        list_->setViewSize(list_->viewWidth(), screenBottom - screenTop);
        front::placeBackButton(*back_);
    }

    // Rows are 31 apart: row 0 sits at y 26 and row 17, the last of 18, at 26 + 31 * 17 = 553,
    // inside the content height of 610.
    static double rowY(size_t row) { return 26 + 31 * static_cast<double>(row); }  // row from 0

    std::shared_ptr<engine::Group> button(engine::Group& view, const std::string& name, const std::string& label,
                                          double x, double y, bool blue, std::function<void()> action) {
        engine::PushButtonOptions o;
        o.x = x;
        o.y = y;
        o.width = 260;
        o.height = 60;
        o.cornerRadius = 3;
        o.label = label;
        o.fontSize = 20;
        o.fill = blue ? front::lightBlue(0.8) : engine::Color{0, 0, 0, 0.4};
        o.fillPressed = blue ? front::lightBlue(1) : engine::Color{0, 0, 0, 0.55};
        o.stroke = {1, 1, 1, 0.6};
        o.strokeWidth = 2;
        // The action runs only while the scene is armed, so a release that arrives before the
        // screen is fully shown or once it is leaving does nothing. The label given here is the
        // starting text; relabel() replaces it for the buttons kept in fields.
        o.onRelease = [this, action] {
            if (armed_ && action) action();
        };
        auto b = engine::newPushButton(&view, o);
        b->name = name;
        pushButtons_.push_back(b);
        return b;
    }

    void buildLanguageList(engine::Group& view) {
        auto strip = engine::newRect(&view, 926, centerY, 250, 780);
        strip->fill = {0, 0, 0, 0.4};
        strip->stroke = {1, 1, 1, 1};
        strip->strokeWidth = 1;
        list_ = engine::newScrollView(&view, {.left = 820, .top = screenTop, .width = 204,
                                              .height = screenBottom - screenTop, .contentWidth = 202,
                                              .contentHeight = 610});
        list_->name = "languageList";
        engine::Group& content = list_->content();
        rows_.clear();
        // One index ties together the id, the name in kLanguageNames and the touch area in rows_.
        // show() passes that same index to chooseLanguage(), so a new language must take the same
        // position in both tables.
        for (size_t i = 0; i < kLanguageIds.size(); ++i) {
            double y = rowY(i);
            front::picture(&content, "images/buttons/radio_button.png", 20, y);
            bool arabic = std::string(kLanguageIds[i]) == "arabic";
            auto name = engine::newText(&content, {.text = kLanguageNames[i], .x = arabic ? 64.0 : 150.0, .y = y,
                                                   .width = arabic ? 100.0 : 220.0, .font = "Georgia.ttf",
                                                   .fontSize = 20,
                                                   .align = arabic ? engine::TextAlign::Center
                                                                   : engine::TextAlign::Left});
            name->name = std::string("languageName:") + kLanguageIds[i];
            // The areas are 30 high on rows 31 apart, so neighbours do not overlap: row 0 takes y
            // 11 to 41, row 1 takes 42 to 72.
            auto area = engine::newRect(&content, 40, y, 80, 30);
            area->name = std::string("languageRow:") + kLanguageIds[i];
            area->alpha = 0;
            area->isHitTestable = true;
            rows_.push_back(area);
        }
        // Added after the rows so that it draws over the plain radio button. Row 0 is a
        // provisional place until placeMarker() runs.
        marker_ = front::picture(&content, "images/buttons/radio_button_active.png", 20, rowY(0));
        marker_->name = "languageMarker";
    }

    void buildConfirmation(engine::Group& view) {
        confirmation_ = engine::newGroup(&view);
        confirmation_->name = "resetConfirmation";
        // The first child of the group, so question, buttons and progress text draw above it.
        blocker_ = engine::newRect(confirmation_.get(), centerX, centerY, kCanvasWidth, kCanvasHeight);
        blocker_->fill = {0, 0, 0, 1};
        blocker_->alpha = 0.9;
        question_ = engine::newText(confirmation_.get(), {.text = core.getLangText("btnResetConfirm"), .x = centerX,
                                                          .y = centerY - 75, .width = 700, .font = "Georgia.ttf",
                                                          .fontSize = 36});
        question_->name = "resetQuestion";
        // The question stays above the two buttons, the progress on one line.
        question_->fitInto(0, kQuestionHeight);
        // With a width of 260 the two buttons span -300 to -40 and 0 to 260 around centerX, a gap
        // of 40. They are created without labels; relabel() fills them in before the screen shows.
        confirmYes_ = confirmButton("btnResetConfirmYes", centerX - 170, true, [this] { confirmReset(); });
        confirmCancel_ = confirmButton("btnResetCancel", centerX + 130, false, [this] { cancelReset(); });
        // One line, centred, no wider than its box of 400.
        progress_ = engine::newText(confirmation_.get(), {.text = "", .x = centerX, .y = centerY,
                                                          .font = "GeorgiaBold.ttf", .fontSize = 50});
        progress_->name = "resetProgress";
        progress_->fitInto(kProgressWidth, kOneLineHeight);
        progress_->isVisible = false;
    }

    std::shared_ptr<engine::Group> confirmButton(const std::string& name, double x, bool blue,
                                                 std::function<void()> action) {
        engine::PushButtonOptions o;
        o.x = x;
        o.y = centerY + 75;
        o.width = 260;
        o.height = 60;
        o.cornerRadius = 3;
        o.fontSize = 20;
        o.fill = blue ? front::lightBlue(0.8) : engine::Color{0.45, 0.45, 0.45, 0.8};
        o.fillPressed = blue ? front::lightBlue(1) : engine::Color{0.45, 0.45, 0.45, 1};
        o.stroke = {1, 1, 1, 0.6};
        o.strokeWidth = 2;
        o.onRelease = [this, action] {
            if (armed_ && action) action();
        };
        auto b = engine::newPushButton(confirmation_.get(), o);
        b->name = name;
        pushButtons_.push_back(b);
        return b;
    }

    // ------------------------------------------------ texts and the marker

    void relabel() {
        engine::setPushButtonLabel(*rate_, core.getLangText("btnRateApp"));
        engine::setPushButtonLabel(*otherGames_, core.getLangText("btnOtherGames"));
        engine::setPushButtonLabel(*credits_, core.getLangText("btnCredits"));
        engine::setPushButtonLabel(*reset_, core.getLangText("btnResetGame"));
        question_->setText(core.getLangText("btnResetConfirm"));
        engine::setPushButtonLabel(*confirmYes_, core.getLangText("btnResetGame"));
        engine::setPushButtonLabel(*confirmCancel_, core.getLangText("btnCancel"));
        // The progress text is set while still hidden, so confirmReset() has only to reveal it.
        progress_->setText(core.getLangText("btnResetting") + "...");
    }

    // A stored language that matches no id leaves row at 0, so the marker falls back to the first
    // entry.
    void placeMarker() {
        std::string language = settings.getString("language");
        size_t row = 0;
        for (size_t i = 0; i < kLanguageIds.size(); ++i)
            if (language == kLanguageIds[i]) row = i;
        marker_->y = rowY(row);
    }

    void chooseLanguage(size_t row) {
        front::click();
        // The setting must be written first, since placeMarker() reads the language back from
        // settings rather than taking the row.
        settings.set("language", kLanguageIds[row]);
        saveSettings();
        placeMarker();
        relabel();
    }

    // ------------------------------------------------ volume sliders

    void storeVolume(Slider& s) {
        settings.set(s.key, s.volume);
        saveSettings();
        // Music is applied to the menu channel at once, so a drag is heard as it happens. The
        // sound volume is just stored here, and its effect is heard in the click at the end of the
        // touch.
        if (s.music) engine::audio().setVolume(kChannelMenu, s.volume);
    }

    bool onBand(Slider& s, const engine::TouchEvent& e) {
        // With the confirmation open the bands still consume the touch but change nothing.
        if (!bandsOn_) return true;
        switch (e.phase) {
            // Touching down does not make the knob jump to the finger; it follows from the first
            // move.
            case engine::TouchPhase::Began:
                break;
            case engine::TouchPhase::Moved:
                if (e.x <= kKnobMin) {
                    s.knob->x = kKnobMin;
                } else if (e.x >= kKnobMax) {
                    s.knob->x = kKnobMax;
                } else {
                    s.knob->x = e.x;
                    s.volume = volumeAt(e.x);
                    storeVolume(s);
                }
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Cancelled:
                // A drag past the left end pins the knob at 233 without touching the volume, so
                // the release settles it at 0 here.
                if (s.knob->x <= kMuteZone) s.volume = 0;
                storeVolume(s);
                if (!s.music) front::click();  // heard at the new volume
                break;
        }
        return true;
    }

    // ------------------------------------------------ game reset

    void openConfirmation() {
        front::click();
        // A fade-out begun by cancelReset() may still be running, and its completion would hide
        // the group that is being opened now.
        engine::scheduler().cancelTweensOf(confirmation_.get());
        confirmation_->isVisible = true;
        confirmation_->alpha = 0;
        question_->isVisible = confirmYes_->isVisible = confirmCancel_->isVisible = true;
        progress_->isVisible = false;
        engine::scheduler().to(confirmation_, {.alpha = 1.0}, front::visitTween(500));
        bandsOn_ = false;
    }

    void cancelReset() {
        front::click();
        question_->isVisible = confirmYes_->isVisible = confirmCancel_->isVisible = false;
        // The completion holds its own reference to the group, so it needs neither the scene nor
        // its field. Question and buttons vanish at once, and what fades is the dark sheet.
        auto group = confirmation_;
        engine::scheduler().cancelTweensOf(group.get());
        engine::scheduler().to(group, {.alpha = 0.0}, front::visitTween(200, engine::Easing::Linear, [group] {
            group->isVisible = false;
        }));
        bandsOn_ = true;
    }

    void confirmReset() {
        if (resetting_) return;
        resetting_ = true;
        // Copied before the tables return to their defaults, because the player's choice of
        // language is handed to the main menu and would otherwise be lost with the rest.
        const std::string language = settings.getString("language");
        front::click();
        question_->isVisible = confirmYes_->isVisible = confirmCancel_->isVisible = false;
        progress_->isVisible = true;
        progress_->alpha = 0;
        engine::scheduler().to(progress_, {.alpha = 1.0}, front::visitTween(200));

        startItemNumber = 1;
        bool kept[5];
        // kept[i] is true where the deletion reported failure. Deleting comes before the defaults
        // are restored, and writing back comes after, so what lands in a kept file is the fresh
        // table and not the old game.
        for (size_t i = 0; i < 5; ++i) kept[i] = !front::deleteSaveFile(kSaveFiles[i]);
        resetTablesToDefaults();
        inventory.loadItems();
        // A save file that could not be deleted would bring the old game back
        // at the next start; it is overwritten with the fresh defaults instead.
        for (size_t i = 0; i < 5; ++i)
            if (kept[i]) core.saveTable(tableJson(i), kSaveFiles[i]);

        // Captures nothing but the language, so the step does not depend on this scene object. The
        // four seconds leave the progress text on screen, although the reset itself is already
        // done.
        engine::scheduler().after(4000, [language] {
            core.fadeToScene("scene_main_menu", 450, {{"gameReset", true}, {"language", language}});
        });
    }
};

}  // namespace

// Constructed during static initialisation, it ties the scene's name to the factory that makes it;
// other scenes reach this one by that name.
static engine::SceneRegistrar registrar("scene_settings", [] { return std::make_unique<SceneSettings>(); });

}  // namespace wh
