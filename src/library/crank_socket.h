// A socket that takes a handle, turns it, and (for the crank handle) gives it
// back: the fort's gate winch, the third rampart's crank, the crank room's
// plate and the hall's left door. A tap on the socket, in this order:
//
//   turned, takes back  the hub and arm go, the handle returns to the satchel
//                       (a hidden copy carrying the item id is handed over),
//                       the taken flag is saved; a further tap repeats this
//   fitted              the turned flag is saved, the turn sound plays, the
//                       arm turns to its angle, and the instance's own
//                       consequence runs; a one-shot socket answers no more
//                       taps in this visit
//   the item selected   the fitted flag is saved, the item leaves the
//                       satchel, the fit sound plays, hub and arm show
//   another item        a wrong-item text, the selection stays
//   nothing             "somethingIsMissing"
//
// Entered again, the socket draws hub and arm from the flags.
#pragma once

#include "library/scene_frame.h"

#include <functional>
#include <memory>
#include <string>

namespace wh {

struct CrankSocketSpec {
    std::string item = "crank_handle";
    std::string placedFlag, turnedFlag;
    std::string takenFlag;            // "": the handle is never given back
    std::string hub, arm;             // picture names of the scene ("" for none)
    std::string copyPicture;          // the hidden copy's picture (default: the item's own)
    double turnedAngle = 80;
    TimeMs turnTime = 500;
    bool drawTurned = true;           // a later entry draws the arm turned
    bool oneShot = false;             // from the turn on, taps do nothing in this visit
    std::string fitSound = "crewBunkPuzzleToolInSlot";
    double fitFactor = 0.5;
    std::string fitText = "crankFits";
    std::string turnSound = "metalHandle3";
    double turnFactor = 1;
    std::string takeText = "takeCrankHandle";
    std::function<void()> onTurn;     // the instance's consequence of the turn
    std::function<void()> onFit;
};

class CrankSocket {
public:
    // When the scene is created (after its pictures are built).
    void build(GameScene& scene, CrankSocketSpec spec);
    // Hub and arm from the flags (the scene calls it before it is shown).
    void applyState();
    void tap();
    bool fitted() const;
    bool turned() const;

private:
    GameScene* scene_ = nullptr;
    CrankSocketSpec spec_;
    std::shared_ptr<engine::Image> copy_;  // handed to the satchel on the take
    bool spent_ = false;
    void setShown(bool shown);
};

}  // namespace wh
