// The journal as a player meets it: real mouse events through a started application into
// locations. A note found in one location lights the journal in the next; a click opens the book
// (after the cover's opening animation) over the paused scene and every note becomes seen; the
// corners turn the pages; the exit closes the book and the scene runs again; a memory page replays
// its movie with its subtitle lines while the scene's sounds keep still.
#include "hud/Journal.h"

#include "core/NamedValueStore.h"
#include "engine/KInput.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "framework/WidgetManager.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/JournalBtn.h"
#include "hud/JournalMonolog.h"
#include "hud/JournalMovie.h"
#include "hud/JournalSystem.h"
#include "hud/PlayerHud.h"
#include "platform/FileSystem.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneLightMap.h"
#include "tests/support/FakeClock.h"
#include "tests/support/JournalPictures.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/TestMovieWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using Tide::Journal;
using Tide::JournalBtn;
using Tide::JournalSystem;

namespace {

// One started game serves the whole test while locations come and go: Enter builds a scene with
// its scripted player and Leave takes both away again. m_scene and m_button are plain pointers
// that hold good only between those two calls, so a test asks for objects anew after each Enter.
class JournalPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        // Built here and not as a plain member because it needs the resource manager of the
        // application, whose start has just been checked.
        m_pictures = std::make_unique<testsupport::JournalPictures>(*m_game.app().GetResourceManager());
        ASSERT_TRUE(m_pictures->parsed);
    }
    void TearDown() override {
        // The scene goes before the boxes are read, so that warnings raised while leaving are
        // counted as well.
        Leave();
        // The pages' texts and the replay's subtitles take their font once in the scene: no
        // developer warning box stopped the player (this small game folder lacks the HUD's
        // pictures, whose boxes are no matter here).
        for (const auto& box : m_game.boxes().boxes)
            EXPECT_EQ(box.text.find("before add to render"), std::string::npos)
                << box.caption << ": " << box.text;
        m_pictures.reset();
        // The mouse transform and the replay flag are global. A test that stopped halfway would
        // hand them on to the next one in the same process.
        KInput::setMouseTransform(0, 0, 1.0f);
        Tide::MovieReplayActive = false;
    }

    // Enters a new location and waits for its entry fade.
    void Enter() {
        // The fixture owns the scene: the widget manager only runs it, and Leave takes it out
        // there before deleting it.
        m_scene = new Tide::KeySceneBase(&m_game.app(), "SCENE_NONE", false);
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        m_button = dynamic_cast<JournalBtn*>(m_scene->GetHud().journalButton);
        ASSERT_NE(m_button, nullptr);
        // The player gives names and this function finds the objects at the moment it is asked.
        // The book's parts exist only while a book is open, so for them the answer is null at
        // other times, as it is for an unknown name.
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                Journal* journal = OpenJournal();
                if (name == "journal") return m_button;
                auto* panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
                if (name == "panel") return panel;
                if (name == "CH1-ROPE") return panel != nullptr ? panel->GetCell(L"CH1-ROPE") : nullptr;
                if (journal == nullptr) return nullptr;
                if (name == "exit") return journal->GetExitButton();
                if (name == "left corner") return journal->GetLeftCorner();
                if (name == "right corner") return journal->GetRightCorner();
                // Takes the first replay among the page objects. On a spread with two memory pages
                // the one on the right could not be reached by this name; without a replay the
                // loop falls through to null.
                if (name == "replay")
                    for (Tide::BaseGameObj* obj : journal->GetPageObjects())
                        if (dynamic_cast<Journal::JournalMovie*>(obj) != nullptr) return obj;
                return nullptr;
            });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    }
    // Leaves the location as the game does: out of the widget manager, then deleted with its HUD.
    void Leave() {
        // The player was built on a reference to the scene, so it goes first.
        m_player.reset();
        // TearDown calls Leave after tests that have already left, so a second call has to end
        // here.
        if (m_scene == nullptr) return;
        m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
        // The book is removed and the removal flushed while the scene still stands; after the
        // delete there would be no list left to take it from.
        if (Journal* journal = OpenJournal()) journal->Remove();
        m_scene->FlushPendingObjects();
        delete m_scene;
        m_scene = nullptr;
        m_button = nullptr;
    }
    // Searches GUI levels 1 to 3. A book marked as removed does not count, even if a level still
    // lists it, so null means closed and not merely closing.
    Journal* OpenJournal() const {
        if (m_scene == nullptr) return nullptr;
        for (int level = 1; level <= 3; ++level)
            for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(level))
                if (auto* journal = dynamic_cast<Journal*>(obj); journal != nullptr && !journal->IsRemoved())
                    return journal;
        return nullptr;
    }
    // Clicks the journal and waits for the book.
    Journal* OpenByClick() {
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros need a function that returns
        // void. Callers therefore check the returned book for null themselves.
        EXPECT_TRUE(m_player->Click("journal")) << m_player->LastError();
        EXPECT_TRUE(m_player->WaitUntil([&] { return OpenJournal() != nullptr; }, 100, "the book opens"))
            << m_player->LastError();
        Journal* journal = OpenJournal();
        if (journal != nullptr) {
            // The callers click inside the book next, so it gets 35 ticks after it appears; the
            // first test waits as long before its click on the exit.
            EXPECT_TRUE(m_player->WaitTicks(35));
        }
        return journal;
    }

    // Members are built from top to bottom and destroyed the other way round, so the sandbox is
    // there before the game starts and goes only after it has ended.
    testsupport::ProfileSandbox m_profile;
    testsupport::ScriptedGame m_game{"journal"};
    Tide::PlayerHud m_hud;
    std::unique_ptr<testsupport::JournalPictures> m_pictures;
    Tide::KeySceneBase* m_scene = nullptr;
    // Belongs to the HUD of m_scene and is deleted with it, which is why Leave clears both
    // pointers together.
    JournalBtn* m_button = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

} // namespace

