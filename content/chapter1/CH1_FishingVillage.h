#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class QuenScene;
class TideAppBase;
class VaoDoors;

// The fishing village. On the first visit the trapped dolphin is shown in a movie. The bridge on the
// right breaks under the first step onto it; the knife and the isinglass lie about; in the broken
// boat's close-up the paint goes into the paint set, which is then taken with the wheel (a money
// shell lies there too); in the shells' close-up three shells open and the pearl is taken. The
// dolphin cage's lock is a mini-game; once it is won the cage opens, the dolphin comes out, and the
// whistle on the way forward calls it for the ride to the residence entrance. After that the way
// forward is a plain walk. The door on the left leads to the fisherman's room. In chapter 3 the
// village is seen again with the way to the wharf on the right.
//
// Nothing is kept in memory: the saved steps rebuild the look through the refresh routines.
class CH1_FishingVillage : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH1-FishingVillage";
    static constexpr const char* kBackSceneId = "CH1-CityOutskirts";
    static constexpr const char* kMiniGameId = "CH1-FishingVillage-DolphinCageMG";
    static constexpr const char* kHarpoonGameId = "CH3-Wharf-MG-Harpoon";
    static constexpr const char* kNextScene = "CH1-EntranceVasco";
    static constexpr const char* kBrokenBoatCloseUp = "CH1-FishingVillage-BrokenBoatCU";
    static constexpr const char* kShellsCloseUp = "CH1-FishingVillage-ShellsCU";
    static constexpr const char* kMoneyShell =
        "CH1-FishingVillage-BrokenBoatCU_CH1-FishingVillage-BrokenBoatCU-shell_v";

    // Saved state: scene values.
    static constexpr const wchar_t* kFirstPlayKey = L"FirstPlayAction";
    static constexpr const wchar_t* kEagleEndKey = L"MOV_EAGLE_END";
    static constexpr const wchar_t* kBrokenBridgeKey = L"BROKEN_BRIDGE";
    static constexpr const wchar_t* kBridgeMovieEndKey = L"MOV_BROKEN_BRIDGE_END";
    static constexpr const wchar_t* kRideMovieEndKey = L"MOV_DOLPHIN_END";
    static constexpr const wchar_t* kIsinglassTakenKey = L"IS_ISINGLASS_TAKEN";
    static constexpr const wchar_t* kPaintSetTakenKey = L"IS_PAINT_SET_TAKEN";
    static constexpr const wchar_t* kWheelTakenKey = L"IS_WHEEL_TAKEN";
    static constexpr const wchar_t* kPaintUsedKey = L"IS_PAINT_BANK_USED";
    static constexpr const wchar_t* kTopShellKey = L"TOP_SHELL_OPEN";
    static constexpr const wchar_t* kMidShellKey = L"MID_SHELL_OPEN";
    static constexpr const wchar_t* kBotShellKey = L"BOT_SHELL_OPEN";
    static constexpr const wchar_t* kPearlTakenKey = L"IS_PEARL_TAKEN";
    static constexpr const wchar_t* kLilyShellKey = L"PM_isLilyShellTaken";
    static constexpr const wchar_t* kCageOpenKey = L"DOLPHIN_CAGE_IS_OPEN";
    static constexpr const wchar_t* kDolphinFreeKey = L"DOLPHIN_FREE";
    static constexpr const wchar_t* kShowDolphinKey = L"SHOW_DOLPHIN1";
    static constexpr const wchar_t* kDolphinEnteredKey = L"first_time_load_dolphin";
    static constexpr const wchar_t* kBathyscaphePlayedKey = L"IS_FIRST_TIME_LOADED_SCENE";
    // Saved state: profile values.
    static constexpr const wchar_t* kWhistleUsedKey = L"CH1-FishingVillage_USE_WHISTLE";
    static constexpr const wchar_t* kVascoMovieEndedKey = L"MOVIE_WITH_VASCO_AND_DOLORES_ENDED";
    static constexpr const wchar_t* kChapter3Key = L"IS_CHAPTER_3";

    // The cage lock's saved state as this location reads it.
    enum MiniGameValue { kMiniGameInPlay = 0, kMiniGameWon = 1, kMiniGameLocked = 2 };

    // Hint actions.
    static constexpr int kHintKnife = 106;
    static constexpr int kHintPearl = 107;
    static constexpr int kHintIsinglass = 108;
    static constexpr int kHintPaintUsed = 109;
    static constexpr int kHintPaintSet = 110;
    static constexpr int kHintWheel = 111;
    static constexpr int kHintWhistle = 112;

    // Journal notes.
    static constexpr int kNoteDolphin = 13;
    static constexpr int kNoteBridge = 14;

    // Monologues framing the movies.
    static constexpr int kRideMonolog = 1;
    static constexpr int kBridgeMonolog = 2;
    static constexpr int kTrappedMonolog = 3;

    // Timed events.
    static constexpr int kEventDolphinEnters = 1;

    static constexpr float kStepFade = 0.3f;

    CH1_FishingVillage(TideAppBase* app, const std::string& backSceneId);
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
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;

    // ---- Refresh routines ----

    void RefreshBridge(float fadeTime);
    void RefreshBrokenBoat(float fadeTime, bool closeUpOpened);
    void RefreshShells(float fadeTime, bool closeUpOpened);
    void RefreshDolphinCage(float fadeTime);
    void RefreshBathyscaphe();
    void RefreshChapter3();

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }
    VaoDoors* GetDoor() const { return m_door; }

private:
    void StartMonolog(int id);
    void FadeOut(const char* name, float fadeTime);
    // The movie fades out and stops.
    void MovieOut(const char* name);
    void RestartAmbient();
    // Walk cursor ahead once the dolphin has been called; the work cursor until then.
    void SetForwardCursors(bool walk);

    CutSceneMonolog::Ref m_monolog;
    VaoDoors* m_door = nullptr;
};

} // namespace Tide
