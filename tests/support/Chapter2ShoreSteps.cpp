#include "tests/support/Chapter2ShoreSteps.h"

#include "app/core/NamedValueStore.h"
#include "content/chapter2/CH2_Shore.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"

using Tide::CH2_Shore;

namespace testsupport {

namespace {

using Shore = CH2_Shore;

} // namespace

// Waits for the monologue `id` of the shore to open and clicks it away, leaving the one it leads to
// (the talks run on into each other) for the next check.
#define CH2_SHORE_TALK(id)                                                                                   \
    do {                                                                                                     \
        auto isOpen = [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == (id); };            \
        ASSERT_TRUE(m_player->WaitUntil(isOpen, 300, "the monologue " #id)) << m_player->LastError();        \
        for (int click = 0; click < 40 && isOpen(); ++click) {                                               \
            ASSERT_TRUE(m_player->WaitTicks(60));                                                            \
            if (isOpen()) ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();                    \
        }                                                                                                    \
        ASSERT_TRUE(m_player->WaitUntil([&] { return !isOpen(); }, 300, "the monologue ends"))               \
            << m_player->LastError();                                                                        \
    } while (false)

// ---- The first visit ----

void Chapter2ShoreSteps::Ch2ShoreArrival() {
    ASSERT_NE(Here<Shore>(), nullptr) << "the shore's own class plays it";
    ASSERT_NE(OpenMonolog(), nullptr) << "the opening movie";
    EXPECT_EQ(OpenMonolog()->GetId(), Shore::kArrivalMonolog);
    EXPECT_TRUE(m_scene->hideWorld);
    EXPECT_FALSE(m_panel->HasItem(Shore::kWhistle)) << "the whistle stays in chapter 1";
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_FALSE(m_scene->hideWorld);
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE_GO_FIRST_SHORE");
    EXPECT_TRUE(NoteAdded(Shore::kNoteArrival));
    EXPECT_TRUE(Saved(Shore::kFirstInKey));
    EXPECT_FALSE(Saved(Shore::kFirstRunKey));
}

void Chapter2ShoreSteps::Ch2ShoreRope() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintRope, "CATHCER_TAKE_FOOT"));
    ASSERT_TRUE(m_player->Click("CATHCER_TAKE_FOOT")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Shore::kRope));
    EXPECT_TRUE(Done(Shore::kHintRope));
    EXPECT_TRUE(Saved(Shore::kRopeTakenKey));
    EXPECT_FALSE(Answers("CATHCER_TAKE_FOOT"));
}

void Chapter2ShoreSteps::Ch2ShoreCrow() {
    EXPECT_FALSE(Answers("CATCHER_BRANCH_CU")) << "the crow sits on the branch";
    ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kRope));
    ASSERT_TRUE(m_player->Click("CATHCER_CROW")) << m_player->LastError();
    EXPECT_FALSE(Saved(Shore::kCrowKey)) << "an item held does not send the crow off";
    ASSERT_NO_FATAL_FAILURE(PutBack("CATHCER_CROW"));
    ASSERT_TRUE(m_player->Click("CATHCER_CROW")) << m_player->LastError();
    EXPECT_TRUE(Saved(Shore::kCrowKey));
    EXPECT_FALSE(Answers("CATHCER_CROW"));
    EXPECT_TRUE(Answers("CATCHER_BRANCH_CU"));
}

void Chapter2ShoreSteps::Ch2ShoreLasso() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintLasso, "CATCHER_BRANCH_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BRANCH_CU", Shore::kBranchCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE_BRANCH_CU_OPEN");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_LASSO")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2-SHORE_USE_LASSO");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintLasso, "shelf:CATHCER_LASSO"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kLasso));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_LASSO")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(Shore::kHintLasso));
    EXPECT_TRUE(Saved(Shore::kLassoUsedKey));
    EXPECT_FALSE(m_panel->HasItem(Shore::kLasso)) << "the lasso hangs on the branch";
    EXPECT_GT(Alpha("CH2-Shore_arkan_f"), 0);
    EXPECT_FALSE(Answers("CATCHER_BRANCH_CU"));
    EXPECT_TRUE(Answers("CATHCER_TELEPORT_HO"));
}

void Chapter2ShoreSteps::Ch2ShoreFirstTalk() {
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_OLD_CU", Shore::kOldDoloresCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE_DOLORES_OLD_CU_OPEN");
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_MEDALION_OLD")) << "nothing to give before the nest";
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FIRST_TALK_OLD_CU")) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetLines().front().textKey, L"CUT_DOLORES_FIRST_TALK_OLD_CU");
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_TRUE(NoteAdded(Shore::kNoteFirstTalk));
    EXPECT_TRUE(Saved(Shore::kPointsTheWayKey));
    // Asked again, she only says the short line.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FIRST_TALK_OLD_CU")) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetLines().front().textKey, L"CUT_DOLORES_FIRST_TALK_OLD_CU_IDLE");
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_GT(Alpha("DOLORES_IDLE_UKAZIVAET_VAO"), 0) << "she points the way";
}

