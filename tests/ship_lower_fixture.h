// Helpers of the lower ship's scene tests.
#pragma once

#include "game_fixture.h"

#include "engine/audio.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/scene_frame.h"
#include "library/state.h"

namespace ship_lower {

using nlohmann::json;
namespace fs = std::filesystem;

class ShipLowerTest : public testing_support::SceneTest {
public:
    fs::file_time_type writtenAt(const std::string& file) { return fs::last_write_time(docs() / file); }

    // Taps the middle of the shown picture of the item.
    void tapItemPicture(const std::string& item) {
        auto r = itemRect(item);
        ASSERT_TRUE(r.is_object()) << item << " is not shown";
        tapCentreOf(r);
    }
};

}  // namespace ship_lower
