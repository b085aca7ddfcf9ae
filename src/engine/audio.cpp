/*
 * Plays sounds on numbered channels, keeping each channel's state in the scheduler's time and
 * passing it to SDL_mixer while a device is open. Whether a channel is active and how loud it is
 * are worked out from that state, so the game gets answers without a device too. play, fadeOut and
 * stop change the state; update has to be called as time passes, to end what has run out and send
 * fading volumes to the mixer. Opening the device reads the sounds already asked for and starts
 * those still active; closing it frees their samples but keeps the channels.
 */
#include "engine/audio.h"

#include "engine/loaded_library.h"
#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

// SDL_mixer is read in when the audio device opens, after the first frame:
// its codecs and sound-server clients (FluidSynth, JACK, PulseAudio and the
// like) are a dozen more libraries, and the start should not wait for the
// system to load them before the window shows anything.
struct Mixer {
    // Set together with the function pointers, so a non-null library means that the whole table
    // can be called.
    void* library = nullptr;
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_LoadWAV) loadWAV = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
};

Mixer& mix() {
    static Mixer m;
    return m;
}

// Loads the library once; it stays for the rest of the run.
bool loadMixer() {
    Mixer& m = mix();
    if (m.library) return true;
    void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!library) return false;
    // Filled aside and copied over once complete: after a failed lookup the shared table is still
    // empty, and a later call tries again.
    Mixer found;
    found.library = library;
    if (!findFunction(library, "Mix_Init", found.init) || !findFunction(library, "Mix_Quit", found.quit) ||
        !findFunction(library, "Mix_OpenAudio", found.openAudio) ||
        !findFunction(library, "Mix_CloseAudio", found.closeAudio) ||
        !findFunction(library, "Mix_AllocateChannels", found.allocateChannels) ||
        !findFunction(library, "Mix_QuerySpec", found.querySpec) ||
        !findFunction(library, "Mix_LoadWAV", found.loadWAV) ||
        !findFunction(library, "Mix_FreeChunk", found.freeChunk) ||
        !findFunction(library, "Mix_PlayChannel", found.playChannel) ||
        !findFunction(library, "Mix_HaltChannel", found.haltChannel) ||
        !findFunction(library, "Mix_Volume", found.volume)) {
        SDL_UnloadObject(library);
        return false;
    }
    m = found;
    return true;
}

}  // namespace

Audio& audio() {
    static Audio a;
    return a;
}

// Runs in a straight line between two levels: from 0.8 to 0 over 1000 ms, it is 0.8 - 0.8 * 0.25 =
// 0.6 after 250 ms. A time of 0 means no fade and also avoids a division by zero.
double Audio::Channel::fadeLevel() const {
    if (fadeTime <= 0) return fadeTo;
    double t = static_cast<double>(scheduler().now() - fadeStart) / static_cast<double>(fadeTime);
    t = std::clamp(t, 0.0, 1.0);
    return fadeFrom + (fadeTo - fadeFrom) * t;
}

// Judges by the time, not by `playing` alone, so a channel whose sound has run out counts as free
// even before update() has stopped it. A negative `end` means that it loops without end.
bool Audio::Channel::activeAt(TimeMs now) const {
    if (!playing) return false;
    if (end >= 0 && now >= end) return false;
    if (fadeOutStops && fadeTime > 0 && now >= fadeStart + fadeTime) return false;
    return true;
}

// May be called again once open. Each failure after the audio subsystem was started shuts that
// down again, so the caller can carry on without sound.
bool Audio::openDevice() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (!loadMixer()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix().init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix().openAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The mixer counts channels from 0 and this class from 1. One extra channel lets both use the
    // same number, with 0 left idle.
    mix().allocateChannels(kChannelCount + 1);
    // Has to be set before the loops below: loadChunk() and applyToMixer() do nothing without a
    // device.
    device_ = true;
    // The device may open after the first sounds were loaded and played
    // silently: they are read now, and what still plays starts on the mixer.
    TimeMs now = scheduler().now();
    for (auto& sound : sounds_) loadChunk(sound);
    for (int i = 1; i <= kChannelCount; ++i) {
        Channel& c = channels_[i];
        if (!c.activeAt(now) || c.sound <= 0 || c.sound > static_cast<int>(sounds_.size())) continue;
        const Sound& sound = sounds_[c.sound - 1];
        if (!sound.chunk) continue;
        // The length is known only now that the file is read, so the end is worked out again.
        // Started at 1000 with a length of 2500 and one repeat, it ends at 1000 + 2500 * 2 = 6000.
        if (c.loops >= 0) c.end = c.start + sound.length * (c.loops + 1);
        // By its real length the sound may be over already; update() then stops the channel.
        if (c.end >= 0 && now >= c.end) continue;
        mix().playChannel(i, static_cast<Mix_Chunk*>(sound.chunk), c.loops);
        applyToMixer(i);
    }
    return true;
}

