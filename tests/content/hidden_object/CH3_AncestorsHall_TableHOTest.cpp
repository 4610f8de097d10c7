// The ancestors' table search on its own: every saved step of its chain entered again rebuilds the
// same picture (what can be found, which places answer, the pictures and animations at their ends),
// the number wheels of its close-up turned by real presses on their arrows (a table of presses from
// saved values to the values and the lock), and damaged wheel values read as the fresh 1.
#include "content/hidden_object/CH3_AncestorsHall_TableHO.h"
#include "content/hidden_object/CloseUpMiniGame.h"

#include "framework/AnimSprite.h"
#include "tests/content/hidden_object/DynamicSearchWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using Tide::CH3_AncestorsHall_TableHO;
using Tide::CloseUpMiniGame;
using Tide::DynamicObject;

namespace {

using TableHo = CH3_AncestorsHall_TableHO;

// The chain in its order: the object each stage makes findable, and the flag that records the stage.
struct TableStage {
    const char* next;
    const wchar_t* flag;
};
const TableStage kTableStages[] = {
    {TableHo::kOiler, TableHo::kHandleUsedKey},       {TableHo::kButton, TableHo::kOilerUsedKey},
    {TableHo::kButton, TableHo::kBookOpenedKey},      {TableHo::kScissors, TableHo::kButtonUsedKey},
    {TableHo::kScissors, TableHo::kCodeSolvedKey},    {TableHo::kCuckoo, TableHo::kScissorsUsedKey},
    {TableHo::kEgg, TableHo::kCuckooUsedKey},         {TableHo::kConstellation, TableHo::kEggUsedKey},
    {TableHo::kBull, TableHo::kConstellationUsedKey}, {TableHo::kScrewdriver, TableHo::kBullUsedKey},
    {TableHo::kSheet, TableHo::kScrewdriverUsedKey},
};
const std::vector<std::wstring> kTableFlags{
    TableHo::kHandleUsedKey,        TableHo::kOilerUsedKey,  TableHo::kBookOpenedKey,
    TableHo::kButtonUsedKey,        TableHo::kCodeSolvedKey, TableHo::kSafeUnlockKey,
    TableHo::kScissorsUsedKey,      TableHo::kCuckooUsedKey, TableHo::kEggUsedKey,
    TableHo::kConstellationUsedKey, TableHo::kBullUsedKey,   TableHo::kScrewdriverUsedKey,
    TableHo::kOnlyOnceKey};

class AncestorsTableSearch : public testsupport::DynamicSearchWorld<TableHo> {
protected:
    void TearDown() override {
        m_wheels.reset();
        DynamicSearchWorld::TearDown();
    }
    // Writes the four wheel values and enters with the given flags (the steps' objects as the chain
    // leaves them).
    void EnterWithWheels(const std::array<int, 4>& values, const std::vector<std::wstring>& flags = {},
                         const std::vector<std::pair<std::string, int>>& steps = {}) {
        m_wheels.reset();
        for (int wheel = 1; wheel <= 4; ++wheel)
            Tide::SetProfileInt(Scoped(TableHo::SlotKey(wheel)), values[size_t(wheel - 1)]);
        ASSERT_NO_FATAL_FAILURE(Enter(steps, flags, kTableFlags));
        m_wheels = std::make_unique<testsupport::ScriptedPlayer>(
            m_world.app(), *m_scene, [this](const std::string& name) { return Piece(name); });
    }
    // The typewriter has printed the code: the box's close-up can be opened.
    void EnterAtTheBox(const std::array<int, 4>& values) {
        std::vector<std::pair<std::string, int>> steps;
        for (const char* used : {TableHo::kHandle, TableHo::kOiler, TableHo::kButton})
            steps.emplace_back(used, DynamicObject::kUsed);
        ASSERT_NO_FATAL_FAILURE(EnterWithWheels(values,
                                                {TableHo::kHandleUsedKey, TableHo::kOilerUsedKey,
                                                 TableHo::kBookOpenedKey, TableHo::kButtonUsedKey},
                                                steps));
    }
    // "up_N" and "down_N" are the arrows of wheel N in the open close-up.
    Tide::BaseGameObj* Piece(const std::string& name) const {
        CloseUpMiniGame* closeUp = m_scene->GetCodeCloseUp();
        if (closeUp != nullptr && name.size() > 3) {
            const bool up = name.rfind("up_", 0) == 0, down = name.rfind("down_", 0) == 0;
            if (up || down) {
                CloseUpMiniGame::Buttons* button = closeUp->FindButton(
                    name.back() - '0', up ? CloseUpMiniGame::kArrowUp : CloseUpMiniGame::kArrowDown);
                return button != nullptr ? button->GetSprite() : nullptr;
            }
        }
        return m_scene->FindObject(name);
    }
    std::array<int, 4> Values() const {
        return {m_scene->GetSlotValue(1), m_scene->GetSlotValue(2), m_scene->GetSlotValue(3),
                m_scene->GetSlotValue(4)};
    }

