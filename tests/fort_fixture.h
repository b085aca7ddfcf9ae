// Helpers of the fort's scene tests.
#pragma once

#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/puzzle_scene.h"
#include "library/scene_frame.h"
#include "library/state.h"

#include <cmath>

namespace fort_test {

using json = nlohmann::json;

class FortTest : public testing_support::SceneTest {
protected:
    void seed(const std::string& file, const std::string& content) { testing_support::writeFile(docs() / file, content); }
    void seedSteps(const json& flags) { seed("table_steps.json", flags.dump()); }
    void seedItems(const json& items) { seed("table_items.json", items.dump()); }

    bool wrongItemText() {
        std::string b = banner();
        return b == "That doesn't seem to work" || b == "Nothing happens" || b == "You can't use that here";
    }
    bool flagSaved(const std::string& flag) {
        auto s = saved("table_steps.json");
        return s.is_object() && s.value(flag, false);
    }
    json savedItems() { return savedExists("table_items.json") ? saved("table_items.json") : json::array(); }
    bool holds(const std::string& item) {
        for (auto& i : savedItems())
            if (i == item) return true;
        return false;
    }
    json layout(const std::string& key) { return saved("table_settings.json")[key]; }
    double alphaOf(const std::string& picture) { return game()->picture(picture)->alpha; }
    void tapBack() {
        auto b = game()->backButton->canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    void tapCentre(const engine::DisplayObject& o) {
        auto b = o.canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // Waits in steps of 10 ms until the named scene shows and the curtain has gone.
    void waitForScene(const std::string& name, long long limit = 4000) {
        auto curtainUp = [] { return wh::core.fadeRect && wh::core.fadeRect->alpha > 0; };
        long long t = 0;
        for (; t < limit && (scene() != name || curtainUp() || engine::scenes().transitioning()); t += 10) wait(10);
        ASSERT_EQ(scene(), name);
        ASSERT_LT(t, limit);
    }
    static engine::ChannelInfo channel(int c) { return engine::audio().info(c); }
    // The armed hot spot of that name in the state dump, or null.
    json armed(const std::string& name) {
        json s = state();
        for (auto& h : s["hotspots"])
            if (h["name"] == name) return h;
        return nullptr;
    }
    // A drag about a centre, from the angle `from` by `degrees` (clockwise on
    // screen), in steps of at most 10 degrees, at radius r.
    void turnAbout(double cx, double cy, double r, double from, double degrees) {
        auto at = [&](double deg) {
            double a = deg * M_PI / 180;
            return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
        };
        auto [x0, y0] = at(from);
        engine::injectTouch(engine::TouchPhase::Began, x0, y0);
        int n = std::max(1, static_cast<int>(std::ceil(std::abs(degrees) / 10)));
        for (int i = 1; i <= n; ++i) {
            auto [x, y] = at(from + degrees * i / n);
            engine::injectTouch(engine::TouchPhase::Moved, x, y);
            wait(5);
        }
        auto [x1, y1] = at(from + degrees);
        engine::injectTouch(engine::TouchPhase::Ended, x1, y1);
    }
};

}  // namespace fort_test
