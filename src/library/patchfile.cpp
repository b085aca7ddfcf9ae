#include "library/patchfile.h"

#include "library/state.h"

namespace wh::patchfile {

void patchDefault(const std::string& key, const json& value, Table table) {
    switch (table) {
        case Table::Settings:
            if (!settings.has(key)) {
                settings.set(key, value);
                saveSettings();
            }
            break;
        case Table::Steps:
            if (!steps.data.is_object() || !steps.data.contains(key)) {
                if (!steps.data.is_object()) steps.data = json::object();
                steps.data[key] = value;
                saveSteps();
            }
            break;
        case Table::Other:
            break;
    }
}

// Each key that is missing is added; the settings are then saved once, so an
// old save is rewritten in one step and never left half brought up to date.
void run() {
    bool added = false;
    auto add = [&](const char* key, json value) {
        if (settings.has(key)) return;
        settings.set(key, std::move(value));
        added = true;
    };
    add("shipTrailTotemPuzzle", json(std::vector<bool>(25, false)));
    add("mountainDoorPuzzle", json(std::vector<bool>(16, false)));
    add("language", "english");
    add("checkDeviceLanguage", true);
    add("mapScale", 0.6);
    if (added) saveSettings();
}

}  // namespace wh::patchfile
