// The underwater jungle entered at every saved step, on the real scene of the sample tree: the
// octopus with the anchor or the chain fastened (either first) and gone with both, the shell
// close-up behind it emptied, the crab given its shell and its ball and money shell taken, and the
// eel's trap set, baited (the door shut, the eel on the last frame of its swim in) and taken. The look
// (which catchers answer, which pictures show, the close-ups as they open) and the hint button's answer
// are rebuilt from the saved steps alone.
#include "content/chapter3/CH3_UnderwaterJungle.h"

#include "core/NamedValueStore.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Tide::CH3_UnderwaterJungle;

namespace {

using Jungle = CH3_UnderwaterJungle;

const std::vector<std::string> kJungleCatchers = {
    "CATHCER_ADD_CAGE", "CATHCER_ADD_BAIT", "CATHCER_TAKE_CAGE", "CATHCER_OCTOPUS_BB",
    "CATCHER_CRAB_CU",  "CATCHER_STONE_CU", "CATCHER_SHELL_CU"};
// The rows do not keep to this order: kOctopusHere names the ball after the decoder, while this
// list has it before the anchor. They therefore rely on ShownIn and Words giving results that
// compare equal whatever the order of the names.
const std::vector<std::string> kJunglePictures = {"CH3-UnderwaterJungle_cage1_f",
                                                  "CH3-UnderwaterJungle_meat_f",
                                                  "CH3-UnderwaterJungle_shell_f",
                                                  "CH3-UnderwaterJungle_ball_f",
                                                  "CH3-UnderwaterJungle_anchor_f",
                                                  "CH3-UnderwaterJungle_stone_f",
                                                  "CH3-UnderwaterJungle_shell1_f",
                                                  "CH3-UnderwaterJungle_decoder-2_f",
                                                  "Octopus_VAO",
                                                  "OctopusChain_VAO",
                                                  "FishIdle"};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfJungleStep[] = {
    {Jungle::kShellGivenKey, 290}, {Jungle::kBallTakenKey, 291},  {Jungle::kAnchorAddedKey, 292},
    {Jungle::kChainAddedKey, 293}, {Jungle::kShellTakenKey, 294}, {Jungle::kDecoderTakenKey, 295},
    {Jungle::kCageAddedKey, 296},  {Jungle::kBaitAddedKey, 297},  {Jungle::kCageTakenKey, 298},
};

// Two rows use it, the one with the glass ball just taken and the last one; both leave hintNode
// null, and ExpectRow skips ExpectHint for a negative number.
constexpr int kJungleHintNotAsked = -2;

// One state of one close-up. It copies its name lists, so the shared lists have to be defined
// above the looks: namespace objects in a file that need run-time construction are initialised in
// the order they are written, and a look built before its list would copy one not yet constructed.
struct JungleCloseUpLook {
    const char* catcher;
    const char* closeUp;
    std::vector<std::string> catchers;
    std::vector<std::string> pictures;
    const char* catchersOn;
    const char* shown;
};

const std::vector<std::string> kStoneCuPictures = {"CH3-UnderwaterJungle-StoneanchorCU_anchor_f",
                                                   "LegCUChain_VAO"};
const std::vector<std::string> kCrabCuCatchers = {"CATHCER_ADD_SHELL", "CATHCER_CRAB_CLICK",
                                                  "CATHCER_TAKE_GLASS_BALL"};
const std::vector<std::string> kCrabCuPictures = {"CH3-UnderwaterJungle-CrabCU_shalf_f",
                                                  "CH3-UnderwaterJungle-CrabCU_ball_o", "CrabIdleRight_VAO"};

// CATHCER_ADD_ITEMS answers in the three stone looks, since in each the anchor or the chain is
// still to come. With both on, CATCHER_STONE_CU no longer answers in the scene, so there is no
// look for that state.
const JungleCloseUpLook kStoneBare = {"CATCHER_STONE_CU", Jungle::kStoneCloseUp, {"CATHCER_ADD_ITEMS"},
                                      kStoneCuPictures,   "CATHCER_ADD_ITEMS",   ""};
const JungleCloseUpLook kStoneAnchor = {"CATCHER_STONE_CU",    Jungle::kStoneCloseUp,
                                        {"CATHCER_ADD_ITEMS"}, kStoneCuPictures,
                                        "CATHCER_ADD_ITEMS",   "CH3-UnderwaterJungle-StoneanchorCU_anchor_f"};
const JungleCloseUpLook kStoneChain = {"CATCHER_STONE_CU", Jungle::kStoneCloseUp, {"CATHCER_ADD_ITEMS"},
                                       kStoneCuPictures,   "CATHCER_ADD_ITEMS",   "LegCUChain_VAO"};
// The ball's picture already shows, but CATHCER_TAKE_GLASS_BALL is not among the answering
// catchers: the ball can be taken after the crab has its shell.
const JungleCloseUpLook kCrabWaiting = {"CATCHER_CRAB_CU",
                                        Jungle::kCrabCloseUp,
                                        kCrabCuCatchers,
                                        kCrabCuPictures,
                                        "CATHCER_ADD_SHELL CATHCER_CRAB_CLICK",
                                        "CH3-UnderwaterJungle-CrabCU_ball_o CrabIdleRight_VAO"};
// With kShellGivenKey saved, CrabIdleRight_VAO is gone, the shalf picture appears and the ball's
// catcher takes over from the other two.
const JungleCloseUpLook kCrabMoved = {
    "CATCHER_CRAB_CU",         Jungle::kCrabCloseUp,
    kCrabCuCatchers,           kCrabCuPictures,
    "CATHCER_TAKE_GLASS_BALL", "CH3-UnderwaterJungle-CrabCU_shalf_f CH3-UnderwaterJungle-CrabCU_ball_o"};
// The close-up still opens with the ball gone because kCrabShellKey is not saved in its row, the
// money shell being still there.
const JungleCloseUpLook kCrabBallGone = {"CATCHER_CRAB_CU",
                                         Jungle::kCrabCloseUp,
                                         kCrabCuCatchers,
                                         kCrabCuPictures,
                                         "",
                                         "CH3-UnderwaterJungle-CrabCU_shalf_f"};

struct JungleLookCase {
    const char* name;
    std::vector<const wchar_t*> steps; // scene bools of the jungle set true
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    const char* hintNode;
    // Not owned: it points at one of the looks above, and null means no close-up is opened.
    const JungleCloseUpLook* closeUp;
};

// The rows save no separate key for the octopus: with one of these two saved Octopus_VAO still
// shows, with both it is gone.
const std::vector<const wchar_t*> kOctopusGone = {Jungle::kAnchorAddedKey, Jungle::kChainAddedKey};
// Both vectors are taken by value: the shared lists stay as they are, and insert gets its range
// from another vector, as it requires. kOctopusGone plus two keys gives four, the base first.
std::vector<const wchar_t*> Plus(std::vector<const wchar_t*> steps, std::vector<const wchar_t*> more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}
// Eight keys in all. kShellCuShellKey and kCrabShellKey have no entry in kHintOfJungleStep, so
// saving them marks no hint action; they stand for the money shells, and while one is left its
// close-up's catcher still answers.
const std::vector<const wchar_t*> kCrabDone =
    Plus(kOctopusGone, {Jungle::kShellTakenKey, Jungle::kDecoderTakenKey, Jungle::kShellCuShellKey,
                        Jungle::kShellGivenKey, Jungle::kBallTakenKey, Jungle::kCrabShellKey});

const char* const kOctopusHere =
    "CH3-UnderwaterJungle_stone_f CH3-UnderwaterJungle_shell1_f "
    "CH3-UnderwaterJungle_decoder-2_f CH3-UnderwaterJungle_ball_f Octopus_VAO FishIdle";
// The anchor and chain pictures are missing here although both keys are saved: they leave together
// with the octopus and the stone.
const char* const kOctopusAway = "CH3-UnderwaterJungle_shell1_f CH3-UnderwaterJungle_decoder-2_f "
                                 "CH3-UnderwaterJungle_ball_f FishIdle";

// In the first three rows the hint follows the item brought: 293 with the chain held, whether or
// not the anchor is on, and 292 with the anchor held, both at CATCHER_STONE_CU. The trap's
// catchers answer one at a time: CATHCER_ADD_CAGE, then CATHCER_ADD_BAIT, then CATHCER_TAKE_CAGE.
// The bait brings the meat picture and removes FishIdle; taking the cage removes the cage and the
// meat. The door check after the loop looks at the scene left by the last row, so a row added at
// the end changes what it sees.
const JungleLookCase kJungleCases[] = {
    {"nothing done, the chain brought",
     {},
     {Jungle::kChain},
     "CATHCER_ADD_CAGE CATHCER_OCTOPUS_BB CATCHER_CRAB_CU CATCHER_STONE_CU",
     kOctopusHere,
     293,
     "CATCHER_STONE_CU",
     &kStoneBare},
    {"the anchor fastened first",
     {Jungle::kAnchorAddedKey},
     {Jungle::kChain},
     "CATHCER_ADD_CAGE CATHCER_OCTOPUS_BB CATCHER_CRAB_CU CATCHER_STONE_CU",
     "CH3-UnderwaterJungle_anchor_f CH3-UnderwaterJungle_stone_f CH3-UnderwaterJungle_shell1_f "
     "CH3-UnderwaterJungle_decoder-2_f CH3-UnderwaterJungle_ball_f Octopus_VAO FishIdle",
     293,
     "CATCHER_STONE_CU",
     &kStoneAnchor},
    {"the chain fastened first",
     {Jungle::kChainAddedKey},
     {Jungle::kAnchor},
     "CATHCER_ADD_CAGE CATHCER_OCTOPUS_BB CATCHER_CRAB_CU CATCHER_STONE_CU",
     "CH3-UnderwaterJungle_stone_f CH3-UnderwaterJungle_shell1_f CH3-UnderwaterJungle_decoder-2_f "
     "CH3-UnderwaterJungle_ball_f Octopus_VAO OctopusChain_VAO FishIdle",
     292,
     "CATCHER_STONE_CU",
     &kStoneChain},
    {"the octopus gone",
     kOctopusGone,
     {},
     "CATHCER_ADD_CAGE CATCHER_CRAB_CU CATCHER_SHELL_CU",
     kOctopusAway,
     294,
     "CATCHER_SHELL_CU",
     nullptr},
    {"the shell and the decoder taken, the money shell still there",
     Plus(kOctopusGone, {Jungle::kShellTakenKey, Jungle::kDecoderTakenKey}),
     {Jungle::kShell},
     "CATHCER_ADD_CAGE CATCHER_CRAB_CU CATCHER_SHELL_CU",
     "CH3-UnderwaterJungle_ball_f FishIdle",
     290,
     "CATCHER_CRAB_CU",
     &kCrabWaiting},
    {"the crab given its shell",
     Plus(kOctopusGone, {Jungle::kShellTakenKey, Jungle::kDecoderTakenKey, Jungle::kShellCuShellKey,
                         Jungle::kShellGivenKey}),
     {},
     "CATHCER_ADD_CAGE CATCHER_CRAB_CU",
     "CH3-UnderwaterJungle_shell_f CH3-UnderwaterJungle_ball_f FishIdle",
     291,
     "CATCHER_CRAB_CU",
     &kCrabMoved},
    {"the glass ball taken, the crab's money shell still there",
     Plus(kOctopusGone, {Jungle::kShellTakenKey, Jungle::kDecoderTakenKey, Jungle::kShellCuShellKey,
                         Jungle::kShellGivenKey, Jungle::kBallTakenKey}),
     {},
     "CATHCER_ADD_CAGE CATCHER_CRAB_CU",
     "CH3-UnderwaterJungle_shell_f FishIdle",
     kJungleHintNotAsked,
     nullptr,
     &kCrabBallGone},
    {"the cage set",
     Plus(kCrabDone, {Jungle::kCageAddedKey}),
     {Jungle::kBait},
     "CATHCER_ADD_BAIT",
     "CH3-UnderwaterJungle_cage1_f CH3-UnderwaterJungle_shell_f FishIdle",
     297,
     "CATHCER_ADD_BAIT",
     nullptr},
    {"the bait in: the eel inside, the door shut",
     Plus(kCrabDone, {Jungle::kCageAddedKey, Jungle::kBaitAddedKey}),
     {},
     "CATHCER_TAKE_CAGE",
     "CH3-UnderwaterJungle_cage1_f CH3-UnderwaterJungle_meat_f CH3-UnderwaterJungle_shell_f",
     298,
     "CATHCER_TAKE_CAGE",
     nullptr},
    {"the cage with the eel taken",
     Plus(kCrabDone, {Jungle::kCageAddedKey, Jungle::kBaitAddedKey, Jungle::kCageTakenKey}),
     {},
     "",
     "CH3-UnderwaterJungle_shell_f",
     kJungleHintNotAsked,
     nullptr,
     nullptr},
};

class UnderwaterJungleLook : public testsupport::LocationRevisit {
protected:
    // Saves the row's steps, enters the jungle, then compares the scene, the hint button and the
    // close-up in turn. The ASSERT macros return from this function, which is why it has to be
    // void and why the caller has to look for fatal failures itself.
    void ExpectRow(const JungleLookCase& c) {
        // The jungle's actions are open (the tablet taken), the others done.
        ASSERT_NO_FATAL_FAILURE(Revisit("jungle-look", Jungle::kSceneId, c.items, {290, 298}, [&] {
            for (const wchar_t* key : c.steps) {
                Tide::SetProfileBool(std::wstring(L"CH3-UnderwaterJungle_") + key, true);
                // A key with no entry in the table falls through without marking anything, as the
                // two money shell keys do.
                for (const auto& [step, hint] : kHintOfJungleStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
        }));
        ASSERT_NE(Here<Jungle>(), nullptr) << "the jungle's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kJungleCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kJunglePictures), testsupport::Words(c.shown));
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        if (c.closeUp == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.closeUp->catcher, c.closeUp->closeUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, c.closeUp->catchers),
                  testsupport::Words(c.closeUp->catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, c.closeUp->pictures), testsupport::Words(c.closeUp->shown));
    }
};

TEST_F(UnderwaterJungleLook, EverySavedStepRebuildsTheSameLook) {
    for (const JungleLookCase& c : kJungleCases) {
        SCOPED_TRACE(c.name);
        // The wrapper ends the test at the first row that fails fatally. The door check below
        // depends on it: it reads m_scene as the last row left it, which means little after a
        // broken entry.
        ASSERT_NO_FATAL_FAILURE(ExpectRow(c));
    }
    // The door shut where the eel's swim-in leaves it.
    Tide::BaseGameObj* door = m_scene->FindObject("CH3-UnderwaterJungle_door-open_f");
    ASSERT_NE(door, nullptr);
    // The shut door is the door-open node standing in another place, so its state is tested by
    // position and not by whether it shows. The last row has kBaitAddedKey saved, the step that
    // shuts it.
    EXPECT_FLOAT_EQ(door->GetX(), Jungle::kDoorClosedX);
    EXPECT_FLOAT_EQ(door->GetY(), Jungle::kDoorClosedY);
}

} // namespace
