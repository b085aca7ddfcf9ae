// The moves the ship's play-through shares between its files.
#pragma once

#include "playthrough_rows.h"

#include "library/library_core.h"
#include "tables/table_scenes.h"

namespace playthrough::ship {

// A drag along the circle of radius r about (cx, cy) from angle `from` to
// `to` (degrees, clockwise on screen), in steps of at most 10 degrees.
inline void turnAbout(Playthrough& p, double cx, double cy, double r, double from, double to) {
    auto point = [&](double deg) {
        return std::pair{cx + r * std::cos(deg * M_PI / 180), cy + r * std::sin(deg * M_PI / 180)};
    };
    auto [x0, y0] = point(from);
    std::vector<std::string> lines = {Playthrough::at("down", x0, y0)};
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 10)));
    for (int i = 1; i <= n; ++i) {
        auto [x, y] = point(from + (to - from) * i / n);
        lines.push_back(Playthrough::at("move", x, y));
        lines.push_back("wait 5");
    }
    auto [x1, y1] = point(to);
    lines.push_back(Playthrough::at("up", x1, y1));
    lines.push_back("wait 50");
    p.run(lines);
}

// A clue close-up: in, the camera's photo, and back out once it has gone.
inline void photograph(Playthrough& p, double x, double y, const std::string& closeUp, const std::string& from) {
    ASSERT_TRUE(p.go(x, y, closeUp));
    ASSERT_TRUE(p.waitUntil([] { return !wh::core.cameraRunning(); }, 10000));
    ASSERT_TRUE(p.back(from));
}

// True when the album holds a photo of a ship scene.
inline bool albumHoldsShipPhoto(Playthrough& p) {
    for (auto& photo : p.saved("table_slideshow.json"))
        for (auto& info : wh::sceneTable())
            if (std::string(info.area) == "ship" && *info.photoId && photo == info.photoId) return true;
    return false;
}

}  // namespace playthrough::ship
