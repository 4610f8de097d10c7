// Feeds outside bytes to the profile reader as the current player's file, then reads the journal's
// notes from it the way the journal window does. Whatever the file holds, the addition order has at
// most sixty places, the spreads hold every added note, the spread searched for news is one of
// them, and once every note is marked seen none is new.
#include "core/Profile.h"
#include "fuzz/FuzzTempFile.h"
#include "hud/Journal.h"
#include "hud/JournalSystem.h"

#include <cstdlib>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzsupport::wide;
    Profile& profile = *Profile::GetInstance();
    if (!profile.ReadXML(wide(fuzzsupport::writeInput("User_0.xml", data, size)))) return 0;

    const std::vector<int> notes = JournalSystem::GetAddedNotes();
    if (notes.size() > size_t(JournalSystem::kNoteCount)) std::abort();
    const std::vector<Journal::Spread> spreads = Journal::MakeSpreads(notes);
    if (spreads.size() * 2 < notes.size() || spreads.size() * 2 > notes.size() + 1) std::abort();
    const int unread = Journal::FindLastUnreadSpread(spreads);
    if (unread < -1 || unread >= int(spreads.size())) std::abort();
    for (int note : notes)
        JournalSystem::SetNoteState(note, JournalSystem::kSeen);
    for (int note : notes)
        if (note >= 0 && note < JournalSystem::kNoteCount &&
            JournalSystem::GetNoteState(note) != JournalSystem::kSeen)
            std::abort();
    if (JournalSystem::HasNewNote()) std::abort();
    for (int note = 0; note < JournalSystem::kNoteCount; ++note)
        JournalSystem::AddNote(false, note, nullptr);
    for (int note = 0; note < JournalSystem::kNoteCount; ++note)
        if (JournalSystem::GetNoteState(note) == JournalSystem::kAbsent) std::abort();
    if (JournalSystem::GetAddedNotesCount() > JournalSystem::kNoteCount) std::abort();
    profile.Clear();
    return 0;
}