// Three visits share one profile. Leave deletes the button each time, so a light in the second
// visit can come only from what JournalSystem keeps of note 2, and its absence in the third only
// from the state kSeen.
TEST_F(JournalPlayerTest, ANoteFoundInOneLocationLightsTheJournalInTheNextAndOpeningItMarksItSeen) {
    Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
    Enter();
    EXPECT_FALSE(m_button->GetLight()->IsVisible());
    JournalSystem::AddNote(true, 2, m_scene);
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_TRUE(m_button->GetLight()->IsVisible());
    Leave();

    Enter();
    EXPECT_TRUE(m_button->GetLight()->IsVisible()) << "the next location's journal glows";
    EXPECT_EQ(JournalSystem::GetNoteState(2), JournalSystem::kNew);
    ASSERT_TRUE(m_player->Click("journal")) << m_player->LastError();
    // The cover opens first; only then the book, over the paused scene.
    EXPECT_TRUE(m_button->GetOpening()->IsVisible());
    // The GUI level is already raised while the cover still opens, so the level alone does not
    // show that the book is there. The wait below looks for the window itself.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenJournal() != nullptr; }, 100, "the book opens"))
        << m_player->LastError();
    EXPECT_TRUE(m_scene->IsPaused());
    EXPECT_FALSE(m_button->GetOpening()->IsVisible());
    EXPECT_EQ(JournalSystem::GetNoteState(2), JournalSystem::kSeen);
    EXPECT_FALSE(m_button->GetLight()->IsVisible());
    ASSERT_TRUE(m_player->WaitTicks(35));

    ASSERT_TRUE(m_player->Click("exit")) << m_player->LastError();
    // Both halves matter: the level must be back at 0 for the scene to run, and no book may be
    // left on the GUI levels.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0 && OpenJournal() == nullptr; },
                                    60, "the book closes"))
        << m_player->LastError();
    EXPECT_FALSE(m_scene->IsPaused());
    Leave();

    Enter();
    EXPECT_FALSE(m_button->GetLight()->IsVisible()) << "a seen note lights nothing";
}

