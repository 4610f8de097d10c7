// The inventory's operation queue played against a recording panel: which timer steps follow one
// another and when, what the model holds at each landing, what the listeners hear, and what the
// profile keeps while operations wait.
#include "hud/InventoryOpProcessor.h"

#include "core/NamedValueStore.h"
#include "hud/InventoryModel.h"
#include "hud/InventoryPanelView.h"
#include "scenes/InventoryPanelListener.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using Tide::FPoint;
using Tide::InventoryModel;
using Tide::InventoryOpProcessor;
using Tide::InventoryPanelState;

namespace {

using OpItems = std::vector<std::wstring>;
// Expected strip positions are built from the processor's own pitch. The literal texts, such as
// -84.17 for one cell, are that pitch rounded to two decimals and must be changed with it.
constexpr float kPitch = InventoryOpProcessor::kCellPitch;

// Copies character by character, which is enough for the plain ASCII ids used in these tests.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Rounds to two decimals so that float noise cannot change a recorded line. The stream drops
// trailing zeros: 0.30 is written as 0.3 and 800.00 as 800.
std::string Num(float value) {
    std::ostringstream out;
    out << std::round(value * 100.0f) / 100.0f;
    return out.str();
}

// The panel as the processing sees it: cells in a strip, timers on a clock of 10 ms ticks. Every
// visible change is one line in `calls`, stamped with the clock when `stamp` is on.
class RecordingPanel : public Tide::InventoryPanelView {
public:
    // Keeps the time of setting as well as the due time, because Run must hold back a step until a
    // tick after the one that set it, even with a delay of 0.
    struct Timer {
        int step;
        float due;
        float setAt;
    };

    // Adds a timer without replacing one already waiting for the same step, so both would fire.
    void ScheduleStep(int step, float delay) override {
        timers.push_back({step, now + delay, now});
        Log("step " + std::to_string(step) + " in " + Num(delay));
    }
    // Removes every timer with this step. Erasing returns the next iterator, so the loop only
    // advances by itself when nothing was erased. Kills are not recorded.
    void KillStep(int step) override {
        for (auto it = timers.begin(); it != timers.end();)
            it = it->step == step ? timers.erase(it) : it + 1;
    }
    // The fake panel is either open or closed, with no state in between: StartOpen makes it open
    // at once, and the time for opening shows only in the delay the processor asks for.
    bool IsPanelOpen() override { return open; }
    bool IsPanelClosed() override { return !open; }
    void StartOpen() override {
        // Logged only when the panel was closed, so a StartOpen line in an expected list also
        // tells that the panel had to be opened.
        if (!open) Log("StartOpen");
        open = true;
    }
    void PlaceOpen() override {
        Log("PlaceOpen");
        open = true;
    }
    float GetCloseDelay() override { return 0.0f; }
    float GetStripOffset() override { return -14.0f; }
    float GetArrowY() override { return 723.0f; }
    float GetStripX() override { return stripX; }
    float GetStripBaseX() override { return 800.0f; }
    void MoveStripTo(float x, float duration, int ease) override {
        Log("strip to " + Num(x) + " over " + Num(duration) + " ease " + std::to_string(ease));
        // The strip jumps to its target although a duration is logged. Positions asked for later
        // in the same step are therefore those after the scroll, which is what the expected flight
        // targets contain.
        stripX = x;
    }
    // With the strip at 800, index 0 lies at 390 plus half a pitch, 432.08, index 1 at 516.25 and
    // index 5 at 852.92. Moving the strip left by one pitch brings index 6 to that last place.
    FPoint GetCellPosition(const std::wstring& id) override {
        const int n = model->IndexOf(id);
        return FPoint{stripX - 800.0f + 390.0f + kPitch / 2.0f + float(n) * kPitch, 676.0f};
    }
    // Returns the item's index in place of a distance, so a line such as "attach C at 1" shows
    // directly which place the model gave the cell.
    FPoint GetCellStripPosition(const std::wstring& id) override {
        return FPoint{float(model->IndexOf(id)), 0.0f};
    }
    void FadeOutCell(const std::wstring& id, float duration) override {
        Log("fade out " + Narrow(id) + " over " + Num(duration));
    }
    void ReleaseCell(const std::wstring& id) override { Log("release " + Narrow(id)); }
    void RemoveReleasedCell() override { Log("remove released cell"); }
    void DetachCell(const std::wstring& id) override { Log("detach " + Narrow(id)); }
    void AttachCell(const std::wstring& id, FPoint at) override {
        Log("attach " + Narrow(id) + " at " + Num(at.x));
    }
    void MoveCellBy(const std::wstring& id, float dx, float duration, int) override {
        Log("move " + Narrow(id) + " by " + Num(dx) + " over " + Num(duration));
    }
    void ShowCellNow(const std::wstring& id) override { Log("show " + Narrow(id)); }
    void OpenItemReceivedWindow(const std::wstring& id, bool silent) override {
        Log("window " + Narrow(id) + (silent ? " silent" : ""));
    }
    // Any sprite other than the hand's is logged as arriving, including the null sprite that the
    // tests queue with their adds.
    void FlyItem(Tide::BaseGameObj* sprite, float duration, bool notify, float x, float y) override {
        Log(std::string("fly ") + (sprite == HandSprite() ? "hand" : "arriving") + " to " + Num(x) + "," +
            Num(y) + " over " + Num(duration) + (notify ? " notify" : ""));
    }
    void AdoptArrivingItem(Tide::BaseGameObj*, const std::wstring& id) override {
        Log("adopt " + Narrow(id));
    }
    void DropArrivingItem(Tide::BaseGameObj*) override { Log("drop arriving"); }
    Tide::BaseGameObj* GetHandSprite() override { return HandSprite(); }
    std::wstring GetHandSpriteItem() override { return handSpriteItem; }
    void RotateHand(float degrees, float) override { Log("rotate hand " + Num(degrees)); }
    void HideHandNow() override { Log("hide hand"); }
    void PlayDiaphragm(int index, const std::string& animation) override {
        Log("diaphragm " + std::to_string(index) + " " + animation);
    }

