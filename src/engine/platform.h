// The platform: one interface, two modes.
//
// A window mode that opens a real window, plays sound and follows the wall
// clock, and a headless mode with no window and no audio device, a virtual
// clock, and drawing still possible into a PNG. The game is the same in both.
#pragma once

#include "engine/scheduler.h"
#include "engine/viewport.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

struct PlatformOptions {
    bool headless = false;
    int windowWidth = 1024;
    int windowHeight = 768;
    std::filesystem::path documents;  // empty: the per-user data folder (userDocumentsFolder)
    std::filesystem::path assets;     // empty: "assets" beside the executable or the source tree
    std::string locale;               // empty: ask the platform
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string title = "Wrackholm";
};

// The per-user folder for the save files. On Linux: "Wrackholm/Wrackholm" in
// $XDG_DATA_HOME, or in $HOME/.local/share when that is unset (a variable that
// is empty or not an absolute path counts as unset), made with mode 0700
// where missing. When neither variable is set or the folder cannot be made
// there is none: `path` is empty and `problem` says why, naming the folder
// tried. The game then keeps nothing on disk.
struct DocumentsFolder {
    std::filesystem::path path;
    std::string problem;
};
DocumentsFolder userDocumentsFolder();

// False when the platform could not start, or when another game holds the
// documents folder (documentsFolderInUse() then tells so).
bool platformInit(const PlatformOptions& options);
void platformShutdown();
bool isHeadless();
bool documentsFolderInUse();

// Window size in pixels and the canvas viewport for it.
int windowWidth();
int windowHeight();
const Viewport& viewport();
// Headless: sets the window size; window mode: resizes the window. Either
// way the viewport is recomputed and the resize listeners are told.
void resizeWindow(int w, int h);
// After a change of window mode (full screen or a window): the size is taken
// afresh from the window as it now is, and the resize listeners are told,
// also where it stayed the same, so that screens show the mode's controls.
void windowModeChanged();

// Draws the stage into the canvas target (and presents it in a window).
void renderFrame();
// Window mode: work that should not hold up the first frame. `task` runs
// once, as the frame after the first one shown is drawn (with the opening of
// the audio device, before it); registered later, at the next frame drawn.
// Headless, where no frame is presented, it never runs. Tasks not run by
// shutdown are dropped.
void afterFirstFrame(std::function<void()> task);
// The current frame scaled to the window size, written as a PNG.
bool saveShot(const std::filesystem::path& file);

// Window mode: handles pending events (input, resize, quit) and returns false
// once the application should end.
bool pumpEvents();
// Window mode: game milliseconds since the start, following the wall clock.
TimeMs wallClockMs();

// One frame of work at game time `t`: due timers and tweens, audio fades.
void stepTo(TimeMs t);
inline constexpr TimeMs kFrameMs = 16;

}  // namespace engine
