// The intended sizes of pictures, for the placeholders drawn when a picture
// file is missing (no art ships with the game). The size also drives hit
// testing, so a placeholder takes touches where the picture would.
#pragma once

#include <string>

namespace wh {

// Exact paths first, then the rules for whole folders. False when nothing
// gives a size (the engine then uses a small square).
bool intendedPictureSize(const std::string& path, double& w, double& h);

}  // namespace wh
