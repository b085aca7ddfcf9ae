/*
 * Runs a single banner that fades in, stands for its time and fades out, with one timer for
 * whatever comes next. show is the base: showNotice and showWithoutOverlay call it, lift the group
 * out of the overlay and replace its timer with one that also brings the group home. home_ is set
 * only while the group is lifted, and notice_ makes hide leave a notice alone. load has to run
 * first; before it the show methods do nothing.
 */
#include "library/library_message.h"

#include "config.h"
#include "engine/random.h"
#include "library/library_core.h"

namespace wh {

using engine::scheduler;

Message message;

void Message::load(engine::Group& parent) {
    groupUserDisplayMessage = engine::newGroup(&parent);
    groupUserDisplayMessage->name = "groupUserDisplayMessage";
    groupUserDisplayMessage->alpha = 0;
    double width = screenRight - screenLeft;
    userDisplayMessageBg = engine::newRect(groupUserDisplayMessage.get(), centerX, screenTop + 40, width, 84);
    userDisplayMessageBg->name = "userDisplayMessageBg";
    userDisplayMessageBg->fill = {0, 0, 0, 1};
    userDisplayMessageBg->alpha = 0.8;
    userDisplayMessageText = engine::newText(groupUserDisplayMessage.get(),
                                             {.text = "", .x = centerX, .y = screenTop + 41, .width = width - 60,
                                              .font = "Georgia.ttf", .fontSize = 26});
    userDisplayMessageText->name = "userDisplayMessageText";
    userDisplayMessageText->color = gameGold();
    // A touch on the visible banner hides it and goes no further.
    userDisplayMessageBg->addTouchListener([this](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return true;
        dismiss();
        return true;
    });
}

void Message::fadeTo(double alpha, engine::TimeMs time) {
    // Set before the fade has moved anything, so visibleText counts a banner that is still at
    // alpha 0 as shown.
    target_ = alpha;
    scheduler().cancelTweensOf(groupUserDisplayMessage.get());
    scheduler().to(groupUserDisplayMessage, {.alpha = alpha}, {.time = time});
}

// An overlay that has been removed gets nothing back. home_ is cleared either way, so a second
// call does nothing.
void Message::returnHome() {
    if (!home_ || !groupUserDisplayMessage) return;
    if (!home_->removed()) home_->insert(groupUserDisplayMessage);
    home_ = nullptr;
}

void Message::showNotice(const std::string& text, engine::TimeMs time) {
    if (!groupUserDisplayMessage || text.empty()) return;
    show(text, time);
    // Read after show, whose returnHome first puts a still lifted banner back; otherwise the
    // parent could be the stage.
    if (!home_) home_ = groupUserDisplayMessage->parent();
    engine::stage().insert(groupUserDisplayMessage);  // on top of every screen
    // Has to follow show, which clears it.
    notice_ = true;
    scheduler().cancel(timer_);
    timer_ = scheduler().after(time, [this] {
        notice_ = false;
        // Goes home before the fade, unlike showWithoutOverlay, whose banner fades where it
        // stands.
        returnHome();
        fadeTo(0, kFadeOutTime);
    });
}

void Message::showWithoutOverlay(const std::string& text, engine::TimeMs time) {
    if (!groupUserDisplayMessage || text.empty()) return;
    show(text, time);
    engine::Group* overlay = groupUserDisplayMessage->parent();
    if (!overlay || !overlay->parent()) return;
    engine::Group* above = overlay->parent();
    // The place right after the overlay: an overlay at index 2 gives 3.
    size_t index = above->numChildren();
    for (size_t i = 0; i < above->numChildren(); ++i)
        if (above->children[i].get() == overlay) index = i + 1;
    home_ = overlay;
    above->insertAt(index, groupUserDisplayMessage);
    scheduler().cancel(timer_);
    timer_ = scheduler().after(time, [this] { fadeOutAndReturn(kFadeOutTime); });
}

void Message::fadeOutAndReturn(engine::TimeMs time) {
    fadeTo(0, time);
    scheduler().cancel(timer_);
    // Going home before the fade is over would hide the rest of it along with the overlay.
    timer_ = scheduler().after(time, [this] { returnHome(); });
}

void Message::show(const std::string& text, engine::TimeMs time) {
    if (!groupUserDisplayMessage) return;
    notice_ = false;
    returnHome();
    scheduler().cancelTweensOf(groupUserDisplayMessage.get());
    userDisplayMessageText->setText(text);
    if (text.empty()) return;
    scheduler().cancel(timer_);
    // A banner still in sight, even half faded, goes to full alpha at once. target_ is set by hand
    // because fadeTo is not called here.
    if (groupUserDisplayMessage->alpha > 0) {
        groupUserDisplayMessage->alpha = 1;
        target_ = 1;
    } else {
        fadeTo(1, 200);
    }
    // The time counts from this call, so the 200 ms fade-in is part of it.
    timer_ = scheduler().after(time, [this] { fadeTo(0, kFadeOutTime); });
}

void Message::hide() {
    if (!notice_) dismiss();
}

void Message::dismiss() {
    if (!groupUserDisplayMessage) return;
    notice_ = false;
    // A lifted banner also has to be taken home, which the plain fade below does not do.
    if (home_) {
        fadeOutAndReturn(200);
        return;
    }
    scheduler().cancel(timer_);
    fadeTo(0, 200);
}

void Message::wrongItem() {
    static const char* keys[] = {"wrongItemMessage1", "wrongItemMessage2", "wrongItemMessage3"};
    show(core.getLangText(keys[engine::randomInt(0, 2)]));
}

void Message::anchor() {
    if (!groupUserDisplayMessage) return;
    userDisplayMessageBg->x = centerX;
    userDisplayMessageBg->y = screenTop + 40;
    userDisplayMessageText->x = centerX;
    userDisplayMessageText->y = screenTop + 41;
}

std::string Message::visibleText() const {
    if (!groupUserDisplayMessage) return "";
    if (groupUserDisplayMessage->alpha <= 0 && target_ <= 0) return "";
    return userDisplayMessageText->text();
}

void Message::destroy() {
    // The timer's callback uses the group, so it has to be cancelled before the group is released.
    scheduler().cancel(timer_);
    home_ = nullptr;
    notice_ = false;
    groupUserDisplayMessage.reset();
    userDisplayMessageBg.reset();
    userDisplayMessageText.reset();
}

}  // namespace wh
