/*
 * Runs text scripts that drive the game: each line is a command name and its words, looked up in a
 * table and called in order. Commands report failure by returning a message, and the first one
 * ends the run with code 2 and the line's number. The built-in commands inject input, advance game
 * time, or write shots and state files. The state is a JSON object that stateDump() fills with
 * general values and then passes to each registered contributor, so other code can add both
 * commands and state.
 */
#include "script_runner.h"

#include "config.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/scenes.h"
#include "engine/system.h"
#include "game.h"
#include "library/library_device.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace wh {

namespace {

// The table is built on the first call, so commands can be registered even while other files'
// static objects are still being initialised.
std::map<std::string, ScriptCommand>& commands() {
    static std::map<std::string, ScriptCommand> c;
    return c;
}

// A vector rather than a map, so contributors run in the order in which their keys were first
// registered.
std::vector<std::pair<std::string, StateContributor>>& contributors() {
    static std::vector<std::pair<std::string, StateContributor>> c;
    return c;
}

// The whole word has to be a finite number: "12.5" passes, while "12px", "+5", an empty string and
// "inf" give nullopt.
std::optional<double> number(const std::string& s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The result is the error, not a success value: nullopt means the count is right. Callers can
// return it straight on.
std::optional<std::string> needArgs(const std::vector<std::string>& a, size_t n, const char* usage) {
    if (a.size() != n) return std::string("expected ") + usage;
    return std::nullopt;
}

std::optional<std::string> pointCommand(const std::vector<std::string>& a, const char* usage,
                                        const std::function<void(double, double)>& f) {
    if (auto e = needArgs(a, 2, usage)) return e;
    auto x = number(a[0]), y = number(a[1]);
    if (!x || !y) return std::string("coordinates must be numbers: ") + usage;
    f(*x, *y);
    return std::nullopt;
}

bool writeJsonFile(const std::string& path, const nlohmann::json& j) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << j.dump(2) << "\n";
    return static_cast<bool>(out);
}

// Runs its body once, at the first script. The built-ins are stored by name, so they replace a
// command registered earlier under the same name, while one registered afterwards replaces the
// built-in.
void registerBuiltins() {
    static bool done = false;
    if (done) return;
    done = true;
    registerScriptCommand("wait", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (auto e = needArgs(a, 1, "wait MS")) return e;
        auto ms = number(a[0]);
        if (!ms || *ms < 0) return std::string("wait needs a number of milliseconds, 0 or more");
        advanceGameTime(static_cast<long long>(std::llround(*ms)));
        return std::nullopt;
    });
    registerScriptCommand("tap", [](const std::vector<std::string>& a) {
        return pointCommand(a, "tap X Y", [](double x, double y) {
            // Press and release follow each other with no wait between them. A script that needs a
            // held touch uses down, wait and up instead.
            engine::injectTouch(engine::TouchPhase::Began, x, y);
            engine::injectTouch(engine::TouchPhase::Ended, x, y);
        });
    });
    registerScriptCommand("down", [](const std::vector<std::string>& a) {
        return pointCommand(a, "down X Y", [](double x, double y) { engine::injectTouch(engine::TouchPhase::Began, x, y); });
    });
    registerScriptCommand("move", [](const std::vector<std::string>& a) {
        return pointCommand(a, "move X Y", [](double x, double y) { engine::injectTouch(engine::TouchPhase::Moved, x, y); });
    });
    registerScriptCommand("up", [](const std::vector<std::string>& a) {
        return pointCommand(a, "up X Y", [](double x, double y) { engine::injectTouch(engine::TouchPhase::Ended, x, y); });
    });
    registerScriptCommand("wheel", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (auto e = needArgs(a, 3, "wheel X Y DY")) return e;
        auto x = number(a[0]), y = number(a[1]), dy = number(a[2]);
        if (!x || !y || !dy) return std::string("wheel needs a point and a number of notches: wheel X Y DY");
        engine::injectWheel(*x, *y, *dy);
        return std::nullopt;
    });
    registerScriptCommand("key", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (auto e = needArgs(a, 1, "key NAME")) return e;
        // In scripts `key escape` ends the run at once, as it always has;
        // the game's own Escape key does not quit, and `key esc` presses it.
        if (a[0] == "escape") {
            engine::requestQuit();
            return std::nullopt;
        }
        const std::string key = a[0] == "esc" ? "escape" : a[0];
        engine::injectKey(key, true);
        // The press itself may ask to quit, and then the release is not sent.
        if (!engine::quitRequested()) engine::injectKey(key, false);
        return std::nullopt;
    });
    registerScriptCommand("resize", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (auto e = needArgs(a, 2, "resize W H")) return e;
        auto w = number(a[0]), h = number(a[1]);
        // The range is checked before the casts to int, which drop any fraction: 800.9 becomes
        // 800.
        if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384)
            return std::string("resize needs a width and a height in pixels, 1 to 16384");
        engine::resizeWindow(static_cast<int>(*w), static_cast<int>(*h));
        return std::nullopt;
    });
    registerScriptCommand("resume", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (auto e = needArgs(a, 0, "resume")) return e;
        engine::injectSystemEvent("applicationResume");
        return std::nullopt;
    });
    registerScriptCommand("shot", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (auto e = needArgs(a, 1, "shot FILE")) return e;
        if (!engine::saveShot(a[0])) return "cannot write the shot to " + a[0];
        return std::nullopt;
    });
    registerScriptCommand("state", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (auto e = needArgs(a, 1, "state FILE")) return e;
        if (!writeJsonFile(a[0], stateDump())) return "cannot write the state to " + a[0];
        return std::nullopt;
    });
}

