// What every game scene does in its phases, written once.
#pragma once

#include <string>

namespace wh {

// Once shown: the scene records itself as the current scene with its music
// type, and the settings are saved.
void recordCurrentScene(const std::string& name, const std::string& musicType);

// A clue close-up, when created: on its first visit its photo is taken 200 ms
// later (even if the player has left by then), and its flag is set and saved
// at once so that it is never taken twice. The photo joins the list and is
// saved in the same step as the flag, so a quit in those 200 ms loses no clue.
void clueCloseUp(const std::string& photoId, const std::string& flag);

}  // namespace wh
