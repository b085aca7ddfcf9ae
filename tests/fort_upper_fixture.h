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

    // Progress flags saved before the game starts.
    void seedFlags(const std::vector<std::string>& flags) {
        json s = json::object();
        for (auto& f : flags) s[f] = true;
        seedSteps(s);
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
