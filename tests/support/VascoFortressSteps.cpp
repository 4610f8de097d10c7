/*
 * Plays the fortress's places one at a time, reading the outcome from the profile flags, the item
 * panel, the hint actions and the opacity of the scene's pictures. Most steps run alike: ask the
 * hint, try an empty hand, use the item, wait for the animation, then look at what is left.
 * FortressRope opens the way up to the room and FortressHatch the way down to the prison, so they
 * come before the walks that use them. FortressWayBlocked belongs to a later visit, after the safe
 * has been won. The walks share FortressLeave or the common walking helpers.
 */
#include "tests/support/VascoFortressSteps.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_VascoFortress.h"
#include "hud/InventoryPanel.h"
#include "hud/MapLocationTable.h"
#include "scenes/KeySceneBase.h"

namespace testsupport {

namespace {

using Fortress = Tide::CE_VascoFortress;

} // namespace

// Puts the location's prefix before the short key, so a key "X" is read as "CE-VascoFortress_X".
// The first part is made a std::wstring because two plain character pointers cannot be added. An
// unwritten flag reads as false, so a check for false also passes when nothing has been saved yet.
bool VascoFortressSteps::FortressFlag(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CE-VascoFortress_") + key, false);
}

// The way up is checked as closed before the throw and open after it, so the change is known to
// come from the rope. It needs the rope with the hook in the panel.
void VascoFortressSteps::FortressRope() {
    ASSERT_NE(Here<Fortress>(), nullptr) << "the fortress's own class plays it";
    EXPECT_FALSE(Answers("CATCHER_TELEPORT_VascoRoom")) << "no way up yet";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintRope, "CATCHER_ADD_ROPE_WITH_HOOK"));
    ASSERT_TRUE(m_player->Click("CATCHER_ADD_ROPE_WITH_HOOK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_FORTRESS_ADD_ROPE_WITH_HOOK");
    ASSERT_NO_FATAL_FAILURE(HoldInView(Fortress::kRopeWithHook));
    ASSERT_TRUE(m_player->Click("CATCHER_ADD_ROPE_WITH_HOOK")) << m_player->LastError();
    // The rope must have left the cursor before the panel and the flag are read.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Fortress::kRopeWithHook, "CATCHER_ADD_ROPE_WITH_HOOK"));
    EXPECT_FALSE(m_panel->HasItem(Fortress::kRopeWithHook)) << "the rope is thrown";
    EXPECT_TRUE(FortressFlag(Fortress::kRopeKey));
    EXPECT_TRUE(Done(Fortress::kHintRope));
    EXPECT_TRUE(Answers("CATCHER_TELEPORT_VascoRoom"));
    EXPECT_FALSE(Answers("CATCHER_ADD_ROPE_WITH_HOOK"));
    // The grapnel appears some time after the way has opened, so its full opacity is waited for,
    // not read once.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha("GrapnelIdle_VAO") == 255; }, 60, "the grapnel shows"))
        << m_player->LastError();
}

// Takes the pliers first because the hint names them first, and the hint must match each action.
// The close-up has to survive the first take and close itself after the second.
void VascoFortressSteps::FortressToolbox() {
    ASSERT_NE(Here<Fortress>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintPliers, "CATCHER_TOOLBOX_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_TOOLBOX_CU", Fortress::kToolboxCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_FORTRESS_TOOLBOX_CU_OPEN");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintPliers, "shelf:inv_CE-RUSTY-PLIERS_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-RUSTY-PLIERS_o", Fortress::kRustyPliers));
    EXPECT_TRUE(Done(Fortress::kHintPliers));
    EXPECT_EQ(Alpha("CE-VascoFortress_pliers-patch_f"), 0);
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Fortress::kToolboxCloseUp) << "the hammer is still there";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintHammer, "shelf:inv_CE-HAMMER_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-HAMMER_o", Fortress::kHammer));
    EXPECT_TRUE(Done(Fortress::kHintHammer));
    // The toolbox's catcher and the hammer's picture in the scene are read only after the closing
    // has finished.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_TOOLBOX_CU"));
    EXPECT_EQ(Alpha("CE-VascoFortress_hammer-patch_f"), 0);
}

