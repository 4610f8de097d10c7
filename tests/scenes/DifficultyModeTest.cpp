// The difficulty and interactive modes in the profile and what each mode switches.
#include "scenes/DifficultyMode.h"

#include "core/NamedValueStore.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

namespace {

// The defaults are checked before the first setter runs, because each setter below leaves its
// value in the sandbox profile.
TEST(DifficultyMode, ModesLiveInTheProfileWithTheirDefaults) {
    testsupport::ProfileSandbox box;
    EXPECT_EQ(Tide::GetHardMode(), Tide::kHardModeCasual);
    EXPECT_TRUE(Tide::IsInteractiveModeEnabled());
    // Each mode is read back through the getter and through the raw key. The fallback of -1 is not
    // a mode, so a key that was not written cannot pass for mode 0.
    for (int mode : {2, 1, 0}) {
        Tide::SetHardMode(mode);
        EXPECT_EQ(Tide::GetHardMode(), mode);
        EXPECT_EQ(Tide::GetProfileInt(L"hard_mode", -1), mode);
    }
    Tide::SetInteractiveModeEnabled(false);
    EXPECT_FALSE(Tide::IsInteractiveModeEnabled());
    // The fallback is the opposite of the stored value, so a missing key fails here.
    EXPECT_FALSE(Tide::GetProfileBool(L"Is_enabled_interactive_mode", true));
    // The values lie just outside 0 to 2 on both sides, and far above. They go in through the
    // plain integer setter, as a damaged profile would hold them.
    for (int damaged : {3, -1, 1000}) {
        Tide::SetProfileInt(L"HARD_MODE", damaged);
        EXPECT_EQ(Tide::GetHardMode(), Tide::kHardModeCasual) << damaged;
    }
}

TEST(DifficultyMode, EachModeSwitchesItsReaders) {
    struct Case {
        int mode;
        bool glints, particles, penalty;
        float recharge;
        bool chargeKept, remarks, skipsTutorial;
    };
    // Modes 1 and 2 differ in two columns: whether the hint charge is kept and whether the
    // tutorial is skipped.
    const Case cases[] = {
        {0, true, true, false, 0.1f, true, true, false},
        {1, false, false, true, 0.03f, true, false, false},
        {2, false, false, true, 0.03f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        EXPECT_EQ(Tide::AreGlintsEnabled(c.mode), c.glints);
        EXPECT_EQ(Tide::AreHintParticlesEnabled(c.mode), c.particles);
        EXPECT_EQ(Tide::IsMisclickPenaltyEnabled(c.mode), c.penalty);
        EXPECT_FLOAT_EQ(Tide::HintRechargeRate(c.mode), c.recharge);
        EXPECT_EQ(Tide::IsHintChargeKept(c.mode), c.chargeKept);
        EXPECT_EQ(Tide::AreGuidanceRemarksShown(c.mode), c.remarks);
        EXPECT_EQ(Tide::DoesModeSkipTutorial(c.mode), c.skipsTutorial);
    }
}

TEST(DifficultyMode, RemarksAreTheScenesOwnInCasualAndPickedByTheRandomNumberOtherwise) {
    struct Case {
        int mode;
        int random;
        const wchar_t* wrong;
        const wchar_t* take;
    };
    // The wrong-item number is 3 minus the remainder by 4, the take number 1 plus the remainder by
    // 3. For 32767 the remainders are 3 and 1, giving ITEM0 and ITEM2. For -1 they wrap to 3 and
    // 2, giving ITEM0 and ITEM3, so a negative number still picks an existing text.
    const Case cases[] = {
        {0, 3, L"BB_OWN", L"BB_OWN"},
        {1, 0, L"CLICK_HINT_WRONG_ITEM3", L"CASUAL_TAKE_ITEM1"},
        {1, 1, L"CLICK_HINT_WRONG_ITEM2", L"CASUAL_TAKE_ITEM2"},
        {2, 2, L"CLICK_HINT_WRONG_ITEM1", L"CASUAL_TAKE_ITEM3"},
        {2, 3, L"CLICK_HINT_WRONG_ITEM0", L"CASUAL_TAKE_ITEM1"},
        {1, 32767, L"CLICK_HINT_WRONG_ITEM0", L"CASUAL_TAKE_ITEM2"},
        {1, -1, L"CLICK_HINT_WRONG_ITEM0", L"CASUAL_TAKE_ITEM3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " random " << c.random);
        EXPECT_EQ(Tide::WrongItemText(c.mode, L"BB_OWN", c.random), c.wrong);
        EXPECT_EQ(Tide::TakeItemText(c.mode, L"BB_OWN", c.random), c.take);
    }
}

} // namespace
