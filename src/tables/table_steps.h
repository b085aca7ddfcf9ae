// The progress flags: one per story event, all false when a game starts.
// A flag that the table lacks counts as false wherever it is tested.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace wh {

// A fresh table of the default progress flags, each false.
nlohmann::json tableStepsDefaults();

// Every progress flag the game knows, sorted: those of the default table and
// the ones that only the later areas set.
const std::vector<std::string>& knownProgressFlags();

}  // namespace wh