    // A made-up address that serves only as an identity: it is compared here and never read
    // through, so no game object has to be built.
    static Tide::BaseGameObj* HandSprite() { return reinterpret_cast<Tide::BaseGameObj*>(0x10); }
    void Log(const std::string& line) { calls.push_back(stamp ? Num(now) + " " + line : line); }

    // Set by the fixture's constructor; the cell positions are worked out from this model's order,
    // so it must be the one the processor works on.
    InventoryModel* model = nullptr;
    std::vector<Timer> timers;
    std::vector<std::string> calls;
    float now = 0.0f;
    bool open = false;
    bool stamp = false;
    float stripX = 800.0f;
    std::wstring handSpriteItem = L"NOTHING";
};

// Writes into the panel's own list, so that the tests can check the order of notifications and
// visible changes against each other.
class Listener : public Tide::InventoryPanelListener {
public:
    explicit Listener(RecordingPanel& panel) : m_panel(panel) {}
    void OnItemReceived(std::wstring id) override { m_panel.Log("told received " + Narrow(id)); }
    void OnItemAdded(std::wstring id) override { m_panel.Log("told added " + Narrow(id)); }
    void OnItemRemoved(std::wstring id) override { m_panel.Log("told removed " + Narrow(id)); }

private:
    RecordingPanel& m_panel;
};

class InventoryOpProcessorTest : public ::testing::Test {
protected:
    // The recorder has to know the model before the first operation runs, because GetCellPosition
    // looks up the index in it.
    InventoryOpProcessorTest() : listener(panel) {
        panel.model = &model;
        processor.AddListener(&listener);
    }

    // Fills the model directly, past the queue and the profile. No key is written, so a key found
    // later was saved by the processor.
    void Hold(const OpItems& items) {
        for (const std::wstring& id : items) {
            model.AppendItem(id);
            model.SetItemCount(id, 1);
        }
    }

