// The hint system's developer tools, on their own over a bare scene: the command console (typing,
// commands, history, closing) and the last-hint view (order of its list, header, lines, markers).
#include "hints/DebugConsole.h"
#include "hints/HintCheatViewBase.h"
#include "hints/HintCheatViewBaseHintCursor.h"
#include "hints/HintCheatViewBaseHintCursorCursor.h"

#include "engine/KEvent.h"
#include "framework/Text.h"
#include "scenes/QuenScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::DebugConsole;
using Tide::HintCheatViewBase;
using Tide::LastHintRecord;
using Strings = std::vector<std::wstring>;

namespace {

// The command history is static and outlives any console, so it is cleared on both sides of each
// test; otherwise commands left by one test would shift the history indexes that another expects.
class DebugConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { DebugConsole::History().clear(); }
    void TearDown() override {
        // Interface objects are their maker's to remove; the scene deletes them then.
        for (DebugConsole* console : consoles)
            console->Remove();
        DebugConsole::History().clear();
    }

    // The console is made with new and remembered, so that TearDown can call Remove on it while
    // the scene still exists. A test uses the pointer but must not delete it.
    DebugConsole* Make() {
        consoles.push_back(new DebugConsole(&scene));
        return consoles.back();
    }

    // Characters go in one at a time through OnChar, while the return key in Enter goes through
    // OnKey. The two entry points are separate, and a newline sent to OnChar runs nothing.
    void Type(DebugConsole& console, const std::wstring& text) {
        for (wchar_t c : text)
            console.OnChar(int(c));
    }
    void Enter(DebugConsole& console, const std::wstring& text) {
        Type(console, text);
        console.OnKey(K_VK_RETURN);
    }

    Tide::QuenScene scene{nullptr};
    std::vector<DebugConsole*> consoles;
};

// Leaves closeUpPoints empty, so a record made here has a place only in its scene until the test
// adds a close-up point.
LastHintRecord Record(int id, const wchar_t* scene, const wchar_t* action, float x = 0, float y = 0) {
    LastHintRecord r;
    r.id = id;
    r.sceneName = scene;
    r.actionKey = action;
    r.x = x;
    r.y = y;
    return r;
}

// A view whose last hint and list the test gives.
class FixedView : public HintCheatViewBase {
public:
    using HintCheatViewBase::HintCheatViewBase;
    // A default-made record stands for "no hint yet", and the header then says so.
    LastHintRecord last;
    std::vector<LastHintRecord> records;

protected:
    LastHintRecord GetLastHint() override { return last; }
    std::vector<LastHintRecord> GetRecords() override { return records; }
};

} // namespace

// ---- The console ----

TEST_F(DebugConsoleTest, TypingBuildsTheCommandLineAndBackspaceTakesItBack) {
    auto* console = Make();
    Type(*console, L"abc");
    // 8 is the backspace character: "abc" becomes "ab", the newline changes nothing, and "d e"
    // makes it "abd e".
    console->OnChar(8);
    console->OnChar('\n'); // not printable: ignored
    Type(*console, L"d e");
    EXPECT_EQ(console->GetCommandLine(), L"abd e");
    // Ten backspaces meet only five characters, so the last five fall on an empty line and must
    // leave it empty.
    for (int i = 0; i < 10; ++i)
        console->OnChar(8);
    EXPECT_EQ(console->GetCommandLine(), L"");
}

