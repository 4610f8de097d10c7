// The journal's notes as the profile keeps them: the order in which they came, their states, the
// picked-up flag, and the listeners that hear of every change.
#include "hud/JournalSystem.h"

#include "core/NamedValueStore.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::JournalSystem;

namespace {

// Writes what it hears into one shared log, so that the order between listeners shows.
class LoggingListener : public JournalSystem::JournalSystemListener {
public:
    // Keeps a reference to the log, so the log has to outlive the listener; the tests declare it
    // first.
    LoggingListener(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void OnNotesChanged() override { m_log.push_back(m_name + ":changed"); }
    void OnNoteAdded() override { m_log.push_back(m_name + ":added"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class JournalSystemTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Listeners of a failed test must not outlive it.
        while (!JournalSystem::GetListeners().empty())
            JournalSystem::RemoveListener(JournalSystem::GetListeners().front());
    }
    // Gives each test a profile of its own, so notes and flags do not pass from one test to the
    // next.
    testsupport::ProfileSandbox box;
};

} // namespace

TEST_F(JournalSystemTest, NotesEnterTheOrderOnceAndStartNew) {
    struct Case {
        const char* what;
        std::vector<int> adds;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"nothing added", {}, {}},
        {"one note", {7}, {7}},
        {"three notes in the order they came", {12, 0, 59}, {12, 0, 59}},
        {"a note added twice counts once", {3, 5, 3, 5, 3}, {3, 5}},
        {"note 0 is a note like any other", {0, 0}, {0}},
        {"indices outside 0..59 are refused", {-1, 60, 61, 4}, {4}},
    };
    for (const Case& c : cases) {
        // Each case starts without notes. On a shared profile the third case would find note 7 of
        // the second one already in first place.
        testsupport::ProfileSandbox fresh;
        for (int note : c.adds)
            JournalSystem::AddNote(true, note, nullptr);
        EXPECT_EQ(JournalSystem::GetAddedNotes(), c.order) << c.what;
        EXPECT_EQ(JournalSystem::GetAddedNotesCount(), int(c.order.size())) << c.what;
        for (int note : c.order)
            EXPECT_EQ(JournalSystem::GetNoteState(note), JournalSystem::kNew) << c.what << ", note " << note;
        // Asking for an index outside the notes gives kAbsent, the same answer as for a note that
        // was never added.
        EXPECT_EQ(JournalSystem::GetNoteState(60), JournalSystem::kAbsent) << c.what;
    }
}

TEST_F(JournalSystemTest, ASeenNoteAddedAgainStaysSeenAndInItsPlace) {
    JournalSystem::AddNote(false, 9, nullptr);
    JournalSystem::AddNote(true, 2, nullptr);
    JournalSystem::SetNoteState(9, JournalSystem::kSeen);
    // Adding a note again must not write kNew over kSeen, or a page already read would light the
    // journal once more. Nor may it move: 9 came first and stays ahead of 2.
    JournalSystem::AddNote(true, 9, nullptr);
    EXPECT_EQ(JournalSystem::GetNoteState(9), JournalSystem::kSeen);
    EXPECT_EQ(JournalSystem::GetAddedNotes(), (std::vector<int>{9, 2}));
    // The play-sound flag changes nothing but the sound: the quiet note is in the order too.
    EXPECT_EQ(JournalSystem::GetNoteByAddIndex(0), 9);
}

TEST_F(JournalSystemTest, OnlyTheThreeNoteStatesAreEverWritten) {
    struct Case {
        int note, state;
        int expected;
    };
    // Only 0, 1 and 2 for a note from 0 to 59 get through. States 3 and -1, and notes 60 and -3,
    // leave the state at 0.
    const Case cases[] = {
        {4, 0, 0}, {4, 1, 1}, {4, 2, 2}, {4, 3, 0}, {4, -1, 0}, {60, 1, 0}, {-3, 2, 0},
    };
    for (const Case& c : cases) {
        // Without a new profile the case {4, 3} would run on the 2 that the case before it had
        // stored.
        testsupport::ProfileSandbox fresh;
        JournalSystem::SetNoteState(c.note, c.state);
        EXPECT_EQ(JournalSystem::GetNoteState(c.note), c.expected) << c.note << " <- " << c.state;
        // Reads the stored value itself, because GetNoteState could correct a bad number while
        // reading and so hide that it had been written.
        EXPECT_EQ(Tide::GetProfileInt(L"JOURNAL_NOTE_" + std::to_wstring(c.note), 0), c.expected)
            << c.note << " <- " << c.state;
    }
}

TEST_F(JournalSystemTest, TheJournalIsPickedUpOnlyWhenTheFlagIsExactlyOne) {
    // The flag is compared with 1 and not merely tested for being non-zero, so 2 and -1 do not
    // count as picked up.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& [value, picked] : cases) {
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", value);
        EXPECT_EQ(JournalSystem::IsJournalInitialized(), picked) << value;
    }
}