    // Runs the panel's update ticks for `seconds`: the steps due that were set before the tick first,
    // then the queue, as the panel's timers and its update do.
    void Run(float seconds) {
        // Rounds instead of cutting, since a product such as 0.55 * 100 in floats may fall just
        // short of the whole number and lose a tick.
        const int ticks = int(std::lround(seconds * 100.0f));
        for (int t = 0; t < ticks; ++t) {
            // Rounding the clock at every tick keeps the error of adding 0.01 from building up, so
            // the stamps stay exact hundredths.
            panel.now = std::round((panel.now + 0.01f) * 100.0f) / 100.0f;
            // Scans again from the start after each step fired, because OnTimer may add or kill
            // timers and make the index meaningless.
            for (bool fired = true; fired;) {
                fired = false;
                for (size_t i = 0; i < panel.timers.size(); ++i) {
                    // The small tolerance lets a step fire on its own tick despite float sums. The
                    // second condition holds back steps set in this tick: "step 10 in 0" set at
                    // 0.01 fires at 0.02, which also keeps a chain of zero delays from running
                    // through in one tick.
                    if (panel.timers[i].due > panel.now + 0.001f || panel.timers[i].setAt >= panel.now)
                        continue;
                    const int step = panel.timers[i].step;
                    // Taken out before the call, since the handler may change the list and must
                    // not find the step that is just running.
                    panel.timers.erase(panel.timers.begin() + long(i));
                    processor.OnTimer(step);
                    fired = true;
                    break;
                }
            }
            processor.ProcessNextOp();
        }
    }

    // Hands over the recorded lines and leaves the list empty, so each check sees only what
    // happened since the last one.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(panel.calls);
        return taken;
    }

    // Declaration order matters: the processor is built with the model and the panel, and the
    // listener with the panel, so each must come after what it refers to.
    testsupport::ProfileSandbox box;
    InventoryModel model;
    RecordingPanel panel;
    InventoryOpProcessor processor{model, panel};
    Listener listener;
};

using Calls = std::vector<std::string>;

// Each step still takes its own tick with delay 0: the fade at 0.01, closing the gap at 0.02, the
// landing at 0.03. The diaphragm closed is 2, the place at the end that becomes empty, not the
// place 1 that B had.
TEST_F(InventoryOpProcessorTest, RemovingWhileClosedTakesNoVisibleTime) {
    Hold({L"A", L"B", L"C"});
    ASSERT_TRUE(processor.QueueRemove(L"B"));
    // Saved while B is still in the model: the profile already has the two items that the removal
    // will leave.
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", -1), 2);
    panel.stamp = true;
    Run(0.03f);
    EXPECT_EQ(Take(), (Calls{"0.01 fade out B over 0", "0.01 diaphragm 2 ANIM_inventory_diafragm_close",
                             "0.01 release B", "0.01 step 10 in 0", "0.02 step 11 in 0", "0.02 detach C",
                             "0.02 move C by -84.17 over 0", "0.03 attach C at 1",
                             "0.03 remove released cell", "0.03 told removed B"}));
    EXPECT_EQ(model.Items(), (OpItems{L"A", L"C"}));
    EXPECT_EQ(model.GetItemCount(L"B"), 0);
    EXPECT_TRUE(processor.IsIdle());
}

// Seven items seen from cell 1 shrink to six, for which 0 is the only first cell. So the strip
// moves by a pitch and no cell is moved on its own, unlike a removal with the view at its start.
TEST_F(InventoryOpProcessorTest, RemovingWithTheViewAtItsEndMovesTheStripAndTellsAfterASecond) {
    Hold({L"A", L"B", L"C", L"D", L"E", L"F", L"G"});
    panel.open = true;
    processor.SetFirstVisible(1);
    panel.stripX = 800.0f - kPitch;
    processor.QueueRemove(L"C");
    Run(0.01f);
    // The model drops the item when the removal starts, a second before the listeners hear of it.
    EXPECT_EQ(model.Items(), (OpItems{L"A", L"B", L"D", L"E", L"F", L"G"}));
    EXPECT_EQ(processor.GetState(), InventoryPanelState::Removing);
    Take();
    Run(0.5f);
    // The strip comes right by one cell and the cells after the removed one stay where they are.
    EXPECT_EQ(Take(), (Calls{"step 11 in 0.5", "strip to 800 over 0.5 ease 1", "detach D", "detach E",
                             "detach F", "detach G"}));
    EXPECT_EQ(processor.GetFirstVisible(), 0);
    // The removal began at 0.01 and has two waits of 0.5, so it ends at 1.01. This run stops at
    // 1.00, one tick before.
    Run(0.49f);
    EXPECT_TRUE(Take().empty());
    Run(0.01f);
    EXPECT_EQ(Take(), (Calls{"attach D at 2", "attach E at 3", "attach F at 4", "attach G at 5",
                             "remove released cell", "told removed C"}));
}