// Can be called repeatedly: a sound already read is left alone. When the file is missing or cannot
// be read, the sound keeps its entry and plays silently.
void Audio::loadChunk(Sound& s) {
    if (!device_ || s.chunk || s.path.find("..") != std::string::npos) return;
    std::filesystem::path full = assetRoot() / s.path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) return;
    Mix_Chunk* chunk = mix().loadWAV(full.string().c_str());
    if (!chunk) return;
    s.chunk = chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The mixer converts a sound to the device's format on loading, so the length follows from the
    // format really opened, which may differ from the one asked for.
    mix().querySpec(&freq, &format, &channels);
    // Bytes per moment of sound over all speakers: 16 bits in stereo give 2 * 2 = 4. At 44100 Hz,
    // 176400 bytes then last 1000 ms. The length is at least 1 ms, so that a tiny sound does not
    // count as empty.
    int bytes = (SDL_AUDIO_BITSIZE(format) / 8) * std::max(1, channels);
    if (freq > 0 && bytes > 0)
        s.length = std::max<TimeMs>(1, static_cast<TimeMs>(chunk->alen) * 1000 / (static_cast<TimeMs>(freq) * bytes));
}

void Audio::closeDevice() {
    if (!device_) return;
    // Channels must stop before the samples they play from are freed, and the samples are freed
    // before the mixer closes. Clearing the pointers lets a later openDevice() read the files
    // again.
    mix().haltChannel(-1);
    for (auto& s : sounds_)
        if (s.chunk) { mix().freeChunk(static_cast<Mix_Chunk*>(s.chunk)); s.chunk = nullptr; }
    mix().closeAudio();
    mix().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = false;
}

// A handle is the position in sounds_ plus one, which keeps 0 for "no sound"; the order of the
// list must therefore not change. Asking for the same path again returns the same handle.
SoundHandle Audio::load(const std::string& path) {
    for (size_t i = 0; i < sounds_.size(); ++i)
        if (sounds_[i].path == path) return SoundHandle{static_cast<int>(i + 1)};
    Sound s;
    s.path = path;
    loadChunk(s);
    sounds_.push_back(s);
    return SoundHandle{static_cast<int>(sounds_.size())};
}

TimeMs Audio::lengthOf(SoundHandle sound) const {
    if (sound.id <= 0 || sound.id > static_cast<int>(sounds_.size())) return 0;
    return sounds_[sound.id - 1].length;
}

// Valid channels run from 1 to kChannelCount; others give null, which the callers take as "do
// nothing".
Audio::Channel* Audio::ch(int c) { return (c >= 1 && c <= kChannelCount) ? &channels_[c] : nullptr; }
const Audio::Channel* Audio::ch(int c) const { return (c >= 1 && c <= kChannelCount) ? &channels_[c] : nullptr; }

// Keeps the first `count` channels out of the automatic choice. A caller can still play on them by
// number.
void Audio::reserveChannels(int count) { reserved_ = std::clamp(count, 0, kChannelCount); }

// Marks a single channel, wherever it lies, as one that findFreeChannel() must pass over.
void Audio::reserveChannel(int channel) {
    if (Channel* c = ch(channel)) c->kept = true;
}

void Audio::releaseChannel(int channel) {
    if (Channel* c = ch(channel)) c->kept = false;
}

bool Audio::isReservedChannel(int channel) const {
    const Channel* c = ch(channel);
    return c && c->kept;
}

// The volume belongs to the channel, not to the sound: play() and stop() leave it as it is.
void Audio::setVolume(int channel, double v) {
    if (Channel* c = ch(channel)) {
        c->volume = std::clamp(v, 0.0, 1.0);
        applyToMixer(channel);
    }
}

double Audio::volume(int channel) const {
    const Channel* c = ch(channel);
    return c ? c->volume : 0;
}

// With 4 channels reserved the search begins at 5; a positive `from` overrides that start, but
// kept channels are still skipped. Returns 0 when none is free.
int Audio::findFreeChannel(int from) const {
    int start = from > 0 ? from : reserved_ + 1;
    for (int c = std::max(1, start); c <= kChannelCount; ++c)
        if (!channels_[c].kept && !channels_[c].activeAt(scheduler().now())) return c;
    return 0;
}

bool Audio::isPlaying(int channel) const {
    const Channel* c = ch(channel);
    return c && c->activeAt(scheduler().now());
}

