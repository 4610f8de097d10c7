#include "hud/JournalSystem.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "hud/JournalBtn.h"
#include "hud/JournalSystemFlyingNoteSheet.h"
#include "scenes/QuenScene.h"

#include <algorithm>

namespace Tide {

namespace {

std::vector<JournalSystem::JournalSystemListener*>& Listeners() {
    static std::vector<JournalSystem::JournalSystemListener*> listeners;
    return listeners;
}

std::wstring NoteKey(int note) {
    return StrFormatW(L"JOURNAL_NOTE_%d", note);
}

std::wstring AddIndexKey(int position) {
    return StrFormatW(L"JOURNAL_NOTE_BY_ADD_INDEX_%d", position);
}

bool IsNote(int note) {
    return note >= 0 && note < JournalSystem::kNoteCount;
}

} // namespace

// ---- Notes ----

int JournalSystem::GetNoteState(int note) {
    if (!IsNote(note)) return kAbsent;
    return GetProfileInt(NoteKey(note), kAbsent);
}

void JournalSystem::SetNoteState(int note, int state) {
    if (!IsNote(note) || state < kAbsent || state > kSeen) {
        logMessage("Tide::JournalSystem::SetNoteState : ERROR : note %d, state %d refused.", note, state);
        return;
    }
    SetProfileInt(NoteKey(note), state);
    // A listener may leave the list while it hears of the change.
    const std::vector<JournalSystemListener*> listeners = Listeners();
    for (JournalSystemListener* listener : listeners)
        if (std::find(Listeners().begin(), Listeners().end(), listener) != Listeners().end())
            listener->OnNotesChanged();
}

int JournalSystem::GetNoteByAddIndex(int position) {
    return GetProfileInt(AddIndexKey(position), 0);
}

void JournalSystem::SetNoteByAddIndex(int position, int note) {
    SetProfileInt(AddIndexKey(position), note);
}

int JournalSystem::GetAddedNotesCount() {
    // A damaged profile may hold any number; the order has at most one place per note.
    return std::clamp(GetProfileInt(L"JOURNAL_ADDED_NOTES_COUNT", 0), 0, kNoteCount);
}

bool JournalSystem::IsJournalInitialized() {
    return GetProfileInt(L"IS_JOURNAL_INITIALIZED", 0) == 1;
}

std::vector<int> JournalSystem::GetAddedNotes() {
    std::vector<int> notes;
    const int count = GetAddedNotesCount();
    for (int i = 0; i < count; ++i)
        notes.push_back(GetNoteByAddIndex(i));
    return notes;
}

bool JournalSystem::HasNewNote() {
    for (int note : GetAddedNotes())
        if (GetNoteState(note) == kNew) return true;
    return false;
}

// ---- Listeners ----

void JournalSystem::AddListener(JournalSystemListener* listener) {
    if (listener != nullptr) Listeners().push_back(listener);
}

void JournalSystem::RemoveListener(JournalSystemListener* listener) {
    auto& listeners = Listeners();
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) listeners.erase(it);
}

const std::vector<JournalSystem::JournalSystemListener*>& JournalSystem::GetListeners() {
    return Listeners();
}

// ---- Adding ----

void JournalSystem::AddNote(bool playSound, int note, QuenScene* scene) {
    if (!IsNote(note)) {
        logMessage("Tide::JournalSystem::AddNote : ERROR : there is no note %d.", note);
        return;
    }
    const bool wasAbsent = GetNoteState(note) == kAbsent;
    if (!wasAbsent) return;
    if (playSound) PlaySound("misc/note_add");
    const int count = GetAddedNotesCount();
    SetNoteByAddIndex(count, note);
    SetProfileInt(L"JOURNAL_ADDED_NOTES_COUNT", count + 1);
    SetNoteState(note, kNew);
    const std::vector<JournalSystemListener*> listeners = Listeners();
    for (JournalSystemListener* listener : listeners)
        listener->OnNoteAdded();
    if (IsJournalInitialized()) ShowFlyingSheet(scene);
}

void JournalSystem::AnnounceFirstNote(QuenScene* scene) {
    if (GetNoteState(0) == kAbsent) return;
    PlaySound("misc/note_add");
    SetNoteState(0, kNew);
    const std::vector<JournalSystemListener*> listeners = Listeners();
    for (JournalSystemListener* listener : listeners)
        listener->OnNoteAdded();
    if (IsJournalInitialized()) ShowFlyingSheet(scene);
}

// The sheet flies at the journal button of the scene; a scene without one shows nothing.
void JournalSystem::ShowFlyingSheet(QuenScene* scene) {
    JournalBtn* button = JournalBtn::GetCurrent();
    if (scene == nullptr || button == nullptr || button->GetQuenScene() != scene) {
        logMessage("Tide::JournalSystem : no journal button in this scene; the note sheet does not fly.");
        return;
    }
    new FlyingNoteSheet(scene, button);
}

} // namespace Tide
