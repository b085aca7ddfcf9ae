/*
 * Saves two kinds of progress as scenes are entered: the current scene with its music type, and
 * the clue photos in the slideshow.
 */
#include "library/scene_frame.h"

#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/state.h"

namespace wh {

void recordCurrentScene(const std::string& name, const std::string& musicType) {
    settings.set("currentScene", name);
    settings.set("currentSceneMusicType", musicType);
    saveSettings();
}

void clueCloseUp(const std::string& photoId, const std::string& flag) {
    if (photoId.empty() || steps.isSet(flag)) return;
    steps.set(flag);
    saveSteps();
    if (!contains(slideshow, photoId)) {
        slideshow.push_back(photoId);
        saveSlideshow();
    }
    // The id is captured by copy, as the caller's string may be gone when the timer fires.
    engine::scheduler().after(200, [photoId] { core.showCameraAnimation(photoId); });
}

}  // namespace wh