TEST_F(JournalSystemTest, ADamagedCountNeverWalksPastSixtyPlaces) {
    // The count is held between 0 and 60 when it is read: -5 gives 0 and 100000 gives 60. Only the
    // count is stored here, so with 3 the list has three entries although no place was ever
    // written.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {3, 3}, {60, 60}, {100000, 60}};
    for (const auto& [stored, count] : cases) {
        Tide::SetProfileInt(L"JOURNAL_ADDED_NOTES_COUNT", stored);
        EXPECT_EQ(JournalSystem::GetAddedNotesCount(), count) << stored;
        EXPECT_EQ(int(JournalSystem::GetAddedNotes().size()), count) << stored;
    }
}

TEST_F(JournalSystemTest, ListenersHearEveryChangeInTheOrderTheyCame) {
    std::vector<std::string> log;
    LoggingListener a("a", log), b("b", log);
    JournalSystem::AddListener(&a);
    JournalSystem::AddListener(&b);
    JournalSystem::AddNote(true, 11, nullptr);
    // Adding goes round twice: the listeners all hear of the change before the first of them hears
    // that a note was added.
    EXPECT_EQ(log, (std::vector<std::string>{"a:changed", "b:changed", "a:added", "b:added"}));

    log.clear();
    JournalSystem::AddNote(true, 11, nullptr);
    EXPECT_TRUE(log.empty()) << "a note already there tells nobody";

    log.clear();
    JournalSystem::SetNoteState(11, JournalSystem::kSeen);
    // A new state is a change but not an added note, so the second round stays out.
    EXPECT_EQ(log, (std::vector<std::string>{"a:changed", "b:changed"}));

    // Removing takes the first equal entry only; removing one that is not there does nothing.
    JournalSystem::AddListener(&a);
    // The list was a, b, a. Taking out the first a leaves b, a, which is why b is heard first
    // below.
    JournalSystem::RemoveListener(&a);
    LoggingListener stranger("c", log);
    JournalSystem::RemoveListener(&stranger);
    log.clear();
    JournalSystem::SetNoteState(11, JournalSystem::kNew);
    EXPECT_EQ(log, (std::vector<std::string>{"b:changed", "a:changed"}));
    JournalSystem::RemoveListener(&a);
    JournalSystem::RemoveListener(&b);
    EXPECT_TRUE(JournalSystem::GetListeners().empty());
}

// When the leaver takes itself out of place 0 during the round, the other listener moves up into
// that place. A plain walk by index would go on to place 1 and pass it over, so its "changed"
// would be missing from the log.
TEST_F(JournalSystemTest, AListenerThatLeavesWhileHearingDoesNotDerailTheOthers) {
    std::vector<std::string> log;
    struct Leaver : LoggingListener {
        using LoggingListener::LoggingListener;
        void OnNotesChanged() override {
            // Writes its entry before it leaves, so the log shows that it heard the first round.
            // The second round no longer finds it.
            LoggingListener::OnNotesChanged();
            JournalSystem::RemoveListener(this);
        }
    } leaver("leaver", log);
    LoggingListener stays("stays", log);
    JournalSystem::AddListener(&leaver);
    JournalSystem::AddListener(&stays);
    JournalSystem::AddNote(true, 1, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"leaver:changed", "stays:changed", "stays:added"}));
    JournalSystem::RemoveListener(&stays);
}

TEST_F(JournalSystemTest, AnnouncingTheFirstNoteMakesNoteZeroNewAgainOnlyWhenItExists) {
    std::vector<std::string> log;
    LoggingListener a("a", log);
    JournalSystem::AddListener(&a);
    // With no note 0 in the profile the call must neither tell the listeners nor create the note.
    JournalSystem::AnnounceFirstNote(nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(JournalSystem::GetNoteState(0), JournalSystem::kAbsent);

    JournalSystem::AddNote(false, 0, nullptr);
    JournalSystem::SetNoteState(0, JournalSystem::kSeen);
    // The two calls above have written to the log themselves; it is emptied so that only the
    // announcement is compared.
    log.clear();
    JournalSystem::AnnounceFirstNote(nullptr);
    EXPECT_EQ(JournalSystem::GetNoteState(0), JournalSystem::kNew);
    // The announcement sounds like an added note, with both calls, where SetNoteState alone would
    // give only the first.
    EXPECT_EQ(log, (std::vector<std::string>{"a:changed", "a:added"}));
    EXPECT_EQ(JournalSystem::GetAddedNotesCount(), 1) << "announcing adds no second place";
    JournalSystem::RemoveListener(&a);
}

TEST_F(JournalSystemTest, HasNewNoteLooksAtTheAddedNotesOnly) {
    EXPECT_FALSE(JournalSystem::HasNewNote());
    // A state written without the note ever being added does not light anything.
    JournalSystem::SetNoteState(30, JournalSystem::kNew);
    EXPECT_FALSE(JournalSystem::HasNewNote());
    JournalSystem::AddNote(true, 31, nullptr);
    EXPECT_TRUE(JournalSystem::HasNewNote());
    JournalSystem::SetNoteState(31, JournalSystem::kSeen);
    EXPECT_FALSE(JournalSystem::HasNewNote());
}
