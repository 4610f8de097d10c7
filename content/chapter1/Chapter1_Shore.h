#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The shore, where the dolphin brings the player from the small island. The journal lies in the
// puddle with a shell; the radio on the wrecked boat plays a childhood memory and hides the flat
// battery under its cover; the box gives the ladder once a stone holds its lid and a stick levers it
// open; the fisherman tells his story and offers a heart. With the talk heard and the heart taken,
// the tutorial shows the way up the gangway to the house ship.
//
// Nothing is kept in memory: the saved steps rebuild the look through the refresh routines at every
// entry.
class Chapter1_Shore : public KeySceneBase {
public:
    class TutorialListener;

    static constexpr const char* kSceneId = "CH1-Shore";
    // No scene of that name exists; the bottom way back is moved out of the view anyway.
    static constexpr const char* kBackSceneId = "Chapter1_Shore";
    static constexpr const char* kBoxCloseUp = "CH1-Shore-BoxCU";
    static constexpr const char* kRadioCloseUp = "CH1-Shore-RadioCU";
    static constexpr const char* kPuddleCloseUp = "CH1-Shore-PuddleCU";
    static constexpr const char* kShipWay = "SHIP_HOUSE";

    // Saved state (scene values unless said otherwise).
    static constexpr const wchar_t* kIslandOnMapKey = L"MapLockIsland";
    static constexpr const wchar_t* kArrivalPlayedKey = L"IS_DELPHI_MOVIE_PLAIED";
    static constexpr const wchar_t* kMemoryPlayedKey = L"IS_CHILD_MEMORI_MOVI_PLAED";
    static constexpr const wchar_t* kNoteTakenKey = L"IS_NOTE_TAKEN";
    static constexpr const wchar_t* kShellTakenKey = L"IS_SHELL_TAKEN";
    static constexpr const wchar_t* kPuddleEmptyToldKey = L"Is_show_bbt_take";
    static constexpr const wchar_t* kStoneAddedKey = L"IS_STONE_ADDED";
    static constexpr const wchar_t* kStickUsedKey = L"IS_STICK_USED";
    static constexpr const wchar_t* kLadderTakenKey = L"IS_LADDER_TAKEN";
    static constexpr const wchar_t* kFirstLatchKey = L"IS_FIRST_CLICK";
    static constexpr const wchar_t* kCoverOpenedKey = L"IS_COVER_OPENED";
    static constexpr const wchar_t* kBatteryTakenKey = L"IS_CH1-UNCHARGED-BATTERY_TAKEN";
    static constexpr const wchar_t* kFirstTalkKey = L"IS_FIRST_TALK_PLAED";
    static constexpr const wchar_t* kSecondTalkKey = L"IS_SECOND_TALK_PLAED";
    static constexpr const wchar_t* kHeartTakenKey = L"IS_HEART_TAKEN";
    // Profile values shared with the house ship.
    static constexpr const wchar_t* kJournalEnabledKey = L"VELKOR_JOURNAL_ENABLED";
    static constexpr const wchar_t* kTravelTutorialKey = L"isTransitTutorialShowed";

    // Hint actions.
    static constexpr int kHintJournal = 100;
    static constexpr int kHintStone = 101;
    static constexpr int kHintStick = 102;
    static constexpr int kHintLadder = 103;
    static constexpr int kHintShell = 104;
    static constexpr int kHintHeart = 105;

    // Monologues.
    static constexpr int kMemoryMonolog = 0;
    static constexpr int kTalkMonolog = 1;
    static constexpr int kAfterHeartMonolog = 4;
    static constexpr int kArrivalMonolog = 5;
    // The journal note the child's memory gives at its end.
    static constexpr int kNoteMemory = 1;

    // Timed events.
    static constexpr int kEventCoverOpen = 0;
    static constexpr int kEventHeartTaken = 1;
    static constexpr int kEventJournalFound = 2;
    // Ends the levering when the close-up has no lid animation to wait for.
    static constexpr int kEventLidLevered = 3;

    static constexpr int kTravelStep = 6;
    static constexpr int kDolphinAchievement = 7;
    static constexpr float kStepFade = 0.25f;
    static constexpr float kLeverSeconds = 1.0f;

    Chapter1_Shore(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnItemReceived(std::wstring id) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLineTextComplete(int id, int line) override;

    // ---- Refresh routines ----

    void UpdateBox(float fadeTime, bool fromCloseUp);
    void UpdateRadio(float fadeTime, bool fromCloseUp);
    void UpdatePuddle(float fadeTime, bool fromCloseUp);
    void UpdateFisherman();
    void TryStartTravelTutorial();

    // ---- State for tests ----

    TutorialListener* GetTutorialListener() const { return m_tutorialListener; }
    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void StartMonolog(int id, const std::vector<MonologLine>& lines, bool timed, bool panelMode);
    void Speak();
    void FinishLevering();

    TutorialListener* m_tutorialListener = nullptr;
    CutSceneMonolog::Ref m_monolog;
    // The empty-hand text of the stone's place alternates; each opening starts with the first.
    bool m_boxFirstText = true;
};

} // namespace Tide
