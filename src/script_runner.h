// Scripted play: one command a line, run in order on the game.
//
//   wait MS            let MS milliseconds of game time pass
//   tap X Y            a touch that begins and ends at canvas point (X, Y)
//   down X Y / move X Y / up X Y   the phases of a drag
//   key NAME           press and release a key (escape, back, ...)
//   resize W H         resize the window (pixels)
//   resume             the application comes back to the foreground
//   shot FILE          the current frame as a PNG the size of the window
//   state FILE         a JSON object of what a tester needs
//
// `#` starts a comment. A bad line stops the run with its line number and a
// message (exit code 2); escape quits at once, whatever remains.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace wh {

// A command answers nothing when it ran, or the reason the line is bad.
using ScriptCommand = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;
void registerScriptCommand(const std::string& name, ScriptCommand command);

struct ScriptResult {
    int exitCode = 0;
    std::string message;  // for a bad line: "script line N: ..."
};
ScriptResult runScript(std::istream& in);
ScriptResult runScriptFile(const std::string& path);
// Runs one line (tests); line numbers count from 1.
ScriptResult runScriptLines(const std::vector<std::string>& lines);

// The `state` dump. Framework modules add their keys with a contributor.
using StateContributor = std::function<void(nlohmann::json& state)>;
void addStateContributor(const std::string& key, StateContributor contributor);
// A key of the dump that is there only while the scene `sceneName` is the
// current one: `value` gets that scene's object and gives the key's value; a
// null value leaves the key out (an object of another kind than expected).
using SceneStateValue = std::function<nlohmann::json(engine::Scene& scene)>;
void addSceneStateKey(const std::string& sceneName, const std::string& key, SceneStateValue value);
nlohmann::json stateDump();

}  // namespace wh
