#pragma once
#include "menus/CutSceneMonolog.h"
#include "menus/YesNoDlgListener.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class QuenScene;
class TideAppBase;
class YesNoDlg;

// The small island, where a new game opens. The hand with the medallion comes first: its memory plays
// as a movie inside a monologue and gives the medallion. Then the shovel with the shell stuck to it is
// taken, cleaned on the stone of the shovel close-up and used on the sand, which uncovers the way into
// the island's search; the whistle the search gives calls the dolphin, which carries the player to the
// shore. The island also asks whether the player wants the tutorial and shows its steps 0 to 5.
//
// Nothing is kept in memory: the saved steps ("isMedallionTaken", "shovelState") rebuild the look
// through the refresh routines at every entry.
class CH1_SmallIsland : public KeySceneBase, public YesNoDlgListener {
public:
    class TutorialListener;

    static constexpr const char* kSceneId = "CH1-SmallIsland";
    static constexpr const char* kBackSceneId = "SCENE_NONE";
    static constexpr const char* kShovelCloseUp = "CH1-SmallIsland-ShovelCU";
    static constexpr const char* kHidenScene = "CH1-SmallIsland-HO";
    static constexpr const char* kNextScene = "CH1-Shore";

    // Saved state.
    static constexpr const wchar_t* kMedallionTakenKey = L"isMedallionTaken";
    static constexpr const wchar_t* kFirstRunKey = L"IS_FIRST_RUN";
    static constexpr const wchar_t* kShovelStateKey = L"shovelState";
    static constexpr const wchar_t* kTutorialAskedKey = L"IS_DLG_SHOWED_TUTORIAL";
    static constexpr const wchar_t* kTutorialSkippedKey = L"TUTORIAL_SKIPPED";
    static constexpr const wchar_t* kTutorialSkippedIntKey = L"TUTORIAL_SKIPED";

    // The shovel's progress.
    enum ShovelState { kShovelNone = 0, kShovelTaken = 1, kShovelClean = 2, kSandDug = 3 };

    // Hint actions.
    static constexpr int kHintTakeSpade = 40;
    static constexpr int kHintCleanSpade = 41;
    static constexpr int kHintDig = 42;
    static constexpr int kHintSearch = 43;
    static constexpr int kHintWhistle = 44;
    static constexpr int kHintMedallion = 45;

    // Timed events.
    static constexpr int kEventAskTutorial = 2;
    static constexpr int kEventLeave = 4;
    // Ends the cleaning when the close-up has no animation to wait for.
    static constexpr int kEventCleaned = 5;

    static constexpr float kAskDelay = 1.5f;
    static constexpr float kLeaveDelay = 0.75f;
    static constexpr float kHandItemFade = 0.25f;
    static constexpr float kCleanSeconds = 1.0f;
    static constexpr int kMedallionMonolog = 0;
    static constexpr int kTutorialDialog = 0;

    CH1_SmallIsland(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    static int GetShovelState();
    static void SetShovelState(int value);
    static bool IsMedallionTaken();

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnItemReceived(std::wstring id) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;
    void OnYesNo(int id, bool yes) override;

    // ---- Own routines ----

    void RefreshShovel(float fadeTime, bool closeUpOpened);
    void RefreshHoCatcher();
    void RefreshMedallion();
    // Asks the tutorial question, or starts the next step of the tutorial that applies.
    void ContinueTutorial();

    // ---- State for tests ----

    TutorialListener* GetTutorialListener() const { return m_tutorialListener; }
    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }
    YesNoDlg* GetTutorialDialog() const { return m_tutorialDialog; }

private:
    void FinishCleaning();
    void FinishDigging(VertexAnimObj* dig);
    static void MarkHintUndone(int id);

    CutSceneMonolog::Ref m_monolog;
    TutorialListener* m_tutorialListener = nullptr;
    BaseGameObj* m_markerAnchor = nullptr;
    YesNoDlg* m_tutorialDialog = nullptr;
};

} // namespace Tide