TEST_F(DebugConsoleTest, CommandsAnswerHelpUnknownCommandAndWrongArguments) {
    auto* console = Make();
    // The command's lambda holds this vector by reference, so it has to live until the last
    // command has been entered.
    std::vector<Strings> heard;
    console->RegisterCommand(L"done", [&heard](const Strings& words, Strings& out) {
        heard.push_back(words);
        // The command's own name counts as the first word, so two words mean one argument. "done"
        // alone gives one word and is refused before words[1] is read.
        if (words.size() != 2) return DebugConsole::Result::WrongArguments;
        out.push_back(L"marked " + words[1]);
        return DebugConsole::Result::Done;
    });
    // A registered command may itself answer NoSuchCommand; the console then prints the same text
    // as for a name nobody registered, such as "jump".
    console->RegisterCommand(L"bye",
                             [](const Strings&, Strings&) { return DebugConsole::Result::NoSuchCommand; });

    // An empty line runs nothing and is not remembered.
    console->OnKey(K_VK_RETURN);
    EXPECT_TRUE(console->GetOutput().empty());
    EXPECT_TRUE(DebugConsole::History().empty());

    Enter(*console, L"help");
    // The two spaces stay in the echoed line and in the history, but the split yields no empty
    // word between them: the command gets "done" and "89".
    Enter(*console, L"done  89");
    Enter(*console, L"done");
    Enter(*console, L"jump 3");
    Enter(*console, L"bye");
    // Each command first echoes its line in brackets with four spaces after it, then its answer.
    // Help lists "bye" before "done" although "done" was registered first.
    EXPECT_EQ(console->GetOutput(), (Strings{L"[help]    ", L"bye", L"done", L"[done  89]    ", L"marked 89",
                                             L"[done]    ", L"Wrong arguments", L"[jump 3]    ",
                                             L"Unknown command", L"[bye]    ", L"Unknown command"}));
    // Words are split at spaces, the name first.
    EXPECT_EQ(heard, (std::vector<Strings>{{L"done", L"89"}, {L"done"}}));
    EXPECT_EQ(console->GetCommandLine(), L"");
    EXPECT_EQ(DebugConsole::History(), (Strings{L"bye", L"jump 3", L"done", L"done  89", L"help"}));
}

TEST_F(DebugConsoleTest, UpAndDownWalkTheTenNewestCommandsSharedByEveryConsole) {
    auto* first = Make();
    // Twelve commands, c0 to c11, are two more than can be recalled, so c0 and c1 are out of
    // reach.
    for (int i = 0; i < 12; ++i)
        Enter(*first, L"c" + std::to_wstring(i));
    // Nothing is typed into this second console; all it recalls was entered in the first.
    auto* console = Make();
    // Up: newest first, back to the empty line after the tenth.
    for (int i = 0; i < 10; ++i) {
        console->OnKey(K_VK_UP);
        EXPECT_EQ(console->GetCommandLine(), L"c" + std::to_wstring(11 - i)) << i;
    }
    console->OnKey(K_VK_UP);
    // Index -1 means the empty line, and 0 is the newest command.
    EXPECT_EQ(console->GetHistoryIndex(), -1);
    EXPECT_EQ(console->GetCommandLine(), L"");
    // Down from the empty line goes to the oldest that can be recalled.
    console->OnKey(K_VK_DOWN);
    // Index 9 is the tenth newest command: 11 - 9 gives c2. The next Down lowers the index to 8,
    // which is c3.
    EXPECT_EQ(console->GetHistoryIndex(), 9);
    EXPECT_EQ(console->GetCommandLine(), L"c2");
    console->OnKey(K_VK_DOWN);
    EXPECT_EQ(console->GetCommandLine(), L"c3");
}

TEST_F(DebugConsoleTest, WithAShortHistoryUpPastTheLastAndDownPastTheEmptyLineWrap) {
    auto* console = Make();
    Enter(*console, L"one");
    Enter(*console, L"two");
    // The rows run in order on one console, each starting where the one before ended. With two
    // commands the walk wraps after index 1 instead of 9.
    const struct {
        int key;
        int index;
        const wchar_t* line;
    } steps[] = {{K_VK_UP, 0, L"two"},   {K_VK_UP, 1, L"one"},   {K_VK_UP, -1, L""},
                 {K_VK_DOWN, 1, L"one"}, {K_VK_DOWN, 0, L"two"}, {K_VK_DOWN, -1, L""}};
    for (const auto& step : steps) {
        console->OnKey(step.key);
        EXPECT_EQ(console->GetHistoryIndex(), step.index);
        EXPECT_EQ(console->GetCommandLine(), step.line);
    }
}

