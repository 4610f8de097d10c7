#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class AnimSprite;
class BaseGameObj;
class QuenScene;
class TideAppBase;

// The dam. The rope that ties the lodge door is cut with the shell and the door opened with a second
// click; the lodge holds the stick and the shaft. The whistle calls the dolphin from far away, and in
// its close-up the control panel it brings is taken. The panel goes into the dam's control box (a
// mini-game); once that is won the bridge lowers and the way over it starts the journey to the city
// embankment, a movie framed by a monologue. A stone lies on the bank.
//
// Nothing is kept in memory: the saved steps ("lodgeState", "dolphinState", the mini-game's state)
// rebuild the look through the three refresh routines at every entry.
class CH1_Dam : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH1-Dam";
    static constexpr const char* kBackSceneId = "CH1-HouseShip";
    static constexpr const char* kMiniGameId = "CH1-DamMG";
    static constexpr const char* kNextScene = "CH1-CityEmbankment";
    static constexpr const char* kDolphinCloseUp = "CH1-Dam-DolphinCU";
    static constexpr const char* kLodgeCloseUp = "CH1-Dam-LockedLodgeCU";

    // Saved state.
    static constexpr const wchar_t* kLodgeStateKey = L"lodgeState";
    static constexpr const wchar_t* kDolphinStateKey = L"dolphinState";
    static constexpr const wchar_t* kStickTakenKey = L"stickTaken";
    static constexpr const wchar_t* kShaftTakenKey = L"shaftTaken";
    static constexpr const wchar_t* kBridgePlayedKey = L"isPlayOpenDoorAnim";
    static constexpr const wchar_t* kPanelPlacedKey = L"IS_POWERUNIT_IN_DAM_MG_PLACED";

    // The lodge: rope intact, rope cut, door open, stick and shaft both taken.
    enum LodgeState { kRopeIntact = 0, kRopeCut = 1, kDoorOpen = 2, kLodgeEmpty = 3 };
    // The dolphin: far away, nearby with the control panel, panel taken.
    enum DolphinState { kDolphinFar = 0, kDolphinNear = 1, kPanelTaken = 2 };
    // The mini-game's saved state as this location reads it.
    enum MiniGameValue { kMiniGameInPlay = 0, kMiniGameWon = 1, kMiniGameNotStarted = 2 };

    // Hint actions.
    static constexpr int kHintStone = 46;
    static constexpr int kHintCutRope = 47;
    static constexpr int kHintShaft = 48;
    static constexpr int kHintStick = 49;
    static constexpr int kHintWhistle = 50;
    static constexpr int kHintControlPanel = 51;
    static constexpr int kHintJourney = 52;

    // Timed events.
    static constexpr int kEventRopeDone = 1;
    static constexpr int kEventControlFades = 3;
    // The cut-rope animation's marker where the rope falls.
    static constexpr int kRopeFallsMarker = -210;

    static constexpr int kJourneyMonolog = 0;
    static constexpr float kStepFade = 0.25f;

    CH1_Dam(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    static int GetLodgeState();
    static int GetDolphinState();

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnImagePlayerFinished(ImagePlayer* player) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Refresh routines ----

    void RefreshLodge(float fadeTime, bool closeUpOpened);
    void RefreshDolphin(float fadeTime, bool closeUpOpened);
    void RefreshMiniGame(float fadeTime);

    // ---- State for tests ----

    AnimSprite* GetBridge() const { return m_bridge; }
    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void TakeLodgeItem(int hint, const wchar_t* takenKey);
    void FadeVao(const char* name, int alpha, float fadeTime);

    CutSceneMonolog::Ref m_monolog;
    AnimSprite* m_bridge = nullptr;
};

} // namespace Tide
