// The frame every game scene follows, written once.
//
// A game scene (a location, close-up or puzzle) is a GameScene that declares
// its values in a SceneDef: its pictures and the flags that show them, its
// item pictures, its hot spots with their moves and item uses, its ambient
// effects and its one-off reactions. The frame does the rest, the same in
// every scene:
//
//   created      the view is built from the definition and the saved state;
//                a close-up gets its back button, a hub its fast-travel tip,
//                a clue close-up takes its photo on the first visit
//   before shown ambient effects start (water, loops, birds, bird call)
//   once shown   the scene records itself with its music type, marks its map
//                key, arms its hot spots, adds its resize listener, shows the
//                overlay, runs a pending one-off reaction
//   before hidden everything armed is disarmed, the scene's timers and
//                tweens stop, looping sounds fade, the banner hides
//
// The facts every scene has in the registry (kind, music type, map key, hub
// flag, clue photo, the scene a back button leads to) come from
// tables/table_scenes; a scene file gives only what is its own.
#pragma once

#include "engine/display.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "library/state.h"
#include "tables/table_scenes.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wh {

using engine::TimeMs;
using engine::Params;

// ---------------------------------------------------------------- helpers used by every scene

// Once shown: the scene records itself as the current scene with its music
// type, and the settings are saved.
void recordCurrentScene(const std::string& name, const std::string& musicType);

// A clue close-up, when created: on its first visit its photo is taken 200 ms
// later (even if the player has left by then), and its flag is set and saved
// at once so that it is never taken twice. The photo joins the list and is
// saved in the same step as the flag, so a quit in those 200 ms loses no clue.
void clueCloseUp(const std::string& photoId, const std::string& flag);

// ---------------------------------------------------------------- moves

enum class Footsteps { None, Gravel, Stone, Ship, Ladder };

enum class MoveKind {
    Walk,        // zoom x3 toward a point of the path, with footsteps
    Zoom,        // zoom x4 into a close-up, room or puzzle
    Fade,        // black fade (back from a close-up, back along a path)
    SlideLeft,   // the new scene comes in from the right (a way on the right)
    SlideRight,  // the new scene comes in from the left (a way on the left)
    SlideUp,     // the new scene comes in from the bottom (going down)
    SlideDown,   // the new scene comes in from the top (going up)
};

struct Move {
    std::string to;
    MoveKind kind = MoveKind::Walk;
    engine::Vec2 point{512, 384};  // zoom toward, in the view's coordinates
    double scale = 3;
    Footsteps footsteps = Footsteps::None;
    double footstepsFactor = 0;  // 0: the default of the ground
    std::string sound;           // another sound instead of footsteps
    double soundFactor = 1;
    TimeMs time = 0;  // 0: the default of the kind
    Params params = nullptr;
};

Move walk(const std::string& to, engine::Vec2 point, Footsteps steps = Footsteps::Gravel, double scale = 3);
Move zoomInto(const std::string& to, engine::Vec2 point, double scale = 4, Footsteps steps = Footsteps::None);
Move fadeTo(const std::string& to, Footsteps steps = Footsteps::None, TimeMs time = 400);
Move slideLeft(const std::string& to, Footsteps steps = Footsteps::Gravel);
Move slideRight(const std::string& to, Footsteps steps = Footsteps::Gravel);
Move ladderUp(const std::string& to, double factor = 0.5);
Move ladderDown(const std::string& to, double factor = 0.5);

// Plays the move's sound, switches the soundtrack when the target's music
// type differs, and starts the change. `view` is the scene's view (zooms).
void performMove(const Move& move, const std::string& fromScene, engine::Group& view);
void playFootsteps(Footsteps steps, double factor = 0);

// ---------------------------------------------------------------- the definition

struct Area {
    double x = 0, y = 0, w = 0, h = 0;  // centre and size
};

// The corners of an area turned `degrees` clockwise about its centre, for a
// polygon hot spot (a ladder leaning on the deck). What would lie past the
// canvas is cut off, so that a touch on a bar beside it does not land there.
std::vector<engine::Vec2> turnedArea(const Area& area, double degrees);

