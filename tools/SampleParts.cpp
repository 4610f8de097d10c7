/*
 * Gathers the functions that fill in the sample tree into one constant table and hands it out as a
 * span. A caller walks the span and passes a SamplePartFiles to each entry, which adds its
 * resources, strings, sounds and files to it. The order of the table is the order of the parts. A
 * new part needs a declaration here, a definition with the same name and signature in this
 * namespace, and a row in the table.
 */
#include "tools/SamplePart.h"
#include "tools/SampleHiddenObjectTexts.h"

namespace sampledata {

// The declarations must stay outside the unnamed namespace below, or they would name other
// functions, local to this file, and the real definitions would not be found. Their order has no
// effect: AddMap is declared first but stands fourth in the table.
void AddMap(SamplePartFiles& out);

void AddMenus(SamplePartFiles& out);

// Appends to the resource and string texts with +=, so what earlier parts put into the same out is
// kept. A part that assigned to them would wipe that.
void AddMiniGame(SamplePartFiles& out);
void AddJournal(SamplePartFiles& out);

void AddTutorial(SamplePartFiles& out);

void AddDynamicHo(SamplePartFiles& out);
void AddIslandShipSearches(SamplePartFiles& out);

void AddAchievements(SamplePartFiles& out);

void AddWindows(SamplePartFiles& out);

void AddGuide(SamplePartFiles& out);
void AddBilliards(SamplePartFiles& out);

void AddDam(SamplePartFiles& out);
void AddDamAndChartGames(SamplePartFiles& out);

void AddCity(SamplePartFiles& out);
void AddJukeBox(SamplePartFiles& out);

// Gives its sounds rising tones in list order, starting at 220 Hz with steps of 15, so the
// fourteenth and last gets 220 + 13 * 15 = 415 Hz.
void AddResidence(SamplePartFiles& out);
void AddLockGames(SamplePartFiles& out);

void AddFishingVillage(SamplePartFiles& out);
void AddCityMiniGames(SamplePartFiles& out);

void AddEntranceVasco(SamplePartFiles& out);

void AddChapterOneSearches(SamplePartFiles& out);
void AddChapterTwoSearches(SamplePartFiles& out);

void AddCitySearches(SamplePartFiles& out);

void AddExtrasMenu(SamplePartFiles& out);
void AddCollectibles(SamplePartFiles& out);

void AddGameTexts(SamplePartFiles& out);
void AddGameMedia(SamplePartFiles& out);

void AddExtrasMedia(SamplePartFiles& out);
void AddSeaLife(SamplePartFiles& out);

void AddChapter2TileAndStarGames(SamplePartFiles& out);
void AddChapter2Drums(SamplePartFiles& out);
void AddFlowerAndWhistle(SamplePartFiles& out);
void AddChapter2Canyon(SamplePartFiles& out);
void AddChapter2CrystalIsland(SamplePartFiles& out);
void AddChapter2MountainPath(SamplePartFiles& out);
void AddChapter2PeakAndShipHouse(SamplePartFiles& out);
void AddChapter2Shore(SamplePartFiles& out);
void AddChapter2Slope(SamplePartFiles& out);

void AddChapter2Forest(SamplePartFiles& out);

void AddChapter3Plateau(SamplePartFiles& out);
void AddChapter3FinalGems(SamplePartFiles& out);
void AddChapter3FishGateAndHarpoon(SamplePartFiles& out);
void AddChapter3AquapolisGames(SamplePartFiles& out);
void AddChapter3Searches(SamplePartFiles& out);
void AddChapter3PlateauAndJungle(SamplePartFiles& out);
void AddChapter3WharfAndSchooner(SamplePartFiles& out);
void AddChapter3PrisonAndSeaHall(SamplePartFiles& out);
void AddChapter3Centre(SamplePartFiles& out);
void AddChapter3EntranceAndVelkorRoom(SamplePartFiles& out);

void AddBonusCityAndPrisonSearches(SamplePartFiles& out);
void AddBonusRadio(SamplePartFiles& out);
void AddBonusSafe(SamplePartFiles& out);
void AddBonusAtlantis(SamplePartFiles& out);
void AddBonusTemple(SamplePartFiles& out);
void AddBonusHallAndPlateau(SamplePartFiles& out);
void AddBonusDeviceAndSearches(SamplePartFiles& out);
void AddBonusAquapolis(SamplePartFiles& out);
void AddBonusFortressAndPrison(SamplePartFiles& out);
void AddBonusAncientCityAndSquare(SamplePartFiles& out);
void AddBonusCleftAndSubmarine(SamplePartFiles& out);
void AddBonusRoomAndRuins(SamplePartFiles& out);

namespace {

// Has the signature of a part but leaves out untouched, so its row in the table can be called like
// the others, with no test for null.
void NoPart(SamplePartFiles& /*out*/) {}

// One line per part of the sample tree kept in its own file.
const SamplePart kParts[] = {
    AddAchievements,
    AddMenus,
    NoPart,
    AddMap,
    AddMiniGame,
    AddJournal,
    AddDynamicHo,
    AddIslandShipSearches,
    AddHiddenObjectTexts,
    AddTutorial,
    AddWindows,
    AddGuide,
    AddBilliards,
    AddDam,
    AddDamAndChartGames,
    AddCity,
    AddJukeBox,
    AddResidence,
    AddLockGames,
    AddFishingVillage,
    AddCityMiniGames,
    AddEntranceVasco,
    AddChapterOneSearches,
    AddChapterTwoSearches,
    AddCitySearches,
    AddGameTexts,
    AddGameMedia,
    AddExtrasMenu,
    AddExtrasMedia,
    AddCollectibles,
    AddSeaLife,

    AddChapter2TileAndStarGames,
    AddChapter2Drums,
    AddFlowerAndWhistle,
    AddChapter2Canyon,
    AddChapter2CrystalIsland,
    AddChapter2MountainPath,
    AddChapter2PeakAndShipHouse,
    AddChapter2Shore,
    AddChapter2Slope,

    AddChapter2Forest,

    AddChapter3Plateau,
    AddChapter3FinalGems,
    AddChapter3FishGateAndHarpoon,
    AddChapter3AquapolisGames,
    AddChapter3Searches,
    AddChapter3PlateauAndJungle,
    AddChapter3WharfAndSchooner,
    AddChapter3PrisonAndSeaHall,
    AddChapter3Centre,
    AddChapter3EntranceAndVelkorRoom,

    AddBonusCityAndPrisonSearches,
    AddBonusRadio,
    AddBonusSafe,
    AddBonusAtlantis,
    AddBonusTemple,
    AddBonusDeviceAndSearches,
    AddBonusAquapolis,
    AddBonusFortressAndPrison,
    AddBonusAncientCityAndSquare,
    AddBonusCleftAndSubmarine,
    AddBonusRoomAndRuins,
    AddBonusHallAndPlateau,
};

} // namespace

// The span points at kParts itself, which lives as long as the program, so a caller may keep it.
std::span<const SamplePart> SampleParts() {
    // The length comes from the array's type, so a new row needs no count changed.
    return kParts;
}

} // namespace sampledata
