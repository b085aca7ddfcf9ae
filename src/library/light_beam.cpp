/*
 * Tells from two progress flags whether a beam stage is due, and ends a run by leaving for the
 * named scene or handing control back here.
 */
#include "library/light_beam.h"

#include "engine/scenes.h"
#include "library/library_core.h"
#include "library/library_hud.h"

namespace wh {

bool beamStagePending(const std::string& handOver, const std::string& shown) {
    return steps.isSet(handOver) && !steps.isSet(shown);
}

void beamReturn(GameScene& scene, const std::vector<std::string>& spots) {
    std::string back = settings.getString("lightBeamCutSceneRedirectScene");
    // An unregistered name counts as none, so the player still gets the controls back.
    if (!back.empty() && engine::scenes().isRegistered(back)) {
        core.fadeToScene(back);
        return;
    }
    hud.show();
    for (auto& s : spots) scene.setSpot(s, true);
}

}  // namespace wh
