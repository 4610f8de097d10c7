// Chapter 2's forest entered at every saved step, on the real scene of the sample tree: the forest
// (the butterfly, the water jet, the steam plane, the stream, the exhibit box and the way into the
// search) and each close-up opened with a real click rebuild the same look from the saved steps alone,
// and the hint button points at the next action. Also what a visit left in the middle of an
// animation leaves behind: the filling and the unscrewing play again at the next opening, and the
// full water jets are given once; and the book's close-up closed by its exit adds the journal's note
// without counting the book as read.
#include "content/chapter2/CH2_Forest.h"

#include "core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using Tide::CH2_Forest;

namespace {

using Names = std::vector<std::string>;
using Keys = std::vector<const wchar_t*>;
using Items = std::vector<std::wstring>;

// Every saved step with the hint action it stands for: a row's steps are written with their actions
// done, as the play would have left them.
const std::pair<const wchar_t*, int> kForestStepHints[] = {
    {CH2_Forest::kButterflyGoneKey, 0},
    {CH2_Forest::kPistonUsedKey, CH2_Forest::kHintPiston},
    {CH2_Forest::kEmptyJetsTakenKey, CH2_Forest::kHintEmptyJets},
    {CH2_Forest::kEmptyJetsUsedKey, CH2_Forest::kHintFillJets},
    {CH2_Forest::kFillingEndedKey, 0},
    {CH2_Forest::kWaterJetsGivenKey, CH2_Forest::kHintWaterJets},
    {CH2_Forest::kBookReadKey, CH2_Forest::kHintBook},
    {CH2_Forest::kPhosphorusTakenKey, CH2_Forest::kHintPhosphorus},
    {CH2_Forest::kKnifeUsedKey, CH2_Forest::kHintKnife},
    {CH2_Forest::kUnscrewEndedKey, 0},
    {CH2_Forest::kLidOpenKey, CH2_Forest::kHintLid},
    {CH2_Forest::kNoteReadKey, CH2_Forest::kHintNote},
    {CH2_Forest::kCopperManTakenKey, CH2_Forest::kHintCopperMan}};

bool ForestHas(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool ForestHasKey(const Keys& keys, const wchar_t* key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

class ForestLook : public testsupport::LocationRevisit {
protected:
    // Enters the forest with only `saved` written (and their hint actions done), the search's result
    // `search` and `items` in the panel; every hint action outside the forest is done.
    void EnterAt(const Keys& saved, int search, const Items& items) {
        ASSERT_NO_FATAL_FAILURE(Revisit("forest-look", CH2_Forest::kSceneId, items,
                                        {CH2_Forest::kHintFillJets, CH2_Forest::kHintSearch}, [&] {
                                            for (const auto& [key, hint] : kForestStepHints) {
                                                const bool on = ForestHasKey(saved, key);
                                                Tide::SetProfileBool(std::wstring(L"CH2-Forest_") + key, on);
                                                if (hint != 0)
                                                    Tide::SetProfileInt(Tide::HintObj::DoneKey(hint), on);
                                            }
                                            Tide::SetProfileInt(
                                                Tide::HintObj::DoneKey(CH2_Forest::kHintSearch), 0);
                                            Tide::SetProfileInt(CH2_Forest::kSearchCompleteKey, search);
                                        }));
        ASSERT_NE(Here<CH2_Forest>(), nullptr) << "the forest's own class plays it";
    }
    // Waits until the pictures' fades of a step are over.
    void Settle() { ASSERT_TRUE(m_player->WaitTicks(80)); }
    bool Takes(const std::string& name) {
        return name.rfind("shelf:", 0) == 0 ? CloseUpAnswers(name.substr(6)) : Answers(name);
    }
    void ExpectCatchers(const Names& all, const Names& answering, const std::string& prefix) {
        for (const std::string& name : all) {
            ASSERT_NE(Find(prefix + name), nullptr) << name;
            EXPECT_EQ(Takes(prefix + name), ForestHas(answering, name)) << name;
        }
    }
    void ExpectPictures(const Names& all, const Names& hidden, const std::string& prefix) {
        for (const std::string& name : all) {
            ASSERT_NE(Find(prefix + name), nullptr) << name;
            if (ForestHas(hidden, name))
                EXPECT_EQ(Alpha(prefix + name), 0) << name << " is hidden";
            else
                EXPECT_GT(Alpha(prefix + name), 0) << name << " shows";
        }
    }
};

// ---- The forest ----

const Names kForestCatchers{CH2_Forest::kButterflyCatcher,  CH2_Forest::kWaterJetCatcher,
                            CH2_Forest::kSteamplaneCatcher, CH2_Forest::kStreamCatcher,
                            CH2_Forest::kBoxCatcher,        CH2_Forest::kSearchCatcher};
// The butterfly's flight stands as the scene file has it until it is played; once the butterfly has
// flown it is hidden with the butterfly.
const Names kForestPictures{"CH2-Forest_waterjets-patch_f", "CH2-Forest_box-patch_f", "VAO_BUTTERFLY"};

Names ForestAllBut(const Names& off) {
    Names on;
    for (const std::string& name : kForestCatchers)
        if (!ForestHas(off, name)) on.push_back(name);
    return on;
}

const Keys kPlaneDone{CH2_Forest::kBookReadKey, CH2_Forest::kPhosphorusTakenKey};
const Keys kJetsTaken{CH2_Forest::kBookReadKey, CH2_Forest::kPhosphorusTakenKey, CH2_Forest::kPistonUsedKey,
                      CH2_Forest::kEmptyJetsTakenKey};
const Keys kJetsGiven{CH2_Forest::kBookReadKey,      CH2_Forest::kPhosphorusTakenKey,
                      CH2_Forest::kPistonUsedKey,    CH2_Forest::kEmptyJetsTakenKey,
                      CH2_Forest::kEmptyJetsUsedKey, CH2_Forest::kFillingEndedKey,
                      CH2_Forest::kWaterJetsGivenKey};
const Keys kBoxOpen{CH2_Forest::kButterflyGoneKey, CH2_Forest::kKnifeUsedKey, CH2_Forest::kUnscrewEndedKey,
                    CH2_Forest::kLidOpenKey};

struct ForestRoomCase {
    const char* name;
    Keys saved;
    int search; // the search's saved result
    Items items;
    Names answering; // the forest's catchers that take clicks; the others do not
    Names hidden;    // the forest's pictures hidden; the others show
    int hint;        // where the hint button points (0: nowhere in the forest)
    const char* hintNode;
};

const ForestRoomCase kForestRooms[] = {
    {"FirstVisit", {}, 0, {}, kForestCatchers, {}, 155, CH2_Forest::kSteamplaneCatcher},
    {"SteamPlaneDone",
     kPlaneDone,
     0,
     {},
     ForestAllBut({CH2_Forest::kSteamplaneCatcher}),
     {},
     157,
     CH2_Forest::kSearchCatcher},
    // Only the value the completed search writes shuts its way.
    {"SearchResultOtherThanOne",
     kPlaneDone,
     2,
     {},
     ForestAllBut({CH2_Forest::kSteamplaneCatcher}),
     {},
     157,
     CH2_Forest::kSearchCatcher},
    {"SearchComplete",
     kPlaneDone,
     1,
     {L"CH2-PISTON"},
     ForestAllBut({CH2_Forest::kSteamplaneCatcher, CH2_Forest::kSearchCatcher}),
     {},
     153,
     CH2_Forest::kWaterJetCatcher},
    {"EmptyJetsTaken",
     kJetsTaken,
     1,
     {L"CH2-EMPTY-WATERJETS"},
     {CH2_Forest::kButterflyCatcher, CH2_Forest::kStreamCatcher, CH2_Forest::kBoxCatcher},
     {"CH2-Forest_waterjets-patch_f"},
     147,
     CH2_Forest::kStreamCatcher},
    {"WaterJetsGiven",
     kJetsGiven,
     1,
     {L"CH2-WATERJETS"},
     {CH2_Forest::kButterflyCatcher, CH2_Forest::kBoxCatcher},
     {"CH2-Forest_waterjets-patch_f"},
     0,
     nullptr},
    {"ButterflyGone",
     {CH2_Forest::kButterflyGoneKey},
     0,
     {L"CH2-POCKET-KNIFE"},
     ForestAllBut({CH2_Forest::kButterflyCatcher}),
     {"VAO_BUTTERFLY"},
     149,
     CH2_Forest::kBoxCatcher},
    // The knife is held, but the butterfly still sits on the box: the hint shows it.
    {"ButterflyOnTheBox",
     {},
     0,
     {L"CH2-POCKET-KNIFE"},
     kForestCatchers,
     {},
     149,
     CH2_Forest::kButterflyCatcher},
    {"LidOpen",
     kBoxOpen,
     1,
     {},
     ForestAllBut({CH2_Forest::kButterflyCatcher, CH2_Forest::kSearchCatcher}),
     {"VAO_BUTTERFLY", "CH2-Forest_box-patch_f"},
     151,
     CH2_Forest::kBoxCatcher},
    {"Everything",
     [] {
         Keys all;
         for (const auto& [key, hint] : kForestStepHints)
             all.push_back(key);
         return all;
     }(),
     1,
     {},
     {},
     {"VAO_BUTTERFLY", "CH2-Forest_box-patch_f", "CH2-Forest_waterjets-patch_f"},
     0,
     nullptr}};

TEST_F(ForestLook, EverySavedStepRebuildsTheSameForest) {
    for (const ForestRoomCase& c : kForestRooms) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(EnterAt(c.saved, c.search, c.items));
        ASSERT_NO_FATAL_FAILURE(Settle());
        ExpectCatchers(kForestCatchers, c.answering, "");
        ExpectPictures(kForestPictures, c.hidden, "");
        if (ForestHasKey(c.saved, CH2_Forest::kButterflyGoneKey)) {
            EXPECT_EQ(Alpha("VAO_BUTTERFLY_GO_AWAY"), 0);
        }
        // The search's result is its hint action's.
        EXPECT_EQ(Done(CH2_Forest::kHintSearch), c.search == 1);
        // No entry holds the input or opens a close-up.
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);
        if (c.hint != 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
    }
}

// ---- The close-ups ----

struct ForestCloseUpCase {
    const char* name;
    const char* opener; // the forest's catcher of the close-up
    const char* closeUp;
    Keys saved;
    Items items;
    Names catchers;  // the close-up's click areas looked at
    Names answering; // those of them that take clicks
    Names pickUps;   // the close-up's pick-ups looked at
    Names taking;    // those of them that can be taken
    Names pictures;  // the close-up's pictures looked at
    Names hidden;    // those of them hidden
    int hint;
    const char* hintNode;
};

const Names kJetCatchers{"CU1_CATCHER_PATCH"};
const Names kJetPickUps{"inv_CH2-EMPTY-WATERJETS_o"};
const Names kJetPictures{"CH2-Forest-BrokenWaterJetCU_waterjets-patch_f",
                         "CH2-Forest-BrokenWaterJetCU_lamp_lm2"};
const Names kPlaneCatchers{"CU2_CATCHER_BOOK"};
const Names kPlanePickUps{"inv_CH2-PHOSPHORUS_o"};
const Names kBoxCatchers{"CU4_CATCHER_USE_OBJ", "CU4_CATCHER_CLICK", "CU4_CATCHER_CU"};
const Names kBoxPickUps{"inv_CH2-COPPER-MAN_o"};
// The unscrewing stands as the close-up's file has it until it is played, and is hidden once it has.
const Names kBoxPictures{"CH2-Forest-ExhibitBoxCU_cover-box_f", "CH2-Forest-ExhibitBoxCU_blank-isight_f"};
const Names kBoxPicturesUnscrewed{"CH2-Forest-ExhibitBoxCU_cover-box_f",
                                  "CH2-Forest-ExhibitBoxCU_blank-isight_f", "VAO_KNIFE"};

const ForestCloseUpCase kForestCloseUps[] = {
    {"WaterJetBroken",
     CH2_Forest::kWaterJetCatcher,
     CH2_Forest::kWaterJetCloseUp,
     {},
     {L"CH2-PISTON"},
     kJetCatchers,
     kJetCatchers,
     kJetPickUps,
     {},
     kJetPictures,
     {},
     153,
     "shelf:CU1_CATCHER_PATCH"},
    {"WaterJetRepaired",
     CH2_Forest::kWaterJetCatcher,
     CH2_Forest::kWaterJetCloseUp,
     {CH2_Forest::kPistonUsedKey},
     {},
     kJetCatchers,
     {},
     kJetPickUps,
     kJetPickUps,
     kJetPictures,
     {"CH2-Forest-BrokenWaterJetCU_waterjets-patch_f"},
     154,
     "shelf:inv_CH2-EMPTY-WATERJETS_o"},
    {"SteamPlaneUntouched",
     CH2_Forest::kSteamplaneCatcher,
     CH2_Forest::kSteamplaneCloseUp,
     {},
     {},
     kPlaneCatchers,
     kPlaneCatchers,
     kPlanePickUps,
     kPlanePickUps,
     {},
     {},
     155,
     "shelf:CU2_CATCHER_BOOK"},
    {"SteamPlaneBookRead",
     CH2_Forest::kSteamplaneCatcher,
     CH2_Forest::kSteamplaneCloseUp,
     {CH2_Forest::kBookReadKey},
     {},
     kPlaneCatchers,
     {},
     kPlanePickUps,
     kPlanePickUps,
     {},
     {},
     156,
     "shelf:inv_CH2-PHOSPHORUS_o"},
    {"SteamPlanePhosphorusTaken",
     CH2_Forest::kSteamplaneCatcher,
     CH2_Forest::kSteamplaneCloseUp,
     {CH2_Forest::kPhosphorusTakenKey},
     {},
     kPlaneCatchers,
     kPlaneCatchers,
     {},
     {},
     {},
     {},
     155,
     "shelf:CU2_CATCHER_BOOK"},
    {"StreamWaiting",
     CH2_Forest::kStreamCatcher,
     CH2_Forest::kStreamCloseUp,
     {CH2_Forest::kPistonUsedKey, CH2_Forest::kEmptyJetsTakenKey},
     {L"CH2-EMPTY-WATERJETS"},
     {"CU3_CATCHER"},
     {"CU3_CATCHER"},
     {},
     {},
     {},
     {},
     147,
     "shelf:CU3_CATCHER"},
    {"BoxScrewed",
     CH2_Forest::kBoxCatcher,
     CH2_Forest::kBoxCloseUp,
     {CH2_Forest::kButterflyGoneKey},
     {L"CH2-POCKET-KNIFE"},
     kBoxCatchers,
     {"CU4_CATCHER_USE_OBJ"},
     kBoxPickUps,
     {},
     kBoxPictures,
     {"CH2-Forest-ExhibitBoxCU_blank-isight_f"},
     149,
     "shelf:CU4_CATCHER_USE_OBJ"},
    {"BoxUnscrewed",
     CH2_Forest::kBoxCatcher,
     CH2_Forest::kBoxCloseUp,
     {CH2_Forest::kButterflyGoneKey, CH2_Forest::kKnifeUsedKey, CH2_Forest::kUnscrewEndedKey},
     {},
     kBoxCatchers,
     {"CU4_CATCHER_CLICK"},
     kBoxPickUps,
     {},
     kBoxPicturesUnscrewed,
     {"CH2-Forest-ExhibitBoxCU_blank-isight_f", "VAO_KNIFE"},
     150,
     "shelf:CU4_CATCHER_CLICK"},
    // The figure can be taken as soon as the lid is open, the note read or not.
    {"BoxLidOpen",
     CH2_Forest::kBoxCatcher,
     CH2_Forest::kBoxCloseUp,
     kBoxOpen,
     {},
     kBoxCatchers,
     {"CU4_CATCHER_CU"},
     kBoxPickUps,
     kBoxPickUps,
     kBoxPicturesUnscrewed,
     {"CH2-Forest-ExhibitBoxCU_cover-box_f", "VAO_KNIFE"},
     151,
     "shelf:CU4_CATCHER_CU"},
    {"BoxNoteRead",
     CH2_Forest::kBoxCatcher,
     CH2_Forest::kBoxCloseUp,
     {CH2_Forest::kButterflyGoneKey, CH2_Forest::kKnifeUsedKey, CH2_Forest::kUnscrewEndedKey,
      CH2_Forest::kLidOpenKey, CH2_Forest::kNoteReadKey},
     {},
     kBoxCatchers,
     {},
     kBoxPickUps,
     kBoxPickUps,
     kBoxPicturesUnscrewed,
     {"CH2-Forest-ExhibitBoxCU_cover-box_f", "CH2-Forest-ExhibitBoxCU_blank-isight_f", "VAO_KNIFE"},
     152,
     "shelf:inv_CH2-COPPER-MAN_o"}};

TEST_F(ForestLook, EveryCloseUpOpensWithTheLookOfItsSavedSteps) {
    for (const ForestCloseUpCase& c : kForestCloseUps) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(EnterAt(c.saved, 0, c.items));
        ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.closeUp));
        ASSERT_NO_FATAL_FAILURE(Settle());
        EXPECT_EQ(m_scene->GetCurrentCloseUpName(), c.closeUp) << "the close-up stays open";
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        ExpectCatchers(c.catchers, c.answering, "shelf:");
        for (const std::string& name : c.pickUps) {
            Tide::BaseGameObj* item = Find("shelf:" + name);
            ASSERT_NE(item, nullptr) << name;
            EXPECT_EQ(item->IsMouseEnabled(), ForestHas(c.taking, name)) << name;
        }
        ExpectPictures(c.pictures, c.hidden, "shelf:");
        ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
    }
}

