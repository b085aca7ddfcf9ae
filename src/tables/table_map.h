// The default map marks: the jungle and ship locations, none visited yet.
// Locations of the later areas are added when first visited.
#pragma once

#include <nlohmann/json.hpp>

namespace wh {

// A fresh table of the 29 default map keys, all false.
nlohmann::json tableMapDefaults();

}  // namespace wh
