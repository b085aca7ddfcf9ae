// Build switches: one build serves one store target. Set first of all at
// start-up; the command line may override them (--store, --desktop, --dev).
#pragma once

namespace wh {

enum StoreTarget { kApple = 1, kGoogle = 2, kAmazon = 3, kNook = 4, kWindows = 5 };

inline int publishForAppStore = kGoogle;
inline bool publishOnDesktop = false;
inline bool appInDevelopmentMode = false;

}  // namespace wh
