// The game binary driven from the outside: command line, scripts, shots and
// a real window.
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using testing_support::readFile;
using testing_support::readJson;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and error
};

std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A shell command, its output (standard output and error) and exit code.
RunResult shell(const std::string& cmd) {
    RunResult r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

RunResult run(const std::string& args) { return shell(quote(WRACKHOLM_BINARY) + " " + args); }

struct HeadlessRun : ::testing::Test {
    TempDir dir;
    std::string base() const {
        return "--headless --documents " + quote((dir.path / "docs").string()) + " --assets " +
               quote((dir.path / "assets").string());
    }
    RunResult script(const std::string& text, const std::string& extra = "") {
        writeFile(dir.path / "script.txt", text);
        return run(base() + " --script " + quote((dir.path / "script.txt").string()) + " " + extra);
    }
    std::string path(const std::string& name) const { return (dir.path / name).string(); }
};

}  // namespace

TEST_F(HeadlessRun, ShotIsAPngTheSizeOfTheWindow) {
    RunResult r = script("shot " + path("a.png") + "\n", "--window 800x450");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string png = readFile(path("a.png"));
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 800);
    EXPECT_EQ(be32(20), 450);
}

TEST_F(HeadlessRun, ResizeMovesTheScreenEdges) {
    RunResult r = script("resize 1920 1080\nstate " + path("s.json") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto s = readJson(path("s.json"));
    EXPECT_EQ(s["screenTop"], 96);
    EXPECT_EQ(s["screenBottom"], 672);
    EXPECT_EQ(s["screenLeft"], 0);
    EXPECT_EQ(s["screenRight"], 1024);
    EXPECT_EQ(s["scene"], "scene_launch");
    EXPECT_FALSE(s["isWide"].get<bool>());
}

TEST_F(HeadlessRun, EscapeEndsTheRunAtOnce) {
    RunResult r = script("key escape\nstate " + path("never.json") + "\nthis line is bad\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(path("never.json")));
}

// --help: every option of the README's synopsis on a line of its own,
// with its meaning after it.
TEST_F(HeadlessRun, HelpGivesEveryOptionWithItsMeaning) {
    const std::string readme = readFile(std::filesystem::path(WRACKHOLM_DATA_DIR).parent_path() / "README.md");
    const size_t from = readme.find("    build/wrackholm [");
    ASSERT_NE(from, std::string::npos);
    const std::string synopsis = readme.substr(from, readme.find("\n\n", from) - from);
    std::vector<std::string> options;
    for (size_t at = synopsis.find("[--"); at != std::string::npos; at = synopsis.find("[--", at + 1))
        options.push_back(synopsis.substr(at + 1, synopsis.find_first_of(" ]", at) - at - 1));
    ASSERT_EQ(options.size(), 10u);
    options.push_back("--help");
    RunResult r = run("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const std::string& option : options) {
        SCOPED_TRACE(option);
        bool described = false;
        std::istringstream lines(r.output);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            int meaning = 0;
            for (std::string w; words >> w;) ++meaning;
            described = described || (first == option && meaning >= 3);
        }
        EXPECT_TRUE(described) << r.output;
    }
}

TEST_F(HeadlessRun, BadLinesExitTwoNamingTheLine) {
    struct Case { std::string text; std::string expect; } cases[] = {
        {"wait 10\n\n# fine\njump 3 4\n", "line 4"},
        {"tap 10\n", "line 1"},
        {"wait soon\n", "line 1"},
        {"tap 1 2\nresize 0 10\n", "line 2"},
    };
    for (auto& c : cases) {
        RunResult r = script(c.text);
        EXPECT_EQ(r.exitCode, 2) << c.text;
        EXPECT_NE(r.output.find(c.expect), std::string::npos) << r.output;
    }
}

TEST_F(HeadlessRun, BadCommandLinesExitTwo) {
    for (std::string args : {"--window 800", "--store 9", "--seed x", "--unknown"}) {
        RunResult r = run("--headless " + args);
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
    }
}

TEST_F(HeadlessRun, SameSeedAndScriptGiveTheSameState) {
    std::string text = "wait 1234\ntap 512 384\nwait 5000\nstate " + path("s.json") + "\n";
    ASSERT_EQ(script(text, "--seed 42").exitCode, 0);
    std::string first = readFile(path("s.json"));
    std::filesystem::remove_all(dir.path / "docs");
    ASSERT_EQ(script(text, "--seed 42").exitCode, 0);
    EXPECT_EQ(readFile(path("s.json")), first);
    EXPECT_EQ(readJson(path("s.json"))["time"], 6234);
}

// The environment of a game run in a real window. In the sanitizer build the
// leak check is off for these runs alone: the display stack (the message bus
// and the graphics driver, which is unloaded before the check) leaves a few
// blocks at exit that no suppression can name; every other run and the soak
// keep the check.
const std::string kWindowEnv = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ";

// A real window under a display server: skipped where none can be started.
TEST(WindowRun, OpensAWindowDrawsAndClosesOnEscape) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    writeFile(dir.path / "s.txt", "wait 300\nshot " + (dir.path / "w.png").string() + "\nkey escape\nwait 100000\n");
    RunResult r = shell(kWindowEnv + "xvfb-run -a -s '-screen 0 1280x800x24' " + quote(WRACKHOLM_BINARY) +
                        " --documents " + quote((dir.path / "docs").string()) + " --window 1000x600 --script " +
                        quote((dir.path / "s.txt").string()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string png = readFile(dir.path / "w.png");
    EXPECT_GE(png.size(), 24u);
}

namespace {

// Width and height of a PNG file, from its header.
std::pair<int, int> pngSize(const std::string& png) {
    if (png.size() < 24) return {0, 0};
    auto at = [&](size_t i) {
        return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16) |
               (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
    };
    return {static_cast<int>(at(16)), static_cast<int>(at(20))};
}

}  // namespace

// The Windows target's window-mode button: full screen, and back to the
// window of the size it had before, not a maximised one.
TEST(WindowRun, LeavingFullScreenRestoresTheEarlierWindowSize) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::string full = (dir.path / "full.png").string(), back = (dir.path / "back.png").string();
    // The button stands at the top-right corner of the menu (986, 38).
    writeFile(dir.path / "s.txt", "wait 3500\ntap 986 38\nwait 1500\nshot " + full + "\ntap 986 38\nwait 1500\nshot " +
                                      back + "\nkey escape\n");
    RunResult r = shell(kWindowEnv + "xvfb-run -a -s '-screen 0 1280x960x24' " + quote(WRACKHOLM_BINARY) +
                        " --store 5 --documents " + quote((dir.path / "docs").string()) +
                        " --window 800x600 --script " + quote((dir.path / "s.txt").string()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(pngSize(readFile(full)), std::make_pair(1280, 960));
    EXPECT_EQ(pngSize(readFile(back)), std::make_pair(800, 600));
}

namespace {

// The desktop computer's build in an 800 x 600 window on a bare X server of
// 1600 x 900 (no window manager): the script, then a state dump, and at that
// moment the window's size as the X server has it, while the game waits.
struct WindowProbe {
    nlohmann::json state;
    int width = 0, height = 0;
    std::string output;
};

WindowProbe probeWindow(const TempDir& dir, const std::string& scriptText) {
    const std::string s = (dir.path / "s.json").string();
    writeFile(dir.path / "s.txt", scriptText + "state " + s + "\nwait 600000\n");
    const std::string game = quote(WRACKHOLM_BINARY) + " --store 5 --desktop --documents " +
                             quote((dir.path / "docs").string()) + " --window 800x600 --script " +
                             quote((dir.path / "s.txt").string());
    // The game waits in its script until the size is read, then is ended.
    const std::string inside = game + " & pid=$!; i=0; while [ ! -s " + quote(s) +
                               " ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done; sleep 0.3; "
                               "xwininfo -name Wrackholm; kill $pid; wait $pid";
    WindowProbe probe;
    probe.output = shell(kWindowEnv + "xvfb-run -a -s '-screen 0 1600x900x24' sh -c " + quote(inside)).output;
    auto field = [&](const std::string& name) {
        size_t at = probe.output.find(name + ": ");
        return at == std::string::npos ? 0 : std::atoi(probe.output.c_str() + at + name.size() + 2);
    };
    probe.width = field("Width");
    probe.height = field("Height");
    if (std::filesystem::exists(s)) probe.state = readJson(s);
    return probe;
}

bool listed(const nlohmann::json& state, const std::string& name) {
    for (const auto& t : state["hotspots"])
        if (t["name"] == name) return true;
    return false;
}

}  // namespace

// F11 and the menu's window-mode control in a real window on an X server
// with no window manager: full screen covers the screen, Escape brings the
// window back, and the game is laid out for the size the window really has
// (the screen edges of the dump follow it, the control shows the mode).
TEST(WindowRun, TheWindowModeLaysTheGameOutForTheWindowsRealSize) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xwininfo is not installed";
    struct Case {
        const char* label;
        const char* script;  // from the main menu
        int width, height;
        const char* control;
    };
    const Case cases[] = {
        {"F11", "key f11\nwait 300\n", 1600, 900, "btnMinimize"},
        {"the control", "tap 986 38\nwait 300\n", 1600, 900, "btnMinimize"},
        {"F11, then Escape", "key f11\nwait 300\nkey esc\nwait 300\n", 800, 600, "btnMaximize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        WindowProbe probe = probeWindow(dir, std::string("wait 3500\n") + c.script);
        ASSERT_TRUE(probe.state.is_object()) << probe.output;
        EXPECT_EQ(probe.state["scene"], "scene_main_menu");
        EXPECT_EQ(std::make_pair(probe.width, probe.height), std::make_pair(c.width, c.height)) << probe.output;
        // The canvas covers the window: the visible rows for its real shape.
        const double scale = std::max(probe.width / 1024.0, probe.height / 768.0);
        const double rows = probe.height / scale, columns = probe.width / scale;
        EXPECT_NEAR(probe.state["screenTop"].get<double>(), 384 - rows / 2, 0.01);
        EXPECT_NEAR(probe.state["screenLeft"].get<double>(), 512 - columns / 2, 0.01);
        EXPECT_TRUE(listed(probe.state, c.control)) << probe.state["hotspots"].dump();
    }
}
