// Helpers of the lower ship's scene tests: seeding the save files, reading
// what was saved, the hot spots armed and the sounds that play.
#pragma once

#include "game_fixture.h"

#include "engine/audio.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/scene_frame.h"
#include "library/state.h"

#include <set>

namespace ship_lower {

using nlohmann::json;
using testing_support::writeFile;
namespace fs = std::filesystem;

inline const std::set<std::string> kWrongItemTexts = {"That doesn't seem to work", "Nothing happens",
                                                      "You can't use that here"};

class ShipLowerTest : public testing_support::SceneTest {
public:
    void seed(const std::string& steps, const std::string& items, const std::string& photos = "[]") {
        writeFile(docs() / "table_steps.json", steps);
        writeFile(docs() / "table_items.json", items);
        writeFile(docs() / "table_slideshow.json", photos);
    }
    bool flag(const std::string& name) { return saved("table_steps.json").value(name, false); }
    json savedItems() { return saved("table_items.json"); }
    json photos() { return saved("table_slideshow.json"); }
    fs::file_time_type writtenAt(const std::string& file) { return fs::last_write_time(docs() / file); }

    std::vector<std::string> spotNames() {
        std::vector<std::string> names;
        json spots = state()["hotspots"];
        for (auto& s : spots) names.push_back(s["name"]);
        return names;
    }
    bool spotArmed(const std::string& name) {
        for (auto& n : spotNames())
            if (n == name) return true;
        return false;
    }
    // The canvas rectangle of an armed hot spot or a visible item picture, from the state dump.
    json spotRect(const std::string& name) {
        json spots = state()["hotspots"];
        for (auto& s : spots)
            if (s["name"] == name) return s;
        return nullptr;
    }
    json itemRect(const std::string& item) {
        json items = state()["items"];
        for (auto& s : items)
            if (s["item"] == item) return s;
        return nullptr;
    }
    void tapCentreOf(const json& r) {
        tap(r["x"].get<double>() + r["w"].get<double>() / 2, r["y"].get<double>() + r["h"].get<double>() / 2);
    }
    void tapItemPicture(const std::string& item) {
        auto r = itemRect(item);
        ASSERT_TRUE(r.is_object()) << item << " is not shown";
        tapCentreOf(r);
    }
    void tapBack() {
        auto b = game()->backButton->canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    bool wrongItemShown() { return kWrongItemTexts.count(banner()) > 0; }
    // Waits until the scene is `name`, at most `maxMs`.
    bool arrive(const std::string& name, long long maxMs = 3000) {
        for (long long t = 0; t < maxMs && scene() != name; t += 16) wait(16);
        return scene() == name;
    }
    // Closes the satchel bar, which covers the bottom of the screen.
    void closeSatchel() {
        if (!wh::itemsHolderOpen) return;
        auto b = wh::hud.satchelOpen->canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        wait(500);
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
