// The bonus chapter's Aquapolis centre entered at every saved step, on the real scene of the sample
// tree, in the bonus chapter's save slot: the opening, the anchor and the trident taken, the board
// laid and the girl calmed, her talk and her coat of arms, the Atlantis device in play and won (the
// hall door's one opening), the cube and the rod, the glass broken and the mosaic piece taken, the
// crystal and the open gates, and the girl gone once the plateau is left. The look (which catchers
// answer, which pictures show, a close-up as it opens, the doors) and the hint button's answer are
// rebuilt from the saved steps alone.
#include "content/bonus/CE_AquapolisCenter.h"

#include "core/NamedValueStore.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/VaoDoors.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/BonusLocationPlay.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace bonuscentrelook {

using Centre = Tide::CE_AquapolisCenter;

// The scene's own catchers, asked about in each row. Those inside a close-up are listed with that
// close-up, since they are looked up in it and not in the scene.
const std::vector<std::string> kCentreCatchers = {
    "CATCHER_CLICK_USE_BOARD",        "CATCHER_CLICK_TAKE_TRIDENT",      "CATCHER_CLICK_GATE_CLOSE_BBT",
    "CATCHER_STATUE_CU",              "CATCHER_HIDDEN_PLACE_CU",         "CATCHER_AQUAPOLIS_CHILD_CU",
    "CATCHER_SOURCE_CU",              "CATCHER_TELEPORT_TO_PLATO",       "CATCHER_TELEPORT_TO_ANCESTRAL_HALL",
    "CATCHER_TELEPORT_TO_ATLANTIS_MG"};
// The frightened girl is among these pictures, but the calm one, GirlIdle_VAO, is not: ExpectRow
// checks her separately, because she must be playing as well as visible.
const std::vector<std::string> kCentrePictures = {
    "CE-AquapolisCenter_cube_f",   "CE-AquapolisCenter_patch-hole_f", "CE-AquapolisCenter_plank_f",
    "CE-AquapolisCenter_cube-frame_f", "CE-AquapolisCenter_harpoon_f",
    "CE-AncientCity_zaplatka-particles-bubbles-3_f", "CE-AquapolisCenter_staff_f", "CE-AquapolisCenter_polip_f",
    "CE-AquapolisCenter_patch-mg_f", "CE-TRIDENT", "GirlAfraid_VAO"};

// Ties the scene catcher that opens a close-up to the id it must open under, and to the catchers
// and pictures to look for inside it. What a row expects of them is kept in the row, so several
// rows can share one close-up.
struct CentreCloseUp {
    const char* catcher;
    const char* id;
    std::vector<std::string> catchers;
    std::vector<std::string> pictures;
};
// The cube swaps both halves of this look: before it, CATCHER_CLICK_USE_CUBE answers over the
// closed hand; after it, CATCHER_CLICK_TAKE_ROD answers and the cube's picture shows.
const CentreCloseUp kStatue = {"CATCHER_STATUE_CU",
                               Centre::kStatueCloseUp,
                               {"CATCHER_CLICK_USE_CUBE", "CATCHER_CLICK_TAKE_ROD"},
                               {"CE-AquapolisCenter-StatueCU_CE-CUBE_f", "CE-AquapolisCenter-StatueCU_closedhand_f"}};
// The anchor and the harpoon's place answer side by side at first, and the mosaic piece answers
// only once the glass is broken. No row expects the glass-broken-patch or garpun-patch pictures;
// they are listed so that one left showing at the entry is caught.
const CentreCloseUp kHidingPlace = {
    "CATCHER_HIDDEN_PLACE_CU",
    Centre::kHidingPlaceCloseUp,
    {"CATCHER_CLICK_TAKE_ANCHOR", "CATCHER_CLICK_USE_GARPUN", "CATCHER_CLICK_TAKE_MOZAIK_PART"},
    {"CE-AquapolisCenter-HiddingPlaceCU_CE-ANCHOR-IMAGE_o", "CE-AquapolisCenter-HiddingPlaceCU_garpun-mozayka-patch_f",
     "CE-AquapolisCenter-HiddingPlaceCU_part-of-the-mosaic_o", "CE-AquapolisCenter-HiddingPlaceCU_glass-broken-patch_f",
     "CE-AquapolisCenter-HiddingPlaceCU_garpun-patch_f"}};
