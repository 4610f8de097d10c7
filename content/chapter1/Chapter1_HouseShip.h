#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// The house ship, reached from the shore. The ladder set against the hull opens the box on the roof
// with the uncharged battery; in the windmill the battery and the shaft are fitted, the lever charges
// the battery and the charged one is taken. In the album the pearls are picked up, the fisherman's
// heart unlocks the clasp, the album opens with a narrated monologue over comic pictures, its page
// turns, and the map (the map button's first unlock and its tutorial step 10) and the clamp are taken.
//
// Nothing is kept in memory: the saved steps rebuild the ladder, the windmill and the album through
// their refresh routines at every entry.
class Chapter1_HouseShip : public KeySceneBase {
public:
    class TutorialListener;
    class TDelegater;

    static constexpr const char* kSceneId = "CH1-HouseShip";
    static constexpr const char* kBackSceneId = "CH1-Shore";
    static constexpr const char* kBoxCloseUp = "CH1-HouseShip-CU-box";
    static constexpr const char* kWindmillCloseUp = "CH1-HouseShip-WindmillCU";
    static constexpr const char* kAlbumCloseUp = "CH1-HouseShip-AlbumCU";
    static constexpr const char* kLastPhotoCloseUp = "CH1-HouseShip-AlbumFotoCUlast";

    // Saved state.
    static constexpr const wchar_t* kLadderAddedKey = L"isLadderAdded";
    static constexpr const wchar_t* kBatteryTakenKey = L"isTakeBattery";
    static constexpr const wchar_t* kBatteryAddedKey = L"IS_UNCHARGED-BATTERY_ADDED";
    static constexpr const wchar_t* kShaftAddedKey = L"IS_SHAFT_ADDED";
    static constexpr const wchar_t* kLeverTurnedKey = L"IS_LEVER_TURNED";
    static constexpr const wchar_t* kChargedTakenKey = L"IS_BUTTERY_TAKEN";
    static constexpr const wchar_t* kPearlTakenKey = L"IS_PEARL_TAKEN";
    static constexpr const wchar_t* kMedallionAddedKey = L"IS_MEDALLION_ADDED";
    static constexpr const wchar_t* kSnapOpenKey = L"IS_SNAP_OPEN";
    static constexpr const wchar_t* kAlbumOpenKey = L"IS_ALBUM_OPEN";
    static constexpr const wchar_t* kSecondPageKey = L"IS_SECOND_PAGE_OPEN";
    static constexpr const wchar_t* kMapTakenKey = L"IS_MAP_TAKEN";
    static constexpr const wchar_t* kClampTakenKey = L"IS_CLAMP_TAKEN";

    // Hint actions.
    static constexpr int kHintLadder = 89;
    static constexpr int kHintBatteryFitted = 90;
    static constexpr int kHintShaftFitted = 91;
    static constexpr int kHintCharged = 92;
    static constexpr int kHintChargedTaken = 93;
    static constexpr int kHintHeart = 94;
    static constexpr int kHintPage = 95;
    static constexpr int kHintMap = 96;
    static constexpr int kHintClamp = 97;
    static constexpr int kHintPearls = 98;
    static constexpr int kHintBatteryPicked = 99;

    // Journal notes.
    static constexpr int kNoteClamp = 2;
    static constexpr int kNoteAlbum = 15;

    // Timed events of the charging.
    static constexpr int kEventCharging = 0;
    static constexpr int kEventCharged = 1;
    static constexpr int kEventChargeDone = 2;
    static constexpr float kChargingDelay = 0.5f;
    static constexpr float kChargedDelay = 4.5f;

    static constexpr int kAlbumMonolog = 0;
    static constexpr int kMapTutorialStep = 10;
    static constexpr int kTravelTutorialStep = 6;

    Chapter1_HouseShip(TideAppBase* app, const std::string& backSceneId);
    ~Chapter1_HouseShip() override;
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherMouseEnter(const std::string& name) override;
    void OnCloseUpCatcherMouseLeave(const std::string& name) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMonologClosed(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLineDone(int id, int line) override;

    // ---- Refresh routines ----

    void UpdateLadder(float fadeTime);
    void UpdateWindmill(float fadeTime, bool fromCloseUp);
    void UpdateAlbum(float fadeTime, bool fromCloseUp);
    void TryStartMapTutorial();

    // ---- State for tests ----

    TutorialListener* GetTutorialListener() const { return m_tutorialListener; }
    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    // The close-up `id` when it is the current one, else null.
    CloseUpLoaderBase* CurrentCloseUpIf(const char* id) const;
    void OnAlbumClick(const std::wstring& held);
    void OnWindmillItems(const std::wstring& held);
    void PullLever();
    void AddClampNote();

    TutorialListener* m_tutorialListener = nullptr;
    CutSceneMonolog::Ref m_monolog;
    // The album's story has turned the music down and not yet back.
    bool m_storyDucksMusic = false;
};

} // namespace Tide
