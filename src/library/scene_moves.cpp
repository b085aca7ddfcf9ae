// The kinds of move between scenes, with their sounds and soundtrack switches.
#include "engine/random.h"
#include "library/library_core.h"
#include "library/scene_frame.h"
#include "tables/table_scenes.h"

namespace wh {

// The time stays 0 here, which performMove reads as 1200 ms for a walk or a zoom.
Move walk(const std::string& to, engine::Vec2 point, Footsteps steps, double scale) {
    return Move{.to = to, .kind = MoveKind::Walk, .point = point, .scale = scale, .footsteps = steps};
}

Move zoomInto(const std::string& to, engine::Vec2 point, double scale, Footsteps steps) {
    return Move{.to = to, .kind = MoveKind::Zoom, .point = point, .scale = scale, .footsteps = steps};
}

Move fadeTo(const std::string& to, Footsteps steps, TimeMs time) {
    return Move{.to = to, .kind = MoveKind::Fade, .footsteps = steps, .time = time};
}

Move slideLeft(const std::string& to, Footsteps steps) {
    return Move{.to = to, .kind = MoveKind::SlideLeft, .footsteps = steps};
}

Move slideRight(const std::string& to, Footsteps steps) {
    return Move{.to = to, .kind = MoveKind::SlideRight, .footsteps = steps};
}

// Slides are named after the way the picture travels, not the player: climbing brings the new
// scene in from the top, so it is SlideDown.
Move ladderUp(const std::string& to, double factor) {
    return Move{.to = to, .kind = MoveKind::SlideDown, .footsteps = Footsteps::Ladder, .footstepsFactor = factor};
}

Move ladderDown(const std::string& to, double factor) {
    return Move{.to = to, .kind = MoveKind::SlideUp, .footsteps = Footsteps::Ladder, .footstepsFactor = factor};
}

// A factor of 0 or less picks the default of the ground: Stone with 0 plays at 0.5, with 0.8 at
// 0.8. A factor of 0 therefore does not mute the steps; Footsteps::None does.
void playFootsteps(Footsteps steps, double factor) {
    switch (steps) {
        case Footsteps::None: return;
        case Footsteps::Gravel:
            // The random number completes the sound's name, so a 3 plays footstepsGravel3.
            core.playSoundFX("footstepsGravel" + std::to_string(engine::randomInt(1, 5)), 0, factor > 0 ? factor : 0.6);
            return;
        case Footsteps::Stone: core.playSoundFX("footstepsStonePath", 0, factor > 0 ? factor : 0.5); return;
        case Footsteps::Ship: core.playSoundFX("shipStepsFootsteps", 0, factor > 0 ? factor : 0.4); return;
        case Footsteps::Ladder: core.playSoundFX("ladderFootsteps", 0, factor > 0 ? factor : 0.5); return;
    }
}

void performMove(const Move& m, const std::string& fromScene, engine::Group& view) {
    // A named sound replaces the footsteps even when the move sets both.
    if (!m.sound.empty()) core.playSoundFX(m.sound, 0, m.soundFactor);
    else playFootsteps(m.footsteps, m.footstepsFactor);

    switch (m.kind) {
        case MoveKind::Walk:
        case MoveKind::Zoom:
            // Walks and zooms differ only in the values their Move carries. The other kinds ignore
            // the point, the scale and the view.
            core.zoomFadeToScene(m.to, m.point.x, m.point.y, view, m.scale, m.time > 0 ? m.time : 1200, 800, m.params);
            break;
        case MoveKind::Fade: core.fadeToScene(m.to, m.time > 0 ? m.time : 400, m.params); break;
        case MoveKind::SlideLeft: core.slideLeftToScene(m.to, m.time > 0 ? m.time : 850, m.params); break;
        case MoveKind::SlideRight: core.slideRightToScene(m.to, m.time > 0 ? m.time : 850, m.params); break;
        case MoveKind::SlideUp: core.slideUpToScene(m.to, m.time > 0 ? m.time : 850, m.params); break;
        case MoveKind::SlideDown: core.slideDownToScene(m.to, m.time > 0 ? m.time : 850, m.params); break;
    }
    // Across a music border the soundtrack switches with the change, once it
    // has begun, so that a change overtaking it undoes the switch.
    const SceneInfo* from = findSceneInfo(fromScene);
    const SceneInfo* to = findSceneInfo(m.to);
    // Both scenes must be in the table, or the music is left as it is. Equal types are passed on
    // too, as nothing is compared here.
    if (from && to) core.switchSoundtrack(from->musicType, to->musicType);
}

}  // namespace wh
