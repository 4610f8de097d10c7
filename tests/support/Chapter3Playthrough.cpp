#include "tests/support/Chapter3Playthrough.h"

#include "hints/HintRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

// The chapter's hint actions each part marks done.
const std::vector<int> kPart1 = {229, 230, 236, 237, 238, 239, 240, 241, 242, 271, 272,
                                 273, 289, 290, 291, 292, 293, 294, 295, 310, 494};
const std::vector<int> kPart2 = {243, 244, 245, 258, 259, 260, 263, 269, 270, 283, 284, 285, 296,
                                 297, 298, 299, 300, 301, 302, 305, 306, 311, 312, 313, 314, 491};
const std::vector<int> kPart3 = {246, 247, 248, 257, 261, 262, 303, 304, 307, 308};
const std::vector<int> kPart4 = {9, 10, 113, 114, 119, 120, 131, 132, 133, 264, 265, 266, 309, 317};
const std::vector<int> kPart5 = {30, 33, 59, 60, 61, 62, 63, 109, 110, 134, 135, 136, 249, 256};
const std::vector<int> kPart6 = {34,  35,  36,  267, 268, 274, 275, 276, 277,
                                 278, 279, 280, 281, 282, 286, 287, 288};

} // namespace

void Chapter3Playthrough::Visited(const std::vector<int>& hints) {
    if (m_interrupted) return;
    m_hintsDone.insert(hints.begin(), hints.end());
    std::set<int> done;
    for (const Tide::HintRecord& row : Tide::AllHintRecords())
        if (IsChapter3Action(row) && DoneSaved(row.id)) done.insert(row.id);
    EXPECT_EQ(done, m_hintsDone) << "the chapter's hint actions done";
}

bool Chapter3Playthrough::IsChapter3Action(const Tide::HintRecord& row) {
    static const std::set<int> kInChapter1Places = {9,   10,  30,  33,  34,  35,  36,  59,  60,  61,
                                                    62,  63,  109, 110, 113, 114, 119, 120, 131, 132,
                                                    133, 134, 135, 136, 280, 281, 282, 309, 317};
    return std::wstring(row.scene).rfind(L"CH3-", 0) == 0 || kInChapter1Places.count(row.id) != 0;
}

void Chapter3Playthrough::DoneBefore(std::initializer_list<std::vector<int>> parts) {
    for (const std::vector<int>& ids : parts)
        m_hintsDone.insert(ids.begin(), ids.end());
    Visited({});
}

void Chapter3Playthrough::PlayPart1() {
    Visited({});

    // ---- The plateau: the coral frees the rasp, the rasp the chain and the sword ----
    ASSERT_NO_FATAL_FAILURE(PlateauCoral());
    ASSERT_NO_FATAL_FAILURE(PlateauRasp());
    ASSERT_NO_FATAL_FAILURE(PlateauShackles());
    ASSERT_NO_FATAL_FAILURE(PlateauSearch());
    ASSERT_NO_FATAL_FAILURE(PlateauSword());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({236, 237, 238, 239, 240, 241, 242, 494});

    // ---- The Aquapolis entrance: the intro, the anchor, the cube ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_RIGHT", "CH3-AquapolisEntrance"));
    ASSERT_NO_FATAL_FAILURE(EntranceIntro());
    ASSERT_NO_FATAL_FAILURE(EntranceAnchor());
    ASSERT_NO_FATAL_FAILURE(EntranceCube());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({271, 272, 273});

    // ---- The underwater jungle: the tablet, the anchor and the chain, the shell, the crab ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-Underwater-plateau", "CH3-UnderwaterJungle"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_LEFT", "CH3-UnderwaterJungle"));
    ASSERT_NO_FATAL_FAILURE(JungleTablet());
    ASSERT_NO_FATAL_FAILURE(JungleFasten(L"CH3-ANCHOR"));
    ASSERT_NO_FATAL_FAILURE(JungleFasten(L"CH3-CHAIN"));
    ASSERT_NO_FATAL_FAILURE(JungleShellCloseUp());
    ASSERT_NO_FATAL_FAILURE(JungleCrab());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({289, 290, 291, 292, 293, 294, 295});
    ASSERT_NO_FATAL_FAILURE(JungleBackToThePlateau());

    // ---- The entrance: the fish gate, and into the city ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_RIGHT", "CH3-AquapolisEntrance", "CH3-AquapolisEntranceMG"));
    ASSERT_NO_FATAL_FAILURE(EntranceGate());
    Visited({229, 230, 310});
    ASSERT_NO_FATAL_FAILURE(EntranceIntoTheCity());
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH1-IMAGE-OYSTERS", L"CH3-CUBE",
                     L"CH3-TABLET1", L"CH3-DECODER"});
}

