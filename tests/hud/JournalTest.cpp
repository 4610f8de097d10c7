// The journal inside a location: its button's light and reveal, the spreads the window builds and
// where it opens, the corners, the pages of the notes and their replays, the subtitles' timing, and
// the button that must not be reached once its scene has gone. The player's own road (real mouse
// events) is in JournalPlayerTest.
#include "hud/Journal.h"

#include "core/NamedValueStore.h"
#include "framework/AnimSprite.h"
#include "framework/TextML.h"
#include "hud/JournalBtn.h"
#include "hud/JournalMonolog.h"
#include "hud/JournalMovie.h"
#include "hud/JournalSystem.h"
#include "hud/PlayerHud.h"
#include "scenes/CutSceneMonologListener.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneLightMap.h"
#include "tests/support/HudPictures.h"
#include "tests/support/JournalPictures.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using Tide::Journal;
using Tide::JournalBtn;
using Tide::JournalSystem;

namespace {

// Here the scene runs without an application: the test builds it, moves it on with Tick and calls
// the journal's methods directly. The book can be opened without its button, and a page built
// without its note being in the profile.
class JournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pictures.parsed);
        ASSERT_TRUE(journalPictures.parsed);
    }
    void TearDown() override {
        // Some tests leave the scene themselves, and LeaveScene must not run a second time without
        // one.
        if (scene != nullptr) LeaveScene();
    }

    void EnterScene() {
        scene = std::make_unique<Tide::KeySceneBase>(nullptr, "SCENE_NONE", false);
        scene->Resize(0, 0, 1024, 768);
        // Objects added to a scene wait until the pending ones are flushed. The fixture flushes
        // after each building step, so that the level lists show what was just made.
        scene->FlushPendingObjects();
        button = dynamic_cast<JournalBtn*>(scene->GetHud().journalButton);
        ASSERT_NE(button, nullptr);
    }
    // The scene goes as the game lets a scene go: its window first (the GUI levels' objects are
    // their makers'), then the scene with its HUD.
    void LeaveScene() {
        if (Journal* journal = OpenJournal()) journal->Remove();
        scene->FlushPendingObjects();
        scene.reset();
        button = nullptr;
    }
    // Moves both halves of the scene's update on by one step. Nothing else lets time pass here, so
    // timers and fades stand still between calls.
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            scene->Update();
            scene->UpdateF(1.0f);
        }
    }
    Journal* OpenJournal() const {
        for (int level = 1; level <= 3; ++level)
            for (Tide::BaseGameObj* obj : scene->GetGuiLevelObjects(level))
                if (auto* journal = dynamic_cast<Journal*>(obj); journal != nullptr && !journal->IsRemoved())
                    return journal;
        return nullptr;
    }
    // Opens the book without the button and its cover animation. The constructor enters the book
    // into the scene by itself; the flush then puts it in the level's list, where OpenJournal and
    // LeaveScene look for it.
    Journal* Open(int guiLevel = 1) {
        auto* journal = new Journal(scene.get(), guiLevel, 0.3f);
        scene->FlushPendingObjects();
        return journal;
    }
    static void AddNotes(const std::vector<int>& notes) {
        // Quiet and without a scene: only the profile and the listeners are touched.
        for (int note : notes)
            JournalSystem::AddNote(false, note, nullptr);
    }
    // Keeps the order in which the pages were built, left page first, so that tests may pick texts
    // and pictures by index.
    template <class T> std::vector<T*> PageObjectsOf(Journal* journal) const {
        std::vector<T*> found;
        for (Tide::BaseGameObj* obj : journal->GetPageObjects())
            if (auto* t = dynamic_cast<T*>(obj)) found.push_back(t);
        return found;
    }

    // The order of the members counts: journalPictures takes the resource manager out of pictures,
    // so it must come after it, and the scene stands below both so that it is destroyed before
    // them.
    testsupport::ProfileSandbox box;
    testsupport::HudPictures pictures;
    testsupport::JournalPictures journalPictures{pictures.res.manager};
    Tide::PlayerHud hud;
    std::unique_ptr<Tide::KeySceneBase> scene;
    JournalBtn* button = nullptr;
};