    std::unique_ptr<testsupport::ScriptedPlayer> m_wheels;
};

} // namespace

// ---- The picture at every saved step ----

TEST_F(AncestorsTableSearch, EverySavedStageRebuildsTheSamePicture) {
    for (size_t done = 0; done <= std::size(kTableStages); ++done) {
        SCOPED_TRACE("stages done: " + std::to_string(done));
        std::vector<std::wstring> flags;
        for (size_t i = 0; i < done; ++i)
            flags.push_back(kTableStages[i].flag);
        // Every object before the stage's own has been found and used.
        std::vector<std::pair<std::string, int>> steps;
        const char* next = done > 0 ? kTableStages[done - 1].next : TableHo::kHandle;
        for (const std::string& step : Tide::SceneRegistryTable::DynamicHidenSteps(TableHo::kSceneId)) {
            if (step == next) break;
            steps.emplace_back(step, DynamicObject::kUsed);
        }
        ASSERT_NO_FATAL_FAILURE(EnterWithWheels({1, 1, 1, 1}, flags, steps));
        auto has = [&](const wchar_t* flag) {
            for (const std::wstring& f : flags)
                if (f == flag) return true;
            return false;
        };
        // The next object of the chain, and nothing after it, can be found; the book's button only
        // once the book is open.
        const bool waitsForBook = has(TableHo::kOilerUsedKey) && !has(TableHo::kBookOpenedKey);
        const bool waitsForWheels = has(TableHo::kButtonUsedKey) && !has(TableHo::kCodeSolvedKey);
        for (const std::string& step : Tide::SceneRegistryTable::DynamicHidenSteps(TableHo::kSceneId)) {
            SCOPED_TRACE(step);
            if (State(step) == DynamicObject::kUsed) continue;
            EXPECT_EQ(State(step) == DynamicObject::kFindable,
                      step == next && !waitsForBook && !waitsForWheels);
        }
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_EQ(Active(TableHo::kBookCatcher), waitsForBook);
        EXPECT_EQ(Active(TableHo::kCodeCatcher), waitsForWheels);
        EXPECT_EQ(Active(TableHo::kCoverCatcher), !has(TableHo::kHandleUsedKey));
        EXPECT_EQ(Active(TableHo::kWallCatcher), !has(TableHo::kBullUsedKey));
        EXPECT_EQ(AtLastFrame(TableHo::kCoverVao), has(TableHo::kHandleUsedKey));
        EXPECT_EQ(AtLastFrame(TableHo::kPrintVao), has(TableHo::kButtonUsedKey));
        EXPECT_EQ(AtLastFrame(TableHo::kWallVao), has(TableHo::kBullUsedKey));
        EXPECT_EQ(Alpha(TableHo::kRustPatch1) == 0, has(TableHo::kOilerUsedKey));
        EXPECT_EQ(Alpha(TableHo::kClosedBook) == 0, has(TableHo::kBookOpenedKey));
        EXPECT_EQ(Alpha(TableHo::kClosedBox) == 0, has(TableHo::kCodeSolvedKey));
        EXPECT_EQ(Alpha(TableHo::kMap4) == 0, has(TableHo::kConstellationUsedKey));
        EXPECT_EQ(Alpha(TableHo::kClosedCasket) == 0, has(TableHo::kEggUsedKey));
        EXPECT_EQ(Alpha(TableHo::kCuckooIdleVao) == 0, has(TableHo::kScissorsUsedKey));
        EXPECT_EQ(Alpha(TableHo::kSheetVao) == 0, has(TableHo::kScrewdriverUsedKey));
        // The wheels on the box show until the lock is open, then fade away.
        ASSERT_TRUE(m_player->WaitTicks(5));
        EXPECT_EQ(m_scene->GetWheelSprite(1)->GetColor().a == 0, has(TableHo::kCodeSolvedKey));
    }
}

