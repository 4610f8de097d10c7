#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class AnimSprite;
class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;
class VaoDoors;

// The hall of Vasco's residence. The first entry plays Vasco's cut-scene (a black cover, one
// monologue line and a movie). The tower figurine goes into the model and shows the dungeon key; the
// knife cuts the tapestry and frees the fire iron; the fire iron pushes the crystal out of the
// fireplace; the crystal works the lock game, whose win opens the door to Vasco's room. The dungeon
// key, turned in the turtle lock, and the valve open the dungeon door. In chapter 3 the fire is out
// and a falcon guards the door to Vasco's room until it is caught with the net.
//
// Nothing is kept in memory: the saved steps rebuild the look through the refresh routines at every
// entry.
class CH1_VascoResidence : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH1-VascoResidence";
    static constexpr const char* kBackSceneId = "CH1-EntranceVasco";
    static constexpr const char* kMiniGameId = "CH1-VascoResidence-CrystalMG";
    static constexpr const char* kModelCloseUp = "CH1-VascoResidence-ModelCU";
    static constexpr const char* kTapestryCloseUp = "CH1-VascoResidence-GobelenCU";
    static constexpr const char* kFireplaceCloseUp = "CH1-VascoResidence-CrystalCU";
    static constexpr const char* kDungeonCloseUp = "CH1-VascoResidence-DungeonDoorCU";

    // Saved state (scene values; "IS_CHAPTER_3" is the profile's).
    static constexpr const wchar_t* kFirstVisitKey = L"isStartFirstVisit";
    static constexpr const wchar_t* kFirstVisitChapter3Key = L"isStartFirstVisit_ch3";
    static constexpr const wchar_t* kCutSceneEndKey = L"MOV_EVIL_MAN_END";
    static constexpr const wchar_t* kFigureUsedKey = L"IS_FIGURE_USED";
    static constexpr const wchar_t* kTowerPlayedKey = L"first_time_loaded";
    static constexpr const wchar_t* kKeyTakenKey = L"IS_KEY_TAKEN";
    static constexpr const wchar_t* kNavajaUsedKey = L"IS_NAVAJA_USED";
    static constexpr const wchar_t* kTapestryEndKey = L"VAO_GOBELEN_END";
    static constexpr const wchar_t* kFireIronTakenKey = L"IS_FIRE_IRON_TAKEN";
    static constexpr const wchar_t* kTapestryClosedKey = L"CH1-FIRE_IRON_TAKEN";
    static constexpr const wchar_t* kPokerGivenKey = L"get_fire_iron";
    static constexpr const wchar_t* kPokerUsedKey = L"IS_POKER_USED";
    static constexpr const wchar_t* kCrystalEndKey = L"VAO_CRYSTAL_END";
    static constexpr const wchar_t* kCrystalGivenKey = L"add_crystall";
    static constexpr const wchar_t* kKeyUsedKey = L"IS_KEY_USED";
    static constexpr const wchar_t* kLockTurnedKey = L"ON_KEY_CLICK";
    static constexpr const wchar_t* kValveArmedKey = L"START_VALVE_TIMER";
    static constexpr const wchar_t* kLockHiddenKey = L"IS_HIDE_OBJ";
    static constexpr const wchar_t* kValveEndKey = L"VAO_VALVE_END";
    static constexpr const wchar_t* kVascoDoorOpenKey = L"IS_VASKO_DOOR_OPEN";
    static constexpr const wchar_t* kFalconCaughtKey = L"VAO_EAGLE_IN_NET_END";
    static constexpr const wchar_t* kChapter3Key = L"IS_CHAPTER_3";

    // Hint actions.
    static constexpr int kHintFigure = 113;
    static constexpr int kHintKey = 114;
    static constexpr int kHintNavaja = 115;
    static constexpr int kHintPoker = 116;
    static constexpr int kHintCrystal = 117;
    static constexpr int kHintPokerUsed = 118;
    static constexpr int kHintKeyInLock = 119;
    static constexpr int kHintValve = 120;
    static constexpr int kHintMiniGame = 121;
    static constexpr int kHintFalcon = 309;
    static constexpr int kHintLockTurned = 317;

    // Timed events.
    static constexpr int kEventValveArmed = 1;
    static constexpr int kEventMagicStart = 2;
    static constexpr int kEventMagicStop = 3;

    static constexpr int kEntryMonolog = 0;
    static constexpr int kJournalNote = 10;
    static constexpr int kAchievement = 9;

    CH1_VascoResidence(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Refresh routines ----

    void RefreshModel(float fadeTime, bool inCloseUp);
    void RefreshTapestry(float fadeTime, bool inCloseUp);
    void RefreshDungeon(float fadeTime, bool inCloseUp);
    void RefreshMiniGameResult(float fadeTime);
    void RefreshLights();
    void ShowLights(bool cutSceneOver);
    void RefreshFireplace();
    void RefreshFalcon();

    // ---- State for tests ----

    AnimSprite* GetCover() const { return m_cover; }
    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }
    VaoDoors* GetDungeonDoor() const { return m_dungeonDoor; }

private:
    static bool IsChapter3();
    void ConsumeHeld();
    // Plays the close-up's animation; one the close-up does not hold as an animation ends at once.
    void PlayCloseUpVao(CloseUpLoaderBase* closeUp, const char* name);
    // What the end of each animation does, by name.
    void FinishVao(const std::wstring& name);
    void SetFires(bool burning);
    void EndCutScene();

    AnimSprite* m_cover = nullptr;
    CutSceneMonolog::Ref m_monolog;
    VaoDoors* m_dungeonDoor = nullptr;
};

} // namespace Tide
