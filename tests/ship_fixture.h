// Helpers of the ship's scene tests: seeded saves, the saved flags and
// satchel, armed hot spots, drags along a circle.
#pragma once

#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/scene_frame.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace ship_tests {

using nlohmann::json;
using testing_support::writeFile;

class ShipTest : public testing_support::SceneTest {
protected:
    void seed(const std::string& steps, const std::string& items = "[]", const std::string& settings = "",
              const std::string& photos = "[]") {
        writeFile(docs() / "table_steps.json", steps);
        writeFile(docs() / "table_items.json", items);
        writeFile(docs() / "table_slideshow.json", photos);
        if (!settings.empty()) writeFile(docs() / "table_settings.json", settings);
    }
    bool flag(const std::string& f) {
        auto s = saved("table_steps.json");
        return s.is_object() && s.value(f, false);
    }
    json savedSettings() { return saved("table_settings.json"); }
    bool holds(const std::string& item) {
        json list = saved("table_items.json");
        for (auto& i : list)
            if (i == item) return true;
        return false;
    }
    bool armed(const std::string& spot) {
        json dump = state();
        for (auto& s : dump["hotspots"])
            if (s["name"] == spot) return true;
        return false;
    }
    // The armed hot spot of that name holds the canvas point.
    bool spotHolds(const std::string& spot, double x, double y) {
        json dump = state();
        for (auto& s : dump["hotspots"])
            if (s["name"] == spot) {
                double l = s["x"], t = s["y"], w = s["w"], h = s["h"];
                return x >= l && x <= l + w && y >= t && y <= t + h;
            }
        return false;
    }
    bool itemShown(const std::string& item) {
        json dump = state();
        for (auto& i : dump["items"])
            if (i["item"] == item) return true;
        return false;
    }
    bool isWrongItemText(const std::string& text) {
        for (const char* key : {"wrongItemMessage1", "wrongItemMessage2", "wrongItemMessage3"})
            if (text == wh::core.getLangText(key)) return true;
        return false;
    }
    engine::DisplayObject* object(const std::string& name) { return testing_support::inScene(name); }
    double alphaOf(const std::string& name) {
        auto* o = object(name);
        return o ? o->alpha : -1;
    }
    void tapBack() {
        auto b = game()->backButton->canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // The bar covers the bottom of the scene; a tap on the open satchel closes it.
    void closeSatchel() {
        if (!wh::itemsHolderOpen) return;
        auto b = wh::hud.satchelOpen->canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        wait(500);
    }
    // A drag along the circle of radius r about (cx, cy), from angle `from` to
    // angle `to` (degrees, clockwise on screen), in steps of at most 10
    // degrees; `afterMove` runs after every move.
    void dragArc(double cx, double cy, double r, double from, double to,
                 const std::function<void()>& afterMove = {}) {
        using engine::TouchPhase;
        auto at = [&](double deg, double& x, double& y) {
            x = cx + r * std::cos(deg * M_PI / 180);
            y = cy + r * std::sin(deg * M_PI / 180);
        };
        double x, y;
        at(from, x, y);
        engine::injectTouch(TouchPhase::Began, x, y);
        int n = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 10)));
        for (int i = 1; i <= n; ++i) {
            at(from + (to - from) * i / n, x, y);
            engine::injectTouch(TouchPhase::Moved, x, y);
            wait(5);
            if (afterMove) afterMove();
        }
        engine::injectTouch(TouchPhase::Ended, x, y);
    }
    // The distance of two angles, whole turns apart counting as none.
    static double angleGap(double a, double b) {
        double d = std::fmod(std::fabs(a - b), 360.0);
        return std::min(d, 360 - d);
    }
};

}  // namespace ship_tests
