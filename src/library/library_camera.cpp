// The clue camera and the map marks of the core module.
#include "config.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "tables/table_scenes.h"

#include <algorithm>

namespace wh {

using engine::Easing;
using engine::scheduler;

namespace {

// Looks the id up in the scene table. takePhoto builds a picture path from the id only when this
// succeeds, so an id without a row shows unknown.jpg.
bool knownPhoto(const std::string& id) {
    for (auto& s : sceneTable())
        if (id == s.photoId) return true;
    return false;
}

}  // namespace

// The id is stored only once, but the animation plays on every call, also for a photo already in
// the slideshow. Saving comes first, so the record doesn't wait for the animation.
void Core::showCameraAnimation(const std::string& photoId) {
    if (!contains(slideshow, photoId)) {
        slideshow.push_back(photoId);
        saveSlideshow();
    }
    takePhoto(photoId);
}

// A set cameraGroup means an animation is running. Photos asked for meanwhile wait in photoQueue_,
// and finishPhoto starts them one by one in order of arrival.
void Core::takePhoto(const std::string& photoId) {
    if (cameraGroup) {
        photoQueue_.push_back(photoId);
        return;
    }
    auto group = engine::newGroup(&engine::stage());
    cameraGroup = group;
    group->name = "cameraGroup";
    auto blocker = engine::newRect(group.get(), centerX, centerY, kCanvasWidth, kCanvasHeight);
    blocker->name = "cameraPreventTouch";
    blocker->alpha = 0;
    blocker->isHitTestable = true;
    blocker->addTouchListener([](const engine::TouchEvent& e) { return e.phase == engine::TouchPhase::Began; });
    auto camera = engine::newImage(group.get(), "images/camera/obj_camera.png", 1280, 120);
    camera->rotation = 25;
    camera->alpha = 0.5;
    std::string picture = knownPhoto(photoId) ? "images/camera/viewfinder/" + photoId + ".jpg"
                                              : "images/camera/viewfinder/unknown.jpg";
    auto viewfinder = engine::newImage(group.get(), picture, centerX, centerY);
    viewfinder->alpha = 0;
    auto flash = engine::newRect(group.get(), centerX, centerY, kCanvasWidth, kCanvasHeight);
    flash->fill = {1, 1, 1, 1};
    flash->alpha = 0;
    inventory.hideItemsHolder();

    // All delays count from this call, not from the step before, so lengthening one step means
    // moving the later ones. The camera arrives by 2000 and has grown by 3000, the flash starts at
    // 4100, and the camera shrinks from 5000 to 6000.
    auto& s = scheduler();
    s.to(camera, {.x = 645.0, .y = 500.0, .rotation = 0.0, .alpha = 1.0}, {.time = 2000, .easing = Easing::InOutBack});
    s.after(850, [this] { playSoundFX("cameraSwipeOn", 0, 0.12); });
    s.to(camera, {.x = 2500.0, .y = 1965.0, .xScale = 15.0, .yScale = 15.0}, {.time = 1000, .delay = 2000});
    s.to(viewfinder, {.alpha = 1.0}, {.time = 1400, .delay = 2100});
    s.after(4100, [this, flash] {
        playSoundFX("cameraPhoto", 0, 0.5);
        scheduler().to(flash, {.alpha = 1.0}, {.time = 100, .onComplete = [flash] {
            scheduler().to(flash, {.alpha = 0.0}, {.time = 100});
        }});
    });
    s.after(4800, [viewfinder, blocker] {
        scheduler().to(viewfinder, {.alpha = 0.0}, {.time = 1100});
        blocker->isHitTestable = false;  // the player can act again
        blocker->isVisible = false;
    });
    s.to(camera, {.x = 645.0, .y = 500.0, .xScale = 1.0, .yScale = 1.0}, {.time = 1000, .delay = 5000});
    s.to(camera, {.x = 1290.0, .y = 120.0, .rotation = 25.0, .alpha = 0.5},
         {.time = 2000, .delay = 6000, .easing = Easing::InOutBack});
    s.after(6500, [this] { playSoundFX("cameraSwipeOff", 0, 0.15); });
    // The last camera move ends at 6000 + 2000 = 8000, so the group must not be removed earlier.
    s.after(8000, [this] { finishPhoto(); });
}

void Core::finishPhoto() {
    if (cameraGroup) cameraGroup->removeSelf();
    // Must be empty before takePhoto runs below, or the next photo would be put back in the queue
    // instead of shown.
    cameraGroup.reset();
    if (!photoQueue_.empty()) {
        std::string next = photoQueue_.front();
        photoQueue_.erase(photoQueue_.begin());
        takePhoto(next);
    }
}

void Core::removeCameraPhoto(const std::string& photoId) {
    // Removes every copy of the id. An id that isn't there changes nothing here, yet the steps
    // below still run.
    std::erase(slideshow, photoId);
    saveSlideshow();
    hud.refreshPhotoCount();
    settings.set("cameraSlideNumber", "");
    saveSettings();
}

void Core::updateMap(const std::string& mapKey) {
    // Only the first visit to a non-empty key reaches the save.
    if (mapKey.empty() || mapScenes.isVisited(mapKey)) return;
    mapScenes.setVisited(mapKey);
    saveMap();
}

void Core::showHelpDialog(const std::string& text) { hud.showHelpDialog(text); }

}  // namespace wh
