/*
 * Plays the forest's puzzles as checked steps over the scene, player and panel that LocationPlay's
 * helpers share. Items chain the steps: the search gives the piston, the piston frees the empty
 * jets, and the stream fills them; later the butterfly uncovers the box, the knife unscrews its
 * lid, and the note and the figure come out. A step may find its close-up still open from the one
 * before or start from the bare scene, which OpenInForest and the conditional hint targets allow
 * for. Progress is read from saved keys, hint actions and which catchers answer.
 */
#include "tests/support/ForestSteps.h"

#include "tests/support/ForestHoPlay.h"
#include "tests/support/SearchAchievement.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_Forest.h"
#include "content/hidden_object/CH2_ForestHO.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/TextHelpers.h"

using Tide::CH2_Forest;

namespace testsupport {

namespace {

using Forest = CH2_Forest;

// The message for an item used in the wrong place, shared by OnlyTalks and the butterfly's
// refusal.
constexpr const wchar_t* kTryElse = L"bb_you_must_try_something_else";

} // namespace

// ---- Helpers ----

void ForestSteps::OpenInForest(const std::string& catcher, const std::string& closeUp) {
    // With the wanted close-up already up, no click is made, since the catcher belongs to the
    // scene behind it. For example, ForestKnife after ForestButterfly finds the box open and goes
    // straight on.
    if (m_scene->GetCurrentCloseUp() != nullptr && m_scene->GetCurrentCloseUpName() == closeUp) {
        // Opened by the forest itself: it is the close-up played in now, opened again by `catcher`.
        m_openedCloseUp = closeUp;
        // Both fields are filled by hand here because this path skips Open.
        m_openedWith = catcher;
        return;
    }
    // A different close-up left open by an earlier step stops the step here, before a click could
    // land in the wrong place.
    ASSERT_EQ(m_scene->GetCurrentCloseUp(), nullptr) << "another close-up is open";
    ASSERT_NO_FATAL_FAILURE(Open(catcher, closeUp));
}

// Tries a wrong item on a target and checks that nothing moves: the refusal message shows, the
// item stays in the panel and the close-up is the same as before. Callers check their own saved
// key afterwards, because this helper does not know which one the target would set.
void ForestSteps::OnlyTalks(const std::wstring& item, const std::string& target) {
    // With no other item to try, the whole check is skipped without a failure.
    if (item.empty()) return;
    const std::string closeUp = m_scene->GetCurrentCloseUpName();
    ASSERT_NO_FATAL_FAILURE(HoldInView(item));
    ASSERT_TRUE(m_player->Click(target)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), kTryElse);
    // The item leaves the hand before the last two checks, so they see the settled state and the
    // next click is made with an empty hand.
    ASSERT_NO_FATAL_FAILURE(PutBack(target));
    EXPECT_TRUE(m_panel->HasItem(item)) << narrow(item) << " is kept";
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), closeUp);
}

// ---- The first visit ----

void ForestSteps::ForestBook() {
    // One hint action covers the whole way to the book, so its target moves inward as the step
    // goes: the steam plane in the scene, the book in its close-up, then the open book itself.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintBook, Forest::kSteamplaneCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenInForest(Forest::kSteamplaneCatcher, Forest::kSteamplaneCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_FOREST_CU_BROKEN_STEAMPLANE");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintBook, "shelf:CU2_CATCHER_BOOK"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CU2_CATCHER_BOOK", Forest::kBookCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintBook, "shelf:CU2_CATCHER"));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER")) << m_player->LastError();
    // Closing the book leads back to the steam plane's close-up and not to the scene, so the wait
    // is for that name.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Forest::kSteamplaneCloseUp; },
                            100, "the book closes"))
        << m_player->LastError();
    EXPECT_TRUE(Saved(Forest::kBookReadKey));
    EXPECT_TRUE(Done(Forest::kHintBook));
    EXPECT_TRUE(NoteAdded(Forest::kNoteBook));
    EXPECT_FALSE(CloseUpAnswers("CU2_CATCHER_BOOK")) << "the book is read";
    // The pause gives the close-up time to close by itself if it were going to. With the
    // phosphorus still there it has to stay open; with the phosphorus already taken, nothing is
    // checked here.
    ASSERT_TRUE(m_player->WaitTicks(30));
    if (!Saved(Forest::kPhosphorusTakenKey)) {
        EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Forest::kSteamplaneCloseUp)
            << "the phosphorus is still there";
        EXPECT_TRUE(Answers(Forest::kSteamplaneCatcher));
    }
}

