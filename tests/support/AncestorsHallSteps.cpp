/*
 * Plays the ancestors' hall with a scripted player and checks the scene after each move. A typical
 * step expects a hint, opens a close-up, clicks once without the item for a message, then clicks
 * again holding it and checks the hall's flag, the hint and the inventory. The five room steps
 * each end with the zone they entered through no longer answering. They share the player, the
 * inventory panel and the current scene through members, and they lean on stored progress, so
 * order matters: the decoder step must come before the column step, whose symbols it unlocks.
 */
#include "tests/support/AncestorsHallSteps.h"

#include "tests/support/Chapter3SearchesPlay.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_AncestorsHall.h"
#include "content/chapter3/CH3_AncestorsHallChip.h"
#include "hud/InventoryPanel.h"
#include "scenes/KeySceneBase.h"

namespace testsupport {

namespace {

using Hall = Tide::CH3_AncestorsHall;

// Chips are numbered from 0 in code but from 1 in the node names, so HallChip(7) gives the node
// with "symbol-8" in its name.
std::string HallChip(int number) {
    return "shelf:CH3-Ancestors-hall-CU-column_symbol-" + std::to_string(number + 1) + "_f";
}

} // namespace

// Takes the key without its "CH3-AncestorsHall_" prefix, which is added here, and passes false as
// the value for a key not yet stored.
bool AncestorsHallSteps::HallFlag(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH3-AncestorsHall_") + key, false);
}

// The fatal checks return from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop as well. The 15 ticks after each click let the scene handle one press before the next.
void AncestorsHallSteps::PressChips(const std::vector<int>& numbers) {
    for (int number : numbers) {
        ASSERT_TRUE(m_player->Click(HallChip(number))) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(15));
    }
}

// ---- With the empty lens and the lever plate ----

void AncestorsHallSteps::HallLens() {
    ASSERT_NE(Here<Hall>(), nullptr) << "the hall's own class plays it";
    EXPECT_EQ(Tide::GetProfileInt(L"IS_WE_IN_CH3", 0), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintLens, "WATER_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("WATER_CU", Hall::kWaterCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH3_ANCESTORS_HALL_OPEN_CU_WATER");
    // The hint moves on with the player: first it points at the zone in the room, and once the
    // close-up is open, at the zone inside it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintLens, "shelf:CATHCER_LINZ"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_LINZ")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_ANCESTORS_HALL_USE_EMPTY_PROJECTOR_LENS");

    ASSERT_NO_FATAL_FAILURE(HoldInView(Hall::kEmptyLens));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_LINZ")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the filling holds the input";
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Hall::kEmptyLens, "shelf:CATHCER_LINZ"));
    // The flag is polled because the filling takes time after the click. The lens is received only
    // after that, and input is expected back last.
    ASSERT_TRUE(m_player->WaitUntil([&] { return HallFlag(Hall::kLensKey); }, 1000, "the lens is filled"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Hall::kLens));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    EXPECT_FALSE(m_panel->HasItem(Hall::kEmptyLens));
    EXPECT_TRUE(Done(Hall::kHintLens));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("WATER_CU"));
}

