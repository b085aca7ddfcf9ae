// Soundtracks, the bird ambience and one-shot sound effects, on the whole game
// started headless (every sound is silent there and lasts 1000 ms, but the
// channels keep their state).
#include "game_fixture.h"

#include "engine/audio.h"
#include "library/library_core.h"
#include "library/state.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::audio;
using wh::core;

namespace {

// Overrides nothing, so entering it adds no play or fade call of its own to the channel states the
// tests inspect.
class QuietScene : public engine::Scene {};

// Fixture for both groups of tests here. The tests move the game clock with wait() and read
// channel states through ch(), which lets them pin a start or a stop to the exact millisecond.
class Music : public testing_support::GameTest {
protected:
    // Starts the game in an empty scene with every channel idle.
    void begin() {
        start();
        engine::scenes().registerScene("scene_probe_quiet", [] { return std::make_unique<QuietScene>(); });
        ASSERT_TRUE(core.gotoSceneNow("scene_probe_quiet"));
        // A time of 0 ends a soundtrack at once. The fade-outs are not made redundant by
        // stopAll(): fading out a soundtrack also drops its pending delayed start, as
        // ASwitchBackBeforeTheDelayedStartLeavesOneSoundtrack relies on.
        core.fadeOutAudioMenu(0);
        core.fadeOutAudioIsland(0);
        core.fadeOutAudioShip(0);
        core.fadeOutAudioPuzzle(0);
        audio().stopAll();
        ASSERT_TRUE(audio().playingChannels().empty());
    }
    // Returns a snapshot by value. A stored result does not follow the channel, so the tests call
    // this again after each wait.
    static engine::ChannelInfo ch(int c) { return audio().info(c); }
    // The soundtrack channels (1 to 4) playing now.
    static std::vector<int> soundtracksPlaying() {
        std::vector<int> out;
        for (int c = 1; c <= 4; ++c)
            if (audio().isPlaying(c)) out.push_back(c);
        return out;
    }
    // Waits until t ms after t0, however much of that time has already gone by. With t0 = 100, t =
    // 600 and the clock at 400 it waits 300 ms. The moment must not lie in the past, or the wait
    // would be negative.
    void waitUntil(long long t0, long long t) { wait(t0 + t - now()); }
};

using SoundEffects = Music;

// ------------------------------------------------------------------ effects

TEST_F(SoundEffects, VolumeIsTheSoundVolumeTimesTheFactorAtMostOne) {
    begin();
    wh::settings.set("soundVolume", 0.75);
    struct Case {
        double factor, volume;
    };
    // With the sound volume at 0.75, factor 2 gives 1.5, capped to 1.0, while 0.5 gives 0.375 and
    // 0.12 gives 0.09.
    const std::vector<Case> cases = {{2, 1.0}, {0.5, 0.375}, {0.12, 0.09}, {1, 0.75}, {3, 1.0}, {0.1, 0.075}};
    // Played one after another, each while the others still sound, they take
    // channels 6, 7, 8 and so on.
    int channel = 6;
    for (Case c : cases) {
        SCOPED_TRACE(c.factor);
        core.playSoundFX("chime1", 0, c.factor);
        engine::ChannelInfo info = ch(channel);
        EXPECT_TRUE(info.playing);
        EXPECT_EQ(info.label, "chime1");
        EXPECT_NEAR(info.volume, c.volume, 1e-12);
        EXPECT_NEAR(info.level, c.volume, 1e-12);  // no fade-in
        ++channel;
    }
    // A change of the sound volume reaches the next effect.
    wh::settings.set("soundVolume", 0.0);
    // After six cases `channel` is 12. A factor above one cannot lift a muted volume: 0 × 3 stays
    // 0.
    core.playSoundFX("chime2", 0, 3);
    EXPECT_EQ(ch(channel).label, "chime2");
    EXPECT_EQ(ch(channel).volume, 0.0);
}

TEST_F(SoundEffects, EffectsTakeTheLowestFreeChannelAboveTheReservedFive) {
    begin();
    // The reserved channels are the four soundtracks (1 to 4) and the birds (5). Effects must
    // never land there, or a soundtrack would have to share its channel.
    EXPECT_EQ(audio().reservedChannels(), 5);
    core.playSoundFX("chime1");
    EXPECT_TRUE(ch(6).playing);
    EXPECT_EQ(ch(6).label, "chime1");
    wait(500);
    core.playSoundFX("chime2");
    EXPECT_EQ(ch(7).label, "chime2");
    // Played once: the first ends after its length and frees channel 6.
    wait(499);
    // 500 + 499 = 999 ms after the first effect began, one millisecond before its end. The second
    // began at 500 ms and so still sounds when channel 6 becomes free.
    EXPECT_TRUE(ch(6).playing);
    wait(1);
    EXPECT_FALSE(ch(6).playing);
    EXPECT_TRUE(ch(7).playing);
    // Channel 6 is taken again although 8 is free too: the search starts from the lowest channel
    // each time.
    core.playSoundFX("chime3");
    EXPECT_EQ(ch(6).label, "chime3");
    for (int c = 1; c <= 5; ++c) EXPECT_FALSE(ch(c).playing) << c;
}

TEST_F(SoundEffects, WithNoFreeChannelTheEffectIsDropped) {
    begin();
    // Fills every channel outside the reserved ones. The volume of 0.375 checked below is the
    // factor 0.5 times the sound volume of 0.75 that the game starts with here.
    for (int c = 6; c <= engine::kChannelCount; ++c) core.playSoundFX("chime1", 0, 0.5);
    for (int c = 6; c <= engine::kChannelCount; ++c) ASSERT_EQ(ch(c).label, "chime1") << c;
    // The full volume of this effect differs from the others, so a channel it had taken over would
    // show in the volume as well as in the label.
    core.playSoundFX("chime2", 0, 1);
    for (int c = 1; c <= engine::kChannelCount; ++c) {
        EXPECT_NE(ch(c).label, "chime2") << c;
        if (c <= 5) EXPECT_FALSE(ch(c).playing) << c;
        else EXPECT_NEAR(ch(c).volume, 0.375, 1e-12) << c;  // untouched by the dropped one
    }
    // Once they end, effects play again.
    wait(1000);
    core.playSoundFX("chime2");
    EXPECT_EQ(ch(6).label, "chime2");
}

TEST_F(SoundEffects, UnknownIdsPlayNothing) {
    begin();
    // "soundtrackMenu" is the label channel 1 carries while the menu music plays, yet playSoundFX
    // does not accept it as an effect.
    for (const char* id : {"noSuchSound", "", "ambienceBirds", "soundtrackMenu"}) {
        core.playSoundFX(id, 0, 1);
        EXPECT_TRUE(audio().playingChannels().empty()) << id;
    }
    EXPECT_EQ(audio().findFreeChannel(), 6);
}

TEST_F(SoundEffects, BothAmuletFlashIdsPlayTheSameSound) {
    begin();
    EXPECT_TRUE(core.sound("flash1"));
    EXPECT_EQ(core.sound("flash1").id, core.sound("trail4PuzzleAmuletFlash").id);
    // Guards the comparison above: two ids would also be equal if every sound had the same one.
    EXPECT_NE(core.sound("flash1").id, core.sound("chime1").id);
}

TEST_F(SoundEffects, SceneAmbienceFadesOutOnItsChannel) {
    begin();
    // The volume is used as given. Unlike in playSoundFX, the sound volume setting does not scale
    // it: halfway through the 400 ms fade-out the level is 0.3, half of 0.6.
    core.playSoundOnChannel("caveDripping", 8, 0.6);
    EXPECT_TRUE(ch(8).playing);
    EXPECT_EQ(ch(8).loops, -1);
    wait(5000);
    // Five times the length of a sound has passed, so only the endless looping can keep the
    // channel playing.
    EXPECT_TRUE(ch(8).playing);
    core.fadeOutAudioChannel(8);
    wait(200);
    EXPECT_NEAR(ch(8).level, 0.3, 1e-9);
    wait(200);
    EXPECT_FALSE(ch(8).playing);
}

// ------------------------------------------------------------------ start-up

TEST_F(Music, StartUpSetsTheChannelVolumesFromTheSavedSettings) {
    // The file has to exist before start(), which is when the saved volumes are applied to the
    // channels.
    testing_support::writeFile(docs() / "table_settings.json", R"({"musicVolume": 0.5, "soundVolume": 0.6})");
    start();
    EXPECT_EQ(audio().reservedChannels(), 5);
    for (int c = 1; c <= 4; ++c) EXPECT_DOUBLE_EQ(audio().volume(c), 0.5) << c;
    // At start-up the birds' channel 5 gets the sound volume, although playAudioIsland() later
    // derives the birds' volume from the music volume.
    for (int c = 5; c <= 20; ++c) EXPECT_DOUBLE_EQ(audio().volume(c), 0.6) << c;
}

// ------------------------------------------------------------------ soundtracks

TEST_F(Music, IslandSoundtrackPlaysWithTheBirdsAndPlaysAgainAfterItsFadeOut) {
    begin();
    wh::settings.set("musicVolume", 0.25);
    // The second round shows that a fade-out leaves nothing behind: the channels must get their
    // full volume back instead of staying at the level 0 they ended on.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        core.playAudioIsland();
        EXPECT_TRUE(ch(2).playing);
        EXPECT_EQ(ch(2).label, "soundtrackIsland");
        EXPECT_EQ(ch(2).loops, -1);
        EXPECT_DOUBLE_EQ(ch(2).volume, 0.25);
        EXPECT_TRUE(ch(5).playing);
        EXPECT_EQ(ch(5).label, "abmienceBirds");
        EXPECT_EQ(ch(5).loops, -1);
        // The birds play at 0.07 of the music volume: 0.25 × 0.07 = 0.0175.
        EXPECT_NEAR(ch(5).volume, 0.0175, 1e-12);
        // Both fade in over 1000 ms.
        EXPECT_EQ(ch(2).level, 0.0);
        wait(500);
        EXPECT_NEAR(ch(2).level, 0.125, 1e-12);
        EXPECT_TRUE(ch(2).fading);
        wait(500);
        EXPECT_NEAR(ch(2).level, 0.25, 1e-12);
        EXPECT_NEAR(ch(5).level, 0.0175, 1e-12);
        EXPECT_FALSE(ch(2).fading);
        // Looping for ever.
        wait(60000);
        EXPECT_TRUE(ch(2).playing);
        EXPECT_TRUE(ch(5).playing);

        // Without an argument the fade-out takes 500 ms, so after 250 ms both channels stand at
        // half their volume.
        core.fadeOutAudioIsland();
        wait(250);
        EXPECT_TRUE(ch(2).fadingOut);
        EXPECT_NEAR(ch(2).level, 0.125, 1e-12);
        EXPECT_NEAR(ch(5).level, 0.00875, 1e-12);
        wait(250);
        EXPECT_FALSE(ch(2).playing);
        EXPECT_FALSE(ch(5).playing);
        EXPECT_TRUE(soundtracksPlaying().empty());
    }
}