// A state picture: shown while `shownIf` is set (or always when empty) and
// `hiddenIf` is not.
struct Picture {
    std::string name;
    std::string path;
    double x = 512, y = 384;
    std::string shownIf;
    std::string hiddenIf;
    bool hidden = false;  // starts transparent whatever the flags (revealed by an action)
    double scale = 1;
    double anchorX = 0.5, anchorY = 0.5;  // the point set at (x, y), which it turns about
};

// An item picture the player takes into the satchel.
struct ItemPicture {
    std::string item;       // the item id it gives
    std::string path;       // "images/items/item_hatchet.png"
    double x = 512, y = 384;
    std::string takenFlag;  // hidden for good once set
    std::string revealedBy; // hidden while this flag is not set
    std::string takeText;   // banner key
    std::string itemType;   // "clue" for clue cards
    std::string below;      // drawn just below this state picture (a card in a shut cabinet)
    double scale = 1;
    std::function<void()> afterTake;
    // One of two halves (combinedHalves): taken while `joinedIf` is set (the
    // other half is already held), it removes `otherHalf` from the satchel and
    // gives `joinedItem`, one clue card in place of both. The picture carries
    // the id it gives, fixed when the scene is built: `joinedItem` when
    // `joinedIf` is set then, else its own.
    std::string joinedIf, otherHalf, joinedItem;
    // The picture keeps the half's id whatever it gives; a joined take hides
    // it and an unseen card carries `joinedItem` (the ship's carved board).
    bool joinedApart = false;
    // Taken only while this holds; otherwise the touch is not answered.
    std::function<bool()> onlyWhen;
};

enum class RattleKind {
    LockedChest,  // "chestIsLocked", "chestLocked" (1) when a flash starts, 150 ms in and out
    NailedCrate,  // "crateNailedShut", "hole1CrateShut" (2) every tap, 100 ms
    LockedCrate,  // "chestIsLocked", "hole1CrateShut" (2) every tap, 100 ms
    SilentChest,  // no text, "locked" (1) every tap, 100 ms
};

// The answer of a hot spot to the selected item, in this order: already
// done; the expected item; the instance's own branch; another item; nothing.
struct ItemUse {
    std::string flag;                 // the use flag
    std::function<void()> whenDone;   // its next step once done (zoom, walk, describe)
    std::string expects;              // the item id it takes
    bool keepsItem = false;           // a tool: only the selection is cleared
    std::string sound;
    double factor = 1;
    TimeMs soundDelay = 0;
    std::string text;                 // banner after the use
    std::vector<std::string> showPictures;  // faded in after the use
    std::vector<std::string> hidePictures;  // faded out after the use
    TimeMs fadeTime = 400;
    std::vector<std::string> spotsOn, spotsOff;
    std::function<void()> afterUse;
    std::function<bool()> ownBranch;  // true when it handled the tap
    std::string describe;             // text key with nothing selected
    TimeMs describeTime = 4000;
    std::optional<RattleKind> rattle;
    std::string rattlePicture;        // the shifted picture that flashes
};

// The screen edge an edge strip follows. Only the top and bottom are ever
// cut off (the viewport never crops the sides).
enum class Edge { None, Top, Bottom };

// A fingertip, in canvas units: how far in from its visible edge a strip
// moved with it answers before the scene's other targets, and how much of an
// item picture a cut edge leaves on screen.
inline constexpr double kEdgeBand = 40;

struct HotSpot {
    std::string name;
    Area area;
    // A strip along the top or bottom edge of the screen ("the path at the
    // bottom edge"): its area is given as on a 4:3 screen, whose edges are
    // the canvas's, and it keeps that place from the visible edge on every
    // screen, when the scene is built and after every resize, so that it is
    // never cut off. Its move's zoom point goes with it. Moved off its 4:3
    // place, it answers before the scene's other hot spots and item pictures
    // within kEdgeBand of the visible edge, and after them beyond, where it
    // lies over spots that keep their 4:3 places.
    Edge edge = Edge::None;
    double radius = 0;                   // a circle of this radius at the area's centre
    std::string onlyIf;                  // on only while this flag is set
    std::string offIf;                   // off once this flag is set
    std::optional<Move> move;
    std::optional<ItemUse> use;
    std::string describe;                // banner text key when tapped
    TimeMs describeTime = 4000;
    std::function<void()> onTap;         // anything else
    bool underItems = false;             // below the item pictures (the table they lie on)
    std::vector<engine::Vec2> polygon;   // a polygon of these canvas corners instead of the area
};

