// Helpers of the tests of the fort's upper scenes: the ramparts, the lookout
// and the tower.
#pragma once

#include "game_fixture.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/scene_frame.h"
#include "library/state.h"

#include <cmath>
#include <sstream>

class FortUpper : public testing_support::SceneTest {
protected:
    using json = nlohmann::json;

    void seed(const std::string& file, const std::string& content) { testing_support::writeFile(docs() / file, content); }
    // Progress flags saved before the game starts.
    void seedFlags(const std::vector<std::string>& flags) {
        json s = json::object();
        for (auto& f : flags) s[f] = true;
        seed("table_steps.json", s.dump());
    }
    void seedItems(const std::vector<std::string>& ids) { seed("table_items.json", json(ids).dump()); }
    bool wrongItemText() {
        std::string b = banner();
        return b == "That doesn't seem to work" || b == "Nothing happens" || b == "You can't use that here";
    }
    bool flagSaved(const std::string& flag) {
        auto s = saved("table_steps.json");
        return s.is_object() && s.value(flag, false);
    }
    json savedItems() { return savedExists("table_items.json") ? saved("table_items.json") : json::array(); }
    bool holds(const std::string& id) {
        for (auto& i : savedItems())
            if (i == id) return true;
        return false;
    }
    json savedSetting(const std::string& key) {
        auto s = saved("table_settings.json");
        return s.is_object() && s.contains(key) ? s[key] : json();
    }
    engine::DisplayObject* named(const std::string& name) { return testing_support::inScene(name); }
    void tapBack() {
        auto b = game()->backButton->canvasBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    bool curtainUp() { return wh::core.fadeRect && wh::core.fadeRect->alpha > 0; }
    // Waits in steps of 10 ms until the named scene shows; returns the time taken.
    long long waitForScene(const std::string& name, long long limit = 6000) {
        long long t = 0;
        for (; t < limit && scene() != name; t += 10) wait(10);
        EXPECT_EQ(scene(), name);
        return t;
    }
    void settle(const std::string& name) {
        waitForScene(name);
        for (int t = 0; t < 3000 && (curtainUp() || engine::scenes().transitioning()); t += 10) wait(10);
    }
    static std::string num(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    // A drag about a centre through clock angles (clockwise from upright), in
    // steps of at most 5 degrees, on the circle of radius r.
    std::vector<std::string> dragLines(double cx, double cy, double r, const std::vector<double>& angles) {
        auto at = [&](const char* cmd, double a) {
            double rad = a * M_PI / 180;
            return std::string(cmd) + " " + num(cx + r * std::sin(rad)) + " " + num(cy - r * std::cos(rad));
        };
        std::vector<std::string> lines = {at("down", angles[0])};
        for (size_t k = 1; k < angles.size(); ++k) {
            double from = angles[k - 1], to = angles[k];
            int n = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 5)));
            for (int i = 1; i <= n; ++i) lines.push_back(at("move", from + (to - from) * i / n));
        }
        return lines;
    }
    std::string upAt(double cx, double cy, double r, double a) {
        double rad = a * M_PI / 180;
        return "up " + num(cx + r * std::sin(rad)) + " " + num(cy - r * std::cos(rad));
    }
    void run(const std::vector<std::string>& lines) {
        auto r = script(lines);
        ASSERT_EQ(r.exitCode, 0) << r.message;
    }
};
