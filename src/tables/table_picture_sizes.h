// The intended sizes of pictures, for the placeholders drawn when a picture
// file is missing (no art ships with the game). The size also drives hit
// testing, so a placeholder takes touches where the picture would.
#pragma once

#include <functional>
#include <string>

namespace wh {

// Exact paths first, then the rules for whole folders. False when nothing
// gives a size (the engine then uses a small square).
bool intendedPictureSize(const std::string& path, double& w, double& h);
// Every path of the exact table with its size (the stand-in art tool).
void forEachIntendedPictureSize(const std::function<void(const std::string& path, double w, double h)>& visit);

}  // namespace wh
