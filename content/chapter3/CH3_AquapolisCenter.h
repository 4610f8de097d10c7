#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;
class VaoDoors;

// The heart of the sunken city. Three doors lead on: the left one to Velkor's room, the gates to the
// wharf and the right one (open once the tablet doors are won) to the ancestors' hall. Baltazar
// talks in his close-up and hands over a tablet, and after the theft the cod-liver oil. At the
// crystal source the broken cap is taken off and the new one put in, which starts the theft: the
// source is stolen under a movie, and the place takes its second look. The cube machine, the tablet
// doors and the sceptre's place (the final puzzle, which ends the game) are played from here.
//
// Nothing is kept in memory but the doors and the last monologue: the saved values rebuild every
// place through its restore routine at every entry.
class CH3_AquapolisCenter : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH3-AquapolisCenter";
    static constexpr const char* kBackSceneId = "CH3-AquapolisEntrance";
    static constexpr const char* kCubeGameId = "CH3-AquapolisCenterMGCube";
    static constexpr const char* kTabletsGameId = "CH3-AquapolisCenterMGTablets";
    static constexpr const char* kFinalGameId = "CH3-AquapolisCenterMGFinal";
    static constexpr const char* kBaltazarCloseUp = "CH3-AquapolisCenter-BaltazarCU";
    static constexpr const char* kSourceCloseUp = "CH3-AquapolisCenter-SourceCU";

    // ---- Saved state (scene bools) ----
    static constexpr const wchar_t* kSpeech1Key = L"IS_SPEECH_1";
    static constexpr const wchar_t* kSpeech2Key = L"IS_SPEECH_2";
    static constexpr const wchar_t* kTabletTakenKey = L"IS_TABLET2_TAKEN";
    static constexpr const wchar_t* kOilTakenKey = L"IS_COD_LIVER_OIL_TAKEN";
    static constexpr const wchar_t* kCapClickedKey = L"IS_CLICK_ON_CAP";
    static constexpr const wchar_t* kCapUsedKey = L"IS_SOURCE_CAP_USED";
    static constexpr const wchar_t* kRightDoorOpenedKey = L"IS_RIGHT_DOOR_FORCE_OPEN";
    // Profile bools.
    static constexpr const wchar_t* kSourceStolenKey = L"CH3_AquapolisCenter_IS_SOURCE_STOLEN";
    static constexpr const wchar_t* kDecoderTakenKey = L"isTakeDecoder";

    // ---- Items ----
    static constexpr const wchar_t* kSourceCap = L"CH3-SOURCE-CAP";
    static constexpr const wchar_t* kTablet = L"CH3-TABLET2";
    static constexpr const wchar_t* kOil = L"CH3-COD-LIVER-OIL";

    // ---- Hint actions ----
    static constexpr int kHintSpeech = 305;
    static constexpr int kHintTablet = 306;
    static constexpr int kHintCap = 307;
    static constexpr int kHintOil = 308;

    // ---- Journal notes and achievements ----
    static constexpr int kSpeechNote = 31;
    static constexpr int kTheftNote = 39;
    static constexpr int kSpeechAchievement = 13;
    static constexpr int kTheftAchievement = 14;

    // ---- Monologues ----
    static constexpr int kSpeech1Monolog = 1;
    static constexpr int kSpeech2Monolog = 2;
    static constexpr int kTheftMonolog = 3;
    static constexpr int kClickMonolog = 4;
    static constexpr int kClick2Monolog = 5;

    // ---- Timed events of the theft ----
    static constexpr int kEventStreamA = 0;
    static constexpr int kEventStreamB = 1;
    static constexpr int kEventTheft = 2;
    static constexpr int kEventStolen = 4;

    CH3_AquapolisCenter(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLineTextComplete(int id, int line) override;

    // ---- Restore routines ----

    void RestoreMainView(float fade);
    void RestoreBaltazarCloseUp();
    void RestoreSourceCloseUp(float fade);
    void RestoreCubeGame(float fade);
    void RestoreTabletsGame(float fade);

    // ---- State for tests ----

    VaoDoors* GetLeftDoor() const { return m_leftDoor; }
    VaoDoors* GetGates() const { return m_gates; }
    VaoDoors* GetRightDoor() const { return m_rightDoor; }
    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void StartMonolog(int id);
    void TalkPose();
    void IdlePose();
    void ClickSource(const std::wstring& held);

    VaoDoors* m_leftDoor = nullptr;
    VaoDoors* m_gates = nullptr;
    VaoDoors* m_rightDoor = nullptr;
    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