void AncestorsHallSteps::HallMemoryCard() {
    EXPECT_EQ(Alpha("CH3-Ancestors-hall_lhandle_f"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintPlate, "MEMORY_STORAGE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("MEMORY_STORAGE_CU", Hall::kStorageCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH3_ANCESTORS_HALL_OPEN_CU_STORAGE");
    // CloseUpAnswers takes the bare zone name, while Click and ExpectHint take the same kind of
    // zone with "shelf:" in front.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_MEMORU")) << "the flaps are shut";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintPlate, "shelf:CATHCER_USE_CRUTILKU"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_CRUTILKU")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_ANCESTORS_HALL_USE_PLATE");

    ASSERT_NO_FATAL_FAILURE(HoldInView(Hall::kPlate));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_CRUTILKU")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Hall::kPlate, "shelf:CATHCER_USE_CRUTILKU"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return HallFlag(Hall::kLeverKey); }, 1000, "the lever turns"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Hall::kPlate));
    EXPECT_TRUE(Done(Hall::kHintPlate));
    EXPECT_EQ(Alpha("shelf:CH3-Ancestors-hall-CU-Memory-storage_flap1-1_f"), 0);
    EXPECT_EQ(Alpha("shelf:CH3-Ancestors-hall-CU-Memory-storage_flap2-3_f"), 0);
    // The lever handle in the room was at alpha 0 when the step began, so 255 here shows that
    // using the plate in the close-up also changed the room behind it.
    EXPECT_EQ(Alpha("CH3-Ancestors-hall_lhandle_f"), 255);
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_CRUTILKU"));

    // The pearl first: the storage stays open for the card.
    const CollectibleCounts before = SharedCollectibleCounts();
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    // Compared with the count read just before the taking, so whatever money earlier steps
    // collected does not matter.
    EXPECT_GT(SharedCollectibleCounts().money, before.money);
    EXPECT_TRUE(HallFlag(Hall::kPearlTakenKey));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Hall::kStorageCloseUp) << "the card is still there";
    EXPECT_TRUE(Answers("MEMORY_STORAGE_CU"));

    // The card: with the pearl gone the close-up closes before the card flies in.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintCard, "shelf:CATHCER_TAKE_MEMORU"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_MEMORU")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Hall::kMemoryCard));
    EXPECT_TRUE(Done(Hall::kHintCard));
    EXPECT_TRUE(HallFlag(Hall::kCardTakenKey));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("MEMORY_STORAGE_CU"));
    EXPECT_EQ(Alpha("CH3-Ancestors-hall_patchsphere1_f"), 0);
}

void AncestorsHallSteps::HallTableSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintSearch, "CH3_ANCESTORS_HALL_HO"));
    // LeaveThrough returns a value, so it cannot use fatal assertions itself; the null check below
    // is what stops the step.
    const Tide::QuenScene* search = LeaveThrough("CH3_ANCESTORS_HALL_HO", Hall::kSearchId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayAncestorsTableHoToItsEnd(*m_game));
    // The search has ended by now, so the steps must attach to the scene that follows it before
    // anything else is checked. The next line requires that scene to be the hall.
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, Hall::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH3-TIN-SHEET"));
    EXPECT_TRUE(DoneSaved(Hall::kHintSearch));
    EXPECT_FALSE(Answers("CH3_ANCESTORS_HALL_HO"));
}

// ---- With the whole decoder ----

