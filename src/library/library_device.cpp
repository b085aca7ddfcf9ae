/*
 * Derives the device facts from the build's store constant and the screen height; a build for
 * neither Apple nor Windows counts as Android.
 */
#include "library/library_device.h"

#include "config.h"
#include "library/build_switches.h"

namespace wh {

Device device;

void Device::create() {
    *this = Device{};
    isApple = publishForAppStore == kApple;
    isWindows = publishForAppStore == kWindows;
    isAndroid = !isApple && !isWindows;
    isGoogle = publishForAppStore == kGoogle;
    isAmazon = publishForAppStore == kAmazon;
    isNook = publishForAppStore == kNook;
    isWide = screenHeight <= 570;
}

}  // namespace wh