// Records the course of a monologue with the scene's GUI clock at each call.
class RecordingMonologListener : public Tide::CutSceneMonologListener {
public:
    // Only refers to the scene, whose clock it reads at each call, so the scene must outlive the
    // listener.
    explicit RecordingMonologListener(Tide::QuenScene& scene) : m_scene(scene) {}
    // Calls that concern the whole monologue and no single line are noted with -1 in place of a
    // line number.
    void OnMonologBegin(int) override { Log("begin", -1); }
    void OnMonologFirstLine(int) override { Log("first", -1); }
    void OnMonologLinesDone(int) override { Log("done", -1); }
    void OnMonologClosed(int) override { Log("closed", -1); }
    void OnMonologLineShown(int, int line) override { Log("shown", line); }
    void OnMonologLineDone(int, int line) override { Log("lineDone", line); }

    struct Entry {
        std::string what;
        int line;
        double clock;
    };
    std::vector<Entry> log;

private:
    void Log(const std::string& what, int line) { log.push_back({what, line, m_scene.GetGuiClock()}); }
    Tide::QuenScene& m_scene;
};

} // namespace

// ---- Spreads ----

TEST(JournalSpreads, NotesArePairedWithAnEmptyRightPageAfterAnOddCount) {
    using Spreads = std::vector<Journal::Spread>;
    // Notes are paired in the order given and not sorted, so {44, 0, 59, 12} becomes {44, 0} and
    // {59, 12}. With an odd count the last right page gets 60, the first index past the notes 0 to
    // 59. No notes give no spreads, not one empty one.
    const std::pair<std::vector<int>, Spreads> cases[] = {
        {{}, {}},
        {{4}, {{4, 60}}},
        {{4, 9}, {{4, 9}}},
        {{1, 2, 3}, {{1, 2}, {3, 60}}},
        {{44, 0, 59, 12}, {{44, 0}, {59, 12}}},
    };
    for (const auto& [notes, spreads] : cases)
        EXPECT_EQ(Journal::MakeSpreads(notes), spreads) << notes.size() << " notes";
}

TEST(JournalSpreads, TheSearchForAnUnreadNoteRunsFromTheLastSpread) {
    testsupport::ProfileSandbox box;
    const std::vector<Journal::Spread> spreads{{1, 2}, {3, 4}, {5, 60}};
    struct Case {
        std::vector<int> newNotes;
        int expected;
    };
    // The search begins at the back: with 1 and 5 new, the answer is spread 2, although spread 0
    // holds an unread note too. The index 60 of the empty page cannot be given a state, so it
    // never counts as unread, and without unread notes the answer is -1.
    const Case cases[] = {{{}, -1}, {{1}, 0}, {{2, 4}, 1}, {{1, 5}, 2}, {{3}, 1}, {{60}, -1}};
    for (const Case& c : cases) {
        testsupport::ProfileSandbox fresh;
        for (int note : c.newNotes)
            JournalSystem::SetNoteState(note, JournalSystem::kNew);
        EXPECT_EQ(Journal::FindLastUnreadSpread(spreads), c.expected) << c.newNotes.size() << " new";
    }
}

// ---- Opening ----

TEST_F(JournalTest, OpeningMarksEveryNoteSeenAndShowsTheLastSpreadWithANewNote) {
    AddNotes({1, 2, 3});
    JournalSystem::SetNoteState(3, JournalSystem::kSeen);
    EnterScene();
    // The starting spread has to be chosen before the notes are marked as seen; the other way
    // round, no unread note would be left to choose by. The spreads are {1, 2} and {3, 60}, and
    // only the first has new notes.
    Journal* journal = Open();
    ASSERT_EQ(journal->GetSpreads().size(), 2u);
    EXPECT_EQ(journal->GetCurrentSpread(), 0) << "note 3 was seen already; notes 1 and 2 are new";
    // The opening stores its spread too. The default of -5 differs from the 0 expected and from
    // -1, which is a value the key can really hold.
    EXPECT_EQ(Tide::GetProfileInt(L"JOURNAL_LAST_OPENED_Razvorot", -5), 0);
    for (int note : {1, 2, 3})
        EXPECT_EQ(JournalSystem::GetNoteState(note), JournalSystem::kSeen) << note;
    // IsLit is the button's own state and the light is the picture drawn for it. Both have to go
    // out, since they can differ before the journal is picked up.
    EXPECT_FALSE(button->IsLit());
    EXPECT_FALSE(button->GetLight()->IsVisible());
}

