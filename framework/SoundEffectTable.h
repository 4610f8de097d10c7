#pragma once
#include <map>
#include <set>
#include <string>

namespace Tide {

// One sound of the sound table.
struct SoundEffectEntry {
    // 0..100.
    float volume = 100;
    // -100 (full left) .. 100 (full right).
    float pan = 0;
    // While the sound starts, the current music stream drops to this percentage of the music volume
    // for `musicTime` seconds; either value 0 or less means the music is left alone.
    float musicPercent = -1;
    float musicTime = -1;
    // The sound's SoundManager id: the number of the table line that defined it, from 0.
    int sampleId = 0;
    bool loaded = false;
};

// The sound effects that game code plays by name ("misc/note_add", written in any case), keyed by
// the upper-case name and iterated in name order. Read once at start-up from "res/resdb/sounds.ini":
// one sound a line, its name first and then any of the parameters V (volume), P (position 0..100,
// 50 the centre), M (music percent) and T (music time in seconds), each a letter followed directly
// by a number, in any order. Each sound owns the sample id of its line, which the sound manager
// keeps for it, and is loaded from "Res/Sounds/Sfx/" when first played or by the step-wise loader.
// Everything here is process-wide and belongs to the main thread.
using SoundEffectTable = std::map<std::string, SoundEffectEntry>;

inline constexpr const char* kSoundTableFile = "res/resdb/sounds.ini";
// The last sample id of the sound manager; lines beyond it are reported.
inline constexpr int kMaxSoundTableId = 1023;

// Set while a journal or extras movie replays: the table's sounds are silent meanwhile. Its owners
// set it right after PauseAllSounds (true) and clear it right after PauseAllSounds (false).
extern bool MovieReplayActive;

// Reads the table file, replacing the table (nothing happens while sounds are off: a replay runs or
// the engine's sound system is not up). A missing file leaves the table empty.
void LoadSoundTable();
// Reads the lines of a table file into `table`, numbering them from `lineCounter`, which it
// advances; lines beyond the sample range show the "too many sounds" box and are kept.
void ReadSoundTable(const std::string& text, SoundEffectTable& table, int& lineCounter);
// The table as read.
const SoundEffectTable& GetSoundEffectTable();
// Forgets the table, its numbering and the paused names, and gives the ids back to the sound
// manager. The game never needs this; tests do.
void ClearSoundTable();

// Loads the next sound in name order (also one loaded already); false once every sound had its
// turn. A sound that cannot be loaded shows a box and still counts.
bool PreloadNextSound();

void PlaySound(const std::string& name);
// Loops the sound; a fade-in speed of 0 starts at full volume at once.
void LoopSound(const std::string& name, float fadeInSpeed);
// Stops the sound; answers whether it was playing.
bool StopSound(const std::string& name);
void FadeOutLoopingSound(const std::string& name, float speed);
void PauseSound(const std::string& name, bool pause);
// True while the sound plays, and also whenever sounds are off; false for a name not in the table.
bool IsSoundPlaying(const std::string& name);
// Stops every sound of the table whose name is not in `keep` (upper-case names); null stops every
// sample of the sound manager.
void StopAllSoundsExcept(const std::set<std::string>* keep);
// Releases the samples of the loaded sounds that are not playing.
void ReleaseFinishedSounds();
// True pauses the playing sounds and remembers them; false resumes exactly those.
void PauseAllSounds(bool pause);

} // namespace Tide