void Chapter3Playthrough::PlayPart2() {
    DoneBefore({kPart1});
    ASSERT_NO_FATAL_FAILURE(CenterBaltazarTablet());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({305, 306});

    // ---- Velkor's room: the drawing and its paper, the lever plate ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_KELIA", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(VelkorDrawing());
    ASSERT_NO_FATAL_FAILURE(VelkorLeverPlate());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({243, 244, 491});

    // ---- The wharf: the bait, the decoder's piece, the search ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_PRICHAL", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(WharfBaitAndDecoder());
    ASSERT_NO_FATAL_FAILURE(WharfSearch());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({283, 284, 285});

    // ---- The entrance: the moray muzzled, the third tablet ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-AquapolisEntrance"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisEntrance"));
    ASSERT_NO_FATAL_FAILURE(EntranceMoray());
    Visited({269, 270});

    // ---- The centre: the cube machine and the tablets ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH3-AquapolisCenter", "CH3-AquapolisCenterMGCube"));
    ASSERT_NO_FATAL_FAILURE(CenterCubeGame());
    Visited({299, 300, 301, 302});

    // ---- The jungle: the eel caught in the cube's cage with the wharf's bait ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisEntrance", "CH3-UnderwaterJungle"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-Underwater-plateau", "CH3-UnderwaterJungle"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_LEFT", "CH3-UnderwaterJungle"));
    ASSERT_NO_FATAL_FAILURE(JungleEel());
    Visited({296, 297, 298});

    // ---- Velkor's room: the eel gives the mechanism its power ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-Underwater-plateau", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_RIGHT", "CH3-AquapolisEntrance", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH3-AquapolisCenter", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_KELIA", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(VelkorPutEel());
    Visited({245});
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-AquapolisCenterMGTablets"));
    ASSERT_NO_FATAL_FAILURE(CenterTabletsGame());
    Visited({311, 312, 313, 314});
    ASSERT_NO_FATAL_FAILURE(CenterToTheAncestorsHall());
    ASSERT_NO_FATAL_FAILURE(HallLens());
    ASSERT_NO_FATAL_FAILURE(HallMemoryCard());
    ASSERT_NO_FATAL_FAILURE(HallTableSearch());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({258, 259, 260, 263});
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH1-IMAGE-OYSTERS", L"CH3-DECODER",
                     L"CH3-LENS", L"CH3-MEMORY-CARD", L"CH3-TIN-SHEET"});
}

void Chapter3Playthrough::PlayPart3() {
    DoneBefore({kPart1, kPart2});
    // ---- Velkor's room: the lens and the card, the memories, the decoder ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_KELIA", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(VelkorPutLens());
    ASSERT_NO_FATAL_FAILURE(VelkorPutCard());
    ASSERT_NO_FATAL_FAILURE(VelkorMemories());
    ASSERT_NO_FATAL_FAILURE(VelkorTakeDecoder());
    Visited({246, 247, 248});

    // ---- The ancestors' hall: the decoder on the scrolls, the column's code, the source cap ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-AncestorsHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_HOLE", "CH3-AncestorsHall"));
    ASSERT_NO_FATAL_FAILURE(HallDecoder());
    ASSERT_NO_FATAL_FAILURE(HallColumn());
    Visited({257, 261, 262});

    // ---- The centre: the cap on the source, the theft, Baltazar's oil ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter"));
    ASSERT_NO_FATAL_FAILURE(CenterSourceCapAndTheft());
    Visited({307, 308});

    // ---- The wharf: the harpoon gun oiled and won ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_PRICHAL", "CH3-Wharf", "CH3-Wharf-MG-Harpoon"));
    ASSERT_NO_FATAL_FAILURE(WharfHarpoon());
    Visited({303, 304});
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH1-IMAGE-OYSTERS", L"CH3-TIN-SHEET"});
}

