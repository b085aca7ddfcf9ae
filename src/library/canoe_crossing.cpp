/*
 * Carries a canoe group from one scene to the other, with two saved step flags as the link.
 * depart() sets the other side's flag and fades away; there, arriveIfDue() finds the flag, clears
 * it and plays the landing. build() has to run first, because the other methods work on the group
 * and the scene it stores.
 */
#include "library/canoe_crossing.h"

#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"

namespace wh {

using engine::scheduler;

void CanoeCrossing::build(GameScene& scene, CanoeSide side) {
    scene_ = &scene;
    side_ = std::move(side);
    group = engine::newGroup(&scene.view());
    group->name = "canoe";
    group->x = side_.berth.x;
    group->y = side_.berth.y;
    canoe = engine::newImage(group.get(), side_.canoePicture, 0, 0);
    canoe->name = "canoePicture";
    // The group has just been added above the paddle, so the paddle is lifted back over the canoe.
    if (auto paddle = scene.picture(side_.paddle)) paddle->toFront();
}

// Compares x alone and without tolerance, so the test turns false as soon as a tween has moved the
// canoe.
bool CanoeCrossing::atBerth() const { return group && group->x == side_.berth.x; }

void CanoeCrossing::depart() {
    if (!atBerth()) return;
    scene_->hidePicture(side_.paddle);
    hud.hideUntouchable();
    for (auto& s : side_.spots) scene_->setSpot(s, false);
    steps.set(side_.departingFlag);
    saveSteps();
    core.playSoundFX("waterSplash1", 0, 0.5);
    scheduler().to(group, {.x = side_.departTo.x, .y = side_.departTo.y, .xScale = side_.departScale,
                           .yScale = side_.departScale},
                   {.time = side_.departTime});
    // With the default departTime of 3000 the fade starts a second before the canoe reaches
    // departTo.
    std::string other = side_.otherScene;
    scene_->after(2000, [other] { core.fadeToScene(other); });
}

void CanoeCrossing::arriveIfDue() {
    if (!steps.isSet(side_.arrivingFlag)) return;
    steps.set(side_.arrivingFlag, false);
    saveSteps();
    scene_->hidePicture(side_.paddle);
    group->x = side_.arriveFrom.x;
    group->y = side_.arriveFrom.y;
    group->xScale = group->yScale = side_.arriveScale;
    GameScene* scene = scene_;
    std::string paddle = side_.paddle;
    scheduler().to(group, {.x = side_.berth.x, .y = side_.berth.y, .xScale = 1.0, .yScale = 1.0},
                   {.time = side_.arriveTime, .onComplete = [scene, paddle] { scene->showPicture(paddle); }});
    // The scrape is a sound only; it is not tied to the visit.
    std::string here = scene_->name();
    // With the defaults the scrape sounds at 2800 ms, 200 ms before the canoe lands.
    bool onlyWhileHere = side_.scrapeOnlyWhileHere;
    scheduler().after(side_.scrapeDelay, [here, onlyWhileHere] {
        if (onlyWhileHere && settings.getString("currentScene") != here) return;
        core.playSoundFX("digging1", 0, 0.1);
    });
}

}  // namespace wh