struct Ambience {
    std::string sound;
    double factor = 1;
    int fromChannel = 0;       // the channel search starts here (0: above the reserved five)
    bool onceShown = false;    // started once shown, else before shown
    TimeMs fadeOut = 500;
    TimeMs fadeIn = 0;
    std::string onlyIf;        // plays only while this flag is set
};

struct BirdSlot {
    int xMin, xMax, yMin, yMax;
    double targetX;
};

struct PerchedBirds {
    std::vector<BirdSlot> slots;  // three
    double scale = 0.5;
    TimeMs flightTime = 1500;
    bool allPerch = false;        // all three on every visit (else a random choice)
    std::string sheet = "images/animations/bird_flying_right.png";
};

// The step of the moving water of the fort's shores and ramparts.
inline constexpr TimeMs waterTime = 450;

struct WaterFrames {
    std::string prefix;  // "images/objects/obj_trail_8_water_" (frames 1 to 4 follow)
    std::string extension = ".jpg";
    double x = 512, y = 384;
    TimeMs step = 450;
    bool firstShown = false;
    // One pass per showing: the frames fade in one after another, then out
    // again from the last, and the water stays clear until the next showing.
    bool onePass = false;
    int frames = 4;
    // Each step fades the frame shown out while the next fades in, in the
    // endless order 2, 3, ..., n, 1, 2 (the waterfall's five frames), instead
    // of fading the frames in one after another and clearing them.
    bool crossFade = false;
};

// A key turned in a lock, after which the scene leaves by itself: the key
// goes from the satchel, the flag is saved, the back button and the overlay
// go (the overlay taking no touches at once), the key's picture fades in over
// 250 ms with `toolInSlot`; at 300 ms it turns to 90 degrees in 500 ms with
// `mainDeck1Key`; at 1200 ms the scene fades (650 ms) to `to`.
struct KeyTurn {
    std::string item;
    std::string flag;
    std::string picture;
    std::string to;
    bool puzzleMusicOut = false;  // from a puzzle: its music fades, the ship's follows
};

// A one-off reaction of a parent scene: when the cause flag is set and the
// effect flag is not, the effect flag is set and saved at once and the
// animation plays after the delay. A return that carries the parameter of the
// same name as the cause also arrives here; either way it plays once.
struct Reward {
    std::string cause;
    std::string effect;
    std::string param;  // the scene parameter that asks for it, when not named as the cause
    TimeMs delay = 600;
    bool beforeShown = false;  // tested before the scene is shown
    std::function<void()> animate;
};

// A charge laid at an obstacle and lit with the flint. The flag is saved at
// the tap; the overlay and the listed spots stay off until the smoke clears,
// so the player sees the blast out. The flint stays in the satchel.
struct Blast {
    std::string flag;
    std::string charge;     // the laid charge's picture, gone with the bang
    std::string obstacle;   // its picture fades out over 500 ms with the bang
    std::shared_ptr<engine::Sprite> fuse, explosion;
    std::string fuseSound = "fuse1";
    double fuseFactor = 0.3;
    std::string bangSound = "explosion1";
    double bangFactor = 2;
    int shake = 0;          // the largest offset of a shake with the bang (0: none)
    std::vector<std::string> spots;
    TimeMs fuseDelay = 100, bangDelay = 4600, smokeTime = 1500;
};

struct SceneDef {
    std::string backdrop;             // default "images/scenes/<name>.jpg"
    bool waterUnderPictures = false;  // the water frames lie just above the backdrop
    bool showOverlay = true;
    std::optional<double> clouds;     // cloudDrift at this height
    double cloudsStretch = 1;         // the sky and its strip drawn this many times their height
    std::optional<double> moreClouds; // a second cloudDrift at this height, stretched alike (the sun altar's)
    std::optional<double> stillSky;   // a sky that does not drift, at this height (seen from a cave)
    bool birdChirp = false;
    std::optional<PerchedBirds> birds;
    std::vector<Ambience> ambience;
    std::vector<WaterFrames> water;
    std::vector<Picture> pictures;
    std::vector<ItemPicture> items;
    std::vector<HotSpot> hotspots;
    std::vector<Reward> rewards;
    std::optional<bool> backButton;   // default: close-ups and puzzles have one
    double backButtonX = 60;          // 65 for a few puzzles
    std::optional<double> backButtonXResized;  // where a resize puts it, when not there
    // On wide screens the whole view, pictures, hot spots and back button
    // together, is drawn this much lower (higher when negative).
    double wideShift = 0;
    bool backClick = true;            // the back button plays its click
    // A clue close-up whose clue shows only once something is done there
    // takes its photo itself (clueCloseUp), not on its first visit.
    bool photoOnFirstVisit = true;
    std::string backTo;               // default: the registry's parent
};