TEST_F(Music, EachSoundtrackHasItsChannel) {
    begin();
    wh::settings.set("musicVolume", 0.4);
    struct Case {
        const char* label;
        std::function<void()> play, fadeOut;
        int channel;
    };
    std::vector<Case> cases = {
        {"soundtrackMenu", [] { core.playAudioMenu(); }, [] { core.fadeOutAudioMenu(); }, 1},
        {"soundtrackShip", [] { core.playAudioShip(); }, [] { core.fadeOutAudioShip(); }, 3},
        {"soundtrackPuzzle", [] { core.playAudioPuzzle(); }, [] { core.fadeOutAudioPuzzle(); }, 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.play();
        // Comparing the whole list also proves that no other soundtrack channel is playing.
        EXPECT_EQ(soundtracksPlaying(), std::vector<int>{c.channel});
        EXPECT_EQ(ch(c.channel).label, c.label);
        EXPECT_DOUBLE_EQ(ch(c.channel).volume, 0.4);
        EXPECT_FALSE(ch(5).playing);  // the birds go with the island only
        wait(1000);
        EXPECT_NEAR(ch(c.channel).level, 0.4, 1e-12);
        c.fadeOut();
        // One millisecond short of the 500 ms fade-out the channel still counts as playing; the
        // next one frees it.
        wait(499);
        EXPECT_TRUE(ch(c.channel).playing);
        wait(1);
        EXPECT_FALSE(ch(c.channel).playing);
    }
}

TEST_F(Music, WithMusicVolumeZeroAllMusicIsSilent) {
    begin();
    wh::settings.set("musicVolume", 0.0);
    core.playAudioMenu();
    core.playAudioIsland();
    core.playAudioShip();
    core.playAudioPuzzle();
    // Longer than the 1000 ms fade-in, so a level of 0 here is the final level and not the silent
    // beginning of the fade.
    wait(1500);
    for (int c = 1; c <= 5; ++c) {
        // A volume of zero does not skip the start. All four soundtracks also play side by side,
        // because starting one does not stop another; whoever switches music has to fade out the
        // old one.
        EXPECT_TRUE(ch(c).playing) << c;
        EXPECT_EQ(ch(c).volume, 0.0) << c;
        EXPECT_EQ(ch(c).level, 0.0) << c;
    }
}

TEST_F(Music, LeavingAnIslandSceneForAShipSceneSwitchesSoundtracks) {
    begin();
    wh::settings.set("musicVolume", 0.25);
    core.playAudioIsland();
    wait(2000);
    const long long t0 = now();
    // What a move into a scene of another music type does.
    core.fadeOutAudioIsland();
    core.playAudioShipDelay();
    // Steps one millisecond at a time so that even a brief overlap of two soundtracks is caught.
    // The island ends at 500 ms and the ship starts at 1200 ms, which leaves 700 ms of silence.
    for (long long t = 1; t <= 2500; ++t) {
        wait(1);
        if (t < 500) {
            ASSERT_TRUE(ch(2).fadingOut) << t;
            ASSERT_TRUE(ch(5).fadingOut) << t;
        }
        if (t >= 500) {
            ASSERT_FALSE(ch(2).playing) << t;
            ASSERT_FALSE(ch(5).playing) << t;
        }
        ASSERT_EQ(ch(3).playing, t >= 1200) << t;
        ASSERT_LE(soundtracksPlaying().size(), 1u) << t;
    }
    EXPECT_DOUBLE_EQ(ch(3).volume, 0.25);
    EXPECT_NEAR(ch(3).level, 0.25, 1e-12);  // faded in by 2200 ms
    EXPECT_EQ(now(), t0 + 2500);
}

TEST_F(Music, ASwitchBackBeforeTheDelayedStartLeavesOneSoundtrack) {
    begin();
    wh::settings.set("musicVolume", 0.25);
    // The three moments fall inside the island's fade-out, after it but before the ship's start,
    // and on the last millisecond before that start.
    for (long long back : {300LL, 600LL, 1199LL}) {
        SCOPED_TRACE(back);
        core.playAudioIsland();
        wait(2000);
        const long long t0 = now();
        core.fadeOutAudioIsland();
        core.playAudioShipDelay();
        waitUntil(t0, back);
        // The player leaves the ship scene again at once.
        core.fadeOutAudioShip();
        // The new delay counts from this call. With `back` at 300 the island falls silent at 500
        // ms and starts again at 1500 ms.
        core.playAudioIslandDelay();
        for (long long t = back + 1; t <= back + 4000; ++t) {
            wait(1);
            ASSERT_FALSE(ch(3).playing) << t;
            ASSERT_LE(soundtracksPlaying().size(), 1u) << t;
            ASSERT_EQ(ch(2).playing, t < 500 || t >= back + 1200) << t;
        }
        EXPECT_NEAR(ch(2).level, 0.25, 1e-12);
        EXPECT_TRUE(ch(5).playing);
        // Ends the island at once, so that the next round begins with its channels idle.
        core.fadeOutAudioIsland(0);
    }
}

TEST_F(Music, ANewerDelayedStartReplacesThePendingOne) {
    begin();
    const long long t0 = now();
    core.playAudioShipDelay();
    waitUntil(t0, 600);
    // Moves the start from 1200 ms to 600 + 1200 = 1800 ms. Still silent at 1799 ms, the channel
    // shows that the first delay was dropped.
    core.playAudioShipDelay();
    waitUntil(t0, 1799);
    EXPECT_FALSE(ch(3).playing);
    waitUntil(t0, 1800);
    EXPECT_TRUE(ch(3).playing);
    // Started once: no second start restarts its fade-in later.
    waitUntil(t0, 2800);
    EXPECT_NEAR(ch(3).level, ch(3).volume, 1e-12);
    waitUntil(t0, 5000);
    EXPECT_FALSE(ch(3).fading);
}

TEST_F(Music, AStartAtOnceReplacesAPendingDelayedStart) {
    begin();
    wh::settings.set("musicVolume", 0.25);
    const long long t0 = now();
    core.playAudioMenuDelay();
    waitUntil(t0, 300);
    core.playAudioMenu();
    // The soundtrack started at 300 ms fades in once and is not started
    // again (from silence) when the earlier delay runs out.
    for (long long t = 301; t <= 3000; ++t) {
        wait(1);
        ASSERT_TRUE(ch(1).playing) << t;
        // A second start would put the level back to 0 and need another 1000 ms to reach 0.25, so
        // one at any time from 1300 ms on fails here.
        if (t >= 1300) { ASSERT_NEAR(ch(1).level, 0.25, 1e-12) << t; }
    }
}

}  // namespace
