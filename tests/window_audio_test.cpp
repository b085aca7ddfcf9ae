// A window start on a machine without a sound device: the first frame does
// not wait for audio, and the game says once that it plays silently.
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

using testing_support::TempDir;
using testing_support::writeFile;

TEST(WindowAudio, WithoutASoundDeviceTheGameSaysSoOnceAndPlaysOn) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    // Past the launch splash into the main menu, whose music asks for the device again.
    writeFile(dir.path / "s.txt", "wait 4000\nstate " + (dir.path / "s.json").string() + "\n");
    // In the sanitizer build the leak check is off for a window run, as for
    // every window run: the display stack leaves blocks at exit that no
    // suppression can name.
    std::string cmd = "SDL_AUDIODRIVER=no-such-driver ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x800x24' '" +
                      std::string(WRACKHOLM_BINARY) + "' --documents '" + (dir.path / "docs").string() +
                      "' --window 1024x768 --script '" + (dir.path / "s.txt").string() + "' 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) output += buf.data();
    int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    const std::string said = "no audio device found; the game plays silently";
    size_t first = output.find(said);
    ASSERT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(said, first + 1), std::string::npos) << output;
    EXPECT_EQ(testing_support::readJson(dir.path / "s.json")["scene"], "scene_main_menu");
}