TEST_F(JournalTest, WithNothingNewItOpensWhereThePlayerLastLookedAndMinusOneIsAnEmptyBook) {
    AddNotes({1, 2, 3, 4, 5});
    for (int note : {1, 2, 3, 4, 5})
        JournalSystem::SetNoteState(note, JournalSystem::kSeen);
    struct Case {
        int remembered;
        int shown;
        size_t pageObjects;
    };
    // Notes 1 to 5 are all plain pages of three objects (title, text, picture) except note 1 and 3,
    // replays (title, text, thumbnail) and note 5, with four hand-written texts.
    const Case cases[] = {{1, 1, 6}, {2, 2, 7}, {-1, -1, 0}, {7, 7, 0}};
    for (const Case& c : cases) {
        Tide::SetProfileInt(L"JOURNAL_LAST_OPENED_Razvorot", c.remembered);
        EnterScene();
        Journal* journal = Open();
        EXPECT_EQ(journal->GetCurrentSpread(), c.shown) << c.remembered;
        EXPECT_EQ(journal->GetPageObjects().size(), c.pageObjects) << c.remembered;
        // The exit must be there even when no page is, or the player could not leave an empty
        // book.
        EXPECT_NE(journal->GetExitButton(), nullptr);
        LeaveScene();
    }
}

TEST_F(JournalTest, TheMapButtonComesOnlyWithTheUnlockedMap) {
    AddNotes({0});
    EnterScene();
    Journal* journal = Open();
    EXPECT_EQ(journal->GetMapButton(), nullptr);
    // Without the map the exit stands at 633 with a picture of its own. With the map it moves to
    // 497 and leaves 771 to the map button.
    EXPECT_FLOAT_EQ(journal->GetExitButton()->GetX(), 633.0f);
    EXPECT_EQ(journal->GetExitButton()->GetImageId(), L"IMAGE_Journal_no-map-exit-light_lm2");
    LeaveScene();

    Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
    // The layout is settled when the book is built, so after the flag is set a new scene and a new
    // book are needed.
    EnterScene();
    journal = Open();
    ASSERT_NE(journal->GetMapButton(), nullptr);
    EXPECT_FLOAT_EQ(journal->GetMapButton()->GetX(), 771.0f);
    EXPECT_FLOAT_EQ(journal->GetExitButton()->GetX(), 497.0f);
    EXPECT_EQ(journal->GetExitButton()->mAdditive, true);
    // The button is in its place from the start but fully transparent, so it can be hovered
    // without being seen.
    EXPECT_EQ(journal->GetExitButton()->GetColor().a, 0) << "a light button shows only under the pointer";
}

