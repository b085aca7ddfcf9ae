// The canoe that carries the player between the beach below the fort and the
// island's landing. Each side holds one: the canoe picture inside a group
// that travels, and the paddle lying in it, which stays behind.
//
// A departure (only while the canoe rests at its berth) hides the paddle,
// the overlay and the scene's spots, saves the other side's crossing flag,
// plays the splash, sends the canoe off and fades to the other side after
// 2000 ms. The other side, when shown with its flag set, clears it first and
// saves, then brings the canoe in from its arrival point; the paddle shows
// when it lands. The landing scrape is a sound only, left to run after the
// scene (on the mainland only while that beach is still the current scene).
#pragma once

#include "library/scene_frame.h"

namespace wh {

struct CanoeSide {
    std::string otherScene;
    std::string arrivingFlag;   // this side's crossing flag
    std::string departingFlag;  // the other side's, set on departure
    engine::Vec2 berth;
    engine::Vec2 departTo;
    double departScale = 1;
    TimeMs departTime = 3000;
    engine::Vec2 arriveFrom;
    double arriveScale = 1;
    TimeMs arriveTime = 3000;
    TimeMs scrapeDelay = 2800;
    bool scrapeOnlyWhileHere = false;
    std::string canoePicture = "images/objects/obj_beach_canoe.png";
    std::string paddle;               // the paddle's picture in the scene's definition
    std::vector<std::string> spots;   // the spots a departure switches off
};

class CanoeCrossing {
public:
    // Builds the canoe group at the berth, above everything built so far.
    void build(GameScene& scene, CanoeSide side);
    bool atBerth() const;
    // A tap that starts a crossing: nothing unless the canoe rests at its berth.
    void depart();
    // The arrival, in the arriving side's "will show", when its flag is set.
    void arriveIfDue();

    std::shared_ptr<engine::Group> group;
    std::shared_ptr<engine::Image> canoe;

private:
    GameScene* scene_ = nullptr;
    CanoeSide side_;
};

}  // namespace wh