// Splits on any whitespace and knows no quoting, so a file name with a space becomes two words and
// fails the argument count. A carriage return at the line's end is dropped as well.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

}  // namespace

void registerScriptCommand(const std::string& name, ScriptCommand command) { commands()[name] = std::move(command); }

void addStateContributor(const std::string& key, StateContributor contributor) {
    // A known key has its contributor replaced in place and keeps its position in the order.
    for (auto& [k, c] : contributors())
        if (k == key) { c = std::move(contributor); return; }
    contributors().emplace_back(key, std::move(contributor));
}

// The value appears in the dump only while the named scene is current, and a null value leaves the
// key out. Contributors are held by key alone, so two scenes need different keys, or the later
// registration replaces the earlier.
void addSceneStateKey(const std::string& sceneName, const std::string& key, SceneStateValue value) {
    addStateContributor(key, [sceneName, key, value = std::move(value)](nlohmann::json& s) {
        if (engine::scenes().currentName() != sceneName) return;
        engine::Scene* scene = engine::scenes().currentScene();
        if (!scene) return;
        nlohmann::json v = value(*scene);
        if (!v.is_null()) s[key] = std::move(v);
    });
}

nlohmann::json stateDump() {
    nlohmann::json s = nlohmann::json::object();
    s["scene"] = engine::scenes().currentName();
    s["time"] = engine::scheduler().now();
    s["screenLeft"] = screenLeft;
    s["screenTop"] = screenTop;
    s["screenRight"] = screenRight;
    s["screenBottom"] = screenBottom;
    s["isWide"] = device.isWide;
    // Contributors come last and write into the same object, so one that uses a name such as
    // "time" overwrites the general value.
    for (auto& [key, c] : contributors()) c(s);
    return s;
}

ScriptResult runScriptLines(const std::vector<std::string>& lines) {
    registerBuiltins();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Everything from the first # on is a comment, even inside a word, so no argument can
        // contain that character.
        if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
        auto words = splitWords(line);
        if (words.empty()) continue;
        std::string name = words[0];
        words.erase(words.begin());
        auto it = commands().find(name);
        // Blank and comment lines are counted too, so the number matches the script as written.
        std::string where = "script line " + std::to_string(i + 1) + ": ";
        if (it == commands().end()) return {2, where + "unknown command \"" + name + "\""};
        if (auto error = it->second(words)) return {2, where + *error};
        // Quitting is a normal end: the remaining lines are skipped and the code is still 0. The
        // test comes after the command, so the one that asked to quit has finished.
        if (engine::quitRequested()) return {0, ""};
    }
    return {0, ""};
}

// Reads the whole stream before the first command runs, so nothing a command does can change the
// script under way.
ScriptResult runScript(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return runScriptLines(lines);
}

ScriptResult runScriptFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {2, "cannot read the script " + path};
    return runScript(in);
}

}  // namespace wh
