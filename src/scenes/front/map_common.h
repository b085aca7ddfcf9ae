// What the world map, fast travel, the photo album and the clue viewer share:
// the map's tile grid and location table, the hubs, the way back to the last
// game scene, the checks that keep saved ids out of picture paths and the
// frame of the three screens.
#pragma once

#include "engine/display.h"
#include "engine/scenes.h"
#include "library/touch_targets.h"
#include "library/state.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

// The painted map, in map units, and its grid of 18 x 14 tiles.
inline constexpr double kMapWidth = 5184;
inline constexpr double kMapHeight = 3332;
inline constexpr double kTileWidth = 288;
inline constexpr double kTileHeight = 238;
inline constexpr int kTileColumns = 18;
inline constexpr int kTileRows = 14;
inline constexpr int kTileCount = kTileColumns * kTileRows;  // 252
// The part of a hub tile that takes a tap: 110 units to each side, 84 up and down.
inline constexpr double kHubHalfWidth = 110;
inline constexpr double kHubHalfHeight = 84;
inline constexpr double kDefaultMapScale = 0.6;

// The map point that the view is meant to have at the screen centre; set on
// every opening of the map, moved by drags and used by the zoom.
inline double centerPointX = 0;
inline double centerPointY = 0;

// The centre of tile n (1 to 252, row by row from the top left), in map units.
Point tileCentre(int tile);

// One location tile: the map key that clears it, the plain tiles the same key
// clears, and the scenes whose marker sits on it.
struct MapLocation {
    int tile;
    const char* key;
    std::vector<int> furtherTiles;
    std::vector<const char*> scenes;
};
const std::vector<MapLocation>& mapLocations();
// The row that places the marker for a scene; nullptr when no row lists it.
const MapLocation* locationOfScene(std::string_view scene);
// The row of a map key; nullptr for a key that clears nothing.
const MapLocation* locationOfKey(std::string_view key);
// Every tile cleared by the visited keys, in ascending order.
std::vector<int> clearedTiles(const MapTable& map);

// A fast-travel hub: its tile, its key, its scene and the soundtrack started.
struct Hub {
    int tile;
    std::string key;
    std::string scene;
    std::string musicType;
};
// The eleven hubs, from the scene table.
const std::vector<Hub>& hubs();

// The map scale from the settings: a saved value that is no number, or lies
// outside the nine zoom levels 0.2 to 1.0 (zero, negative, huge), reads as 0.6.
double savedMapScale();

// Where the map, the album and the viewer lead back to: the saved current
// scene; a saved name that is no scene of the game (or one of these three
// screens) leads to the main menu instead, so that the player is never stuck.
std::string returnScene();

// Saved ids only reach a picture path when the game knows them: a photo id
// must be one of the eleven clue photos, a clue id a clue card the game gives.
bool isKnownPhotoId(std::string_view id);
bool isSafeClueId(std::string_view id);

// The close button of the album and the clue viewer, anchored to the top
// right edge: (screenRight - 70, screenTop + 70) at scale 0.8, on wide screens
// (screenRight - 85, screenTop + 70) at scale 0.7.
void placeCloseButton(engine::DisplayObject& button);

// The frame of the map, the album and the clue viewer. A visit takes taps
// once shown (armed) until it starts to leave; its close button is placed
// on entry and again on every window resize while the screen is shown; the
// close, once per visit, leads back to returnScene().
class ToolScreen : public engine::Scene, public ListsTouchTargets {
public:
    void create(engine::Group& view, const engine::Params& params) final;
    void show(engine::Phase phase, engine::Group& view, const engine::Params& params) final;
    void hide(engine::Phase phase, engine::Group& view) final;

    // What the screen adds to the state dump under its key (null for nothing).
    virtual json describe() const = 0;
    // While it takes taps: the close button and the screen's own targets.
    json touchTargets() const final;

protected:
    // The screen's own work: building its view (it makes the close button
    // with closeButton), before it is shown, once shown (just before it is
    // armed) and before it is hidden (just after it is disarmed).
    virtual void build(engine::Group& view, const engine::Params& params) = 0;
    virtual void willShow(engine::Group&, const engine::Params&) {}
    virtual void didShow() {}
    virtual void willHide() {}
    // Lays out what is anchored to the screen edges: by default the close
    // button by placeCloseButton.
    virtual void place();
    // Whether a tap on the close button may leave now, and what it does
    // before the fade back: by default the click.
    virtual bool mayClose() const { return true; }
    virtual void closing();
    // The screen's own touch targets besides the close button.
    virtual void addTouchTargets(json& list) const {}

    // The close button: a picture in `parent` that closes when a touch
    // begins on it.
    std::shared_ptr<engine::Image> closeButton(engine::Group* parent, const std::string& path, const char* name);
    bool armed() const { return armed_; }
    bool leaving() const { return leaving_; }
    // Shown and not leaving: a tap acts.
    bool takesTaps() const { return armed_ && !leaving_; }
    // Leaving by another way than the close (the map's fast travel).
    void startLeaving() { leaving_ = true; }

private:
    std::shared_ptr<engine::Image> close_;
    bool armed_ = false;
    bool leaving_ = false;
    int resizeListener_ = 0;

    void close();
};

// Adds the key of the state dump that a tool screen fills while it is the
// current scene; true, for a static initializer.
bool addToolStateKey(const std::string& sceneName, const std::string& key);

}  // namespace wh