// ---- The number wheels ----

TEST_F(AncestorsTableSearch, PressesOnTheArrowsTurnTheWheelsAndOnlyTheFullCodeOpensTheLock) {
    struct Case {
        const char* name;
        std::array<int, 4> saved;
        std::vector<const char*> presses;
        std::array<int, 4> values;
        bool solved;
    };
    const Case cases[] = {
        {"a first opening, one press down", {1, 1, 1, 1}, {"down_1"}, {9, 1, 1, 1}, false},
        {"up from 1", {1, 1, 1, 1}, {"up_2", "up_2"}, {1, 3, 1, 1}, false},
        {"9 up is 1", {9, 1, 1, 1}, {"up_1"}, {1, 1, 1, 1}, false},
        {"the last wheel up to the code", {6, 2, 7, 4}, {"up_4"}, {6, 2, 7, 5}, true},
        {"the last wheel down to the code", {6, 2, 7, 6}, {"down_4"}, {6, 2, 7, 5}, true},
        {"the first wheel round from 5 the long way",
         {5, 2, 7, 5},
         {"down_1", "down_1", "down_1", "down_1", "down_1", "down_1", "down_1", "down_1"},
         {6, 2, 7, 5},
         true},
        {"a near miss", {5, 2, 7, 5}, {"up_2"}, {5, 3, 7, 5}, false},
        {"the code passed on the way", {6, 2, 7, 5}, {"up_3", "down_3"}, {6, 2, 7, 5}, true},
        {"the code left again", {6, 2, 6, 5}, {"up_3"}, {6, 2, 7, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(EnterAtTheBox(c.saved));
        ASSERT_TRUE(m_wheels->Click(TableHo::kCodeCatcher)) << m_wheels->LastError();
        CloseUpMiniGame* closeUp = m_scene->GetCodeCloseUp();
        ASSERT_NE(closeUp, nullptr);
        ASSERT_TRUE(m_wheels->WaitTicks(25));
        for (int wheel = 1; wheel <= 4; ++wheel)
            EXPECT_EQ(closeUp->FindCell(wheel)->GetValue(), c.saved[size_t(wheel - 1)]) << "wheel " << wheel;
        for (size_t i = 0; i < c.presses.size(); ++i) {
            EXPECT_FALSE(Saved(TableHo::kCodeSolvedKey)) << "not solved before press " << i;
            ASSERT_TRUE(m_wheels->Click(c.presses[i])) << m_wheels->LastError();
        }
        EXPECT_EQ(Values(), c.values);
        // The close-up's wheels hold what the scene saved (the pictures follow them: the play test
        // reads them in the game's own tree).
        for (int wheel = 1; wheel <= 4; ++wheel)
            EXPECT_EQ(closeUp->FindCell(wheel)->GetValue(), c.values[size_t(wheel - 1)]) << "wheel " << wheel;
        EXPECT_EQ(Saved(TableHo::kCodeSolvedKey), c.solved);
        EXPECT_EQ(m_scene->GetGuiLevel(),
                  c.solved ? CloseUpMiniGame::kWonGuiLevel : CloseUpMiniGame::kGuiLevel);
        if (c.solved) {
            // Locked for a moment, then the close-up fades away and the box opens.
            ASSERT_TRUE(m_wheels->WaitUntil([&] { return m_scene->GetCodeCloseUp() == nullptr; }, 300,
                                            "the close-up closes"))
                << m_wheels->LastError();
            EXPECT_TRUE(Saved(TableHo::kSafeUnlockKey));
            EXPECT_EQ(m_scene->GetGuiLevel(), 0);
            EXPECT_EQ(State(TableHo::kScissors), DynamicObject::kFindable);
            EXPECT_FALSE(Active(TableHo::kCodeCatcher));
        }
    }
}

TEST_F(AncestorsTableSearch, TheBackdropClosesTheCloseUpOnceAndKeepsTheWheels) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheBox({1, 1, 1, 1}));
    ASSERT_TRUE(m_wheels->Click(TableHo::kCodeCatcher)) << m_wheels->LastError();
    ASSERT_TRUE(m_wheels->WaitTicks(25));
    ASSERT_TRUE(m_wheels->Click("up_2")) << m_wheels->LastError();
    // Two presses on the backdrop while it fades: one close, the scene back to level 0 once.
    int wx = 0, wy = 0;
    ASSERT_TRUE(m_wheels->SceneToWindow(200.0f, 600.0f, true, wx, wy));
    m_wheels->ClickAtWindow(wx, wy);
    m_wheels->ClickAtWindow(wx, wy);
    ASSERT_TRUE(m_wheels->WaitUntil([&] { return m_scene->GetCodeCloseUp() == nullptr; }, 100, "closed"))
        << m_wheels->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_EQ(m_scene->GetGuiLevelObjects(CloseUpMiniGame::kGuiLevel).size(), 0u) << "every piece is gone";
    EXPECT_FALSE(Saved(TableHo::kCodeSolvedKey));
    EXPECT_TRUE(Active(TableHo::kCodeCatcher));
    // Opened again: the wheel as it was left.
    ASSERT_TRUE(m_wheels->Click(TableHo::kCodeCatcher)) << m_wheels->LastError();
    ASSERT_NE(m_scene->GetCodeCloseUp(), nullptr);
    EXPECT_EQ(m_scene->GetCodeCloseUp()->FindCell(2)->GetValue(), 2);
}