TEST_F(JournalTest, TheCornersShowOnlyTowardASpreadThatExists) {
    // Five notes give three spreads, {1, 2}, {4, 6} and {8, 60}: a first, a middle and a last one,
    // which are the three cases for the corners.
    AddNotes({1, 2, 4, 6, 8});
    EnterScene();
    Journal* journal = Open();
    struct Case {
        int spread;
        bool left, right;
    };
    const Case cases[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    for (const Case& c : cases) {
        journal->ShowSpread(c.spread, true);
        // Tells the book directly that the pointer is over the corner, as no mouse runs in this
        // test. The book then decides from the current spread whether the corner may show.
        journal->OnCornerHovered(journal->GetLeftCorner(), true);
        journal->OnCornerHovered(journal->GetRightCorner(), true);
        EXPECT_EQ(journal->GetLeftCorner()->IsVisible(), c.left) << c.spread;
        EXPECT_EQ(journal->GetRightCorner()->IsVisible(), c.right) << c.spread;
        // When the pointer leaves, the corner hides on every spread, whatever it showed before.
        journal->OnCornerHovered(journal->GetLeftCorner(), false);
        journal->OnCornerHovered(journal->GetRightCorner(), false);
        EXPECT_FALSE(journal->GetLeftCorner()->IsVisible());
        EXPECT_FALSE(journal->GetRightCorner()->IsVisible());
    }
    // Indices outside the spreads change nothing.
    journal->ShowSpread(3, false);
    // As a stored value -1 opens an empty book, but it cannot be reached by turning pages. The
    // book stays on spread 2, where the last case had left it.
    journal->ShowSpread(-1, false);
    EXPECT_EQ(journal->GetCurrentSpread(), 2);
}

// ---- Pages ----

TEST_F(JournalTest, PagesAreBuiltFromTheirNotesContentOnTheLeftAndMovedOnTheRight) {
    AddNotes({0, 2});
    EnterScene();
    Journal* journal = Open();
    const auto texts = PageObjectsOf<Tide::TextML>(journal);
    const auto sprites = PageObjectsOf<Tide::AnimSprite>(journal);
    // Notes 0 and 2 share one spread, and each has a title, a text and a picture: four texts and
    // two pictures. In build order, indices 0 and 1 are the left page's texts and 2 and 3 the
    // right page's.
    ASSERT_EQ(texts.size(), 4u);
    ASSERT_EQ(sprites.size(), 2u);
    // Left page: title at (400, 90), text at (406, 473), picture at (419, 295); right page: the title
    // at (840, 70), the rest moved by (440, -20).
    EXPECT_EQ(texts[0]->GetTextId(), L"journal_fragments_of_memories_title");
    EXPECT_FLOAT_EQ(texts[0]->GetX(), 400.0f);
    EXPECT_FLOAT_EQ(texts[0]->GetY(), 90.0f);
    EXPECT_EQ(texts[1]->GetText(), L"text of journal_fragments_of_memories_text");
    EXPECT_FLOAT_EQ(texts[1]->GetX(), 406.0f);
    EXPECT_FLOAT_EQ(texts[1]->GetY(), 473.0f);
    EXPECT_FLOAT_EQ(texts[1]->GetFontSize(), 15.0f);
    EXPECT_EQ(sprites[0]->GetImageId(), L"IMAGE_journal_fragments_of_memories_f");
    EXPECT_FLOAT_EQ(sprites[0]->GetX(), 419.0f);
    EXPECT_FLOAT_EQ(sprites[0]->GetY(), 295.0f);
    EXPECT_FLOAT_EQ(sprites[0]->GetWidth(), 282.0f);
    EXPECT_EQ(texts[2]->GetTextId(), L"journal_chids_album_title");
    EXPECT_FLOAT_EQ(texts[2]->GetX(), 840.0f);
    EXPECT_FLOAT_EQ(texts[2]->GetY(), 70.0f);
    // The same place as on the left page, moved: 406 + 440 = 846 and 473 - 20 = 453. The picture
    // goes from (419, 295) to (859, 275) in the same way.
    EXPECT_FLOAT_EQ(texts[3]->GetX(), 846.0f);
    EXPECT_FLOAT_EQ(texts[3]->GetY(), 453.0f);
    EXPECT_FLOAT_EQ(sprites[1]->GetX(), 859.0f);
    EXPECT_FLOAT_EQ(sprites[1]->GetY(), 275.0f);
    // Both pages use the same ink and the same slight tilt; the move to the right side changes
    // only the position.
    for (Tide::TextML* text : texts) {
        EXPECT_EQ(text->GetColor().r, 69);
        EXPECT_FLOAT_EQ(text->GetRotation(), -2.5f);
    }
}

TEST_F(JournalTest, EveryNoteHasItsPageExceptFortyFourAndValuesOutsideTheNotes) {
    EnterScene();
    Journal* journal = Open();
    struct Case {
        int note;
        size_t objects;
        int replays;
    };
    // Note 44 is a proper index but has no page, so 59 of the 60 notes have one. Indices outside
    // the notes build nothing and do not fail, which is what lets 60 serve as the empty page.
    const Case cases[] = {
        {0, 3, 0},  {1, 3, 1},  {5, 7, 0},  {6, 6, 0},  {15, 4, 0},   {44, 0, 0},
        {48, 6, 0}, {59, 3, 1}, {60, 0, 0}, {-1, 0, 0}, {1000, 0, 0},
    };
    for (const Case& c : cases) {
        // BuildPage adds to what is already there. Without clearing first, note 1 would be counted
        // together with the three objects of note 0.
        journal->ClearPageObjects();
        journal->BuildPage(c.note);
        EXPECT_EQ(journal->GetPageObjects().size(), c.objects) << "note " << c.note;
        EXPECT_EQ(int(PageObjectsOf<Journal::JournalMovie>(journal).size()), c.replays) << "note " << c.note;
    }
    // All 59 pages together ask for 59 pictures beside the patch under note 48's texts.
    EXPECT_EQ(Journal::ListPageContent().images.size(), 60u);
    // A movie is listed once however many pages replay it, so the list is shorter than the number
    // of replay pages.
    EXPECT_EQ(Journal::ListPageContent().movies.size(), 10u) << "notes 7 and 12 share their movie";
}

TEST_F(JournalTest, ReplaysCarryTheirSubtitleLinesFollowedByTheBlankClosingLine) {
    EnterScene();
    Journal* journal = Open();
    struct Case {
        int note;
        std::vector<std::wstring> keys;
        std::wstring movie;
    };
    // The expected keys are in playing order, and the blank line always closes them. Notes 3 and
    // 58 have no spoken lines and carry the blank one alone, so the list of a replay is never
    // empty and back() below has an element.
    const Case cases[] = {
        {1,
         {L"TT_C1_SHORE_CUT_CHILD_IN_A_POOL", L"TT_C1_SHORE_CUT_CHILD_ALBUM",
          L"TT_C1_SHORE_CUT_CHILD_ALBUM_VASCO_MON", L"TT_C1_SHORE_CUT_VASCO_GO", L" "},
         L"Res/Scenes/CH1-Shore/VIDEO/Child_Memory.ogv"},
        {7,
         {L"TT_CH1_DOLORES_HOUSE_CS_TEXT", L"TT_CH1_DOLORES_HOUSE_CS_TEXT_2", L" "},
         L"Res/Scenes/CH1-DoloresHouse/video/CH1-DoloresHouse.ogv"},
        {12,
         {L"TT_CH1_DOLORES_HOUSE_CS_TEXT", L"TT_CH1_DOLORES_HOUSE_CS_TEXT_2", L" "},
         L"Res/Scenes/CH1-DoloresHouse/video/CH1-DoloresHouse.ogv"},
        {10,
         {L"BB_CH1_VASCO_RESIDENCE_EVIL_VASCO", L" "},
         L"Res/Scenes/CH1-VascoResidence/video/evil_man.ogv"},
        {3, {L" "}, L"Res/Scenes/CH1-Dam/video/CH1-Dam.ogv"},
        {58, {L" "}, L"Res/Scenes/CE-CitySquare/video/vasco_and_kraken.ogv"},
    };
    for (const Case& c : cases) {
        journal->ClearPageObjects();
        journal->BuildPage(c.note);
        const auto replays = PageObjectsOf<Journal::JournalMovie>(journal);
        // Stops here if the page has no replay, since the lines below read the first one.
        ASSERT_EQ(replays.size(), 1u) << c.note;
        std::vector<std::wstring> keys;
        for (const Tide::MonologLine& line : replays[0]->GetLines())
            keys.push_back(line.textKey);
        EXPECT_EQ(keys, c.keys) << c.note;
        EXPECT_EQ(replays[0]->GetMoviePath(), c.movie) << c.note;
        EXPECT_EQ(replays[0]->GetMovieObj()->GetFileName(), c.movie) << c.note;
        // The blank line takes the last text off the screen, and its very long duration keeps the
        // subtitles from running out before their movie does.
        EXPECT_FLOAT_EQ(replays[0]->GetLines().back().duration, 100000.0f);
        EXPECT_FLOAT_EQ(replays[0]->GetMovieObj()->GetWidth(), 1280.0f);
        // One group above the book, in step with the level on which the replay runs: a book on
        // level 1 has its movie in group 2.
        EXPECT_EQ(replays[0]->GetMovieObj()->mRenderGroup, journal->GetGuiLevel() + 1);
        EXPECT_EQ(replays[0]->GetArrow()->GetImageId(), L"IMAGE_journal_arrow_a");
    }
}

TEST(JournalReplayVoices, EachVoicedLineHasItsFileAndOtherLinesNone) {
    // The whole key has to match. The last case is the beginning of several voiced keys and still
    // has no file; neither has the blank closing line.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"BB_CH1_VASCO_RESIDENCE_EVIL_VASCO", L"Res/Sounds/voices/vasco_06.ogg"},
        {L"TT_CH1_DOLORES_HOUSE_CS_TEXT", L"Res/Sounds/voices/dolores_09.ogg"},
        {L"TT_CH1_DOLORES_HOUSE_CS_TEXT_2", L"Res/Sounds/voices/vasco_07.ogg"},
        {L"TT_C1_SHORE_CUT_CHILD_IN_A_POOL", L"Res/Sounds/voices/velkor_01.ogg"},
        {L"TT_C1_SHORE_CUT_CHILD_ALBUM", L"Res/Sounds/voices/dolores_01.ogg"},
        {L"TT_C1_SHORE_CUT_CHILD_ALBUM_VASCO_MON", L"Res/Sounds/voices/vasco_02.ogg"},
        {L"TT_C1_SHORE_CUT_VASCO_GO", L"Res/Sounds/voices/vasco_03.ogg"},
        {L" ", L""},
        {L"TT_C1_SHORE_CUT_CHILD", L""},
    };
    for (const auto& [key, voice] : cases)
        EXPECT_EQ(Journal::JournalMovie::VoiceForLine(key), voice) << key;
}

