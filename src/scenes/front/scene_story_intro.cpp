// The opening letter, after Start in the main menu. Its Continue uncovers
// the photo, zooms into it and leads to the opening beach.
#include "scenes/front/front_common.h"

namespace wh {

namespace {

const front::LetterLayout kIntro = {
    .scene = "scene_story_intro",
    .background = "images/scenes_story/scene_story_intro.jpg",
    .objectsInside = "images/objects_story/obj_story_intro_items_inside.jpg",
    .objectsAbove = "images/objects_story/obj_story_intro_items_above.jpg",
    .photo = "images/objects_story/obj_story_intro_photo.jpg",
    .letter = "images/objects_story/obj_story_intro_letter.jpg",
    .wideLetter = "images/objects_story/obj_story_intro_letter_widescreen.jpg",
    .textKey = "storyIntroText",
    .widePanelH = 380,
};

}  // namespace

static front::LetterRegistrar registrar(kIntro);

}  // namespace wh
