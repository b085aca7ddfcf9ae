/*
 * Takes an item through the stages placed, turned and taken back, each kept as a saved step flag,
 * so a later visit can redraw the socket from the flags. tap() tests the latest stage first: the
 * placed flag stays set after the turn, and testing it earlier would hide the take-back. build()
 * needs the scene's pictures and must precede the rest.
 */
#include "library/crank_socket.h"

#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_inventory.h"
#include "library/library_message.h"

namespace wh {

using engine::scheduler;

void CrankSocket::build(GameScene& scene, CrankSocketSpec spec) {
    scene_ = &scene;
    spec_ = std::move(spec);
    spent_ = false;
    copy_.reset();
    // The copy waits unseen outside the canvas. It exists only when a taken flag is named, the
    // same condition under which tap() hands it over.
    if (!spec_.takenFlag.empty()) {
        std::string path = spec_.copyPicture.empty() ? "images/items/item_" + spec_.item + ".jpg" : spec_.copyPicture;
        copy_ = engine::newImage(&scene.view(), path, -200, -200);
        copy_->name = "handedOver:" + spec_.item;
        copy_->itemName = spec_.item;
        copy_->alpha = 0;
        copy_->isVisible = false;
    }
}

// Taking the handle back leaves the placed flag set, so the taken flag has to overrule it here.
bool CrankSocket::fitted() const {
    return steps.isSet(spec_.placedFlag) && (spec_.takenFlag.empty() || !steps.isSet(spec_.takenFlag));
}

bool CrankSocket::turned() const { return !spec_.turnedFlag.empty() && steps.isSet(spec_.turnedFlag); }

void CrankSocket::setShown(bool shown) {
    for (const std::string& name : {spec_.hub, spec_.arm}) {
        if (name.empty()) continue;
        if (shown) scene_->showPicture(name);
        else scene_->hidePicture(name);
    }
}

void CrankSocket::applyState() {
    spent_ = false;
    setShown(fitted());
    if (auto arm = spec_.arm.empty() ? nullptr : scene_->picture(spec_.arm))
        arm->rotation = (spec_.drawTurned && turned()) ? spec_.turnedAngle : 0;
}

void CrankSocket::tap() {
    if (spent_) return;
    bool takesBack = !spec_.takenFlag.empty();
    if (takesBack && turned()) {
        setShown(false);
        message.show(core.getLangText(spec_.takeText));
        inventory.addItemToInventory(*copy_);
        steps.set(spec_.takenFlag);
        saveSteps();
        return;
    }
    // Without a taken flag a turned socket comes here again, so each further tap repeats the sound
    // and onTurn unless oneShot is set.
    if (steps.isSet(spec_.placedFlag)) {
        steps.set(spec_.turnedFlag);
        saveSteps();
        if (spec_.oneShot) spent_ = true;
        core.playSoundFX(spec_.turnSound, 0, spec_.turnFactor);
        if (auto arm = spec_.arm.empty() ? nullptr : scene_->picture(spec_.arm)) {
            // A quick second tap would otherwise leave two tweens working on the same rotation.
            scheduler().cancelTweensOf(arm.get());
            scheduler().to(arm, {.rotation = spec_.turnedAngle}, {.time = spec_.turnTime});
        }
        if (spec_.onTurn) spec_.onTurn();
        return;
    }
    if (currentSelectedItem == spec_.item) {
        steps.set(spec_.placedFlag);
        saveSteps();
        inventory.removeItemFromInventory(spec_.item);
        core.playSoundFX(spec_.fitSound, 0, spec_.fitFactor);
        setShown(true);
        if (auto arm = spec_.arm.empty() ? nullptr : scene_->picture(spec_.arm)) arm->rotation = 0;
        if (!spec_.fitText.empty()) message.show(core.getLangText(spec_.fitText));
        if (spec_.onFit) spec_.onFit();
        return;
    }
    if (!currentSelectedItem.empty()) {
        message.wrongItem();
        return;
    }
    message.show(core.getLangText("somethingIsMissing"));
}

}  // namespace wh
