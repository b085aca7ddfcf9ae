// Starting and running the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace wh {

struct GameOptions {
    bool headless = false;
    std::filesystem::path documents;
    std::filesystem::path assets;
    int windowWidth = 1024;
    int windowHeight = 768;
    std::string locale;
    std::optional<int> store;  // build switches given on the command line
    bool desktop = false;
    bool dev = false;
    std::optional<uint64_t> seed;
};

// Runs the whole start-up; false when the platform could not start, or when
// another game runs on the same documents folder (then nothing was written).
bool startGame(const GameOptions& options);
// The exit code for a start that failed: 3 when another game holds the
// documents folder, 1 otherwise.
int startFailureExitCode();
// Ends the run: the platform closes, every table and module is dropped, so
// that a test can start a fresh game in the same process.
void shutdownGame();

// Window mode: the event loop, until the player quits.
void runWindowLoop();

// Moves game time on by `ms` (headless: virtual), one frame at a time.
void advanceGameTime(long long ms);

}  // namespace wh