// Just two of these catchers are expected in the rows: CATCHER_CLICK_TAKE_ATLANT while she holds
// out the coat, and CATCHER_CLICK_GIRL_SPEAK_WITHOUT_ATLANT once it is taken. The other two, and
// the coat's picture, are listed to prove that they stay off.
const CentreCloseUp kChild = {"CATCHER_AQUAPOLIS_CHILD_CU",
                              Centre::kChildCloseUp,
                              {"CATCHER_CLICK_TAKE_ATLANT", "CATCHER_CLICK_PRE_TAKE_ATLANT",
                               "CATCHER_CLICK_TALK_WITH_CHILD", "CATCHER_CLICK_GIRL_SPEAK_WITHOUT_ATLANT"},
                              {"CE-ATLANTIS-COAT2"}};
const CentreCloseUp kSource = {"CATCHER_SOURCE_CU",
                               Centre::kSourceCloseUp,
                               {"CATCHER_CLICK_USE_CRYSTAL"},
                               {"CE-AquapolisCenter-SourceCU_crystal_f", "CE-AquapolisCenter-SourceCU_stream-01_f",
                                "CE-AquapolisCenter-SourceCU_stream-02_f"}};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfCentreStep[] = {
    {Centre::kAnchorTakenKey, Centre::kHintAnchor}, {Centre::kHarpoonUsedKey, Centre::kHintHarpoon},
    {Centre::kMosaicTakenKey, Centre::kHintMosaic}, {Centre::kCubeUsedKey, Centre::kHintCube},
    {Centre::kRodTakenKey, Centre::kHintRod},       {Centre::kTridentTakenKey, Centre::kHintTrident},
    {Centre::kCrystalUsedKey, Centre::kHintCrystal}, {Centre::kBoardUsedKey, Centre::kHintBoard},
    {Centre::kCoatTakenKey, Centre::kHintCoat},
};

using Steps = std::vector<const wchar_t*>;
// Joins two step lists so that each stage below can be written as the previous one plus what is
// new. The left list is taken by value, so the shared constants are never changed.
Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Both markers are negative, so that ExpectRow can take a hint of 0 or more as an action's number.
// This one means that the hint button points out of the centre, to the place named in the row's
// toward.
constexpr int kHintToward = -1;
constexpr int kNothingLeft = -2;

// The scene bools a step writes false (the others it sets are true).
const Steps kOpeningOver = {Centre::kFirstLoadKey};
// The step lists build on each other and are filled at start-up in the order they are defined, so
// each has to stay below the ones it uses.
const Steps kFirstVisit = {Centre::kAnchorTakenKey, Centre::kTridentTakenKey};
// Calming the girl and finishing her talk are saved apart from laying the board. Neither has a
// hint action of its own, so the hint stays on her coat of arms.
const Steps kGirlTalked = kFirstVisit + Steps{Centre::kBoardUsedKey, Centre::kChildCalmKey, Centre::kSpeakFinishedKey};
const Steps kCoatTaken = kGirlTalked + Steps{Centre::kCoatTakenKey};

struct CentreLookCase {
    const char* name;
    // Written straight into the first-load bool. When it is true, ExpectRow stops after the look,
    // the doors and the girl.
    bool opening; // the opening still to come
    Steps steps;
    bool talkStarted; // the girl's first talk was started
    // The rows use 2 before the device is in play, 0 while it is in play and 1 once it is won.
    int atlantis;     // the device's saved state
    // False together with atlantis 1 describes the single entry at which the hall door opens by
    // itself.
    bool winShown;    // the hall door's opening after the win was shown
    bool plateauLeft;
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    // An action's number, or one of the two negative markers above, which decides whether toward
    // and hintNode are used.
    int hint;
    const char* toward;
    const char* hintNode;
    // Null ends the row after the hint check, and the two fields below are then unused.
    const CentreCloseUp* closeUp;
    const char* closeUpCatchersOn;
    const char* closeUpShown;
};

