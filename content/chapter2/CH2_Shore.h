#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;
class VaoDoors;

// The shore where chapter 2 begins. The first arrival plays the opening movie. Chains bar the way up
// the mountain until the razor panel is solved; after the rock fall up there a landslide closes it
// again. The crow is sent off to reach the branch, where the lasso (made from the rope lying on the
// shore) opens the way into the nest. Dolores takes the nest's medallion shell and gives a star;
// after the second shore she talks again, takes the purple flower, meets Vasco and leaves; Vasco
// gives the key of the boat's lock, and the freed boat carries the player to the crystal island.
//
// Nothing is kept in memory: the saved steps rebuild the look through RestoreState and the close-up
// refreshers at every entry.
class CH2_Shore : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH2-Shore";
    static constexpr const char* kBackSceneId = "SCENE_NONE";
    static constexpr const char* kRazorGameId = "CH2-RazorMG";
    static constexpr const char* kNestSearchId = "CH2-Shore-NestHO";
    static constexpr const char* kShipHouseId = "CH2-ShipHouse";
    static constexpr const char* kMountainPathId = "CH2-MountainPath";
    static constexpr const char* kCrystalIslandId = "CH2-CrystalIsland";

    static constexpr const char* kBranchCloseUp = "CH2-Shore-BranchCU";
    static constexpr const char* kBoatCloseUp = "CH2-Shore-BoatCU";
    static constexpr const char* kOldDoloresCloseUp = "CH2-Shore-CUDolores-Old";
    static constexpr const char* kDoloresCloseUp = "CH2-Shore-CUDolores";
    static constexpr const char* kVascoCloseUp = "CH2-Shore-VascoCU";
    static constexpr const char* kTogetherCloseUp = "CH2-Shore-CUDolores-and-Vasco";

    // Saved steps (scene values).
    static constexpr const wchar_t* kFirstRunKey = L"IS_FIRST_RUN";
    static constexpr const wchar_t* kFirstInKey = L"isFirstIn";
    static constexpr const wchar_t* kCrowKey = L"IS_CLICK_CROW";
    static constexpr const wchar_t* kRopeTakenKey = L"IS_TAKE_FOOT";
    static constexpr const wchar_t* kLassoUsedKey = L"IS_USE_LASSO";
    static constexpr const wchar_t* kKeyUsedKey = L"IS_USE_KEY";
    static constexpr const wchar_t* kVascoIdleKey = L"IS_VASKO_DOLORES";
    static constexpr const wchar_t* kPointsTheWayKey = L"IS_NEW_STATE_DOLORES_KEY";
    static constexpr const wchar_t* kMedallionGivenKey = L"IS_USE_MEDDALION";
    static constexpr const wchar_t* kDoloresCloseUpWonKey = L"IS_DOLORES_CU_WIN";
    static constexpr const wchar_t* kDoloresOutKey = L"IS_DOLORES_OUT";
    static constexpr const wchar_t* kDoloresGoneKey = L"IS_DOLORES_GO_WAY";
    static constexpr const wchar_t* kTogetherOpenedKey = L"IS_VASKO_AND_DOLORES";
    static constexpr const wchar_t* kAlreadyTalkedKey = L"IS_DOLORES_ALREADY_TALKED";
    static constexpr const wchar_t* kStarTakenKey = L"isTakeStar";
    static constexpr const wchar_t* kFirstTalkKey = L"IS_FIRST_TALK";
    static constexpr const wchar_t* kMovieDueKey = L"IS_PLAY_VASKO_DOLORES_MOVI";
    static constexpr const wchar_t* kVascoTalkedKey = L"IS_VASKO_TALK_FIRST";
    static constexpr const wchar_t* kVascoHoldsKeyKey = L"IS_VASKO_GIVE_KEY";
    static constexpr const wchar_t* kKeyPickedKey = L"isVaskoGive";
    static constexpr const wchar_t* kKeyTakenKey = L"IS_TAKE_KEY";
    // Profile values of other scenes.
    static constexpr const wchar_t* kMapNeedsUnlockKey = L"IsMountainPath_MapNeedUnlock";
    static constexpr const wchar_t* kMountainVisitedKey = L"CH2_MountainPath_FIRTS_VISIT";
    static constexpr const wchar_t* kRockFallEndKey = L"PMG_MovieRockFallEnd";
    static constexpr const wchar_t* kSecondShoreVisitedKey = L"isVisitShore2";

    // Items.
    static constexpr const wchar_t* kWhistle = L"CH1-WHISTLE";
    static constexpr const wchar_t* kRope = L"CH2-ROPE";
    static constexpr const wchar_t* kLasso = L"CH2-LASSO";
    static constexpr const wchar_t* kHorseshoeLasso = L"CH2-HORSHOE-WITH-LASSO";
    static constexpr const wchar_t* kBoatKey = L"CH2-KEY";
    static constexpr const wchar_t* kMedallionShell = L"CH2-MEDALION-SHELL";
    static constexpr const wchar_t* kStar = L"CH2-STAR";
    static constexpr const wchar_t* kPurpleFlower = L"CH2-PURPLE-FLOWER";

    // Hint actions.
    static constexpr int kHintNest = 221;
    static constexpr int kHintRope = 222;
    static constexpr int kHintLasso = 223;
    static constexpr int kHintMedallion = 224;
    static constexpr int kHintStar = 225;
    static constexpr int kHintFlower = 226;
    static constexpr int kHintKey = 227;
    static constexpr int kHintBoat = 228;

    // Journal notes.
    static constexpr int kNoteDoloresLeaves = 20;
    static constexpr int kNoteStar = 22;
    static constexpr int kNoteArrival = 25;
    static constexpr int kNoteFirstTalk = 26;

    // Monologues.
    static constexpr int kFlowerTalkMonolog = 1;
    static constexpr int kSecondTalkMonolog = 2;
    static constexpr int kMedallionMonolog = 3;
    static constexpr int kVascoDoloresMonolog = 4;
    static constexpr int kAfterMovieMonolog = 5;
    static constexpr int kBoatMonolog = 6;
    static constexpr int kDoloresLeavesMonolog = 7;
    static constexpr int kArrivalMonolog = 8;
    static constexpr int kVascoMonolog = 9;
    static constexpr int kTogetherMonolog = 10;
    static constexpr int kVascoIdleTalkMonolog = 11;
    static constexpr int kFirstTalkMonolog = 12;
    static constexpr int kStarIdleTalkMonolog = 14;

    static constexpr float kHandFade = 0.25f;

    CH2_Shore(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLineDone(int id, int line) override;
    void OnMonologLineTextComplete(int id, int line) override;

    // ---- Refresh routines ----

    void RestoreState(float fadeTime);
    void UpdateOldDoloresCloseUp();
    void UpdateDoloresCloseUp();
    void UpdateVascoCloseUp();

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }
    VaoDoors* GetDoor() const { return m_door; }

private:
    // Shows or hides `name` in the open close-up (fade 0).
    void CloseUpShow(const char* name, bool shown);
    void StartMonolog(int id, const std::vector<MonologLine>& lines, bool startAtOnce, bool showText);
    void HideHeldItem();
    void ConsumeHeldItem();
    void StopMovieSoon(const char* name);
    // Sends a catcher a player's left click at its own position.
    void PressCatcher(const char* name);
    // The key went into the boat's lock but the trip to the island never ended (a quit during the
    // boat's movie).
    bool BoatTripCut();
    void RefreshRazorAndMountain();

    CutSceneMonolog::Ref m_monolog;
    VaoDoors* m_door = nullptr;
};

} // namespace Tide