void Chapter3Playthrough::PlayPart4() {
    DoneBefore({kPart1, kPart2, kPart3});
    // ---- Over the girder to the fishing village, up to the outskirts: the net in the oysters' box ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-CityOutskirts", "FISHING_VILLAGE_TELEPORT"));
    ASSERT_NO_FATAL_FAILURE(WharfToTheVillage());
    ASSERT_NO_FATAL_FAILURE(VillageDolphinInChapter3());
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts"));
    ASSERT_NO_FATAL_FAILURE(OutskirtsNet());
    Visited({9, 10});

    // ---- Down to the village, the ride's road to the residence: the net catches the falcon ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage", "CH1-VascoResidence"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH1-EntranceVasco", "CH1-VascoResidence"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayUp, "CH1-VascoResidence"));
    ASSERT_NO_FATAL_FAILURE(ResidenceFalcon());
    Visited({309});

    // ---- Vasco's room: his talk, the gas mask, the drawings ----
    ASSERT_NO_FATAL_FAILURE(ResidenceToVascosRoom());
    ASSERT_NO_FATAL_FAILURE(VascoRoomDialogue());
    ASSERT_NO_FATAL_FAILURE(VascoRoomGasMask());
    ASSERT_NO_FATAL_FAILURE(VascoRoomDrawings());
    Visited({131, 132, 133});
    ASSERT_NO_FATAL_FAILURE(VascoRoomToTheResidence());
    ASSERT_NO_FATAL_FAILURE(ResidenceFigurine());
    ASSERT_NO_FATAL_FAILURE(ResidenceDungeon());
    Visited({113, 114, 119, 120, 317});
    ASSERT_NO_FATAL_FAILURE(ResidenceToThePrison());
    ASSERT_NO_FATAL_FAILURE(PrisonHose());
    ASSERT_NO_FATAL_FAILURE(PrisonDolores());
    ASSERT_NO_FATAL_FAILURE(PrisonTinSheet());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({264, 265, 266});
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH3-GAS-MASK", L"CH3-VASCO-SIGNET",
                     L"CH1-HOSE", L"CH1-ICON-OCTOPUS"});
}

void Chapter3Playthrough::PlayPart5() {
    DoneBefore({kPart1, kPart2, kPart3, kPart4});
    // ---- The residence entrance: the hose on the fuel filler ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-VascoResidence", "CH1-EntranceVasco"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-EntranceVasco"));
    ASSERT_NO_FATAL_FAILURE(EntranceFillerFirst(L"CH1-HOSE"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    Visited({33});
    // ---- Dolores's house: the octopus opens the valise; the paint and the billiard ball ----
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayBack, "CH1-FishingVillage", "CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts", "CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityEmbankment", "CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_HOUSE_UP", "CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(DoloresValise());
    ASSERT_NO_FATAL_FAILURE(DoloresValiseContents());
    Visited({59, 60, 61, 62, 63});

    // ---- The fishing village: the bank paint makes the paint set ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityEmbankment", "CH1-FishingVillage"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_UP_OUTSKIRTS", "CH1-CityOutskirts", "CH1-FishingVillage"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage"));
    ASSERT_NO_FATAL_FAILURE(VillagePaintSet());
    Visited({109, 110});

    // ---- Vasco's room: the billiards and the fairway chart ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH1-EntranceVasco", "CH1-VaskoRoomMGBilliards"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayUp, "CH1-VascoResidence", "CH1-VaskoRoomMGBilliards"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kResidenceWayToVasco, "CH1-VascoRoom", "CH1-VaskoRoomMGBilliards"));
    ASSERT_NO_FATAL_FAILURE(VascoRoomBilliards());
    Visited({134, 135, 136});

    // ---- The museum: the crown opens the door up to the sea hall ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-VascoResidence", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-EntranceVasco", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayBack, "CH1-FishingVillage", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TO_MUSEUM_UP", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(MuseumCrownDoor());
    Visited({30});
    ASSERT_NO_FATAL_FAILURE(MuseumUpToTheSeaHall());
    ASSERT_NO_FATAL_FAILURE(SeaHallVascoSpeaks());
    ASSERT_NO_FATAL_FAILURE(SeaHallSearch());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({249, 256});
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH3-GAS-MASK", L"CH3-VASCO-SIGNET",
                     L"CH1-PAINT-SET", L"CH3-WELDING"});
}

