// The recurring board mechanics of the puzzles, each written once and given
// its instance's values by the puzzle scene:
//
//   SwapTileGrid    tiles swapped two at a time until each lies on its home cell
//   ToggleGrid      stones pushed in or out until a fixed pattern shows
//   Dial            a dial, ring or hand turned by dragging about its centre
//   NotchedSlider   handles dragged along a track that rest on notches
//   LooseTiles      pieces dragged into slots
//   Miniature       a small copy of a board's saved layout in its location
//
// Every dragged piece follows one touch protocol (dragFocus): it takes the
// touch focus when the touch begins, follows the moves, and on the end (or a
// cancel, which is treated like an end and always gives the focus back) does
// its release work. A piece of a solved or busy board ignores every phase.
//
// Each mechanism lists the pieces it arms as the scene's touch targets
// (GameScene::listTouchTarget), under the pieces' names, for the state dump.
#pragma once

#include "library/puzzle_scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wh {

// ---------------------------------------------------------------- swap grid

struct SwapGridSpec {
    std::string layoutKey;
    std::vector<Point> homes;                    // home cell of tile i, reading order
    std::function<std::string(int)> picture;     // tile i (from 1)
    std::string glowPicture;
    std::string selectSound = "chest1PuzzlePieceSelect";
    std::string swapSound = "chest1PuzzlePieceSwap";
    double soundFactor = 1;
    std::function<void()> onSolved;
};

// The home cells of a square grid, in reading order: `cols` by `rows` cells
// `step` apart, the first centred on `first`.
inline std::vector<Point> gridCells(int cols, int rows, Point first, double step) {
    std::vector<Point> cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) cells.push_back({first.x + step * c, first.y + step * r});
    return cells;
}

class SwapTileGrid {
public:
    void build(PuzzleScene& scene, engine::Group& parent, SwapGridSpec spec);
    void tap(int tile);           // a touch that begins on tile i (from 1)
    bool solvedLayout() const;
    void resetToStart();          // pieces to the saved layout at once, nothing selected
    int selected() const { return selected_; }
    std::vector<std::shared_ptr<engine::Image>> tiles;
    std::shared_ptr<engine::Image> glow;

private:
    PuzzleScene* scene_ = nullptr;
    SwapGridSpec spec_;
    std::vector<Point> positions_;
    int selected_ = 0;
    void save();
};

// ---------------------------------------------------------------- toggle grid

struct ToggleGridSpec {
    std::string layoutKey;
    std::vector<Point> cells;
    std::function<std::string(int)> picture;   // the pushed-in picture of stone i
    std::vector<bool> pattern;                 // true: pushed in when solved
    bool numeric = false;                      // entries 1/0 instead of true/false
    std::string inSound = "trail4PuzzleStoneGrindIn";
    std::string outSound = "trail4PuzzleStoneGrindOut";
    double soundFactor = 0.45;
    bool testAfterFade = false;                // the solved test when the 200 ms fade ends
    std::function<void()> onSolved;
    // A stone drawn under each cell, shown while the cell is out (the
    // pushed-in picture above it then takes the touches while transparent).
    std::function<std::string(int)> outPicture;
    std::function<void()> onToggle;            // after each tap's save (links drawn from the state)
};

class ToggleGrid {
public:
    void build(PuzzleScene& scene, engine::Group& parent, ToggleGridSpec spec);
    void tap(int stone);
    bool solvedLayout() const;
    const std::vector<bool>& state() const { return state_; }
    std::vector<std::shared_ptr<engine::Image>> stones;
    std::vector<std::shared_ptr<engine::Image>> outStones;

private:
    PuzzleScene* scene_ = nullptr;
    ToggleGridSpec spec_;
    std::vector<bool> state_;
    void save();
};

// ---------------------------------------------------------------- dial

// An angle in degrees brought into [0, 360) by a floored modulo: -2 gives
// 358, -360 and 720 give 0 (C++'s fmod would keep the sign).
double wrapAngle(double degrees);

struct DialSpec {
    std::shared_ptr<engine::DisplayObject> touched;  // what the finger drags
    std::shared_ptr<engine::DisplayObject> turned;   // what turns (may be the same)
    Point centre;
    std::string tickSound;
    double tickFactor = 0.1;
    int tickChannelFrom = 0;       // 9 for a few dials
    bool stopTickOnRelease = false;
    bool normaliseEveryMove = true;
    bool normaliseOnRelease = true;
    bool wrapForm = false;         // below 0 adds 360, 360 or more becomes 0
    // After every move the angle is brought into [0, 360) by whole turns
    // (361 becomes 1, -10 350, 360 0), so a ring turned past 0 either way, or
    // dragged across the ray left of its centre, goes on without a jump.
    bool wholeTurns = false;
    // It still turns once the board is solved (not while busy); what a
    // release does then is the scene's to decide.
    bool turnsWhenSolved = false;
    // Extra pictures turned with it: (object, factor of the turn).
    std::vector<std::pair<std::shared_ptr<engine::DisplayObject>, double>> coupled;
    std::function<void(double)> onMove;      // after each move, with the angle
    std::function<void(double)> onRelease;   // on an ended touch, with the angle
};

