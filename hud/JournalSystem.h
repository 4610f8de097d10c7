#pragma once
#include <vector>

namespace Tide {

class QuenScene;

// The journal's notes: up to 60 story notes (indices 0 to 59) that scenes hand out as the story
// goes on, the order in which they came and which are still unread. Everything lives in the current
// player's profile and every query reads it there: a note's state (0 absent, 1 new, 2 seen), the note
// added as the i-th and the count of added notes, and whether the journal has been picked up. HUD
// objects hear of changes through the listener list (one for the program, in registration order,
// owning none of its entries).
class JournalSystem {
public:
    static constexpr int kNoteCount = 60;
    // The page value of an empty page in the journal window; never a note.
    static constexpr int kEmptyPage = 60;
    enum NoteState { kAbsent = 0, kNew = 1, kSeen = 2 };

    class JournalSystemListener {
    public:
        virtual ~JournalSystemListener() = default;
        // A note's state was written.
        virtual void OnNotesChanged() {}
        // A note was added, or the first note announced.
        virtual void OnNoteAdded() {}
    };

    // A note index outside 0 .. 59 reads as absent.
    static int GetNoteState(int note);
    // Writes the state (only 0, 1 or 2 of a note 0 .. 59; anything else is refused with a log line),
    // then tells every listener in list order.
    static void SetNoteState(int note, int state);
    static int GetNoteByAddIndex(int position);
    static void SetNoteByAddIndex(int position, int note);
    static int GetAddedNotesCount();
    // The journal has been picked up: "IS_JOURNAL_INITIALIZED" is exactly 1.
    static bool IsJournalInitialized();
    // The notes in the order they were added (positions 0 .. count - 1).
    static std::vector<int> GetAddedNotes();
    // Some added note is still new.
    static bool HasNewNote();

    static void AddListener(JournalSystemListener* listener);
    // Removes the first entry equal to `listener`; nothing when absent.
    static void RemoveListener(JournalSystemListener* listener);
    static const std::vector<JournalSystemListener*>& GetListeners();

    // Adds the note once: the sound "misc/note_add" (when `playSound`), the next place in the order,
    // state new, every listener told. Once the journal is picked up a newly added note also sends
    // the flying sheet to the journal button of `scene`. A note already present changes nothing.
    static void AddNote(bool playSound, int note, QuenScene* scene);
    // The scene where the journal is found calls this after note 0 was added while the journal was
    // still missing: note 0 becomes new again, with its sound and, once picked up, its flying sheet.
    static void AnnounceFirstNote(QuenScene* scene);

private:
    static void ShowFlyingSheet(QuenScene* scene);
};

} // namespace Tide
