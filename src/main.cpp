// Wrackholm: the command line.
//
//   wrackholm [--headless] [--documents DIR] [--assets DIR] [--script FILE]
//             [--window WxH] [--locale LANG] [--store N] [--desktop] [--dev]
//             [--seed N]
#include "game.h"
#include "script_runner.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Turns the command line into a GameOptions, starts the game with it and gives the process its
// exit code. Arguments are read from left to right, and the first bad one ends the run through
// fail before the game is started. A started game is driven by the script if one was named, else
// by the window loop unless headless, and is then shut down.
const char* kUsage =
    "usage: wrackholm [--headless] [--documents DIR] [--assets DIR] [--script FILE]\n"
    "                 [--window WxH] [--locale LANG] [--store N] [--desktop] [--dev] [--seed N]\n";

// --help: the synopsis and each option with its meaning, as the README gives them.
const char* kOptions =
    "\n"
    "  --headless       no window and no audio device; game time moves only as a script lets it\n"
    "  --documents DIR  where the five save files live (default: the per-user data folder)\n"
    "  --assets DIR     the art and sound tree (default: assets beside the program)\n"
    "  --store N        1 Apple, 2 Google (default), 3 Amazon, 4 Nook, 5 Windows\n"
    "  --desktop        a desktop build\n"
    "  --dev            development mode, which starts at the saved scene\n"
    "  --locale LANG    the device language, such as pt-BR, pt_BR or zh-TW (default: the desktop's)\n"
    "  --script FILE    runs the script's commands, one a line, and ends with its exit code\n"
    "  --seed N         the seed of every random choice; the same seed and script give the same result\n"
    "  --window WxH     the window's size in pixels (default 1024x768)\n"
    "  --help           prints this (also -h)\n";

// Succeeds only when the whole text is one number: "12x" stops at the x, and an empty text, a
// leading plus or space, or a value too big for long long fails too. After a failure out may still
// have changed ("12x" leaves 12), so callers must test the result first.
bool parseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Returns the exit code for a bad command line, so that main can report and leave in one
// statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "wrackholm: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    wh::GameOptions options;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like, even one starting with dashes, and moves
        // i past it so that the loop does not read it again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") options.headless = true;
        else if (arg == "--desktop") options.desktop = true;
        else if (arg == "--dev") options.dev = true;
        else if (arg == "--help" || arg == "-h") { std::fputs(kUsage, stdout); std::fputs(kOptions, stdout); return 0; }
        else if (arg == "--documents") { if (!value(v)) return fail("--documents needs a folder"); options.documents = v; }
        else if (arg == "--assets") { if (!value(v)) return fail("--assets needs a folder"); options.assets = v; }
        else if (arg == "--script") { if (!value(script)) return fail("--script needs a file"); }
        else if (arg == "--locale") { if (!value(options.locale)) return fail("--locale needs a language"); }
        else if (arg == "--window") {
            if (!value(v)) return fail("--window needs WxH");
            auto x = v.find('x');
            long long w = 0, h = 0;
            // The test for a missing x must come first, as the substr calls rely on its position.
            // "1280x720" splits at 4 into 1280 and 720; "800x" leaves an empty height and "1x2x3"
            // a height of "2x3", both refused.
            if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 1 ||
                h < 1 || w > 16384 || h > 16384)
                return fail("--window needs WxH, for example 1280x720");
            options.windowWidth = static_cast<int>(w);
            options.windowHeight = static_cast<int>(h);
        } else if (arg == "--store") {
            long long n = 0;
            if (!value(v) || !parseInt(v, n) || n < 1 || n > 5) return fail("--store needs 1 to 5");
            options.store = static_cast<int>(n);
        } else if (arg == "--seed") {
            long long n = 0;
            // The sign is tested before the cast, which would turn -1 into a huge unsigned seed.
            if (!value(v) || !parseInt(v, n) || n < 0) return fail("--seed needs a whole number");
            options.seed = static_cast<uint64_t>(n);
        } else {
            return fail("unknown option " + arg);
        }
    }

    if (!wh::startGame(options)) return wh::startFailureExitCode();
    int code = 0;
    // A script takes the place of the window loop, even with a window open. Headless without a
    // script runs neither and ends with 0.
    if (!script.empty()) {
        wh::ScriptResult r = wh::runScriptFile(script);
        if (r.exitCode != 0) std::fprintf(stderr, "wrackholm: %s\n", r.message.c_str());
        code = r.exitCode;
    } else if (!options.headless) {
        wh::runWindowLoop();
    }
    wh::shutdownGame();
    return code;
}
