// Read-only facts about the build and the screen, fixed once at start-up.
#pragma once

namespace wh {

struct Device {
    bool isApple = false;
    bool isWindows = false;
    bool isAndroid = false;
    bool isGoogle = false;
    bool isAmazon = false;
    bool isNook = false;
    // Screens wider than about 1.8 : 1 (a visible height of 570 or less).
    // Not recomputed on resize.
    bool isWide = false;

    void create();  // from the build switches and screenHeight
};

extern Device device;

}  // namespace wh
