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
    static bool overlap(const json& a, const json& b) {
        auto x = [](const json& r) { return r["x"].get<double>(); };
        auto y = [](const json& r) { return r["y"].get<double>(); };
        auto w = [](const json& r) { return r["w"].get<double>(); };
        auto h = [](const json& r) { return r["h"].get<double>(); };
        return x(a) < x(b) + w(b) && x(b) < x(a) + w(a) && y(a) < y(b) + h(b) && y(b) < y(a) + h(a);
    }
};

}  // namespace ship_lower