// ---- A visit left in the middle of an animation, and the book closed unread ----

TEST_F(ForestLook, AnAnimationLeftUnfinishedPlaysAgainAndTheBookCountsOnlyWhenClicked) {
    // The empty jets went into the stream, but the visit ended before they were full: the filling
    // plays again at the next opening, and the full jets are given once.
    ASSERT_NO_FATAL_FAILURE(EnterAt(
        {CH2_Forest::kPistonUsedKey, CH2_Forest::kEmptyJetsTakenKey, CH2_Forest::kEmptyJetsUsedKey}, 0, {}));
    EXPECT_TRUE(Answers(CH2_Forest::kStreamCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(CH2_Forest::kStreamCatcher, CH2_Forest::kStreamCloseUp));
    EXPECT_FALSE(Saved(CH2_Forest::kFillingEndedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the filling holds the input";
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Saved(CH2_Forest::kWaterJetsGivenKey); }, 1500, "the jets are full"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(CH2_Forest::kWaterJets));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_EQ(m_panel->GetItemCount(CH2_Forest::kWaterJets), 1);
    EXPECT_TRUE(Done(CH2_Forest::kHintWaterJets));
    EXPECT_FALSE(Answers(CH2_Forest::kStreamCatcher));

    // The knife went into the screws, but the visit ended before they were out: the unscrewing plays
    // again at the next opening, and then the lid answers.
    ASSERT_NO_FATAL_FAILURE(EnterAt({CH2_Forest::kButterflyGoneKey, CH2_Forest::kKnifeUsedKey}, 0, {}));
    ASSERT_NO_FATAL_FAILURE(Open(CH2_Forest::kBoxCatcher, CH2_Forest::kBoxCloseUp));
    EXPECT_FALSE(Saved(CH2_Forest::kUnscrewEndedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the unscrewing holds the input";
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Saved(CH2_Forest::kUnscrewEndedKey); }, 1500, "the screws are out"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(CloseUpAnswers("CU4_CATCHER_CLICK"));
    EXPECT_FALSE(CloseUpAnswers("CU4_CATCHER_USE_OBJ"));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), CH2_Forest::kBoxCloseUp);

    // The book's close-up closed by its exit: the journal's note is added, but the book is not read.
    ASSERT_NO_FATAL_FAILURE(EnterAt({}, 0, {}));
    ASSERT_NO_FATAL_FAILURE(Open(CH2_Forest::kSteamplaneCatcher, CH2_Forest::kSteamplaneCloseUp));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CU2_CATCHER_BOOK", CH2_Forest::kBookCloseUp));
    EXPECT_FALSE(NoteAdded(CH2_Forest::kNoteBook));
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() == CH2_Forest::kSteamplaneCloseUp; }, 100,
        "the book closes"))
        << m_player->LastError();
    EXPECT_TRUE(NoteAdded(CH2_Forest::kNoteBook));
    EXPECT_FALSE(Saved(CH2_Forest::kBookReadKey));
    EXPECT_FALSE(Done(CH2_Forest::kHintBook));
    EXPECT_TRUE(CloseUpAnswers("CU2_CATCHER_BOOK")) << "the book can still be read";
}

} // namespace
