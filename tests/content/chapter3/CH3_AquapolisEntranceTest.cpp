// The Aquapolis entrance entered at every saved step of its places, on the real scene of the sample
// tree: the anchor (grass cut, anchor taken), the amphora (moray muzzled, tablet taken) and the gate
// by the fish gate's state. The look (which catchers answer, which pictures show, the anchor's
// close-up) and the hint button's answer are rebuilt from the saved steps alone; the intro plays at
// entry until it has run to its end.
#include "content/chapter3/CH3_AquapolisEntrance.h"

#include "core/NamedValueStore.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Tide::CH3_AquapolisEntrance;

namespace {

using Entrance = CH3_AquapolisEntrance;

const std::vector<std::string> kEntranceCatchers = {"CATCHER_TP_FORWARD", "CATHCER_TELEPORT_MG",
                                                    "CATCHER_CU_ANCHOR", "CATCHER_CU_AMPHORE"};
const std::vector<std::string> kEntrancePictures = {
    "CH3-AquapolisEntrance_minigame2_f",
    "CH3-AquapolisEntrance_open-gate_f",
    "CH3-AquapolisEntrance_weed_f",
    "CH3-AquapolisEntrance_anchor_f",
    "CH3-AquapolisEntrance_CH3-TABLET3_o",
    "VAO_MARAY",
    "VAO_MARAY_ANGRY1",
    "VAO_MARAY_ANGRY2",
    "VAO_MARAY_MASK",
};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfEntranceStep[] = {
    {Entrance::kBoneSawUsedKey, 271}, {Entrance::kAnchorTakenKey, 272},  {Entrance::kCubeTakenKey, 273},
    {Entrance::kMuzzleUsedKey, 269},  {Entrance::kTablet3TakenKey, 270},
};

constexpr int kEntranceHintNotAsked = -2;
constexpr const char* kCalmMoray = "VAO_MARAY CH3-AquapolisEntrance_CH3-TABLET3_o";
constexpr const char* kAngryMoray = "VAO_MARAY_ANGRY1 VAO_MARAY_ANGRY2 VAO_MARAY_MASK";

struct EntranceLookCase {
    const char* name;
    std::vector<const wchar_t*> steps; // scene bools of the entrance set true (the intro always seen)
    int gate;                          // the fish gate's saved state; -1: nothing saved
    std::vector<std::wstring> items;
    const char* catchersOn;
    std::string shown;
    int hint;
    const char* hintNode;
};

const EntranceLookCase kEntranceCases[] = {
    {"intro seen",
     {},
     -1,
     {Entrance::kBoneSword},
     "CATHCER_TELEPORT_MG CATCHER_CU_ANCHOR CATCHER_CU_AMPHORE",
     std::string("CH3-AquapolisEntrance_weed_f CH3-AquapolisEntrance_anchor_f ") + kCalmMoray,
     Entrance::kHintBoneSword,
     "CATCHER_CU_ANCHOR"},
    {"grass cut",
     {Entrance::kBoneSawUsedKey, Entrance::kSeaGrassTakenKey},
     -1,
     {Entrance::kSeaGrass},
     "CATHCER_TELEPORT_MG CATCHER_CU_ANCHOR CATCHER_CU_AMPHORE",
     std::string("CH3-AquapolisEntrance_anchor_f ") + kCalmMoray,
     Entrance::kHintAnchor,
     "CATCHER_CU_ANCHOR"},
    {"anchor taken",
     {Entrance::kBoneSawUsedKey, Entrance::kSeaGrassTakenKey, Entrance::kAnchorTakenKey},
     -1,
     {Entrance::kSeaGrass},
     "CATHCER_TELEPORT_MG CATCHER_CU_AMPHORE",
     kCalmMoray,
     Entrance::kHintCube,
     "inv_CH3-CUBE_o"},
    {"fish gate in play",
     {Entrance::kBoneSawUsedKey, Entrance::kAnchorTakenKey, Entrance::kCubeTakenKey},
     0,
     {},
     "CATHCER_TELEPORT_MG CATCHER_CU_AMPHORE",
     std::string("CH3-AquapolisEntrance_minigame2_f ") + kCalmMoray,
     kEntranceHintNotAsked,
     nullptr},
    {"fish gate won but not complete",
     {Entrance::kBoneSawUsedKey, Entrance::kAnchorTakenKey, Entrance::kCubeTakenKey},
     4,
     {},
     "CATHCER_TELEPORT_MG CATCHER_CU_AMPHORE",
     kCalmMoray,
     kEntranceHintNotAsked,
     nullptr},
    {"gate open",
     {Entrance::kBoneSawUsedKey, Entrance::kAnchorTakenKey, Entrance::kCubeTakenKey},
     1,
     {Entrance::kMuzzle},
     "CATCHER_TP_FORWARD CATCHER_CU_AMPHORE",
     std::string("CH3-AquapolisEntrance_open-gate_f ") + kCalmMoray,
     Entrance::kHintMuzzle,
     "CATCHER_CU_AMPHORE"},
    {"moray muzzled",
     {Entrance::kBoneSawUsedKey, Entrance::kAnchorTakenKey, Entrance::kCubeTakenKey,
      Entrance::kMuzzleUsedKey},
     1,
     {},
     "CATCHER_TP_FORWARD CATCHER_CU_AMPHORE",
     std::string("CH3-AquapolisEntrance_open-gate_f CH3-AquapolisEntrance_CH3-TABLET3_o ") + kAngryMoray,
     Entrance::kHintTablet3,
     "CATCHER_CU_AMPHORE"},
    {"tablet taken",
     {Entrance::kBoneSawUsedKey, Entrance::kAnchorTakenKey, Entrance::kCubeTakenKey, Entrance::kMuzzleUsedKey,
      Entrance::kTablet3TakenKey},
     1,
     {Entrance::kTablet3},
     "CATCHER_TP_FORWARD",
     std::string("CH3-AquapolisEntrance_open-gate_f ") + kAngryMoray,
     kEntranceHintNotAsked,
     nullptr},
};

class AquapolisEntranceLook : public testsupport::LocationRevisit {
protected:
    void Arrive(const std::vector<const wchar_t*>& steps, int gate, const std::vector<std::wstring>& items,
                bool introSeen) {
        // The entrance's actions are open, the others (the fish gate's too) done.
        ASSERT_NO_FATAL_FAILURE(
            Revisit("aquapolis-entrance-look", Entrance::kSceneId, items, {269, 273}, [&] {
                auto set = [](const wchar_t* key) {
                    Tide::SetProfileBool(std::wstring(L"CH3-AquapolisEntrance_") + key, true);
                };
                if (introSeen) set(Entrance::kIntroEndKey);
                for (const wchar_t* key : steps) {
                    set(key);
                    for (const auto& [step, hint] : kHintOfEntranceStep)
                        if (std::wstring(step) == key) MarkHintsDone({hint});
                }
                if (gate >= 0) Tide::SetProfileInt(L"CH3-AquapolisEntranceMG_GAME_STATE", gate);
            }));
        ASSERT_NE(Here<Entrance>(), nullptr) << "the entrance's own class plays it";
    }
};

TEST_F(AquapolisEntranceLook, EverySavedStepRebuildsTheSameLook) {
    for (const EntranceLookCase& c : kEntranceCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Arrive(c.steps, c.gate, c.items, true));
        EXPECT_EQ(OpenMonolog(), nullptr) << "the intro has run to its end";
        EXPECT_FALSE(m_scene->hideWorld);
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kEntranceCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kEntrancePictures), testsupport::Words(c.shown.c_str()));
        EXPECT_EQ(Saved(Entrance::kGateSoundKey), c.gate == Entrance::kGateWon)
            << "the gate's sound is kept for its first opened entry";
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
    }
    // The cut anchor keeps its take cursor at a later opening of its close-up.
    SCOPED_TRACE("anchor's close-up after the cut");
    ASSERT_NO_FATAL_FAILURE(
        Arrive({Entrance::kBoneSawUsedKey, Entrance::kSeaGrassTakenKey}, -1, {Entrance::kSeaGrass}, true));
    ASSERT_NO_FATAL_FAILURE(Open(Entrance::kAnchorCatcher, Entrance::kAnchorCloseUp));
    Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
    ASSERT_NE(closeUp, nullptr);
    ASSERT_NE(closeUp->FindCatcher(Entrance::kAnchorPlaceCatcher), nullptr);
    EXPECT_EQ(closeUp->FindCatcher(Entrance::kAnchorPlaceCatcher)->GetCursorKind(), 4);
    EXPECT_EQ(Alpha("shelf:VAO_SAW"), 0) << "the cut grass is gone";
    EXPECT_GT(Alpha("shelf:CH3-ANCHOR"), 0);
}

TEST_F(AquapolisEntranceLook, TheIntroPlaysAtEveryEntryUntilItHasRunToItsEnd) {
    // The gate already won: the intro still comes first, over the hidden world.
    ASSERT_NO_FATAL_FAILURE(Arrive({}, Entrance::kGateWon, {Entrance::kBoneSword}, false));
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetId(), Entrance::kIntroMonolog);
    EXPECT_TRUE(m_scene->hideWorld);
    EXPECT_FALSE(Saved(Entrance::kIntroEndKey));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_TRUE(Saved(Entrance::kIntroEndKey));
    EXPECT_FALSE(m_scene->hideWorld);
    EXPECT_TRUE(NoteAdded(Entrance::kNoteIntro));
}

} // namespace
