// Puzzle scenes: a close-up holding a board the player works until a fixed
// solved state shows.
//
// The frame of every puzzle: the puzzle soundtrack while it is open (the
// moves in and out switch it, since the registry gives puzzles their own
// music type); "puzzle" recorded once shown; the layout saved after every
// move; the board inert once solved or while a move animates (the busy
// lock); and one of two solve sequences:
//   returning  the solved flag is saved, the controls and the overlay go
//              (and the overlay takes no more touches), the solve sound
//              plays, the clue is used up, and after the pause the music
//              switches back and the scene fades to its parent, which plays
//              the consequence once (a Reward there);
//   in place   the solved flag is saved, the clue is used up, the reset
//              button goes, and the scene's own opening plays; the player
//              takes what it reveals and leaves by the back button.
#pragma once

#include "library/scene_frame.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

struct PuzzleDef {
    std::string layoutKey;          // "" for a board that saves nothing
    std::vector<std::string> companionKeys;  // reset together with the layout
    std::string solvedFlag;
    bool returning = true;
    // The solve sound: at once or after a delay; or a rumbling shake.
    std::string solveSound = "unlock1";
    double solveFactor = 1;
    TimeMs solveSoundDelay = 0;
    bool solveRumble = false;
    TimeMs pause = 600;             // before the return
    TimeMs returnFade = 650;
    std::string returnParam;        // a scene parameter set true on the return
    bool musicBackAtOnce = false;   // switch the soundtrack at the solve, not at the return
    std::string photoUsed;          // the clue photo the solve uses up
    std::string cardUsed;           // or the clue card
    bool hasReset = false;
    bool resetWhenSolved = false;   // the reset still rewrites the layout of a solved board
};

class PuzzleScene : public GameScene {
public:
    using GameScene::GameScene;

    virtual PuzzleDef puzzle() = 0;
    // A board reset to the start layout (the reset button).
    virtual void resetBoard() {}
    // The in-place opening (the board slides or flies away).
    virtual void openInPlace() {}

    const PuzzleDef& puzzleDef() const { return pdef_; }
    bool solved() const;
    bool busy() const { return busy_; }
    void setBusy(bool busy) { busy_ = busy; }
    // True while a move may be made: not solved and not busy.
    bool acceptsMoves() const { return !solved() && !busy_; }

    // Writes the layout and saves the whole settings table.
    void saveLayout(const json& layout);
    // Runs the solve sequence once.
    void solve();

    // The reset button, where the puzzle has one.
    std::shared_ptr<engine::Image> resetButton;

    void create(engine::Group& view, const Params& params) override;
    void show(engine::Phase phase, engine::Group& view, const Params& params) override;

protected:
    PuzzleDef pdef_;
    void onResize() override;

private:
    bool busy_ = false;
    bool solving_ = false;
};

// Pieces of the layout checks (WH_LAYOUT_CHECK, state.h).
bool isPointList(const json& v, size_t n);
bool isNumberList(const json& v, size_t n);
bool isBoolList(const json& v, size_t n);
// A list of n records, each holding numbers under `numberKeys` and strings under `stringKeys`.
bool isRecordList(const json& v, size_t n, const std::vector<std::string>& numberKeys,
                  const std::vector<std::string>& stringKeys = {});
// An angle from 0 to 360, both included (a dial may rest on 360).
bool isAngle(const json& v);
bool isAngleList(const json& v, size_t n);
// A number that is one of `values`; a list of n such numbers.
bool isOneOf(const json& v, const std::vector<double>& values);
bool isListOf(const json& v, size_t n, const std::vector<double>& values);
// No two entries of the list alike, but for entries equal to `free` (an empty slot).
bool noTwoAlike(const json& v, const json& free = json());
// Exactly the entries of the key's start layout, in any order: every tile of
// a swap board on a home cell of its own.
bool rearrangesStart(const json& v, std::string_view key);
// At most `most` whole numbers from `low` to `high` (a board's last entries).
bool isHistory(const json& v, size_t most, double low, double high);

}  // namespace wh
