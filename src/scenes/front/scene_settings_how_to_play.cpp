// How to play: a page of instructions. Its back button returns to the main
// menu.
#include "scenes/front/front_common.h"

#include <memory>

namespace wh {

namespace {

// Panel 920 x 450 at centerY + 50 (wide: 360 tall at centerY + 45); the body
// fills the panel, right-aligned in Arabic.
const front::TextPageLayout kHowToPlay = {
    .titleKey = "btnHowToPlay", .bodyKey = "howToPlayText", .backTo = "scene_main_menu",
    .panelW = 920, .panelH = 450, .panelY = 50, .widePanelH = 360, .widePanelY = 45,
    .bodyW = 880, .bodySize = 24, .wideBodySize = 22, .bodyY = 50, .wideBodyY = 45,
    .bodyH = 420, .wideBodyH = 330,
    .centred = false, .links = false,
};

}  // namespace

static engine::SceneRegistrar registrar("scene_settings_how_to_play",
                                        [] { return std::make_unique<front::TextPageScene>(kHowToPlay); });

}  // namespace wh