// Each case lacks one of the two conditions: the first has the flag but no note, the second has
// notes but no flag. The refused click must also leave the notes kNew, or the light would be lost
// for pages nobody has read.
TEST_F(JournalPlayerTest, TheJournalStaysShutWithoutNotesOrBeforeItIsPickedUp) {
    struct Case {
        const char* what;
        int pickedUp;
        std::vector<int> notes;
    };
    const Case cases[] = {{"no note yet", 1, {}}, {"not picked up", 0, {0, 1}}};
    for (const Case& c : cases) {
        // Each case gets its own profile inside the fixture's. The Leave at the end of the round
        // comes before this sandbox goes, so the scene ends with the profile it began with.
        testsupport::ProfileSandbox fresh;
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", c.pickedUp);
        for (int note : c.notes)
            JournalSystem::AddNote(true, note, nullptr);
        Enter();
        ASSERT_TRUE(m_player->Click("journal")) << c.what << ": " << m_player->LastError();
        // Nothing is expected to happen, so there is no event to wait for and a fixed stretch of
        // ticks has to do.
        ASSERT_TRUE(m_player->WaitTicks(60));
        EXPECT_EQ(OpenJournal(), nullptr) << c.what;
        EXPECT_EQ(m_scene->GetGuiLevel(), 0) << c.what;
        EXPECT_FALSE(m_scene->IsPaused()) << c.what;
        for (int note : c.notes)
            EXPECT_EQ(JournalSystem::GetNoteState(note), JournalSystem::kNew) << c.what;
        Leave();
    }
}

// The flag and a new note are both set, so the book would open on a click if the hand were empty.
// The rope on the cursor is the one thing that holds it shut.
TEST_F(JournalPlayerTest, WithAnItemOnTheCursorTheJournalStaysShut) {
    Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
    // One item at position 0, written before Enter so that the new scene's panel finds the rope
    // there.
    Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", 1);
    Tide::SetProfileString(L"INVENTORY_POS_0", L"CH1-ROPE");
    JournalSystem::AddNote(true, 0, nullptr);
    Enter();
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // The rope must be fully opaque and the panel at rest before the pointer goes near; a click
    // during the fade would test something else.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return panel->IsIdle() && panel->GetCell(L"CH1-ROPE")->GetColor().a == 255; }, 200,
        "the rope lies in its cell"))
        << m_player->LastError();
    // The panel opens under the pointer, so the move and the wait come before the click on the
    // rope.
    ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return panel->IsOpen(); }, 60, "the panel opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("CH1-ROPE")) << m_player->LastError();
    // A precondition, not the result: without the rope in hand the rest of the test would say
    // nothing about the cursor.
    ASSERT_EQ(panel->GetHandItem(), L"CH1-ROPE");
    ASSERT_TRUE(m_player->Click("journal")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_EQ(OpenJournal(), nullptr);
    EXPECT_FALSE(m_button->GetOpening()->IsVisible());
    EXPECT_EQ(JournalSystem::GetNoteState(0), JournalSystem::kNew);
}

TEST_F(JournalPlayerTest, TheCornersTurnThePagesAndShowOnlyTowardAnotherSpread) {
    Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
    // Three notes make the spreads {0, 2} and {4, 60}, where 60 is the empty page. Note 4 is set
    // to seen below, so the last spread with a new note is spread 0 and the book opens there; had
    // it stayed new, the book would open at spread 1.
    for (int note : {0, 2, 4})
        JournalSystem::AddNote(true, note, nullptr);
    JournalSystem::SetNoteState(4, JournalSystem::kSeen);
    Enter();
    Journal* journal = OpenByClick();
    ASSERT_NE(journal, nullptr);
    ASSERT_EQ(journal->GetSpreads().size(), 2u);
    ASSERT_EQ(journal->GetCurrentSpread(), 0);

    ASSERT_TRUE(m_player->MoveTo("left corner")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_FALSE(journal->GetLeftCorner()->IsVisible()) << "no spread before the first";
    ASSERT_TRUE(m_player->MoveTo("right corner")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_TRUE(journal->GetRightCorner()->IsVisible());
    ASSERT_TRUE(m_player->Click("right corner")) << m_player->LastError();
    EXPECT_EQ(journal->GetCurrentSpread(), 1);
    // The pointer still rests on the corner after the click, so the page turn itself has to hide
    // it without waiting for a mouse move.
    EXPECT_FALSE(journal->GetRightCorner()->IsVisible()) << "no spread after the last";
    // Turning the page stores the spread at once. The default of -1 cannot be mistaken for the
    // stored 1.
    EXPECT_EQ(Tide::GetProfileInt(L"JOURNAL_LAST_OPENED_Razvorot", -1), 1);
    // The second spread is note 4 and an empty page: a title, a text and a picture.
    EXPECT_EQ(journal->GetPageObjects().size(), 3u);

    ASSERT_TRUE(m_player->Click("left corner")) << m_player->LastError();
    EXPECT_EQ(journal->GetCurrentSpread(), 0);
    ASSERT_TRUE(m_player->Click("exit")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0 && OpenJournal() == nullptr; },
                                    60, "the book closes"))
        << m_player->LastError();

    // The book opens where the player left it when nothing new came in between.
    journal = OpenByClick();
    ASSERT_NE(journal, nullptr);
    // The first opening marked the notes as seen, so no unread spread decides now and the stored
    // one does: the click on the left corner had put it back from 1 to 0.
    EXPECT_EQ(journal->GetCurrentSpread(), 0);
}