// With no cell behind the removed one nothing is detached or moved, but steps 10 and 11 still run,
// since the last of them tells the listeners.
TEST_F(InventoryOpProcessorTest, RemovingTheLastItemMovesNoCell) {
    Hold({L"A", L"B", L"C"});
    processor.QueueRemove(L"C");
    Run(0.05f);
    EXPECT_EQ(Take(), (Calls{"fade out C over 0", "diaphragm 2 ANIM_inventory_diafragm_close", "release C",
                             "step 10 in 0", "step 11 in 0", "remove released cell", "told removed C"}));
}

TEST_F(InventoryOpProcessorTest, ARemovalOfAnItemAlreadyGoneIsDropped) {
    Hold({L"A"});
    EXPECT_FALSE(processor.QueueRemove(L"Z"));
    processor.QueueRemove(L"A");
    processor.QueueRemove(L"A");
    // Both removals are accepted because A stays in the model until the first one starts. The
    // second finds it gone at its turn and ends without a visible change or a notification.
    EXPECT_EQ(model.Queue().size(), 2u);
    Run(0.1f);
    EXPECT_TRUE(processor.IsIdle());
    const Calls calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "told removed A"), 1);
    EXPECT_TRUE(model.Items().empty());
}

TEST_F(InventoryOpProcessorTest, ARemovalWaitsForASlideToEnd) {
    Hold({L"A"});
    processor.SetState(InventoryPanelState::Moving);
    processor.QueueRemove(L"A");
    Run(0.1f);
    EXPECT_EQ(model.Queue().size(), 1u);
    // Step 0 ends the slide. Going back to idle starts the waiting removal within this call, with
    // no further tick.
    processor.OnTimer(0);
    EXPECT_TRUE(model.Queue().empty());
    EXPECT_EQ(processor.GetState(), InventoryPanelState::Removing);
}

