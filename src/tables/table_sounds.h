// The sound table: every sound effect id with its file, and the four music
// streams. Files are relative to the asset folder. Ids and files are spelt
// as the game has always used them, slips included (abmienceBirds,
// cuckcooClock, "SFX_Captins_Room_Mirror.mp3"), since the calls and the
// asset tree depend on them.
#pragma once

#include <string_view>
#include <vector>

namespace wh {

struct SoundEntry {
    const char* id;
    const char* file;  // e.g. "audio/sfx/footsteps_gravel_1.mp3"
};

// All 168 sound ids; flash1 and trail4PuzzleAmuletFlash share one file.
const std::vector<SoundEntry>& soundTable();
// The file of a sound id, nullptr for an unknown id.
const char* soundFile(std::string_view id);

struct MusicEntry {
    const char* global;  // soundtrackMenu, soundtrackIsland, ...
    const char* file;
    int channel;
};

// The four soundtracks on their reserved channels 1 to 4.
const std::vector<MusicEntry>& musicTable();

}  // namespace wh