TEST_F(JournalTest, TurningThePageReleasesThePicturesOfThePageItLeaves) {
    // The spreads are {0, 2} and {4, 60}. Note 4 counts as seen, so the book opens at spread 0 and
    // there is a page to turn to.
    AddNotes({0, 2, 4});
    JournalSystem::SetNoteState(4, JournalSystem::kSeen);
    EnterScene();
    Journal* journal = Open();
    ASSERT_EQ(journal->GetCurrentSpread(), 0);
    Tide::ResourceManager& resources = pictures.res.manager;
    // A picture that is loaded gives a non-null pointer here and a released one gives null, so the
    // same question before and after the turn shows what the page held.
    EXPECT_NE(resources.GetImage(L"IMAGE_journal_fragments_of_memories_f").Get(), nullptr);
    journal->ShowSpread(1, false);
    // Asked before the flush: the pictures of both pages left behind must go with the turn itself
    // and not wait until the scene drops the old objects.
    EXPECT_EQ(resources.GetImage(L"IMAGE_journal_fragments_of_memories_f").Get(), nullptr);
    EXPECT_EQ(resources.GetImage(L"IMAGE_journal_chids_album_f").Get(), nullptr);
    EXPECT_NE(resources.GetImage(L"IMAGE_journal_dolores_in_danger_f").Get(), nullptr);
    // Only after the flush does the level's list show whether the old page's sprites are really
    // gone.
    scene->FlushPendingObjects();
    for (Tide::BaseGameObj* obj : scene->GetGuiLevelObjects(1))
        if (auto* sprite = dynamic_cast<Tide::AnimSprite*>(obj)) {
            EXPECT_NE(sprite->GetImageId(), L"IMAGE_journal_fragments_of_memories_f")
                << "the page left the scene";
        }
}