// Returns the channel used, or 0 for an unknown sound or when no channel can be had. A channel
// named in the options is taken even if it is busy or kept, and its old sound is replaced.
int Audio::play(SoundHandle sound, const PlayOptions& o) {
    if (sound.id <= 0 || sound.id > static_cast<int>(sounds_.size())) return 0;
    int channel = o.channel > 0 ? o.channel : findFreeChannel();
    Channel* c = ch(channel);
    if (!c) return 0;
    TimeMs now = scheduler().now();
    const Sound& s = sounds_[sound.id - 1];
    c->playing = true;
    c->sound = sound.id;
    c->label = o.label.empty() ? s.path : o.label;
    c->loops = o.loops;
    c->start = now;
    // `loops` counts the repeats after the first playing, so 2 loops of a 1000 ms sound end 3000
    // ms from now; a negative count never ends.
    c->end = o.loops < 0 ? -1 : now + s.length * (o.loops + 1);
    c->fadeOutStops = false;
    if (o.fadeIn > 0) {
        c->fadeStart = now;
        c->fadeTime = o.fadeIn;
        c->fadeFrom = 0;
        c->fadeTo = 1;
    } else {
        c->fadeTime = 0;
        c->fadeFrom = c->fadeTo = 1;
    }
    if (device_) {
        // Without a sample the mixer must still be halted, or the channel's previous sound would
        // go on under the new state.
        if (s.chunk) mix().playChannel(channel, static_cast<Mix_Chunk*>(s.chunk), o.loops);
        else mix().haltChannel(channel);
    }
    applyToMixer(channel);
    return channel;
}

void Audio::fadeOut(int channel, TimeMs time) {
    Channel* c = ch(channel);
    if (!c || !c->activeAt(scheduler().now())) return;
    TimeMs now = scheduler().now();
    // Read before the fade fields are overwritten, so that a fade-out begun halfway through a
    // fade-in goes down from the level reached instead of jumping to full.
    double level = c->fadeLevel();
    // An immediate stop keeps the channel's volume, unlike a fade that runs to its end, after
    // which update() sets it to 0.
    if (time <= 0) { stop(channel); return; }
    c->fadeFrom = level;
    c->fadeTo = 0;
    c->fadeStart = now;
    c->fadeTime = time;
    c->fadeOutStops = true;
}

// Also clears the fade, so a stopped channel does not carry a fade into its next use.
void Audio::stop(int channel) {
    Channel* c = ch(channel);
    if (!c) return;
    c->playing = false;
    c->label.clear();
    c->fadeTime = 0;
    c->fadeFrom = c->fadeTo = 1;
    c->fadeOutStops = false;
    if (device_) mix().haltChannel(channel);
}

void Audio::stopAll() {
    for (int i = 1; i <= kChannelCount; ++i) stop(i);
}

ChannelInfo Audio::info(int channel) const {
    ChannelInfo out;
    const Channel* c = ch(channel);
    if (!c) return out;
    out.channel = channel;
    out.playing = c->activeAt(scheduler().now());
    out.label = c->label;
    out.volume = c->volume;
    // What is heard, as opposed to the volume set: a volume of 0.5 halfway through a fade-in gives
    // 0.25.
    out.level = out.playing ? c->volume * c->fadeLevel() : 0;
    out.loops = c->loops;
    TimeMs now = scheduler().now();
    out.fading = out.playing && c->fadeTime > 0 && now < c->fadeStart + c->fadeTime;
    out.fadingOut = out.fading && c->fadeOutStops;
    return out;
}

std::vector<ChannelInfo> Audio::playingChannels() const {
    std::vector<ChannelInfo> out;
    for (int i = 1; i <= kChannelCount; ++i)
        if (channels_[i].activeAt(scheduler().now())) out.push_back(info(i));
    return out;
}

void Audio::update(TimeMs now) {
    for (int i = 1; i <= kChannelCount; ++i) {
        Channel& c = channels_[i];
        if (!c.playing) continue;
        // Looked at before the plain end: when both fall in the same update, the volume still has
        // to go to 0.
        bool fadeDone = c.fadeOutStops && c.fadeTime > 0 && now >= c.fadeStart + c.fadeTime;
        bool ended = c.end >= 0 && now >= c.end;
        if (fadeDone) {
            // A faded-out channel stays silent until its volume is set again.
            c.volume = 0;
            stop(i);
            continue;
        }
        if (ended) { stop(i); continue; }
        // Sent again on each update, since a fade's level changes with time alone.
        applyToMixer(i);
    }
    lastUpdate_ = now;
}

void Audio::applyToMixer(int channel) {
    if (!device_) return;
    const Channel* c = ch(channel);
    if (!c) return;
    // A channel that is not playing has no fade to count, so its plain volume is set, ready for
    // the next sound.
    double level = c->playing ? c->volume * c->fadeLevel() : c->volume;
    mix().volume(channel, static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

// Stops first, so that the mixer is silent before the states are replaced. This also drops volumes
// and kept marks; loaded sounds and their handles remain valid.
void Audio::reset() {
    stopAll();
    for (int i = 1; i <= kChannelCount; ++i) channels_[i] = Channel{};
    reserved_ = 0;
}

}  // namespace engine
