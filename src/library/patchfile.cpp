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

void run() {
    patchDefault("shipTrailTotemPuzzle", json(std::vector<bool>(25, false)), Table::Settings);
    patchDefault("mountainDoorPuzzle", json(std::vector<bool>(16, false)), Table::Settings);
    patchDefault("language", "english", Table::Settings);
    patchDefault("checkDeviceLanguage", true, Table::Settings);
    patchDefault("mapScale", 0.6, Table::Settings);
}

}  // namespace wh::patchfile