// ---- Subtitles ----

TEST_F(JournalTest, SubtitleLinesFollowOneAnotherEachForItsDurationOnTheGuiClock) {
    EnterScene();
    RecordingMonologListener listener(*scene);
    // The second value of each line is its duration: 0.5, 1.2 and 0.3 seconds. The sums give the
    // times expected below: 0.5, then 1.7, then 2.0.
    const std::vector<Tide::MonologLine> lines{{L"TT_C1_SHORE_CUT_CHILD_IN_A_POOL", 0.5f, 5.0f, false, 0.5f},
                                               {L"TT_C1_SHORE_CUT_CHILD_ALBUM", 1.2f, -1.0f, false, -1.0f},
                                               {L" ", 0.3f, -1.0f, true, -1.0f}};
    auto* monolog = new Tide::JournalMonolog(scene.get(), 2, 9, lines, &listener);
    // A monologue runs through its lines without showing them until it is asked to, so without
    // this call the texts would stay hidden.
    monolog->ShowLineText();
    scene->SetPaused(true);
    // The GUI clock has been running since the scene was made, so the times are measured from this
    // reading.
    const double start = scene->GetGuiClock();
    std::vector<std::wstring> texts;
    // The monologue removes itself once closed; it is read only while it is there.
    auto closed = [&] { return !listener.log.empty() && listener.log.back().what == "closed"; };
    for (int i = 0; i < 300 && !closed(); ++i) {
        Tick();
        // The order of the tests matters: closed() asks only the listener, and when it is true the
        // monologue may already be deleted, so nothing after it may touch the pointer.
        if (closed() || monolog->IsClosed() || monolog->GetCurrentLine() < 0) continue;
        if (texts.empty() || texts.back() != monolog->GetText()) texts.push_back(monolog->GetText());
    }
    ASSERT_TRUE(closed());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"text of TT_C1_SHORE_CUT_CHILD_IN_A_POOL",
                                                L"text of TT_C1_SHORE_CUT_CHILD_ALBUM", L" "}));
    struct Expected {
        const char* what;
        int line;
        double at;
    };
    // Lines start at 0, 0.5 and 1.7 s and the last ends at 2.0 s; the monologue has closed 0.3 s
    // later. All on the GUI clock, which runs while
    // the game clock is paused; each timer may fall due a tick late.
    const Expected expected[] = {{"begin", -1, 0.0},   {"first", -1, 0.0},   {"shown", 0, 0.0},
                                 {"lineDone", 0, 0.5}, {"shown", 1, 0.5},    {"lineDone", 1, 1.7},
                                 {"shown", 2, 1.7},    {"lineDone", 2, 2.0}, {"done", -1, 2.0},
                                 {"closed", -1, 2.3}};
    // The entries are compared by index below, so the lengths must agree first.
    ASSERT_EQ(listener.log.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(listener.log[i].what, expected[i].what) << i;
        EXPECT_EQ(listener.log[i].line, expected[i].line) << i;
        // Each line starts when the one before it ends, so late ticks add up: "closed" comes after
        // three lines and the closing time. The tolerance has to cover their sum, not a single
        // tick.
        EXPECT_NEAR(listener.log[i].clock - start, expected[i].at, 0.045) << expected[i].what << " " << i;
    }
    EXPECT_EQ(scene->GetGuiLevel(), 0) << "the level the monologue raised is given back";
}