TEST_F(DebugConsoleTest, TheBackquoteClosesTheConsoleWhichGivesTheSceneItsLevelBackLater) {
    auto* console = Make();
    console->Open();
    EXPECT_TRUE(console->IsOpen());
    EXPECT_EQ(scene.GetGuiLevel(), DebugConsole::kGuiLevel);
    console->OnKeyUp(K_VK_A); // any other key goes to the command keys: nothing
    EXPECT_TRUE(console->IsOpen());
    console->OnKeyUp(K_VK_OEM_3);
    EXPECT_FALSE(console->IsOpen());
    EXPECT_EQ(scene.GetCursorName(), L"ANIM_CURSOR_ARROW");
    // Closing alone does not lower the level: right after the key is released the scene still has
    // the console's.
    EXPECT_EQ(scene.GetGuiLevel(), DebugConsole::kGuiLevel);
}

// ---- The last-hint view ----

TEST(HintCheatViewBaseTest, TheListIsSortedBySceneWithTheViewsSceneFirst) {
    // Within B, id 9 comes before id 2 on purpose: the sort goes by scene name only and keeps the
    // given order inside a scene, so 9 must stay ahead of 2.
    const std::vector<LastHintRecord> records = {
        Record(9, L"B", L"b9"), Record(3, L"Here", L"h3"), Record(1, L"A", L"a1"),
        Record(2, L"B", L"b2"), Record(8, L"Here", L"h8"), Record(5, L"C", L"c5"),
    };
    std::vector<int> ids;
    for (const LastHintRecord& r : HintCheatViewBase::Order(records, L"Here"))
        ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<int>{3, 8, 1, 9, 2, 5}));
    ids.clear();
    for (const LastHintRecord& r : HintCheatViewBase::Order(records, L"Nowhere"))
        ids.push_back(r.id);
    // No record belongs to "Nowhere", so nothing is moved to the front and "Here" falls to its
    // place by name, after C.
    EXPECT_EQ(ids, (std::vector<int>{1, 9, 2, 5, 3, 8}));
}

TEST(HintCheatViewBaseTest, TheHeaderNamesTheLastHint) {
    EXPECT_EQ(HintCheatViewBase::HeaderText(LastHintRecord()), L"LATS HINT: No last hint");
    EXPECT_EQ(HintCheatViewBase::HeaderText(Record(89, L"CH1-HouseShip", L"PUT_LADDER")),
              L"LATS HINT:    (89)    [CH1-HouseShip]    PUT_LADDER");
    EXPECT_EQ(HintCheatViewBase::LineText(Record(7, L"A", L"GO")), L"(7)    [A]    GO");
}

