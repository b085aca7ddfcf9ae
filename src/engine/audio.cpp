#include "engine/audio.h"

#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace engine {

Audio& audio() {
    static Audio a;
    return a;
}

double Audio::Channel::fadeLevel() const {
    if (fadeTime <= 0) return fadeTo;
    double t = static_cast<double>(scheduler().now() - fadeStart) / static_cast<double>(fadeTime);
    t = std::clamp(t, 0.0, 1.0);
    return fadeFrom + (fadeTo - fadeFrom) * t;
}

bool Audio::Channel::activeAt(TimeMs now) const {
    if (!playing) return false;
    if (end >= 0 && now >= end) return false;
    if (fadeOutStops && fadeTime > 0 && now >= fadeStart + fadeTime) return false;
    return true;
}

bool Audio::openDevice() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannelCount + 1);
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
        if (c.loops >= 0) c.end = c.start + sound.length * (c.loops + 1);
        if (c.end >= 0 && now >= c.end) continue;
        Mix_PlayChannel(i, static_cast<Mix_Chunk*>(sound.chunk), c.loops);
        applyToMixer(i);
    }
    return true;
}

void Audio::loadChunk(Sound& s) {
    if (!device_ || s.chunk || s.path.find("..") != std::string::npos) return;
    std::filesystem::path full = assetRoot() / s.path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) return;
    Mix_Chunk* chunk = Mix_LoadWAV(full.string().c_str());
    if (!chunk) return;
    s.chunk = chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    int bytes = (SDL_AUDIO_BITSIZE(format) / 8) * std::max(1, channels);
    if (freq > 0 && bytes > 0)
        s.length = std::max<TimeMs>(1, static_cast<TimeMs>(chunk->alen) * 1000 / (static_cast<TimeMs>(freq) * bytes));
}

void Audio::closeDevice() {
    if (!device_) return;
    Mix_HaltChannel(-1);
    for (auto& s : sounds_)
        if (s.chunk) { Mix_FreeChunk(static_cast<Mix_Chunk*>(s.chunk)); s.chunk = nullptr; }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = false;
}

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

Audio::Channel* Audio::ch(int c) { return (c >= 1 && c <= kChannelCount) ? &channels_[c] : nullptr; }
const Audio::Channel* Audio::ch(int c) const { return (c >= 1 && c <= kChannelCount) ? &channels_[c] : nullptr; }

void Audio::reserveChannels(int count) { reserved_ = std::clamp(count, 0, kChannelCount); }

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
        if (s.chunk) Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(s.chunk), o.loops);
        else Mix_HaltChannel(channel);
    }
    applyToMixer(channel);
    return channel;
}

void Audio::fadeOut(int channel, TimeMs time) {
    Channel* c = ch(channel);
    if (!c || !c->activeAt(scheduler().now())) return;
    TimeMs now = scheduler().now();
    double level = c->fadeLevel();
    if (time <= 0) { stop(channel); return; }
    c->fadeFrom = level;
    c->fadeTo = 0;
    c->fadeStart = now;
    c->fadeTime = time;
    c->fadeOutStops = true;
}

void Audio::stop(int channel) {
    Channel* c = ch(channel);
    if (!c) return;
    c->playing = false;
    c->label.clear();
    c->fadeTime = 0;
    c->fadeFrom = c->fadeTo = 1;
    c->fadeOutStops = false;
    if (device_) Mix_HaltChannel(channel);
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
        bool fadeDone = c.fadeOutStops && c.fadeTime > 0 && now >= c.fadeStart + c.fadeTime;
        bool ended = c.end >= 0 && now >= c.end;
        if (fadeDone) {
            // A faded-out channel stays silent until its volume is set again.
            c.volume = 0;
            stop(i);
            continue;
        }
        if (ended) { stop(i); continue; }
        applyToMixer(i);
    }
    lastUpdate_ = now;
}

void Audio::applyToMixer(int channel) {
    if (!device_) return;
    const Channel* c = ch(channel);
    if (!c) return;
    double level = c->playing ? c->volume * c->fadeLevel() : c->volume;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void Audio::reset() {
    stopAll();
    for (int i = 1; i <= kChannelCount; ++i) channels_[i] = Channel{};
    reserved_ = 0;
}

}  // namespace engine