// ---- Damaged values ----

TEST_F(AncestorsTableSearch, AWheelValueOutOfRangeIsLoggedAndReadAsOne) {
    testsupport::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(EnterAtTheBox({42, 0, -5, 9}));
    EXPECT_EQ(Values(), (std::array<int, 4>{1, 1, 1, 9}));
    // Stored back fresh, so the warning is not repeated at every read.
    EXPECT_EQ(Tide::GetProfileInt(Scoped(TableHo::SlotKey(1)), 0), 1);
    EXPECT_EQ(Tide::GetProfileInt(Scoped(TableHo::SlotKey(3)), 0), 1);
    EXPECT_EQ(log.linesStartingWith("CH3_AncestorsHall_TableHO::GetSlotValue").size(), 3u);
    EXPECT_TRUE(
        log.contains("CH3_AncestorsHall_TableHO::GetSlotValue : WARNING : wheel 1 holds 42, not 1 .. 9; it "
                     "is read as 1."));
    ASSERT_TRUE(m_wheels->Click(TableHo::kCodeCatcher)) << m_wheels->LastError();
    ASSERT_TRUE(m_wheels->WaitTicks(25));
    EXPECT_EQ(m_scene->GetCodeCloseUp()->FindCell(3)->GetValue(), 1);
    ASSERT_TRUE(m_wheels->Click("up_3")) << m_wheels->LastError();
    EXPECT_EQ(Values(), (std::array<int, 4>{1, 1, 2, 9}));
    // A value the wheels cannot hold is refused.
    m_scene->SetSlotValue(2, 10);
    EXPECT_EQ(m_scene->GetSlotValue(2), 1);
}
