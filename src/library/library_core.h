// The core module: save files, texts, scene changes with the game's fades,
// zooms and slides, music and sound effects, and two screen effects.
//
// Scene changes and the curtains. Two full-canvas curtains, black and white,
// lie above every scene and below the overlay; while one is partly or fully
// visible it swallows every touch that begins on it. A fade closes a curtain,
// changes the scene under it and opens it again. The rule for overlapping
// changes is simple: the newer change wins. A scene change asked for while
// another is under way cancels the earlier one's pending change and makes both
// curtains transparent at once, so the player never sees two curtains up and
// never enters two scenes.
#pragma once

#include "engine/audio.h"
#include "engine/display.h"
#include "engine/scenes.h"
#include "library/state.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

using engine::Params;
using engine::TimeMs;

struct Core {
    // ------------------------------------------------------------ set-up
    // Builds the two curtains above the scene layer and arms the back key.
    void create();

    // ------------------------------------------------------------ save files
    bool saveTable(const json& table, const std::string& fileName, std::optional<Folder> folder = std::nullopt) {
        return wh::saveTable(table, fileName, folder);
    }
    std::optional<json> loadTable(const std::string& fileName, std::optional<Folder> folder = std::nullopt) {
        return wh::loadTable(fileName, folder);
    }
    bool deleteTable(const std::string& fileName, std::optional<Folder> folder = std::nullopt) {
        return wh::deleteTable(fileName, folder);
    }
    bool saveSettings() { return wh::saveSettings(); }
    bool saveSteps() { return wh::saveSteps(); }

    // ------------------------------------------------------------ texts
    std::string getLangText(std::string_view key) const;  // "" when absent
    bool langNotEnglish() const;

    // ------------------------------------------------------------ scene changes
    void fadeToScene(const std::string& name, TimeMs time = 400, Params params = nullptr);
    void fadeWhiteToScene(const std::string& name, TimeMs time = 400, Params params = nullptr);
    // Grows `group` about the point (x, y) of its own coordinates to `scale`
    // while the black curtain closes; the scene changes under the curtain.
    void zoomFadeToScene(const std::string& name, double x, double y, engine::Group& group, double scale = 5,
                         TimeMs zoomTime = 1200, TimeMs fadeTime = 800, Params params = nullptr);
    void slideLeftToScene(const std::string& name, TimeMs time = 850, Params params = nullptr);
    void slideRightToScene(const std::string& name, TimeMs time = 850, Params params = nullptr);
    void slideUpToScene(const std::string& name, TimeMs time = 850, Params params = nullptr);
    void slideDownToScene(const std::string& name, TimeMs time = 850, Params params = nullptr);
    void crossFadeToScene(const std::string& name, TimeMs time = 600, Params params = nullptr);
    // Enters a scene at once, with no transition (start-up only).
    bool gotoSceneNow(const std::string& name, Params params = nullptr);

    // True from the start of a change until its scene has been entered.
    bool changing() const { return pendingChange_ != 0; }
    // A number that grows with every change asked for.
    uint64_t latestChange() const { return changeSerial_; }
    std::shared_ptr<engine::RectShape> fadeRect;
    std::shared_ptr<engine::RectShape> fadeWhiteRect;

    // ------------------------------------------------------------ clue camera and map marks
    // Adds the photo to the list (once) and saves it, then plays the camera.
    void showCameraAnimation(const std::string& photoId);
    // The camera animation alone. One runs at a time: a second one asked for
    // while one runs waits for it.
    void takePhoto(const std::string& photoId);
    bool cameraRunning() const { return cameraGroup != nullptr; }
    void removeCameraPhoto(const std::string& photoId);
    void updateMap(const std::string& mapKey);
    void showHelpDialog(const std::string& text);
    std::shared_ptr<engine::Group> cameraGroup;

    // ------------------------------------------------------------ effects
    void shakeScreen(engine::Group& group, int moves = 60, int amplitude = 7);
    void glow(engine::DisplayObject& object);