// Plays an add by hand from its window to its landing. The item enters the model only at the
// landing, although the profile counts it from the moment it is queued.
TEST_F(InventoryOpProcessorTest, ANewItemFliesToTheNextFreeCellAndLandsWithCountOne) {
    struct Case {
        const char* name;
        OpItems held;
        std::string flight;
        std::string diaphragm;
    };
    const Case cases[] = {
        {"into an empty panel",
         {},
         "fly arriving to 432.08,676 over 0.3 notify",
         "diaphragm 0 ANIM_inventory_diafragm_open"},
        {"after two items",
         {L"A", L"B"},
         "fly arriving to 600.42,676 over 0.3 notify",
         "diaphragm 2 ANIM_inventory_diafragm_open"},
        {"with six items the view goes to the end",
         {L"A", L"B", L"C", L"D", L"E", L"F"},
         "fly arriving to 852.92,676 over 0.3 notify",
         "diaphragm 6 ANIM_inventory_diafragm_open"},
        {"the ninth item opens no diaphragm",
         {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"},
         "fly arriving to 852.92,676 over 0.3 notify",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the model, the view and the strip must be put back; a
        // strip left scrolled by the six-item case would shift the next flight.
        model.Clear();
        panel.open = false;
        processor.SetFirstVisible(0);
        panel.stripX = 800.0f;
        Hold(c.held);
        processor.QueueAdd(L"NEW", nullptr, false);
        // The profile already holds the item that is still to come.
        EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", -1), int(c.held.size()) + 1);
        Run(0.01f);
        EXPECT_EQ(Take(), (Calls{"StartOpen", "window NEW"}));
        EXPECT_EQ(processor.GetState(), InventoryPanelState::Adding);
        EXPECT_FALSE(model.HasItem(L"NEW"));

        // The recording panel never receives a request for step 6, so the test plays it itself; it
        // starts the flight.
        processor.OnTimer(6);
        Calls calls = Take();
        ASSERT_FALSE(calls.empty());
        if (c.held.size() >= 6) {
            // The new total less six is the first cell, which equals held minus 5. Eight held
            // items give first cell 3, and the ninth, index 8, flies to the sixth visible place.
            EXPECT_EQ(calls.front(),
                      "strip to " + Num(800.0f - float(c.held.size() - 5) * kPitch) + " over 0.3 ease 2");
            calls.erase(calls.begin());
        }
        Calls expected{c.flight};
        // An empty text stands for no line at all: there are eight diaphragms, 0 to 7, and the
        // ninth item would need number 8.
        if (!c.diaphragm.empty()) expected.push_back(c.diaphragm);
        EXPECT_EQ(calls, expected);

        // Step 7 is the landing of the flight, which was started with notify. It is called
        // directly as no clock runs here.
        processor.OnTimer(7);
        EXPECT_EQ(Take(), (Calls{"adopt NEW", "told added NEW"}));
        EXPECT_EQ(model.Items().back(), L"NEW");
        EXPECT_EQ(model.GetItemCount(L"NEW"), 1);
        EXPECT_TRUE(processor.IsIdle());
    }
}

// An item already held gets no second cell: its new sprite flies to the existing one, is dropped
// there, and the count goes from 1 to 2. The merge is on step 9, set at 0.01 with 0.55, so it
// falls at 0.56, after the flight of 0.3.
TEST_F(InventoryOpProcessorTest, AFurtherPieceMergesIntoItsCellAfterHalfASecond) {
    Hold({L"CH3-DECODER", L"B"});
    panel.open = true;
    processor.QueueAdd(L"CH3-DECODER", nullptr, false);
    Run(0.01f);
    Take();
    panel.stamp = true;
    processor.OnTimer(8);
    Run(0.55f);
    EXPECT_EQ(Take(), (Calls{"0.01 fly arriving to 432.08,676 over 0.3", "0.01 step 9 in 0.55",
                             "0.56 drop arriving", "0.56 told added CH3-DECODER"}));
    EXPECT_EQ(model.GetItemCount(L"CH3-DECODER"), 2);
    EXPECT_EQ(model.Items(), (OpItems{L"CH3-DECODER", L"B"}));
}

TEST_F(InventoryOpProcessorTest, APieceOfAnItemOutOfViewFliesToTheEdgeItScrollsFrom) {
    Hold({L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I"});
    panel.open = true;
    processor.SetFirstVisible(3);
    panel.stripX = 800.0f - 3 * kPitch;
    processor.QueueAdd(L"A", nullptr, false);
    Run(0.01f);
    Take();
    processor.OnTimer(8);
    EXPECT_EQ(Take(), (Calls{"strip to 800 over 0.3 ease 2", "fly arriving to 432.08,723 over 0.3",
                             "step 9 in 0.55"}));
    EXPECT_EQ(processor.GetFirstVisible(), 0);
    // Ends the first merge by hand, so that the queue is free to take the next piece.
    processor.OnTimer(9);
    Take();
    processor.QueueAdd(L"I", nullptr, false);
    Run(0.01f);
    Take();
    processor.OnTimer(8);
    EXPECT_EQ(processor.GetFirstVisible(), 3);
    EXPECT_EQ(Take()[1], "fly arriving to 852.92,723 over 0.3");
}

// Works inside QueueAdd, without a tick. PlaceOpen is used instead of StartOpen, and the operation
// has already left the queue when the call returns.
TEST_F(InventoryOpProcessorTest, ASilentAddOpensThePanelAtOnce) {
    processor.QueueAdd(L"NEW", nullptr, true);
    EXPECT_EQ(Take(), (Calls{"PlaceOpen", "window NEW silent"}));
    EXPECT_TRUE(model.Queue().empty());
}

// Steps 1 to 3 are the shake, step 4 starts the flight and step 5 lands. A fast return goes
// straight to step 4, which waits 0.3 only when the panel must open first. The slow one has three
// waits of 0.15 before it: 0.02 + 0.45 = 0.47.
TEST_F(InventoryOpProcessorTest, ReturningTheHeldItemShakesUnlessFastAndLandsInItsCell) {
    struct Case {
        const char* name;
        bool open;
        bool fast;
        Calls calls;
    };
    const Case cases[] = {
        {"fast with the panel open: the flight starts on the next tick",
         true,
         true,
         {"0.01 step 4 in 0", "0.02 fly hand to 516.25,676 over 0.3", "0.02 step 5 in 0.3", "0.32 hide hand",
          "0.32 show B"}},
        {"fast with the panel closed: the panel opens first",
         false,
         true,
         {"0.01 StartOpen", "0.01 step 4 in 0.3", "0.31 fly hand to 516.25,676 over 0.3",
          "0.31 step 5 in 0.3", "0.61 hide hand", "0.61 show B"}},
        {"slow: a shake of 0.45 s first",
         true,
         false,
         {"0.01 step 1 in 0", "0.02 rotate hand -15", "0.02 step 2 in 0.15", "0.17 rotate hand 15",
          "0.17 step 3 in 0.15", "0.32 rotate hand 0", "0.32 step 4 in 0.15",
          "0.47 fly hand to 516.25,676 over 0.3", "0.47 step 5 in 0.3", "0.77 hide hand", "0.77 show B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.Clear();
        Hold({L"A", L"B"});
        // Starts the clock again so that the stamps of each case can be written from 0.01. This
        // works because a finished return leaves no timer behind with a due time from the old
        // clock.
        panel.now = 0.0f;
        panel.open = c.open;
        panel.stamp = true;
        // The held item is known in two places, the model and the hand's sprite, and both are set
        // to B here.
        model.SetHandItem(L"B");
        panel.handSpriteItem = L"B";
        processor.QueueReturnHeld(c.fast);
        Run(1.0f);
        EXPECT_EQ(Take(), c.calls);
        EXPECT_TRUE(model.IsHandEmpty());
        EXPECT_TRUE(processor.IsIdle());
    }
}

TEST_F(InventoryOpProcessorTest, AReturnWithAnEmptyHandIsDropped) {
    Hold({L"A"});
    processor.QueueReturnHeld(true);
    EXPECT_TRUE(model.Queue().empty());
    InventoryModel::Saved ignored;
    (void)ignored;
    // Emptied between queueing and its turn.
    model.SetHandItem(L"A");
    // A state other than idle holds the queue, so the return is still waiting when the hand is
    // emptied.
    processor.SetState(InventoryPanelState::Adding);
    processor.QueueReturnHeld(true);
    model.SetHandItem(L"NOTHING");
    // Entering idle takes up the return at once, and it is thrown away because nothing is held any
    // more. The state must end as idle, or the queue would stay blocked.
    processor.SetState(InventoryPanelState::Idle);
    EXPECT_TRUE(model.Queue().empty());
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(processor.GetState(), InventoryPanelState::Idle);
}

// The hand is cleared during the call, while the removal of the cell waits in the queue. The saved
// keys already leave out A, so B is at position 0.
TEST_F(InventoryOpProcessorTest, ConsumingTheHeldItemRemovesItAndEmptiesTheHandAtOnce) {
    Hold({L"A", L"B"});
    processor.ConsumeHandItem();
    EXPECT_TRUE(Take().empty());
    // Nothing held: nothing queued and nothing saved.
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", -1), -1);

    model.SetHandItem(L"A");
    processor.ConsumeHandItem();
    EXPECT_EQ(Take(), (Calls{"hide hand"}));
    EXPECT_TRUE(model.IsHandEmpty());
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", -1), 1);
    EXPECT_EQ(Tide::GetProfileString(L"INVENTORY_POS_0", L"?"), L"B");
}

// A scroll moves the first cell by six and is held between 0 and count minus 6. With 20 items, 12
// goes to 14 and not to 18; 8 goes left to 2. A scroll that would not move leaves the processor
// idle at once.
TEST_F(InventoryOpProcessorTest, ScrollsPageBySixAndEndAfterAnotherThirdOfASecond) {
    struct Case {
        int count, first;
        bool left;
        int index;
        bool moves;
    };
    const Case cases[] = {
        {7, 0, false, 1, true},  {7, 1, true, 0, true},    {7, 0, true, 0, false},    {6, 0, false, 0, false},
        {20, 0, false, 6, true}, {20, 6, false, 12, true}, {20, 12, false, 14, true}, {20, 8, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.count << " items, first " << c.first << (c.left ? " left" : " right"));
        model.Clear();
        for (int i = 0; i < c.count; ++i)
            Hold({L"I" + std::to_wstring(i)});
        processor.SetFirstVisible(c.first);
        // Removes timers left from an earlier case, which could otherwise end this case's scroll
        // too early.
        panel.timers.clear();
        processor.QueueScroll(c.left);
        Run(0.01f);
        EXPECT_EQ(processor.GetFirstVisible(), c.index);
        EXPECT_EQ(processor.GetState(), c.moves ? InventoryPanelState::Scrolling : InventoryPanelState::Idle);
        Run(0.3f);
        EXPECT_TRUE(processor.IsIdle());
        Take();
    }
}

TEST_F(InventoryOpProcessorTest, AtMostFourScrollsWait) {
    // Keeps the processor busy so that nothing leaves the queue; of the six scrolls the last two
    // are not taken.
    processor.SetState(InventoryPanelState::Adding);
    for (int i = 0; i < 6; ++i)
        processor.QueueScroll(true);
    EXPECT_EQ(model.Queue().size(), 4u);
}

TEST_F(InventoryOpProcessorTest, OperationsRunStrictlyInOrder) {
    Hold({L"A", L"B"});
    panel.open = true;
    processor.QueueRemove(L"A");
    processor.QueueAdd(L"C", nullptr, false);
    // The removal ends at 1.01, so at 0.50 the add must still be waiting. The second run of 0.51
    // reaches exactly that tick, in which the add also starts.
    Run(0.5f);
    EXPECT_EQ(model.Queue().size(), 1u);
    Take();
    Run(0.51f);
    // The add starts once the removal has been told, not before.
    const Calls calls = Take();
    // Must be fatal: with fewer than two lines, size() - 2 would wrap round to a huge index.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "told removed A");
    EXPECT_EQ(calls.back(), "window C");
    EXPECT_EQ(processor.GetState(), InventoryPanelState::Adding);
}

TEST_F(InventoryOpProcessorTest, EnteringIdleSavesAndStartsTheNextOperation) {
    Hold({L"A", L"B"});
    processor.SetState(InventoryPanelState::Moving);
    processor.QueueRemove(L"B");
    // Overwrites the count that QueueRemove saved, so the 1 read below can only come from a new
    // save on entering idle.
    Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", 99);
    processor.OnTimer(0);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", -1), 1);
    EXPECT_EQ(processor.GetState(), InventoryPanelState::Removing);
}

TEST_F(InventoryOpProcessorTest, DiaphragmsOutsideTheEightReportAndChangeNothing) {
    testsupport::RecordingMessageBoxSink boxes;
    // Six calls give only three boxes: opening reports a bad index, while closing ignores it
    // silently. That is why boxes[1] belongs to index 8.
    for (int index : {-1, 8, 12}) {
        processor.OpenDiaphragm(index, false);
        processor.CloseDiaphragm(index);
    }
    EXPECT_TRUE(Take().empty());
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[1].caption, "Inventory error");
    EXPECT_EQ(boxes.boxes[1].text, "Open diafragm with index 8");
    // The true argument picks the animation of a diaphragm that is already open. Indexes 7 and 0
    // are the two ends of the valid range.
    processor.OpenDiaphragm(7, true);
    processor.CloseDiaphragm(0);
    EXPECT_EQ(Take(), (Calls{"diaphragm 7 ANIM_inventory_diafragm_opened",
                             "diaphragm 0 ANIM_inventory_diafragm_close"}));
}

// The leaver takes itself off the list inside its own callback. The listener after it must still
// hear A, which a plain walk over the changing list could skip.
TEST_F(InventoryOpProcessorTest, AListenerLeavingWhileToldDoesNotDisturbTheOthers) {
    struct Leaver : Tide::InventoryPanelListener {
        InventoryOpProcessor* processor = nullptr;
        int told = 0;
        void OnItemReceived(std::wstring) override {
            ++told;
            processor->RemoveListener(this);
        }
    };
    Leaver leaver;
    leaver.processor = &processor;
    // Taken off and added again so that it stands behind the leaver. Adding it twice must not make
    // it hear an event twice: the expected list has one line for A and one for B.
    processor.RemoveListener(&listener);
    processor.AddListener(&leaver);
    processor.AddListener(&listener);
    processor.AddListener(&listener);
    processor.NotifyItemReceived(L"A");
    processor.NotifyItemReceived(L"B");
    EXPECT_EQ(leaver.told, 1);
    EXPECT_EQ(Take(), (Calls{"told received A", "told received B"}));
}

} // namespace