// A macro and not a constant, because the rows extend it by placing further literals beside it,
// which works only with literals. The space at its end keeps the next name apart.
#define CENTRE_START                                                                                        \
    "CATCHER_CLICK_GATE_CLOSE_BBT CATCHER_STATUE_CU CATCHER_HIDDEN_PLACE_CU CATCHER_SOURCE_CU "
#define CENTRE_FRESH_LOOK "CE-AquapolisCenter_staff_f CE-AquapolisCenter_polip_f "

// Each step should change only its own part of the look. The board swaps its catcher for the
// girl's, and winning the device swaps its way in for the hall's. The rod removes the statue's
// catcher and the staff, the mosaic piece closes the hiding place, and the crystal trades the
// gate, the source and the polyp for the way to the plateau. Leaving the plateau then takes away
// the girl's catcher.
const CentreLookCase kCentreCases[] = {
    {"the first entry: the opening covers the centre", true, {}, false, 2, false, false, {},
     CENTRE_START "CATCHER_CLICK_USE_BOARD CATCHER_CLICK_TAKE_TRIDENT CATCHER_TELEPORT_TO_ATLANTIS_MG",
     CENTRE_FRESH_LOOK "CE-AquapolisCenter_patch-mg_f CE-TRIDENT GirlAfraid_VAO", kNothingLeft, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {"the opening over", false, {}, false, 2, false, false, {},
     CENTRE_START "CATCHER_CLICK_USE_BOARD CATCHER_CLICK_TAKE_TRIDENT CATCHER_TELEPORT_TO_ATLANTIS_MG",
     CENTRE_FRESH_LOOK "CE-AquapolisCenter_patch-mg_f CE-TRIDENT GirlAfraid_VAO", Centre::kHintAnchor, nullptr,
     "CATCHER_HIDDEN_PLACE_CU", &kHidingPlace, "CATCHER_CLICK_TAKE_ANCHOR CATCHER_CLICK_USE_GARPUN",
     "CE-AquapolisCenter-HiddingPlaceCU_CE-ANCHOR-IMAGE_o"},
    {"the anchor and the trident taken; back with the board", false, kFirstVisit, false, 2, false, false,
     {Centre::kBoard}, CENTRE_START "CATCHER_CLICK_USE_BOARD CATCHER_TELEPORT_TO_ATLANTIS_MG",
     CENTRE_FRESH_LOOK "CE-AquapolisCenter_patch-mg_f GirlAfraid_VAO", Centre::kHintBoard, nullptr,
     "CATCHER_CLICK_USE_BOARD", &kHidingPlace, "CATCHER_CLICK_USE_GARPUN", ""},
    {"the board laid: the girl within reach", false, kFirstVisit + Steps{Centre::kBoardUsedKey}, false, 2, false,
     false, {}, CENTRE_START "CATCHER_AQUAPOLIS_CHILD_CU CATCHER_TELEPORT_TO_ATLANTIS_MG",
     CENTRE_FRESH_LOOK "CE-AquapolisCenter_patch-mg_f CE-AquapolisCenter_plank_f GirlAfraid_VAO", Centre::kHintCoat,
     nullptr, "CATCHER_AQUAPOLIS_CHILD_CU", nullptr, nullptr, nullptr},
    {"her talk over: she holds out the coat of arms", false, kGirlTalked, true, 2, false, false, {},
     CENTRE_START "CATCHER_AQUAPOLIS_CHILD_CU CATCHER_TELEPORT_TO_ATLANTIS_MG",
     CENTRE_FRESH_LOOK "CE-AquapolisCenter_patch-mg_f CE-AquapolisCenter_plank_f", Centre::kHintCoat,
     nullptr, "CATCHER_AQUAPOLIS_CHILD_CU", &kChild, "CATCHER_CLICK_TAKE_ATLANT", ""},
    {"the coat taken, the device in play", false, kCoatTaken, true, 0, false, false, {},
     CENTRE_START "CATCHER_AQUAPOLIS_CHILD_CU CATCHER_TELEPORT_TO_ATLANTIS_MG",
     CENTRE_FRESH_LOOK "CE-AquapolisCenter_plank_f", kHintToward, Centre::kAtlantisGameId,
     "CATCHER_TELEPORT_TO_ATLANTIS_MG", &kChild, "CATCHER_CLICK_GIRL_SPEAK_WITHOUT_ATLANT", ""},
    {"the device just won: the hall door opens by itself; back with the cube", false, kCoatTaken, true, 1, false,
     false, {Centre::kCube}, CENTRE_START "CATCHER_AQUAPOLIS_CHILD_CU CATCHER_TELEPORT_TO_ANCESTRAL_HALL",
     CENTRE_FRESH_LOOK "CE-AquapolisCenter_plank_f", Centre::kHintCube, nullptr, "CATCHER_STATUE_CU",
     &kStatue, "CATCHER_CLICK_USE_CUBE", "CE-AquapolisCenter-StatueCU_closedhand_f"},
    {"the cube in the statue's hand", false, kCoatTaken + Steps{Centre::kCubeUsedKey}, true, 1, true, false, {},
     CENTRE_START "CATCHER_AQUAPOLIS_CHILD_CU CATCHER_TELEPORT_TO_ANCESTRAL_HALL",
     CENTRE_FRESH_LOOK "CE-AquapolisCenter_cube_f CE-AquapolisCenter_plank_f", Centre::kHintRod,
     nullptr, "CATCHER_STATUE_CU", &kStatue, "CATCHER_CLICK_TAKE_ROD", "CE-AquapolisCenter-StatueCU_CE-CUBE_f"},
    {"the rod taken, the glass broken",
     false, kCoatTaken + Steps{Centre::kCubeUsedKey, Centre::kRodTakenKey, Centre::kHarpoonUsedKey}, true, 1, true,
     false, {}, "CATCHER_CLICK_GATE_CLOSE_BBT CATCHER_HIDDEN_PLACE_CU CATCHER_SOURCE_CU CATCHER_AQUAPOLIS_CHILD_CU "
                "CATCHER_TELEPORT_TO_ANCESTRAL_HALL",
     "CE-AquapolisCenter_polip_f CE-AquapolisCenter_cube_f CE-AquapolisCenter_patch-hole_f "
     "CE-AquapolisCenter_harpoon_f CE-AquapolisCenter_plank_f",
     Centre::kHintMosaic, nullptr, "CATCHER_HIDDEN_PLACE_CU", &kHidingPlace, "CATCHER_CLICK_TAKE_MOZAIK_PART",
     "CE-AquapolisCenter-HiddingPlaceCU_garpun-mozayka-patch_f CE-AquapolisCenter-HiddingPlaceCU_part-of-the-mosaic_o"},
    {"the mosaic piece taken; back with the crystal",
     false,
     kCoatTaken + Steps{Centre::kCubeUsedKey, Centre::kRodTakenKey, Centre::kHarpoonUsedKey, Centre::kMosaicTakenKey},
     true, 1, true, false, {Centre::kCrystal},
     "CATCHER_CLICK_GATE_CLOSE_BBT CATCHER_SOURCE_CU CATCHER_AQUAPOLIS_CHILD_CU CATCHER_TELEPORT_TO_ANCESTRAL_HALL",
     "CE-AquapolisCenter_polip_f CE-AquapolisCenter_cube_f CE-AquapolisCenter_patch-hole_f "
     "CE-AquapolisCenter_harpoon_f CE-AquapolisCenter_plank_f",
     Centre::kHintCrystal, nullptr, "CATCHER_SOURCE_CU", &kSource, "CATCHER_CLICK_USE_CRYSTAL", ""},
    {"the crystal in: the gates open",
     false,
     kCoatTaken + Steps{Centre::kCubeUsedKey, Centre::kRodTakenKey, Centre::kHarpoonUsedKey, Centre::kMosaicTakenKey,
                        Centre::kCrystalUsedKey},
     true, 1, true, false, {}, "CATCHER_TELEPORT_TO_PLATO CATCHER_AQUAPOLIS_CHILD_CU CATCHER_TELEPORT_TO_ANCESTRAL_HALL",
     "CE-AquapolisCenter_cube_f CE-AquapolisCenter_patch-hole_f CE-AquapolisCenter_harpoon_f "
     "CE-AquapolisCenter_plank_f",
     kNothingLeft, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"the plateau left: the girl has gone",
     false,
     kCoatTaken + Steps{Centre::kCubeUsedKey, Centre::kRodTakenKey, Centre::kHarpoonUsedKey, Centre::kMosaicTakenKey,
                        Centre::kCrystalUsedKey},
     true, 1, true, true, {}, "CATCHER_TELEPORT_TO_PLATO CATCHER_TELEPORT_TO_ANCESTRAL_HALL",
     "CE-AquapolisCenter_cube_f CE-AquapolisCenter_patch-hole_f CE-AquapolisCenter_harpoon_f "
     "CE-AquapolisCenter_plank_f",
     kNothingLeft, nullptr, nullptr, nullptr, nullptr, nullptr},
};

class BonusAquapolisCenterLook : public testsupport::BonusLocationPlay {
protected:
    // Writes one row's save, enters the centre and compares in a fixed order: first what the entry
    // itself leaves, then the hint, and the close-up last, since opening it changes the scene.
    void ExpectRow(const CentreLookCase& c) {
        // The centre's and its device's actions are open; the rest of the chapter's are done.
        ASSERT_NO_FATAL_FAILURE(ArriveInBonus("centre-look", Centre::kSceneId, c.items, {368, 456}, [&] {
            // The arrival leaves 368 to 456 open, and this closes 377 to 453 again. What remains
            // is 368 to 376, nine numbers for the centre's nine actions, and 454 to 456 for the
            // device.
            MarkHintsDone(testsupport::HintRange(377, 453));
            Tide::SetProfileBool(Key(Centre::kFirstLoadKey), c.opening);
            // The saved bool says that the first talk is still to come, so the row's flag is
            // turned round.
            Tide::SetProfileBool(Key(Centre::kFirstTalkKey), !c.talkStarted);
            // The statue's hand opened, and the girl's empty hand faded in, when the steps were played.
            Tide::SetProfileBool(Key(Centre::kFirstCubeShowKey), !Contains(c.steps, Centre::kCubeUsedKey));
            Tide::SetProfileBool(Key(Centre::kCoatFirstTakenKey), !Contains(c.steps, Centre::kCoatTakenKey));
            for (const wchar_t* key : c.steps) {
                Tide::SetProfileBool(Key(key), true);
                // Steps without an entry in the table, such as kChildCalmKey, save their bool and
                // mark no hint.
                for (const auto& [step, hint] : kHintOfCentreStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
            // Saved under the device's own full name, so it does not go through Key.
            Tide::SetProfileInt(L"CE-AquapolisCenter-AtlantisMG_GAME_STATE", c.atlantis);
            // A won device has no actions left. Without this its three would stay open, and the
            // hint could still lead back to it instead of to the cube.
            if (c.atlantis == 1) MarkHintsDone({454, 455, 456});
            Tide::SetProfileBool(Key(Centre::kAtlantisWinShownKey), c.winShown);
            // This key is used as it stands, without the centre's prefix.
            Tide::SetProfileBool(Centre::kPlateauExitingKey, c.plateauLeft);
        }));
        Centre* centre = Here<Centre>();
        ASSERT_NE(centre, nullptr) << "the centre's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kCentreCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kCentrePictures), testsupport::Words(c.shown));
        EXPECT_EQ(centre->hideWorld, c.opening);
        EXPECT_EQ(OpenMonolog() != nullptr, c.opening) << "only the first entry opens under the movie";
        // Checked before the wait for input below: in the just-won row the hall door is under the
        // scene's control only while it opens, and after the wait that could be over.
        ExpectDoors(*centre, c);
        // The calm girl stands there from her first talk until the plateau is left.
        const bool calm = Contains(c.steps, Centre::kChildCalmKey) && !c.plateauLeft;
        auto* idle = m_scene->FindObjectAs<Tide::VertexAnimObj>("GirlIdle_VAO");
        ASSERT_NE(idle, nullptr);
        // Before her first talk nothing is asked of the calm figure; the frightened one is checked
        // among the pictures instead.
        if (calm) {
            EXPECT_TRUE(idle->IsPlaying() && idle->GetColor().a == 255) << "the calm girl";
        }
        if (c.plateauLeft) {
            EXPECT_EQ(idle->GetColor().a, 0) << "the girl has gone";
        }
        // The movie still covers the centre, so there is no hint or close-up to try. The first
        // row's kNothingLeft is therefore never looked at.
        if (c.opening) return;
        // One level of held input while the hall door opens by itself, none otherwise. Only the
        // just-won row, with atlantis 1 and winShown false, expects 1.
        EXPECT_EQ(m_scene->GetGuiLevel(), c.atlantis == 1 && !c.winShown ? 1 : 0);
        // The hint button and the close-up both need the player's input, which the just-won row
        // gets back only after the door's opening.
        ASSERT_NO_FATAL_FAILURE(WaitInputBack());
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        } else if (c.hint == kHintToward) {
            ASSERT_NO_FATAL_FAILURE(ExpectHintToward(c.toward, c.hintNode));
        } else {
            ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Centre::kSceneId));
        }
        if (c.closeUp == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.closeUp->catcher, c.closeUp->id));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(OpenMonolog(), nullptr) << "every talk was given before";
        // Asked of the close-up and not of the scene, as the names in these lists belong to its
        // own objects.
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, c.closeUp->catchers), testsupport::Words(c.closeUpCatchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, c.closeUp->pictures), testsupport::Words(c.closeUpShown));
    }

    // The doors as the entry leaves them: each click area only with its passage open, the hall door
    // taken over by the scene only at the first entry after the device's win.
    void ExpectDoors(const Centre& centre, const CentreLookCase& c) {
        // Both doors are used through pointers below, so a missing one has to stop the checks
        // here.
        ASSERT_NE(centre.GetGates(), nullptr);
        ASSERT_NE(centre.GetHallDoor(), nullptr);
        // Compared with the saved bool itself, so the gates must be shut to clicks in each row
        // before the crystal and open to them after it.
        EXPECT_EQ(centre.GetGates()->GetClickArea()->IsMouseEnabled(), Saved(Centre::kCrystalUsedKey));
        EXPECT_EQ(centre.GetHallDoor()->GetClickArea()->IsMouseEnabled(), c.atlantis == 1);
        // Having won is not enough: with winShown true the door is simply open, and the scene must
        // not play its opening again.
        EXPECT_EQ(centre.GetHallDoor()->IsScripted(), c.atlantis == 1 && !c.winShown) << "the hall door opens once";
        // In the just-won row the setup saved false, so true here proves that the entry recorded
        // the opening itself, and that the next entry will not repeat it. In rows with atlantis 0
        // or 2 it must still be false.
        EXPECT_EQ(Saved(Centre::kAtlantisWinShownKey), c.atlantis == 1);
    }

    // Gives the name a centre bool is saved under; the setup has to write exactly the names that
    // the scene reads back.
    static std::wstring Key(const wchar_t* key) { return std::wstring(L"CE-AquapolisCenter_") + key; }
    // Compares the text and not the pointers, as the same key may be stored at more than one
    // address.
    static bool Contains(const Steps& steps, const wchar_t* key) {
        for (const wchar_t* step : steps)
            if (std::wstring(step) == key) return true;
        return false;
    }
};

TEST_F(BonusAquapolisCenterLook, EverySavedStepRebuildsTheSameLook) {
    // A fatal failure leaves ExpectRow and not this loop, so the later rows still run, each on a
    // save of its own.
    for (const CentreLookCase& c : kCentreCases) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

} // namespace bonuscentrelook
