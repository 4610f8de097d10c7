// The machete's wear over chapter 2: which use of the three places wears it out, and that the end
// of a cut acts on the machete by its id, never on another item the cursor holds.
#include "content/shared/MacheteUse.h"
#include "core/NamedValueStore.h"
#include "tests/support/NullInventoryPanel.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Tide;

// Records what the end of a cut does to the panel.
struct RecordingPanel : testsupport::NullInventoryPanel {
    void ConsumeHandItem() override { consumed.push_back(hand); }
    void CancelHandItem() override { returned.push_back(hand); }
    bool RemoveItem(std::wstring id) override {
        removed.push_back(id);
        return true;
    }
    std::vector<std::wstring> consumed, returned, removed;
};

struct CutCase {
    const char* name;
    int usesBefore;
    const wchar_t* hand; // what the cursor holds when the cut ends
    bool wornOut;
    std::vector<std::wstring> consumed, returned, removed;
};

class MacheteCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(MacheteCut, CountsTheUseAndConsumesOrReturnsTheMacheteByItsId) {
    const CutCase& c = GetParam();
    testsupport::ProfileSandbox box;
    if (c.usesBefore > 0) SetProfileInt(kMacheteCountKey, c.usesBefore);
    RecordingPanel panel;
    panel.hand = c.hand;

    EXPECT_EQ(FinishMacheteUse(&panel, 0.25f), c.wornOut);
    EXPECT_EQ(MacheteUseCount(), c.usesBefore + 1);
    EXPECT_EQ(panel.consumed, c.consumed);
    EXPECT_EQ(panel.returned, c.returned);
    EXPECT_EQ(panel.removed, c.removed);
}

const std::wstring kMachete = L"CH2-MACHETE";
const std::wstring kBush = L"CH2-BUSH";

INSTANTIATE_TEST_SUITE_P(
    Uses, MacheteCut,
    ::testing::Values(CutCase{"FirstUseReturnsIt", 0, L"CH2-MACHETE", false, {}, {kMachete}, {}},
                      CutCase{"SecondUseReturnsIt", 1, L"CH2-MACHETE", false, {}, {kMachete}, {}},
                      CutCase{"ThirdUseConsumesIt", 2, L"CH2-MACHETE", true, {kMachete}, {}, {}},
                      // A cut replayed at the next opening: the machete lies in the panel.
                      CutCase{"ReplayedThirdUseTakesItFromThePanel", 2, L"NOTHING", true, {}, {}, {kMachete}},
                      CutCase{
                          "ReplayedThirdUseLeavesAnotherHeldItem", 2, L"CH2-BUSH", true, {}, {}, {kMachete}},
                      CutCase{"ReplayedEarlierUseTouchesNothing", 0, L"CH2-BUSH", false, {}, {}, {}},
                      // Only the use that reaches three exactly wears it out.
                      CutCase{"AUseBeyondTheThirdReturnsIt", 3, L"CH2-MACHETE", false, {}, {kMachete}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MacheteCutWithoutPanel, StillCountsTheUse) {
    testsupport::ProfileSandbox box;
    SetProfileInt(kMacheteCountKey, 2);
    EXPECT_TRUE(FinishMacheteUse(nullptr, 0.25f));
    EXPECT_EQ(MacheteUseCount(), 3);
}

} // namespace
