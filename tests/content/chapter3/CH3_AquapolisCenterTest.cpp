// The Aquapolis centre entered at every saved step, on the real scene of the sample tree: Baltazar's
// first speech and his tablet, the cube machine's and the tablet doors' results as their games leave
// them (not started, in play, won with and without their item, won), the right door's one opening,
// the broken cap taken off and the new one put in, the theft and its second look, Baltazar's second
// speech and his oil, and the final puzzle's result. The look (which catchers answer, which pictures
// show, Baltazar's and the source's close-ups as they open) and the hint button's answer are rebuilt
// from the saved steps alone.
#include "content/chapter3/CH3_AquapolisCenter.h"

#include "core/NamedValueStore.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/ImagePlayer.h"
#include "scenes/VaoDoors.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using Tide::CH3_AquapolisCenter;

namespace {

using Center = CH3_AquapolisCenter;

const std::vector<std::string> kCenterCatchers = {"CATCHER_BaltazarCU", "CATCHER_SourceCU", "CATHCER_KELIA",
                                                  "CATHCER_PRICHAL",    "CATHCER_HOLE",     "CATHCER_MGCube",
                                                  "CATHCER_MGTablets",  "CATHCER_MGSkipetr"};
const std::vector<std::string> kCenterPictures = {"CH3-AquapolisCenter_decoder_f",
                                                  "CH3-AquapolisCenter_background_f",
                                                  "CH3-AquapolisCenter_door-patch_f",
                                                  "CH3-AquapolisCenter_patch_f",
                                                  "CH3-AquapolisCenter_borian-shadow_f",
                                                  "CH3-AquapolisCenter_borian-glow_lm2",
                                                  "vao_Gates",
                                                  "CH3-AquapolisCenter_balka_f",
                                                  "CH3-AquapolisCenter_door-patch_2_f",
                                                  "CH3-AquapolisCenter_background_2_f",
                                                  "CH3-AquapolisCenter_patch-stone_f",
                                                  "CH3-AquapolisCenter_waterfall3_f",
                                                  "CH3-AquapolisCenter_cube_f",
                                                  "CH3-AquapolisCenter_cube-frame_f",
                                                  "CH3-AquapolisCenter_MG-patch_f",
                                                  "CH3-AquapolisCenter_3d_f"};
const std::vector<std::string> kBaltazarCatchers = {"CATHCER_SPEECH1", "CATHCER_SPEECH2"};
const std::vector<std::string> kBaltazarPickUps = {"inv_CH3-TABLET2_o", "inv_CH3-COD-LIVER-OIL_o"};
const std::vector<std::string> kSourceCatchers = {"CATHCER_USE_SOURCE_CAP"};
const std::vector<std::string> kSourcePictures = {
    "CH3-AquapolisCenter-SourceCU_SOURCE-CAP2_f",      "CH3-AquapolisCenter-SourceCU_CH3-SOURCE-CAP_f",
    "CH3-AquapolisCenter-SourceCU_stream-01_f",        "CH3-AquapolisCenter-SourceCU_stream-02_f",
    "CH3-AquapolisCenter-SourceCU_lightstream-01_lm2", "CH3-AquapolisCenter-SourceCU_lightstream-02_lm2"};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfCenterStep[] = {
    {Center::kSpeech1Key, Center::kHintSpeech},
    {Center::kTabletTakenKey, Center::kHintTablet},
    {Center::kCapUsedKey, Center::kHintCap},
    {Center::kOilTakenKey, Center::kHintOil},
};

// The games' hint actions a game's saved state leaves done: the cube put in (299), its win (301,
// 302) and its decoder taken (300); the three tablets laid (311 to 313) and the doors won and left
// (314); the sceptre put in and the puzzle won (315, 316).
std::vector<int> GameHintsDone(int cube, int tablets, int final) {
    std::vector<int> done;
    if (cube == 0 || cube == 3 || cube == 4) done = {299};
    if (cube == 3 || cube == 4) done.insert(done.end(), {301, 302});
    if (cube == 1) done = {299, 300, 301, 302};
    if (tablets == 0 || tablets == 3 || tablets == 4) done.insert(done.end(), {311, 312, 313});
    if (tablets == 1) done.insert(done.end(), {311, 312, 313, 314});
    if (final == 0) done.push_back(315);
    if (final == 1) done.insert(done.end(), {315, 316});
    return done;
}

// How the hint button answers: at `hintNode` for the action `hint` of the centre; toward the game
// `toward` (its catcher `hintNode`); or nothing left in the centre.
constexpr int kCenterHintToward = -1;
constexpr int kCenterNothingLeft = -2;

enum class CenterCloseUp { kNone, kBaltazar, kSource };

struct CenterLookCase {
    const char* name;
    std::vector<const wchar_t*> steps; // scene bools of the centre set true
    bool stolen;
    bool decoderTaken;
    int cube, tablets, final; // the games' saved states (2: not started)
    std::vector<std::wstring> items;
    std::string catchersOn;
    std::string shown;
    int hint;
    const char* toward;
    const char* hintNode;
    CenterCloseUp closeUp;
    const char* closeUpCatchersOn;
    const char* closeUpShown; // Baltazar: the pick-ups he offers (there to be clicked)
};

const std::string kDoors = "CATHCER_KELIA CATHCER_PRICHAL ";
const std::string kBefore = kDoors + "CATCHER_BaltazarCU CATCHER_SourceCU CATHCER_MGCube CATHCER_MGTablets";
const std::string kFirstLook =
    "CH3-AquapolisCenter_background_f CH3-AquapolisCenter_door-patch_f CH3-AquapolisCenter_patch_f "
    "CH3-AquapolisCenter_borian-shadow_f CH3-AquapolisCenter_borian-glow_lm2 vao_Gates "
    "CH3-AquapolisCenter_3d_f ";
const std::string kSecondLook =
    "CH3-AquapolisCenter_balka_f CH3-AquapolisCenter_door-patch_2_f CH3-AquapolisCenter_background_2_f "
    "CH3-AquapolisCenter_patch-stone_f CH3-AquapolisCenter_waterfall3_f CH3-AquapolisCenter_3d_f ";
const std::string kDecoderThere = "CH3-AquapolisCenter_decoder_f ";
const std::string kPatch = "CH3-AquapolisCenter_MG-patch_f ";
const std::string kCube = "CH3-AquapolisCenter_cube_f ";
const std::string kFrame = "CH3-AquapolisCenter_cube-frame_f ";
const char* const kBrokenCapOnly = "CH3-AquapolisCenter-SourceCU_SOURCE-CAP2_f";

// The tablet taken, the cube won and its decoder taken, the tablet doors won and the right door
// opened once: the centre as the player brings the source cap.
const std::vector<const wchar_t*> kBeforeCap = {Center::kSpeech1Key, Center::kTabletTakenKey,
                                                Center::kRightDoorOpenedKey};
const std::string kOpenWay = kDoors + "CATCHER_BaltazarCU CATCHER_SourceCU CATHCER_HOLE";
// After the theft: the source answers no more, the sceptre's place does.
const std::vector<const wchar_t*> kAfterTheft = {Center::kSpeech1Key,         Center::kTabletTakenKey,
                                                 Center::kRightDoorOpenedKey, Center::kCapClickedKey,
                                                 Center::kCapUsedKey,         Center::kSpeech2Key};
const std::vector<const wchar_t*> kAfterOil = {
    Center::kSpeech1Key, Center::kTabletTakenKey, Center::kRightDoorOpenedKey, Center::kCapClickedKey,
    Center::kCapUsedKey, Center::kSpeech2Key,     Center::kOilTakenKey};
const std::string kStolenWay = kDoors + "CATCHER_BaltazarCU CATHCER_HOLE";

const CenterLookCase kCenterCases[] = {
    {"arrived",
     {},
     false,
     false,
     2,
     2,
     2,
     {L"CH3-CUBE"},
     kBefore,
     kFirstLook + kDecoderThere + kPatch,
     Center::kHintSpeech,
     nullptr,
     "CATCHER_BaltazarCU",
     CenterCloseUp::kSource,
     "CATHCER_USE_SOURCE_CAP",
     kBrokenCapOnly},
    {"Baltazar has spoken: the tablet in his hand",
     {Center::kSpeech1Key},
     false,
     false,
     2,
     2,
     2,
     {L"CH3-CUBE"},
     kBefore,
     kFirstLook + kDecoderThere + kPatch,
     Center::kHintTablet,
     nullptr,
     "CATCHER_BaltazarCU",
     CenterCloseUp::kBaltazar,
     "",
     "inv_CH3-TABLET2_o"},
    {"the tablet taken",
     {Center::kSpeech1Key, Center::kTabletTakenKey},
     false,
     false,
     2,
     2,
     2,
     {L"CH3-CUBE"},
     kBefore,
     kFirstLook + kDecoderThere + kPatch,
     kCenterHintToward,
     Center::kCubeGameId,
     "CATHCER_MGCube",
     CenterCloseUp::kBaltazar,
     "CATHCER_SPEECH1",
     ""},
    {"the cube in play",
     {Center::kSpeech1Key, Center::kTabletTakenKey},
     false,
     false,
     0,
     2,
     2,
     {},
     kBefore,
     kFirstLook + kDecoderThere + kPatch + kCube,
     kCenterHintToward,
     Center::kCubeGameId,
     "CATHCER_MGCube",
     CenterCloseUp::kNone,
     nullptr,
     nullptr},
    {"the cube won, its decoder not taken",
     {Center::kSpeech1Key, Center::kTabletTakenKey},
     false,
     false,
     4,
     2,
     2,
     {},
     kBefore,
     kFirstLook + kDecoderThere + kPatch + kFrame,
     kCenterHintToward,
     Center::kCubeGameId,
     "CATHCER_MGCube",
     CenterCloseUp::kNone,
     nullptr,
     nullptr},
    {"the cube won without its item",
     {Center::kSpeech1Key, Center::kTabletTakenKey},
     false,
     false,
     3,
     2,
     2,
     {},
     kBefore,
     kFirstLook + kDecoderThere + kPatch + kCube + kFrame,
     kCenterHintToward,
     Center::kCubeGameId,
     "CATHCER_MGCube",
     CenterCloseUp::kNone,
     nullptr,
     nullptr},
    {"the cube won and its decoder taken",
     {Center::kSpeech1Key, Center::kTabletTakenKey},
     false,
     true,
     1,
     2,
     2,
     {L"CH3-TABLET1", L"CH3-TABLET2", L"CH3-TABLET3"},
     kDoors + "CATCHER_BaltazarCU CATCHER_SourceCU CATHCER_MGTablets",
     kFirstLook + kPatch,
     kCenterHintToward,
     Center::kTabletsGameId,
     "CATHCER_MGTablets",
     CenterCloseUp::kNone,
     nullptr,
     nullptr},
    {"the tablet doors in play",
     {Center::kSpeech1Key, Center::kTabletTakenKey},
     false,
     true,
     1,
     0,
     2,
     {},
     kDoors + "CATCHER_BaltazarCU CATCHER_SourceCU CATHCER_MGTablets",
     kFirstLook,
     kCenterHintToward,
     Center::kTabletsGameId,
     "CATHCER_MGTablets",
     CenterCloseUp::kNone,
     nullptr,
     nullptr},
    {"the tablet doors won with their item to take",
     {Center::kSpeech1Key, Center::kTabletTakenKey},
     false,
     true,
     1,
     4,
     2,
     {},
     kDoors + "CATCHER_BaltazarCU CATCHER_SourceCU CATHCER_MGTablets",
     kFirstLook + kPatch,
     kCenterHintToward,
     Center::kTabletsGameId,
     "CATHCER_MGTablets",
     CenterCloseUp::kNone,
     nullptr,
     nullptr},
    {"the tablet doors just won: the right door opens by itself",
     {Center::kSpeech1Key, Center::kTabletTakenKey},
     false,
     true,
     1,
     1,
     2,
     {Center::kSourceCap},
     kOpenWay,
     kFirstLook,
     Center::kHintCap,
     nullptr,
     "CATCHER_SourceCU",
     CenterCloseUp::kNone,
     nullptr,
     nullptr},
    {"back with the source cap",
     kBeforeCap,
     false,
     true,
     1,
     1,
     2,
     {Center::kSourceCap},
     kOpenWay,
     kFirstLook,
     Center::kHintCap,
     nullptr,
     "CATCHER_SourceCU",
     CenterCloseUp::kSource,
     "CATHCER_USE_SOURCE_CAP",
     kBrokenCapOnly},
    {"the broken cap taken off",
     {Center::kSpeech1Key, Center::kTabletTakenKey, Center::kRightDoorOpenedKey, Center::kCapClickedKey},
     false,
     true,
     1,
     1,
     2,
     {Center::kSourceCap},
     kOpenWay,
     kFirstLook,
     Center::kHintCap,
     nullptr,
     "CATCHER_SourceCU",
     CenterCloseUp::kSource,
     "CATHCER_USE_SOURCE_CAP",
     ""},
    {"the source stolen: the oil in Baltazar's hand",
     kAfterTheft,
     true,
     true,
     1,
     1,
     2,
     {},
     kStolenWay + " CATHCER_MGSkipetr",
     kSecondLook,
     Center::kHintOil,
     nullptr,
     "CATCHER_BaltazarCU",
     CenterCloseUp::kBaltazar,
     "",
     "inv_CH3-COD-LIVER-OIL_o"},
    {"the oil taken",
     kAfterOil,
     true,
     true,
     1,
     1,
     2,
     {L"CH3-POSEIDON-SCEPTER"},
     kStolenWay + " CATHCER_MGSkipetr",
     kSecondLook,
     kCenterHintToward,
     Center::kFinalGameId,
     "CATHCER_MGSkipetr",
     CenterCloseUp::kBaltazar,
     "CATHCER_SPEECH2",
     ""},
    {"the final puzzle in play",
     kAfterOil,
     true,
     true,
     1,
     1,
     0,
     {},
     kStolenWay + " CATHCER_MGSkipetr",
     kSecondLook,
     kCenterHintToward,
     Center::kFinalGameId,
     "CATHCER_MGSkipetr",
     CenterCloseUp::kNone,
     nullptr,
     nullptr},
    {"the final puzzle won",
     kAfterOil,
     true,
     true,
     1,
     1,
     1,
     {},
     kStolenWay,
     kSecondLook,
     kCenterNothingLeft,
     nullptr,
     nullptr,
     CenterCloseUp::kNone,
     nullptr,
     nullptr},
};

// The pick-ups of `closeUp` that are there to be clicked.
std::set<std::string> OfferedIn(const Tide::CloseUpLoaderBase& closeUp) {
    std::set<std::string> offered;
    for (const std::string& name : kBaltazarPickUps)
        if (Tide::BaseGameObj* obj = closeUp.FindObject(name); obj != nullptr && obj->IsMouseEnabled())
            offered.insert(name);
    return offered;
}

class AquapolisCenterLook : public testsupport::LocationRevisit {
protected:
    void ExpectRow(const CenterLookCase& c) {
        // The centre's and its games' actions are open, the chapter's others done.
        ASSERT_NO_FATAL_FAILURE(Revisit("centre-look", Center::kSceneId, c.items, {299, 316}, [&] {
            MarkHintsDone({303, 304, 309, 310});
            for (const wchar_t* key : c.steps) {
                Tide::SetProfileBool(std::wstring(L"CH3-AquapolisCenter_") + key, true);
                for (const auto& [step, hint] : kHintOfCenterStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
            if (c.stolen) Tide::SetProfileBool(Center::kSourceStolenKey, true);
            if (c.decoderTaken) Tide::SetProfileBool(Center::kDecoderTakenKey, true);
            Tide::SetProfileInt(L"CH3-AquapolisCenterMGCube_GAME_STATE", c.cube);
            Tide::SetProfileInt(L"CH3-AquapolisCenterMGTablets_GAME_STATE", c.tablets);
            Tide::SetProfileInt(L"CH3-AquapolisCenterMGFinal_GAME_STATE", c.final);
            MarkHintsDone(GameHintsDone(c.cube, c.tablets, c.final));
        }));
        Center* center = Here<Center>();
        ASSERT_NE(center, nullptr) << "the centre's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kCenterCatchers),
                  testsupport::Words(c.catchersOn.c_str()));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kCenterPictures), testsupport::Words(c.shown.c_str()));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        ExpectDoors(*center, c);
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        } else if (c.hint == kCenterHintToward) {
            ASSERT_NO_FATAL_FAILURE(ExpectHintToward(c.toward, c.hintNode));
        } else if (c.hint == kCenterNothingLeft) {
            ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Center::kSceneId));
        }
        if (c.closeUp == CenterCloseUp::kNone) return;
        const bool baltazar = c.closeUp == CenterCloseUp::kBaltazar;
        ASSERT_NO_FATAL_FAILURE(Open(baltazar ? "CATCHER_BaltazarCU" : "CATCHER_SourceCU",
                                     baltazar ? Center::kBaltazarCloseUp : Center::kSourceCloseUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(OpenMonolog(), nullptr) << "every speech was given before";
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, baltazar ? kBaltazarCatchers : kSourceCatchers),
                  testsupport::Words(c.closeUpCatchersOn));
        if (baltazar)
            EXPECT_EQ(OfferedIn(*closeUp), testsupport::Words(c.closeUpShown));
        else
            EXPECT_EQ(testsupport::ShownIn(*closeUp, kSourcePictures), testsupport::Words(c.closeUpShown));
    }

    // The doors as the entry leaves them: the right door's click area only with the tablet doors won,
    // its opening taken over by the scene only at the first entry after that win; the gates gone with
    // the first look.
    void ExpectDoors(const Center& center, const CenterLookCase& c) {
        ASSERT_NE(center.GetRightDoor(), nullptr);
        ASSERT_NE(center.GetGates(), nullptr);
        const bool doorsWon = c.tablets == 1;
        const bool firstAfterWin = doorsWon && !Contains(c.steps, Center::kRightDoorOpenedKey);
        EXPECT_EQ(center.GetRightDoor()->GetClickArea()->IsMouseEnabled(), doorsWon);
        EXPECT_EQ(center.GetRightDoor()->IsScripted(), firstAfterWin)
            << "the right door opens once by itself";
        EXPECT_EQ(Saved(Center::kRightDoorOpenedKey), doorsWon);
        EXPECT_EQ(center.GetGates()->IsVisible(), !c.stolen);
        auto* glint = m_scene->FindObjectAs<Tide::ImagePlayer>("anim_Blick3");
        ASSERT_NE(glint, nullptr);
        EXPECT_EQ(glint->IsPlaying(), c.stolen) << "the glint plays over the second look";
    }

    static bool Contains(const std::vector<const wchar_t*>& steps, const wchar_t* key) {
        for (const wchar_t* step : steps)
            if (std::wstring(step) == key) return true;
        return false;
    }
};

TEST_F(AquapolisCenterLook, EverySavedStepRebuildsTheSameLook) {
    for (const CenterLookCase& c : kCenterCases) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

} // namespace