// The catch differs from other uses: the rod stays in the hand while the animation runs and the
// flag is set only when the fish is out. So the step checks the early state first, waits for the
// flag, and then receives the salmon.
void VascoFortressSteps::FortressSalmon() {
    ASSERT_NE(Here<Fortress>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintFishingRod, "CATCHER_SALMON_FAMILY_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SALMON_FAMILY_CU", Fortress::kSalmonCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_FORTRESS_SALMON_FAMILY_CU_OPEN");
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_ADD_RAZOR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_FORTRESS_SALMON_FAMILY_CU_ADD_FISHING_ROD_OR_SALMON");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintFishingRod, "shelf:CATCHER_ADD_RAZOR"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Fortress::kFishingRod));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_ADD_RAZOR")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the catch holds the input";
    EXPECT_EQ(m_scene->HeldItem(), Fortress::kFishingRod) << "the rod stays on the cursor until the fish is out";
    // Read straight after the click, this shows that the flag comes from the catch and not from
    // the click.
    EXPECT_FALSE(FortressFlag(Fortress::kFishCaughtKey));
    // The condition is asked again until it holds, and the step stops if the fish never comes,
    // since nothing after this could be true.
    ASSERT_TRUE(m_player->WaitUntil([&] { return FortressFlag(Fortress::kFishCaughtKey); }, 600, "the fish is caught"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Fortress::kSalmon));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Fortress::kFishingRod, "shelf:CATCHER_ADD_RAZOR"));
    EXPECT_FALSE(m_panel->HasItem(Fortress::kFishingRod)) << "the rod is used up";
    EXPECT_TRUE(Done(Fortress::kHintFishingRod));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_ADD_RAZOR"));
    EXPECT_EQ(Alpha("FishIdleScene"), 0);
    EXPECT_EQ(Alpha("CE-VascoFortress_without-fish-rod-scene-patch_f"), 0);
    // The catch alone must not close the close-up, or the shell in it could not be taken below.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Fortress::kSalmonCloseUp) << "the shell is still there";

    // The shell, taken last, closes the close-up for good.
    const CollectibleCounts before = SharedCollectibleCounts();
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    // Compared with the count taken just before, so money shells found elsewhere do not disturb
    // the check.
    EXPECT_GT(SharedCollectibleCounts().money, before.money);
    EXPECT_TRUE(FortressFlag(Fortress::kShellKey));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_SALMON_FAMILY_CU"));
}

// Plays two catchers of one close-up against each other: the handle is tried too soon, the
// anticorrosive goes on its own spot, and the handle is then clicked again. The same click that
// only rattled before now opens the door.
void VascoFortressSteps::FortressHatch() {
    ASSERT_NE(Here<Fortress>(), nullptr);
    EXPECT_FALSE(Answers("CATCHER_TELEPORT_VascoPrison")) << "the hatch is shut";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintAnticorrosive, "CATCHER_RUSTY_HATCH_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_RUSTY_HATCH_CU", Fortress::kHatchCloseUp));
    // The hatch's greeting is shown as written in every difficulty.
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_FORTRESS_RUSTY_HATCH_CU_OPEN");
    // The handle gives a little and holds.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_HANDLE_CLICK")) << m_player->LastError();
    // Must be read at once, as the hold is short.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the handle holds the input a moment";
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_FORTRESS_RUSTY_HATCH_CU_ADD_ANTICORROSIAN");
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(100));
    // Asked after the input is back, so an opening that came late in the handle's movement would
    // be seen too.
    EXPECT_FALSE(FortressFlag(Fortress::kDoorOpenedKey));
    EXPECT_EQ(Alpha("shelf:CE-VascoFortress-RustyHatchCU_door-handle_f"), 255) << "the handle is back";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintAnticorrosive, "shelf:CATCHER_ANTICORROSIAN"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Fortress::kAnticorrosive));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_ANTICORROSIAN")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The flag and the hint action are already set while the rust is still being eaten; the
    // pictures are left until the input returns.
    EXPECT_TRUE(FortressFlag(Fortress::kAnticorrosiveKey));
    EXPECT_TRUE(Done(Fortress::kHintAnticorrosive));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Fortress::kAnticorrosive, "shelf:CATCHER_ANTICORROSIAN"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    EXPECT_FALSE(m_panel->HasItem(Fortress::kAnticorrosive));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_ANTICORROSIAN"));
    // The first two patches lie in the close-up, the last, without the prefix, in the fortress
    // behind it. Both views must lose their rust.
    for (const char* rust : {"shelf:CE-VascoFortress-RustyHatchCU_rust-patch-01_f",
                             "shelf:CE-VascoFortress-RustyHatchCU_rust-patch-04_f", "CE-VascoFortress_rust-scene-patch_f"})
        EXPECT_EQ(Alpha(rust), 0) << rust;

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintHandle, "shelf:CATCHER_HANDLE_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_HANDLE_CLICK")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the door opening holds the input";
    // The opening is recorded while the door still moves, ahead of the waits below.
    EXPECT_TRUE(FortressFlag(Fortress::kDoorOpenedKey));
    EXPECT_TRUE(Done(Fortress::kHintHandle));
    // The close-up goes first and the input comes back after it; the fortress's catchers are read
    // once both are done.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(100));
    EXPECT_FALSE(Answers("CATCHER_RUSTY_HATCH_CU"));
    EXPECT_TRUE(Answers("CATCHER_TELEPORT_VascoPrison"));
    EXPECT_EQ(Alpha("CE-VascoFortress_close-door-patch_f"), 0);
}

