#include "framework/SoundEffectTable.h"

#include "core/CommonHelpers.h"
#include "engine/KMiscTools.h"
#include "engine/KSound.h"
#include "framework/AppServices.h"
#include "framework/MusicManager.h"
#include "framework/MusicSoundBase.h"
#include "framework/SoundManager.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Tide {

bool MovieReplayActive = false;

namespace {

// A table line is read as the game always did, in pieces of at most this many characters.
constexpr size_t kMaxLineLength = 511;

struct TableState {
    SoundEffectTable table;
    // Lines that made an entry so far: the next sample id.
    int lineCounter = 0;
    SoundEffectTable::iterator preloadCursor = table.end();
    std::vector<std::string> pausedNames;
};

TableState& state() {
    static TableState instance;
    return instance;
}

// Sounds play only while no movie replay runs and the engine's sound system is up.
bool SoundsOn() {
    return !MovieReplayActive && KSound::isSystemInitialised();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The whole-number part of a value read from the file, kept inside the range of int.
int Truncate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= double(INT_MAX)) return INT_MAX;
    if (value <= double(INT_MIN)) return INT_MIN;
    return int(value);
}

// The number right after the first `letter` in `rest`; the default when the letter is missing or
// not followed directly by a finite number.
float ReadParameter(const std::string& rest, char letter, float defaultValue) {
    const size_t at = rest.find(letter);
    if (at == std::string::npos || at + 1 >= rest.size()) return defaultValue;
    const char first = rest[at + 1];
    if (!(first >= '0' && first <= '9') && first != '-' && first != '+' && first != '.') return defaultValue;
    const char* start = rest.c_str() + at + 1;
    char* end = nullptr;
    const float value = float(std::strtod(start, &end));
    if (end == start || !std::isfinite(value)) return defaultValue;
    return value;
}

void ReadLine(const std::string& piece, SoundEffectTable& table, int& lineCounter) {
    const std::string line = StringToUpper(piece);
    if (std::all_of(line.begin(), line.end(), IsBlank)) return;
    size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    size_t end = start;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    const std::string name = line.substr(start, end - start);
    while (end < line.size() && (line[end] == ' ' || line[end] == '\t'))
        ++end;
    const std::string rest = line.substr(end);

    SoundEffectEntry entry;
    entry.volume = ReadParameter(rest, 'V', 100);
    entry.pan = (ReadParameter(rest, 'P', 50) - 50) * 2;
    entry.musicPercent = ReadParameter(rest, 'M', -1);
    entry.musicTime = ReadParameter(rest, 'T', -1);
    entry.sampleId = lineCounter++;
    if (lineCounter > kMaxSoundTableId) {
        KMiscTools::messageBox(
            "error", StrFormat("too many sounds in sounds.ini file(max %i)", kMaxSoundTableId).c_str());
    }
    table[name] = entry;
}

// Gives the table's ids back to the sound manager, or takes them.
void ReserveIds(bool reserve) {
    SoundManager* sounds = AppServices::GetSoundManager();
    if (!sounds) return;
    for (const auto& [name, entry] : state().table) {
        if (reserve)
            sounds->ReserveSampleId(entry.sampleId);
        else
            sounds->UnreserveSampleId(entry.sampleId);
    }
}

SoundEffectEntry* FindEffect(const std::string& name) {
    auto found = state().table.find(StringToUpper(name));
    return found == state().table.end() ? nullptr : &found->second;
}

bool LoadEntry(const std::string& upperName, SoundEffectEntry& entry) {
    SoundManager* sounds = AppServices::GetSoundManager();
    if (!sounds) return false;
    const std::wstring path = L"Res/Sounds/Sfx/" + StringToLowerW(StringToWString(upperName));
    // A failed reload leaves the slot empty, so the flag follows the result either way.
    entry.loaded = sounds->LoadSample(entry.sampleId, path, Truncate(entry.volume));
    return entry.loaded;
}

// Lowers the current music stream while the sound starts; the music manager puts the volume back.
void DuckMusic(const SoundEffectEntry& entry) {
    if (!(entry.musicPercent > 0) || !(entry.musicTime > 0)) return;
    MusicManager* music = AppServices::GetMusicManager();
    if (!music) return;
    const int musicVolume = MusicSoundBase::GetAppMusicVolume();
    const int64_t lowered = int64_t(musicVolume) * Truncate(entry.musicPercent) / 100;
    music->SetStreamVolume(music->GetCurrentStream(), int(std::clamp<int64_t>(lowered, INT_MIN, INT_MAX)));
    // A time shorter than one 10 ms update still restores, on the next update: a countdown of 0
    // would never run out and the music would stay lowered.
    music->SetRestore(musicVolume, std::max(1, Truncate(entry.musicTime * 100.0f)));
}

// The shared start of PlaySound and LoopSound: the entry, ducked and loaded, with the manager that
// plays it; null when nothing is to be played.
SoundEffectEntry* PrepareToPlay(const std::string& name, SoundManager*& sounds) {
    if (!SoundsOn()) return nullptr;
    auto found = state().table.find(StringToUpper(name));
    if (found == state().table.end()) return nullptr;
    SoundEffectEntry& entry = found->second;
    DuckMusic(entry);
    if (!entry.loaded && !LoadEntry(found->first, entry)) return nullptr;
    sounds = AppServices::GetSoundManager();
    if (!sounds) return nullptr;
    sounds->SetSamplePanning(entry.sampleId, Truncate(entry.pan));
    sounds->SetSampleVolume(entry.sampleId, Truncate(entry.volume));
    return &entry;
}

} // namespace

