// Records the SDL draw calls the game makes, for the bare baseline to replay
// in a process of its own (see draw_calls.h). The bench defines the SDL
// functions the engine draws with; each passes its call on to SDL and, while
// recording, writes it down.
#pragma once

#include <string>

namespace drawrecorder {

// Starts a recording (every texture made from now on is numbered).
void start();
// The frames from here on are the timed ones.
void markTiming();
// Ends the recording and writes it to `file`; false when it cannot be written.
bool finish(const std::string& file);

}  // namespace drawrecorder
