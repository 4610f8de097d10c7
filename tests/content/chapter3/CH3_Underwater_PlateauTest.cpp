// The underwater plateau entered at every saved step, on the real scene of the sample tree: chained,
// the coral taken and used, the rasp taken and used on the chain, the chain and its money shell taken
// (either first), the search's lamp fish and scepter, its completion, the sword cut off and taken,
// and the octopus gone from the jungle. The look (which catchers answer, which pictures show, the
// close-ups as they open) and the hint button's answer are rebuilt from the saved steps alone.
#include "content/chapter3/CH3_Underwater_Plateau.h"

#include "core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Tide::CH3_Underwater_Plateau;

namespace {

using Plateau = CH3_Underwater_Plateau;

// CATCHER_TP_LEFT and CATCHER_TP_RIGHT are the side ways; the rows expect them to answer once
// kChainTakenKey is saved, not as soon as the shackles are cut.
const std::vector<std::string> kPlateauCatchers = {
    "CATCHER_CORALL",      "BB_CANT_REACH",       "CATCHER_CU_CHAIN", "CATCHER_CU_RASP",
    "CATCHER_CU_SCELETON", "CATHCER_TELEPORT_HO", "CATCHER_TP_LEFT",  "CATCHER_TP_RIGHT"};
// Two objects have a picture for each state: rasp1_f gives way to rasp_f when the coral is used,
// and saw_f to saw3_f when the sword is cut off. With both names in the list, a row fails if the
// old picture is left showing.
const std::vector<std::string> kPlateauPictures = {
    "CH3-CORAL-BRANCH",
    "CH3-Underwater-plateau_chain_f",
    "CH3-Underwater-plateau_rasp1_f",
    "CH3-Underwater-plateau_rasp_f",
    "CH3-Underwater-plateau_saw_f",
    "CH3-Underwater-plateau_saw3_f",
    "CH3-Underwater-plateau_image_f",
    "CH3-Underwater-plateau_sculpture-patch_f",
    "CH3-Underwater-plateau_fish-llight_f",
    "CH3-Underwater-plateau_lamp-light_f",
    "CH3-UnderwaterPlateau_without-octopus_F",
};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfPlateauStep[] = {
    {Plateau::kCoralTakenKey, 236}, {Plateau::kCoralUsedKey, 237},  {Plateau::kRaspTakenKey, 238},
    {Plateau::kRaspUsedKey, 239},   {Plateau::kChainTakenKey, 494}, {Plateau::kRaspOnFishKey, 241},
    {Plateau::kSwordTakenKey, 242},
};

// The last two rows use it: with the sword taken, every step in the table above is done, and
// ExpectRow skips ExpectHint for a negative number.
constexpr int kPlateauHintNotAsked = -2;

// A close-up as it opens: the catcher that opens it, its catchers and pictures, those that answer
// and show.
struct PlateauCloseUpLook {
    const char* catcher;
    const char* closeUp;
    std::vector<std::string> catchers;
    std::vector<std::string> pictures;
    const char* catchersOn;
    const char* shown;
};

// The chain-broken picture is in none of the chain looks, so having it in this list checks that it
// stays hidden on entering at a saved step.
const std::vector<std::string> kChainCuPictures = {
    "CH3-Underwater-plateau-CUchain_leg_f", "CH3-Underwater-plateau-CUchain_shackles-normal_f",
    "CH3-Underwater-plateau-CUchain_chain_o", "CH3-Underwater-plateau-CUchain_chain-broken_f"};
const std::vector<std::string> kRaspCuPictures = {"CH3-Underwater-plateau-RaspCU_rasp_f", "inv_CH3-RASP_o"};
const std::vector<std::string> kSkeletonCuPictures = {
    "CH3-Underwater-plateau-skeletonCU_bone-sword_f", "CH3-Underwater-plateau-skeletonCU_bone-sward-patch_f",
    "CH3-Underwater-plateau-skeletonCU_sword-shadow_f", "inv_CH3-BONE-SWORD_o"};

// CU1_CATCHER_CHAIN answers both here and in kChainFree, so the pictures alone tell the two apart:
// cutting the shackles removes the leg and the shackles and leaves the chain.
const PlateauCloseUpLook kChainShackled = {
    "CATCHER_CU_CHAIN",
    Plateau::kChainCloseUp,
    {"CU1_CATCHER_CHAIN"},
    kChainCuPictures,
    "CU1_CATCHER_CHAIN",
    "CH3-Underwater-plateau-CUchain_leg_f CH3-Underwater-plateau-CUchain_shackles-normal_f "
    "CH3-Underwater-plateau-CUchain_chain_o"};
const PlateauCloseUpLook kChainFree = {"CATCHER_CU_CHAIN",    Plateau::kChainCloseUp,
                                       {"CU1_CATCHER_CHAIN"}, kChainCuPictures,
                                       "CU1_CATCHER_CHAIN",   "CH3-Underwater-plateau-CUchain_chain_o"};
// The row for this look has the chain taken but not the money shell, so CATCHER_CU_CHAIN still
// opens the close-up. When both are taken it no longer answers, and that row opens none.
const PlateauCloseUpLook kChainGone = {
    "CATCHER_CU_CHAIN", Plateau::kChainCloseUp, {"CU1_CATCHER_CHAIN"}, kChainCuPictures, "", ""};
const PlateauCloseUpLook kRaspStuck = {"CATCHER_CU_RASP",      Plateau::kRaspCloseUp,
                                       {"CU2_CATCHER_CORALL"}, kRaspCuPictures,
                                       "CU2_CATCHER_CORALL",   "CH3-Underwater-plateau-RaspCU_rasp_f"};
// The freed rasp is a different picture, inv_CH3-RASP_o, shown in place of the stuck one until the
// rasp is taken.
const PlateauCloseUpLook kRaspFree = {
    "CATCHER_CU_RASP", Plateau::kRaspCloseUp, {"CU2_CATCHER_CORALL"}, kRaspCuPictures, "", "inv_CH3-RASP_o"};
const PlateauCloseUpLook kSwordOn = {"CATCHER_CU_SCELETON",
                                     Plateau::kSkeletonCloseUp,
                                     {"CU3_CATCHER_SKULL_CLICK"},
                                     kSkeletonCuPictures,
                                     "CU3_CATCHER_SKULL_CLICK",
                                     "CH3-Underwater-plateau-skeletonCU_bone-sword_f "
                                     "CH3-Underwater-plateau-skeletonCU_bone-sward-patch_f "
                                     "CH3-Underwater-plateau-skeletonCU_sword-shadow_f"};
// The shadow stays when the sword and its patch go; inv_CH3-BONE-SWORD_o shows until
// kSwordTakenKey is saved, after which CATCHER_CU_SCELETON stops answering.
const PlateauCloseUpLook kSwordOff = {
    "CATCHER_CU_SCELETON",
    Plateau::kSkeletonCloseUp,
    {"CU3_CATCHER_SKULL_CLICK"},
    kSkeletonCuPictures,
    "",
    "CH3-Underwater-plateau-skeletonCU_sword-shadow_f inv_CH3-BONE-SWORD_o"};

// What the search writes for the plateau.
struct PlateauSearch {
    bool lampFish;
    bool scepter;
    bool complete;
};
constexpr PlateauSearch kNoSearch{false, false, false};
// A search left halfway: the scepter alone already swaps the sculpture-patch picture for image_f,
// while CATHCER_TELEPORT_HO still answers and the hint stays at 240.
constexpr PlateauSearch kScepterOnly{false, true, false};
// With the search complete image_f is no longer expected and the fish and lamp lights show
// instead; CATHCER_TELEPORT_HO is gone from the answering catchers.
constexpr PlateauSearch kSearchDone{true, true, true};

struct PlateauLookCase {
    const char* name;
    std::vector<const wchar_t*> steps; // scene bools of the plateau set true
    PlateauSearch search;
    // State of the jungle, not a plateau step: it is saved under kOctopusGoneKey as it stands,
    // without the prefix given to the steps.
    bool octopusGone;
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    const char* hintNode;
    const PlateauCloseUpLook* closeUp; // null: none is opened
};

// The base of every later row, and the first history in which the skeleton and the search answer.
// It has to stay above kPlateauCases, which copies from it while being initialised.
const std::vector<const wchar_t*> kShacklesCut = {Plateau::kCoralTakenKey, Plateau::kCoralUsedKey,
                                                  Plateau::kRaspTakenKey, Plateau::kRaspUsedKey};
// Returns a new list, the base first and then the added keys; taking the base by value leaves
// kShacklesCut unchanged for the next row. Two keys added to its four give six.
std::vector<const wchar_t*> With(std::vector<const wchar_t*> steps, std::vector<const wchar_t*> more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// The chain and its money shell can be taken in either order. Shell first: the chain picture
// stays, the hint is 494 and the side ways are shut. Chain first: the picture goes, the side ways
// open and the hint moves on to 240, but CATCHER_CU_CHAIN still answers for the shell. With both
// taken that catcher stops too. The search-done row saves the same steps and items as the row
// before it and differs in PlateauSearch alone, which moves the hint to 241 at
// CATCHER_CU_SCELETON.
const PlateauLookCase kPlateauCases[] = {
    {"chained",
     {},
     kNoSearch,
     false,
     {},
     "CATCHER_CORALL BB_CANT_REACH",
     "CH3-CORAL-BRANCH CH3-Underwater-plateau_chain_f CH3-Underwater-plateau_rasp1_f "
     "CH3-Underwater-plateau_saw_f CH3-Underwater-plateau_sculpture-patch_f",
     236,
     "CATCHER_CORALL",
     nullptr},
    {"coral taken",
     {Plateau::kCoralTakenKey},
     kNoSearch,
     false,
     {Plateau::kCoral},
     "CATCHER_CU_CHAIN CATCHER_CU_RASP",
     "CH3-Underwater-plateau_chain_f CH3-Underwater-plateau_rasp1_f CH3-Underwater-plateau_saw_f "
     "CH3-Underwater-plateau_sculpture-patch_f",
     237,
     "CATCHER_CU_RASP",
     &kRaspStuck},
    {"coral used",
     {Plateau::kCoralTakenKey, Plateau::kCoralUsedKey},
     kNoSearch,
     false,
     {},
     "CATCHER_CU_CHAIN CATCHER_CU_RASP",
     "CH3-Underwater-plateau_chain_f CH3-Underwater-plateau_rasp_f CH3-Underwater-plateau_saw_f "
     "CH3-Underwater-plateau_sculpture-patch_f",
     238,
     "CATCHER_CU_RASP",
     &kRaspFree},
    {"rasp taken",
     {Plateau::kCoralTakenKey, Plateau::kCoralUsedKey, Plateau::kRaspTakenKey},
     kNoSearch,
     false,
     {Plateau::kRasp},
     "CATCHER_CU_CHAIN",
     "CH3-Underwater-plateau_chain_f CH3-Underwater-plateau_saw_f CH3-Underwater-plateau_sculpture-patch_f",
     239,
     "CATCHER_CU_CHAIN",
     &kChainShackled},
    {"shackles cut: the side ways stay shut on entering again until the chain is taken",
     kShacklesCut,
     kNoSearch,
     false,
     {Plateau::kRasp},
     "CATCHER_CU_CHAIN CATCHER_CU_SCELETON CATHCER_TELEPORT_HO",
     "CH3-Underwater-plateau_chain_f CH3-Underwater-plateau_saw_f CH3-Underwater-plateau_sculpture-patch_f",
     494,
     "CATCHER_CU_CHAIN",
     &kChainFree},
    {"the money shell taken before the chain",
     With(kShacklesCut, {Plateau::kShellTakenKey}),
     kNoSearch,
     false,
     {Plateau::kRasp},
     "CATCHER_CU_CHAIN CATCHER_CU_SCELETON CATHCER_TELEPORT_HO",
     "CH3-Underwater-plateau_chain_f CH3-Underwater-plateau_saw_f CH3-Underwater-plateau_sculpture-patch_f",
     494,
     "CATCHER_CU_CHAIN",
     &kChainFree},
    {"chain taken, its money shell still there",
     With(kShacklesCut, {Plateau::kChainTakenKey}),
     kNoSearch,
     false,
     {Plateau::kRasp, Plateau::kChain},
     "CATCHER_CU_CHAIN CATCHER_CU_SCELETON CATHCER_TELEPORT_HO CATCHER_TP_LEFT CATCHER_TP_RIGHT",
     "CH3-Underwater-plateau_saw_f CH3-Underwater-plateau_sculpture-patch_f",
     240,
     "CATHCER_TELEPORT_HO",
     &kChainGone},
    {"chain and shell taken",
     With(kShacklesCut, {Plateau::kChainTakenKey, Plateau::kShellTakenKey}),
     kNoSearch,
     false,
     {Plateau::kRasp, Plateau::kChain},
     "CATCHER_CU_SCELETON CATHCER_TELEPORT_HO CATCHER_TP_LEFT CATCHER_TP_RIGHT",
     "CH3-Underwater-plateau_saw_f CH3-Underwater-plateau_sculpture-patch_f",
     240,
     "CATHCER_TELEPORT_HO",
     nullptr},
    {"the scepter set in the search, which goes on",
     With(kShacklesCut, {Plateau::kChainTakenKey, Plateau::kShellTakenKey}),
     kScepterOnly,
     false,
     {Plateau::kRasp, Plateau::kChain},
     "CATCHER_CU_SCELETON CATHCER_TELEPORT_HO CATCHER_TP_LEFT CATCHER_TP_RIGHT",
     "CH3-Underwater-plateau_saw_f CH3-Underwater-plateau_image_f",
     240,
     "CATHCER_TELEPORT_HO",
     nullptr},
    {"the search done: its hint action is marked by the entry",
     With(kShacklesCut, {Plateau::kChainTakenKey, Plateau::kShellTakenKey}),
     kSearchDone,
     false,
     {Plateau::kRasp, Plateau::kChain},
     "CATCHER_CU_SCELETON CATCHER_TP_LEFT CATCHER_TP_RIGHT",
     "CH3-Underwater-plateau_saw_f CH3-Underwater-plateau_fish-llight_f CH3-Underwater-plateau_lamp-light_f",
     241,
     "CATCHER_CU_SCELETON",
     &kSwordOn},
    {"the sword cut off",
     With(kShacklesCut, {Plateau::kChainTakenKey, Plateau::kShellTakenKey, Plateau::kRaspOnFishKey}),
     kSearchDone,
     false,
     {Plateau::kChain},
     "CATCHER_CU_SCELETON CATCHER_TP_LEFT CATCHER_TP_RIGHT",
     "CH3-Underwater-plateau_saw3_f CH3-Underwater-plateau_fish-llight_f CH3-Underwater-plateau_lamp-light_f",
     242,
     "CATCHER_CU_SCELETON",
     &kSwordOff},
    {"the sword taken",
     With(kShacklesCut, {Plateau::kChainTakenKey, Plateau::kShellTakenKey, Plateau::kRaspOnFishKey,
                         Plateau::kSwordTakenKey}),
     kSearchDone,
     false,
     {Plateau::kChain, Plateau::kBoneSword},
     "CATCHER_TP_LEFT CATCHER_TP_RIGHT",
     "CH3-Underwater-plateau_fish-llight_f CH3-Underwater-plateau_lamp-light_f",
     kPlateauHintNotAsked,
     nullptr,
     nullptr},
    {"the octopus gone from the jungle",
     With(kShacklesCut, {Plateau::kChainTakenKey, Plateau::kShellTakenKey, Plateau::kRaspOnFishKey,
                         Plateau::kSwordTakenKey}),
     kSearchDone,
     true,
     {},
     "CATCHER_TP_LEFT CATCHER_TP_RIGHT",
     "CH3-Underwater-plateau_fish-llight_f CH3-Underwater-plateau_lamp-light_f "
     "CH3-UnderwaterPlateau_without-octopus_F",
     kPlateauHintNotAsked,
     nullptr,
     nullptr},
};

class UnderwaterPlateauLook : public testsupport::LocationRevisit {
protected:
    // The callback saves the steps, the search's results and the octopus; the checks then go from
    // the scene to the hint button and last to the close-up, so the earlier ones see the plateau
    // before the row opens anything.
    void ExpectRow(const PlateauLookCase& c) {
        // The plateau's actions are open, the others done.
        ASSERT_NO_FATAL_FAILURE(Revisit("plateau-look", Plateau::kSceneId, c.items, {236, 242}, [&] {
            // The chain's action is 494 in the table, outside the 236 to 242 opened above, so it
            // would count as done from the start. Clearing it has to come before the loop, which
            // marks it done again in rows that have kChainTakenKey; the other way round, those
            // rows would have it open with the chain already taken.
            Tide::SetProfileInt(Tide::HintObj::DoneKey(Plateau::kHintTakeChain), 0);
            for (const wchar_t* key : c.steps) {
                Tide::SetProfileBool(std::wstring(L"CH3-Underwater-plateau_") + key, true);
                // kShellTakenKey has no entry in the table, so the money shell marks no hint
                // action, and the row with it taken first still expects 494.
                for (const auto& [step, hint] : kHintOfPlateauStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
            // Written in every row, false as well as true, so the value does not depend on what
            // was saved before. The key is used whole, without the steps' prefix.
            Tide::SetProfileBool(Plateau::kLampFishKey, c.search.lampFish);
            Tide::SetProfileBool(Plateau::kScepterKey, c.search.scepter);
            // The search's hint action is not marked here, so the check on kHintSearch below shows
            // the entry doing it.
            if (c.search.complete) WriteSearchComplete(Plateau::kSearchId);
            Tide::SetProfileBool(Plateau::kOctopusGoneKey, c.octopusGone);
        }));
        ASSERT_NE(Here<Plateau>(), nullptr) << "the plateau's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kPlateauCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kPlateauPictures), testsupport::Words(c.shown));
        // Compared in both directions: the row with the scepter alone must leave the action open,
        // the search-done row must find it marked.
        EXPECT_EQ(Done(Plateau::kHintSearch), c.search.complete) << "marked by the entry once complete";
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        if (c.closeUp == nullptr) return;
        // The look names the catcher to go in by, and it has to be one the row lists as answering:
        // kRaspStuck opens through CATCHER_CU_RASP, which its row has in catchersOn.
        ASSERT_NO_FATAL_FAILURE(Open(c.closeUp->catcher, c.closeUp->closeUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, c.closeUp->catchers),
                  testsupport::Words(c.closeUp->catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, c.closeUp->pictures), testsupport::Words(c.closeUp->shown));
    }
};

TEST_F(UnderwaterPlateauLook, EverySavedStepRebuildsTheSameLook) {
    for (const PlateauLookCase& c : kPlateauCases) {
        SCOPED_TRACE(c.name);
        // A fatal failure returns from ExpectRow alone, and the loop would go on with the next
        // row; the wrapper ends the test there, with the row's name from SCOPED_TRACE in the
        // message.
        ASSERT_NO_FATAL_FAILURE(ExpectRow(c));
    }
}

} // namespace