void ForestSteps::ForestPhosphorus() {
    // The expected hint depends on where the step starts: the item itself when a close-up is open,
    // as after ForestBook, or the steam plane's catcher from the bare scene.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintPhosphorus, m_scene->GetCurrentCloseUp() != nullptr
                                                                    ? "shelf:inv_CH2-PHOSPHORUS_o"
                                                                    : Forest::kSteamplaneCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenInForest(Forest::kSteamplaneCatcher, Forest::kSteamplaneCloseUp));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-PHOSPHORUS_o", Forest::kPhosphorus));
    EXPECT_TRUE(Saved(Forest::kPhosphorusTakenKey));
    EXPECT_TRUE(Done(Forest::kHintPhosphorus));
    // The book and the phosphorus can be taken in either order, and whichever goes last empties
    // the steam plane. If the book was read first, the close-up closes by itself and its catcher
    // goes silent; otherwise the step closes it and the catcher must still answer.
    if (Saved(Forest::kBookReadKey)) {
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
        EXPECT_FALSE(Answers(Forest::kSteamplaneCatcher)) << "nothing is left in the steam plane";
    } else {
        EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Forest::kSteamplaneCloseUp) << "the book is still unread";
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
        EXPECT_TRUE(Answers(Forest::kSteamplaneCatcher));
    }
}

void ForestSteps::ForestSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintSearch, Forest::kSearchCatcher));
    // The count is read before leaving because the search raises it: a count of 2 here must be 3
    // after the return.
    const int searches = StepSearchesWithoutHint();
    const Tide::QuenScene* search = LeaveThrough(Forest::kSearchCatcher, Forest::kSearchId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayForestHoToItsEnd(*m_game));
    // The search has been left by now, so the helpers are attached to the scene that followed it
    // before m_scene or the panel is used again.
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, Forest::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(Forest::kPiston));
    // A search finished without a hint counts toward the searches' achievement, whose pop-up comes up
    // here when the count reaches one of its tiers.
    EXPECT_EQ(StepSearchesWithoutHint(), searches + 1) << "a search played without a hint counts";
    // The pop-up is dismissed just when the new count reaches a tier; waiting for it at other
    // counts would fail the step.
    if (StepSearchPopupAt(searches + 1)) {
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Tide::DynamicHidenScene::kAchievementCounter));
    }
    EXPECT_EQ(Tide::GetProfileInt(Forest::kSearchCompleteKey, 0), 1);
    EXPECT_TRUE(Done(Forest::kHintSearch));
    EXPECT_FALSE(Answers(Forest::kSearchCatcher)) << "the search is over";
}

