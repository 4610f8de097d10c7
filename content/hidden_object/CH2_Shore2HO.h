#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search on the second shore. Two objects are blocked. The closed letter comes out of a bottle:
// the tweezers pull a paper from it, the paper is laid on the letter's place, and a click there
// folds the letter, which can then be found. The jewel is in a bag that the knife rips open. The
// tweezers rest nearly transparent behind the paper ship until they are taken up. The reward is
// the chisel. The scene starts no ambient of its own.
//
// Saved (scene-scoped, set once): "PM_isVaoTweezersStart" at the tweezers' drop and
// "PM_isVaoTweezersEnd" when the paper is out; "PM_isPaperLetterUsed" and "PM_isCloseLetter";
// "PM_isVaoJewelInBagEnd" when the bag is ripped. A scene left while the paper is pulled out comes
// back with the tweezers at their place, to be used again.
class CH2_Shore2HO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH2-Shore2HO";
    static constexpr const char* kBackSceneId = "CH2-Shore2";
    static constexpr const char* kRewardItem = "CH2-CHISEL";

    // ---- Saved state ----

    static constexpr const wchar_t* kTweezersStartKey = L"PM_isVaoTweezersStart";
    static constexpr const wchar_t* kTweezersEndKey = L"PM_isVaoTweezersEnd";
    static constexpr const wchar_t* kPaperUsedKey = L"PM_isPaperLetterUsed";
    static constexpr const wchar_t* kLetterClosedKey = L"PM_isCloseLetter";
    static constexpr const wchar_t* kBagEndKey = L"PM_isVaoJewelInBagEnd";

    // ---- Scene objects ----

    static constexpr const char* kLetter = "CH2-Shore-2-HO_close-letter_o";
    static constexpr const char* kJewel = "CH2-Shore-2-HO_jewel_o";
    static constexpr const char* kTweezers = "CH2-Shore-2-HO_tweezers_f";
    static constexpr const char* kPaper = "CH2-Shore-2-HO_letter1_f";
    static constexpr const char* kKnife = "CH2-Shore-2-HO_knife_f";
    static constexpr const char* kBottleCatcher = "CATCHER_BOTTLE";
    static constexpr const char* kPaperCatcher = "CATCHER_PAPER";
    static constexpr const char* kBagCatcher = "CATCHER_BAG";
    static constexpr const char* kPaperShipVao = "VAO_PAPER_SHIP";
    static constexpr const char* kPaperVao = "VAO_PAPER";
    static constexpr const char* kLetterTwo = "CH2-Shore-2-HO_letter2_f";
    static constexpr const char* kLetterThree = "CH2-Shore-2-HO_letter3_f";
    static constexpr const char* kStoneVao = "VAO_STONE";
    static constexpr const char* kStoneTwoVao = "VAO_STONE2";
    static constexpr const char* kStoneThreeVao = "VAO_STONE3";
    static constexpr const char* kBagVao = "VAO_BAG";
    static constexpr const char* kRippedBagVao = "VAO_BAG2";
    static constexpr const char* kSand = "PTC_SAND";

    // ---- Sounds and texts ----

    static constexpr const char* kTakePaperSound = "CH2-Shore2/take_paper";
    static constexpr const char* kInsertPaperSound = "CH2-Shore2/insert_paper";
    static constexpr const char* kRipSound = "CH2-Shore2/rip_bag";
    static constexpr const char* kBottleClickSound = "CH2-Shore2/click_glass";
    static constexpr const char* kFoldSound = "CH2-Shore2/action_paper_2";
    static constexpr const char* kPaperClickSound = "CH2-Shore2/click_paper";
    static constexpr const char* kBagClickSound = "CH2-Shore2/click_bag";
    static constexpr const wchar_t* kBottleText = L"BB_CH2_SHORE2_HO_CATCHER_TWEEZERS";
    static constexpr const wchar_t* kPaperText = L"BB_CH2_SHORE2_HO_CATCHER_PAPER";
    static constexpr const wchar_t* kBagText = L"BB_CH2_SHORE2_HO_CATCHER_BAG";

    static constexpr float kStepFade = 0.5f;
    // The tweezers' resting alpha behind the paper ship: unseen, yet they take the click.
    static constexpr int kRestingAlpha = 1;
    static constexpr int kSandMarker = -210;
    static constexpr int kStonesMarker = -220;

    CH2_Shore2HO(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    void InitScene() override;
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnDragStarted(DreamInteractiveObj* object) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;
    void OnReturnedHome(DreamInteractiveObj* object) override;

    // ---- Restore steps ----

    void RestoreJewel();
    void RestoreLetter(float fadeTime);

    DreamInteractiveObjExt* GetTweezers() const { return m_tweezers; }
    DreamInteractiveObjExt* GetPaper() const { return m_paper; }
    DreamInteractiveObjExt* GetKnife() const { return m_knife; }

private:
    bool Flag(const wchar_t* key) const;
    void SetFlag(const wchar_t* key);
    // Shows a findable object unless it was found on an earlier visit.
    void ShowFindable(const char* name, float fadeTime);

    DreamInteractiveObjExt* m_tweezers = nullptr;
    DreamInteractiveObjExt* m_paper = nullptr;
    DreamInteractiveObjExt* m_knife = nullptr;
};

} // namespace Tide