// ---------------------------------------------------------------- the scene

class GameScene : public engine::Scene {
public:
    explicit GameScene(std::string name);

    const std::string& name() const { return name_; }
    const SceneInfo& info() const { return *info_; }
    // The definition of the current visit.
    const SceneDef& definition() const { return def_; }
    engine::Group& view() const { return *view_; }
    bool shown() const { return armed_; }

    // The scene's values; read on every entry, so they may look at the flags.
    virtual SceneDef define() = 0;

    // The few special steps of a scene.
    virtual void onCreate(const Params& params) {}
    virtual void beforeShow(const Params& params) {}
    virtual void onShown(const Params& params) {}
    virtual void beforeHide() {}
    virtual void onResize() {}

    // ------------------------------------------------ for the scene's own steps
    std::shared_ptr<engine::Image> picture(const std::string& name) const;
    std::shared_ptr<engine::DisplayObject> spot(const std::string& name) const;
    std::shared_ptr<engine::Image> itemPicture(const std::string& item) const;
    // The item picture that gives `item` when taken: a joined half's by the
    // joined id (the id it carries), any other by its own.
    std::shared_ptr<engine::Image> itemPictureGiving(const std::string& item) const;
    void setSpot(const std::string& name, bool on);
    bool spotOn(const std::string& name) const;
    void showPicture(const std::string& name, TimeMs fade = 0);
    void hidePicture(const std::string& name, TimeMs fade = 0);
    // A timer of this visit: it ends when the scene is left.
    engine::Handle after(TimeMs delay, std::function<void()> fn);
    // A timer that runs on when the scene is left, for as long as the scene
    // object lives: a game reset that discards the scene drops it. What its
    // step starts (timers, tweens and their callbacks, all the way down) runs
    // on with it: the sounds at the end of a tween are heard after leaving.
    engine::Handle afterEvenIfLeft(TimeMs delay, std::function<void()> fn);
    // A scene change has begun since the scene was shown: the player is on
    // the way out (a back button, an overlay button, a move).
    bool leaving() const;
    void move(const Move& m);
    void useItem(const ItemUse& use);
    void lockedRattle(RattleKind kind, const std::string& picture);
    void turnKey(const KeyTurn& k);
    // The pick-up of an item picture: the picture is gone at once and for
    // good, whatever fade or move of it was under way.
    // A hot spot over an item not yet faded in may take it all the same (`unseen`).
    void takeItem(const std::string& item, bool unseen = false);
    // Whether the item was taken: its taken flag, or a take during this visit.
    bool itemTaken(const std::string& item) const;
    // Reveals an item picture (a lid opened, a bucket filled): from `fromAlpha`
    // it fades in over `fade`. An item already taken stays hidden; the answer
    // says whether it shows, so that a scene moves only a shown picture.
    bool revealItem(const std::string& item, TimeMs fade = 0, double fromAlpha = 0);
    void rumbleShake(int moves = 60, int amplitude = 7);
    void blast(const Blast& b);
    // A tip of the scene: a picture with a text in black beside it, hidden.
    std::shared_ptr<engine::Group> tooltip(const std::string& picture, double x, double y, const std::string& textKey,
                                           double textWidth, double textDx = 10, double fontSize = 22);
    // Fades a tip in over `fade` after `delay`, then slides it from its place to `toX`.
    void slideTooltipIn(const std::shared_ptr<engine::Group>& tip, double toX, TimeMs delay, TimeMs fade = 200);
    // Starts an ambience loop of the definition now (a fire lit during the visit).
    void startAmbience(size_t index);
    // A sound channel of the scene's own for this visit (a dial's tick): the
    // first free one from `from` (0: above the reserved five), reserved so
    // that no other sound takes it, until the scene is hidden. Asked again
    // with the same `from`, it is the same channel.
    int ownChannel(int from = 0);
    virtual void back();  // what the back button does

