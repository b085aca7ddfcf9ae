/*
 * Builds a JSON object in which each listed location key is false.
 */
#include "tables/table_map.h"

namespace wh {

nlohmann::json tableMapDefaults() {
    nlohmann::json map = nlohmann::json::object();
    for (const char* key :
         {"trail1",     "trail2",       "trail3",     "trail4",       "cave2",      "trail5",
          "cave1",      "treehouse1",   "trail6",     "trail7",       "shipTrail1", "trail8",
          "trail9",     "trail10",      "hole1",      "outsideShip1", "mainDeck1",  "captainsRoom",
          "wheel1",     "mainDeck2",    "bow1",       "deckRoom1",    "gunDeck1",   "powderRoom",
          "gunDeck2",   "crewDeck1",    "crewBunks",  "crewDeck2",    "hold"}) {
        // The order of the list has no effect on the result: nlohmann::json keeps object keys
        // sorted, so "bow1" comes first.
        map[key] = false;
    }
    return map;
}

}  // namespace wh
