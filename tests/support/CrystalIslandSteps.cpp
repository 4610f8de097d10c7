/*
 * Plays the crystal island from the pilot's seat to the mouth of the cave, with each step checking
 * the hint before an action and the saved result after it. The order is fixed by the items: the
 * reagent from the seat is poured into the lantern, which can't be reached until the water jets
 * have driven off the scorpion. The lit lamp taken from there then opens the way to the cave. The
 * steps share the scene, player and panel members, which is why input and hand are waited for
 * before the next click.
 */
#include "tests/support/CrystalIslandSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_CrystalIsland.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/TextHelpers.h"

namespace testsupport {

namespace {

using Island = Tide::CH2_CrystalIsland;

} // namespace

// Takes the two things in the seat's close-up in a chosen order, to show that it stays open after
// the first and shuts for good after the second.
void CrystalIslandSteps::IslandSeat() {
    ASSERT_NE(Here<Island>(), nullptr) << "the island's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Island::kHintReagent, "CATCHER_PILOT_SEJECTION_SEAT"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_PILOT_SEJECTION_SEAT", Island::kSeatCloseUp));
    // The pearl first: the reagent still lies there, so the close-up stays open.
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(Island::kPearlKey));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Island::kSeatCloseUp);
    // The way in must still answer while one item is left. The opposite is checked at the end of
    // the step.
    EXPECT_TRUE(Answers("CATCHER_PILOT_SEJECTION_SEAT"));
    // The reagent, the second of the two, closes it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Island::kHintReagent, "shelf:inv_CH2-REAGENT_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-REAGENT_o", Island::kReagent));
    EXPECT_TRUE(Done(Island::kHintReagent));
    EXPECT_TRUE(Saved(Island::kReagentKey));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_PILOT_SEJECTION_SEAT"));
    EXPECT_EQ(Alpha("CH2-CrystalIsland_reagent-patch_f"), 0);
}

void CrystalIslandSteps::IslandScorpion() {
    // Tries the scorpion with an empty hand, then with a wrong item, then with the water jets, and
    // leaves the close-up open for the lantern.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Island::kHintWaterjets, "CATCHER_SCORPION"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SCORPION", Island::kScorpionCloseUp));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_PHOSPHORUS_AND_REAGENT")) << "the scorpion guards the lantern";
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_LAMP"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_WATERJETS")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CRYSTAL_ISLAND_USE_WATERJETS");
    // The phosphorus has its use in this same close-up, but not on this catcher, so the click must
    // be refused and nothing saved.
    ASSERT_NO_FATAL_FAILURE(HoldInView(Island::kPhosphorus));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_WATERJETS")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CATHCER_USE_WATERJETS"));
    EXPECT_FALSE(Saved(Island::kWaterjetsKey));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Island::kHintWaterjets, "shelf:CATHCER_USE_WATERJETS"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Island::kWaterjets));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_WATERJETS")) << m_player->LastError();
    // Hint and saved key are checked while the retreat is still running: the use counts from the
    // click, unlike the pours into the lantern.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the scorpion's retreat holds the input";
    EXPECT_TRUE(Done(Island::kHintWaterjets));
    EXPECT_TRUE(Saved(Island::kWaterjetsKey));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(1000));
    // Input coming back doesn't show that the hand is empty, so both are waited for before the
    // panel is asked about the item.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Island::kWaterjets)) << "the water jets are used up";
    Island* island = Here<Island>();
    ASSERT_NE(island, nullptr);
    EXPECT_FALSE(island->IsWaterjetsEventArmed()) << "the retreat ran once";
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Island::kWaterjets, "shelf:CATHCER_USE_WATERJETS"));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_USE_PHOSPHORUS_AND_REAGENT"));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_WATERJETS"));
    EXPECT_GT(Alpha("shelf:CH2-CrystalIsland-ScorpionCU_puddle_f"), 0);
}

