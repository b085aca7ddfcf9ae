// The message banner: a dark strip at the top of the overlay that shows one
// short text at a time, fades out after its time, and hides when tapped.
#pragma once

#include "engine/display.h"
#include "engine/scheduler.h"

#include <memory>
#include <string>

namespace wh {

struct Message {
    static constexpr engine::TimeMs kDefaultTime = 4000;
    static constexpr engine::TimeMs kFadeOutTime = 1000;

    // Makes the banner inside the overlay group; once, before anything else.
    void load(engine::Group& parent);
    void show(const std::string& text, engine::TimeMs time = kDefaultTime);
    // A notice the player must see on any screen, also where the overlay is
    // hidden (the menus): the banner is lifted above everything for its time
    // and goes back into the overlay afterwards (or at the next show). It is
    // no scene's own: a scene change (hide()) leaves it standing its full
    // time; a tap on it, or the next show, takes it away.
    void showNotice(const std::string& text, engine::TimeMs time = kNoticeTime);
    static constexpr engine::TimeMs kNoticeTime = 6000;
    // A text shown where the scene keeps the overlay hidden (a sequence the
    // player watches out): the banner is drawn just above the hidden overlay
    // for its time and its fade-out, then goes back into the overlay.
    void showWithoutOverlay(const std::string& text, engine::TimeMs time = kDefaultTime);
    // The scene's banner fades out (a scene hides its banners before it goes);
    // a notice stays.
    void hide();
    // One of the three wrong-item texts, picked at random, in the current language.
    void wrongItem();
    // Back to its anchors after a resize.
    void anchor();

    // The text shown now (also while it fades in or out), or "" once the
    // banner is hidden.
    std::string visibleText() const;
    void destroy();

    std::shared_ptr<engine::Group> groupUserDisplayMessage;
    std::shared_ptr<engine::RectShape> userDisplayMessageBg;
    std::shared_ptr<engine::Text> userDisplayMessageText;

private:
    engine::Handle timer_;
    double target_ = 0;  // the alpha the banner stands at or fades to
    engine::Group* home_ = nullptr;  // the overlay, while a notice lifts the banner out of it
    bool notice_ = false;             // a notice stands, from its show to the end of its time
    void fadeTo(double alpha, engine::TimeMs time);
    void returnHome();
    // Fades the banner out, whatever it shows (a tap on it).
    void dismiss();
    // Fades the lifted banner out where it stands, then takes it home.
    void fadeOutAndReturn(engine::TimeMs time);
};

extern Message message;

// The game's gold for texts on dark panels.
inline engine::Color gameGold() { return engine::Color::rgb255(224, 202, 118); }

}  // namespace wh