TEST_F(JournalTest, ASkippedMonologueEndsTheLineOnShowAndCloses) {
    EnterScene();
    RecordingMonologListener listener(*scene);
    // With a duration of 1000 the line cannot end by itself during this test, so its end must come
    // from Skip.
    auto* monolog = new Tide::JournalMonolog(
        scene.get(), 1, 9, {{L"TT_C1_SHORE_CUT_VASCO_GO", 1000.0f, -1.0f, false, -1.0f}}, &listener);
    Tick(3);
    EXPECT_EQ(scene->GetGuiLevel(), 1);
    EXPECT_EQ(monolog->GetCurrentTextKey(), L"TT_C1_SHORE_CUT_VASCO_GO");
    EXPECT_FALSE(monolog->IsVisible()) << "the text shows only once asked to";
    monolog->Skip();
    // A second Skip while closing must change nothing; the list below has "lineDone" and "done"
    // only once.
    monolog->Skip();
    EXPECT_TRUE(monolog->IsClosed());
    EXPECT_EQ(scene->GetGuiLevel(), 1) << "the level stays while the monologue closes";
    // IsClosed is true at once, but the level is given back only when the closing has run its
    // course. These ticks cover the 0.3 s it takes.
    Tick(35);
    std::vector<std::string> calls;
    for (const auto& entry : listener.log)
        calls.push_back(entry.what);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "first", "shown", "lineDone", "done", "closed"}));
    EXPECT_EQ(scene->GetGuiLevel(), 0);
}

// ---- The button ----

TEST_F(JournalTest, ANoteBeforeThePickUpCountsForTheLightWhichComesOnAfterTheReveal) {
    // The profile does not say yet that the journal was picked up. The note can therefore set the
    // button's state but not show its light.
    AddNotes({0});
    EnterScene();
    EXPECT_TRUE(button->IsLit());
    EXPECT_FALSE(button->GetLight()->IsVisible()) << "no light before the journal is picked up";
    EXPECT_FALSE(button->GetCover()->IsVisible());
    // The reveal does the picking up itself: it sets the flag in the profile and starts the cover
    // small, 30 wide, on its way from the given point to its place in the HUD.
    button->RevealFrom(500.0f, 300.0f);
    EXPECT_TRUE(JournalSystem::IsJournalInitialized());
    EXPECT_TRUE(button->GetCover()->IsVisible());
    EXPECT_FLOAT_EQ(button->GetCover()->GetWidth(), 30.0f);
    // The ticks add up: the light is still off after 28 and on by 32, and the cover is checked
    // after 44, when it has reached (219, 698) at its full width of 136.
    Tick(28);
    EXPECT_FALSE(button->GetLight()->IsVisible());
    Tick(4);
    EXPECT_TRUE(button->GetLight()->IsVisible());
    Tick(12);
    EXPECT_NEAR(button->GetCover()->GetX(), 219.0f, 0.01f);
    EXPECT_NEAR(button->GetCover()->GetY(), 698.0f, 0.01f);
    EXPECT_NEAR(button->GetCover()->GetWidth(), 136.0f, 0.01f);
    EXPECT_EQ(button->GetCover()->GetColor().a, 255);
}

