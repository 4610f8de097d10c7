#pragma once
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// The crystal cave, behind the lamp-lit mouth on the crystal island. An explorer's skeleton holds
// the pocket knife, the gold figurine, a money shell and a two-page letter (read page by page in its
// own close-up; read through it is noted in the journal). The forces-of-nature box stands at the back:
// the cave shows which figurines have gone into it and, once the box is won and its crystal taken,
// closes the way into it.
//
// Nothing is kept in memory: the saved steps rebuild the skeleton (RefreshSkeleton) and the box's
// place (RefreshBox) at every entry.
class CH2_CrystalCave : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH2-CrystalCave";
    static constexpr const char* kBackSceneId = "CH2-CrystalIsland";
    static constexpr const char* kBoxGameId = "CH2-ForcesofNatureMG";
    static constexpr const char* kSkeletonCloseUp = "CH2-CrystalCave-ExplorersSkeletonCU";
    static constexpr const char* kLetterCloseUp = "CH2-CrystalCave-ExplorersSkeletonCUletter";
    static constexpr const char* kMoneyShell =
        "CH2-CrystalCave-ExplorersSkeletonCU_CH2-CrystalCave-ExplorersSkeletonCU_v";

    // Saved steps (scene values).
    static constexpr const wchar_t* kKnifeTakenKey = L"IS_POCKET_KNIFE_TAKEN";
    static constexpr const wchar_t* kGoldManTakenKey = L"IS_GOLD_MAN_TAKEN";
    static constexpr const wchar_t* kLetterReadKey = L"IS_LIST_READED";
    static constexpr const wchar_t* kLetterPageKey = L"PM_onLetterClick";
    static constexpr const wchar_t* kLilyShellKey = L"PM_isLilyShellTaken";
    // The figurines in the box (profile ints written by the box).
    static constexpr const wchar_t* kCopperManKey = L"isCrimsonFlowerMgCopperMan";
    static constexpr const wchar_t* kSilverManKey = L"isCrimsonFlowerMgSilverMan";
    static constexpr const wchar_t* kGoldManKey = L"isCrimsonFlowerMgGoldMan";

    // The letter: its first page, its second page, read through.
    enum LetterPage { kFirstPage = 0, kSecondPage = 1, kLetterDone = 2 };
    // The box's saved state as the cave reads it.
    enum BoxState { kBoxInPlay = 0, kBoxWon = 1, kBoxLocked = 2, kBoxSkipped = 3, kBoxSkippedEntered = 4 };

    static constexpr const wchar_t* kPocketKnife = L"CH2-POCKET-KNIFE";
    static constexpr const wchar_t* kGoldMan = L"CH2-GOLD-MAN";

    // Hint actions and the journal.
    static constexpr int kHintKnife = 144;
    static constexpr int kHintGoldMan = 145;
    static constexpr int kHintLetter = 146;
    static constexpr int kNoteLetter = 21;

    CH2_CrystalCave(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);

    static int GetLetterPage();

    // ---- Overrides ----

    void InitScene() override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;

    // ---- Refresh routines ----

    void RefreshSkeleton(float fadeTime);
    void RefreshBox(float fadeTime);

private:
};

} // namespace Tide
