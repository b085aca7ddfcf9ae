// The credits: a page of text with the maker's web site and social pages.
// Its back button returns to the settings screen.
#include "scenes/front/front_common.h"

#include <memory>

namespace wh {

namespace {

// Panel 800 x 550 at centerY + 50 (wide: 380 tall at centerY + 30); the
// centred body around centerY (wide: centerY - 30), above the button row.
const front::TextPageLayout kCredits = {
    .titleKey = "btnCredits", .bodyKey = "credits", .backTo = "scene_settings",
    .panelW = 800, .panelH = 550, .panelY = 50, .widePanelH = 380, .widePanelY = 30,
    .bodyW = 700, .bodySize = 20, .wideBodySize = 20, .bodyY = 0, .wideBodyY = -30,
    .bodyH = 370, .wideBodyH = 240,
    .centred = true, .links = true,
};

}  // namespace

static engine::SceneRegistrar registrar("scene_settings_credits",
                                        [] { return std::make_unique<front::TextPageScene>(kCredits); });

}  // namespace wh