    // ------------------------------------------------------------ music and sound
    void loadAudio();  // reserves channels 1-5, sets the volumes, loads the streams and the sound table
    void playAudioMenu();
    void playAudioIsland();
    void playAudioShip();
    void playAudioPuzzle();
    void playAudioMenuDelay(TimeMs delay = 1200);
    void playAudioIslandDelay(TimeMs delay = 1200);
    void playAudioShipDelay(TimeMs delay = 1200);
    void playAudioPuzzleDelay(TimeMs delay = 1200);
    void fadeOutAudioMenu(TimeMs time = 500);
    void fadeOutAudioIsland(TimeMs time = 500);
    void fadeOutAudioShip(TimeMs time = 500);
    void fadeOutAudioPuzzle(TimeMs time = 500);
    void fadeOutAudioChannel(int channel, TimeMs time = 400);
    // The soundtrack of a music type ("story" and "ship": ship; "island"; "puzzle").
    void playAudioForMusicTypeDelay(const std::string& musicType, TimeMs delay = 1200);
    void fadeOutAudioForMusicType(const std::string& musicType, TimeMs time = 500);
    // The soundtrack switch of a scene change across a music border, called
    // once the change has begun: the soundtrack of `fromType` fades out and
    // that of `toType` starts 1200 ms later. The switch belongs to the change:
    // when a newer change overtakes it before its scene is entered (the map,
    // the album, a clue card, another move), the switch is undone at once and
    // the soundtrack of the scene still shown plays again. A soundtrack
    // command given meanwhile (the menu button's) takes over instead.
    void switchSoundtrack(const std::string& fromType, const std::string& toType);
    // A one-shot effect on the lowest free channel above the reserved five,
    // at the sound volume times `factor`, at most 1. Nothing happens for an
    // unknown id or when no channel is free.
    void playSoundFX(const std::string& id, int loops = 0, double factor = 1);
    // Plays a sound of the table on a given channel (a scene's own ambience).
    void playSoundOnChannel(const std::string& id, int channel, double volume, int loops = -1, TimeMs fadeIn = 0);
    engine::SoundHandle sound(const std::string& id) const;

    void reset();  // drops every pending change and delayed start (shutdown)

private:
    uint64_t pendingChange_ = 0;
    uint64_t changeSerial_ = 0;
    engine::Handle changeTimer_;
    std::map<int, engine::Handle> pendingSoundtrack_;  // channel -> delayed start
    // The switch made with the change under way, while it may be undone.
    struct ChangeSwitch {
        uint64_t change = 0;      // the change it goes with
        int from = 0, to = 0;     // soundtrack channels
        uint64_t commands = 0;    // the soundtrack commands given by then
    };
    ChangeSwitch changeSwitch_;
    uint64_t soundtrackCommands_ = 0;  // every start, delayed start and fade-out asked for
    std::map<std::string, engine::SoundHandle> soundFX_;
    engine::SoundHandle soundtrack_[5];  // 1 menu, 2 island, 3 ship, 4 puzzle
    std::vector<std::string> photoQueue_;
    void finishPhoto();

    void cancelChanges();
    bool enterScene(const std::string& name, engine::Effect effect, TimeMs time, Params params);
    void curtainFade(std::shared_ptr<engine::RectShape> curtain, const std::string& name, TimeMs time,
                     Params params);
    void slide(engine::Effect effect, const std::string& name, TimeMs time, Params params);
    void playSoundtrack(int channel);
    void startSoundtrack(int channel);
    void playSoundtrackDelay(int channel, TimeMs delay);
    void fadeOutSoundtrack(int channel, TimeMs time);
    void undoChangeSwitch();
};

extern Core core;

// Called before every fade, zoom and slide starts (the satchel closes its bar).
extern std::function<void()> beforeSceneChange;

// Music channels.
inline constexpr int kChannelMenu = 1;
inline constexpr int kChannelIsland = 2;
inline constexpr int kChannelShip = 3;
inline constexpr int kChannelPuzzle = 4;
inline constexpr int kChannelBirds = 5;

}  // namespace wh