class Dial {
public:
    void build(PuzzleScene& scene, DialSpec spec);
    double angle() const;
    void setAngle(double degrees);
    // Another piece turns from now on (a ring locked, its disc turns alone).
    void setTurned(std::shared_ptr<engine::DisplayObject> turned);
    static double normalise(double degrees);  // out of [0, 360] into [0, 360); 360 stays
    static double wrap(double degrees);
    static double wholeTurn(double degrees);  // into [0, 360), 360 becomes 0
    int tickChannel() const { return channel_; }

private:
    PuzzleScene* scene_ = nullptr;
    DialSpec spec_;
    bool focus_ = false;
    double x1_ = 0, y1_ = 0;
    int channel_ = 0;
    bool touch(const engine::TouchEvent& e);
};

// ---------------------------------------------------------------- notched slider

struct SliderSpec {
    bool vertical = true;
    std::vector<double> notches;     // five
    std::vector<double> bandStarts;  // lower edge of each notch's band; the first is the track start
    double trackEnd = 0;             // the last band holds the end too
    std::vector<double> bandEnds;    // upper edge of each band, when bands have gaps between them
    bool clampToTrack = false;       // snapping on release: the handle stops at the track's ends
    TimeMs snapTime = 25;
    bool snapOnRelease = false;      // follow the finger, snap on release
    std::string notchSound = "trail10PuzzleNotch";
    double notchFactor = 0.3;
};

class NotchedSlider {
public:
    // `handle` moves; `strip` is what the finger touches (the handle itself
    // when null). `onRelease` gets the notch the handle rests on.
    void build(PuzzleScene& scene, SliderSpec spec, std::shared_ptr<engine::DisplayObject> handle,
               std::shared_ptr<engine::DisplayObject> strip, double start,
               std::function<void(double notch)> onRelease, std::function<void(double)> onSnap = {});
    // onRelease runs only when the touch reached a notch (or, snapping on release, on every release).
    double position() const { return position_; }
    void setPosition(double notch);
    // The notch whose band holds a coordinate, or nothing outside the track.
    std::optional<double> notchFor(double coordinate) const;

private:
    PuzzleScene* scene_ = nullptr;
    SliderSpec spec_;
    std::shared_ptr<engine::DisplayObject> handle_, strip_;
    std::function<void(double)> onRelease_, onSnap_;
    double position_ = 0;
    bool focus_ = false, snapped_ = false;
    std::optional<double> reached_;
    double handleStart_ = 0, fingerStart_ = 0;
    bool touch(const engine::TouchEvent& e);
    void moveHandle(double to, TimeMs time);
};

// ---------------------------------------------------------------- loose tiles

struct LooseTilesSpec {
    std::string layoutKey;
    std::vector<Point> slots;
    size_t tiles = 0;  // how many tiles lie on the slots (0: one per slot)
    std::function<std::string(int)> picture;
    std::string sound = "holdPuzzleWoodPiece";
    double pickFactor = 0.4, dropFactor = 0.9;
    double snapDistance = 35;
    std::function<void()> afterDrop;  // the solved test
};

class LooseTiles {
public:
    void build(PuzzleScene& scene, engine::Group& parent, LooseTilesSpec spec);
    const std::vector<Point>& positions() const { return positions_; }
    void resetToStart();  // every tile to its saved point at once
    std::vector<std::shared_ptr<engine::Image>> tiles;

private:
    PuzzleScene* scene_ = nullptr;
    LooseTilesSpec spec_;
    std::vector<Point> positions_;
    struct Drag { double markX = 0, markY = 0; };
    std::vector<Drag> drags_;
    size_t tileCount() const { return spec_.tiles ? spec_.tiles : spec_.slots.size(); }
    bool touch(int i, const engine::TouchEvent& e);
};

// ---------------------------------------------------------------- miniature

// A group over the object in the location's picture: a piece saved at (x, y)
// stands at (group x + scaleX * x, group y + scaleY * y). It takes no touches.
std::shared_ptr<engine::Group> miniatureGroup(engine::Group& parent, double x, double y, double scaleX, double scaleY);

}  // namespace wh