TEST(HintCheatViewBaseTest, LinesAndMarkersFollowTheOpenCloseUp) {
    Tide::QuenScene scene(nullptr);
    // Declared after the scene, so the view is destroyed first, while the scene it was given still
    // exists.
    FixedView view(&scene, L"Here");
    view.last = Record(3, L"Here", L"h3");
    // It shares id 3 with the last hint but is a separate record: the header is made from the last
    // hint, the lines and markers from the list.
    LastHintRecord inCloseUp = Record(3, L"Here", L"h3", 30, 31);
    inCloseUp.closeUpPoints["Here-CU"] = Tide::FPoint{300, 310};
    view.records = {Record(1, L"Away", L"a1", 10, 11), Record(4, L"Here", L"h4", 40, 41), inCloseUp};

    view.Update();
    // One header line and three records. The Away record is given first but ends up last, as the
    // view's own scene leads.
    ASSERT_EQ(view.GetLines().size(), 4u);
    EXPECT_EQ(view.GetLines()[0]->GetText(), L"LATS HINT:    (3)    [Here]    h3");
    EXPECT_EQ(view.GetLines()[0]->GetColor(), (Tide::Color{255, 255, 0, 255}));
    EXPECT_EQ(view.GetLines()[1]->GetText(), L"(4)    [Here]    h4");
    EXPECT_EQ(view.GetLines()[1]->GetColor(), (Tide::Color{0, 255, 0, 255}));
    EXPECT_EQ(view.GetLines()[2]->GetText(), L"(3)    [Here]    h3");
    EXPECT_EQ(view.GetLines()[3]->GetText(), L"(1)    [Away]    a1");
    EXPECT_EQ(view.GetLines()[3]->GetColor(), (Tide::Color{255, 255, 255, 170}));
    EXPECT_FLOAT_EQ(view.GetLines()[3]->GetY(),
                    HintCheatViewBase::kHeaderY + 3 * HintCheatViewBase::kLinePitch);
    // With no close-up open, each of the three records gets a marker, even the one of another
    // scene.
    EXPECT_EQ(view.GetMarkers().size(), 3u);

    // In the close-up only the record with a point there is marked; the other of the scene is dimmed.
    view.Refresh(L"Here-CU");
    ASSERT_EQ(view.GetLines().size(), 4u);
    // Only the alpha differs here: record 4 keeps its green but drops from 255 to 160, while
    // record 3, which has a point in the close-up, stays at full strength.
    EXPECT_EQ(view.GetLines()[1]->GetColor(), (Tide::Color{0, 255, 0, 160}));
    EXPECT_EQ(view.GetLines()[2]->GetColor(), (Tide::Color{0, 255, 0, 255}));
    ASSERT_EQ(view.GetMarkers().size(), 1u);
    // The marker uses the close-up point (300, 310), not the record's scene point (30, 31).
    EXPECT_FLOAT_EQ(view.GetMarkers()[0]->GetCross()->GetX(), 300.0f);
    EXPECT_FLOAT_EQ(view.GetMarkers()[0]->GetCross()->GetY(), 310.0f);
    // The list of cursors is static; a count of one shows that the three markers of the earlier
    // Update were taken out of it.
    EXPECT_EQ(HintCheatViewBase::HintCursor::All().size(), 1u);

    view.last = LastHintRecord();
    view.Update();
    EXPECT_EQ(view.GetLines()[0]->GetText(), L"LATS HINT: No last hint");
}

TEST(HintCheatViewBaseTest, MarkersLabelsDoNotOverlapAndPulseOutOfStep) {
    Tide::QuenScene scene(nullptr);
    using Cursor = HintCheatViewBase::HintCursor;
    // The first two share one point and the third is only 5 by 2 away, so their labels would
    // collide if each were placed without regard to the others.
    auto* first = new Cursor(&scene, 500, 400, L"first marker", true, 4);
    auto* second = new Cursor(&scene, 500, 400, L"second marker", false, 4);
    auto* third = new Cursor(&scene, 505, 402, L"third marker", false, 4);
    EXPECT_FALSE(first->Overlaps(*second));
    EXPECT_FALSE(first->Overlaps(*third));
    EXPECT_FALSE(second->Overlaps(*third));
    EXPECT_FLOAT_EQ(second->GetPhase() - first->GetPhase(), Cursor::kPhaseStep);
    // The fifth argument chooses the colour: true gives opaque green, false the half-transparent
    // white also used for lines of other scenes.
    EXPECT_EQ(first->GetColor(), (Tide::Color{0, 255, 0, 255}));
    EXPECT_EQ(second->GetColor(), (Tide::Color{255, 255, 255, 170}));
    EXPECT_EQ(Cursor::All().size(), 3u);
    second->Remove();
    // Remove takes a cursor off the static list at once. Those left over would be counted by other
    // tests that check its size, so the remaining two are removed as well.
    EXPECT_EQ(Cursor::All().size(), 2u);
    first->Remove();
    third->Remove();
    EXPECT_TRUE(Cursor::All().empty());
}
