// The default settings: the preferences and play state, and the start layout
// of every puzzle board.
#pragma once

#include <nlohmann/json.hpp>

namespace wh {

// A fresh table of the default settings on every call.
nlohmann::json tableSettingsDefaults();

}  // namespace wh
