#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class QuenScene;
class TideAppBase;

// The mountain path. A rock fall closes the way back on the first entry (a movie framed by a
// monologue without text); the path then has four places, each with its close-up: the stone
// blockage (two stones and a board moved away, a note beneath, the scoop part and a money shell),
// the closed tent (its patch cut with the machete; the resistor, the silver figure, the saw, a
// letter and the way into the crypt box), the fireplace (the bush laid in, lit with the whole
// flint) and the bee hive (its honeycomb, once the fire's smoke has driven the bees away). The
// abandoned camp's search is entered from the scene.
//
// Nothing is kept in memory but the rock-fall monologue: the saved steps rebuild each place through
// its update routine at every entry and after every action.
class CH2_MountainPath : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH2-MountainPath";
    static constexpr const char* kBackSceneId = "SCENE_NONE";
    static constexpr const char* kCryptBoxId = "CH2-CryptBoxMG";
    static constexpr const char* kCampSearchId = "CH2-AbandonedCampHO";

    static constexpr const char* kStoneBlockageCloseUp = "CH2-MountainPath-StoneBlockageCU";
    static constexpr const char* kPaperCloseUp = "CH2-MountainPath-PaperCU";
    static constexpr const char* kTentCloseUp = "CH2-MountainPath-ClosedTentCU";
    static constexpr const char* kLetterCloseUp = "CH2-MountainPath-ClosedTentCUletter";
    static constexpr const char* kFireplaceCloseUp = "CH2-MountainPath-FireplaceCU";
    static constexpr const char* kBeeHiveCloseUp = "CH2-MountainPath-BeeHiveCU";
    static constexpr const char* kMoneyShell =
        "CH2-MountainPath-StoneBlockageCU_CH2-MountainPath-StoneBlockageCU-shell_v";

    // Saved state: scene values.
    static constexpr const wchar_t* kFirstVisitKey = L"isFirstVisit";
    static constexpr const wchar_t* kRockFallEndKey = L"MOV_ROCKFALL_END";
    static constexpr const wchar_t* kFirstStoneKey = L"ON_FIRST_STONE_CLICK";
    static constexpr const wchar_t* kSecondStoneKey = L"ON_SECOND_STONE_CLICK";
    static constexpr const wchar_t* kBoardKey = L"ON_BOARD_CLICK";
    static constexpr const wchar_t* kScoopPartTakenKey = L"IS_CSOOP_PART_TAKEN";
    static constexpr const wchar_t* kRuneTakenKey = L"IS_BOREAN_RUNE1_TAKEN";
    static constexpr const wchar_t* kNoteReadKey = L"IS_LETTER_IN_STONES_READED";
    static constexpr const wchar_t* kLilyShellKey = L"PM_isLilyShellTaken";
    static constexpr const wchar_t* kMacheteUsedKey = L"IS_MACHETE_USED";
    static constexpr const wchar_t* kMacheteEndKey = L"VAO_MACHETE_END";
    static constexpr const wchar_t* kResistorTakenKey = L"IS_RESISTOR_TAKEN";
    static constexpr const wchar_t* kSilverManTakenKey = L"PM_isSilverManTaken";
    static constexpr const wchar_t* kSawTakenKey = L"PM_isSawTaken";
    static constexpr const wchar_t* kLetterReadKey = L"IS_LETTER_READED";
    static constexpr const wchar_t* kLetterStateKey = L"PM_onLetterClick";
    static constexpr const wchar_t* kBushUsedKey = L"IS_BUSH_USED";
    static constexpr const wchar_t* kFlintUsedKey = L"IS_FLINT_USED";
    static constexpr const wchar_t* kFireBurnsKey = L"IS_VAO_FLINT_ENDED";
    static constexpr const wchar_t* kFireShownKey = L"first_time_fade_object";
    static constexpr const wchar_t* kBeesSmokedKey = L"IS_DYMUCHKA_USED";
    static constexpr const wchar_t* kSmokeEndedKey = L"IS_VAO_SMOKE_ENDED";
    static constexpr const wchar_t* kHoneycombTakenKey = L"IS_HONEYCOMB_TAKEN";
    // Saved state: profile values.
    static constexpr const wchar_t* kMapUnlockKey = L"IsMountainPath_MapNeedUnlock";
    static constexpr const wchar_t* kFirstVisitProfileKey = L"CH2_MountainPath_FIRTS_VISIT";
    static constexpr const wchar_t* kRockFallEndProfileKey = L"PMG_MovieRockFallEnd";

    // The letter in the tent: not opened, opened, read through.
    enum LetterState { kLetterNotOpened = 0, kLetterOpened = 1, kLetterRead = 2 };

    // Hint actions.
    static constexpr int kHintFirstStone = 158;
    static constexpr int kHintSecondStone = 159;
    static constexpr int kHintNote = 160;
    static constexpr int kHintRune = 161;
    static constexpr int kHintScoopPart = 162;
    static constexpr int kHintBush = 163;
    static constexpr int kHintFlint = 164;
    static constexpr int kHintHoneycomb = 165;
    static constexpr int kHintMachete = 166;
    static constexpr int kHintSaw = 167;
    static constexpr int kHintSilverMan = 168;
    static constexpr int kHintCryptBox = 169;
    static constexpr int kHintResistor = 170;
    static constexpr int kHintLetter = 171;
    static constexpr int kHintCampSearch = 172;

    // Journal notes.
    static constexpr int kNoteRockFall = 28;
    static constexpr int kNoteLetter = 17;
    static constexpr int kNoteStones = 29;

    static constexpr int kRockFallMonolog = 1;
    // Posted when the fire is shown burning: the fire scene ends.
    static constexpr int kEventFireScene = 3;
    static constexpr float kStepFade = 0.5f;

    CH2_MountainPath(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    static int GetLetterClickState();
    static void SetLetterClickState(int state);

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
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Update routines: each rebuilds one place from the saved steps ----

    void UpdateStoneBlockage(float fadeTime);
    void UpdateClosedTent(float fadeTime);
    void UpdateFireplace(float fadeTime);
    void UpdateBeeHive();
    void UpdateCryptBox(float fadeTime);
    void CheckCampHoDone();

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void CreateClouds();
    // The ends of the two animations.
    void EndMacheteCut();
    void EndIgnition();
    void HideFireObjects();
    void HideFireplaceExtras(CloseUpLoaderBase* closeUp);

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
