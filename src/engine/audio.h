// Audio channels.
//
// Numbered channels from 1 (kChannelCount of them); the first `reserved` are
// never handed out by the free-channel query. Every channel has a volume and
// plays one sound at a time with a loop count and an optional fade-in; it
// can be faded out or stopped. The state of every channel is kept here, on
// the game clock, in both modes, so that it can be inspected and tested; in a
// window the mixer follows it. A missing sound file (and every sound when
// there is no audio device) is silent but still occupies its channel for a
// nominal length.
#pragma once

#include "engine/scheduler.h"

#include <string>
#include <vector>

namespace engine {

inline constexpr int kChannelCount = 32;
inline constexpr TimeMs kNominalSoundMs = 1000;

struct SoundHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

struct PlayOptions {
    int channel = 0;     // 0: the lowest free channel above the reserved ones
    int loops = 0;       // extra repeats; -1 for ever
    TimeMs fadeIn = 0;
    std::string label;   // what the state dump calls it (the sound id)
};

struct ChannelInfo {
    int channel = 0;
    bool playing = false;
    std::string label;
    double volume = 1;      // the channel's volume setting
    double level = 1;       // what is heard now: volume times the fade
    int loops = 0;
    bool fading = false;    // fading in or out
    bool fadingOut = false;
};

class Audio {
public:
    // The mixer opens the device; false (and silent play) without one. Sounds
    // loaded and played before are brought onto the mixer.
    bool openDevice();
    void closeDevice();
    bool hasDevice() const { return device_; }

    SoundHandle load(const std::string& path);  // relative to the asset folder
    TimeMs lengthOf(SoundHandle sound) const;

    void reserveChannels(int count);
    int reservedChannels() const { return reserved_; }
    // One channel kept for its owner (a scene's own tick channel): the
    // free-channel query passes over it until it is released, so no other
    // sound takes it; the owner plays on it by its number.
    void reserveChannel(int channel);
    void releaseChannel(int channel);
    bool isReservedChannel(int channel) const;
    void setVolume(int channel, double volume);
    double volume(int channel) const;

    // Plays on the given or a free channel; returns the channel, 0 when none.
    int play(SoundHandle sound, const PlayOptions& options);
    void fadeOut(int channel, TimeMs time);
    void stop(int channel);
    void stopAll();
    // Lowest free channel from `from` (0: above the reserved ones); 0 if none.
    int findFreeChannel(int from = 0) const;
    bool isPlaying(int channel) const;
    ChannelInfo info(int channel) const;
    std::vector<ChannelInfo> playingChannels() const;

    void update(TimeMs now);  // ends finished sounds and moves fades on
    void reset();             // every channel stopped, volumes 1, nothing reserved

private:
    struct Sound {
        std::string path;
        void* chunk = nullptr;  // Mix_Chunk when loaded
        TimeMs length = kNominalSoundMs;
    };
    struct Channel {
        bool playing = false;
        int sound = 0;
        std::string label;
        double volume = 1;
        int loops = 0;
        TimeMs start = 0;
        TimeMs end = -1;  // -1: for ever
        TimeMs fadeStart = 0, fadeTime = 0;
        double fadeFrom = 1, fadeTo = 1;
        bool fadeOutStops = false;
        bool kept = false;  // reserved for its owner
        double fadeLevel() const;
        bool activeAt(TimeMs now) const;
    };
    bool device_ = false;
    int reserved_ = 0;
    std::vector<Sound> sounds_;
    Channel channels_[kChannelCount + 1];
    TimeMs lastUpdate_ = 0;
    void applyToMixer(int channel);
    void loadChunk(Sound& sound);
    Channel* ch(int channel);
    const Channel* ch(int channel) const;
};

Audio& audio();

}  // namespace engine