void ForestSteps::ForestPiston() {
    // The wrong attempts come first, an empty hand and then another item, and the saved key must
    // still be unset after them. Only then is the piston used, so a patch that accepted anything
    // would be caught.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintPiston, Forest::kWaterJetCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenInForest(Forest::kWaterJetCatcher, Forest::kWaterJetCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_FOREST_CU_BROKEN_WATERJET");
    Tide::BaseGameObj* jets = Find("shelf:inv_CH2-EMPTY-WATERJETS_o");
    ASSERT_NE(jets, nullptr);
    EXPECT_FALSE(jets->IsMouseEnabled()) << "the jets cannot be taken without their piston";
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_PATCH")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_FOREST_USE_PISTON");
    ASSERT_NO_FATAL_FAILURE(OnlyTalks(OtherItem(Forest::kPiston), "shelf:CU1_CATCHER_PATCH"));
    EXPECT_FALSE(Saved(Forest::kPistonUsedKey));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintPiston, "shelf:CU1_CATCHER_PATCH"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Forest::kPiston));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_PATCH")) << m_player->LastError();
    // On a run that ends the game after a use, this is where it happens, so the checks below also
    // hold for the resumed game.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Forest::kPiston, "shelf:CU1_CATCHER_PATCH"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Forest::kPiston)) << "the piston is used up";
    EXPECT_TRUE(Saved(Forest::kPistonUsedKey));
    EXPECT_TRUE(Done(Forest::kHintPiston));
    EXPECT_FALSE(CloseUpAnswers("CU1_CATCHER_PATCH"));
    // The use is saved before the patch has finished fading, so the picture is waited for
    // separately from the key.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Alpha("shelf:CH2-Forest-BrokenWaterJetCU_waterjets-patch_f") == 0; },
                            100, "the patch fades"))
        << m_player->LastError();
    // The jets are looked up again because an interrupted run opens the close-up anew, and the
    // earlier pointer may belong to the old one.
    jets = Find("shelf:inv_CH2-EMPTY-WATERJETS_o");
    ASSERT_NE(jets, nullptr);
    EXPECT_TRUE(jets->IsMouseEnabled()) << "the jets can be taken now";
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Forest::kWaterJetCloseUp);
}

void ForestSteps::ForestEmptyJets() {
    // Right after ForestPiston the water jet's close-up is still open, so the hint points at the
    // jets; from the bare scene it points at the catcher.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintEmptyJets, m_scene->GetCurrentCloseUp() != nullptr
                                                                   ? "shelf:inv_CH2-EMPTY-WATERJETS_o"
                                                                   : Forest::kWaterJetCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenInForest(Forest::kWaterJetCatcher, Forest::kWaterJetCloseUp));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-EMPTY-WATERJETS_o", Forest::kEmptyWaterJets));
    EXPECT_TRUE(Saved(Forest::kEmptyJetsTakenKey));
    EXPECT_TRUE(Done(Forest::kHintEmptyJets));
    // The jets are the last thing here, so the close-up has to close without a click on its
    // button.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers(Forest::kWaterJetCatcher)) << "nothing is left at the water jet";
    // This is the patch drawn in the scene, a separate picture from the one that faded in the
    // close-up during ForestPiston.
    EXPECT_EQ(Alpha("CH2-Forest_waterjets-patch_f"), 0);
}

void ForestSteps::ForestWaterJets() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintFillJets, Forest::kStreamCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenInForest(Forest::kStreamCatcher, Forest::kStreamCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_FOREST_CU_STREAM");
    // An empty hand gets the message naming what is needed, while the wrong item below gets the
    // general refusal.
    ASSERT_TRUE(m_player->Click("shelf:CU3_CATCHER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_FOREST_USE_EMPTY_WATERJET");
    ASSERT_NO_FATAL_FAILURE(OnlyTalks(OtherItem(Forest::kEmptyWaterJets), "shelf:CU3_CATCHER"));
    EXPECT_FALSE(Saved(Forest::kEmptyJetsUsedKey));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintFillJets, "shelf:CU3_CATCHER"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Forest::kEmptyWaterJets));
    ASSERT_TRUE(m_player->Click("shelf:CU3_CATCHER")) << m_player->LastError();
    // The use and its hint action are saved with the click, before the filling has played, so they
    // are checked without waiting.
    EXPECT_TRUE(Saved(Forest::kEmptyJetsUsedKey));
    EXPECT_TRUE(Done(Forest::kHintFillJets));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the filling holds the input";
    EXPECT_GT(Alpha("shelf:VAO_EMPTY_WATER_JETS"), 0) << "the jets are filled in the stream";
    // The interruption falls while the jets are filling: they are marked as used but the full ones
    // are not given yet. The resumed game must still reach the given key waited for below.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Forest::kEmptyWaterJets, "shelf:CU3_CATCHER"));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Saved(Forest::kWaterJetsGivenKey); }, 1500, "the jets are full"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Forest::kWaterJets));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    // The input level is raised for the filling, so the step waits for it to drop before handing
    // over to the next one.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Saved(Forest::kFillingEndedKey));
    EXPECT_TRUE(Done(Forest::kHintWaterJets));
    EXPECT_FALSE(m_panel->HasItem(Forest::kEmptyWaterJets)) << "the empty jets went into the stream";
    // The exact count catches a second gift, which a resumed filling could otherwise make.
    EXPECT_EQ(m_panel->GetItemCount(Forest::kWaterJets), 1) << "the full jets are given once";
    EXPECT_FALSE(Answers(Forest::kStreamCatcher)) << "the stream cannot be opened again";
}

