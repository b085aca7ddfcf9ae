// Audio in a window: the first frame waits neither for a sound device nor
// for the sound library, which is read in with the device after the first
// frame; on a machine without a device the game says once that it plays
// silently.
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using testing_support::TempDir;
using testing_support::writeFile;

namespace {

struct WindowRun {
    std::string output;  // standard output and error
    int status = -1;
};

// The game in a window past the launch splash into the main menu, whose
// music asks for the device again, with the audio driver given.
WindowRun runPastTheSplash(const TempDir& dir, const std::string& audioDriver) {
    writeFile(dir.path / "s.txt", "wait 4000\nstate " + (dir.path / "s.json").string() + "\n");
    // In the sanitizer build the leak check is off for a window run, as for
    // every window run: the display stack leaves blocks at exit that no
    // suppression can name.
    std::string cmd = "SDL_AUDIODRIVER=" + audioDriver + " ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x800x24' '" +
                      std::string(WRACKHOLM_BINARY) + "' --documents '" + (dir.path / "docs").string() +
                      "' --window 1024x768 --script '" + (dir.path / "s.txt").string() + "' 2>&1";
    WindowRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) run.output += buf.data();
    run.status = pclose(p);
    return run;
}

const std::string kSilently = "no audio device found; the game plays silently";

}  // namespace

TEST(WindowAudio, WithoutASoundDeviceTheGameSaysSoOnceAndPlaysOn) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    WindowRun run = runPastTheSplash(dir, "no-such-driver");
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    size_t first = run.output.find(kSilently);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(kSilently, first + 1), std::string::npos) << run.output;
    EXPECT_EQ(testing_support::readJson(dir.path / "s.json")["scene"], "scene_main_menu");
}

// With a device (SDL's silent stand-in driver), the sound library read in
// after the first frame opens it.
TEST(WindowAudio, WithASoundDeviceTheSoundLibraryIsReadInAndOpensIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    WindowRun run = runPastTheSplash(dir, "dummy");
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_EQ(run.output.find(kSilently), std::string::npos) << run.output;
    EXPECT_EQ(testing_support::readJson(dir.path / "s.json")["scene"], "scene_main_menu");
}

// The start loads no sound library: the game's program does not link it.
TEST(WindowAudio, TheStartLoadsNoSoundLibrary) {
    TempDir dir;
    wh::GameOptions o;
    o.headless = true;
    o.documents = dir.path / "docs";
    o.assets = dir.path / "no-assets";
    ASSERT_TRUE(wh::startGame(o));
    std::ifstream maps("/proc/self/maps");
    std::string line;
    bool mixer = false;
    while (std::getline(maps, line)) mixer = mixer || line.find("libSDL2_mixer") != std::string::npos;
    wh::shutdownGame();
    EXPECT_FALSE(mixer);
}