TEST_F(JournalPlayerTest, AMemoryPageReplaysItsMovieWithItsSubtitleLines) {
    // Ten seconds of movie: the first line lasts 8.5 s, the second is on show when it ends.
    testsupport::MovieLayout layout;
    layout.frameWidth = layout.frameHeight = 16;
    // At 2 frames a second the 20 frames last the ten seconds.
    layout.fpsNumerator = 2;
    layout.frames = 20;
    const std::string bytes = testsupport::makeTestMovie(layout);
    ASSERT_FALSE(bytes.empty());
    // The file has to lie at the path that note 1's replay asks for, below the folder the game
    // runs in.
    const std::filesystem::path movie = std::filesystem::path(platform::FileSystem::currentFolder()) /
                                        "Res/Scenes/CH1-Shore/VIDEO/Child_Memory.ogv";
    std::filesystem::create_directories(movie.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the replay opens it.
    std::ofstream(movie, std::ios::binary) << bytes;
    testsupport::FakeClock movieClock(1000);

    Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
    JournalSystem::AddNote(true, 1, nullptr);
    Enter();
    Journal* journal = OpenByClick();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(m_player->Click("replay")) << m_player->LastError();
    EXPECT_TRUE(Tide::MovieReplayActive) << "the scene's sounds keep still during the replay";

    // Kept from frame to frame and read again after the loop, unlike the subtitles: the movie
    // object is expected to remain, with its movie gone.
    Tide::MovieObj* movieObj = nullptr;
    std::vector<std::wstring> shown;
    bool movieRan = false, subtitles = false;
    for (int frame = 0; frame < 2000; ++frame) {
        // The movie has its own clock, moved by hand once for each frame of the game, so that
        // picture and subtitles advance side by side.
        movieClock.advance(10);
        m_player->Frame();
        // The subtitles remove themselves when they are done: looked up anew every frame.
        Tide::JournalMonolog* monolog = nullptr;
        // The replay plays one level above the book, which was opened on level 1.
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(2))
            if (auto* m = dynamic_cast<Tide::JournalMonolog*>(obj); m != nullptr && !m->IsRemoved())
                monolog = m;
            else if (auto* mo = dynamic_cast<Tide::MovieObj*>(obj))
                movieObj = mo;
        if (monolog != nullptr) subtitles = true;
        // A line stays up for many frames but is noted once, when it differs from the last one
        // noted. The test for an empty list comes first because back() needs an element.
        if (monolog != nullptr && !monolog->IsClosed() && monolog->IsVisible() &&
            (shown.empty() || shown.back() != monolog->GetText()))
            shown.push_back(monolog->GetText());
        if (movieObj != nullptr && movieObj->GetMovie() != nullptr) movieRan = true;
        // Subtitles that were seen and are now gone mark the end of the replay. The limit of 2000
        // frames ends the loop if that never comes.
        if (subtitles && monolog == nullptr) break;
    }
    EXPECT_TRUE(movieRan) << "the movie played";
    EXPECT_FALSE(Tide::MovieReplayActive) << "the replay ended with its movie";
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], L"text of TT_C1_SHORE_CUT_CHILD_IN_A_POOL");
    EXPECT_EQ(shown[1], L"text of TT_C1_SHORE_CUT_CHILD_ALBUM");
    // The replay's level 2 has been given back, but not the book's own level 1.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the book takes the input again";
    ASSERT_NE(movieObj, nullptr);
    EXPECT_EQ(movieObj->GetMovie(), nullptr) << "the movie was stopped";
}