    // For the state dump: each armed touch target {name, x, y, w, h} (x and y
    // the top-left corner of its canvas rectangle): the hot spots, then the
    // listed targets below; and each visible item picture {item, x, y, w, h}.
    json armedHotspots() const;
    json visibleItems() const;
    // A touch target besides the declared hot spots (the back button, a tip's
    // Okay, a reset button, the pieces of a board, a lever): listed in the
    // dump under its object's name (a scene's own "spot:door" as "door")
    // while the scene is shown and the object takes touches. Listed anew with
    // the view on every entry.
    void listTouchTarget(const std::shared_ptr<engine::DisplayObject>& object);

    // Puts the back button, the tip and the edge strips (and anything else
    // anchored to an edge, and the item pictures a cut edge would leave out
    // of reach) in place.
    void placeEdgeControls(bool resized = false);

    // A group for pictures that move or turn together (a plate with its rings),
    // above the scene's pictures and item pictures and below its hot spots,
    // tip and back button; or just below the named picture.
    std::shared_ptr<engine::Group> newLayer(const std::string& belowPicture = "");
    // How far the view is drawn shifted on this screen (wideShift on wide
    // screens, else 0): steps that place a picture later add it.
    double viewShift() const;

    // The frame's phases; scenes override the hooks above, not these.
    void create(engine::Group& view, const Params& params) override;
    void show(engine::Phase phase, engine::Group& view, const Params& params) override;
    void hide(engine::Phase phase, engine::Group& view) override;

    std::shared_ptr<engine::Image> backButton;

protected:
    SceneDef def_;

private:
    std::string name_;
    const SceneInfo* info_;
    std::string visitTag_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);  // expires with the scene object
    std::vector<std::shared_ptr<std::function<void(int)>>> waterCycles_;
    bool ambiencePlaying_[4] = {false, false, false, false};
    engine::Group* view_ = nullptr;
    bool armed_ = false;
    uint64_t shownAtChange_ = 0;  // the latest scene change when the scene was shown
    int resizeListener_ = 0;
    int mapListener_ = 0;
    int ambienceChannels_[4] = {0, 0, 0, 0};
    std::vector<std::pair<int, int>> ownChannels_;  // (from, channel)
    void releaseOwnChannels();
    std::map<std::string, std::shared_ptr<engine::Image>> pictures_;
    std::map<std::string, std::shared_ptr<engine::DisplayObject>> spots_;
    std::map<std::string, std::shared_ptr<engine::Image>> itemPictures_;
    std::map<std::string, double> itemNudges_;  // how far placeEdgeStrips moved each item picture in
    std::vector<std::string> takenThisVisit_;
    std::vector<std::pair<std::string, std::weak_ptr<engine::DisplayObject>>> touchTargets_;
    std::shared_ptr<engine::Group> tip_;
    std::shared_ptr<engine::Image> tipPanel_;
    std::shared_ptr<engine::Text> tipText_;
    std::shared_ptr<engine::Image> tipOkay_;
    std::shared_ptr<engine::Text> tipOkayText_;
    std::vector<std::shared_ptr<engine::Image>> water_;
    std::vector<std::shared_ptr<engine::Image>> cloudStrips_;
    struct Bird {
        std::shared_ptr<engine::Image> perched;
        std::shared_ptr<engine::Sprite> flying;
        double targetX = 0;
    };
    std::vector<Bird> birds_;
    bool birdsFlown_ = false;

    void buildPictures();
    void buildItems();
    void buildHotspots();
    void buildBackButton();
    void buildTip();
    void placeEdgeStrips();
    void buildWater();
    void buildAmbient();
    void applyState();
    void startAmbient(bool onceShown);
    void stopAmbient();
    void startWater(size_t index);
    void flyOff();
    void runRewards(const Params& params, bool beforeShown);
    void tapHotspot(const HotSpot& hs);
    void closeTip();
};

// Registers a game scene class at program start.
#define WH_REGISTER_SCENE(Class, sceneName) \
    static ::engine::SceneRegistrar registrar_##Class(sceneName, [] { return std::make_unique<Class>(); })

}  // namespace wh