void Chapter3Playthrough::PlayPart6() {
    DoneBefore({kPart1, kPart2, kPart3, kPart4, kPart5});
    // ---- Down to the prison: the torch welds the sheet, the empty can ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-Museum", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH1-EntranceVasco", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayUp, "CH1-VascoResidence", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kResidenceWayToThePrison, "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(PrisonWelding());
    Visited({267, 268});

    // ---- The residence entrance: the can on the filler, the fuel ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-VascoResidence", "CH1-EntranceVasco"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-EntranceVasco"));
    ASSERT_NO_FATAL_FAILURE(EntranceFillerSecond(L"CH3-EMPTY-CAN", false));
    Visited({34, 35, 36});

    // ---- Vasco's room: the fairway chart gives the minefield map ----
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayUp, "CH1-VascoResidence", "CH1-VaskoRoom-FarvaterMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kResidenceWayToVasco, "CH1-VascoRoom", "CH1-VaskoRoom-FarvaterMG"));
    ASSERT_NO_FATAL_FAILURE(VascoRoomFairwayChart());
    Visited({280, 281, 282});

    // ---- The wharf: the trawler through the minefield; the schooner ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-VascoResidence", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-EntranceVasco", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayBack, "CH1-FishingVillage", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(VillageToTheWharf());
    ASSERT_NO_FATAL_FAILURE(WharfTrawler());
    Visited({286, 287, 288});
    ASSERT_NO_FATAL_FAILURE(WharfToTheSchooner());
    ASSERT_NO_FATAL_FAILURE(SchoonerSmokeBomb());
    ASSERT_NO_FATAL_FAILURE(SchoonerSourceOfEarth());
    Visited({274, 275, 276, 277, 278, 279});
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH3-GAS-MASK", L"CH3-SMOKE-BOMB",
                     L"CH3-SOURCE-OF-EARTH"});
}

void Chapter3Playthrough::PlayPart7() {
    DoneBefore({kPart1, kPart2, kPart3, kPart4, kPart5, kPart6});

    // ---- The sea hall: the smoke bomb and the gas mask, the pocket, the scepter ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-Wharf", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("FISHING_VILLAGE_TELEPORT", "CH1-FishingVillage", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TO_MUSEUM_UP", "CH1-Museum", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_MUSEUM_UP", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(SeaHallBombAndMask());
    ASSERT_NO_FATAL_FAILURE(SeaHallPocket());
    ASSERT_NO_FATAL_FAILURE(SeaHallScepter());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({250, 251, 252, 253, 254, 255});
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH3-POSEIDON-SCEPTER"});

    // ---- Back to the city's centre: the scepter opens the final puzzle; the credits ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-Museum", "CH3-AquapolisCenterMGFinal"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts", "CH3-AquapolisCenterMGFinal"));
    ASSERT_NO_FATAL_FAILURE(
        GoOn("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage", "CH3-AquapolisCenterMGFinal"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_RIGHT", "CH3-Wharf", "CH3-AquapolisCenterMGFinal"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-AquapolisCenterMGFinal"));
    ASSERT_NO_FATAL_FAILURE(CenterFinalPuzzleToTheCredits());
    Visited({315, 316});
    if (!m_interrupted) {
        // Every one of the chapter's actions is done.
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (IsChapter3Action(row)) {
                EXPECT_TRUE(DoneSaved(row.id)) << row.id;
            }
        // The collectibles of all three chapters' ways: chapter 3 adds eight turtle symbols, six sea
        // inhabitants and 70 in money shells.
        const CollectibleCounts found = SharedCollectibleCounts();
        EXPECT_EQ(found.turtles, 19 + 8);
        EXPECT_EQ(found.inhabitants, 14 + 6);
        EXPECT_EQ(found.money, 75 + 70);
    }
}

} // namespace testsupport
