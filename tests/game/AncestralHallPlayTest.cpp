// The bonus chapter's ancestral hall played with real clicks in the started game on the sample tree,
// in the bonus chapter's save slot, arriving with the items the chapter brings to it (the mosaic
// piece, the sharp pliers, the three Borean figurines, the printing tape and the rod): the opening
// movie, the paper, Baltazar's talks and cube and the rivet on the first visit; the gold figurine
// (placed first, the plate stays shut), the pillar and its search on the second; the other two
// figurines (the plate opens), the crown piece, the tape (the last of the table's three steps,
// closing it for good), the crystal and the gloves on the third; the device, with the two sea horses,
// played to its cartridge clip on the fourth. The hint button is
// asked before every step and must point where the next action is.
#include "tests/support/AncestralHallSteps.h"

#include "core/UserAccounts.h"
#include "core/NamedValueStore.h"
#include "content/bonus/CE_AncestralHall.h"
#include "hints/HintObj.h"

#include <gtest/gtest.h>

namespace {

using Hall = Tide::CE_AncestralHall;

class AncestralHallPlay : public testsupport::AncestralHallSteps {};

TEST_F(AncestralHallPlay, FromTheOpeningMovieToTheDevicesClip) {
    // The first visit, with nothing for the hall yet.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ancestral-hall-play", Hall::kSceneId, {}, {Hall::kHintBlue, Hall::kHintRivet},
                                     [] { Tide::SetSaveSlot(1); }));
    ASSERT_NO_FATAL_FAILURE(HallOpening());
    ASSERT_NO_FATAL_FAILURE(HallPaper());
    ASSERT_NO_FATAL_FAILURE(HallBaltazar());
    ASSERT_NO_FATAL_FAILURE(HallRivet());
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Hall::kSceneId));

    // Back with the mosaic piece and the gold figurine: the hall is entered again as it was left.
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    AddToInventory(Hall::kMosaic);
    AddToInventory(Hall::kGoldFigurine);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Hall::kSceneId));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the opening comes once";
    EXPECT_FALSE(m_scene->hideWorld);
    EXPECT_EQ(Alpha("CE-AncestralHall_scroll_f"), 0) << "the paper stays read";
    ASSERT_NO_FATAL_FAILURE(HallFigurine(Hall::kGoldFigurine));
    ASSERT_NO_FATAL_FAILURE(HallPillar());
    ASSERT_NO_FATAL_FAILURE(HallPillarSearch());

    // Back with the rest: the other two figurines open the plate, the tape inked last closes the table.
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    for (const wchar_t* item : {Hall::kBlueFigurine, Hall::kBronzeFigurine, Hall::kTape, Hall::kRod, Hall::kPliers})
        AddToInventory(item);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Hall::kSceneId));
    ASSERT_NO_FATAL_FAILURE(HallFigurine(Hall::kBlueFigurine));
    ASSERT_NO_FATAL_FAILURE(HallFigurine(Hall::kBronzeFigurine));
    ASSERT_NO_FATAL_FAILURE(HallCrownPiece());
    ASSERT_NO_FATAL_FAILURE(HallInkTape());
    ASSERT_NO_FATAL_FAILURE(HallCrystal());
    ASSERT_NO_FATAL_FAILURE(HallGloves());
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Hall::kSceneId));

    // Back with the two sea horses: the device, played to its clip.
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    AddToInventory(L"CE-SEA-HORSE2");
    AddToInventory(L"CE-SEA-HORSE1");
    for (int id : {451, 452, 453}) // the device's own actions
        Tide::SetProfileInt(Tide::HintObj::DoneKey(id), 0);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Hall::kSceneId));
    ASSERT_NO_FATAL_FAILURE(HallDevice());

    for (int id = Hall::kHintBlue; id <= Hall::kHintRivet; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(ExpectInventory({Hall::kCube, Hall::kRivet, L"CE-HYDROGEN-BALLOON", Hall::kGloves,
                                             Hall::kBlackTape, Hall::kCrownPiece, Hall::kCrystal,
                                             L"CE-CARTRIDGE-CLIP"}));
    ExpectNoDataGaps();
}

} // namespace