void ReadSoundTable(const std::string& text, SoundEffectTable& table, int& lineCounter) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = at;
        while (at < text.size() && at - start < kMaxLineLength)
            if (text[at++] == '\n') break;
        std::string piece = text.substr(start, at - start);
        // The line is a C string: a zero byte ends it.
        piece.resize(std::min(piece.size(), piece.find('\0')));
        ReadLine(piece, table, lineCounter);
    }
}

void LoadSoundTable() {
    TableState& s = state();
    s.preloadCursor = s.table.begin();
    if (!SoundsOn()) return;
    ReserveIds(false);
    s.table.clear();
    s.preloadCursor = s.table.end();
    std::vector<unsigned char> bytes;
    if (!platform::FileSystem::readFile(kSoundTableFile, bytes)) return;
    ReadSoundTable(std::string(bytes.begin(), bytes.end()), s.table, s.lineCounter);
    ReserveIds(true);
    s.preloadCursor = s.table.begin();
}

const SoundEffectTable& GetSoundEffectTable() {
    return state().table;
}

void ClearSoundTable() {
    ReserveIds(false);
    TableState& s = state();
    s.table.clear();
    s.lineCounter = 0;
    s.preloadCursor = s.table.end();
    s.pausedNames.clear();
}

bool PreloadNextSound() {
    TableState& s = state();
    if (s.preloadCursor == s.table.end()) return false;
    auto current = s.preloadCursor++;
    if (!LoadEntry(current->first, current->second))
        KMiscTools::messageBox("Error", ("Can't load " + current->first).c_str());
    return true;
}

void PlaySound(const std::string& name) {
    SoundManager* sounds = nullptr;
    if (SoundEffectEntry* entry = PrepareToPlay(name, sounds)) sounds->PlaySample(entry->sampleId);
}

void LoopSound(const std::string& name, float fadeInSpeed) {
    SoundManager* sounds = nullptr;
    if (SoundEffectEntry* entry = PrepareToPlay(name, sounds))
        sounds->LoopSample(entry->sampleId, fadeInSpeed);
}

bool StopSound(const std::string& name) {
    if (!SoundsOn()) return false;
    SoundEffectEntry* entry = FindEffect(name);
    SoundManager* sounds = AppServices::GetSoundManager();
    // A sound never loaded (or released since) does not play: there is nothing to stop.
    if (!entry || !sounds || !entry->loaded) return false;
    const bool playing = sounds->IsSamplePlaying(entry->sampleId);
    sounds->StopSample(entry->sampleId);
    return playing;
}

void FadeOutLoopingSound(const std::string& name, float speed) {
    if (!SoundsOn()) return;
    SoundEffectEntry* entry = FindEffect(name);
    SoundManager* sounds = AppServices::GetSoundManager();
    if (entry && sounds) sounds->FadeOutLoopingSample(entry->sampleId, speed);
}

void PauseSound(const std::string& name, bool pause) {
    if (!SoundsOn()) return;
    SoundEffectEntry* entry = FindEffect(name);
    SoundManager* sounds = AppServices::GetSoundManager();
    if (entry && sounds) sounds->PauseSample(entry->sampleId, pause);
}

bool IsSoundPlaying(const std::string& name) {
    if (!SoundsOn()) return true;
    SoundEffectEntry* entry = FindEffect(name);
    SoundManager* sounds = AppServices::GetSoundManager();
    // A sound never loaded is not playing; asking the manager would only log its empty slot.
    if (!entry || !sounds || !entry->loaded) return false;
    return sounds->IsSamplePlaying(entry->sampleId);
}

void StopAllSoundsExcept(const std::set<std::string>* keep) {
    if (!SoundsOn()) return;
    SoundManager* sounds = AppServices::GetSoundManager();
    if (!sounds) return;
    if (!keep) {
        sounds->StopAllSamples();
        return;
    }
    // Only the sounds that are loaded: asking the manager to stop an empty slot logs it, and a scene
    // change would log one line for every other sound of the table.
    for (const auto& [name, entry] : state().table)
        if (entry.loaded && !keep->count(name)) sounds->StopSample(entry.sampleId);
}

void ReleaseFinishedSounds() {
    SoundManager* sounds = AppServices::GetSoundManager();
    if (!sounds) return;
    for (auto& [name, entry] : state().table) {
        if (!entry.loaded || sounds->IsSamplePlaying(entry.sampleId)) continue;
        sounds->ReleaseSample(entry.sampleId);
        entry.loaded = false;
    }
}

void PauseAllSounds(bool pause) {
    TableState& s = state();
    SoundManager* sounds = AppServices::GetSoundManager();
    if (!sounds) return;
    if (pause) {
        s.pausedNames.clear();
        for (const auto& [name, entry] : s.table) {
            if (!entry.loaded || !sounds->IsSamplePlaying(entry.sampleId)) continue;
            s.pausedNames.push_back(name);
            sounds->PauseSample(entry.sampleId, true);
        }
        return;
    }
    // Runs while a replay is still marked: its owner clears the mark only after resuming.
    for (const std::string& name : s.pausedNames)
        if (SoundEffectEntry* entry = FindEffect(name)) sounds->PauseSample(entry->sampleId, false);
}

} // namespace Tide