void AncestorsHallSteps::HallDecoder() {
    EXPECT_EQ(Alpha("CH3-Ancestors-hall_decoder_f"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintDecoder, "SCROLLS_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("SCROLLS_CU", Hall::kScrollsCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH3_ANCESTORS_HALL_OPEN_CU_SCROLLS");
    ExpectNotes({Hall::kScrollsNote});
    EXPECT_EQ(Alpha("shelf:CH3-Ancestors-hall-CU-scrolls_light1_f"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintDecoder, "shelf:CATHCER_USE_DECODER"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_DECODER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_ANCESTORS_HALL_USE_DECODER");

    ASSERT_NO_FATAL_FAILURE(HoldInView(Hall::kDecoder));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_DECODER")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Hall::kDecoder, "shelf:CATHCER_USE_DECODER"));
    // An interruption can leave the close-up shut. The lights inside it could not be checked then
    // and there would be nothing to close, so this branch checks the lasting results and returns.
    // If the close-up is still open, the normal path below runs even after an interruption.
    if (m_interrupted && m_scene->GetCurrentCloseUp() == nullptr) {
        // Continued: the scrolls, read, are closed for good.
        EXPECT_FALSE(SavedHolds(Hall::kDecoder));
        EXPECT_TRUE(HallFlag(Hall::kDecoderKey));
        EXPECT_TRUE(Done(Hall::kHintDecoder));
        ExpectNotes({Hall::kDecoderNote});
        EXPECT_FALSE(Answers("SCROLLS_CU"));
        EXPECT_EQ(Alpha("CH3-Ancestors-hall_decoder_f"), 255);
        return;
    }
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Hall::kDecoder));
    EXPECT_TRUE(HallFlag(Hall::kDecoderKey));
    EXPECT_TRUE(Done(Hall::kHintDecoder));
    ExpectNotes({Hall::kDecoderNote});
    // The lights stood at alpha 0 when the close-up opened; the wait gives them time to reach 255.
    ASSERT_TRUE(m_player->WaitTicks(30));
    for (const char* light :
         {"shelf:CH3-Ancestors-hall-CU-scrolls_light1_f", "shelf:CH3-Ancestors-hall-CU-scrolls_light4_f",
          "shelf:CH3-Ancestors-hall-CU-scrolls_decoder1_f"})
        EXPECT_EQ(Alpha(light), 255) << light;
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_DECODER"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_FALSE(Answers("SCROLLS_CU"));
    EXPECT_EQ(Alpha("CH3-Ancestors-hall_decoder_f"), 255);
}

void AncestorsHallSteps::HallColumn() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintColumn, "COLUMN_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("COLUMN_CU", Hall::kColumnCloseUp));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_BBT")) << "the decoder unlocked the symbols";
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_SOURCE"));
    // The presses below use numbers 0 to 7, one for each of these eight chips.
    ASSERT_EQ(Here<Hall>()->GetChips().size(), 8u);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintColumn, "shelf:CH3-Ancestors-hall-CU-column_closed_f"));

    // Eight symbols in the wrong order put every symbol back.
    ASSERT_NO_FATAL_FAILURE(PressChips({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(MessageKey(), L"CH3_ANCESTORSHALL_TRY_AGAIN_BB");
    // The wrong attempt must leave no clicks behind, or the next three presses would not be the
    // first three of a new one.
    EXPECT_TRUE(Here<Hall>()->GetClicks().empty());
    EXPECT_FALSE(HallFlag(Hall::kWinKey));
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(Alpha(HallChip(0)), 255);

    // Half the code, the close-up left and opened again: the attempt goes on.
    ASSERT_NO_FATAL_FAILURE(PressChips({7, 0, 5}));
    // Three presses are stored as a size of 3. The fallback of -1 keeps a missing value apart from
    // a stored 0.
    EXPECT_EQ(Tide::GetProfileInt(L"CH3-AncestorsHall_TYPE_SIZE", -1), 3);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    ASSERT_NO_FATAL_FAILURE(Open("COLUMN_CU", Hall::kColumnCloseUp));
    EXPECT_EQ(Here<Hall>()->GetClicks(), (std::vector<int>{7, 0, 5}));
    EXPECT_EQ(Alpha(HallChip(7)), 0);
    // Looks the chip up by its own number, so the test does not depend on the order of the list.
    for (const Hall::Chip* chip : Here<Hall>()->GetChips())
        if (chip->GetNumber() == 7) {
            EXPECT_FALSE(chip->IsMouseEnabled()) << "a pressed symbol takes no click";
        }
    // Added to the kept 7, 0, 5, these five complete the code 7, 0, 5, 1, 4, 3, 2, 6. The win
    // therefore also proves that the reopened close-up carried the attempt on.
    ASSERT_NO_FATAL_FAILURE(PressChips({1, 4, 3, 2, 6}));
    EXPECT_TRUE(HallFlag(Hall::kWinKey));
    EXPECT_TRUE(Done(Hall::kHintColumn));
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(Alpha("shelf:CH3-Ancestors-hall-CU-column_closed_f"), 0);
    EXPECT_EQ(Alpha("CH3-Ancestors-hall_zapcolumn_f"), 0);

    // This zone did not answer before the code was entered; the win opens it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintCap, "shelf:CATHCER_TAKE_SOURCE"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_SOURCE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Hall::kSourceCap));
    EXPECT_TRUE(Done(Hall::kHintCap));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("COLUMN_CU"));
    EXPECT_EQ(Alpha("CH3-Ancestors-hall_kolpak_f"), 0);
}

} // namespace testsupport