// ---- The second visit ----

void ForestSteps::ForestButterfly() {
    // The knife's hint points at the butterfly because it sits in the way of the box, yet chasing
    // it off does not complete that hint; the last check of the step confirms this.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintKnife, Forest::kButterflyCatcher));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Forest::kPocketKnife));
    ASSERT_TRUE(m_player->Click(Forest::kButterflyCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), kTryElse);
    // This is checked while the item is still in hand, which is why the step does not use
    // OnlyTalks here.
    EXPECT_FALSE(Saved(Forest::kButterflyGoneKey)) << "the butterfly stays for an item";
    ASSERT_NO_FATAL_FAILURE(PutBack(Forest::kButterflyCatcher));
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);

    // The second click, now with an empty hand, is the one that counts. It saves the flag at once
    // and holds the input until the box has opened by itself.
    ASSERT_TRUE(m_player->Click(Forest::kButterflyCatcher)) << m_player->LastError();
    EXPECT_TRUE(Saved(Forest::kButterflyGoneKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the butterfly flies off before the box opens";
    EXPECT_EQ(Alpha("VAO_BUTTERFLY"), 0);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Forest::kBoxCloseUp; },
                                    400, "the box opens by itself"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(MessageKey(), L"BB_CH2_FOREST_CU_BOX");
    // The two catchers swap: the butterfly's goes silent and the box's takes over, so the box can
    // be opened again later.
    EXPECT_FALSE(Answers(Forest::kButterflyCatcher));
    EXPECT_TRUE(Answers(Forest::kBoxCatcher));
    EXPECT_FALSE(Done(Forest::kHintKnife)) << "no hint action rides on the butterfly";
}

void ForestSteps::ForestKnife() {
    // No hint is asked for at the start, since ForestButterfly leaves the box open and has already
    // checked the way to it.
    ASSERT_NO_FATAL_FAILURE(OpenInForest(Forest::kBoxCatcher, Forest::kBoxCloseUp));
    // The lid has two catchers: one takes the knife, the other takes a plain click. The second
    // stays silent until the screws are out, and the checks at the end of the step expect them
    // swapped.
    EXPECT_FALSE(CloseUpAnswers("CU4_CATCHER_CLICK")) << "the lid is screwed down";
    ASSERT_TRUE(m_player->Click("shelf:CU4_CATCHER_USE_OBJ")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_FOREST_USE_POCKET_KNIFE");
    ASSERT_NO_FATAL_FAILURE(OnlyTalks(OtherItem(Forest::kPocketKnife), "shelf:CU4_CATCHER_USE_OBJ"));
    EXPECT_FALSE(Saved(Forest::kKnifeUsedKey));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintKnife, "shelf:CU4_CATCHER_USE_OBJ"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Forest::kPocketKnife));
    ASSERT_TRUE(m_player->Click("shelf:CU4_CATCHER_USE_OBJ")) << m_player->LastError();
    EXPECT_TRUE(Saved(Forest::kKnifeUsedKey));
    EXPECT_TRUE(Done(Forest::kHintKnife));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the unscrewing holds the input";
    // Two keys mark the unscrewing, one set by the click and one when it has played out. The lid's
    // catchers are checked after the second.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Saved(Forest::kUnscrewEndedKey); }, 1500, "the screws are out"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // Unlike in ForestWaterJets, the interruption comes after the animation has ended and the hand
    // is empty, so the resumed game has to show the finished state.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Forest::kPocketKnife, "shelf:CU4_CATCHER_USE_OBJ"));
    EXPECT_FALSE(m_panel->HasItem(Forest::kPocketKnife)) << "the knife is used up";
    EXPECT_EQ(Alpha("shelf:VAO_KNIFE"), 0);
    EXPECT_FALSE(CloseUpAnswers("CU4_CATCHER_USE_OBJ"));
    EXPECT_TRUE(CloseUpAnswers("CU4_CATCHER_CLICK"));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Forest::kBoxCloseUp);
}

