#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// Dolores's house, reached from the city embankment. The first entry plays the cut-scene of Dolores
// and the antagonist. The valise holds the yellow stone beside its lock (taken while the valise is
// still locked), opens with the octopus icon and holds the paint brush, a billiard ball and the
// diary; the box on the chest of drawers opens with the medallion and holds the letter, read as a
// voiced three-page comic, with the wave image and the sperm-whale figurine beside it; the dolphin
// ring opens the cabinet, which leads into the house's search.
//
// Nothing is kept in memory: the saved steps rebuild the valise, the photographs, the cabinet and
// the way into the search through their refresh routines at every entry.
class Chapter1_DoloresHouse : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH1-DoloresHouse";
    static constexpr const char* kBackSceneId = "CH1-CityEmbankment";
    static constexpr const char* kHidenSceneId = "CH1-DoloresHouse-HO";
    static constexpr const char* kValiseCloseUp = "CH1-DoloresHouse-ValiseCU";
    static constexpr const char* kDiaryCloseUp = "CH1-DoloresHouse-ValiseCUdiary";
    static constexpr const char* kPhotoCloseUp = "CH1-DoloresHouse-PhotoCU";
    static constexpr const char* kLetterCloseUp = "CH1-DoloresHouse-PhotoCUletter";
    static constexpr const char* kBuffetCloseUp = "CH1-DoloresHouse-BuffetCU";

    // ---- Saved state ----

    static constexpr const wchar_t* kMovieStartedKey = L"VIDEO_MOVIE_PLAY";
    static constexpr const wchar_t* kVideoPlayedKey = L"Is_Video_Played";
    static constexpr const wchar_t* kStoryFlagKey = L"MOVIE_WITH_VASCO_AND_DOLORES_ENDED";
    static constexpr const wchar_t* kStoneTakenKey = L"IS_YELLOW_STONE_TAKEN";
    static constexpr const wchar_t* kOctopusUsedKey = L"IS_USE_ICON_OCTOPUS";
    static constexpr const wchar_t* kNotFirstIterationKey = L"IS_NOT_FIRST_ITERATION";
    static constexpr const wchar_t* kCanOpenValiseKey = L"IS_YOU_CAN_OPEN_VALISE";
    static constexpr const wchar_t* kValiseOpenKey = L"IS_VALISE_OPEN";
    static constexpr const wchar_t* kBrushTakenKey = L"IS_IMAGE_BRUSH_TAKEN";
    static constexpr const wchar_t* kBallTakenKey = L"SetTakeBall";
    static constexpr const wchar_t* kMedallionUsedKey = L"isUseMedallion";
    static constexpr const wchar_t* kBoxOpenedKey = L"isClickBoxWithMedallion";
    static constexpr const wchar_t* kLetterReadKey = L"isReadScroll";
    static constexpr const wchar_t* kWaveTakenKey = L"IS_VAWE_TAKEN";
    static constexpr const wchar_t* kWhaleTakenKey = L"IS_SPERM_WHALE_TAKEN";
    static constexpr const wchar_t* kRingUsedKey = L"IS_RING_USED";
    static constexpr const wchar_t* kRingAppKey = L"IS_RING_APP";
    static constexpr const wchar_t* kCanGoKey = L"IS_YOU_CAN_GO";
    static constexpr const wchar_t* kCanOpenDoorKey = L"IS_YOU_CAN_OPEN_DOOR";
    static constexpr const wchar_t* kBuffetOpenKey = L"IS_BUFFET_OPEN";

    // ---- Hint actions ----

    static constexpr int kHintStone = 58;
    static constexpr int kHintOctopus = 59;
    static constexpr int kHintValiseOpened = 60;
    static constexpr int kHintBrush = 61;
    static constexpr int kHintBall = 62;
    static constexpr int kHintDiary = 63;
    static constexpr int kHintRing = 64;
    static constexpr int kHintCabinetOpened = 65;
    static constexpr int kHintHidenScene = 66;
    static constexpr int kHintWhale = 67;
    static constexpr int kHintMedallion = 68;
    static constexpr int kHintWave = 69;

    // ---- Journal, achievement, monologues, events ----

    static constexpr int kNoteCutScene = 7;
    static constexpr int kNoteLetter = 8;
    static constexpr int kNoteOctopus = 16;
    static constexpr int kLetterAchievement = 8;
    static constexpr int kCutSceneMonolog = 0;
    static constexpr int kComicMonolog = 1;
    static constexpr int kEventCloseBuffet = 0;
    static constexpr float kCloseBuffetDelay = 1.3f;

    Chapter1_DoloresHouse(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLineDone(int id, int line) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Refresh routines ----

    void RefreshValise(float fadeTime, bool inCloseUp);
    void RefreshPhoto(float fadeTime);
    void RefreshBuffet(float fadeTime, bool inCloseUp);
    void RefreshHiddenObjectEntry();

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void ClickValise();
    void StartCutScene();
    // What the cut-scene's end gives the story (the flag the village waits for, the seen mark and
    // the journal's note), at its end or on the entry after one left halfway.
    void GiveCutSceneEnd();

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
