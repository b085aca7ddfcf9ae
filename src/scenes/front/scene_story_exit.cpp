// The closing letter, after the map is found in the last cave. Its Continue
// leads to the thank-you screen.
#include "scenes/front/front_common.h"

namespace wh {

namespace {

const front::LetterLayout kExit = {
    .scene = "scene_story_exit",
    .background = "images/scenes_story/scene_story_exit.jpg",
    .objectsInside = "images/objects_story/obj_story_exit_items_inside.jpg",
    .objectsAbove = "images/objects_story/obj_story_exit_items_above.jpg",
    .photo = "",
    .letter = "images/objects_story/obj_story_exit_letter.jpg",
    .wideLetter = "images/objects_story/obj_story_exit_letter.jpg",  // the same letter on every screen
    .textKey = "storyExitText",
    .widePanelH = 350,
};

}  // namespace

static front::LetterRegistrar registrar(kExit);

}  // namespace wh