void ForestSteps::ForestLid() {
    // After ForestKnife the box is still open and the hint points at the lid; from the bare scene
    // it points at the box.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintLid, m_scene->GetCurrentCloseUp() != nullptr
                                                             ? "shelf:CU4_CATCHER_CLICK"
                                                             : Forest::kBoxCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenInForest(Forest::kBoxCatcher, Forest::kBoxCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CU4_CATCHER_CLICK")) << m_player->LastError();
    EXPECT_TRUE(Saved(Forest::kLidOpenKey));
    EXPECT_TRUE(Done(Forest::kHintLid));
    // The lid counts as open from the click, but its cover takes time to fade, and what lies
    // beneath is checked after that.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha("shelf:CH2-Forest-ExhibitBoxCU_cover-box_f") == 0; },
                                    100, "the lid opens"))
        << m_player->LastError();
    EXPECT_GT(Alpha("shelf:CH2-Forest-ExhibitBoxCU_blank-isight_f"), 0) << "the note lies inside";
    EXPECT_TRUE(CloseUpAnswers("CU4_CATCHER_CU"));
    EXPECT_FALSE(CloseUpAnswers("CU4_CATCHER_CLICK"));
    Tide::BaseGameObj* figure = Find("shelf:inv_CH2-COPPER-MAN_o");
    ASSERT_NE(figure, nullptr);
    // The figure does not depend on the note, so both are within reach as soon as the lid is off.
    EXPECT_TRUE(figure->IsMouseEnabled()) << "the figure can be taken before the note is read";
    EXPECT_EQ(Alpha("CH2-Forest_box-patch_f"), 0);
}

void ForestSteps::ForestNote() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintNote, m_scene->GetCurrentCloseUp() != nullptr
                                                              ? "shelf:CU4_CATCHER_CU"
                                                              : Forest::kBoxCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenInForest(Forest::kBoxCatcher, Forest::kBoxCloseUp));
    // The note opens from inside the box's close-up, and a click on it leads back to the box, as
    // the book does with the steam plane.
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CU4_CATCHER_CU", Forest::kLetterCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintNote, "shelf:CU44_CATCHER_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CU44_CATCHER_CLICK")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Forest::kBoxCloseUp; },
                                    100, "the note closes"))
        << m_player->LastError();
    EXPECT_TRUE(Saved(Forest::kNoteReadKey));
    EXPECT_TRUE(Done(Forest::kHintNote));
    EXPECT_FALSE(CloseUpAnswers("CU4_CATCHER_CU")) << "the note is read";
    // The pause lets the note's picture disappear from the box; the catcher is already silent
    // before it.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(Alpha("shelf:CH2-Forest-ExhibitBoxCU_blank-isight_f"), 0);
}

void ForestSteps::ForestCopperMan() {
    // Run this after ForestNote. Unlike ForestPhosphorus it has no branch for something left
    // behind: it expects the box to close by itself once the figure is taken, and its catcher to
    // go silent.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Forest::kHintCopperMan, m_scene->GetCurrentCloseUp() != nullptr
                                                                   ? "shelf:inv_CH2-COPPER-MAN_o"
                                                                   : Forest::kBoxCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenInForest(Forest::kBoxCatcher, Forest::kBoxCloseUp));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-COPPER-MAN_o", Forest::kCopperMan));
    EXPECT_TRUE(Saved(Forest::kCopperManTakenKey));
    EXPECT_TRUE(Done(Forest::kHintCopperMan));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers(Forest::kBoxCatcher)) << "the box is empty";
}

void ForestSteps::ForestToTheIsland() {
    // The way back lies under the panel while it is open: the panel closes by itself first.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsClosed(); }, 600, "the panel closes"))
        << m_player->LastError();
    // The step ends with the next scene taken over, so no other forest step can follow without
    // coming back first.
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", Forest::kBackSceneId));
}

} // namespace testsupport