// Leaves the close-up halfway on purpose. Closing it with the crown piece still inside is what
// sends the crab off, and the second opening shows that the piece can still be had. It needs the
// oyster in the panel.
void VascoFortressSteps::FortressCrab() {
    ASSERT_NE(Here<Fortress>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintOyster, "CATCHER_CRAB_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CRAB_CU", Fortress::kCrabCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_FORTRESS_CRAB_CU_OPEN");
    EXPECT_EQ(Alpha("shelf:inv_CE-PIECE-OF-CROWN_o"), 0) << "the crab holds the piece";
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_ADD_OYSTER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_FORTRESS_CRAB_CU_ADD_OYSTER");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintOyster, "shelf:CATCHER_ADD_OYSTER"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Fortress::kOyster));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_ADD_OYSTER")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The oyster has already left the cursor, yet the input is still held: the hand empties before
    // the crown has finished falling.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the falling crown holds the input";
    EXPECT_TRUE(FortressFlag(Fortress::kOysterKey));
    EXPECT_TRUE(Done(Fortress::kHintOyster));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Fortress::kOyster, "shelf:CATCHER_ADD_OYSTER"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    EXPECT_FALSE(m_panel->HasItem(Fortress::kOyster));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_ADD_OYSTER"));
    // This object was at 0 when the close-up opened, so the two checks together show that the
    // oyster set it free.
    EXPECT_EQ(Alpha("shelf:inv_CE-PIECE-OF-CROWN_o"), 255) << "the crown piece lies free";

    // Left before the piece is taken: the crab runs off in the fortress, the piece stays.
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    // Set by the closing, which is why it is looked at only here.
    EXPECT_TRUE(FortressFlag(Fortress::kCrabRunKey));
    EXPECT_EQ(Alpha("SceneCrabBaseIdle_VAO"), 0);
    EXPECT_EQ(Alpha("CE-VascoFortress_crown-piece-patch_f"), 255);
    EXPECT_TRUE(Answers("CATCHER_CRAB_CU"));

    // The hint has moved on from the oyster to the crown piece but points at the same catcher in
    // the fortress.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintCrown, "CATCHER_CRAB_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CRAB_CU", Fortress::kCrabCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Fortress::kHintCrown, "shelf:inv_CE-PIECE-OF-CROWN_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-PIECE-OF-CROWN_o", Fortress::kPieceOfCrown));
    EXPECT_TRUE(Done(Fortress::kHintCrown));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_CRAB_CU"));
    EXPECT_EQ(Alpha("CE-VascoFortress_crown-piece-patch_f"), 0);
}

// Checks a state that must already be there on entry, so it changes nothing itself. The safe has
// to be won before it is called.
void VascoFortressSteps::FortressWayBlocked() {
    ASSERT_NE(Here<Fortress>(), nullptr);
    EXPECT_TRUE(FortressFlag(Fortress::kSafeWonKey));
    EXPECT_TRUE(FortressFlag(Fortress::kBlockedShownKey)) << "the first line was shown at the entry";
    EXPECT_EQ(Tide::GetMapState("CE-Vascos-Room"), Tide::kMapLocked) << "the room is new on the map";
    EXPECT_FALSE(Answers("CATCHER_TELEPORT_VascoRoom"));
    EXPECT_EQ(Alpha("GrapnelIdle_VAO"), 0);
    // FortressRope left this catcher dead after the throw; now it must answer again, with a line
    // of its own in place of the one that asked for the rope.
    ASSERT_TRUE(m_player->Click("CATCHER_ADD_ROPE_WITH_HOOK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_FORTRESS_WAY_BLOCKED");
}

// ---- Ways on ----

void VascoFortressSteps::FortressLeave(const std::string& catcher, const std::string& sceneId) {
    // Taken before the click, because the current scene is another one afterwards and Attach needs
    // the one that was left.
    const Tide::QuenScene* before = m_game->CurrentScene();
    Tide::QuenScene* next = LeaveThrough(catcher, sceneId);
    ASSERT_NE(next, nullptr);
    // Only a scene of this kind is taken over. For any other the step ends here without a failure,
    // and the caller must not expect the members to describe the new scene.
    if (dynamic_cast<Tide::KeySceneBase*>(next) != nullptr) {
        ASSERT_NO_FATAL_FAILURE(Attach(before));
    }
}

// The hinted way also proves that the hint leads to the prison, so it fits only when the fortress
// has nothing left to offer. Pass false to walk there earlier.
void VascoFortressSteps::FortressIntoThePrison(bool hinted) {
    if (hinted) {
        ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_VascoPrison", "CE-VascoPrison"));
    } else {
        ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_TELEPORT_VascoPrison", "CE-VascoPrison"));
    }
}

// Needs the rope thrown and the way not yet blocked.
void VascoFortressSteps::FortressUpToTheRoom() {
    ASSERT_NO_FATAL_FAILURE(FortressLeave("CATCHER_TELEPORT_VascoRoom", "CE-VascoRoom"));
}

// Uses the scene's "back" object instead of a teleport catcher.
void VascoFortressSteps::FortressBackToTheCleft() {
    ASSERT_NO_FATAL_FAILURE(FortressLeave("back", Fortress::kBackSceneId));
}

} // namespace testsupport