// ---- With the medallion shell ----

void Chapter2ShoreSteps::Ch2ShoreMedallionAndStar() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintMedallion, "CATCHER_DOLORES_OLD_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_OLD_CU", Shore::kOldDoloresCloseUp));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_FIRST_TALK_OLD_CU"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_MEDALION_OLD")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE_USE_MEDALION");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintMedallion, "shelf:CATHCER_USE_MEDALION_OLD"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kMedallionShell));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_MEDALION_OLD")) << m_player->LastError();
    CH2_SHORE_TALK(Shore::kMedallionMonolog);
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Shore::kHintMedallion));
    EXPECT_TRUE(Saved(Shore::kMedallionGivenKey));
    EXPECT_FALSE(m_panel->HasItem(Shore::kMedallionShell));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintStar, "shelf:inv_CH2-STAR_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-STAR_o", Shore::kStar));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Shore::kHintStar));
    EXPECT_TRUE(NoteAdded(Shore::kNoteStar));
    EXPECT_TRUE(Saved(Shore::kStarTakenKey));
    // Opened again she offers no second star.
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_OLD_CU", Shore::kOldDoloresCloseUp));
    EXPECT_EQ(Alpha("shelf:inv_CH2-STAR_o"), 0);
    EXPECT_TRUE(CloseUpAnswers("CATHCER_TAKE_STAR_EMPTY_TALK_OLD"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// ---- After the second shore ----

void Chapter2ShoreSteps::Ch2ShoreFlowerToTheKey() {
    EXPECT_FALSE(Answers("CATCHER_DOLORES_OLD_CU")) << "the first close-up has nothing more to give";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintFlower, "CATCHER_DOLORES_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_CU", Shore::kDoloresCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FIRST_TALK")) << m_player->LastError();
    CH2_SHORE_TALK(Shore::kSecondTalkMonolog);
    EXPECT_TRUE(Saved(Shore::kFirstTalkKey));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_FIRST_TALK"));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_BOREYTS"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintFlower, "shelf:CATHCER_USE_FLOWER"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kPurpleFlower));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_FLOWER")) << m_player->LastError();
    // The close-up closes; Vasco comes in his movie; the two talk in their close-up; she leaves.
    CH2_SHORE_TALK(Shore::kVascoDoloresMonolog);
    EXPECT_TRUE(Saved(Shore::kVascoIdleKey));
    CH2_SHORE_TALK(Shore::kTogetherMonolog);
    EXPECT_TRUE(Saved(Shore::kTogetherOpenedKey));
    CH2_SHORE_TALK(Shore::kDoloresLeavesMonolog);
    EXPECT_TRUE(Done(Shore::kHintFlower));
    EXPECT_TRUE(Saved(Shore::kDoloresGoneKey));
    EXPECT_TRUE(NoteAdded(Shore::kNoteDoloresLeaves));
    EXPECT_FALSE(m_panel->HasItem(Shore::kPurpleFlower));
    // Vasco's close-up opens by itself and he talks.
    CH2_SHORE_TALK(Shore::kVascoMonolog);
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Shore::kVascoCloseUp);
    EXPECT_TRUE(Saved(Shore::kVascoHoldsKeyKey));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintKey, "shelf:CATHCER_TAKE_KEY"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_KEY")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Shore::kBoatKey));
    EXPECT_TRUE(Done(Shore::kHintKey));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_VASKO_TALK_CU"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_SHIP_HOUSE")) << "the door is shut behind Dolores";
}

void Chapter2ShoreSteps::Ch2ShoreBoat() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintBoat, "CATCHER_BOAT_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BOAT_CU", Shore::kBoatCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FISH")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2-SHORE_USE_KEY");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintBoat, "shelf:CATHCER_FISH"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kBoatKey));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FISH")) << m_player->LastError();
    const Tide::QuenScene* shore = m_scene;
    // The boat's movie: once it is clicked away the shore changes the scene and is gone, so the
    // player waits for the next scene rather than for the shore's monologue to end.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == Shore::kBoatMonolog; }, 300,
        "the boat's movie"))
        << m_player->LastError();
    EXPECT_FALSE(SavedHolds(Shore::kBoatKey)) << "the lock keeps the key";
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(Attach(shore));
    EXPECT_TRUE(DoneSaved(Shore::kHintBoat));
    EXPECT_TRUE(Tide::GetProfileBool(L"CH2-Shore_IS_USE_KEY", false));
    EXPECT_EQ(m_sceneId, Shore::kCrystalIslandId);
}

#undef CH2_SHORE_TALK

} // namespace testsupport