TEST_F(JournalTest, ARevealWithoutNotesLeavesTheLightOffAndANoteThenLightsIt) {
    EnterScene();
    button->RevealFrom(500.0f, 300.0f);
    Tick(60);
    EXPECT_FALSE(button->GetLight()->IsVisible());
    JournalSystem::AddNote(true, 3, scene.get());
    // No tick lies between the note and this check: the button hears of the note as a listener and
    // lights up within the call.
    EXPECT_TRUE(button->GetLight()->IsVisible());
    Open();
    EXPECT_FALSE(button->GetLight()->IsVisible());
    // The book from the line above is still open. A note that comes now was not among those marked
    // at the opening, so it lights the button again.
    JournalSystem::AddNote(true, 4, scene.get());
    EXPECT_TRUE(button->GetLight()->IsVisible());
}

TEST_F(JournalTest, ANewNoteSendsTheSheetOnlyOnceTheJournalIsPickedUp) {
    EnterScene();
    // Counts the sheets on level 4 by their type tag and leaves out those already removed, since a
    // finished sheet may still be listed.
    auto sheets = [&] {
        int count = 0;
        for (Tide::BaseGameObj* obj : scene->GetGuiLevelObjects(4))
            if (dynamic_cast<Tide::AnimSprite*>(obj) != nullptr && obj->mTypeTag == L"FlyingNoteSheet" &&
                !obj->IsRemoved())
                ++count;
        return count;
    };
    JournalSystem::AddNote(true, 0, scene.get());
    // A sheet that was sent would still be pending here; without the flush the count would be 0 in
    // either case and prove nothing.
    scene->FlushPendingObjects();
    EXPECT_EQ(sheets(), 0);
    button->RevealFrom(100.0f, 100.0f);
    // The flag false only silences the sound. The reveal has set the picked-up flag, so the sheet
    // is sent all the same.
    JournalSystem::AddNote(false, 1, scene.get());
    scene->FlushPendingObjects();
    EXPECT_EQ(sheets(), 1) << "the quiet note flies too";
    JournalSystem::AddNote(true, 1, scene.get());
    scene->FlushPendingObjects();
    EXPECT_EQ(sheets(), 1) << "a note already there sends nothing";
    Tick(135);
    EXPECT_EQ(sheets(), 0) << "the sheet goes after its 1.3 s";
}

// The current button used to stay set after its scene had deleted it; the next note then sent its
// sheet to a deleted button.
TEST_F(JournalTest, TheCurrentButtonIsForgottenWithItsSceneAndANoteAfterwardsReachesNoButton) {
    // Sheets are sent only for a journal that was picked up, so the flag is needed for the later
    // notes to have any reason to look for a button.
    Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
    EnterScene();
    EXPECT_EQ(JournalBtn::GetCurrent(), button);
    // Compared with the number before leaving and not with zero: the button must take exactly its
    // own entry off the list.
    const size_t listeners = JournalSystem::GetListeners().size();
    LeaveScene();
    EXPECT_EQ(JournalBtn::GetCurrent(), nullptr);
    EXPECT_EQ(JournalSystem::GetListeners().size(), listeners - 1);
    // The note must be kept as usual although no button is there to light or to send a sheet to.
    JournalSystem::AddNote(true, 6, nullptr);
    EXPECT_EQ(JournalSystem::GetNoteState(6), JournalSystem::kNew);

    // A scene that has no button of its own gets no sheet either, even while another scene's button
    // is current.
    EnterScene();
    // Building a second scene makes its button the current one, while the first scene and its
    // button still exist. As a local object it goes at the end of the test, before TearDown leaves
    // the first scene.
    Tide::KeySceneBase other(nullptr, "SCENE_NONE", false);
    EXPECT_EQ(JournalBtn::GetCurrent(), dynamic_cast<JournalBtn*>(other.GetHud().journalButton));
    // The note names the first scene, but the current button belongs to the other, so no sheet may
    // appear in the first.
    JournalSystem::AddNote(true, 7, scene.get());
    scene->FlushPendingObjects();
    for (Tide::BaseGameObj* obj : scene->GetGuiLevelObjects(4))
        EXPECT_NE(obj->mTypeTag, L"FlyingNoteSheet");
}
