/*
 * Runs scene changes, screen effects and sound. A fade or slide first cancels the change before
 * it, then puts a fresh serial in pendingChange_; its callbacks compare that serial and give up
 * once a newer change has taken over. Soundtracks play on channels of their own with at most one
 * delayed start each, while playSoundFX looks for a free channel. A soundtrack switch made during
 * a scene change is tied to its serial, so cancelling the change also undoes the switch. The
 * curtain fades need create first, and sounds need loadAudio.
 */
#include "library/library_core.h"

#include "config.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/scheduler.h"
#include "library/library_device.h"
#include "library/library_localization.h"
#include "tables/table_sounds.h"

#include <algorithm>
#include <cmath>

namespace wh {

using engine::scheduler;

Core core;
std::function<void()> beforeSceneChange;  // set by the satchel: closes its bar

namespace {

bool blockTouch(const engine::TouchEvent& e) { return e.phase == engine::TouchPhase::Began; }

// The curtain starts transparent and hangs on the stage, not in a scene's view, so the same
// rectangle can cover the old scene and uncover the new one.
std::shared_ptr<engine::RectShape> makeCurtain(const char* name, engine::Color color) {
    auto r = engine::newRect(&engine::stage(), centerX, centerY, kCanvasWidth, kCanvasHeight);
    r->name = name;
    r->fill = color;
    r->alpha = 0;
    r->addTouchListener(blockTouch);
    return r;
}

// Gives tweens and callbacks shared ownership of a group passed by reference. The group must
// already be owned by a shared_ptr, otherwise shared_from_this throws.
std::shared_ptr<engine::Group> groupPtr(engine::Group& g) {
    return std::static_pointer_cast<engine::Group>(g.shared_from_this());
}

}  // namespace

// ---------------------------------------------------------------- set-up

void Core::create() {
    fadeRect = makeCurtain("fadeRect", {0, 0, 0, 1});
    fadeWhiteRect = makeCurtain("fadeWhiteRect", {1, 1, 1, 1});
    // The Android back key: its release is swallowed on Google builds.
    engine::addKeyListener([](const engine::KeyEvent& e) {
        return device.isGoogle && e.keyName == "back" && !e.down;
    });
}

void Core::reset() {
    // Must come before cancelChanges, which would otherwise undo a pending switch and start a
    // soundtrack again.
    changeSwitch_ = {};  // nothing is undone at shutdown
    cancelChanges();
    // The delayed starts would play from the handles emptied below, so they are cancelled first.
    for (auto& [ch, h] : pendingSoundtrack_) scheduler().cancel(h);
    pendingSoundtrack_.clear();
    soundFX_.clear();
    for (auto& s : soundtrack_) s = engine::SoundHandle{};
    fadeRect.reset();
    fadeWhiteRect.reset();
    cameraGroup.reset();
    photoQueue_.clear();
}

// ---------------------------------------------------------------- texts

std::string Core::getLangText(std::string_view key) const { return wh::getLangText(key); }
bool Core::langNotEnglish() const { return wh::langNotEnglish(); }

// ---------------------------------------------------------------- scene changes

void Core::cancelChanges() {
    // The change under way is overtaken: its soundtrack switch goes with it.
    if (changeSwitch_.change != 0 && changeSwitch_.change == pendingChange_) undoChangeSwitch();
    changeSwitch_ = {};
    // Cleared only after the test above has compared it. From here on, a callback of the overtaken
    // change fails its serial check and returns.
    pendingChange_ = 0;
    // A slide under way ends on screen, but its target is not shown.
    engine::scenes().supersedeTransition();
    scheduler().cancel(changeTimer_);
    for (auto* curtain : {fadeRect.get(), fadeWhiteRect.get()}) {
        // The curtains are null before create and after reset.
        if (!curtain) continue;
        // The tween goes first, since a running one would overwrite the alpha set on the next
        // line.
        scheduler().cancelTweensOf(curtain);
        curtain->alpha = 0;
    }
}

// Every change of scene also tries again the saves that failed, so that a
// fault cleared meanwhile loses nothing even where the new scene saves nothing.
bool Core::enterScene(const std::string& name, engine::Effect effect, TimeMs time, Params params) {
    retryFailedSaves();
    return engine::scenes().gotoScene(name, effect, time, std::move(params));
}

// Takes no serial, because the change is done on return. A switchSoundtrack call right after it is
// therefore not tied to any change, unless the entered scene has begun one.
bool Core::gotoSceneNow(const std::string& name, Params params) {
    cancelChanges();
    return enterScene(name, engine::Effect::None, 0, std::move(params));
}

// The scene is swapped while the curtain is opaque. With time 500, the new scene is entered at 500
// and fully visible at 1000.
void Core::curtainFade(std::shared_ptr<engine::RectShape> curtain, const std::string& name, TimeMs time,
                       Params params) {
    cancelChanges();
    if (beforeSceneChange) beforeSceneChange();
    if (!curtain) return;
    uint64_t serial = ++changeSerial_;
    pendingChange_ = serial;
    scheduler().to(curtain, {.alpha = 1.0}, {.time = time, .onComplete = [this, curtain, name, time, params, serial] {
        if (pendingChange_ != serial) return;
        enterScene(name, engine::Effect::None, 0, params);
        // The entered scene may have asked for a change of its own while it
        // was created or shown; that newer change now owns the curtains.
        if (pendingChange_ != serial) return;
        // Cleared before the curtain opens, so the change counts as done. A newer change during
        // the opening hides the curtain at once but leaves the soundtrack switch in place.
        pendingChange_ = 0;
        scheduler().to(curtain, {.alpha = 0.0}, {.time = time});
    }});
}

void Core::fadeToScene(const std::string& name, TimeMs time, Params params) {
    curtainFade(fadeRect, name, time, std::move(params));
}

void Core::fadeWhiteToScene(const std::string& name, TimeMs time, Params params) {
    curtainFade(fadeWhiteRect, name, time, std::move(params));
}

void Core::zoomFadeToScene(const std::string& name, double x, double y, engine::Group& group, double scale,
                           TimeMs zoomTime, TimeMs fadeTime, Params params) {
    cancelChanges();
    if (beforeSceneChange) beforeSceneChange();
    auto g = groupPtr(group);
    scheduler().cancelTweensOf(g.get());
    // Brings the group's point (x, y) to the centre of the screen. With x = 200 and scale 3, the
    // group moves to centerX - 600 and the point lies 600 to the right of that, at centerX.
    scheduler().to(g, {.x = centerX - x * scale, .y = centerY - y * scale, .xScale = scale, .yScale = scale},
                   {.time = zoomTime});
    uint64_t serial = ++changeSerial_;
    pendingChange_ = serial;
    auto curtain = fadeRect;
    if (!curtain) return;
    // The fade alone decides when the scene changes. A zoomTime longer than fadeTime is cut short
    // by the new scene.
    scheduler().to(curtain, {.alpha = 1.0}, {.time = fadeTime, .onComplete = [this, curtain, name, fadeTime, params, serial] {
        if (pendingChange_ != serial) return;
        enterScene(name, engine::Effect::None, 0, params);
        if (pendingChange_ != serial) return;  // the entered scene moved on at once
        pendingChange_ = 0;
        scheduler().to(curtain, {.alpha = 0.0}, {.time = fadeTime});
    }});
}

void Core::slide(engine::Effect effect, const std::string& name, TimeMs time, Params params) {
    cancelChanges();
    // A cross-fade leaves the hook uncalled; the four directional slides call it.
    if (effect != engine::Effect::CrossFade && beforeSceneChange) beforeSceneChange();
    uint64_t serial = ++changeSerial_;
    // Set before the scene is entered, so a soundtrack switch made while the scene is being
    // created is tied to this slide.
    pendingChange_ = serial;
    enterScene(name, effect, time, std::move(params));
    // The scene is entered at once, but the change stays pending until the slide ends. A newer
    // change within that time counts as overtaking it. The serial check keeps this timer from
    // clearing a newer change.
    changeTimer_ = scheduler().after(time, [this, serial] {
        if (pendingChange_ == serial) pendingChange_ = 0;
    });
}

void Core::slideLeftToScene(const std::string& n, TimeMs t, Params p) { slide(engine::Effect::SlideLeft, n, t, std::move(p)); }
void Core::slideRightToScene(const std::string& n, TimeMs t, Params p) { slide(engine::Effect::SlideRight, n, t, std::move(p)); }
void Core::slideUpToScene(const std::string& n, TimeMs t, Params p) { slide(engine::Effect::SlideUp, n, t, std::move(p)); }
void Core::slideDownToScene(const std::string& n, TimeMs t, Params p) { slide(engine::Effect::SlideDown, n, t, std::move(p)); }
void Core::crossFadeToScene(const std::string& n, TimeMs t, Params p) { slide(engine::Effect::CrossFade, n, t, std::move(p)); }

// ---------------------------------------------------------------- effects

void Core::shakeScreen(engine::Group& group, int moves, int amplitude) {
    auto g = groupPtr(group);
    double x0 = g->x, y0 = g->y;
    // The strength is drawn once per shake. If amplitude 8 draws 5, each offset lies between -5
    // and 0, so the group only moves towards lower x and y. The max keeps the range valid for an
    // amplitude of 0 or less.
    int a = engine::randomInt(1, std::max(1, amplitude));
    auto offset = [a] { return static_cast<double>(engine::randomInt(-a, 0)); };
    // Each step starts the next when it ends; the last one comes to rest at
    // the origin, where a scene's view always rests.
    auto step = std::make_shared<std::function<void(int)>>();
    // The function refers to itself weakly, as a strong reference would form a cycle and never be
    // freed. The callback of the running tween keeps it alive between steps.
    std::weak_ptr<std::function<void(int)>> weakStep = step;
    *step = [g, x0, y0, offset, weakStep, moves](int left) {
        auto self = weakStep.lock();
        // With moves = 3, the shake lasts 50 + 3 * 30 + 30 = 170 ms, the last 30 being this
        // return.
        if (left <= 0) {
            scheduler().to(g, {.x = 0.0, .y = 0.0, .xScale = 1.0, .yScale = 1.0}, {.time = 30});
            return;
        }
        scheduler().to(g, {.x = x0 + offset(), .y = y0 + offset()},
                       {.time = 30, .onComplete = [self, left] { if (self) (*self)(left - 1); }});
    };
    scheduler().to(g, {.x = x0 + offset(), .y = y0 + offset(), .xScale = 1.005, .yScale = 1.005},
                   {.time = 50, .onComplete = [step, moves] { (*step)(moves); }});
}

// Lets the alpha wander between 0.5 and 1 with no end of its own: each tween's callback starts the
// next. The loop stops when the object is gone or removed.
void Core::glow(engine::DisplayObject& object) {
    auto o = object.shared_from_this();
    std::weak_ptr<engine::DisplayObject> weak = o;
    auto again = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weakAgain = again;
    *again = [weak, weakAgain] {
        auto obj = weak.lock();
        auto self = weakAgain.lock();
        if (!obj || obj->removed() || !self) return;
        double target = std::max(0.5, engine::random01());
        double distance = std::fabs(obj->alpha - target);
        // Keeps the speed constant at 2000 ms per unit of alpha, so going from 1.0 to 0.6 takes
        // 800 ms. If the target equals the current alpha, a random pause takes the place of a
        // tween of zero length.
        TimeMs time = distance > 0 ? static_cast<TimeMs>(std::lround(distance * 2000)) : engine::randomInt(500, 800);
        scheduler().to(obj, {.alpha = target}, {.time = time, .onComplete = [self] { (*self)(); }});
    };
    (*again)();
}

// ---------------------------------------------------------------- audio

engine::SoundHandle Core::sound(const std::string& id) const {
    // An unknown id gives an empty handle, which the callers test. Using find also avoids adding
    // an entry.
    auto it = soundFX_.find(id);
    return it == soundFX_.end() ? engine::SoundHandle{} : it->second;
}

void Core::loadAudio() {
    auto& a = engine::audio();
    a.reserveChannels(5);
    double music = settings.getNumber("musicVolume");
    double sfx = settings.getNumber("soundVolume");
    // Channels 1 to 4 get the music volume, 5 to 20 the effects volume. The play methods set their
    // channel's volume again before each start.
    for (int c = 1; c <= 4; ++c) a.setVolume(c, music);
    for (int c = 5; c <= 20; ++c) a.setVolume(c, sfx);
    for (auto& m : musicTable())
        if (m.channel >= 1 && m.channel <= 4) soundtrack_[m.channel] = a.load(m.file);
    for (auto& s : soundTable()) soundFX_[s.id] = a.load(s.file);
}

namespace {

// The soundtrack channel of a music type ("story" plays the ship's), 0 for none.
int soundtrackChannel(const std::string& type) {
    if (type == "story" || type == "ship") return kChannelShip;
    if (type == "island") return kChannelIsland;
    if (type == "puzzle") return kChannelPuzzle;
    return 0;
}

}  // namespace

void Core::playSoundtrack(int channel) {
    // Counted so that undoChangeSwitch can tell whether the music was commanded again after a
    // switch.
    ++soundtrackCommands_;
    // A start at once replaces a delayed start still pending for the channel.
    if (auto it = pendingSoundtrack_.find(channel); it != pendingSoundtrack_.end()) {
        scheduler().cancel(it->second);
        pendingSoundtrack_.erase(it);
    }
    startSoundtrack(channel);
}

// Doesn't raise soundtrackCommands_, so a delayed start that fires is not mistaken for a newer
// command, and a switch can still be undone after its soundtrack has begun.
void Core::startSoundtrack(int channel) {
    auto& a = engine::audio();
    double music = settings.getNumber("musicVolume");
    a.setVolume(channel, music);
    // Indexed by channel number, hence the empty name in slot 0.
    static const char* names[] = {"", "soundtrackMenu", "soundtrackIsland", "soundtrackShip", "soundtrackPuzzle"};
    a.play(soundtrack_[channel], {.channel = channel, .loops = -1, .fadeIn = 1000, .label = names[channel]});
    if (channel == kChannelIsland) {
        // The birds stay far below the music: a music volume of 0.5 gives them 0.035.
        a.setVolume(kChannelBirds, music * 0.07);
        a.play(sound("abmienceBirds"), {.channel = kChannelBirds, .loops = -1, .fadeIn = 1000, .label = "abmienceBirds"});
    }
}

// One pending start per soundtrack: a newer start replaces it and the
// soundtrack's fade-out cancels it, so a switch that overtakes a delayed start
// never leaves two soundtracks playing.
void Core::playSoundtrackDelay(int channel, TimeMs delay) {
    ++soundtrackCommands_;
    if (auto it = pendingSoundtrack_.find(channel); it != pendingSoundtrack_.end()) scheduler().cancel(it->second);
    pendingSoundtrack_[channel] = scheduler().after(delay, [this, channel] {
        // The timer has fired, so its entry goes before the start; a later command then finds
        // nothing to cancel.
        pendingSoundtrack_.erase(channel);
        startSoundtrack(channel);
    });
}

// The island soundtrack takes its birds with it.
void Core::fadeOutSoundtrack(int channel, TimeMs time) {
    ++soundtrackCommands_;
    if (auto it = pendingSoundtrack_.find(channel); it != pendingSoundtrack_.end()) {
        scheduler().cancel(it->second);
        pendingSoundtrack_.erase(it);
    }
    engine::audio().fadeOut(channel, time);
    if (channel == kChannelIsland) engine::audio().fadeOut(kChannelBirds, time);
}

void Core::playAudioMenu() { playSoundtrack(kChannelMenu); }
void Core::playAudioIsland() { playSoundtrack(kChannelIsland); }
void Core::playAudioShip() { playSoundtrack(kChannelShip); }
void Core::playAudioPuzzle() { playSoundtrack(kChannelPuzzle); }
void Core::playAudioMenuDelay(TimeMs d) { playSoundtrackDelay(kChannelMenu, d); }
void Core::playAudioIslandDelay(TimeMs d) { playSoundtrackDelay(kChannelIsland, d); }
void Core::playAudioShipDelay(TimeMs d) { playSoundtrackDelay(kChannelShip, d); }
void Core::playAudioPuzzleDelay(TimeMs d) { playSoundtrackDelay(kChannelPuzzle, d); }
void Core::fadeOutAudioMenu(TimeMs t) { fadeOutSoundtrack(kChannelMenu, t); }
void Core::fadeOutAudioIsland(TimeMs t) { fadeOutSoundtrack(kChannelIsland, t); }
void Core::fadeOutAudioShip(TimeMs t) { fadeOutSoundtrack(kChannelShip, t); }
void Core::fadeOutAudioPuzzle(TimeMs t) { fadeOutSoundtrack(kChannelPuzzle, t); }
// Works on the bare channel: it neither cancels a delayed start nor counts as a soundtrack
// command.
void Core::fadeOutAudioChannel(int channel, TimeMs t) { engine::audio().fadeOut(channel, t); }

void Core::playAudioForMusicTypeDelay(const std::string& type, TimeMs delay) {
    if (int channel = soundtrackChannel(type)) playSoundtrackDelay(channel, delay);
}

void Core::fadeOutAudioForMusicType(const std::string& type, TimeMs time) {
    if (int channel = soundtrackChannel(type)) fadeOutSoundtrack(channel, time);
}

void Core::switchSoundtrack(const std::string& fromType, const std::string& toType) {
    int from = soundtrackChannel(fromType), to = soundtrackChannel(toType);
    // "story" and "ship" share a channel, so going from one to the other lets the music run on.
    // Unknown types also change nothing.
    if (!from || !to || from == to) return;
    fadeOutSoundtrack(from, 500);
    playSoundtrackDelay(to, 1200);
    // Recorded after both commands, so the count includes them: from 7, the fade-out makes it 8
    // and the delayed start 9, and 9 is stored. With no change pending, the switch stands by
    // itself and can't be undone.
    changeSwitch_ = pendingChange_ ? ChangeSwitch{pendingChange_, from, to, soundtrackCommands_} : ChangeSwitch{};
}

// The overtaken change's switch undone: its soundtrack never starts, and the
// one it faded out plays again. Unless a soundtrack command came since: then
// the music is that command's.
void Core::undoChangeSwitch() {
    ChangeSwitch s = changeSwitch_;
    changeSwitch_ = {};
    // A differing count means that someone else has commanded the music since the switch.
    if (s.commands != soundtrackCommands_) return;
    // This also cancels the delayed start if its 1200 ms have not yet passed.
    fadeOutSoundtrack(s.to, 500);
    playSoundtrack(s.from);
}

void Core::playSoundFX(const std::string& id, int loops, double factor) {
    engine::SoundHandle s = sound(id);
    // An unknown id, or no free channel below, skips the sound silently.
    if (!s) return;
    auto& a = engine::audio();
    int channel = a.findFreeChannel();
    if (channel == 0) return;
    // The factor scales the player's volume, and the result is capped: 0.8 with factor 2 gives
    // 1.0, not 1.6.
    double v = std::min(1.0, settings.getNumber("soundVolume") * factor);
    a.setVolume(channel, v);
    a.play(s, {.channel = channel, .loops = loops, .label = id});
}

// The caller chooses the channel and the volume. The soundVolume setting is not applied here, so a
// caller that wants it must include it in volume.
void Core::playSoundOnChannel(const std::string& id, int channel, double volume, int loops, TimeMs fadeIn) {
    engine::SoundHandle s = sound(id);
    if (!s || channel <= 0) return;
    auto& a = engine::audio();
    a.setVolume(channel, std::min(1.0, volume));
    a.play(s, {.channel = channel, .loops = loops, .fadeIn = fadeIn, .label = id});
}

}  // namespace wh