void CrystalIslandSteps::IslandLantern() {
    // Both liquids go through the same catcher, each with its own hint, and the phosphorus is
    // poured first.
    const std::pair<const wchar_t*, int> pours[] = {{Island::kPhosphorus, Island::kHintPhosphorus},
                                                    {Island::kReagent, Island::kHintReagentPoured}};
    for (const auto& pour : pours) {
        const wchar_t* item = pour.first;
        const int hint = pour.second;
        SCOPED_TRACE(narrow(item));
        // The close-up may be open from the step before or may have to be entered again, so it is
        // opened just when it is not the current one.
        if (m_scene->GetCurrentCloseUpName() != Island::kScorpionCloseUp) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, "CATCHER_SCORPION"));
            ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SCORPION", Island::kScorpionCloseUp));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, "shelf:CATHCER_USE_PHOSPHORUS_AND_REAGENT"));
        ASSERT_NO_FATAL_FAILURE(HoldInView(item));
        ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_PHOSPHORUS_AND_REAGENT")) << m_player->LastError();
        EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the pour holds the input";
        // The next two checks must come right after the click: input is already held, while the
        // hint stays open until the liquid is in.
        EXPECT_FALSE(Done(hint)) << "the liquid counts once it is in";
        ASSERT_TRUE(m_player->WaitUntil([&] { return Done(hint); }, 1000, "the liquid is poured"))
            << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
        ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
        ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(item, "shelf:CATHCER_USE_PHOSPHORUS_AND_REAGENT"));
        EXPECT_FALSE(m_panel->HasItem(item)) << "used up at the end of its pour";
    }
    EXPECT_TRUE(Saved(Island::kPhosphorusKey));
    EXPECT_TRUE(Saved(Island::kReagentUsedKey));
    // With both liquids in, the pouring catcher must fall silent. The hint then moves on to taking
    // the lamp.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_PHOSPHORUS_AND_REAGENT"));
    EXPECT_GT(Alpha("shelf:CH2-CrystalIsland-ScorpionCU_full-latern_f"), 0) << "the lantern is lit";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Island::kHintLampTaken, "shelf:CATHCER_TAKE_LAMP"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_LAMP")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Island::kLamp));
    EXPECT_TRUE(Done(Island::kHintLampTaken));
    EXPECT_TRUE(Saved(Island::kLampTakenKey));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_SCORPION"));
    EXPECT_EQ(Alpha("CH2-CrystalIsland_lamp-patch_f"), 0);
}

void CrystalIslandSteps::IslandLamp() {
    // Checked before the lamp is set down, so that the answer expected at the end is shown to come
    // from the lamp.
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_CH2_CRYSTALCAVE"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Island::kHintLampPlaced, "CATHCER_USE_LAMP"));
    ASSERT_TRUE(m_player->Click("CATHCER_USE_LAMP")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CRYSTAL_ISLAND_USE_LAMP");
    // The silver figurine serves as the wrong item here, so the player must already own it when
    // this step runs.
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-SILVER-MAN"));
    ASSERT_TRUE(m_player->Click("CATHCER_USE_LAMP")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(PutBack("CATHCER_USE_LAMP"));
    EXPECT_FALSE(Saved(Island::kLampPlacedKey));

    ASSERT_NO_FATAL_FAILURE(HoldInView(Island::kLamp));
    ASSERT_TRUE(m_player->Click("CATHCER_USE_LAMP")) << m_player->LastError();
    // The interruption comes before the checks, so the same results are expected whether or not
    // the game was ended after the lamp was placed.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Island::kLamp, "CATHCER_USE_LAMP"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Island::kHintLampPlaced));
    EXPECT_TRUE(Saved(Island::kLampPlacedKey));
    EXPECT_FALSE(m_panel->HasItem(Island::kLamp)) << "the lamp stays at the mouth";
    EXPECT_FALSE(Answers("CATHCER_USE_LAMP"));
    EXPECT_TRUE(Answers("CATHCER_TELEPORT_CH2_CRYSTALCAVE"));
    EXPECT_GT(Alpha("CH2-CrystalIsland_loght-cave_f"), 0);
}

void CrystalIslandSteps::IslandToTheCave() {
    // Leaves the island, and works once the lamp is in place, since the way into the cave doesn't
    // answer before that.
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATHCER_TELEPORT_CH2_CRYSTALCAVE", Island::kCaveId));
}

} // namespace testsupport
